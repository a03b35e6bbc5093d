/*
 * Checks two helpers of the seven-day calculation. The first is the text parser, which accepts
 * only whole numbers that fit in i32, allowing surrounding spaces and a leading sign. The second
 * is the timetable builder, which turns seven per-pattern staff counts into rows of an employee
 * label and seven day cells, with "   Выходной" on that pattern's two days off.
 */
#include <gtest/gtest.h>

#include "computation/seven_day_input.h"
#include "support/test_env.h"

class SevenDayInput : public KorvanTest {};

TEST_F(SevenDayInput, WholeNumbersOnly) {
    struct Случай {
        const char* текст;
        bool целое;
        int значение;
    };
    const Случай случаи[] = {
        {"7", true, 7},        {"  12 ", true, 12},  {"-3", true, -3},   {"+4", true, 4},
        {"0", true, 0},        {"", false, 0},       {"  ", false, 0},   {"-", false, 0},
        {"1.5", false, 0},     {"5a", false, 0},     {"1 2", false, 0},  {"$1A", false, 0},
        {"2147483647", true, 2147483647},            {"2147483648", false, 0},
        {"-2147483648", true, -2147483647 - 1},      {"99999999999999999999", false, 0},
    };
    for (const auto& с : случаи) {
        i32 v = 0;
        // The quotes around the text in the failure output make the blank and space-only cases
        // readable.
        EXPECT_EQ(Целое_из_текста(с.текст, v), с.целое) << '"' << с.текст << '"';
        // The parsed value is compared only for accepted texts, so a rejected text may leave v
        // holding anything.
        if (с.целое) {
            EXPECT_EQ(v, с.значение) << с.текст;
        }
    }
}

TEST_F(SevenDayInput, TimetableLaysOutPatternsInOrder) {
    тип_Недельный_вектор x{};
    const int xs[7] = {1, 0, 2, 0, 0, 0, 1};
    for (int p = 1; p <= 7; ++p) x[p] = xs[p - 1];
    // x = {1,0,2,0,0,0,1} gives one row for pattern 1 (off Monday and Tuesday) and two rows for
    // pattern 3 (off Wednesday and Thursday). It also gives one row for pattern 7, which wraps to
    // be off Sunday and Monday. The rows come out in pattern order.
    const auto график = График_на_неделю(4, x);
    ASSERT_EQ(график.size(), 4u);
    const char* ожидание[4][8] = {
        {"  Сотрудник № 1", "   Выходной", "   Выходной", "", "", "", "", ""},
        {"  Сотрудник № 2", "", "", "   Выходной", "   Выходной", "", "", ""},
        {"  Сотрудник № 3", "", "", "   Выходной", "   Выходной", "", "", ""},
        {"  Сотрудник № 4", "   Выходной", "", "", "", "", "", "   Выходной"},
    };
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(график[k][c], ожидание[k][c]) << k << ',' << c;
}

TEST_F(SevenDayInput, TimetableStaysWithinSaneBoundsOnAFailedSolve) {
    тип_Недельный_вектор x{};
    x[1] = -5;
    x[2] = 1;
    // A negative staff total yields no rows at all.
    EXPECT_TRUE(График_на_неделю(-3, x).empty());
    const auto график = График_на_неделю(2, x);
    ASSERT_EQ(график.size(), 2u);
    EXPECT_EQ(график[0][2], "   Выходной");  // the negative count takes no row
    EXPECT_EQ(график[1][2], "");
    // However large the requested total, the row count stops at 350 for this vector.
    EXPECT_EQ(График_на_неделю(1000000, x).size(), 350u);
}
