#pragma once
// The organisation's working hours and shifts: the working-time matrix derived
// from the shift times, the checks of a shift-time edit and the effects of the
// structural edits of the organisation tab on the month and the support record.
//
// Times of day are half-hour indexes: 2 × hour, + 1 for a minute of 30; a time
// of the following day is 48..95. Shift times live in the support record per
// group slot, everything else in the month.
#include <optional>
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"
#include "source_data/correction_cascade.h"
#include "source_data/planning_days.h"
#include "source_data/refusal.h"

// Half-hour index of a time (hour may be 24..47 for the following day).
int Индекс_получаса(int часы, int минуты);

// The daily planning window over shifts 1..смен: the earliest start and the
// latest end in minutes from midnight (the first shift wins a tie) and the
// shifts they belong to.
struct тип_Окно_планирования {
    int смена_начала = 1;
    int смена_окончания = 1;
    int начало = 0;
    int окончание = 0;
    int продолжительность() const { return окончание - начало; }
};
// вид 1..4 replaces the start of that shift by минуты, 5..8 the end of shift
// вид - 4; 0 replaces nothing.
тип_Окно_планирования Окно_суточного_планирования(const тип_Времена_смен_группы& т, int смен, int вид = 0,
                                                   int минуты = 0);

// "Заданная продолжительность суточного планирования = H:00" (or H:30).
std::string Текст_заданной_продолжительности(int минут);

// Recomputes Матрица_времени_работы_организации from the shift times: the
// planning window on every weekday (the whole day when it spans more than 24
// hours), Saturday and Sunday emptied when they are days off. Returns the
// window's length in minutes.
int Разметить_матрицу_работы_организации(тип_Данные_группы_на_месяц& м, const тип_Времена_смен_группы& т);

// Items the start and end lists of shift s show: times of the next day as
// times of the day (0..47).
int Пункт_начала_смены(const тип_Времена_смен_группы& т, int s);
int Пункт_окончания_смены(const тип_Времена_смен_группы& т, int s);

// The checks of a shift-time edit: вид = s for a new start of shift s, s + 4
// for a new end; n the new time (0..95), d the resulting duration in
// half-hours. The text of the first failing check, or nothing.
std::optional<std::string> Проверка_изменения_времени_смены(const тип_Времена_смен_группы& т, int смен, int s, int d,
                                                            int вид, int n, bool один_режим, bool без_ограничения_суток);

// A new start (or end) n of shift s; the other end stays and the duration
// follows. Refused (nothing changed) with the text to show in the error dialog.
std::optional<std::string> Изменение_времени_смены(тип_Времена_смен_группы& т, int смен, int s, bool окончание, int n,
                                                   bool один_режим, bool без_ограничения_суток);

// The structural edits of the tab. Each refuses in a month whose schedule is
// computed and then changes nothing; группа is the support record's group slot.

// The one-shift mode switched on (the preset, Saturday and Sunday worked, every
// employee competent at workplaces 1..12) or off (default shift times), then
// the desired shifts drawn again, the full cascade and the weekly hours.
std::optional<тип_Отказ> Изменение_режима_одна_смена(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                                     тип_Дни_планирования& дп, const тип_Место_месяца& место,
                                                     int группа, bool включен);
// New shift count 1..4: desired shifts, the full cascade, weekly hours and the
// default shift times.
std::optional<тип_Отказ> Изменение_количества_смен(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                                   const тип_Место_месяца& место, int группа, int смен);
// New count 0..2 of days off after the last shift. Outside the group's first
// month the result carries the warning to show.
std::optional<тип_Отказ> Изменение_обязательных_выходных(тип_Данные_группы_на_месяц& м,
                                                         тип_Запись_поддержки_каталога& п,
                                                         const тип_Место_месяца& место, int группа, int выходных);
// Saturday (6) or Sunday (7) made a day off or a working day: the matrix, the
// full cascade and the planning days.
std::optional<тип_Отказ> Изменение_выходного_дня(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                                 тип_Дни_планирования& дп, const тип_Место_месяца& место, int группа,
                                                 int день_недели, bool выходной);

// The break list's item 0..4 (0, 30, 60, 90 or 120 minutes) and back.
int Перерыв_пункта(int пункт);
int Пункт_перерыва(int минут);  // -1 for a value outside 0..120

// Night window: start items 0..7 are 20:00..23:30, end items 0..7 05:00..08:30
// of the next day. The legal window is 22:00 (item 4) to 06:00 (item 2).
inline constexpr int ЗАКОННОЕ_НАЧАЛО_НОЧИ = 4;
inline constexpr int ЗАКОННОЕ_ОКОНЧАНИЕ_НОЧИ = 2;
inline constexpr const char* ТЕКСТ_НОЧНОГО_ВРЕМЕНИ =
    "Начало и окончание ночного времени определено законодательно. Подтвердите выполнение операции, если Вы "
    "недовольны законом или откажитесь от нее.";
void Установить_ночное_время(тип_Запись_поддержки_каталога& п, bool окончание, int пункт);
int Пункт_ночного_времени(const тип_Запись_поддержки_каталога& п, bool окончание);  // -1 for an unlisted time
