#pragma once
// The fixed-width texts of the three print tabs: one employee's month, the
// occupation of all workplaces in one shift of one day, and the month's change
// journal. Pure functions of the records, so the columns can be checked
// without a window or a printer. Lines end with "\n".
#include <string>
#include <vector>

#include "core/month_record.h"
#include "core/support_record.h"

// Leading and trailing blanks removed.
std::string Обрезать_пробелы(const std::string& текст);
// Blanks appended until the text has `ширина` characters (UTF-8 characters,
// not bytes); a longer text stays as it is.
std::string Дополнить_пробелами(const std::string& текст, int ширина);
// Number of characters of a UTF-8 text.
int Длина_текста(const std::string& текст);
// "03" for 3.
std::string Две_цифры(int n);

// The employee print: heading with the name, year and month name, then one
// line per day (a second line for an additional shift). A day whose shift was
// handed over prints as a day off; a sick day prints "Больничный.".
std::string Текст_печати_для_сотрудника(const тип_Данные_группы_на_месяц& м, int e, int год, int месяц,
                                        const std::string& название_месяца);
std::string Заголовок_печати_для_сотрудника(const std::string& имя);

// The manager print of day d and shift s: one line per workplace with the
// employee sitting there, or "Не востребовано.".
std::string Текст_печати_для_руководителя(const тип_Данные_группы_на_месяц& м, int d, int s, int год, int месяц);
// "Дата: 03.05.2024" and "Смена: 2-я" of the labels above the text.
std::string Надпись_даты_печати(int d, int год, int месяц);
std::string Надпись_смены_печати(int s);
inline constexpr const char* ЗАГОЛОВОК_ПЕЧАТИ_ДЛЯ_РУКОВОДИТЕЛЯ = "Печать графика для руководителя";
// Width in pixels of the date-and-shift table for S shifts; 0 for a count of
// shifts outside 1..4.
int Ширина_таблицы_дней_и_смен(int смен);
inline constexpr const char* ТЕКСТ_НЕ_ОПРЕДЕЛЕНО_КОЛИЧЕСТВО_СМЕН_ПЕЧАТИ =
    "Модуль: Модуль_фрейма_вкладки_печать_для_руководителя. Не определено количество смен.";

// The journal print of a month's records; empty when there is no record.
// Names come from the month by the stored numbers; a number outside its range
// prints as "?" and the number.
std::string Текст_печати_журнала(const тип_Данные_группы_на_месяц& м,
                                 const std::vector<тип_Запись_журнала_изменений>& записи, int год, int месяц);
std::string Заголовок_печати_журнала(int год, int месяц);
// The change date as dd.MM.yyyy.
std::string Дата_записи_журнала(double дата);
