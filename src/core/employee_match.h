#pragma once
// Employees of two months of a group: which row of the other month (the month
// before or after) holds each employee of a month, and what a month's running
// values give an employee who joins it. Adding or removing an employee moves
// the rows after him, so a row number names an employee only within its own
// month; across months he is known by his personnel number.
#include <array>
#include <vector>

#include "core/month_record.h"

// [e], e 1..этот.Количество_сотрудников: the row of `другой` that holds
// employee e of `этот`, 0 when `другой` does not have him; 0 elsewhere.
//
// By personnel number: e pairs with the row of `другой` holding his number; an
// employee without a number (0) or whose number `другой` lacks pairs with no row.
// By row, e with e as far as both months reach, when the numbers cannot tell
// the employees apart: either month has no number at all (every row 0, as
// before numbers were issued) or holds one number on two rows (a damaged month).
// Either way no row of `другой` is paired twice.
using тип_Строки_другого_месяца = Вектор<int, 1, МАКС_СОТРУДНИКОВ>;
тип_Строки_другого_месяца Строки_в_другом_месяце(const тип_Данные_группы_на_месяц& этот,
                                                 const тип_Данные_группы_на_месяц& другой);

// The running values of an employee who joins a month: desired shift 1, no
// last shift on the month's last two days, and, over the rows `старые` of the
// employees already there, the average of Вектор_накопления_сотрудников and of
// each shift's Матрица_отработанных_смен, rounded to the nearest whole (halves
// to even); 0 when `старые` is empty.
struct тип_Унаследованное_нового_сотрудника {
    i32 Накопление = 0;
    std::array<i32, МАКС_СМЕН + 1> Отработано_смен{};  // [s], s 1..МАКС_СМЕН
};
тип_Унаследованное_нового_сотрудника Унаследованное_нового_сотрудника(const тип_Данные_группы_на_месяц& м,
                                                                      const std::vector<int>& старые);
// Writes them to row e.
void Записать_унаследованное_нового_сотрудника(тип_Данные_группы_на_месяц& м, int e,
                                               const тип_Унаследованное_нового_сотрудника& н);
