#pragma once
// The candidates who may take over an absent employee's shift on one day,
// graded by how the extra shift fits between their own shifts of the day
// before and the day after, and the two actions on them: the replacement and
// the day off without a replacement.
#include <vector>

#include "core/month_record.h"
#include "core/support_record.h"
#include "plan_execution/release_replacement.h"

// One row of Таблица_кандидатов_на_замену.
struct тип_Кандидат_на_замену {
    i32 Сотрудник = 0;
    i32 Предыдущая = 0;  // his shift on the day before (0 day off, -1 sick)
    i32 Смена = 0;       // the shift to take over
    i32 Следующая = 0;   // his shift on the day after
    i32 Ранг_кандидата = 0;  // 1 best .. 3; 0 when no rule applied
    i32 Рабочие_дни = 0;     // days of the month with a shift other than 0
    i32 Выходные_дни = 0;
};

// The grade of one candidate by his previous, taken-over and next shifts. Set
// A (a rest rule: Обязательные_выходные_сотрудников not 0) gives 1, 2, 3, 3 by
// the four rules, set B (neither a rest rule nor two-by-two) gives 1, 1, 2, 2;
// later rules override earlier ones, a sick day (-1) is lower than any shift.
int Ранг_по_соседним_сменам(int предыдущая, int смена, int следующая, bool набор_А);
// The two-by-two grade of set C by the shifts of the day before and after;
// 0 when none of its rules applies (the grade then stays as it was).
int Ранг_два_через_два(int предыдущая, int следующая);

// The candidates for absent employee a on day d of the open month, compacted
// in ascending employee order and sorted by Сортировка_кандидатов_на_замену on
// the grade. On day 1 the previous month comes from `предыдущий`, on the last
// day the next month from `следующий`, each employee found there by
// Строки_в_другом_месяце (by personnel number). The competence at a's workplace counts unless the month's
// Отменить_критерий_компетентности is 1.
std::vector<тип_Кандидат_на_замену> Таблица_кандидатов_на_замену(const тип_Данные_группы_на_месяц& м,
                                                                 const тип_Данные_группы_на_месяц& предыдущий,
                                                                 const тип_Данные_группы_на_месяц& следующий,
                                                                 int a, int d);

// Candidate c takes over absent a's shift and workplace on day d of the open
// month (год, месяц); a becomes sick or off. c is then no longer free for a
// replacement that day, and a, when off, is. Saves the month. When the
// catalog holds no group of a's or c's id, Группа_не_найдена is raised and
// nothing changes (the same for the day off below).
void Заменить_отсутствующего(тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                             const тип_Действия_плана& действия, int год, int месяц, int a, int c, int d,
                             bool болен);
// a gets day d off and nobody takes his place (the release saves the month).
void Предоставить_выходной(тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                           const тип_Действия_плана& действия, int год, int месяц, int a, int d);
