/*
 * Checks the cell logic behind the shift-numbers tab and the helpers around it. It covers the text
 * and colour each kind of cell gets, the week-alternation vector, row and day labels, employee
 * names with group numbers, the month suffix, and the action chosen when a cell is double-clicked.
 * The fixture builds one month of 31 planned days with 3 employees, all on shift 1 and available
 * every day, and an alternation vector of zeros. Each test then overwrites single cells through
 * ячейка before calling the function under test.
 */
#include <memory>

#include "core/month_defaults.h"
#include "core/support_defaults.h"
#include "core/core_state.h"
#include "results/shift_number_cells.h"
#include "support/test_env.h"

namespace {

// Slots 1 to 31 for days and 1 to 3 for employees are the ones SetUp fills; the rest of the record
// stays at its default.
class ShiftNumberCells : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        // A fresh record for every test, so cells set by one test cannot leak into the next.
        м = std::make_unique<тип_Данные_группы_на_месяц>();
        м->Количество_дней_месяца = 31;
        м->Количество_сотрудников = 3;
        // Every day is planned, so "Нр" only appears where a case clears the day.
        for (int d = 1; d <= 31; ++d) м->Вектор_рабочих_дней[d] = 1;
        for (int e = 1; e <= 3; ++e)
            for (int d = 1; d <= 31; ++d) {
                м->Матрица_номеров_смен[e][d] = 1;
                м->Матрица_доступности[e][d] = коды::ДОСТУПЕН;
            }
        // With all zeros, every day falls in the same alternation week unless a case writes its
        // own value.
        чередование.fill(0);
    }
    // Writes the shift number and the availability code together, because the cell's text and
    // colour depend on both.
    void ячейка(int e, int d, i16 v, u16 a) {
        м->Матрица_номеров_смен[e][d] = v;
        м->Матрица_доступности[e][d] = a;
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> м;
    Вектор_чередования чередование{};
};

// One row of the table: shift number v, availability code a, whether the day is planned, its
// alternation value, whether the cell is the one chosen while the candidate dialog runs, and the
// expected text and colour.
struct Случай {
    const char* что;
    i16 v;
    u16 a;
    u16 планируется;
    u16 неделя;
    bool выбрана;
    const char* текст;
    u32 цвет;
};

TEST_F(ShiftNumberCells, TextAndColourOfEveryKindOfCell) {
    // A negative shift always shows "Бо", even under a vacation code. A day-off code with shift 0
    // shows its own abbreviation. ПОД_ЗАМЕНУ with a shift still waiting shows the shift number. An
    // unplanned day overrides sickness and the chosen flag alike. The unknown shift -5 gives empty
    // text with the same colour as shift 2 in week 1.
    const Случай случаи[] = {
        {"shift, odd week", 2, коды::ДОСТУПЕН, 1, 1, false, "2", 0x9DB2D7},
        {"shift, first week", 3, коды::ДОСТУПЕН, 1, 0, false, "3", 0x7F6FB3},
        {"day off", 0, коды::ДОСТУПЕН, 1, 1, false, "Вх", 0xFFA6CA},
        {"sick", -1, коды::ДОСТУПЕН, 1, 0, false, "Бо", 0xFFFFFF},
        {"sick during a vacation", -1, коды::ОТПУСК, 1, 1, false, "Бо", 0xFFFFFF},
        {"hand-set day off", 0, коды::РУЧНОЙ_ВЫХОДНОЙ, 1, 1, false, "Ру", 0xFF0000},
        {"refused weekday", 0, коды::ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ, 1, 1, false, "Ор", 0xFF69B3},
        {"vacation", 0, коды::ОТПУСК, 1, 1, false, "От", 0xDA242C},
        {"conditional leave on a day off", 0, коды::ПОД_ЗАМЕНУ, 1, 0, false, "От", 0xFFA6CA},
        {"conditional leave, shift waiting", 1, коды::ПОД_ЗАМЕНУ, 1, 0, false, "1", 0xFECD77},
        {"replaced", 0, коды::ЗАМЕНЕН, 1, 1, false, "От", 0xDD8248},
        {"shift handed over as additional", 0, коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА, 1, 1, false, "От", 0x9F310C},
        {"chosen while the candidate dialog is shown", 1, коды::ПОД_ЗАМЕНУ, 1, 1, true, "1", 0x008000},
        {"day not planned", 2, коды::ДОСТУПЕН, 0, 1, false, "Нр", 0x800080},
        {"day not planned beats sick and choice", -1, коды::ОТПУСК, 0, 0, true, "Нр", 0x800080},
        {"unknown code", -5, коды::ДОСТУПЕН, 1, 1, false, "", 0x9DB2D7},
    };
    // Every case reuses cell (2,10) and rewrites day 10's planned flag and alternation value, so
    // no input carries over from the case before. SCOPED_TRACE names the failing case.
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        ячейка(2, 10, с.v, с.a);
        м->Вектор_рабочих_дней[10] = с.планируется;
        чередование[10] = с.неделя;
        const auto я = Ячейка_вкладки_с_номерами_смен(*м, чередование, 2, 10, с.выбрана);
        EXPECT_EQ(я.текст, с.текст);
        EXPECT_EQ(я.цвет, с.цвет);
    }
}

