/*
 * Checks how the employees of one month are matched to rows of another month, and what a newly
 * added employee takes over from chosen others. Both tests build months through Месяц_с_номерами,
 * which zeroes a whole тип_Данные_группы_на_месяц and puts the personnel numbers from index 1 up.
 * The first test runs a table of cases through Строки_в_другом_месяце and reads the result at
 * indices 1 to the employee count. The second averages the fields of listed rows with
 * Унаследованное_нового_сотрудника, then stores the result into one employee with
 * Записать_унаследованное_нового_сотрудника.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/employee_match.h"

namespace {

// Index 0 is left unused, so {11, 12} gives Табельные_номера[1] = 11 and [2] = 12 with a count of
// 2. Every index past the count reads 0, the value the cases use for an employee without a number.
std::unique_ptr<тип_Данные_группы_на_месяц> Месяц_с_номерами(const std::vector<i32>& номера) {
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    std::memset(м.get(), 0, sizeof *м);
    м->Количество_сотрудников = static_cast<i32>(номера.size());
    for (std::size_t i = 0; i < номера.size(); ++i) м->Табельные_номера[static_cast<long>(i) + 1] = номера[i];
    return м;
}

}  // namespace

// Which row of the other month each employee of a month finds: by personnel
// number while the numbers tell the employees apart, by row when they cannot.
TEST(EmployeeMatch, RowsOfTheOtherMonth) {
    struct Случай {
        const char* что;
        std::vector<i32> этот, другой;
        std::vector<int> строки;  // [e - 1]: the other month's row of employee e, 0 = none
    } случаи[] = {
        {"the same employees in the same rows", {11, 12, 13}, {11, 12, 13}, {1, 2, 3}},
        {"one removed in the middle", {11, 13, 14}, {11, 12, 13, 14}, {1, 3, 4}},
        {"one added before the others", {20, 11, 12}, {11, 12}, {0, 1, 2}},
        {"the first and the last removed", {12, 13}, {11, 12, 13, 14}, {2, 3}},
        {"an employee without a number is new", {11, 0, 13}, {11, 12, 13}, {1, 0, 3}},
        {"the other month has none of the numbers", {11, 12}, {31, 32, 33}, {0, 0}},
        {"no numbers in the other month: by row", {11, 12, 13}, {0, 0}, {1, 2, 0}},
        {"no numbers in this month: by row", {0, 0, 0}, {11, 12, 13, 14}, {1, 2, 3}},
        {"a number twice in this month: by row", {11, 11, 13}, {13, 12, 11}, {1, 2, 3}},
        {"a number twice in the other month: by row", {13, 12, 11}, {11, 12, 11}, {1, 2, 3}},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        const auto этот = Месяц_с_номерами(с.этот);
        const auto другой = Месяц_с_номерами(с.другой);
        const auto строки = Строки_в_другом_месяце(*этот, *другой);
        std::vector<int> найдено;
        for (int e = 1; e <= этот->Количество_сотрудников; ++e) найдено.push_back(строки[e]);
        EXPECT_EQ(найдено, с.строки);
        // The result has a slot just past the last employee, and that slot must stay 0 (no row).
        EXPECT_EQ(строки[этот->Количество_сотрудников + 1], 0);
    }
}

TEST(EmployeeMatch, ANewEmployeeInheritsTheAveragesOfTheOthers) {
    auto м = Месяц_с_номерами({11, 12, 13, 14});
    // Only rows 1 to 3 are averaged below, so employee 4's 99 must not count: 10 + 11 + 20 = 41,
    // and 41 / 3 ≈ 13.67 comes out as 14, rounded rather than cut.
    const i32 накопление[] = {10, 11, 20, 99};
    for (int e = 1; e <= 4; ++e) {
        м->Вектор_накопления_сотрудников[e] = накопление[e - 1];
        м->Матрица_отработанных_смен[e][1] = e;
        м->Матрица_отработанных_смен[e][2] = 2 * e + 1;
    }
    const auto н = Унаследованное_нового_сотрудника(*м, {1, 2, 3});
    EXPECT_EQ(н.Накопление, 14);           // 41 / 3
    EXPECT_EQ(н.Отработано_смен[1], 2);    // 6 / 3
    EXPECT_EQ(н.Отработано_смен[2], 5);    // 15 / 3
    EXPECT_EQ(Унаследованное_нового_сотрудника(*м, {1, 2}).Накопление, 10);  // 10.5: halves to even
    EXPECT_EQ(Унаследованное_нового_сотрудника(*м, {}).Накопление, 0);

    // Nonzero values on employee 4 show that the write resets them: the wished shift to 1 and both
    // last-shift marks to 0.
    м->Вектор_желательной_смены[4] = 3;
    м->Отработавшие_последнюю_смену_в_последний_день[4] = 1;
    м->Отработавшие_последнюю_смену_в_предпоследний_день[4] = 1;
    Записать_унаследованное_нового_сотрудника(*м, 4, н);
    EXPECT_EQ(м->Вектор_желательной_смены[4], 1);
    EXPECT_EQ(м->Отработавшие_последнюю_смену_в_последний_день[4], 0);
    EXPECT_EQ(м->Отработавшие_последнюю_смену_в_предпоследний_день[4], 0);
    EXPECT_EQ(м->Вектор_накопления_сотрудников[4], 14);
    EXPECT_EQ(м->Матрица_отработанных_смен[4][2], 5);
}
