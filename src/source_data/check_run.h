#pragma once
// The run of the twenty source-data checks as the check log shows it: one OK
// line per passed check, the error block of the first failing one. The run
// reads only the month and the planning-day data it is given, so a background
// task can run it on its own copy.
#include <functional>
#include <string>
#include <vector>

#include "source_data/planning_days.h"

inline constexpr int КОЛИЧЕСТВО_ПРОВЕРОК = 20;

struct тип_Итог_проверки {
    int номер = 0;
    bool пройдена = false;
    // The OK line of a passed check, or the whole error block of a failed one.
    std::vector<std::string> строки;
};

// Check number 1..20 on the month and its planning days. Check 4 is tested in
// one-shift mode only and passes otherwise.
тип_Итог_проверки Проверка_исходных_данных(int номер, const тип_Данные_группы_на_месяц& м,
                                           const тип_Дни_планирования& дп);

// Runs checks 1..20 in order and stops at the first failure; после_проверки
// (when given) receives every result as it comes. Returns 0 when all pass,
// else the number of the failing check.
int Выполнить_проверки_исходных_данных(const тип_Данные_группы_на_месяц& м, const тип_Дни_планирования& дп,
                                       const std::function<void(const тип_Итог_проверки&)>& после_проверки = {});

// The lines the log gets before the first check, and after all twenty passed.
std::vector<std::string> Строки_начала_проверки();
std::vector<std::string> Строки_успешной_проверки();
