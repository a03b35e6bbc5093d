#pragma once
// The check run of the check tab. A click normalises the options of working
// days in a row, tests the planning horizon, issues the missing personnel
// numbers into the open month and takes a snapshot of it; the run then checks
// the snapshot (on a worker thread) and reports every log line through the
// caller's output. The month is approved only when nothing changed it while
// the run went on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/month_record.h"
#include "core/personnel_numbers.h"
#include "core/support_record.h"
#include "platform/date.h"
#include "source_data/correction_cascade.h"
#include "core/core_state.h"

inline constexpr const char* ТЕКСТ_ГОРИЗОНТА_ПЛАНИРОВАНИЯ =
    "Графики можно составлять не более чем на 2 месяца вперед. Рекомендуем удалить данные для последнего месяца.";
inline constexpr const char* ТЕКСТ_ДАННЫЕ_ИЗМЕНЕНЫ_ВО_ВРЕМЯ_ПРОВЕРКИ =
    "Исходные данные были изменены во время проверки. Повторите проверку.";
inline constexpr const char* ТЕКСТ_НЕ_БОЛЕЕ_ТРЕХ_ДНЕЙ =
    "При включенной опции «Строго не более трех дней работы подряд» не представляется возможным определить "
    "минимальное значение количества сотрудников для которого существует решение задачи. Если решения задачи не "
    "существует, то его невозможно будет найти. Придется подбирать это минимальное значение методом «Проб и "
    "ошибок». Пробуйте составить график! Ориентируйтесь на рекомендованное значение количества сотрудников.";

// In one-shift mode or with days off after the last shift the limits of
// working days in a row do not apply: they are switched off (at most 6 days).
// Без_двух_через_два_и_обязательных_выходных follows the two settings.
void Нормализовать_опции_проверки(тип_Данные_группы_на_месяц& м);

// Schedules are made at most two months ahead: true when today moved two
// calendar months on (the day cut to the month's last day) is earlier than
// day 1 of the month.
bool Месяц_за_горизонтом_планирования(const platform::Date& сегодня, int год, int месяц);

// What a run checks: its own copy of the month, and what the copy was taken
// from (the month, the group and the edit counter at that moment).
struct тип_Снимок_проверки {
    std::unique_ptr<тип_Данные_группы_на_месяц> месяц;
    int год = 0;
    int номер_месяца = 0;
    u32 группа = 0;
    u64 счетчик_изменений = 0;
};

// The click's work on the main thread, on the open month of core's state:
// normalises the options and tests the horizon; beyond it nothing else
// happens and the result is null. Otherwise the run is marked as going on
// (Исходные_данные_проверены := 0, Идет_проверка_исходных_данных := 1), the
// missing personnel numbers are issued, all in one call of `выдать` (the month
// is then marked changed, so it is saved) and the snapshot is returned.
std::unique_ptr<тип_Снимок_проверки> Подготовить_проверку(const platform::Date& сегодня,
                                                          const тип_Выдача_табельных_номеров& выдать);
// The same with today's date and the personnel-number file of the program
// (Выдать_табельные_номера: one walk and one write for all the month's new
// numbers); they are saved with the month at once. Null also when the numbers
// cannot be issued (reported; the run does not start, none is issued).
std::unique_ptr<тип_Снимок_проверки> Подготовить_проверку();

// True while the open month is the snapshot's month and no edit happened since.
bool Месяц_не_изменился_после_снимка(const тип_Снимок_проверки& с);

enum class тип_Итог_прогона { Одобрен, Ошибка, Данные_изменены };

// Where a run reports. на_главном_потоке (when set) runs a function on the main
// thread and waits for it; every line and every change of program state is
// made inside such a call. строка appends one line to the log.
struct тип_Вывод_проверки {
    std::function<void(const std::string&)> строка;
    std::function<void(const std::function<void()>&)> на_главном_потоке;
};

// The run on the snapshot: the header, one OK line per passed check, the
// error block of the first failing one. When all pass and the month did not
// change, the month is approved (Исходные_данные_проверены,
// Можно_составлять_график; the run is over) and the success lines follow,
// then the warning on «не более трех дней» when that option is on. When the
// month changed during the run nothing is approved, the log says so and the
// run is over; after an ordinary failure the run stays marked as going on
// until the tab is shown again.
тип_Итог_прогона Выполнить_проверку_снимка(const тип_Снимок_проверки& с, const тип_Вывод_проверки& вывод);

// The first paint's comparison of the employee count with the recommended one
// (group's first data month only).
enum class тип_Действие_рекомендации { Ничего, Предупредить, Применить };
struct тип_Сравнение_с_рекомендацией {
    тип_Действие_рекомендации действие = тип_Действие_рекомендации::Ничего;
    int процент = 0;    // the deviation, rounded
    std::string текст;  // the warning or the information before the count changes
};
тип_Сравнение_с_рекомендацией Сравнить_с_рекомендованным_количеством(int сотрудников, int рекомендовано,
                                                                     bool зафиксировано, bool объединенный);

// The whole comparison on the month and the support record: computes the
// recommendation (a refusal is shown and nothing else happens), then warns,
// or tells the user the new count and applies it (the count is then marked
// fixed for the group).
void Сверить_количество_сотрудников_с_рекомендованным(тип_Данные_группы_на_месяц& м,
                                                       тип_Запись_поддержки_каталога& п,
                                                       const тип_Место_месяца& место);
