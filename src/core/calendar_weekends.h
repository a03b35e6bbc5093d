#pragma once
#include "core/month_record.h"

// Marks the Saturdays and Sundays of days 1..Количество_дней_месяца; days
// beyond the count keep their values.
void Инициализация_вектора_календарных_выходных(тип_Данные_группы_на_месяц& м, int год, int месяц);
