#pragma once
// The necessary conditions on a month's source data. Each check is a pure
// function of its arguments and returns bad (true = the condition fails);
// outputs the reports print come back through the reference arguments. Every
// check is total: counts outside their ranges (no employees, no planning days,
// too many workplaces, ...) make it bad, never a division by zero or a read
// outside a table.
#include "protocol/necessary_conditions.h"
#include "source_data/planning_days.h"

// 1. Ranges of the main counts and the 0/1 employee vectors.
bool Заначения_основных_переменных(bool один_режим, int смен, int мест, int сотрудников, int дней, int выходных,
                                   int политика, const тип_Вектор_сотрудников& ручная,
                                   const тип_Вектор_сотрудников& сокращенные,
                                   const тип_Вектор_сотрудников& желательная_смена);
// 2. Both vectors hold only 0 and 1.
bool Проверка_вектора_желающих_иметь_два_выходных_подряд(int сотрудников, const тип_Вектор_сотрудников& желающие,
                                                         const тип_Вектор_сотрудников& два_подряд);
// 3. Every packed need cell is 0 or 1.
bool Проверка_параллелепипеда_на_нули_и_единицы(int мест, int дней, int смен,
                                                const тип_Параллелепипед_потребности& потребность);
// 4. One-shift mode: the largest daily need is not above the fewest employees
// available on any planning day.
bool Правильность_отпусков_для_графика_два_через_два(int дней, int сотрудников,
                                                     const тип_Матрица_доступности& доступность, bool один_режим,
                                                     int мест, int смен, int выходных,
                                                     const тип_Параллелепипед_потребности& потребность);
// 5. With policy 2 the main-workplace cells hold only 0, -99999, -9999, 10000000.
bool Проверка_таблицы_главных_рабочих_мест(int политика, int мест, int сотрудников,
                                           const тип_Матрица_рабочих_мест_и_сотрудников& главные);
// 6. Every planning day has some need.
bool Минимальное_суточное_количество_рабочих_мест(int дней, int смен, int мест,
                                                  const тип_Параллелепипед_потребности& потребность);
// 7. Every employee is competent at some workplace.
bool Хотябы_на_одном_рабочем_месте(int мест, int сотрудников,
                                   const тип_Матрица_рабочих_мест_и_сотрудников& компетентность);
// 8. Not too many employees with days off set by hand (substitutes not counted).
bool Максимум_работающих_с_ручной_расстановкой(int сотрудников, int смен, int мест,
                                               const тип_Вектор_сотрудников& ручная,
                                               const тип_Вектор_сотрудников& пониженные);
// 9. Nobody has more than 27 hand-set days off among the planning days.
bool Выходные_поставленные_в_ручную(int сотрудников, int дней, const тип_Матрица_доступности& доступность);
// 10. At most 34 % of the employees have reduced time.
bool Максимальный_процент_лентяев(int сотрудников, const тип_Вектор_сотрудников& сокращенные, double& процент);
// 11. Shift refusals within their allowed shares.
bool Проверка_матрицы_отказов_от_смны(bool изменить_ограничения, bool один_режим, int сотрудников, int смен, int мест,
                                      int дней, int выходных, const тип_Матрица_отказов_от_смен& отказы,
                                      const тип_Параллелепипед_потребности& потребность);
// 12. The packed need is filled to at least 15 %.
bool Проверка_параллелепипеда_потребности(int мест, int дней, int смен,
                                          const тип_Параллелепипед_потребности& потребность, double& заполненность);
// 13. With shift refusals, every workplace and shift has enough competent employees who work it.
using условия::тип_Итог_характеристик_рабочих_мест;
bool Проверка_матрицы_с_характирискиками_рабочих_мест(int мест, int сотрудников, int смен, int выходных,
                                                      const тип_Матрица_рабочих_мест_и_сотрудников& компетентность,
                                                      const тип_Матрица_отказов_от_смен& отказы,
                                                      тип_Итог_характеристик_рабочих_мест& итог);
// 14. An employee with reduced time has his vacation in one piece.
bool Проверка_матрицы_доступности(int сотрудников, int дней, const тип_Вектор_сотрудников& сокращенные,
                                  const тип_Матрица_доступности& доступность, int& сотрудник);
// 15. Every workplace has the minimum number of competent employees.
bool Минимум_сотрудников_на_место(bool один_режим, int смен, int мест, int сотрудников, int выходных,
                                  const тип_Матрица_рабочих_мест_и_сотрудников& компетентность, bool сократить,
                                  int& рабочее_место, int& минимум, int& количество);
// 16. The competence table is one connected task; the marks are non-zero for
// the employees reachable from employee 1.
bool Связность_двудольного_графа(int мест, int сотрудников,
                                 const тип_Матрица_рабочих_мест_и_сотрудников& компетентность, bool отменить,
                                 тип_Вектор_сотрудников& отметки);
// 17. The largest daily need does not exceed the employee count.
bool Сравнение_количества_сотрудников(int сотрудников, int дней, int смен, int мест,
                                      const тип_Параллелепипед_потребности& потребность, int& максимум, int& день);
// 18. Every planning day and shift has enough available employees who work the shift.
bool Минимум_сотрудников_в_некоторую_смену(int смен, int мест, int сотрудников, int дней,
                                           const тип_Матрица_доступности& доступность,
                                           const тип_Матрица_отказов_от_смен& отказы,
                                           const тип_Параллелепипед_потребности& потребность, int& день, int& смена);
// 20. Every planning day has at least as many available employees, after the
// rest of the last shift's workers, as its need.
bool Необходимое_условие_существования_расписания(int сотрудников, int дней, int смен, int мест, int выходных,
                                                  const тип_Матрица_доступности& доступность,
                                                  const тип_Параллелепипед_потребности& потребность,
                                                  const тип_Вектор_сотрудников& последний_день,
                                                  const тип_Вектор_сотрудников& предпоследний_день, int& день,
                                                  int& потребность_дня, int& доступно);

// Some employee refuses some shift.
bool Проверка_наличия_отказов_от_смен(int сотрудников, int смен, const тип_Матрица_отказов_от_смен& отказы);
// Fill guards of the need template and the need table: the fill that would
// follow one cleared cell; too low below 0.21 and 0.15.
void Модуль_проверки_шаблона_потребности(int мест, int смен, const Вектор<u16, 1, 7>& рабочие_дни_недели,
                                         const Массив3<u16, 1, 12, 1, 7, 1, 4>& шаблон, double& доля,
                                         bool& слишком_мало);
void Модуль_проверки_таблицы_потребности(int мест, int дней, int смен, const тип_Массив_потребности& потребность,
                                         double& доля, bool& слишком_мало);
// The same on the need compacted to the planning days (дней = planning days).
void Модуль_проверки_таблицы_потребности(int мест, int дней, int смен, const тип_Параллелепипед_потребности& потребность,
                                         double& доля, bool& слишком_мало);
