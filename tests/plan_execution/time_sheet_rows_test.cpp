/*
 * Tests how time sheet rows and headers are built. It covers the months offered from a group's
 * month files, the weekly-hours entry check, the three sheet layouts and the texts of day cells
 * and of one employee's row. Expected strings carry their padding, so they record the column
 * widths.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/core_state.h"
#include "plan_execution/time_sheet_rows.h"
#include "support/test_env.h"

namespace {

class TimeSheetRows : public KorvanTest {};

// The months offered are the group's months whose files are there: a month
// missing inside them is never offered.
TEST_F(TimeSheetRows, MonthList) {
    struct Случай {
        std::vector<int> месяцы;
        bool составлен;
        std::vector<std::pair<int, int>> ожидается;
    };
    // Only the given months are offered, with none added between them. With the flag false the
    // newest month is dropped.
    const Случай случаи[] = {
        {{202511, 202512, 202601, 202602}, true, {{2025, 11}, {2025, 12}, {2026, 1}, {2026, 2}}},
        {{202511, 202512, 202601, 202602}, false, {{2025, 11}, {2025, 12}, {2026, 1}}},  // the newest not composed
        {{202512, 202601}, false, {{2025, 12}}},                                         // the month before January
        {{202512}, false, {}},                                                           // the only month not composed
        {{202511, 202602, 202603}, true, {{2025, 11}, {2026, 2}, {2026, 3}}},            // 12 and 01 missing
        {{202511, 202601, 202603}, false, {{2025, 11}, {2026, 1}}},
        {{}, true, {}},
    };
    for (const auto& с : случаи) {
        std::vector<std::pair<int, int>> месяцы;
        for (const auto& м : Список_месяцев_для_табеля(с.месяцы, с.составлен)) месяцы.emplace_back(м.Год, м.Месяц);
        EXPECT_EQ(месяцы, с.ожидается) << testing::PrintToString(с.месяцы) << " " << с.составлен;
    }
    // A longer list than there can be keeps its newest months and never raises.
    std::vector<int> много;
    // These 264 months exceed МАКС_МЕСЯЦЕВ_ТАБЕЛЯ, so only the newest are kept, the first being
    // МАКС_МЕСЯЦЕВ_ТАБЕЛЯ − 1 months before December 2040.
    for (int год = 2019; год <= 2040; ++год)
        for (int м = 1; м <= 12; ++м) много.push_back(год * 100 + м);
    const auto длинный = Список_месяцев_для_табеля(много, true);
    ASSERT_EQ(длинный.size(), static_cast<std::size_t>(МАКС_МЕСЯЦЕВ_ТАБЕЛЯ));
    EXPECT_EQ(длинный.back().Год, 2040);
    EXPECT_EQ(длинный.back().Месяц, 12);
    EXPECT_EQ(длинный.front().Год * 12 + длинный.front().Месяц, 2040 * 12 + 12 - МАКС_МЕСЯЦЕВ_ТАБЕЛЯ + 1);
    EXPECT_EQ(Текст_месяца_табеля({2026, 1, false}), "2026  " + Состояние_ядра.Названия_месяцев_шедулера[1]);
}

TEST_F(TimeSheetRows, WeeklyHoursCheck) {
    // Only plain numbers from 16 to 72 pass. An empty text, a letter, three digits or a leading
    // zero fail.
    const std::pair<std::string, std::optional<int>> случаи[] = {
        {"16", 16}, {"72", 72}, {"40", 40}, {"15", std::nullopt}, {"73", std::nullopt},
        {"", std::nullopt}, {"4a", std::nullopt}, {"400", std::nullopt}, {"08", std::nullopt},
    };
    for (const auto& [текст, часы] : случаи) EXPECT_EQ(Проверка_недельной_продолжительности(текст), часы) << текст;
}

TEST_F(TimeSheetRows, Layouts) {
    // Half of a 31-day month gives 7 fixed columns plus days 1–15, 22 in all. The whole month
    // gives 8 + 28 = 36.
    const auto половина = Шапка_табеля(Вид_табеля::Половина_месяца, 31);
    EXPECT_EQ(половина.Фиксированных_столбцов, 7);
    ASSERT_EQ(половина.Заголовки.size(), 22u);
    EXPECT_EQ(половина.Заголовки[7], "    1");
    EXPECT_EQ(половина.Заголовки[21], "   15");
    EXPECT_EQ(половина.Ширины[3], 103);
    const auto месяц = Шапка_табеля(Вид_табеля::Весь_месяц, 28);
    EXPECT_EQ(месяц.Фиксированных_столбцов, 8);
    ASSERT_EQ(месяц.Заголовки.size(), 36u);
    EXPECT_EQ(месяц.Заголовки[7], "Сверхурочное");
    const auto несколько = Шапка_табеля(Вид_табеля::Несколько_месяцев, 0);
    EXPECT_EQ(несколько.Фиксированных_столбцов, 1);
    EXPECT_EQ(несколько.Заголовки.size(), 9u);
    EXPECT_EQ(несколько.Заголовки[3], " Включено месяцев");
}

TEST_F(TimeSheetRows, DayTexts) {
    // At least two hour digits are shown and larger hours are kept whole: 125·60 + 30 gives
    // 125:30.
    EXPECT_EQ(Текст_дня_табеля(0), "00:00");
    EXPECT_EQ(Текст_дня_табеля(8 * 60 + 5), "08:05");
    EXPECT_EQ(Текст_дня_табеля(125 * 60 + 30), "125:30");
}

TEST_F(TimeSheetRows, RowOfOneMonth) {
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    м->ФИО_сотрудников[2].assign("Сидоров");
    м->Табельные_номера[2] = 1234;
    м->Количество_смен = 1;
    м->Матрица_номеров_смен[2][1] = 1;
    м->Отработано_часов[2][1] = 8;
    м->Отработано_минут[2][1] = 5;
    тип_Параметры_табеля параметры;
    // Column 3 shows the first value, column 4 the third, column 5 the second and column 7 the
    // sixth, each with its own padding.
    const тип_Итоги_сотрудника итоги{480, 60, 420, 0, 600, -120};
    // With true the row uses the whole-month layout: 8 fixed cells plus 3 days gives 11. With
    // false and 15 days it uses the half-month layout: 7 + 15 = 22.
    const auto с = Строка_табеля_за_месяц(*м, Состояние_ядра.Запись_поддержки_каталога, 2, 3, итоги, параметры, true);
    ASSERT_EQ(с.size(), 11u);
    EXPECT_EQ(с[0], "    2");
    EXPECT_EQ(с[1], "Сидоров");
    EXPECT_EQ(с[2], "1234");
    EXPECT_EQ(с[3], std::string(11, ' ') + Текст_за_месяц(480));
    EXPECT_EQ(с[4], "  " + Текст_за_месяц(420));
    EXPECT_EQ(с[5], "  " + Текст_за_месяц(60));
    EXPECT_EQ(с[7], std::string(8, ' ') + Текст_отработанного_сверхурочного_за_месяц(-120));
    EXPECT_EQ(с[8], "08:05");
    EXPECT_EQ(с[9], "");
    EXPECT_EQ(
        Строка_табеля_за_месяц(*м, Состояние_ядра.Запись_поддержки_каталога, 2, 15, итоги, параметры, false).size(),
        22u);
}

TEST_F(TimeSheetRows, RowOfSeveralMonths) {
    тип_Строка_табеля с;
    с.ФИО = "Сидоров";
    с.Табельный_номер = 77;
    с.Включено_месяцев = 3;
    с.Всего = 600;
    // The count of included months is padded to eighteen characters: 3 gets 17 spaces, 10 gets 16.
    const auto т = Строка_табеля_за_несколько_месяцев(с, 12, Состояние_ядра.Запись_поддержки_каталога, false);
    ASSERT_EQ(т.size(), 9u);
    EXPECT_EQ(т[0], "  12");
    EXPECT_EQ(т[1], "Сидоров");
    EXPECT_EQ(т[3], std::string(17, ' ') + "3");
    EXPECT_EQ(т[4], std::string(9, ' ') + Текст_всего_отработано_за_несколько_месяцев(с));
    с.Включено_месяцев = 10;
    EXPECT_EQ(Строка_табеля_за_несколько_месяцев(с, 1, Состояние_ядра.Запись_поддержки_каталога, false)[3],
              std::string(16, ' ') + "10");
}

}  // namespace
