/*
 * Tests the withdrawal flow of a monthly group plan. It covers marking employees left without a
 * workplace when workplaces are absent, and the double-click action, text and colour of a marked
 * cell. It also covers the ranked list of employees who may be released to free a seat, and the
 * actions that re-seat a marked employee or give him a day off. Every test starts from the fixture
 * month below. The Запись_действий sink records events and journal entries, so a test can check
 * which side effects ran, in what order, and that a refused action left none.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/support_defaults.h"
#include "plan_execution/program_effects.h"
#include "plan_execution/recorded_actions.h"
#include "plan_execution/withdrawal.h"
#include "support/test_env.h"

namespace {

constexpr int ДЕНЬ = 10;

// Eight employees of group 1 (identifier 11) and workplaces 1..4 of group 1;
// shift 1 lasts 8:00, shift 2 12:00, shift 3 8:30. On day 10 employee e works
// shift (e % 3) + 1 at workplace e % 4 + 1, except those a test changes.
class Withdrawal : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        м = std::make_unique<тип_Данные_группы_на_месяц>();
        п = std::make_unique<тип_Запись_поддержки_каталога>();
        п->Количество_групп = 1;
        // Catalog index 1 carries group identifier 11, which the month data uses for its employees
        // and workplaces; journal records report the catalog index (1), not the identifier.
        п->Идентификаторы_групп[1] = 11;
        auto& в = п->Времена_смен_групп[1];
        в.Продолжительность_смены_часы[1] = 8;
        в.Продолжительность_смены_часы[2] = 12;
        в.Продолжительность_смены_часы[3] = 8;
        // Shift 3 is 8 h plus 30 min, i.e. 510 minutes, against 480 for shift 1 and 720 for shift
        // 2; the candidate tests rely on these differences.
        в.Продолжительность_смены_минуты[3] = 30;
        м->Количество_дней_месяца = 31;
        м->Количество_смен = 3;
        м->Количество_сотрудников = 8;
        м->Количество_рабочих_мест = 4;
        for (int w = 1; w <= 4; ++w) м->Группы_рабочих_мест[w] = 11;
        for (int e = 1; e <= 8; ++e) {
            м->Группы_сотрудников[e] = 11;
            // For example, employee 1 works shift 2 at workplace 2, employee 3 shift 1 at
            // workplace 4, employee 4 shift 2 at workplace 1.
            Посадить(e, ДЕНЬ, e % 3 + 1, e % 4 + 1);
        }
    }
    // Seats employee e on day d with shift s at workplace w, keeping the per-employee matrices and
    // the workplace-by-shift seating table in step.
    void Посадить(int e, int d, int s, int w) {
        м->Матрица_номеров_смен[e][d] = static_cast<i16>(s);
        м->Матрица_рабочих_мест[e][d] = static_cast<i16>(w);
        // Only a real shift at a real workplace enters the seating table; a day off (0), a sick
        // day (-1) or workplace 0 writes just the employee's own cells.
        if (s > 0 && w > 0) м->Расстановка_по_рабочим_местам[w][d][s] = static_cast<i16>(e);
    }
    // Returns only the employee numbers of the candidate table for receiver r on the test day, in
    // the table's own order.
    std::vector<int> Кандидаты(int r) {
        std::vector<int> р;
        for (const auto& к : Таблица_кандидатов_на_освобождение(*м, *п, r, ДЕНЬ)) р.push_back(к.Сотрудник);
        return р;
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> м;
    std::unique_ptr<тип_Запись_поддержки_каталога> п;
    // Action sink whose events and journal show every side effect an action performed.
    Запись_действий фейк;
};

TEST_F(Withdrawal, MarksOnlyWorkingDaysAtAbsentWorkplacesInTheRange) {
    // Employee 1 at workplace 3 on days 4..6, employee 2 at workplace 2 on days
    // 4..6, employee 3 off on day 5; a stale mark on day 20.
    for (int d = 4; d <= 6; ++d) {
        Посадить(1, d, 1, 3);
        Посадить(2, d, 2, 2);
    }
    Посадить(3, 5, 0, 0);
    // This mark on day 20 is outside the replacement range and is absent from the result, so
    // marking does not keep earlier marks.
    м->Оставшиеся_без_рабочего_места[4][20] = 1;
    // Only days 5..10 are scanned, so employee 1's day 4 at workplace 3 stays unmarked.
    м->Первый_день_замены_на_рабочих_местах = 5;
    м->Последний_день_замены_на_рабочих_местах = 10;
    тип_Отсутствующие_рабочие_места отсутствующие;
    отсутствующие.fill(1);
    // A zero flags workplace 3 as absent; all other workplaces stay 1.
    отсутствующие[3] = 0;
    Разметка_матрицы_оставшихся_без_рабочих_мест(*м, отсутствующие);

    std::vector<std::pair<int, int>> отмеченные;
    for (int e = 1; e <= 8; ++e)
        for (int d = 1; d <= 31; ++d)
            if (м->Оставшиеся_без_рабочего_места[e][d]) отмеченные.push_back({e, d});
    // Employee 1 on days 5, 6 and employee 2 of day 10 (e % 4 + 1 = 3).
    EXPECT_EQ(отмеченные, (std::vector<std::pair<int, int>>{{1, 5}, {1, 6}, {2, 10}, {6, 10}}));
    for (int w = 1; w <= 84; ++w) EXPECT_EQ(отсутствующие[w], 1) << w;

    EXPECT_TRUE(Есть_оставшиеся_без_рабочего_места(*м));
    // Clearing removes every mark, so the check that follows sees none.
    Очистить_оставшихся_без_рабочего_места(*м);
    EXPECT_FALSE(Есть_оставшиеся_без_рабочего_места(*м));
}

TEST_F(Withdrawal, DoubleClickActionsAndColours) {
    м->Оставшиеся_без_рабочего_места[1][ДЕНЬ] = 1;
    м->Оставшиеся_без_рабочего_места[2][ДЕНЬ] = 1;
    // The mark is kept, but with shift 0 the cell no longer offers the re-seating form.
    Посадить(2, ДЕНЬ, 0, 0);  // handed over after the marking: the mark stays
    // A sick day (-1) gives no action even though the employee is listed.
    Посадить(3, ДЕНЬ, -1, 0);
    using Д = Действие_щелчка_изъятия;
    EXPECT_EQ(Действие_щелчка_по_ячейке_изъятия(*м, 1, ДЕНЬ), Д::Форма_переселения);
    EXPECT_EQ(Действие_щелчка_по_ячейке_изъятия(*м, 2, ДЕНЬ), Д::Ничего);
    EXPECT_EQ(Действие_щелчка_по_ячейке_изъятия(*м, 3, ДЕНЬ), Д::Ничего);
    // An unmarked working cell only shows its workplace; on day 11 employee 4 has no shift, so
    // nothing happens.
    EXPECT_EQ(Действие_щелчка_по_ячейке_изъятия(*м, 4, ДЕНЬ), Д::Показать_рабочее_место);
    EXPECT_EQ(Действие_щелчка_по_ячейке_изъятия(*м, 4, ДЕНЬ + 1), Д::Ничего);
    // The placeholder of a month without a file: shift 1 at workplace 0.
    Посадить(5, ДЕНЬ, 1, 0);
    // Workplace 0 means no seat to show, so a shift alone does not give an action.
    EXPECT_EQ(Действие_щелчка_по_ячейке_изъятия(*м, 5, ДЕНЬ), Д::Ничего);

    // The cell texts: a sick day shows -1; a day off and a handed-over day nothing.
    struct Случай {
        i16 смена;
        u16 доступность;
        const char* текст;
    };
    const Случай случаи[] = {
        {2, коды::ДОСТУПЕН, " 2"}, {-1, коды::ДОСТУПЕН, " -1"}, {-1, коды::ПОД_ЗАМЕНУ, " -1"},
        {0, коды::ДОСТУПЕН, ""},   {2, коды::ЗАМЕНЕН, ""},      {2, коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА, ""},
    };
    // A leading space precedes a shown number; a replaced or extra-shift day hides its shift even
    // when it is 2.
    for (const auto& с : случаи) {
        м->Матрица_номеров_смен[6][ДЕНЬ] = с.смена;
        м->Матрица_доступности[6][ДЕНЬ] = с.доступность;
        EXPECT_EQ(Текст_ячейки_изъятия(*м, 6, ДЕНЬ), с.текст) << с.смена << " " << с.доступность;
    }

    EXPECT_EQ(Цвет_ячейки_изъятия(*м, 1, ДЕНЬ, false, false), цвета_изъятия::ОТМЕЧЕНА);
    EXPECT_EQ(Цвет_ячейки_изъятия(*м, 4, ДЕНЬ, false, false), цвета_изъятия::ОБЫЧНАЯ);
    // The current-cell flag overrides the marked colour, and the open-form flag overrides both.
    EXPECT_EQ(Цвет_ячейки_изъятия(*м, 1, ДЕНЬ, true, false), цвета_изъятия::ТЕКУЩАЯ);
    EXPECT_EQ(Цвет_ячейки_изъятия(*м, 1, ДЕНЬ, true, true), цвета_изъятия::ФОРМА_ОТКРЫТА);
}

TEST_F(Withdrawal, CandidatesByDurationMarksAndReleases) {
    // Receiver 1 gets shift 1 (8:00); 2, 5 and 8 work shift 3 (8:30), 4 and 7
    // shift 2 (12:00), 3 and 6 shift 1.
    Посадить(1, ДЕНЬ, 1, 2);
    м->Оставшиеся_без_рабочего_места[1][ДЕНЬ] = 1;
    EXPECT_EQ(Кандидаты(1), (std::vector<int>{3, 6}));  // equal length listed, longer not
    м->Отменить_критерий_продолжительности_смен = 1;
    // With the length criterion off, everyone but the receiver himself is listed.
    EXPECT_EQ(Кандидаты(1), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));

    // Marked and sick employees are never listed; fewer releases come first.
    м->Оставшиеся_без_рабочего_места[4][ДЕНЬ] = 1;
    Посадить(5, ДЕНЬ, -1, 0);
    // Remaining candidates are 2, 3, 6, 7 and 8 (4 marked, 5 sick); releases 2, 1, 1, 0, 0 sort
    // ascending to 0, 0, 1, 1, 2.
    м->Количество_освобождений[2] = 2;
    м->Количество_освобождений[3] = 1;
    м->Количество_освобождений[6] = 1;
    const auto т = Таблица_кандидатов_на_освобождение(*м, *п, 1, ДЕНЬ);
    std::vector<int> порядок, освобождений;
    for (const auto& к : т) {
        порядок.push_back(к.Сотрудник);
        освобождений.push_back(к.Количество_освобождений);
    }
    EXPECT_EQ(освобождений, (std::vector<int>{0, 0, 1, 1, 2}));
    EXPECT_EQ(порядок.size(), 5u);
    // Each entry carries the candidate's current shift on that day.
    EXPECT_EQ(т.front().Смена, м->Матрица_номеров_смен[т.front().Сотрудник][ДЕНЬ]);

    EXPECT_FALSE(Кандидат_на_освобождение(*м, 6, ДЕНЬ, 0, 0, 480));
    м->Отменить_критерий_продолжительности_смен = 0;
    // A candidate shift as long as the receiver's (480 vs 480) passes; a longer one (720) is
    // refused.
    EXPECT_TRUE(Кандидат_на_освобождение(*м, 6, ДЕНЬ, 1, 480, 480));
    EXPECT_FALSE(Кандидат_на_освобождение(*м, 6, ДЕНЬ, 1, 720, 480));
}

// Employees whose group the catalog does not hold: their shift lengths are
// unknown, so they are listed only with the length criterion off, and any
// employee is when the receiver's is unknown; a re-seating or a day off that
// needs such a group, of an employee or of his workplace, is refused before
// anything changes.
TEST_F(Withdrawal, AGroupTheCatalogDoesNotHoldIsNoCandidateAndRefusesTheActions) {
    Посадить(1, ДЕНЬ, 1, 2);
    м->Оставшиеся_без_рабочего_места[1][ДЕНЬ] = 1;
    м->Группы_сотрудников[6] = 12;
    // Employee 6's group 12 is unknown to the catalog, so only employee 3 remains of the
    // equal-length pair 3 and 6.
    EXPECT_EQ(Кандидаты(1), (std::vector<int>{3}));
    м->Группы_сотрудников[1] = 12;
    EXPECT_EQ(Кандидаты(1), std::vector<int>{});
    м->Отменить_критерий_продолжительности_смен = 1;
    // With the criterion off, unknown groups on either side no longer matter and all seven others
    // are listed.
    EXPECT_EQ(Кандидаты(1), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));

    // A byte-for-byte snapshot, compared after each refused action to prove nothing changed.
    const auto до = std::make_unique<тип_Данные_группы_на_месяц>(*м);
    const auto отказ = [&](const std::function<void()>& действие, const std::string& чья) {
        try {
            действие();
            ADD_FAILURE() << "not refused: " << чья;
        } catch (const Группа_не_найдена& e) {
            // The message names whose group was missing, e.g. "Группа сотрудника «Иванова А.В.»".
            EXPECT_NE(std::string(e.what()).find("Группа " + чья), std::string::npos) << e.what();
        }
        EXPECT_EQ(std::memcmp(м.get(), до.get(), sizeof *м), 0);
        // A refusal happens before the outdating check, lock, journal or save, so the sink stays
        // empty.
        EXPECT_TRUE(фейк.события.empty());
    };
    // The name is set in both copies so the snapshot still matches and the message can cite it.
    м->ФИО_сотрудников[1].assign("Иванова А.В.");
    до->ФИО_сотрудников[1].assign("Иванова А.В.");
    отказ([&] { Переселить_на_рабочее_место(*м, *п, фейк.действия(), 2025, 3, 1, 3, ДЕНЬ); },
          "сотрудника «Иванова А.В.»");
    отказ([&] { Предоставить_выходной_без_рабочего_места(*м, *п, фейк.действия(), 2025, 3, 1, ДЕНЬ); },
          "сотрудника «Иванова А.В.»");
    // The chained assignment restores the receiver's group in both copies, so only the workplace's
    // group is missing.
    м->Группы_сотрудников[1] = до->Группы_сотрудников[1] = 11;
    // Workplace 2 is the receiver's seat on day 10 (1 % 4 + 1), so a day off needs its group too.
    м->Группы_рабочих_мест[2] = до->Группы_рабочих_мест[2] = 12;
    м->Названия_рабочих_мест[2].assign("Касса 2");
    до->Названия_рабочих_мест[2].assign("Касса 2");
    отказ([&] { Предоставить_выходной_без_рабочего_места(*м, *п, фейк.действия(), 2025, 3, 1, ДЕНЬ); },
          "рабочего места «Касса 2»");
}

TEST_F(Withdrawal, ReseatingMovesTheReceiverAndJournalsBothSides) {
    // Receiver 1 (shift 2 at workplace 2, marked) takes employee 3's shift 1
    // at workplace 4; the receiver's group times give shift 1 8:00.
    м->Оставшиеся_без_рабочего_места[1][ДЕНЬ] = 1;
    м->Отмечен_для_замены[1][ДЕНЬ] = 1;
    м->Количество_освобождений[3] = 4;
    // Employee 3 works shift 1 at workplace 4 (3 % 3 + 1, 3 % 4 + 1), so that seat passes to the
    // receiver.
    Переселить_на_рабочее_место(*м, *п, фейк.действия(), 2025, 3, 1, 3, ДЕНЬ);

    EXPECT_EQ(м->Матрица_номеров_смен[1][ДЕНЬ], 1);
    EXPECT_EQ(м->Матрица_рабочих_мест[1][ДЕНЬ], 4);
    EXPECT_EQ(м->Кого_заменяет[1][ДЕНЬ], 3);
    // 8:00 comes from group 1's shift 1, the shift the receiver takes.
    EXPECT_EQ(м->Отработано_часов[1][ДЕНЬ], 8);
    EXPECT_EQ(м->Отработано_минут[1][ДЕНЬ], 0);
    EXPECT_EQ(м->Отметки_измененных_дней[1][ДЕНЬ], 1);
    EXPECT_EQ(м->Расстановка_по_рабочим_местам[4][ДЕНЬ][1], 1);
    // The receiver's old seat, shift 2 at workplace 2, is emptied.
    EXPECT_EQ(м->Расстановка_по_рабочим_местам[2][ДЕНЬ][2], 0);
    EXPECT_EQ(м->Оставшиеся_без_рабочего_места[1][ДЕНЬ], 0);
    EXPECT_EQ(м->Отмечен_для_замены[1][ДЕНЬ], 0);
    EXPECT_EQ(м->Матрица_номеров_смен[3][ДЕНЬ], 0);
    EXPECT_EQ(м->Матрица_рабочих_мест[3][ДЕНЬ], 0);
    EXPECT_EQ(м->Отметки_измененных_дней[3][ДЕНЬ], 1);
    // The released employee gets a day off and his release count goes from 4 to 5.
    EXPECT_EQ(м->Количество_освобождений[3], 5);

    EXPECT_EQ(фейк.события,
              (std::vector<std::string>{"устаревание", "блокировка", "журнал", "журнал", "сохранение"}));
    ASSERT_EQ(фейк.журнал.size(), 2u);
    const auto& первая = фейк.журнал[0];
    EXPECT_EQ(первая.Освобожденный, 1);
    EXPECT_EQ(первая.Рабочее_место_освобожденного, 2);
    EXPECT_EQ(первая.Смена_освобожденного, 2);
    EXPECT_EQ(первая.Назначенный, 1);
    EXPECT_EQ(первая.Рабочее_место_назначенного, 4);
    EXPECT_EQ(первая.Смена_назначенного, 1);
    // The workplace group is reported as the catalog index 1, not the identifier 11.
    EXPECT_EQ(первая.Группа_рабочего_места_назначенного, 1);
    const auto& вторая = фейк.журнал[1];
    EXPECT_EQ(вторая.Освобожденный, 3);
    EXPECT_EQ(вторая.Рабочее_место_освобожденного, 4);
    EXPECT_EQ(вторая.Назначенный, 0);
    EXPECT_EQ(вторая.Рабочее_место_назначенного, 0);
    EXPECT_EQ(вторая.Смена_назначенного, 0);
    // Both records of one action share the change date.
    EXPECT_EQ(первая.Дата_изменения, вторая.Дата_изменения);
}

TEST_F(Withdrawal, ReceiverWorksTheTakenShiftsLengthOfHisOwnGroup) {
    // Receiver 1 belongs to group 2, whose shift 3 lasts 7:45.
    п->Количество_групп = 2;
    п->Идентификаторы_групп[2] = 22;
    п->Времена_смен_групп[2].Продолжительность_смены_часы[3] = 7;
    п->Времена_смен_групп[2].Продолжительность_смены_минуты[3] = 45;
    п->Времена_смен_групп[2].Продолжительность_смены_часы[2] = 12;
    // A merged schedule lets employees of different groups share the month's workplaces.
    м->Объединенный_график = 1;
    м->Группы_сотрудников[1] = 22;
    м->Оставшиеся_без_рабочего_места[1][ДЕНЬ] = 1;
    // Employee 2 works shift 3 (2 % 3 + 1) at workplace 3, the seat taken here.
    Переселить_на_рабочее_место(*м, *п, фейк.действия(), 2025, 3, 1, 2, ДЕНЬ);  // 2 works shift 3
    EXPECT_EQ(м->Отработано_часов[1][ДЕНЬ], 7);
    // The receiver gets group 2's shift 3 of 7:45, not group 1's 8:30 that employee 2 worked.
    EXPECT_EQ(м->Отработано_минут[1][ДЕНЬ], 45);
    // A merged schedule neither checks its outdating nor locks.
    EXPECT_EQ(фейк.события, (std::vector<std::string>{"журнал", "журнал", "сохранение"}));
    // Catalog index 2 stands for the receiver's group identifier 22.
    EXPECT_EQ(фейк.журнал[0].Группа_освобожденного, 2);
    // The taken shift is shown with the released employee's group.
    EXPECT_EQ(фейк.журнал[0].Группа_смены_назначенного, 1);
    EXPECT_EQ(фейк.журнал[1].Группа_освобожденного, 1);
}

TEST_F(Withdrawal, BadIndicesChangeNothing) {
    const auto до = std::make_unique<тип_Данные_группы_на_месяц>(*м);
    // A zero in the last field of the first argument makes the call throw before anything is
    // written.
    EXPECT_THROW(Замена_сотрудников_на_рабочем_месте(*м, *п, фейк.действия(), 2025, 3, ДЕНЬ, {1, 1, 1, 2, 1, 0},
                                                     {1, 3, 1, 4, 1, 1}),
                 std::out_of_range);
    // February 2025 has no day 30, so this call throws too.
    EXPECT_THROW(Замена_сотрудников_на_рабочем_месте(*м, *п, фейк.действия(), 2025, 2, 30, {1, 1, 1, 2, 1, 2},
                                                     {1, 3, 1, 4, 1, 1}),
                 std::out_of_range);
    // Neither failing call left a byte changed or an event recorded.
    EXPECT_EQ(std::memcmp(до.get(), м.get(), sizeof *до), 0);
    EXPECT_TRUE(фейк.события.empty());
}

TEST_F(Withdrawal, DayOffReleasesTheReceiverWithOneRecord) {
    м->Оставшиеся_без_рабочего_места[1][ДЕНЬ] = 1;
    Предоставить_выходной_без_рабочего_места(*м, *п, фейк.действия(), 2025, 3, 1, ДЕНЬ);
    // The receiver's day becomes a day off and his seat, shift 2 at workplace 2, is emptied.
    EXPECT_EQ(м->Матрица_номеров_смен[1][ДЕНЬ], 0);
    EXPECT_EQ(м->Расстановка_по_рабочим_местам[2][ДЕНЬ][2], 0);
    EXPECT_EQ(м->Оставшиеся_без_рабочего_места[1][ДЕНЬ], 0);
    ASSERT_EQ(фейк.журнал.size(), 1u);
    EXPECT_EQ(фейк.журнал[0].Освобожденный, 1);
    EXPECT_EQ(фейк.журнал[0].Рабочее_место_освобожденного, 2);
    // The single record names nobody as assigned, since no one takes the freed seat.
    EXPECT_EQ(фейк.журнал[0].Назначенный, 0);
}

}  // namespace