// Employee 563 and day 32 both lie past the record's arrays; the call must throw
// platform::IndexOutOfRange instead of reading there.
TEST_F(ShiftNumberCells, IndexOutsideTheRecordThrows) {
    EXPECT_THROW(Ячейка_вкладки_с_номерами_смен(*м, чередование, 563, 1, false),
                 platform::IndexOutOfRange);
    EXPECT_THROW(Ячейка_вкладки_с_номерами_смен(*м, чередование, 1, 32, false),
                 platform::IndexOutOfRange);
}

TEST_F(ShiftNumberCells, WeekAlternationChangesAfterEachSunday) {
    // Pre-filling with 7 shows which slots the function writes and which it leaves alone.
    чередование.fill(7);
    // Trace: day 1 (Sunday) gets 0, days 2–8 get 1, 9–15 get 0, 16–22 get 1, 23–29 get 0, and 30
    // gets 1. The value flips on each day after a Sunday.
    Заполнить_вектор_чередования_недель(чередование, 2026, 3, 30);  // 1 March 2026 is a Sunday
    EXPECT_EQ(чередование[1], 0);
    for (int d = 2; d <= 8; ++d) EXPECT_EQ(чередование[d], 1) << d;
    for (int d = 9; d <= 15; ++d) EXPECT_EQ(чередование[d], 0) << d;
    EXPECT_EQ(чередование[29], 0);
    EXPECT_EQ(чередование[30], 1);
    EXPECT_EQ(чередование[31], 7);  // beyond the given days: untouched

    // Starting on a Monday, the first full week 1–7 gets 0 and the flip comes on day 8. All 31
    // days are written this time.
    Заполнить_вектор_чередования_недель(чередование, 2025, 12, 31);  // 1 December 2025: Monday
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(чередование[d], 0) << d;
    EXPECT_EQ(чередование[8], 1);
    EXPECT_EQ(чередование[31], 0);
}

TEST_F(ShiftNumberCells, RowLabelsDayLabelsAndNames) {
    // The padding shrinks as the number grows: one digit takes four leading spaces, two digits
    // take two, three digits take none.
    EXPECT_EQ(Метка_строки_сотрудника(7), "    7");
    EXPECT_EQ(Метка_строки_сотрудника(42), "  42");
    EXPECT_EQ(Метка_строки_сотрудника(562), "562");
    EXPECT_EQ(Метка_дня(9), "  9");
    EXPECT_EQ(Метка_дня(10), "10");

    // A catalog with three group slots; slot 2 holds identifier 0.
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    п->Количество_групп = 3;
    п->Идентификаторы_групп[1] = 11;
    п->Идентификаторы_групп[2] = 0;  // the merged pseudo-group
    п->Идентификаторы_групп[3] = 33;
    м->ФИО_сотрудников[1].assign("Иванова А.В.");
    м->Группы_сотрудников[1] = 33;
    // The name is shown bare unless Объединенный_график is set. Then the slot number of the
    // employee's group is appended in brackets: identifier 33 sits in slot 3, giving "[3]".
    EXPECT_EQ(Имя_сотрудника_в_таблице(*м, *п, 1), "Иванова А.В.");
    м->Объединенный_график = 1;
    EXPECT_EQ(Имя_сотрудника_в_таблице(*м, *п, 1), "Иванова А.В.[3]");
    м->Группы_сотрудников[1] = 99;
    // A group the catalog does not hold has no number.
    EXPECT_EQ(Имя_сотрудника_в_таблице(*м, *п, 1), "Иванова А.В.[?]");
}

