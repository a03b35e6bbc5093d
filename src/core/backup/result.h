#pragma once
// What an archive or a restore tells its caller, and the texts for the
// planner it is put together from.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/removal_note.h"

struct Итог_работы_с_архивом {
    bool успех = false;
    std::string файл;    // the archive written (archiving)
    std::string ошибка;  // what failed, as the planner is told it
    // What the planner is told besides, of a success too: the damaged files
    // that went into the archive or came back from it as they are, what was
    // left out of the archive, something found at a temporary name and kept
    // aside.
    std::string замечание;
    // Archiving: the data folder holds what the restore would refuse or what
    // the archive could not hold (an unreadable file, a link; named in
    // `ошибка`), not a fault of the place chosen for the archive.
    bool данные_не_восстановятся = false;
    // A restore refused for a cause that is not the archive: the copy cannot
    // be made beside the data folder (a folder the planner may not write, too
    // little room, a failing disk), a disk is mounted on the data folder, the
    // archive file cannot be opened (no access to it) or it lies where the
    // restore replaces. The planner is told `ошибка` first, never a damaged
    // archive; the cause is outside the program and stays until the planner
    // changes something.
    bool причина_не_в_архиве = false;
    // A restore: the old data folder it moved aside (a real folder at
    // "<папка>.restore-old"), left for Убрать_прежние_данные once the planner
    // is told and the restored data are read (or kept by
    // Сохранить_прежние_данные when they cannot be); empty when there is none.
    std::string прежние_данные;
};

// A failure, with what the planner is told besides.
Итог_работы_с_архивом Неудача(std::string ошибка, std::string замечание = {});

// Adds a paragraph to a text for the planner, a blank line after the one
// before.
void Добавить_абзац(std::string& текст, const std::string& абзац);
// Every one of the names, each on its own line after the sentence that
// introduces them.
std::string Перечень(const std::vector<std::string>& что);
// "1000 байт".
std::string Размер_текстом(std::uint64_t байт);
// Tells in `замечание` that what stood at a name of the program's own (a
// file, a folder, … that the program never leaves there) is kept aside under
// `отложено`; `папка`: it is a folder.
void Сказать_об_отложенном(const QString& путь, bool папка, const QString& отложено, std::string& замечание);
// The words for what a restore left at one of its names: `прежние_данные`,
// the planner's previous data; `на_месте`: left at that name, where the next
// start tries to remove it again (else kept aside under a dated name, or gone).
Слова_об_удалении Слова_о_восстановлении(bool прежние_данные, bool на_месте);
// Tells in `замечание` that what a restore left at one of its names (путь)
// could not be removed whole and is kept aside under `отложено`: what went,
// what stays and where (Об_оставленном_удалением); `прежние_данные`: it is
// the planner's previous data (the old data folder a restore moved aside),
// named as such.
void Сказать_о_неудаленном(const QString& путь, const QString& отложено, const Итог_удаления_папки& итог,
                           bool прежние_данные, std::string& замечание);
