#pragma once
// The search for shortened rest breaks in a computed schedule: places where
// an employee rests less than 12 hours between two shifts, from the last
// shift of one day to the first shift of the next, and between a planned and
// an additional shift on the same day. Each employee's breaks are measured
// with the shift times of his own group.
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"

inline constexpr int МИНИМАЛЬНЫЙ_ПЕРЕРЫВ_МИНУТ = 720;

struct тип_Укороченный_перерыв {
    i32 Сотрудник;
    i32 День;
    i32 Перерыв;  // minutes; negative when the shifts overlap
};

inline constexpr int МАКС_УКОРОЧЕННЫХ_ПЕРЕРЫВОВ = МАКС_СОТРУДНИКОВ * МАКС_ДНЕЙ;
using тип_Список_укороченных_перерывов = Вектор<тип_Укороченный_перерыв, 1, МАКС_УКОРОЧЕННЫХ_ПЕРЕРЫВОВ>;

using тип_Матрица_смен = Матрица<i16, 1, МАКС_СОТРУДНИКОВ, 1, МАКС_ДНЕЙ>;

// Day-to-next-day search over employees 1..N (those marked in the excluded
// vector are skipped) and days 1..D - 1; the entries name the later day.
// Group slots come from п and the employees' group identifiers; an employee
// whose group the catalog does not hold is passed over (his group's shift
// times are unknown; the planner was told when the month was opened). A shift
// number above 4 raises IndexOutOfRange, reported under the procedure's name.
void Укороченне_перерывы_в_следующую_смену(const тип_Запись_поддержки_каталога& п,
                                           const Вектор<i16, 1, МАКС_СОТРУДНИКОВ>& группы, int N, int D,
                                           const тип_Матрица_смен& плановые,
                                           const тип_Матрица_смен& дополнительные,
                                           const Вектор<u16, 1, МАКС_СОТРУДНИКОВ>& исключенные,
                                           int& количество, тип_Список_укороченных_перерывов& список);

// Same-day search over employees 1..N and days 1..D where an employee has
// both a planned and an additional shift; employees passed over as above.
void Укороченные_перерывы_в_тот_же_день(const тип_Запись_поддержки_каталога& п,
                                        const Вектор<i16, 1, МАКС_СОТРУДНИКОВ>& группы, int N, int D,
                                        const тип_Матрица_смен& плановые,
                                        const тип_Матрица_смен& дополнительные, int& количество,
                                        тип_Список_укороченных_перерывов& список);

// "Налож" for an overlap, else hours and minutes as "05:30".
std::string Текст_перерыва(int минут);
