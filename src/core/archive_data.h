#pragma once
// Archive and restore of the whole data folder as one zip file.
//
// The archive holds every file and folder under the data folder as entries
// "Korvan_Lab/Korvan_Scheduler_059_Vesk/<path>" with UTF-8 names. It is
// written under a temporary name and renamed when complete, so a failed
// archive never leaves a file that looks like a good one.
//
// A restore reads only entries that lie under
// "Korvan_Lab/Korvan_Scheduler_059_Vesk/" (any folders before "Korvan_Lab/"
// are dropped, backslashes count as separators; names without the UTF-8 flag
// are read as code page 866); an entry with "..", an absolute path, a drive
// letter or a symbolic link refuses the whole archive. It extracts into a
// temporary folder beside the data folder, checks the support file there and
// then swaps the folders, so any failure, and a program killed in the middle,
// leave either the old or the new folder whole.
//
// These functions do only the file work; they run on a pool thread and touch
// no global record.
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A volume that can take the archive, in place of a drive letter.
struct Том_для_архивирования {
    std::string корень;    // the mount point: the archive goes to its root
    std::string название;  // the volume's label, may be empty
};

struct Тома_для_архивирования {
    std::vector<Том_для_архивирования> несъемные;
    std::vector<Том_для_архивирования> съемные;
};

// The writable, mounted volumes: removable ones are those mounted below
// /media or /run/media; pseudo and read-only file systems are left out.
// Tests install their own list.
Тома_для_архивирования Список_томов();
void Установить_источник_томов(std::function<Тома_для_архивирования()> источник);  // null: the real volumes
std::vector<Том_для_архивирования> Список_несъемных_дисков();
std::vector<Том_для_архивирования> Список_съемных_дисков();

inline constexpr const char* ИМЯ_АРХИВНОГО_ФАЙЛА = "Korvan_Scheduler_059_Vesk.zip";
// The archive at a volume's root.
std::string Имя_архивного_файла_тома(const std::string& корень);
// The data folder exists.
bool Есть_папка_с_данными();

struct Итог_работы_с_архивом {
    bool успех = false;
    std::string файл;    // the archive written (archiving)
    std::string ошибка;  // what failed, for the developer
};

// Packs the folder into the archive (an existing archive is replaced only
// when the new one is complete).
Итог_работы_с_архивом Архивировать_папку(const std::string& папка, const std::string& архив);

// The restore accepts only the archive of the fixed name at the root of a
// volume (the folder part of the name is a mount point).
bool Имя_архива_для_восстановления_верно(const std::string& путь);
// The same with the list of mount points given (for tests).
bool Имя_архива_для_восстановления_верно(const std::string& путь, const std::vector<std::string>& корни);

// Where an entry goes: nullopt refuses the archive; an empty path is one of
// the two folders above the data (skipped); otherwise the path below the data
// folder ("Группа/202403.rspdat", "Группа/" for a folder).
std::optional<std::string> Путь_записи_в_папке_данных(const std::string& имя_записи);
// Code page 866 bytes as UTF-8.
std::string Из_CP866(const std::string& байты);

// Restores the folder from the archive (see above).
Итог_работы_с_архивом Восстановить_папку(const std::string& архив, const std::string& папка);
// Puts back the data folder when a restore was cut off between moving the old
// folder aside and putting the new one in place, and removes what a cut-off
// restore left beside it. Run at start-up.
void Завершить_прерванное_восстановление(const std::string& папка);

// Stages of a restore reported to an observer (tests stop a restore there):
// "извлечено", "отложено" (the old folder moved aside), "заменено".
void Установить_наблюдателя_восстановления(std::function<void(const std::string& этап)> наблюдатель);
// Tests turn the one-step swap off to go through the two renames that file
// systems without it take.
void Разрешить_обмен_папок(bool разрешить);
