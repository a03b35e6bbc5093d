#pragma once
// The archive and the restore of the data folder (core/backup_*.h), and the
// hooks the program and the tests install into them.
#include <functional>
#include <string>

#include "core/backup_entries.h"
#include "core/backup_folder_check.h"
#include "core/backup_leftovers.h"
#include "core/backup_places.h"
#include "core/backup_restore.h"
#include "core/backup_result.h"
#include "core/backup_settings.h"
#include "core/backup_write.h"

class QString;

void Установить_источник_томов(std::function<Тома_для_архивирования()> источник);  // null: the real volumes
void Установить_проверку_записи(std::function<bool(const std::string& папка)> можно_писать);  // null: the real one
// The program installs the five-two module's check at start.
void Установить_проверку_файлов_модуля(Проверка_файлов_модуля проверка);
// How the archive and the restore put what they wrote on the disk: 0 or the
// system's error number. Tests install their own to see the order; null:
// Записать_на_диск and Записать_на_диск_файловую_систему.
void Установить_запись_на_диск_архива(std::function<int(const std::string& путь, Что_записать_на_диск что)> запись);
// Stages of a restore reported to an observer (tests stop a restore there):
// "записано: <path below the folder>" for each extracted file and folder
// written, "извлечено" (the complete copy on the disk under
// "<папка>.restore-new"), "отложено" (the old folder moved aside),
// "заменено".
void Установить_наблюдателя_восстановления(std::function<void(const std::string& этап)> наблюдатель);
// Stages of an archive reported to an observer: "перечислено" once the walk
// has listed the folder and before the first file is opened and read (tests
// change the folder there).
void Установить_наблюдателя_архивирования(std::function<void(const std::string& этап)> наблюдатель);
// Tests turn the one-step swap off to go through the two renames that file
// systems without it take.
void Разрешить_обмен_папок(bool разрешить);

// What the hooks installed give the backup's own files.
std::function<Тома_для_архивирования()> Источник_томов();
std::function<bool(const std::string&)> Проверка_записи();
Проверка_файлов_модуля Проверка_модуля();
int Записать_на_диск_архива(const QString& путь, Что_записать_на_диск что);
void Сообщить_этап(const std::string& этап);
void Сообщить_этап_архивирования(const std::string& этап);
bool Обмен_папок_разрешен();
