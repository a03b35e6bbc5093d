#pragma once
// The three end-of-month vectors a new month carries over, computed from the
// month's schedule (a sick day counts as worked).
#include "core/month_record.h"

void Расчет_вектора_последних_подряд_отработанных_дней(тип_Данные_группы_на_месяц& м);
void Расчет_вектора_с_рабочими_днями_подряд(тип_Данные_группы_на_месяц& м);
void Расчет_вектора_с_выходными_днями_подряд(тип_Данные_группы_на_месяц& м);
// All three.
void Расчет_векторов_конца_месяца(тип_Данные_группы_на_месяц& м);
