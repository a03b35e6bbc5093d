#pragma once
// Composes a five-two month (service code 113) for a task that passed
// Проверка_задачи_пять_два.
//
// First the working days: one min-cost circulation over employees, their
// calendar weeks (at most five days each) and the opening days gives every
// employee his number of days (the norm days for kinds 0 and 3, as many as
// possible up to them for kind 2, an even share of two a day for kind 1) and
// every opening day at least the workers its slots need, spread evenly over
// the days and, for the norm kinds, on weekdays first. Then each day's
// workers get their runs (the whole day for kind 0, runs of 8 hours net
// spread from opening to closing for kinds 2 and 3, an early and a late run
// for kind 1; early and late turns rotate from day to day) and their lunch
// blocks, placed near the middle of each run where someone else is present.
#include "protocol/five_two_codec.h"

struct тип_Итог_составления_52 {
    i32 код = 0;  // 0, or 1500 when no schedule keeps the rules
    тип_Результат_52 результат;
};

тип_Итог_составления_52 Составить_график_пять_два(const тип_Задача_52& задача);
