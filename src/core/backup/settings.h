#pragma once
// What the archive, the restore and the choice of places for them take from
// their caller, in one value: the volumes, whether a folder can be written,
// the files of a module above this one that the archive carries, how what
// they wrote is put on the disk, the observers of their stages, whether the
// folders may be swapped in one step, and where the restore learns the
// mounts. The program builds its own at start (app/archive_settings.h) and
// hands it to every call; a test builds its own.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/mount_points.h"

// A volume that can take the archive, in place of a drive letter.
struct Том_для_архивирования {
    std::string корень;    // the mount point
    std::string название;  // the volume's label, may be empty
    // Where the archive goes on the volume: its root, or the user's home
    // folder when the root cannot be written. Empty: the root.
    std::string место;
};

struct Тома_для_архивирования {
    std::vector<Том_для_архивирования> несъемные;
    std::vector<Том_для_архивирования> съемные;
};

// The files of a module above this one (the five-two schedule) that the
// archive carries: their size limits and the check of the restored folder.
struct Проверка_файлов_модуля {
    // nullopt: not the module's file.
    std::function<std::optional<std::uint64_t>(const std::string& путь_в_папке)> предел_записи;
    std::uint64_t предел_всего = 0;
    // Why the module's file at the path (below the data folder) is damaged,
    // from its bytes as the archive or the restore read them once ("размер
    // 10 байт вместо 20", "<поле> = <значение>"); nullopt when it is whole or
    // not the module's. The module reports a damaged file when it reads it and
    // goes on.
    std::function<std::optional<std::string>(const std::string& путь_в_папке, const char* байты,
                                             std::size_t размер)>
        проверить_файл;
};

// What the archive and the restore put on the disk: the archive's file before
// its rename, its folder after it; the restored copy's file system once every
// file is written, the folder beside the data folder after each rename there.
enum class Что_записать_на_диск { Файл, Папка, Файловая_система };

struct Настройки_архива {
    // The volumes that can take the archive; null: the mounted ones.
    std::function<Тома_для_архивирования()> источник_томов;
    // Whether the user can write into a folder; null: the file system's answer.
    std::function<bool(const std::string& папка)> можно_писать;
    // The module files the archive carries and the restore checks.
    Проверка_файлов_модуля проверка_модуля;
    // How the archive and the restore put what they wrote on the disk: 0 or
    // the system's error number. Tests give their own to see the order; null:
    // Записать_на_диск and Записать_на_диск_файловую_систему.
    std::function<int(const std::string& путь, Что_записать_на_диск что)> запись_на_диск;
    // Stages of an archive: "перечислено" once the walk has listed the folder
    // and before the first file is opened and read (tests change the folder
    // there).
    std::function<void(const std::string& этап)> наблюдатель_архивирования;
    // Stages of a restore (tests stop a restore there): "записано: <path below
    // the folder>" for each extracted file and folder written, "извлечено" (the
    // complete copy on the disk under "<папка>.restore-new"), "отложено" (the
    // old folder moved aside), "заменено".
    std::function<void(const std::string& этап)> наблюдатель_восстановления;
    // The folders are swapped in one step where the file system allows it;
    // tests turn it off to go through the two renames that file systems
    // without it take.
    bool обмен_папок = true;
    // Where the restore (and the start's finishing of one cut off) learns
    // what is mounted where, for every judgement it makes: the data folder
    // and its own names beside it, the removals of what it leaves. The
    // program uses all; tests take some away, or all, to see what is done
    // where nothing can tell.
    Источники_монтирования источники_монтирования;
};

// Puts what was written on the disk as the settings say; a file through `fd`,
// the descriptor that wrote it, when one is given. 0 or the system's error
// number.
int Записать_на_диск_архива(const Настройки_архива& настройки, const QString& путь, Что_записать_на_диск что,
                            int fd = -1);
// Tells the observer, when there is one, the stage reached.
void Сообщить_этап(const std::function<void(const std::string&)>& наблюдатель, const std::string& этап);
