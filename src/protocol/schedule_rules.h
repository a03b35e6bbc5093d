#pragma once
// The day-to-day rules of a schedule, stated once: the service composes by
// them and the schedule validator checks every answer by them.
//
// An employee's history is walked day by day from the carry-in of the
// previous month; before each planning day it tells whether the employee may
// work that day at all, and in which shift.
#include <climits>

#include "protocol/exchange_codec.h"

struct тип_Правила_расписания {
    int S = 1;                         // shifts; shift S is the last one
    int выходных_после_последней = 0;  // rest days after a last-shift day (0 when not applied)
    int предел_подряд = INT_MAX;       // working days in a row at most
    bool два_через_два = false;        // at most 2 working days in a row, days off at least in pairs
};

тип_Правила_расписания Правила_расписания(const тип_Задача_расчета& з);

struct тип_История_сотрудника {
    int работы_подряд = 0;       // working days in a row ending yesterday (for the cap)
    int работы_подряд_22 = 0;    // the same for two-through-two mode
    int выходных_подряд = 2;     // days off in a row ending yesterday; 2 means "no pair pending"
    int отдых_до = 0;            // planning days up to this one are rest after a last shift
};

// The history before planning day 1, from the carry-in vectors.
тип_История_сотрудника Начальная_история(const тип_Задача_расчета& з, const тип_Правила_расписания& п, int e);

// Available that day: the availability code read as signed is 1..4.
bool Доступен(const тип_Задача_расчета& з, int e, int k);

// Whether employee e may work on day k by availability and the history
// (rest after a last shift, working days in a row, two-through-two, pairs of
// days off); the seat's own conditions are Может_занять_место.
bool Может_работать_в_день(const тип_Задача_расчета& з, const тип_Правила_расписания& п,
                           const тип_История_сотрудника& и, int e, int k);
// Competent at workplace w and not refusing shift s.
bool Может_занять_место(const тип_Задача_расчета& з, int e, int w, int s);

// Moves the history past day k, on which the employee worked shift s (0 = off).
void Следующий_день(const тип_Правила_расписания& п, тип_История_сотрудника& и, int k, int s);
