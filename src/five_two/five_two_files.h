#pragma once
// The five-two module's files: the month files Grafik_52/<YYYY><MM>.rspdat
// inside the data folder and the settings file Index_file_grafik_52.rspdat
// beside that folder; the set-up of a month record and the clearing of its
// results. Saves write a temporary file and rename it; reads take only a file
// of the exact size whose fields are in range. Nothing on disk ends the
// program: a damaged file is reported naming it, a failed save is reported
// and the record in memory stays; a damaged file the module must replace to
// go on is first kept aside under a dated name, never written over.
#include <optional>
#include <string>
#include <vector>

#include "core/backup/settings.h"
#include "core/record_validation.h"
#include "five_two/five_two_record.h"

std::string Папка_графика_52();
std::string Путь_к_файлу_графика_52(int год, int месяц);
std::string Путь_к_индексному_файлу_графика_52();
// "январь 2027 г.".
std::string Месяц_графика_52_словами(int год, int месяц);

// Notes the month the module's record Данные_графика_пять_два belongs to
// (Год_/Месяц_открытой_записи_графика_52): whoever reads or sets up that
// record for a month calls it.
void Отметить_месяц_открытой_записи_графика_52(u16 год, u16 месяц);

// Defaults: days of that month, 17 employees named "ФИО_сотрудника_<n>",
// 08:00 to 23:00 (30 slots), lunch one hour, every day open, the exact-norm
// kind, everyone available, no results, sequence number 1. The module's own
// record set up so is noted as that month's.
void Первоначальная_инициализация_графика_52(тип_Данные_графика_пять_два& г, u16 год, u16 месяц);
// Availability: 1 everywhere, then 0 on the Sundays of (год, месяц) under week kind 1.
void Коррекция_матрицы_доступности_графика_52(тип_Данные_графика_пять_два& г, int год, int месяц);

inline constexpr const char* ПРИЧИНА_НОВЫЙ_МЕСЯЦ = "Новый месяц";
inline constexpr const char* ПРИЧИНА_ОЧИСТИТЬ = "Действие_очистить_график";
// Clears the results and the computed flag. For "Новый месяц" the record
// also becomes (год, месяц): its days, the next sequence number, the shown
// month and the availability by the week kind (the module's own record is
// noted as that month's); names and settings are kept.
void Повторная_инициализация_расписания_графика_52(тип_Данные_графика_пять_два& г, u16 год, u16 месяц,
                                                    const std::string& причина);

// The first field of a month record out of its range: the counts and sizes
// against their ranges and each other, and every stored index (queue entries
// against the employee count, slots against the working day, day and cell
// codes) within the month's employees and days. год and месяц, when given
// (not 0), are the file's: the day count must be that month's.
std::optional<Поврежденное_поле> Проверить_запись_графика_52(const тип_Данные_графика_пять_два& г, int год = 0,
                                                             int месяц = 0);

// The month record Данные_графика_пять_два to and from its file.
// A record is written only to its own month's file: a month other than the
// one the record was read from or set up for, or a day count that is not the
// number of days of (год, месяц), refuses the save (ТЕКСТ_МЕСЯЦ_НЕ_СВОЕГО_ФАЙЛА
// and both months named), and nothing is written.
// A failed or refused save is reported with the reason and, when given, what
// the planner loses with it (не_сохранено); the old file stays: false.
bool Сохранить_файл_с_данными_графика_52(u16 год, u16 месяц, const std::string& не_сохранено = {});
// Reads the month into the record, noted as that month's: nullopt, or the
// planner's text of why it could not (missing, not a file, unreadable,
// damaged: "Файл данных поврежден: <path> (<поле> = <значение>)"); the record
// is then untouched.
std::optional<std::string> Ошибка_чтения_файла_графика_52(u16 год, u16 месяц);
// The same, the failure reported: false.
bool Читать_файл_с_данными_графика_52(u16 год, u16 месяц);
// Erases the month file; one that cannot be erased (a folder in its place) is
// kept aside instead. A missing file counts as erased. A failure is reported: false.
bool Удалить_файл_с_данными_графика_52(u16 год, u16 месяц);

// The settings record: help shown 0..1, the help width up to 10000.
std::optional<Поврежденное_поле> Проверить_настройки_графика_52(const тип_Настройки_графика_пять_два& н);
// The settings record Настройки_графика_пять_два to and from its file. A
// failed save is reported: false. A missing settings file is made anew with
// the defaults (help hidden, 190); a damaged or unreadable one is kept aside
// under a dated name, reported, and the defaults are written in its place.
// When it cannot be kept aside, the defaults are used and the file is left as
// it is (Файл_настроек_графика_52_не_записывать); always true.
bool Сохранить_индексный_файл_графика_52();
bool Читать_индексный_файл_графика_52();

// Moves a damaged file (or whatever stands at its path) aside to
// "<path>.поврежден-<ГГГГММДД-ЧЧММСС>" in the same folder ("-2", "-3" ... added
// when that name is taken; nothing is ever replaced). Returns the new path;
// Ошибка_файла_данных when it cannot be moved.
std::string Отложить_поврежденный_файл(const std::string& путь);

// Makes the module's folder ready: Grafik_52 is made on first use, and one
// that is not a readable folder (a file, a link to a device, no permission)
// is kept aside and made anew, the planner told. A folder without a month
// file gets the month after today's month. false, reported, when the folder
// or the first month cannot be made: the window cannot open.
bool Наличие_папки_и_файлов_графика_52();
// When no month file loads: every month file is kept aside, the first month
// is made as on an empty folder and shown, and the planner is told which
// files were damaged (ошибки: what their reads said) and where they are now.
// false, reported, when a file cannot be kept aside or the month not made.
bool Начать_график_52_заново(const std::vector<std::string>& ошибки);
// After Последний_файл_с_данными_графика_52 found that the newest months do
// not load (ошибки): they are kept aside, so that the run of months ends at
// the shown one and a new month can follow it; the planner is told. A file
// that cannot be kept aside stays where it is (reported).
void Отложить_месяцы_после_показанного_графика_52(const std::vector<std::string>& ошибки);

// The months of the month files as year·100 + month, ascending: only names of
// six digits + ".rspdat" with a month 1..12 count, anything else is ignored.
std::vector<int> Месяцы_графика_52();
// The first or last of them; false (year and month untouched) when there is none.
bool Год_и_месяц_первого_файла_графика_52(u16& год, u16& месяц);
bool Год_и_месяц_последнего_файла_графика_52(u16& год, u16& месяц);
// Finds the last month, records it in Год/Месяц_последнего_файла_графика_52
// and reads its file into the record, shown as Год/Месяц_графика_52. A
// damaged last month is reported (or, given ошибки, added to them) and the
// newest month that loads is read instead; false (record and shown month
// unchanged) when none loads or there is no month file.
bool Последний_файл_с_данными_графика_52(std::vector<std::string>* ошибки = nullptr);

// The module's files in an archive of the data folder: Grafik_52/<name> up to
// a month record, the settings file up to its record, and the check of a
// folder (every month file read as the module reads it, the settings file of
// its exact size), which names every damaged one. The program installs it for
// the archive and the restore.
Проверка_файлов_модуля Проверка_файлов_графика_52();
