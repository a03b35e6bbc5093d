// The main window's command "График 7(2)" (Ctrl+G) opens the five-two window
// over the five-two files and leaves the open month alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstring>

#include "app/main_window.h"
#include "core/file_io.h"
#include "core/core_state.h"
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
    const auto месяц = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    QString заголовок;
    QTimer::singleShot(0, [&] {
        if (auto* окно = qobject_cast<TMainForm_grafik_piat_dva*>(QApplication::activeModalWidget())) {
            заголовок = окно->windowTitle();
            окно->close();
        }
    });
    команда->trigger();
    EXPECT_EQ(заголовок, "Составление графика работы 7(2) или 7(воскресенье + 1)");
    EXPECT_EQ(Состояние_пять_два.Год_графика_52, 2025);
    EXPECT_EQ(Состояние_пять_два.Месяц_графика_52, 12);
    EXPECT_TRUE(QFile::exists(В_путь(Путь_к_файлу_графика_52(2025, 12))));
    EXPECT_EQ(std::memcmp(месяц.get(), &Состояние_ядра.Данные_текущей_группы, sizeof *месяц), 0);
}

// Damaged five-two files never end the program through the command: the
// window opens (the damage reported) and the main window's unsaved edits
// are still there to be saved when it closes.
TEST_F(КомандаПятьДва, ПоврежденныеФайлыПятьДваНеЗавершаютПрограмму) {
    TMainForm w;
    w.Таймер_управления_кнопкамиTimer();
    QAction* команда = w.Действие("Действие_вызов_графика_пять_два");
    auto открыть = [&] {
        bool открыто = false;
        QTimer::singleShot(0, [&] {
            if (auto* окно = qobject_cast<TMainForm_grafik_piat_dva*>(QApplication::activeModalWidget())) {
                открыто = окно->isVisible();
                окно->close();
            }
        });
        команда->trigger();
        return открыто;
    };
    ASSERT_TRUE(открыть());
    Состояние_ядра.Данные_изменены = 1;
    const auto месяц = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    // A folder in the settings file's place and in the only month's place.
    for (const std::string& путь : {Путь_к_индексному_файлу_графика_52(), Путь_к_файлу_графика_52(2025, 12)}) {
        SCOPED_TRACE(путь);
        ASSERT_TRUE(QFile::remove(В_путь(путь)));
        ASSERT_TRUE(QDir().mkpath(В_путь(путь)));
        диалоги().показы.clear();
        EXPECT_TRUE(открыть());
        ASSERT_FALSE(диалоги().показы.empty());
        EXPECT_NE(диалоги().показы[0].текст.find(QDir::toNativeSeparators(В_путь(путь)).toStdString()), std::string::npos)
            << диалоги().показы[0].текст;
        EXPECT_TRUE(QFileInfo(В_путь(путь)).isFile());
    }
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(std::memcmp(месяц.get(), &Состояние_ядра.Данные_текущей_группы, sizeof *месяц), 0);
}
