#pragma once
// What a cut-off archive or restore leaves beside the archive or the data
// folder, and its clearing: the restore's own names beside the data folder,
// the finishing at start-up of a restore cut off between its renames, and the
// archive's temporary names beside the archive.
#include <QString>
#include <optional>
#include <string>

#include "core/backup_settings.h"

// The restore's names beside the data folder: the copy being extracted, the
// complete copy (only ever made by renaming the first once it is checked and
// on the disk), the old data moved aside.
inline constexpr const char* ЧАСТЬ = ".restore-part";
inline constexpr const char* НОВАЯ = ".restore-new";
inline constexpr const char* СТАРАЯ = ".restore-old";

// Finishes a restore cut off between moving the old folder aside and putting
// the new one in place: the old data folder is put back when it is a real
// folder (never a link); otherwise the complete restored copy
// ("<папка>.restore-new") takes the data folder's place, so that a start
// never makes a fresh data set while one waits. Then clears the restore's
// names beside it as the restore does. Run at start-up; what was kept aside,
// in words for the planner (empty: nothing).
std::string Завершить_прерванное_восстановление(const std::string& папка, const Настройки_архива& настройки);

// Removes the old data a restore moved aside (Итог_работы_с_архивом::
// прежние_данные), after the planner is told the result: only a real folder
// there is removed, never through a link. Nothing when the path is empty. A
// new restore waits for this to end; one cut off is finished by the next start
// (Завершить_прерванное_восстановление).
void Убрать_прежние_данные(const std::string& путь);

// Clears one of the restore's own names beside the data folder, never
// through a link: a link there is removed as a link (what it leads to stays
// as it is); a folder is what a restore left there (the old or the new data)
// and is removed with its content, links inside removed as links; anything
// else (a file, a FIFO, …) the program never leaves there: it is kept aside
// under a dated name, told in `замечание`. false when the name stays taken.
bool Освободить_имя_восстановления(const QString& путь, std::string& замечание);

// The archive's file is written under "<archive>.tmp-XXXXXX" (six letters or
// digits), a name no other file has, beside the archive.
inline constexpr const char* ПРИСТАВКА_ВРЕМЕННОГО_АРХИВА = ".tmp-";
inline constexpr int ЗНАКОВ_ИМЕНИ_ВРЕМЕННОГО = 6;

// Clears what a cut-off archive may have left beside the archive `архив`
// before a new one is written, as a save clears its temporary name: at
// "<archive>.tmp-XXXXXX" (the name a cut-off archive was written under) and
// at "<archive>.tmp" (the one name it had before) a file or a link is removed
// (the link itself, never what it leads to), a folder or anything else (a
// FIFO, a device) is kept aside under a dated name and told in `замечание`;
// "<archive>.tmp.XXXXXX" (the zip library's name for it before that) is
// removed when it is a regular file that is empty or begins as a zip file,
// and left as it is otherwise. The reason when "<archive>.tmp" stays taken.
std::optional<std::string> Убрать_остатки_архивирования(const QString& архив, std::string& замечание);

// Renames a file or folder; false (errno set) when it failed.
bool Переименовать(const QString& откуда, const QString& куда);
// A real folder stands at the path (not a link to one).
bool Папка_на_месте(const QString& путь);
