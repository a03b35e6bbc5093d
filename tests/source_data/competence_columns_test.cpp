/*
 * Tests the functions that rewrite one employee's column of the competence matrix for ordinary,
 * raised and lowered status, and the bounded maximum and minimum scans behind them. SetUp builds a
 * month whose loops cover workplaces 1..3 and employees 1..5. Монета swaps the platform random
 * source for a constant one so the lowered-status result is predictable. TearDown puts back a
 * clock-based source so that constant never reaches later tests. Each test reads results through
 * столбец.
 */
#include "source_data/competence_columns.h"

#include <gtest/gtest.h>

#include <memory>

#include "month_fixture.h"
#include "platform/random.h"
#include "support/test_env.h"

namespace {

class СтолбцыКомпетентности : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        м = Небольшой_месяц({5, 3, 2});
        // Costs: employee e has cost 10·e at every workplace; employee 2 is not competent at workplace 3.
        for (int wp = 1; wp <= 3; ++wp)
            for (int e = 1; e <= 5; ++e) м->Матрица_компетентности[wp][e] = 10 * e;
        м->Матрица_компетентности[3][2] = 10000000;
    }
    void TearDown() override {
        // Restored before the base teardown so a constant coin set by Монета cannot affect any
        // later test.
        platform::set_random(platform::make_clock_random());
        KorvanTest::TearDown();
    }
    void Монета(std::uint32_t значение) {
        // Every draw returns the fixed value whatever its argument; the pointer is kept so tests
        // can read how often it was reseeded.
        монета = std::make_shared<platform::FunctionRandom>([значение](std::uint32_t) { return значение; });
        platform::set_random(монета);
    }
    std::vector<i32> столбец(int e) const {
        // Employee e's costs at workplaces 1, 2 and 3, in that order.
        return {м->Матрица_компетентности[1][e], м->Матрица_компетентности[2][e], м->Матрица_компетентности[3][e]};
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> м;
    std::shared_ptr<platform::FunctionRandom> монета;
};

constexpr i32 НК = 10000000;

}  // namespace

TEST_F(СтолбцыКомпетентности, ScansSkipTheirSentinelAndExcludedEmployees) {
    тип_Вектор_сотрудников a{}, b{};
    auto& к = м->Матрица_компетентности;
    // Worked example: with nobody excluded the largest cost below the sentinel is 50 (employee 5
    // at 10·5); excluding employee 5 through a and employee 4 through b leaves 30.
    EXPECT_EQ(Максимум_матрицы_компетентности_не_равный_ББЧ(3, 5, a, b, к), 50);
    a[5] = 1;
    b[4] = 1;
    EXPECT_EQ(Максимум_матрицы_компетентности_не_равный_ББЧ(3, 5, a, b, к), 30);
    // The smallest cost is employee 1's 10, at any workplace.
    EXPECT_EQ(Минимум_матрицы_не_меньший_БМЧ_с_хвостиком(3, 5, a, b, к), 10);
    // The minimum scan skips only the low sentinel: a not-competent cell counts.
    к[1][1] = -10000000;
    // Only employee 1 is scanned here; its cell at workplace 1 is skipped, so the 10 comes from
    // workplaces 2 and 3.
    EXPECT_EQ(Минимум_матрицы_не_меньший_БМЧ_с_хвостиком(3, 1, a, b, к), 10);
    // H = 1 and P = 0 leaves the employee out; a substitute (P = 1) stays in.
    тип_Вектор_сотрудников h{}, p{};
    h[5] = 1;
    EXPECT_EQ(Максимум_МАТкомпет_без_ББЧ_включ_ПОДМ(3, 5, h, p, к), 40);
    p[5] = 1;
    EXPECT_EQ(Максимум_МАТкомпет_без_ББЧ_включ_ПОДМ(3, 5, h, p, к), 50);
    for (int e = 1; e <= 5; ++e) a[e] = 1;
    // Everyone excluded: the maximum scan yields 0 and the minimum scan yields НК.
    EXPECT_EQ(Максимум_матрицы_компетентности_не_равный_ББЧ(3, 5, a, b, к), 0);
    EXPECT_EQ(Минимум_матрицы_не_меньший_БМЧ_с_хвостиком(3, 5, a, b, к), НК);
}

