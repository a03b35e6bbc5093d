#pragma once
// The main-thread steps around a restore of the data folder: the check of the
// chosen archive's name, the reading of the restored data into the program's
// records, and the data version test that follows the restore command.
#include <string>
#include <vector>

#include "core/backup/settings.h"

inline constexpr const char* ТЕКСТ_АРХИВ_ВЫБРАН_НЕВЕРНО = "\rФайл для восстановления данных выбран не верно.";

// The error text of a wrongly chosen file: the message above, then the name
// the restore takes and the folders it looks in (the places offered for
// archiving).
std::string Текст_архив_выбран_неверно(const std::vector<std::string>& папки);

// true when the chosen file is the archive of the fixed name in one of the
// places offered for archiving; otherwise shows the error dialog.
bool Проверить_архив_для_восстановления(const std::string& путь, const Настройки_архива& настройки);

// After a successful restore: the support record, then the data opened as a
// start opens them (Открыть_прочитанные_данные: the current group's newest
// month that can be read, the planned month := that month, its first month).
// Unsaved edits of the records that were open before are dropped (the data
// they belonged to are gone). false when the restored support file cannot be
// read or no group can be opened: the plain message box has told the user that
// the program ends; the old data the restore left beside the data folder are
// then kept (Сохранить_прежние_данные), never removed, and the planner is told
// where.
bool Прочитать_данные_после_восстановления();

// The data version test of the restore command: a foreign stamp asks whether
// to make new data; "Да" moves the folder aside to a dated folder, as start-up
// does, and the new data are read in.
enum class Итог_проверки_версии { Версия_подходит, Данные_созданы_заново, Завершить };
Итог_проверки_версии Проверка_версии_после_восстановления();
