#pragma once
// The preset of the one-shift ("two through two") mode: one shift of twelve
// hours from 08:00, no days off after the last shift.
#include "core/month_record.h"
#include "core/support_record.h"

// Количество_смен := 1, Количество_обязательных_выходных := 0, the per-employee
// copies of both (the mode copy from Режим_два_через_два), the two
// continuous-work options cleared, and shift 1 of group slot g 08:00-20:00.
void Временные_характеристики_смен_для_два_через_два(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                                      int группа);
