#pragma once
// The test that guards every change of an employee's availability (would the
// month still have a schedule?) and three small helpers of the availability
// table: dropping every hand-set day-off status and the scans for days under
// replacement.
//
// Availability codes (Матрица_доступности, see коды in core/record_types.h):
// 1 available, 0 vacation or not available, 65535 refusal of that weekday,
// 65534 day off set by hand, 2 day under replacement, 3 replaced, 4 covered by
// an additional shift. Read as a signed 16-bit number, 1..4 count as
// available and 0, 65534, 65535 as not available.
#include "core/core_state.h"
#include "core/month_record.h"
#include "source_data/planning_days.h"

enum class тип_Режим_изменения_доступности {
    // The caller has already changed the matrices and restores them itself
    // when the test refuses (the employee availability dialog).
    Форма_устоновить_для_сотрудника,
    // The test itself puts a hand-set day off into [e][d] and takes it back
    // when it refuses (not written in one-shift mode).
    Ручная_расстановка_выходных,
};

// Tests the month after a change of availability; true when the change
// stands. A refusal is shown on the error form. The planning days of дп are
// compacted from the month on the way.
bool Изменение_таблицы_доступности(тип_Данные_группы_на_месяц& м, тип_Дни_планирования& дп, int e, int d,
                                   тип_Режим_изменения_доступности режим);
// The same on the open month (core's state) and its planning days
// (source_data's state).
bool Изменение_таблицы_доступности(int e, int d, тип_Режим_изменения_доступности режим);

// Drops every employee's hand-set day-off status; his competent cells take
// the largest competence value of the other employees.
void Очистка_вектора_с_ручной_расстановкой_ВЫХ(тип_Данные_группы_на_месяц& м);

// True when no employee has a day under replacement (code 2).
bool Проверка_дней_под_замену(const тип_Данные_группы_на_месяц& м);
// True when no employee has a replaced or covered day (code 3 or 4).
bool Проверка_уже_осущетвленных_замен_ДПЗ(const тип_Данные_группы_на_месяц& м);

// An availability code read as a signed 16-bit number.
inline int Знаковый_код(u16 код) { return static_cast<i16>(код); }

inline constexpr const char* ТЕКСТ_ОТКАЗ_ОДНОСМЕННОГО_РЕЖИМА =
    "При установке для этого сотрудника таких дней отпуска, оптимального графика работы не существует. "
    "Слишком много недоступных сотрудников.";
