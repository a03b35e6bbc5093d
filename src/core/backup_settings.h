#pragma once
// What the archive, the restore and the choice of places for them take from
// the program: the volumes, the files of a module above this one that the
// archive carries, how what they wrote is put on the disk.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
