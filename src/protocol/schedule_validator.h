#pragma once
// The schedule validator: every rule an answer of the computation service
// must keep, as code. The service checks each answer with it before sending;
// the program's tests check the service's answers with it.
#include <string>

#include "protocol/exchange_codec.h"

// An empty text when the answer keeps every rule, else the first broken rule.
std::string Проверка_расписания(const тип_Задача_расчета& з, const тип_Результат_расчета& р);

// What the worked-shift counts and the accumulation become after a month:
// the carried value plus this month's, held at the largest 32-bit value.
i32 Сложить_счетчик(i32 перенесено, long long за_месяц);
