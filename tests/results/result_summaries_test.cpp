/*
 * Tests the per-employee month summaries on a fixture of one employee: counts of working days and
 * days off, outings in each shift including taken-over shifts, the cells of the additional-shifts
 * tab, the distribution table's widths, headers and colours, and the check of the month's sizes.
 * Each test changes a few cells of the fixture and reads the results back. The fixture also fills
 * day 31, past the 30-day month, so the tests can show that days past the month's length are
 * ignored.
 */
#include <memory>

#include "results/result_summaries.h"
#include "support/test_env.h"

namespace {

// One employee over a 30-day month: shift 2 planned on days 1..10, the rest off.
class ResultSummaries : public KorvanTest {
protected:
    // Shift 2 on days 1 to 10 gives a baseline of 10 working days and 20 days off. Every day up to
    // 31 is marked available.
    void SetUp() override {
        KorvanTest::SetUp();
        м = std::make_unique<тип_Данные_группы_на_месяц>();
        м->Количество_дней_месяца = 30;
        м->Количество_сотрудников = 1;
        for (int d = 1; d <= 31; ++d) {
            м->Матрица_доступности[1][d] = коды::ДОСТУПЕН;
            м->Матрица_номеров_смен[1][d] = d <= 10 ? 2 : 0;
        }
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> м;
};

TEST_F(ResultSummaries, WorkingDaysAndDaysOff) {
    struct Случай {
        const char* что;
        i16 смена;
        u16 доступность;
        int рабочих, выходных;
    };
    const Случай случаи[] = {
        {"ordinary day off", 0, коды::ДОСТУПЕН, 10, 20},
        {"a shift", 1, коды::ДОСТУПЕН, 11, 19},
        {"a sick day counts as working", -1, коды::ДОСТУПЕН, 11, 19},
        {"a handed-over shift counts as a day off", 0, коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА, 10, 20},
        {"a shift marked handed over counts as a day off", 3, коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА, 10, 20},
        {"a waiting conditional-leave shift counts as working", 3, коды::ПОД_ЗАМЕНУ, 11, 19},
    };
    for (const auto& с : случаи) {
        // Only day 20 changes, and each case overwrites both of its cells, so every expected count
        // differs from the 10/20 baseline by at most one day.
        м->Матрица_номеров_смен[1][20] = с.смена;
        м->Матрица_доступности[1][20] = с.доступность;
        const auto итог = Количество_рабочих_и_выходных_дней(*м, 1);
        EXPECT_EQ(итог.рабочих, с.рабочих) << с.что;
        EXPECT_EQ(итог.выходных, с.выходных) << с.что;
    }
    // Day 31 lies outside this month.
    м->Матрица_номеров_смен[1][31] = 1;
    EXPECT_EQ(Количество_рабочих_и_выходных_дней(*м, 1).рабочих, 11);
}

TEST_F(ResultSummaries, TakenOverShiftsCountInTheirShift) {
    // Day 15 adds one outing to shift 2, giving 11. Day 5 adds shift 1 on a day already planned as
    // shift 2, so it counts in shift 1 without taking the day from shift 2.
    м->Дополнительная_смена[1][15] = 2;
    м->Дополнительная_смена[1][5] = 1;  // the same day as a planned shift 2
    EXPECT_EQ(Количество_выходов_в_смену(*м, 1, 2), 11);
    EXPECT_EQ(Количество_выходов_в_смену(*м, 1, 1), 1);
    EXPECT_EQ(Количество_выходов_в_смену(*м, 1, 3), 0);
    EXPECT_EQ(Количество_дополнительных_смен(*м, 1), 2);
    // A taken-over shift on day 31 lies past the 30-day month and leaves the count at 2.
    м->Дополнительная_смена[1][31] = 2;
    EXPECT_EQ(Количество_дополнительных_смен(*м, 1), 2);
}

TEST_F(ResultSummaries, AdditionalShiftCells) {
    // Only element 2 of the alternation is set, so days 1 and 2 differ only in colour. Day 4 is
    // leave with no extra shift. Day 5 is leave with extra shift 3, and it shows the number and
    // day 3's colour, so the extra shift outranks the leave.
    Вектор_чередования чередование{};
    чередование.fill(0);
    чередование[2] = 1;
    м->Дополнительная_смена[1][3] = 2;
    м->Матрица_доступности[1][4] = коды::ОТПУСК;
    м->Дополнительная_смена[1][5] = 3;
    м->Матрица_доступности[1][5] = коды::ОТПУСК;
    struct Случай {
        int d;
        const char* текст;
        u32 цвет;
    } случаи[] = {{1, "", 0xFD7DA1}, {2, "", 0xFEBCDB}, {3, "2", 0xAD0148},
                  {4, "", 0xDA242C}, {5, "3", 0xAD0148}};
    for (const auto& с : случаи) {
        const auto я = Ячейка_вкладки_с_номерами_дополнительных_смен(*м, чередование, 1, с.d);
        EXPECT_EQ(я.текст, с.текст) << с.d;
        EXPECT_EQ(я.цвет, с.цвет) << с.d;
    }
}

TEST(ResultSummaryTexts, DistributionWidthsHeadersAndColours) {
    // The width is 252 for one shift and grows by 63 for each further shift. For example, 4 shifts
    // give 252 + 3·63 = 441. A count of 0, 5 or -1 gives 0.
    const std::pair<int, int> ширины[] = {{0, 0}, {1, 252}, {2, 315}, {3, 378}, {4, 441}, {5, 0}, {-1, 0}};
    for (const auto& [смен, ширина] : ширины)
        EXPECT_EQ(Ширина_таблицы_распределения_по_сменам(смен), ширина) << смен;
    EXPECT_EQ(Заголовок_столбца_смены(2), "2-я смена");
    EXPECT_EQ(Цвет_столбца_распределения(2), 0xB36735u);
    EXPECT_EQ(Цвет_столбца_распределения(3), 0x459AD3u);
}

TEST_F(ResultSummaries, MonthSizesOutsideTheRecordRaise) {
    EXPECT_NO_THROW(Проверить_размеры_месяца(*м));
    // Both an employee count of 563 and a month of 0 days must raise IndexOutOfRange. Each field
    // is restored before the next one is changed, so each throw comes from a single field.
    м->Количество_сотрудников = 563;
    EXPECT_THROW(Проверить_размеры_месяца(*м), platform::IndexOutOfRange);
    м->Количество_сотрудников = 1;
    м->Количество_дней_месяца = 0;
    EXPECT_THROW(Проверить_размеры_месяца(*м), platform::IndexOutOfRange);
}

}  // namespace
