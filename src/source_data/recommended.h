#pragma once
// Recommended values and the bounds the checks use: weekly hours, the minimum
// staff per workplace, the largest daily need, the recommended employee count,
// the fewest available employees of a day, the worked-shifts counter.
#include <optional>
#include <string>
#include <variant>

#include "core/support_record.h"
#include "source_data/planning_days.h"
#include "source_data/refusal.h"

// Recommended normal weekly hours for the shift count and the days off after
// the last shift; any other combination leaves часы unchanged.
void Рекомендованная_продолжительность_НРВ(int смен, int выходных, int& часы);

// Least number of employees per workplace.
int Расчет_минимума_сотрудников_на_место(bool один_режим, bool сократить, int мест, int смен, int выходных);

// Least staff that covers a day's need when the workers of the last shift of the
// previous one or two days rest; at least 2. Pass the month's days with
// Массив_потребности or the planning days with Параллелепипед_потребности.
int Максимальная_суточная_потребность(bool один_режим, int дней, int мест, int смен, int выходных,
                                      const тип_Массив_потребности& потребность);
int Максимальная_суточная_потребность(bool один_режим, int дней, int мест, int смен, int выходных,
                                      const тип_Параллелепипед_потребности& потребность);

struct тип_Рекомендованное_количество {
    int рекомендовано = 0;
    int минимум = 0;
};
// The recommended and the minimum employee count. No value for a merged month
// (it is planned as a whole) and a refusal with its text for bad input; the
// caller then has nothing to compare.
using тип_Итог_рекомендации = std::variant<std::monostate, тип_Рекомендованное_количество, тип_Отказ>;
тип_Итог_рекомендации Рекомендованное_количество_сотрудников(const тип_Данные_группы_на_месяц& м,
                                                             const тип_Времена_смен_группы& времена, int часов_в_неделю,
                                                             int процент_сокращенных, int дней_отпуска,
                                                             int процент_больничных);
// The same with the shift times of the current group of the global support record.
тип_Итог_рекомендации Рекомендованное_количество_сотрудников(const тип_Данные_группы_на_месяц& м, int часов_в_неделю,
                                                             int процент_сокращенных, int дней_отпуска,
                                                             int процент_больничных);
// The value, when there is one.
std::optional<тип_Рекомендованное_количество> Значение_рекомендации(const тип_Итог_рекомендации& итог);
// The refusal, when there is one.
std::optional<тип_Отказ> Отказ_рекомендации(const тип_Итог_рекомендации& итог);

// Fewest employees available (codes 1..4) on any of the days 1..дней; 10000000
// when there is no day.
int Определение_минимума_доступных_сотрудников(int дней, int сотрудников, const тип_Матрица_доступности& доступность);

// Employee e enters shift s with the average worked-shifts count of the others
// who work it; with nobody else in the shift the count is left as it is.
void Соответствие_матрицы_отработанных_смен(тип_Данные_группы_на_месяц& м, int e, int s);
