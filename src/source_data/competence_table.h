#pragma once
// Editing of the competence table (Матрица_компетентности with the priority
// and main-workplace marks of each pair): one cell made competent or not
// competent, a column or the whole table painted, the counts the tab shows and
// the report of the per-shift check. A not-competent pair holds 10000000 in
// all three matrices.
#include <string>
#include <vector>

#include "core/month_record.h"
#include "source_data/table_edit.h"

// Employees 1..Количество_сотрудников competent at wp.
int Компетентных_на_месте(const тип_Данные_группы_на_месяц& м, int wp);
// Workplaces 1..Количество_рабочих_мест at which e is competent.
int Мест_сотрудника(const тип_Данные_группы_на_месяц& м, int e);
// Least number of competent employees per workplace for the month's mode,
// shifts, days off and the reduce option.
int Минимум_компетентных_на_место(const тип_Данные_группы_на_месяц& м);

// The double click on the cell of workplace wp and employee e: a not-competent
// pair becomes competent (cost and priority like the others', mark 0; random
// cost and priority 1 in one-shift mode); a competent one becomes not
// competent unless that leaves e without a workplace, a workplace below the
// minimum or, unless the check is switched off, the staff split into two
// unconnected groups. A refusal changes nothing. Refused in a computed month.
тип_Итог_правки Переключить_компетентность(тип_Данные_группы_на_месяц& м, int wp, int e);

// Column e painted green: every workplace gets one cost (1 or 2 by e's parity
// in the group's first data month, else the largest cost of the ordinary
// employees); pairs without a main-workplace mark get mark and priority 0.
void Закрасить_столбец_зеленым(тип_Данные_группы_на_месяц& м, int e, bool первый_месяц_группы);
// Column e painted red: not competent anywhere.
void Закрасить_столбец_красным(тип_Данные_группы_на_месяц& м, int e);
// Every cost 1 or 2 by parity (all 562 employees, workplaces 1..12); marks
// other than main and second, and their priorities, 0.
void Закрасить_все_зеленым(тип_Данные_группы_на_месяц& м);
// Every pair of the month not competent.
void Закрасить_все_красным(тип_Данные_группы_на_месяц& м);

// The lines of the report "Проверка таблицы компетентности": whether every
// workplace and shift keeps enough competent employees who work that shift.
std::vector<std::string> Отчет_проверки_таблицы_компетентности(const тип_Данные_группы_на_месяц& м);
