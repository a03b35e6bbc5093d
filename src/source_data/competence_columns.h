#pragma once
// Bringing one employee's competence column in line with the other employees
// when his status changes (substitute, reduced time, days off set by hand).
// Not-competent cells (10000000) are never changed.
#include "core/month_record.h"
#include "source_data/planning_days.h"

// Largest cell other than 10000000 over employees with A[e] != 1 and B[e] != 1; 0 when none.
i32 Максимум_матрицы_компетентности_не_равный_ББЧ(int мест, int сотрудников, const тип_Вектор_сотрудников& a,
                                                  const тип_Вектор_сотрудников& b,
                                                  const тип_Матрица_рабочих_мест_и_сотрудников& матрица);
// Smallest cell other than -10000000 over employees with A[e] != 1 and B[e] != 1; 10000000 when none.
i32 Минимум_матрицы_не_меньший_БМЧ_с_хвостиком(int мест, int сотрудников, const тип_Вектор_сотрудников& a,
                                               const тип_Вектор_сотрудников& b,
                                               const тип_Матрица_рабочих_мест_и_сотрудников& матрица);
// Largest cell other than 10000000 over employees but those with H[e] = 1 and P[e] = 0; 0 when none.
i32 Максимум_МАТкомпет_без_ББЧ_включ_ПОДМ(int мест, int сотрудников, const тип_Вектор_сотрудников& h,
                                          const тип_Вектор_сотрудников& p,
                                          const тип_Матрица_рабочих_мест_и_сотрудников& матрица);

// e's competent cells := the largest cost of the employees who neither have
// days off set by hand nor are substitutes.
void Привести_столбец_в_обычное_состояние(тип_Данные_группы_на_месяц& м, int e);
// e's competent cells := the smallest cost of the employees without reduced
// time; unchanged when that scan finds only not-competent cells.
void Привести_столбец_МК_при_повышении_статуса(тип_Данные_группы_на_месяц& м, int e);
// e's competent cells := the largest cost (hand-set days-off employees who are
// not substitutes left out) plus a random 0 or 1, one coin for the column.
void Привести_столбец_МК_при_понижении_статуса(тип_Данные_группы_на_месяц& м, int e);
