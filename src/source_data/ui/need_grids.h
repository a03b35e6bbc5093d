#pragma once
// The two grids the need tab and its template dialog share: the workplace
// list with its colour column, and the grid of counts (days or weekdays by
// shifts) whose current cell the colour column shows.
#include <functional>
#include <optional>

#include "core/month_record.h"
#include "platform/ui/color_grid.h"

inline constexpr unsigned ЦВЕТ_НУЖЕН = 0x317510;     // (49, 117, 16)
inline constexpr unsigned ЦВЕТ_НЕ_НУЖЕН = 0xFF69B3;  // (255, 105, 179)

// Widths of the workplace grid: number, name, colour.
void Настроить_цветную_таблицу_рабочих_мест(ColorGrid* таблица);
// Header, numbers and names of the workplaces 1..count; the name column in цвет_названий.
void Заполнить_цветную_таблицу_рабочих_мест(ColorGrid* таблица, const тип_Данные_группы_на_месяц& м,
                                            unsigned цвет_названий);
// The colour column: green where нужен(wp), pink elsewhere.
void Раскрасить_цветной_столбец(ColorGrid* таблица, const std::function<bool(int wp)>& нужен);

// Sizes a count grid for shifts 1..смен (first column of its own width, 55
// per shift) with room for its scroll bar; false, and nothing set, for a shift
// count other than 1..4.
bool Настроить_таблицу_счетчиков(ColorGrid* таблица, int смен, int ширина_первого_столбца);
// The current count cell in текущий, the others in прочие.
void Раскрасить_таблицу_счетчиков(ColorGrid* таблица, unsigned текущий, unsigned прочие);
// Refreshes the colours of the old and the new current cell when it moves,
// then runs после.
void При_смене_текущей_ячейки(ColorGrid* таблица, QObject* владелец, unsigned текущий, unsigned прочие,
                              std::function<void()> после);