TEST_F(СтолбцыКомпетентности, OrdinaryStateTakesTheLargestOrdinaryCost) {
    м->Вектор_с_ручной_расстановкой[5] = 1;
    // Employee 5 is hand-placed and left out, so 40 is the largest of the others. Workplace 3
    // keeps НК because the employee is not competent there.
    Привести_столбец_в_обычное_состояние(*м, 2);
    EXPECT_EQ(столбец(2), (std::vector<i32>{40, 40, НК}));
    // Nobody left to compare with: 0.
    for (int e = 1; e <= 5; ++e) м->Вектор_с_пониженным[e] = 1;
    Привести_столбец_в_обычное_состояние(*м, 2);
    EXPECT_EQ(столбец(2), (std::vector<i32>{0, 0, НК}));
}

TEST_F(СтолбцыКомпетентности, RaisedStatusTakesTheSmallestCostOfFullTimeEmployees) {
    м->Вектор_с_сокращенным[1] = 1;
    // Employee 1 has reduced time and is left out, and the smallest cost found is 20. The
    // not-competent cell at workplace 3 is kept.
    Привести_столбец_МК_при_повышении_статуса(*м, 2);
    EXPECT_EQ(столбец(2), (std::vector<i32>{20, 20, НК}));
    // Every scanned cell not competent: the column stays, it never becomes not competent.
    for (int wp = 1; wp <= 3; ++wp)
        for (int e = 1; e <= 5; ++e)
            if (e != 2) м->Матрица_компетентности[wp][e] = НК;
    м->Вектор_с_сокращенным[2] = 1;
    Привести_столбец_МК_при_повышении_статуса(*м, 2);
    EXPECT_EQ(столбец(2), (std::vector<i32>{20, 20, НК}));
}

TEST_F(СтолбцыКомпетентности, LoweredStatusGoesAboveTheMaximumByOneCoin) {
    Монета(1);
    // The largest cost is 50, and the coin adds 1 to give 51. The coin source is reseeded exactly
    // once.
    Привести_столбец_МК_при_понижении_статуса(*м, 2);
    EXPECT_EQ(столбец(2), (std::vector<i32>{51, 51, НК}));
    EXPECT_EQ(монета->reseeds, 1);
    Монета(0);
    // With coin 0 employee 3 receives the current maximum, 51. This includes workplace 3, where he
    // is competent.
    Привести_столбец_МК_при_понижении_статуса(*м, 3);
    EXPECT_EQ(столбец(3), (std::vector<i32>{51, 51, 51}));  // employee 2's 51 is the maximum now
    // A cost never reaches the not-competent mark.
    м->Матрица_компетентности[1][1] = НК - 1;
    Монета(1);
    // A maximum of НК−1 plus coin 1 would reach НК, so the result stays at НК−1.
    Привести_столбец_МК_при_понижении_статуса(*м, 4);
    EXPECT_EQ(столбец(4), (std::vector<i32>{НК - 1, НК - 1, НК - 1}));
}

TEST_F(СтолбцыКомпетентности, EmployeeCompetentNowhereKeepsHisColumn) {
    for (int wp = 1; wp <= 3; ++wp) м->Матрица_компетентности[wp][4] = НК;
    Монета(1);
    Привести_столбец_в_обычное_состояние(*м, 4);
    Привести_столбец_МК_при_повышении_статуса(*м, 4);
    Привести_столбец_МК_при_понижении_статуса(*м, 4);
    // A column that is НК at every workplace is left unchanged by all three status changes.
    EXPECT_EQ(столбец(4), (std::vector<i32>{НК, НК, НК}));
}
