#pragma once
// The change-journal table: the texts of its rows, the deletion of a record
// (the last record takes the deleted one's place) and the mark of a record.
#include <array>
#include <string>
#include <vector>

#include "core/month_record.h"
#include "core/support_record.h"

inline constexpr int СТОЛБЦОВ_ЖУРНАЛА = 9;  // number, 7 texts, the mark picture

// Captions of columns 0..8 (columns 0 and 8 carry none).
std::array<std::string, СТОЛБЦОВ_ЖУРНАЛА> Заголовки_таблицы_журнала();
// Texts of columns 0..7 of table row n showing record з of the month м.
// Names come from м by the stored indices; an index outside its range shows
// as "?" and its number, so a damaged record is visible instead of fatal.
std::array<std::string, 8> Тексты_строки_журнала(const тип_Данные_группы_на_месяц& м,
                                                 const тип_Запись_журнала_изменений& з, int n);
// The change date as dd.MM.yyyy.
std::string Текст_даты_изменения(double дата);

// Removes record k (1-based): the last record is moved into its place.
// Returns the row to select afterwards. Does nothing for k outside 1..size.
int Удалить_запись_журнала(std::vector<тип_Запись_журнала_изменений>& записи, int k, int выбранная);
// Toggles the mark of record r; false when r holds no record.
bool Переключить_отметку_журнала(std::vector<тип_Запись_журнала_изменений>& записи, int r);
// "Строка:" and cells 0..5 joined by three blanks (two between 2 and 3),
// carriage returns dropped.
std::string Текст_удаляемой_строки(const std::array<std::string, 8>& ячейки);

// The journal of the open month in the current group's folder.
std::vector<тип_Запись_журнала_изменений> Журнал_открытого_месяца();
void Записать_журнал_открытого_месяца(const std::vector<тип_Запись_журнала_изменений>& записи);
