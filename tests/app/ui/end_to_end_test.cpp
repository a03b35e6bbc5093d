// The main road through the main window: a first start's default month is
// checked on the check tab, composed by the real service through "Составить
// график", and the result page shows it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "computation/ui/solve_form.h"
#include "core/data_files.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"
#include "app/main_window.h"
#include "platform/clock.h"
#include "platform/ui/veto_tab_widget.h"
#include "support/service_fixture.h"
#include "source_data/ui/check_frame.h"
#include "support/test_env.h"

namespace {
using EndToEnd = KorvanWithServiceTest;
}  // namespace

// With today pinned to 15 December 2025, the first start opens January 2026, which is the month
// file read back below.
TEST_F(EndToEnd, DefaultMonthIsCheckedComposedAndShown) {
    platform::set_today([] { return platform::Date{2025, 12, 15}; });
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    TMainForm окно;
    окно.resize(1400, 850);
    окно.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&окно));
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Время работы организации");

    // Page 1 is the check page, and switching to it alone updates the current tab's name in the
    // core state.
    окно.Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(1);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Проверка исходных данных");
    auto* проверка = окно.Frame_vkladki_proverka_ishodnih_dannih1;
    QTest::mouseClick(проверка->Кнопка_проверить_исходные_данные, Qt::LeftButton);
    проверка->Дождаться_окончания_проверки();
    // Polls for up to 10 seconds, because the check flag is set only after the check's own work
    // ends.
    ASSERT_TRUE(QTest::qWaitFor([] { return Состояние_ядра.Исходные_данные_проверены == 1; }, 10000));
    // Called directly so the actions' enabled state reflects the checked data now, without waiting
    // for the timer to fire.
    окно.Таймер_управления_кнопкамиTimer();
    QAction* составить = окно.Действие("Действие_составить_график");
    ASSERT_TRUE(составить->isEnabled());

    // The solve form is modal: it is driven from inside its own loop.
    QStringList вывод;
    // Runs once trigger below has entered the form's modal loop. It waits up to 30 seconds for the
    // service exchange to end and copies the output before closing the form.
    QTimer::singleShot(0, [&] {
        auto* форма = qobject_cast<TForm_problem*>(QApplication::activeModalWidget());
        ASSERT_TRUE(форма);
        QTest::mouseClick(форма->Кнопка_решить_задачу, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !форма->Идет_связь(); }, 30000));
        вывод = форма->Строки_вывода();
        форма->Кнопка_закрой_меняClick();
    });
    // Returns only after the timer callback above has closed the form.
    составить->trigger();

    ASSERT_FALSE(вывод.isEmpty());
    EXPECT_TRUE(вывод.contains("Задача успешно решена ...")) << вывод.join('\n').toStdString();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.График_составлен, 1);
    // Page 2 is the results page, which a successful compose switches to.
    EXPECT_EQ(окно.Набор_страниц_с_вкладками_главной_формы->currentIndex(), 2);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами смен");
    auto файл = std::make_unique<тип_Данные_группы_на_месяц>();
    // The composed flag must also be on disk, not only in memory.
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), 2026, 1), *файл));
    EXPECT_EQ(файл->График_составлен, 1);

    окно.Таймер_управления_кнопкамиTimer();
    EXPECT_FALSE(составить->isEnabled());
    EXPECT_TRUE(окно.Действие("Действие_очистить_график")->isEnabled());
    // A screenshot is saved only when the environment variable names a file.
    if (const char* снимок = std::getenv("KORVAN_SCREENSHOT")) окно.grab().save(снимок);
}
