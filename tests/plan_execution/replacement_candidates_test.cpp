/*
 * Tests the table of replacement candidates for an absent employee on a day, the exchange sort
 * that orders it, and the replacement and day-off procedures. The fixture builds one month of
 * eight group-1 employees with blank neighbour-month buffers; each test edits the matrices and
 * calls Кандидаты, which hands the open month and both neighbours to Таблица_кандидатов_на_замену.
 * The procedures take their file effects from Запись_действий, so the tests check the order of
 * saving, journaling, marking outdated and locking without touching disk.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/support_defaults.h"
#include "plan_execution/candidate_sort.h"
#include "plan_execution/recorded_actions.h"
#include "plan_execution/replacement_candidates.h"
#include "support/test_env.h"

namespace {

// Day 10 keeps days 9 and 11 inside the month, so Соседи can set both neighbour days in the open
// month's own matrix.
constexpr int ДЕНЬ = 10;

// Absent employee 1 works shift 2 at workplace 1 on day 10 of a 31-day month
// of three shifts; employees 2..8 are free that day and work nothing else
// unless a test says so.
class ReplacementCandidates : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        м = std::make_unique<тип_Данные_группы_на_месяц>();
        пред = std::make_unique<тип_Данные_группы_на_месяц>();
        след = std::make_unique<тип_Данные_группы_на_месяц>();
        п = std::make_unique<тип_Запись_поддержки_каталога>();
        п->Количество_групп = 1;
        п->Идентификаторы_групп[1] = 1;
        // Shift 2 of group 1 lasts 8 hours; a replacement credits these hours to the substitute.
        п->Времена_смен_групп[1].Продолжительность_смены_часы[2] = 8;
        м->Количество_дней_месяца = 31;
        м->Количество_смен = 3;
        м->Количество_сотрудников = 8;
        for (int e = 1; e <= 8; ++e) {
            м->Группы_сотрудников[e] = 1;
            м->Табельные_номера[e] = 100 + e;
            // Competence is indexed by workplace, then employee; every employee gets 5 at
            // workplace 1, the workplace of the absent shift.
            м->Матрица_компетентности[1][e] = 5;
            if (e > 1) м->Свободен_для_замены[e][ДЕНЬ] = 1;
        }
        м->Матрица_номеров_смен[1][ДЕНЬ] = 2;
        м->Матрица_рабочих_мест[1][ДЕНЬ] = 1;
        м->Расстановка_по_рабочим_местам[1][ДЕНЬ][2] = 1;
    }
    std::vector<тип_Кандидат_на_замену> Кандидаты(int a = 1, int d = ДЕНЬ) {
        return Таблица_кандидатов_на_замену(*м, *пред, *след, a, d);
    }
    std::vector<int> Сотрудники(int a = 1, int d = ДЕНЬ) {
        std::vector<int> р;
        for (const auto& к : Кандидаты(a, d)) р.push_back(к.Сотрудник);
        return р;
    }
    // The returned pointer points into т and is valid only while that vector lives.
    const тип_Кандидат_на_замену* Найти(const std::vector<тип_Кандидат_на_замену>& т, int e) {
        for (const auto& к : т)
            if (к.Сотрудник == e) return &к;
        return nullptr;
    }
    void Соседи(int e, int предыдущая, int следующая) {
        м->Матрица_номеров_смен[e][ДЕНЬ - 1] = static_cast<i16>(предыдущая);
        м->Матрица_номеров_смен[e][ДЕНЬ + 1] = static_cast<i16>(следующая);
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> м, пред, след;
    std::unique_ptr<тип_Запись_поддержки_каталога> п;
    Запись_действий фейк;
};

TEST(CandidateSort, ExchangesEveryLaterRowWithASmallerKey) {
    // Rows 1..4 with keys 2, 1, 1, 0 come out as rows 4, 3, 2, 1.
    std::vector<std::pair<int, int>> строки = {{1, 2}, {2, 1}, {3, 1}, {4, 0}};
    // As an exchange sort: pass 1 swaps row 1 with row 2, then the front row with row 4, giving
    // 4,1,3,2; pass 2 swaps 1 with 3 (4,3,1,2); pass 3 swaps 1 with 2. Rows 2 and 3, equal in key,
    // end in reverse order.
    Сортировка_кандидатов_на_замену(строки, [](const auto& с) { return с.second; });
    EXPECT_EQ(строки, (std::vector<std::pair<int, int>>{{4, 0}, {3, 1}, {2, 1}, {1, 2}}));
    // An empty list only has to come back without a failure; nothing is checked on it.
    std::vector<std::pair<int, int>> пусто;
    Сортировка_кандидатов_на_замену(пусто, [](const auto& с) { return с.second; });
}

TEST_F(ReplacementCandidates, GradesOfSetsAAndB) {
    // (previous, shift 2, next) -> grade in set A and in set B.
    const std::tuple<int, int, int, int> случаи[] = {
        {0, 0, 1, 1}, {2, 3, 2, 1}, {1, 1, 3, 2}, {3, 0, 3, 2}, {-1, 3, 1, 1}, {1, -1, 3, 2},
    };
    // Each case sets employee 2's shifts on days 9 and 11. Grade А is read with a rest rule
    // (Обязательные_выходные_сотрудников = 1), and grade Б is read without one.
    for (const auto& [предыдущая, следующая, ранг_А, ранг_Б] : случаи) {
        Соседи(2, предыдущая, следующая);
        м->Обязательные_выходные_сотрудников[2] = 1;
        auto т = Кандидаты();
        ASSERT_NE(Найти(т, 2), nullptr);
        EXPECT_EQ(Найти(т, 2)->Ранг_кандидата, ранг_А) << предыдущая << " " << следующая;
        // The candidate row echoes the two neighbour days around the absent employee's shift 2.
        EXPECT_EQ(Найти(т, 2)->Предыдущая, предыдущая);
        EXPECT_EQ(Найти(т, 2)->Смена, 2);
        EXPECT_EQ(Найти(т, 2)->Следующая, следующая);
        м->Обязательные_выходные_сотрудников[2] = 0;
        т = Кандидаты();
        EXPECT_EQ(Найти(т, 2)->Ранг_кандидата, ранг_Б) << предыдущая << " " << следующая;
    }
    EXPECT_EQ(Ранг_по_соседним_сменам(2, 2, 3, true), 2);
}

TEST_F(ReplacementCandidates, RestExclusionsOnlyForEmployeesWithARestRule) {
    // Absent employee 3 works shift 1 on day 10; employee 2 worked the last shift on day 9.
    м->Матрица_номеров_смен[3][ДЕНЬ] = 1;
    м->Матрица_рабочих_мест[3][ДЕНЬ] = 1;
    // Employee 2 ends day 9 on shift 3, the last of three, right before the absent employee's
    // shift 1 on day 10. The rest rule drops them; without it they are listed with grade 2.
    Соседи(2, 3, 0);
    м->Обязательные_выходные_сотрудников[2] = 1;
    EXPECT_EQ(Найти(Кандидаты(3), 2), nullptr);
    м->Обязательные_выходные_сотрудников[2] = 0;
    ASSERT_NE(Найти(Кандидаты(3), 2), nullptr);
    EXPECT_EQ(Найти(Кандидаты(3), 2)->Ранг_кандидата, 2);
    // The last shift on d followed by shift 1 on d + 1.
    м->Матрица_номеров_смен[1][ДЕНЬ] = 3;
    Соседи(4, 0, 1);
    м->Обязательные_выходные_сотрудников[4] = 2;
    EXPECT_EQ(Найти(Кандидаты(), 4), nullptr);
    м->Режим_два_через_два_сотрудников[4] = 1;  // two-by-two does not lift the rest rule
    EXPECT_EQ(Найти(Кандидаты(), 4), nullptr);
    м->Обязательные_выходные_сотрудников[4] = 0;
    EXPECT_NE(Найти(Кандидаты(), 4), nullptr);
}

TEST_F(ReplacementCandidates, TwoByTwoGradesAndTheirOrder) {
    // (previous, next) of employees 2..6, all two-by-two without a rest rule.
    const std::tuple<int, int, int> случаи[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 2}, {1, 1, 3}, {2, 0, 0}};
    int e = 2;
    for (const auto& [предыдущая, следующая, ранг] : случаи) {
        Соседи(e, предыдущая, следующая);
        м->Режим_два_через_два_сотрудников[e] = 1;
        ++e;
    }
    // Employees 7 and 8 are taken out so the table holds exactly employees 2..6.
    for (int e2 = 7; e2 <= 8; ++e2) м->Свободен_для_замены[e2][ДЕНЬ] = 0;
    const auto т = Кандидаты();
    ASSERT_EQ(т.size(), 5u);
    e = 2;
    for (const auto& [предыдущая, следующая, ранг] : случаи) EXPECT_EQ(Найти(т, e++)->Ранг_кандидата, ранг);
    // Grade 0 (no rule applied) is listed first.
    EXPECT_EQ(т[0].Сотрудник, 6);
    EXPECT_EQ(т[0].Ранг_кандидата, 0);
    for (std::size_t i = 1; i < т.size(); ++i) EXPECT_LE(т[i - 1].Ранг_кандидата, т[i].Ранг_кандидата);
}

TEST_F(ReplacementCandidates, FreeAndCompetentUnlessTheCriterionIsCancelled) {
    // Employee 5 is dropped for not being free and employee 3 for lacking competence at workplace
    // 1. Cancelling the competence criterion brings back only employee 3.
    м->Свободен_для_замены[5][ДЕНЬ] = 0;
    м->Матрица_компетентности[1][3] = коды::НЕ_КОМПЕТЕНТЕН;
    м->Матрица_компетентности[2][4] = коды::НЕ_КОМПЕТЕНТЕН;  // another workplace: no matter
    EXPECT_EQ(Сотрудники(), (std::vector<int>{2, 4, 6, 7, 8}));
    м->Отменить_критерий_компетентности = 1;
    EXPECT_EQ(Сотрудники(), (std::vector<int>{2, 3, 4, 6, 7, 8}));
}

TEST_F(ReplacementCandidates, NeighbourMonthsMatchByPersonnelNumber) {
    // Absent employee 1 works shift 2 on days 1 and 31, so one neighbour day of each candidate
    // falls in the previous or the next month.
    м->Матрица_номеров_смен[1][1] = 2;
    м->Матрица_рабочих_мест[1][1] = 1;
    м->Матрица_номеров_смен[1][31] = 2;
    м->Матрица_рабочих_мест[1][31] = 1;
    for (int e = 2; e <= 8; ++e) м->Свободен_для_замены[e][1] = м->Свободен_для_замены[e][31] = 1;
    // Employee 2 works shift 3 on day 2 and shift 1 on day 30, the in-month neighbours of days 1
    // and 31.
    м->Матрица_номеров_смен[2][2] = 3;
    м->Матрица_номеров_смен[2][30] = 1;
    // The neighbour months hold employee 2 (number 102) in row 5, employee 3 nowhere.
    for (auto* буфер : {пред.get(), след.get()}) {
        буфер->Количество_сотрудников = 6;
        буфер->Количество_дней_месяца = 28;
        буфер->Табельные_номера[5] = 102;
        // Row 2 holds 1103, which no open-month employee carries, so employee 3 (103) has no row
        // in the neighbours and its neighbour shifts read 0.
        буфер->Табельные_номера[2] = 103 + 1000;
    }
    пред->Матрица_номеров_смен[5][28] = 3;
    пред->Матрица_номеров_смен[2][28] = 3;
    след->Матрица_номеров_смен[5][1] = 1;
    след->Матрица_номеров_смен[2][1] = 1;

    auto т = Кандидаты(1, 1);
    // For day 1, the previous shift comes from day 28 of the previous month, row 5, and the next
    // shift from day 2 of the open month.
    EXPECT_EQ(Найти(т, 2)->Предыдущая, 3);
    EXPECT_EQ(Найти(т, 2)->Следующая, 3);
    EXPECT_EQ(Найти(т, 3)->Предыдущая, 0);
    т = Кандидаты(1, 31);
    EXPECT_EQ(Найти(т, 2)->Предыдущая, 1);
    EXPECT_EQ(Найти(т, 2)->Следующая, 1);
    EXPECT_EQ(Найти(т, 3)->Следующая, 0);
    // Working days count sick days; days off are the rest.
    EXPECT_EQ(Найти(т, 2)->Рабочие_дни, 2);
    EXPECT_EQ(Найти(т, 2)->Выходные_дни, 29);
}

// Which row of the neighbour month is each free employee's on day 1 and on the
// last day, as the employees' matching across months says: by personnel
// number, and by row when the numbers tell nobody apart. Row k of both
// neighbours works shift 1 + k % 3 on the day that borders the month, so a
// wrong row shows as a wrong shift.
TEST_F(ReplacementCandidates, NeighbourRowsFollowTheMatchingOfEmployeesAcrossMonths) {
    struct Случай {
        const char* что;
        std::vector<i32> номера;          // rows 1..8 of the open month
        std::vector<i32> номера_соседей;  // rows 1..8 of both neighbours
        std::vector<int> строки;          // the neighbour row of employees 2..8, 0 for none
    };
    const Случай случаи[] = {
        {"no numbers in either month: by row",
         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {2, 3, 4, 5, 6, 7, 8}},
        {"numbers, rows moved",
         {101, 102, 103, 104, 105, 106, 107, 108}, {108, 101, 102, 103, 104, 105, 106, 107}, {3, 4, 5, 6, 7, 8, 1}},
        {"employees 3 and 5 without a number pair with nobody, not with an unnumbered row",
         {101, 102, 0, 104, 0, 106, 107, 108}, {0, 102, 0, 104, 0, 106, 107, 108}, {2, 0, 4, 0, 6, 7, 8}},
        {"one number on two rows of the neighbour: by row",
         {101, 102, 103, 104, 105, 106, 107, 108}, {102, 102, 103, 104, 105, 106, 107, 108}, {2, 3, 4, 5, 6, 7, 8}},
    };
    for (int e = 2; e <= 8; ++e) м->Свободен_для_замены[e][1] = м->Свободен_для_замены[e][31] = 1;
    for (const int d : {1, 31}) {
        м->Матрица_номеров_смен[1][d] = 2;
        м->Матрица_рабочих_мест[1][d] = 1;
    }
    for (auto* буфер : {пред.get(), след.get()}) {
        буфер->Количество_сотрудников = 8;
        буфер->Количество_дней_месяца = 28;
    }
    // Row 1 gives shift 2, row 2 shift 3, row 3 shift 1 and so on, so adjacent rows always differ
    // in shift.
    for (int k = 1; k <= 8; ++k) {
        пред->Матрица_номеров_смен[k][28] = static_cast<i16>(1 + k % 3);
        след->Матрица_номеров_смен[k][1] = static_cast<i16>(1 + k % 3);
    }
    for (const Случай& с : случаи) {
        for (int k = 1; k <= 8; ++k) {
            м->Табельные_номера[k] = с.номера[k - 1];
            пред->Табельные_номера[k] = след->Табельные_номера[k] = с.номера_соседей[k - 1];
        }
        const auto первый = Кандидаты(1, 1);
        const auto последний = Кандидаты(1, 31);
        for (int e = 2; e <= 8; ++e) {
            const int строка = с.строки[e - 2];
            // In the second case, employee 8 holds 108, which sits in neighbour row 1, so both
            // checks expect shift 1 + 1 % 3 = 2.
            const int смена = строка == 0 ? 0 : 1 + строка % 3;
            ASSERT_NE(Найти(первый, e), nullptr) << с.что << ", employee " << e;
            ASSERT_NE(Найти(последний, e), nullptr) << с.что << ", employee " << e;
            EXPECT_EQ(Найти(первый, e)->Предыдущая, смена) << с.что << ", employee " << e << " on day 1";
            EXPECT_EQ(Найти(последний, e)->Следующая, смена) << с.что << ", employee " << e << " on day 31";
        }
    }
}

TEST_F(ReplacementCandidates, SimpleReplacementFreesTheAbsentEmployee) {
    // A second absence on the same day: employee 8 works shift 1 at workplace 1.
    м->Матрица_номеров_смен[8][ДЕНЬ] = 1;
    м->Матрица_рабочих_мест[8][ДЕНЬ] = 1;
    м->Свободен_для_замены[8][ДЕНЬ] = 0;

    // After the actions come year 2025, month 3, absent employee 1, substitute 4 and the day, then
    // false for a plain rather than a sick replacement.
    Заменить_отсутствующего(*м, *п, фейк.действия(), 2025, 3, 1, 4, ДЕНЬ, false);
    EXPECT_EQ(м->Матрица_номеров_смен[4][ДЕНЬ], 2);
    EXPECT_EQ(м->Матрица_номеров_смен[1][ДЕНЬ], 0);
    EXPECT_EQ(м->Отработано_часов[4][ДЕНЬ], 8);
    // The journal record precedes the save here, the reverse of the day-off order below.
    EXPECT_EQ(фейк.события, (std::vector<std::string>{"устаревание", "блокировка", "журнал", "сохранение"}));
    ASSERT_EQ(фейк.журнал.size(), 1u);
    EXPECT_EQ(фейк.журнал[0].Группа_освобожденного, 1);
    EXPECT_EQ(фейк.журнал[0].Назначенный, 4);
    // This is the table for the second absence, employee 8's shift 1. Employee 4 now works that
    // day and is gone, and employee 1, freed by the replacement, appears once.
    const auto после = Сотрудники(8);
    EXPECT_EQ(std::count(после.begin(), после.end(), 4), 0);
    EXPECT_EQ(std::count(после.begin(), после.end(), 1), 1);
}

TEST_F(ReplacementCandidates, SickReplacementFreesNobody) {
    м->Матрица_номеров_смен[8][ДЕНЬ] = 1;
    м->Матрица_рабочих_мест[8][ДЕНЬ] = 1;
    м->Свободен_для_замены[8][ДЕНЬ] = 0;
    Заменить_отсутствующего(*м, *п, фейк.действия(), 2025, 3, 1, 4, ДЕНЬ, true);
    // A sick replacement stores -1 for the absent employee, which keeps them out of the table for
    // employee 8's absence.
    EXPECT_EQ(м->Матрица_номеров_смен[1][ДЕНЬ], -1);
    const auto после = Сотрудники(8);
    EXPECT_EQ(std::count(после.begin(), после.end(), 4), 0);
    EXPECT_EQ(std::count(после.begin(), после.end(), 1), 0);
}

TEST_F(ReplacementCandidates, DayOffReleasesAndSavesOnce) {
    Предоставить_выходной(*м, *п, фейк.действия(), 2025, 3, 1, ДЕНЬ);
    EXPECT_EQ(м->Матрица_номеров_смен[1][ДЕНЬ], 0);
    EXPECT_EQ(м->Расстановка_по_рабочим_местам[1][ДЕНЬ][2], 0);
    // For a day off, the save comes before the journal record.
    EXPECT_EQ(фейк.события, (std::vector<std::string>{"устаревание", "блокировка", "сохранение", "журнал"}));
    EXPECT_EQ(фейк.журнал[0].Рабочее_место_освобожденного, 1);
    EXPECT_EQ(фейк.журнал[0].Смена_освобожденного, 2);
    EXPECT_EQ(фейк.журнал[0].Назначенный, 0);
}

// The catalog's slot carries another id than the month's employees: a
// replacement and a day off are refused, naming whose group it is, before
// anything changes; nothing is saved nor journaled.
TEST_F(ReplacementCandidates, AGroupTheCatalogDoesNotHoldRefusesTheActionAndChangesNothing) {
    // The catalog's slot 1 now carries id 8, while every employee's group is 1.
    п->Идентификаторы_групп[1] = 8;
    м->ФИО_сотрудников[1].assign("Иванова А.В.");
    // This takes a full copy of the month before the attempt, and the byte comparison below shows
    // the refusal left every field untouched.
    const auto до = std::make_unique<тип_Данные_группы_на_месяц>(*м);
    for (const bool выходной : {false, true}) {
        SCOPED_TRACE(выходной ? "day off" : "replacement");
        try {
            if (выходной)
                Предоставить_выходной(*м, *п, фейк.действия(), 2025, 3, 1, ДЕНЬ);
            else
                Заменить_отсутствующего(*м, *п, фейк.действия(), 2025, 3, 1, 4, ДЕНЬ, false);
            ADD_FAILURE() << "not refused";
        } catch (const Группа_не_найдена& e) {
            EXPECT_NE(std::string(e.what()).find("Группа сотрудника «Иванова А.В.» (идентификатор 1) не найдена"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(std::memcmp(м.get(), до.get(), sizeof *м), 0);
        // фейк is shared by both attempts, so an empty list means neither attempt recorded any
        // event.
        EXPECT_TRUE(фейк.события.empty());
    }
}

}  // namespace
