#pragma once
// The catalog support record: its defaults and the lookups every view needs.
#include "core/core_state.h"
#include "core/support_record.h"

// The record of a first data set: one group "Первая группа сотрудников" with
// identifier 1, help panels shown on screens wider than 1366 pixels, the
// current data version, the legal night time 22:00..06:00, no merged schedules.
void Заполнить_запись_поддержки_по_умолчанию(тип_Запись_поддержки_каталога& п, int ширина_экрана);
void Заполнить_запись_поддержки_по_умолчанию();

// The first group slot 1..Количество_групп with this identifier; 0 when none.
i32 Определение_номера_группы_по_идентификатору(const тип_Запись_поддержки_каталога& п, i32 идентификатор);
i32 Определение_номера_группы_по_идентификатору(i32 идентификатор);

// The help-panel width in use: a stored value below 9 counts as 260.
int Действующая_ширина_панели_помощи(const тип_Запись_поддержки_каталога& п);
