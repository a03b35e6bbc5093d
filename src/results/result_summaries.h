#pragma once
// Texts, counts and colours of the summary result tabs: the grid of
// additional shifts, the counts of working days and days off, and the
// distribution of an employee's turns over the shifts. Pure functions of the
// month record.
#include "core/month_record.h"
#include "results/shift_number_cells.h"

// Fill colours as #RRGGBB triples.
namespace цвета_итогов {
inline constexpr u32 ДОП_НЕЧЕТНАЯ_НЕДЕЛЯ = 0xFEBCDB;  // alternation 1
inline constexpr u32 ДОП_ЧЕТНАЯ_НЕДЕЛЯ = 0xFD7DA1;   // alternation 0
inline constexpr u32 ДОП_НЕДОСТУПЕН = 0xDA242C;
inline constexpr u32 ДОП_СМЕНА = 0xAD0148;
inline constexpr u32 РАБОЧИЕ = 0xD4BA5C;
inline constexpr u32 ВЫХОДНЫЕ = 0xEAB0B3;
inline constexpr u32 КОЛИЧЕСТВО_ДОП_СМЕН = 0x956D48;
inline constexpr u32 НЕЧЕТНЫЙ_СТОЛБЕЦ_СМЕН = 0x459AD3;
inline constexpr u32 ЧЕТНЫЙ_СТОЛБЕЦ_СМЕН = 0xB36735;
}  // namespace цвета_итогов

// Cell of employee e on day d of the additional-shift grid: the number of the
// additional shift taken over that day (empty when none).
Ячейка_с_номером_смены Ячейка_вкладки_с_номерами_дополнительных_смен(
    const тип_Данные_группы_на_месяц& м, const Вектор_чередования& чередование, int e, int d);

struct Рабочие_и_выходные {
    int рабочих = 0;
    int выходных = 0;
};
// A day is a working day when the planned shift is not 0 (a sick day counts)
// and the shift was not handed over; every other day is a day off.
Рабочие_и_выходные Количество_рабочих_и_выходных_дней(const тип_Данные_группы_на_месяц& м, int e);
// Days on which employee e took over a colleague's shift.
int Количество_дополнительных_смен(const тип_Данные_группы_на_месяц& м, int e);
// Planned plus taken-over turns of employee e in shift s.
int Количество_выходов_в_смену(const тип_Данные_группы_на_месяц& м, int e, int s);

// Width in pixels of the distribution grid for 1..4 shifts; 0 for any other count.
int Ширина_таблицы_распределения_по_сменам(int смен);
// Header of the distribution column of shift s: "2-я смена".
std::string Заголовок_столбца_смены(int s);
// Fill of a distribution column: odd and even columns alternate.
u32 Цвет_столбца_распределения(int столбец);

// Throws IndexOutOfRange when the month's day or employee count lies outside
// the record's ranges.
void Проверить_размеры_месяца(const тип_Данные_группы_на_месяц& м);

inline constexpr const char* ТЕКСТ_НЕТ_ОБЪЕДИНЕННОГО_ГРАФИКА =
    "Объединенный график разных групп на этот месяц еще не сформирован";
inline constexpr const char* ТЕКСТ_НЕ_ОПРЕДЕЛЕНО_КОЛИЧЕСТВО_СМЕН =
    "Модуль: Модуль_фрейма_вкладки_распределение_по_сменам. Не определено количество смен.";
