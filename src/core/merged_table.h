#pragma once
// The merged-schedule table of the catalog support record, by year and month.
#include "core/support_record.h"

// The pseudo-group that holds the merged schedules; it is recognised by this name.
inline constexpr const char* НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ = "Объединенный график разных групп";

// The cell of (год, месяц); nullptr outside the table (years 2019..2029,
// months 1..12), where no merged schedule can exist.
тип_Ячейка_объединенного_графика* Ячейка_объединенного_графика(тип_Запись_поддержки_каталога& п, int год,
                                                                int месяц);
const тип_Ячейка_объединенного_графика* Ячейка_объединенного_графика(const тип_Запись_поддержки_каталога& п,
                                                                      int год, int месяц);

// The last slot of the group table holds the pseudo-group.
bool Последняя_группа_объединенная(const тип_Запись_поддержки_каталога& п);

// Every cell: not formed, not outdated, no group taking part.
void Обнуление_вектора_групп_объединенного_графика(тип_Запись_поддержки_каталога& п);
