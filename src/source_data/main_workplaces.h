#pragma once
// The main-workplace marks of Матрица_главных_рабочих_мест: 0 no mark,
// -99999 main workplace, -9999 second mark, 10000000 not competent. A cell
// cycles 0 -> -99999 -> -9999 -> 0; removing marks resets priorities.
#include "core/month_record.h"
#include "source_data/table_edit.h"

// A main or a second mark.
bool Отмечено_главным(i32 код);
// Marked workplaces of employee e (workplaces 1..Количество_рабочих_мест).
int Главных_мест_сотрудника(const тип_Данные_группы_на_месяц& м, int e);
// Employees 1..Количество_сотрудников for whom wp is marked.
int Сотрудников_с_главным_местом(const тип_Данные_группы_на_месяц& м, int wp);
// Some employee has a marked workplace.
bool Есть_главные_рабочие_места(const тип_Данные_группы_на_месяц& м);

// Why employee e may not get one more mark: marks up to half of the
// workplaces, and at least one competent workplace left unmarked.
std::optional<тип_Отказ> Запрет_новой_главной_отметки(const тип_Данные_группы_на_месяц& м, int e);

// The priority an unmarked cell gets when marks are removed: the smallest
// priority of the employees without reduced time, 0 when they have none.
i32 Приоритет_после_снятия_отметок(const тип_Данные_группы_на_месяц& м);

// The double click on the cell of workplace wp and employee e: the next code
// of the cycle. Back to 0 it resets the priorities of e's unmarked competent
// workplaces. Refused in a computed month, on a not-competent cell and when
// the new mark is not allowed.
тип_Итог_правки Переключить_главное_место(тип_Данные_группы_на_месяц& м, int wp, int e);
// Every mark of employee e removed, the priority of each removed mark reset.
void Очистить_столбец_главных_рабочих_мест(тип_Данные_группы_на_месяц& м, int e);
// Every mark of the month removed, the priority of each removed mark reset.
void Очистить_таблицу_главных_рабочих_мест(тип_Данные_группы_на_месяц& м);
