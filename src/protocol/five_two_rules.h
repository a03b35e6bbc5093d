#pragma once
// The rules of a five-two month: which tasks the service takes (its refusal
// codes) and what every schedule it returns must keep (the validator). The
// service checks each answer with the validator before sending it; the
// program's tests check the service's answers with it.
//
// A working day is one run of slots s1..s2 within 1..W; the employee counts
// as present on the run minus one lunch block of L slots (L = lunch kind)
// that touches neither end. Opening days are all days (week kind 0) or all
// but Sundays (week kind 1); every slot of an opening day has someone
// present. Norm days are the weekdays Monday to Friday not on vacation; a
// norm day is 8 hours, a run of T = 16 + L slots.
#include <string>

#include "protocol/five_two_codec.h"

// The fewest slots of the working day for a lunch kind 0..4.
int Минимум_получасов_52(int обед);
// Slots of a run of 8 hours net with lunch kind L.
inline int Длина_нормативной_смены_52(int обед) { return 16 + обед; }

bool День_открыт_52(int год, int месяц, int день, int вид_недели);
// Weekdays Monday to Friday of the month on which employee e is not on vacation.
int Нормативные_дни_52(const тип_Задача_52& задача, int e);

// Reply 1: 3050 when N is outside 5..50, 3060 when the start number is not
// nine digits, else 0.
i32 Проверка_вектора_пять_два(i32 число_старта, i32 N);
// The head alone: 3010 (year outside 2019..9999, the years of the four-digit
// month files' names), 3020 (month), else 0.
i32 Проверка_заголовка_пять_два(const тип_Заголовок_задачи_52& з);
// The whole task: the head's codes, then 50 (week kind), 3070 (schedule kind),
// 3040 (lunch kind), 3030 (W outside m..32), 3080 (a cell outside {0, 1,
// 65535}, or 1 on a closed Sunday), 3500 (an opening day with fewer than two
// available), else 0.
i32 Проверка_задачи_пять_два(const тип_Задача_52& задача);

// The working run of employee e on day d: {s1, s2}, or {0, 0} on a day off.
struct тип_Смена_52 {
    int s1 = 0, s2 = 0;
    bool есть() const { return s1 > 0; }
};
тип_Смена_52 Смена_в_ответе_52(const тип_Результат_52& р, int e, int d, int W);

// An empty text when the schedule keeps every rule, else the first broken rule.
std::string Проверка_графика_пять_два(const тип_Задача_52& задача, const тип_Результат_52& р);

// Hours worked beyond the norm (occupied slots / 2 - 8 per norm day), per employee.
double Сверхурочные_часы_52(const тип_Задача_52& задача, const тип_Результат_52& р, int e);
