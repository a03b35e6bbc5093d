#pragma once
// Labels of the rows and header cells that every grid of employees and days
// shares.
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"

// Row label of employee e: four blanks before numbers below 10, two before
// numbers below 100.
std::string Метка_строки_сотрудника(int e);
// Day number of a header row: two blanks before numbers below 10.
std::string Метка_дня(int d);
// "[<group number>]" of a group id, as a merged month shows it directly after
// a name; "[?]" when the catalog holds no such group.
std::string Номер_группы_в_скобках(const тип_Запись_поддержки_каталога& п, i32 идентификатор);
// The name column of employee e; in a merged month the name is followed
// directly by "[", the employee's group number and "]".
std::string Имя_сотрудника_в_таблице(const тип_Данные_группы_на_месяц& м,
                                     const тип_Запись_поддержки_каталога& п, int e);
