#pragma once
// A month whose employees or workplaces carry a group id that the catalog
// does not hold (the catalog's slot was given another id, or the month came
// from another data folder): it is opened as it is, and the planner is told.
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"

// What the planner is told of the month file `путь_месяца` (м) whose
// employees or workplaces carry group ids that the catalog (п) does not hold:
// the month file, the catalog file, each such id with how many employees and
// workplaces carry it, and what the program does. Empty when the catalog
// holds every group of the month.
std::string Группы_месяца_не_из_каталога(const тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                                         const std::string& путь_месяца);

// Checks the open record, just read or set up as the month its mark names
// (Отметить_месяц_открытой_записи: the month and the group), against the
// catalog; whoever opens a month or sets one up calls it, once the month is
// open. The planner is told once for each month file in a run of the program
// (a warning), and the work goes on with the month as it is: no view looks up
// such a group (Определение_номера_группы_по_идентификатору gives none), an
// action that needs it is refused. Nothing for a stand-in.
void Проверить_группы_открытого_месяца();
