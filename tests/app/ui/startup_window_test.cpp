/*
 * Runs the startup sequence with today fixed, then checks what the main window opens with: its
 * title and a planned month that follows the fixed day. It also checks the close path. With the
 * calendar flag set, closing is refused. With changed data, closing is accepted and saves the
 * current group's data.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>

#include "core/data_files.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

// The started program's single-instance lock and today are undone after each test.
class MainWindowStartup : public KorvanStartedTest {};

TEST_F(MainWindowStartup, OpensTheNewestMonthAndSavesOnClose) {
    platform::set_today([] { return platform::Date{2025, 12, 15}; });
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    TMainForm окно;
    окно.show();
    EXPECT_EQ(окно.windowTitle(),
              "Korvan: Scheduler ― Программа составления  нестандартных и оптимальных графиков работы персонала");
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2026);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);

    Состояние_ядра.Календарь_открыт = 1;
    // While the calendar flag is set, close() returns false and the window stays shown, so the
    // flag is cleared again before the saving close below.
    EXPECT_FALSE(окно.close());
    EXPECT_TRUE(окно.isVisible());
    Состояние_ядра.Календарь_открыт = 0;

    Состояние_ядра.Данные_текущей_группы.Дни_отпуска = 21;
    Состояние_ядра.Данные_изменены = 1;
    EXPECT_TRUE(окно.close());
    // The value is wiped in memory before the month's file is read, so 21 can only come back from
    // what the close wrote.
    Состояние_ядра.Данные_текущей_группы.Дни_отпуска = 0;
    Читать_файл_с_данными_текущей_группы(2026, 1);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Дни_отпуска, 21);
}

}  // namespace