// The lookup returns a slot number, not an identifier, and only searches slots below
// Количество_групп.
TEST_F(ShiftNumberCells, GroupLookupStaysInsideTheSevenSlots) {
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    п->Количество_групп = 2;
    п->Идентификаторы_групп[1] = 5;
    п->Идентификаторы_групп[2] = 0;
    п->Идентификаторы_групп[3] = 7;
    // Identifier 0 is matched like any other value, here in slot 2.
    EXPECT_EQ(Определение_номера_группы_по_идентификатору(*п, 0), 2);
    EXPECT_EQ(Определение_номера_группы_по_идентификатору(*п, 7), std::nullopt);  // slot 3 not in use
    // Even with a damaged count, the lookup still finds identifier 7 in slot 3 and returns nullopt
    // for an absent identifier rather than failing.
    п->Количество_групп = 200;  // damaged count
    EXPECT_EQ(Определение_номера_группы_по_идентификатору(*п, 7), 3);
    EXPECT_EQ(Определение_номера_группы_по_идентификатору(*п, 12345), std::nullopt);
}

TEST_F(ShiftNumberCells, MonthSuffix) {
    // The suffix comes from the core state's planned year and month: a leading space, then the
    // Russian month name and the year in parentheses.
    Состояние_ядра.Планируемый_год = 2025;
    Состояние_ядра.Планируемый_месяц = 12;
    EXPECT_EQ(Показ_текущего_месяца_и_года(), " (Декабрь 2025)");
}

TEST_F(ShiftNumberCells, DoubleClickDecisions) {
    using Д = Действие_ячейки_смены;
    // Employee 1 waits for a replacement, employee 2 has a shift handed over as additional, and
    // employee 3 is on vacation. Only the first two codes lead to an action.
    ячейка(1, 5, 2, коды::ПОД_ЗАМЕНУ);
    ячейка(2, 5, 0, коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА);
    ячейка(3, 5, 0, коды::ОТПУСК);
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 1, 5), Д::Поиск_замены);
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 2, 5), Д::Отмена_дополнительной_смены);
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 3, 5), Д::Ничего);
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 3, 6), Д::Ничего);  // an ordinary shift

    // In a merged month, both acting codes are refused with the same action; other cells still
    // give Ничего.
    м->Объединенный_график = 1;
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 1, 5), Д::Запрет_в_объединенном_графике);
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 2, 5), Д::Запрет_в_объединенном_графике);
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 3, 5), Д::Ничего);
}

// Replacements must be found in day order: a waiting cell of any employee on an earlier planned
// day blocks search on a later day.
TEST_F(ShiftNumberCells, ConditionalLeaveIsHandedOverInDayOrder) {
    using Д = Действие_ячейки_смены;
    ячейка(1, 5, 2, коды::ПОД_ЗАМЕНУ);
    ячейка(3, 3, 1, коды::ПОД_ЗАМЕНУ);  // another employee, an earlier day, still waiting
    EXPECT_FALSE(Предыдущие_дни_заменены(*м, 5));
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 1, 5), Д::Ошибка_предыдущего_дня);
    EXPECT_TRUE(Предыдущие_дни_заменены(*м, 3));  // the day itself does not count

    м->Вектор_рабочих_дней[3] = 0;  // a day not planned does not hold the order up
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 1, 5), Д::Поиск_замены);
    м->Вектор_рабочих_дней[3] = 1;
    ячейка(3, 3, 0, коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА);  // handed over meanwhile
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 1, 5), Д::Поиск_замены);

    // Day 1 has no earlier day to check. Waiting cells on later days, such as employee 2's day 2,
    // do not block it.
    ячейка(1, 1, 3, коды::ПОД_ЗАМЕНУ);
    ячейка(2, 2, 3, коды::ПОД_ЗАМЕНУ);
    EXPECT_EQ(Действие_по_ячейке_смены(*м, 1, 1), Д::Поиск_замены);  // day 1: no check
}

}  // namespace
