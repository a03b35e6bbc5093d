#pragma once
// Additional shifts: the shift of an employee on conditional leave (a day
// under replacement) handed to another employee who already works that day,
// on top of his own shift, and the hand-over taken back. Neither writes a
// journal record.
#include <string>
#include <vector>

#include "core/month_record.h"
#include "core/support_record.h"
#include "plan_execution/release_replacement.h"

// Shift-time questions on shift numbers 1..4 of one group's shift times; an
// end hour above 24 lies on the next day.
int Смена_с_более_поздним_окончанием(const тип_Времена_смен_группы& в, int a, int b);
int Смена_с_более_ранним_началом(const тип_Времена_смен_группы& в, int a, int b);
// True when the later-ending shift starts no earlier than the earlier-starting
// one ends: shifts that only touch do not overlap.
bool Смены_не_пересекаются(const тип_Времена_смен_группы& в, int a, int b);
// True when the month does not filter the candidates by shift time, else only
// when e's shift on d overlaps r's.
bool Фильтр_списка_кандидатов_под_замену(const тип_Данные_группы_на_месяц& м, const тип_Времена_смен_группы& в,
                                         int r, int d, int e);

struct тип_Кандидат_под_замену {
    i32 Сотрудник = 0;
    i32 Смена = 0;  // his own shift on the day
    i32 Количество_замен = 0;
    i32 Год = 0, Месяц = 0, День = 0;  // his last replacement
};

// True when r's cell on d can be handed over: a shift 1..4 and a workplace 1..84.
bool Можно_назначить_дополнительную_смену(const тип_Данные_группы_на_месяц& м, int r, int d);
// The employees who may take r's shift on day d of the open month (год, месяц)
// as an additional shift, sorted by their replacement count. Nobody who
// already holds an additional shift on d is listed. None when r's cell cannot
// be handed over.
std::vector<тип_Кандидат_под_замену> Кандидаты_под_замену(const тип_Данные_группы_на_месяц& м,
                                                           const тип_Времена_смен_группы& в, int r, int d, int год,
                                                           int месяц);
// "2025.03.07"; empty when the year is 0.
std::string Вывод_даты(const тип_Кандидат_под_замену& к);

// c takes r's shift on d as an additional shift; then the merged-schedule
// check, the lock and the save. False, and nothing changed, when r's cell
// cannot be handed over, c is no employee, is r, or already holds an
// additional shift on d.
bool Назначить_дополнительную_смену(тип_Данные_группы_на_месяц& м, const тип_Действия_плана& действия, int год,
                                    int месяц, int r, int c, int d);

// True when the hand-over of r's shift on d can be taken back: its taker
// (Кем_заменен) is an employee and the shift and workplace before it are in range.
bool Можно_отменить_дополнительную_смену(const тип_Данные_группы_на_месяц& м, int r, int d);
// The last day of the open month on which s still has an additional shift; 0 when none.
int Пересчет_даты_последней_замены(const тип_Данные_группы_на_месяц& м, int s);
// Takes the hand-over of r's shift on d back; then the lock, the merged-schedule
// check and the save. False, and nothing changed, when it cannot be taken back.
bool Отменить_дополнительную_смену(тип_Данные_группы_на_месяц& м, const тип_Действия_плана& действия, int год,
                                   int месяц, int r, int d);
