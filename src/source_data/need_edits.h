#pragma once
// The edits of the tab "Потребность в сотрудниках" and of its weekly template
// dialog: one seat toggled in the month's need or in the template, and the
// month marked from the template, each guarded by the minimum fill of the
// table and by a day (weekday) that must keep some need.
#include <optional>
#include <string>

#include "core/month_record.h"
#include "source_data/planning_days.h"
#include "source_data/refusal.h"

inline constexpr double МИН_ЗАПОЛНЕННОСТЬ_ПОТРЕБНОСТИ = 0.15;
inline constexpr double МИН_ЗАПОЛНЕННОСТЬ_ШАБЛОНА = 0.21;

inline constexpr const char* ТЕКСТ_НЕРАБОЧИЙ_ДЕНЬ = "Добавление рабочих мест по нерабочим дням недопустимо.";
inline constexpr const char* ТЕКСТ_ВЫХОДНОЙ_ДЕНЬ_НЕДЕЛИ = "Добавление рабочих мест по выходным дням недопустимо.";
inline constexpr const char* ТЕКСТ_ДЕНЬ_БЕЗ_ПОТРЕБНОСТИ =
    "Если это рабочее место сделать не востребованным, то в этот день не будет потребности ни в одном "
    "сотруднике, что недопустимо.";
inline constexpr const char* ТЕКСТ_РАЗМЕЧЕНО_ПО_ШАБЛОНУ = "Таблица рабочих мест успешно размечена по шаблону.";
inline constexpr const char* ТЕКСТ_ДОБАВЛЕН_РАБОЧИЙ_ДЕНЬ =
    "Вместо нерабочего дня был добавлен рабочий. Потребность в сотрудниках для такого дня сформирована "
    "автоматически. Эту потребность нужно проветить и при необходимости исправить. Если такой днень не "
    "единственный, то это нужно сделать и для других дней.";

// A real number as the program shows it in messages: up to 15 significant
// digits, no trailing zeros, a decimal comma ("0,15").
std::string Текст_вещественного(double x);

// Cell texts of the count grids: the seats of day d (weekday w) in shift s,
// summed over the workplaces in use.
int Потребность_дня_в_смене(const тип_Данные_группы_на_месяц& м, int d, int s);
int Потребность_шаблона_в_смене(const тип_Данные_группы_на_месяц& м, int w, int s);
// Row label of day d of the count grid: "  5.6.2026      Пятница".
std::string Метка_дня_потребности(int год, int месяц, int d);

// Toggles the need of workplace wp on day d in shift s. The month's need is
// compacted into дп first (the planning days the fill guard counts). A refusal
// changes no need cell; except for the computed-month and non-working-day
// refusals the source data count as edited (unchecked, changed) either way.
std::optional<тип_Отказ> Переключение_потребности(тип_Данные_группы_на_месяц& м, тип_Дни_планирования& дп, int wp,
                                                   int d, int s);

// Toggles the template need of workplace wp (1..12) on weekday w in shift s.
// Unless the weekday is not worked, the template counts as new (the marking
// is offered again) whether or not a removal was refused.
std::optional<тип_Отказ> Переключение_шаблона_потребности(тип_Данные_группы_на_месяц& м, int wp, int w, int s);

// The marking of the month's need from the template as the tab's button does
// it: non-working days get no need, a working day whose weekday has no
// template need gets every seat (день_дополнен), the others take the
// template. Refused (nothing changed) when the result would be filled below
// the minimum, and in a computed month.
struct тип_Итог_разметки_по_шаблону {
    std::optional<тип_Отказ> отказ;
    bool день_дополнен = false;
};
тип_Итог_разметки_по_шаблону Разметка_потребности_по_шаблону_с_проверкой(тип_Данные_группы_на_месяц& м, int год,
                                                                          int месяц);
