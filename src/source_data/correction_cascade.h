#pragma once
// The correction cascade: when a structural parameter of the month changes,
// the dependent tables are reset to a known neutral state by a fixed sequence
// of small reset operations. Each caller runs its own sequence through one
// function below.
#include <optional>

#include "core/core_state.h"
#include "core/month_record.h"
#include "core/support_record.h"
#include "source_data/planning_days.h"
#include "source_data/refusal.h"

// Where the month stands: its date and whether it is the group's first data month.
struct тип_Место_месяца {
    int год = 0;
    int месяц = 0;
    bool первый_месяц_группы = false;
};
// The open month's place from the month variables.
тип_Место_месяца Место_открытого_месяца();

// The steps of the full cascade, in its order.
void Коррекция_шаблона_потребности(тип_Данные_группы_на_месяц& м);                           // 1
void Синхронизация_вектора_рабочих_дней(тип_Данные_группы_на_месяц& м, int год, int месяц);  // 2
void Коррекция_массива_потребности(тип_Данные_группы_на_месяц& м);                           // 3
void Коррекция_матрицы_доступности(тип_Данные_группы_на_месяц& м, int год, int месяц);       // 4
void Двух_матриц_автокоррекция(тип_Данные_группы_на_месяц& м);                               // 5
void Коррекция_матрицы_главных_рабочих_мест(тип_Данные_группы_на_месяц& м);                  // 6
void Коррекция_вектора_с_пониженным(тип_Данные_группы_на_месяц& м);                          // 7
void Коррекция_вектора_желающих(тип_Данные_группы_на_месяц& м);                              // 8
void Коррекция_вектора_с_ручной_расстановкой(тип_Данные_группы_на_месяц& м);                 // 9
void Коррекция_вектора_с_сокращенным(тип_Данные_группы_на_месяц& м);                         // 10
void Коррекция_матрицы_отказов_от_смен(тип_Данные_группы_на_месяц& м);                       // 11
void Коррекция_векторов_отработавших_последнюю(тип_Данные_группы_на_месяц& м);               // 12
// Step 13 is the block of the remembered schedule: Составленный_график_запомнен
// := 0 and Данные_изменены := 1.
void Полная_автокоррекция_исходных_данных(тип_Данные_группы_на_месяц& м, int год, int месяц);
void Полная_автокоррекция_исходных_данных();  // the open month

// Marks the need array from the weekly template: every day takes its
// weekday's template column, planned or not.
void Разметка_массива_потребности_по_шаблону(тип_Данные_группы_на_месяц& м, int год, int месяц);
// Resets one employee's availability row (planned days 1, others 0) and weekday refusals.
void Коррекция_таблицы_доступности_для_одного(тип_Данные_группы_на_месяц& м, int e);
// Availability codes 3 and 4 become 2 (days to be replaced again).
void Замена_в_матрице_доступности_двойки_на_труйку(тип_Данные_группы_на_месяц& м);
// True while a scheduled (or sick) employee still has a day under replacement.
bool Еще_остались_двойки_в_таблице_доступности(const тип_Данные_группы_на_месяц& м);

// The callers' sequences. Those guarded by a computed month return false and
// change nothing when the month is computed.

// Workplace count changed.
bool Автокоррекция_после_изменения_количества_рабочих_мест(тип_Данные_группы_на_месяц& м,
                                                           тип_Запись_поддержки_каталога& п,
                                                           const тип_Место_месяца& место);
// Working weekdays, one-shift mode or shift count changed (organisation tab, wizard).
bool Провение_автокоррекций_и_изменение_переменных(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                                   const тип_Место_месяца& место);
// Employee count := the recommended count, then the full cascade. Refused
// (false, nothing changed) on a computed or merged month and for a count
// outside 1..562.
bool Применить_рекомендованное_количество_сотрудников(тип_Данные_группы_на_месяц& м, const тип_Место_месяца& место,
                                                      int рекомендовано);
// The wizard's last step: the corrections before its pre-check, the planning
// days compacted into дп on the way.
void Автокоррекция_мастера(тип_Данные_группы_на_месяц& м, тип_Дни_планирования& дп, const тип_Место_месяца& место);
// Days off after the last shift changed.
bool Автокоррекция_после_изменения_обязательных_выходных(тип_Данные_группы_на_месяц& м, const тип_Место_месяца& место);
// Working day d toggled in the working-days grid (из_сетки) or the calendar.
// Only day d's availability changes: 0 for everyone when it stops being
// worked, 1 (65535 for a refused weekday) when it becomes worked.
std::optional<тип_Отказ> Переключение_рабочего_дня(тип_Данные_группы_на_месяц& м, const тип_Место_месяца& место, int d,
                                                   bool из_сетки);
// Replacement policy set to 2: main-workplace marks removed.
void Автокоррекция_при_политике_замены_2(тип_Данные_группы_на_месяц& м);
// Employee count changed on the staff-count tab.
void Автокоррекция_после_изменения_количества_сотрудников(тип_Данные_группы_на_месяц& м);
// Workplace added or removed on the parameter-change pages.
void Автокоррекция_после_добавления_рабочего_места(тип_Данные_группы_на_месяц& м);
// Month set-up: working days, availability, need from the template.
void Автокоррекция_при_начале_месяца(тип_Данные_группы_на_месяц& м, const тип_Место_месяца& место);
