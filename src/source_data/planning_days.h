#pragma once
// Planning days: the working days of a month, numbered 1..D in calendar order.
// The computation and the checks work on the availability and the need of the
// planning days only; reports name calendar days.
#include <memory>

#include "core/month_record.h"

using тип_Матрица_доступности = Матрица<u16, 1, МАКС_СОТРУДНИКОВ, 1, МАКС_ДНЕЙ>;
using тип_Параллелепипед_потребности = Массив3<i16, 1, 84, 1, МАКС_ДНЕЙ, 1, МАКС_СМЕН>;
using тип_Массив_потребности = Массив3<u16, 1, 84, 1, МАКС_ДНЕЙ, 1, МАКС_СМЕН>;
using тип_Вектор_сотрудников = Вектор<u16, 1, МАКС_СОТРУДНИКОВ>;
using тип_Матрица_рабочих_мест_и_сотрудников = Матрица<i32, 1, 72, 1, МАКС_СОТРУДНИКОВ>;
using тип_Матрица_отказов_от_смен = Матрица<u16, 1, МАКС_СОТРУДНИКОВ, 1, МАКС_СМЕН>;

struct тип_Дни_планирования {
    i32 Количество_дней_планирования;
    // [e][k]: availability of employee e on planning day k.
    тип_Матрица_доступности Матрица_доступности_по_дням_планирования;
    // [wp][k][s]: need of workplace wp on planning day k in shift s.
    тип_Параллелепипед_потребности Параллелепипед_потребности;
};

// The planning-day data of the open month is Дни_планирования of the module's
// state (source_data/source_data_state.h).

// Compacts the month into дп: only cells [1..employees][1..D] and
// [1..workplaces][1..D][1..shifts] are written, every other cell keeps what an
// earlier compaction left. Codes are copied unchanged.
void Расчетное_КДП_и_расчетный_ТМПС(const тип_Данные_группы_на_месяц& м, тип_Дни_планирования& дп);
// The open month into the module state's Дни_планирования.
void Расчетное_КДП_и_расчетный_ТМПС();

// A fresh (zeroed) planning-day record compacted from the month: a snapshot a
// background check can own.
std::unique_ptr<тип_Дни_планирования> Дни_планирования_месяца(const тип_Данные_группы_на_месяц& м);

// Calendar day of planning day k. For k beyond the planning days it is k plus
// the number of non-planned days of the month.
int Проверяемый_день_планирования(const тип_Данные_группы_на_месяц& м, int k);
// Planning day of calendar day d, 0 when d is not a planned day of the month.
int День_планирования_календарного_дня(const тип_Данные_группы_на_месяц& м, int d);
