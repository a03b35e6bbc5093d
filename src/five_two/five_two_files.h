#pragma once
// The five-two module's files: the month files Grafik_52/<YYYY><MM>.rspdat
// inside the data folder and the settings file Index_file_grafik_52.rspdat
// beside that folder; the set-up of a month record and the clearing of its
// results. Saves write a temporary file and rename it; reads take only a file
// of the exact size whose fields are in range. A damaged month file is
// reported and left as it is; every other failure reaches the exception
// reporter with the operation's name.
#include <optional>
#include <string>
#include <vector>

#include "core/archive_data.h"
#include "core/record_validation.h"
#include "five_two/five_two_record.h"

std::string Папка_графика_52();
std::string Путь_к_файлу_графика_52(int год, int месяц);
std::string Путь_к_индексному_файлу_графика_52();

// Defaults: days of that month, 17 employees named "ФИО_сотрудника_<n>",
// 08:00 to 23:00 (30 slots), lunch one hour, every day open, the exact-norm
// kind, everyone available, no results, sequence number 1.
void Первоначальная_инициализация_графика_52(тип_Данные_графика_пять_два& г, u16 год, u16 месяц);
// Availability: 1 everywhere, then 0 on the Sundays of (год, месяц) under week kind 1.
void Коррекция_матрицы_доступности_графика_52(тип_Данные_графика_пять_два& г, int год, int месяц);

inline constexpr const char* ПРИЧИНА_НОВЫЙ_МЕСЯЦ = "Новый месяц";
inline constexpr const char* ПРИЧИНА_ОЧИСТИТЬ = "Действие_очистить_график";
// Clears the results and the computed flag. For "Новый месяц" the record
// also becomes (год, месяц): its days, the next sequence number, the shown
// month and the availability by the week kind; names and settings are kept.
void Повторная_инициализация_расписания_графика_52(тип_Данные_графика_пять_два& г, u16 год, u16 месяц,
                                                    const std::string& причина);

// The first field of a month record out of its range: the counts and sizes
// against their ranges and each other, and every stored index (queue entries
// against the employee count, slots against the working day, day and cell
// codes) within the month's employees and days. год and месяц, when given
// (not 0), are the file's: the day count must be that month's.
std::optional<Поврежденное_поле> Проверить_запись_графика_52(const тип_Данные_графика_пять_два& г, int год = 0,
                                                             int месяц = 0);

// The month record Данные_графика_пять_два to and from its file. A damaged
// file ("Файл данных поврежден: <path> (<поле> = <значение>)") is reported
// and the record kept: false. A missing file reaches the exception reporter.
void Сохранить_файл_с_данными_графика_52(u16 год, u16 месяц);
bool Читать_файл_с_данными_графика_52(u16 год, u16 месяц);
void Удалить_файл_с_данными_графика_52(u16 год, u16 месяц);
// The settings record Настройки_графика_пять_два to and from its file; a
// missing settings file is made anew with the defaults (help hidden, 190).
void Сохранить_индексный_файл_графика_52();
bool Читать_индексный_файл_графика_52();

// On first use: makes Grafik_52, the settings file and the month after
// today's month. A folder without a month file gets that first month too.
void Наличие_папки_и_файлов_графика_52();

// The months of the month files as year·100 + month, ascending: only names of
// six digits + ".rspdat" with a month 1..12 count, anything else is ignored.
std::vector<int> Месяцы_графика_52();
void Год_и_месяц_первого_файла_графика_52(u16& год, u16& месяц);
void Год_и_месяц_последнего_файла_графика_52(u16& год, u16& месяц);
// Finds the last month, records it in Год/Месяц_последнего_файла_графика_52
// and reads its file into the record, shown as Год/Месяц_графика_52. A
// damaged last month is reported and the newest month that loads is read
// instead; false (record and shown month unchanged) when none loads.
bool Последний_файл_с_данными_графика_52();

// The module's files in an archive of the data folder: Grafik_52/<name> up to
// a month record, the settings file up to its record, and the check of a
// restored folder (every month file read as the module reads it, the settings
// file of its exact size). The program installs it for the restore.
Проверка_файлов_модуля Проверка_файлов_графика_52();
