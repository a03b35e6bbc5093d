// The main window's command "График 7(2)" (Ctrl+G) opens the five-two window
// over the five-two files and leaves the open month alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstring>

#include "app/main_window.h"
#include "core/file_io.h"
#include "core/globals.h"
#include "core/refresh.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_state.h"
#include "five_two/ui/five_two_window.h"
#include "support/test_env.h"

class КомандаПятьДва : public KorvanWindowTest {};

TEST_F(КомандаПятьДва, CtrlGОткрываетОкноГрафикаПятьДва) {
    TMainForm w;
    w.Таймер_управления_кнопкамиTimer();
    QAction* команда = w.Действие("Действие_вызов_графика_пять_два");
    ASSERT_TRUE(команда);
    EXPECT_EQ(команда->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_TRUE(команда->isEnabled());
    const auto месяц = std::make_unique<тип_Данные_группы_на_месяц>(Данные_текущей_группы);
    QString заголовок;
    QTimer::singleShot(0, [&] {
        if (auto* окно = qobject_cast<TMainForm_grafik_piat_dva*>(QApplication::activeModalWidget())) {
            заголовок = окно->windowTitle();
            окно->close();
        }
    });
    команда->trigger();
    EXPECT_EQ(заголовок, "Составление графика работы 7(2) или 7(воскресенье + 1)");
    EXPECT_EQ(Год_графика_52, 2025);
    EXPECT_EQ(Месяц_графика_52, 12);
    EXPECT_TRUE(QFile::exists(В_путь(Путь_к_файлу_графика_52(2025, 12))));
    EXPECT_EQ(std::memcmp(месяц.get(), &Данные_текущей_группы, sizeof *месяц), 0);
}
