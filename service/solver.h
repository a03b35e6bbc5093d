#pragma once
// Composes a month's schedule for a task of service codes 111 and 112.
//
// Day by day, each planning day's seats (workplace, shift with need 1) are
// filled by a minimum-cost assignment over the employees who may work that
// day by the rules of schedule_rules.h. The cost carries the preferences
// (main workplaces, desired shift, competence and priority values, an even
// spread of shifts, last shifts and weekends, reduced time) and a look-ahead
// for the days a choice blocks (rest after a last shift, the cap on working
// days in a row). When a day cannot be filled, the employees that day lacked
// are kept free on the days before it and the month is composed again.
#include <chrono>

#include "protocol/exchange_codec.h"

struct тип_Итог_составления {
    i32 код = 0;                    // 0, or the refusal code naming why no schedule exists
    тип_Результат_расчета результат;  // the reply when код = 0
};

тип_Итог_составления Составить_расписание(const тип_Задача_расчета& з,
                                          std::chrono::milliseconds бюджет = std::chrono::milliseconds(4000));
