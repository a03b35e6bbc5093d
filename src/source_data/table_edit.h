#pragma once
// What the grid toggles of the source-data tables share: the outcome of one
// edit, the refusal of a computed month and the flags every accepted edit
// raises.
#include <optional>

#include "core/month_record.h"
#include "source_data/refusal.h"

// The outcome of one edit of a table cell: changed or not, and the refusal to
// show when the edit was refused.
struct тип_Итог_правки {
    bool изменено = false;
    std::optional<тип_Отказ> отказ;
};

// After an accepted edit of a table: the source data must be checked again,
// the tables hold unsaved changes and the remembered schedule is blocked.
void Отметить_правку_таблицы(тип_Данные_группы_на_месяц& м);
