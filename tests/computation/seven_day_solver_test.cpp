/*
 * Checks the weekly staffing solver, which finds the smallest staff and splits it over seven
 * patterns, pattern d being off on days d and d+1 with pattern 7 wrapping to Monday. Solutions are
 * compared with fixed known plans and with an independent exact minimum from a small dynamic
 * programme over 3000 seeded random weeks. Other tests cover the initial cut tableau, the cut
 * bound ending the search, error reporting through the exception reporter, the tolerant integer
 * part and the lexicographic column choice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "computation/seven_day_solver.h"
#include "platform/exception_reporter.h"
#include "support/test_env.h"

namespace {

using Неделя = std::array<int, 7>;

// The solver's vectors are indexed 1 to 7, leaving index 0 unused, while the test arrays are
// 0-based. These two helpers convert between the two forms.
тип_Недельный_вектор Вектор_из(const Неделя& a) {
    тип_Недельный_вектор v{};
    for (int i = 1; i <= 7; ++i) v[i] = a[i - 1];
    return v;
}

Неделя Массив_из(const тип_Недельный_вектор& v) {
    Неделя a{};
    for (int i = 1; i <= 7; ++i) a[i - 1] = v[i];
    return a;
}

struct Решение {
    u8 код;
    int итого;
    Неделя x;
    Неделя план;
};

// The total starts at -1 so that a run which never writes it cannot pass as a zero-staff answer.
Решение Решить(const Неделя& потребность, int предел = Предел_количества_отсечений) {
    i32 итого = -1;
    тип_Недельный_вектор x{}, план{};
    u8 код = Начальный_вывод_задачи(Вектор_из(потребность), итого, x, план, предел);
    return {код, итого, Массив_из(x), Массив_из(план)};
}

// An independent exact minimum: a staff of W covers the week when some
// x >= 0 with sum W keeps x[d-1] + x[d] <= W - need[d] (the two patterns off
// on day d). Lowering any x keeps those bounds, so W is feasible exactly when
// the largest sum of x under them reaches W. On the cycle of seven patterns
// that largest sum is found by fixing x7 and running a prefix-maximum dynamic
// programme along x1..x6.
bool Штат_достаточен(const Неделя& потребность, int W) {
    // A need larger than W makes W infeasible at once, since no x can give a negative bound.
    int u[8];
    for (int d = 1; d <= 7; ++d) {
        u[d] = W - потребность[d - 1];
        if (u[d] < 0) return false;
    }
    // НЕТ marks a value of the current pattern that no choice of the earlier patterns can reach.
    constexpr int НЕТ = -1000000;
    // x7 shares day 1 with x1 and day 7 with x6, so it can never exceed either of those two
    // bounds.
    for (int x7 = 0; x7 <= std::min(u[1], u[7]); ++x7) {
        // best[v]: the largest x1 + ... + xi with xi = v.
        std::array<int, 64> best{};
        best.fill(НЕТ);
        // With x7 fixed, day 1's bound x7 + x1 <= u[1] limits x1 to u[1] - x7.
        for (int v = 0; v <= u[1] - x7; ++v) best[v] = v;
        for (int i = 2; i <= 6; ++i) {
            std::array<int, 64> prefix{};
            int running = НЕТ;
            // prefix[v] is the best sum over all earlier values at most v. Day i's bound x(i-1) +
            // x(i) <= u[i] lets x(i) = v follow any x(i-1) up to u[i] - v.
            for (int v = 0; v < 64; ++v) prefix[v] = running = std::max(running, best[v]);
            std::array<int, 64> next{};
            next.fill(НЕТ);
            for (int v = 0; v <= u[i]; ++v)
                if (prefix[u[i] - v] > НЕТ) next[v] = v + prefix[u[i] - v];
            best = next;
        }
        // Day 7's bound x6 + x7 <= u[7] limits the last pattern to u[7] - x7, which closes the
        // cycle.
        for (int v = 0; v <= u[7] - x7; ++v)
            if (best[v] > НЕТ && best[v] + x7 >= W) return true;
    }
    return false;
}

int Точный_минимум(const Неделя& потребность) {
    int сумма = 0, наибольшая = 0;
    for (int n : потребность) {
        сумма += n;
        наибольшая = std::max(наибольшая, n);
    }
    // Each worker covers five of seven days, so W needs at least ceil(sum/5) and at least the
    // largest single need. For {5,3,8,2,9,1,4} the sum is 32, giving 7, and the largest need is 9,
    // so the search starts at 9 and stops there.
    int W = std::max(наибольшая, (сумма + 4) / 5);
    while (!Штат_достаточен(потребность, W)) ++W;
    return W;
}

}  // namespace

class SevenDaySolver : public KorvanTest {};

TEST_F(SevenDaySolver, InitialTableauHasTheZeroPairsOfEachWeekday) {
    тип_Таблица_отсечений T;
    const Неделя потребность{5, 3, 8, 2, 9, 1, 4};
    Начальная_таблица_задачи(Вектор_из(потребность), T);
    // Column j holds pattern j-1, so day 1's zeros in columns 2 and 8 are patterns 1 and 7, the
    // two off on Monday.
    const int пары[7][2] = {{2, 8}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}};
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(T[8 + d][1], -потребность[d - 1]);
        for (int j = 2; j <= 8; ++j) {
            const bool ноль = j == пары[d - 1][0] || j == пары[d - 1][1];
            EXPECT_EQ(T[8 + d][j], ноль ? 0 : -1) << "day " << d << " column " << j;
        }
    }
    for (int j = 1; j <= 8; ++j) {
        // Row 1 is the objective, summing every pattern, and rows 2 to 8 each carry -1 on one
        // pattern's column.
        EXPECT_EQ(T[1][j], j == 1 ? 0 : 1);
        EXPECT_EQ(T[16][j], 0);
    }
    for (int p = 1; p <= 7; ++p)
        for (int j = 1; j <= 8; ++j) EXPECT_EQ(T[1 + p][j], j == p + 1 ? -1 : 0);
}

struct Пример {
    Неделя потребность;
    int итого;
    Неделя x;
    Неделя план;
};

TEST_F(SevenDaySolver, KnownInstancesGiveTheirExactPlans) {
    const Пример примеры[] = {
        {{1, 1, 1, 1, 1, 1, 1}, 2, {1, 0, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 2, 2, 2}},
        {{10, 10, 10, 10, 10, 10, 10}, 14, {2, 2, 2, 2, 2, 2, 2}, {10, 10, 10, 10, 10, 10, 10}},
        {{50, 50, 50, 50, 50, 50, 50}, 70, {10, 10, 10, 10, 10, 10, 10}, {50, 50, 50, 50, 50, 50, 50}},
        {{5, 3, 8, 2, 9, 1, 4}, 9, {4, 1, 0, 0, 0, 4, 0}, {5, 4, 8, 9, 9, 5, 5}},
        {{50, 1, 1, 1, 1, 1, 50}, 50, {0, 49, 0, 1, 0, 0, 0}, {50, 1, 1, 49, 49, 50, 50}},
    };
    for (const auto& п : примеры) {
        const Решение р = Решить(п.потребность);
        EXPECT_EQ(р.код, 0);
        EXPECT_EQ(р.итого, п.итого);
        EXPECT_EQ(р.x, п.x);
        EXPECT_EQ(р.план, п.план);
        // Each fixed plan's total is also confirmed by the independent minimum, so a wrong table
        // entry cannot pass unnoticed.
        EXPECT_EQ(Точный_минимум(п.потребность), п.итого);
    }
    // A successful solve shows no dialog.
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(SevenDaySolver, RandomNeedsGetTheExactMinimumAndCoverEveryDay) {
    // The fixed seed makes every run draw the same 3000 weeks.
    std::mt19937 gen(20261213);
    std::uniform_int_distribution<int> need(1, Наибольшая_потребность_в_сотрудниках);
    for (int k = 0; k < 3000; ++k) {
        Неделя п;
        for (int& n : п) n = need(gen);
        const Решение р = Решить(п);
        SCOPED_TRACE(::testing::PrintToString(п));
        ASSERT_EQ(р.код, 0);
        ASSERT_EQ(р.итого, Точный_минимум(п));
        int сумма = 0;
        for (int x : р.x) {
            ASSERT_GE(x, 0);
            сумма += x;
        }
        ASSERT_EQ(р.итого, сумма);
        for (int d = 1; d <= 7; ++d) {
            // (d + 5) % 7 is the 0-based index of pattern d-1. For d = 1 it gives 6, which is
            // pattern 7.
            const int выходных = р.x[d - 1] + р.x[(d + 5) % 7];  // patterns d and d - 1
            ASSERT_EQ(р.план[d - 1], сумма - выходных);
            ASSERT_GE(р.план[d - 1], п[d - 1]);
        }
    }
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(SevenDaySolver, CutBoundEndsTheSearchAsNoSolution) {
    // A cut limit of 1 ends the search before a plan is found, and that outcome is reported to the
    // user as no solution.
    const Решение р = Решить({5, 3, 8, 2, 9, 1, 4}, 1);
    EXPECT_EQ(р.код, Код_решение_не_найдено);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Простое_сообщение);
    EXPECT_EQ(диалоги().показы[0].текст, "Решение не найдено !!!");
}

TEST_F(SevenDaySolver, RowWithoutNegativeEntryMeansNoSolution) {
    тип_Таблица_отсечений T;
    Начальная_таблица_задачи(Вектор_из({3, 3, 3, 3, 3, 3, 3}), T);
    // Row 9 keeps its -3 constant but has no negative coefficient, so no pivot column exists. The
    // search reports no solution and leaves the table untouched.
    for (int j = 2; j <= 8; ++j) T[9][j] = 0;
    const тип_Таблица_отсечений до = T;
    u8 код = 0;
    Поиск_максимума(T, 16, 8, Граница_ограничивающей_строки, код);
    EXPECT_EQ(код, Код_решение_не_найдено);
    for (int i = 1; i <= 16; ++i)
        for (int j = 1; j <= 8; ++j) EXPECT_EQ(T[i][j], до[i][j]);
}

TEST_F(SevenDaySolver, FailureInsideReachesTheReporterWithTheModuleName) {
    тип_Таблица_отсечений T;
    Начальная_таблица_задачи(Вектор_из({3, 3, 3, 3, 3, 3, 3}), T);
    u8 код = 0;
    try {
        Поиск_максимума(T, 16, 9, Граница_ограничивающей_строки, код);  // column 9 does not exist
        FAIL() << "no report";
    } catch (const Сообщенное_исключение& e) {
        // The reported text must carry the module name, so a failure can be traced to the search.
        EXPECT_NE(std::string(e.what()).find("в модуле :  Модуль: Поиск_максимума  ..."), std::string::npos);
    }
}

TEST_F(SevenDaySolver, ZeroPivotIsReportedNotDivided) {
    тип_Таблица_отсечений T;
    Начальная_таблица_задачи(Вектор_из({3, 3, 3, 3, 3, 3, 3}), T);
    // Row 16 is all zeros, so choosing it as the pivot row with column 2 would divide by zero; a
    // domain_error is thrown instead.
    EXPECT_THROW(Целочисленное_преобразование_таблицы(T, 16, 8, 16, 2), std::domain_error);
}

TEST_F(SevenDaySolver, IntegerPartWithTolerance) {
    struct Случай {
        double q, tol;
        int k;
    };
    const Случай случаи[] = {
        {2.5, 1e-5, 2},           {-2.5, 1e-5, -3},         {3.0, 1e-5, 3},
        {-3.0, 1e-5, -3},         {0.0, 1e-5, 0},           {2.999999, 1e-5, 3},
        {2.9999, 1e-5, 2},        {-2.000001, 1e-5, -2},    {-2.1, 1e-5, -3},
        {2.9999999998, 1e-10, 2}, {2.99999999999, 1e-10, 3},
    };
    // The result is the floor, except that a value within tol below an integer counts as that
    // integer. So 2.999999 with 1e-5 gives 3, while 2.9999 gives 2.
    for (const auto& с : случаи) EXPECT_EQ(Целая_часть_с_допуском(с.q, с.tol), с.k) << с.q;
}

TEST_F(SevenDaySolver, LexicographicMinimumBreaksTiesByLaterRowsThenByOrder) {
    тип_Таблица_отсечений T{};
    for (auto& строка : T) строка.fill(0);
    // Columns 2, 3, 4 tie on row 1; row 2 drops column 2; row 3 ties 3 and 4.
    T[1][2] = T[1][3] = T[1][4] = -1;
    T[2][2] = 5;
    T[1][5] = 7;
    тип_Список_столбцов список{};
    список[1] = 4;
    список[2] = 2;
    список[3] = 3;
    список[4] = 5;
    // Column 5 loses on row 1 (7 against -1) and column 2 loses on row 2 (5 against 0). Columns 3
    // and 4 tie on every row, so the earlier one in list order, 4, wins.
    EXPECT_EQ(Лексикографический_минимум_столбцов(T, 16, список, 4), 4);
    T[3][3] = -2;
    // A -2 in row 3 now makes column 3 smaller there, so it wins.
    EXPECT_EQ(Лексикографический_минимум_столбцов(T, 16, список, 4), 3);
}
