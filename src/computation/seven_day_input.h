#pragma once
// What the weekly rotation form does besides showing: reading and checking
// the need row, and the texts of its result grids.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "computation/seven_day_solver.h"
#include "core/dialogs.h"

// A refusal of the need row: the dialog to show and its text.
struct тип_Замечание_к_потребности {
    Вид_диалога вид;
    std::string текст;
};

// A whole decimal number (blanks around it allowed, a sign allowed).
bool Целое_из_текста(const std::string& текст, i32& значение);

// Reads the seven need texts, Monday to Sunday: first every text must be a
// whole number, then every value must lie in 1..50, cells examined from
// Monday on. Returns the refusal for the first offending cell, or nothing
// with the needs in `потребность`.
std::optional<тип_Замечание_к_потребности> Проверка_потребности(const std::array<std::string, 7>& тексты,
                                                               тип_Недельный_вектор& потребность);

// A number of the pattern and plan grids: three blanks before it.
std::string Текст_ячейки_результата(i32 значение);

// The pattern of timetable row k (1..): the first x[1] rows take pattern 1,
// the next x[2] rows pattern 2 and so on; 0 past the last pattern.
int Шаблон_строки_графика(const тип_Недельный_вектор& x, int строка);

// The one-week timetable: a row per employee, column 0 "  Сотрудник № k",
// columns 1..7 the weekdays with "   Выходной" on the pattern's days off.
// The row count is the total, kept within 0..7 x 50 (the largest staff any
// need row can ask for).
using тип_Строка_графика_на_неделю = std::array<std::string, 8>;
std::vector<тип_Строка_графика_на_неделю> График_на_неделю(i32 итого, const тип_Недельный_вектор& x);
