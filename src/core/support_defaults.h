#pragma once
// The catalog support record: its defaults and the lookups every view needs.
#include <optional>
#include <stdexcept>
#include <string>

#include "core/core_state.h"
#include "core/support_record.h"

// The record of a first data set: one group "Первая группа сотрудников" with
// identifier 1, help panels shown on screens wider than 1366 pixels, the
// current data version, the legal night time 22:00..06:00, no merged schedules.
void Заполнить_запись_поддержки_по_умолчанию(тип_Запись_поддержки_каталога& п, int ширина_экрана);
void Заполнить_запись_поддержки_по_умолчанию();

// The first group slot 1..Количество_групп with this identifier; nullopt
// when the catalog holds none (a month whose group ids its catalog does not
// hold: the catalog's slot was given another id). Every caller says what it
// does then: a view leaves the group's value out, an action is refused.
std::optional<i32> Определение_номера_группы_по_идентификатору(const тип_Запись_поддержки_каталога& п,
                                                              i32 идентификатор);
std::optional<i32> Определение_номера_группы_по_идентификатору(i32 идентификатор);

// An action on the month needs the group of an employee or a workplace whose
// group id the catalog does not hold: it is refused before anything changes,
// and its form tells the planner (the text names whose group it is).
class Группа_не_найдена : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The group slot of the id, as above; Группа_не_найдена when the catalog
// holds none. `чья`: whose group it is ("сотрудника «ФИО»").
i32 Номер_группы_для_действия(const тип_Запись_поддержки_каталога& п, i32 идентификатор, const std::string& чья);

// The help-panel width in use: a stored value below 9 counts as 260.
int Действующая_ширина_панели_помощи(const тип_Запись_поддержки_каталога& п);
