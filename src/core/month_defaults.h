#pragma once
// The two fills of a month record (the defaults of a new month and the
// placeholder of a month without a file) and two small shared helpers.
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"

// Defaults of a new month of (год, месяц). Also sets the normal working time
// and the default shift times of the current group slot of the support record.
// Employees and workplaces get the group identifier база_идентификатора + 1.
// Fields the defaults do not name keep what the record held.
void Первоначальная_инициализация_расписания(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                              u16 год, u16 месяц, i32 база_идентификатора);
// The same on the open month, the global support record and Наибольший_идентификатор_группы.
void Первоначальная_инициализация_расписания(u16 год, u16 месяц);

// Placeholder of a month without a file: a composed merged schedule of one
// shift, one workplace and one employee who works shift 1 every day, so that
// nothing can be edited.
void Инициализация_отсутствующего_расписания(тип_Данные_группы_на_месяц& м, u16 год, u16 месяц,
                                             i32 база_идентификатора);
void Инициализация_отсутствующего_расписания(u16 год, u16 месяц);

// After every edit of source data or of the plan: the remembered copy no
// longer matches and the month has unsaved changes.
void Блокировать_составленный_график(тип_Данные_группы_на_месяц& м);
void Блокировать_составленный_график();

// Every edit of the open month's source data: the data wants a new check, the
// month has unsaved changes and the edit counter moves on, so that a check
// running on a copy never approves data it did not see. An edit of a field
// kept in the support record also marks that record changed.
void Отметить_изменение_исходных_данных(bool поле_поддержки = false);

// " (<month name> <year>)", the suffix of tab and form captions.
std::string Показ_текущего_месяца_и_года(int год, int месяц);
std::string Показ_текущего_месяца_и_года();
