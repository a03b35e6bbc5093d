#pragma once
// Archive and restore of the whole data folder as one zip file.
//
// The archive holds every file and folder under the data folder as entries
// "Korvan_Lab/Korvan_Scheduler_059_Vesk/<path>" with UTF-8 names and the
// permission bits of each (a Unix archive's external attributes). It is
// written under a temporary name, put on the disk, renamed and its folder put
// on the disk, so a failed archive never leaves a file that looks like a good
// one, and an archive reported made is on the disk.
//
// A restore reads only entries that lie under
// "Korvan_Lab/Korvan_Scheduler_059_Vesk/" (any folders before "Korvan_Lab/"
// are dropped, backslashes count as separators; names are read as the zip
// layer reads them, platform::zip_entry_name; names without the UTF-8 flag
// are read in the code page, 866, 1251 or KOI8-R, under which the group
// folders bear the group names of the archive's own support file, and an
// archive where none does is refused as in an unknown encoding); two entries of
// one name, an entry with "..", an absolute path, a drive
// letter, a symbolic link or another special file (FIFO, device, socket), or
// the note of a cut-off group operation (Group_operation.pending, in any
// letter case, as a file or a folder) refuses the whole archive, and so does an entry larger than the program ever
// writes at its place or a total above what a full data folder can hold; the
// sizes the archive declares are checked, together with the free space, before
// a byte is written, and the bytes really unpacked are counted as they come.
// It extracts into a temporary folder beside the data folder
// ("<папка>.restore-part"), checks the extracted data as start-up reads them
// (the support record, its version stamp, every month of every group and the
// modules' own files), puts everything written on the disk in one step,
// renames the folder to "<папка>.restore-new" (so that name always holds a
// complete restored copy) and only then swaps the folders, so any failure, and
// a program killed or a power cut in the middle, leave either the old or the
// new folder whole. Files and folders get the permission bits the archive
// holds for them (the default of a new file or folder where it holds none),
// under the user's umask: never wider than they were archived.
//
// These functions do only the file work; they run on a pool thread and touch
// no global record.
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
// The folder that takes the archive on the volume.
std::string Место_тома(const Том_для_архивирования& том);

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

// The places offered for the archive and searched for it: for each fixed
// volume its root when the user can write there, else the user's home folder
// when that lies on the volume (the volume whose mount point is the longest
// leading part of its path); a fixed volume with neither is left out.
// Removable volumes are offered as they are.
Тома_для_архивирования Места_для_архивирования(const Тома_для_архивирования& тома, const std::string& домашняя,
                                                const std::function<bool(const std::string&)>& можно_писать);
// The same for the volumes of Список_томов, the user's home folder and the
// check of the file system (tests install their own check).
Тома_для_архивирования Места_для_архивирования();
void Установить_проверку_записи(std::function<bool(const std::string& папка)> можно_писать);  // null: the real one
// The folders of those places, fixed volumes first.
std::vector<std::string> Папки_мест_для_архивирования();

inline constexpr const char* ИМЯ_АРХИВНОГО_ФАЙЛА = "Korvan_Scheduler_059_Vesk.zip";
// The archive at a volume's root.
std::string Имя_архивного_файла_тома(const std::string& корень);
// Where the search for an archive to restore starts: the first place that
// holds one, else the first place, else the home folder.
std::string Папка_поиска_архива();
// The data folder exists.
bool Есть_папка_с_данными();

struct Итог_работы_с_архивом {
    bool успех = false;
    std::string файл;    // the archive written (archiving)
    std::string ошибка;  // what failed, for the developer
    // What the planner is told besides, of a success too: the damaged files
    // that went into the archive or came back from it as they are, what was
    // left out of the archive, something found at a temporary name and kept
    // aside.
    std::string замечание;
    // Archiving: the data folder holds what the restore would refuse or what
    // the archive could not hold (an unreadable file, a link; named in
    // `ошибка`), not a fault of the place chosen for the archive.
    bool данные_не_восстановятся = false;
};

// Packs the folder into the archive (an existing archive is replaced only
// when the new one is complete and on the disk). What a cut-off archive left
// beside the archive (the zip library's "<archive>.tmp.XXXXXX") is removed
// first; a file or link at the temporary name "<archive>.tmp" is removed, a
// folder or anything else there is kept aside under a dated name and told.
// Every regular file of the data folder goes in, so a backup is made whatever
// the state of the data. The folder is walked once to list it (never through
// a link), the support file read and the restore's checks of the entries and
// of what the program could not start on applied (Проверить_папку_данных):
// those refuse the archive, naming the file, before a byte is written. Then
// each file is opened once, through the folder the walk holds open and never
// following a link nor waiting on a FIFO, is checked to be the file the walk
// listed, and is read once: the same bytes are checked as start-up reads them
// and compressed. A file that cannot be read is named with the system's
// reason and refuses the archive; a damaged file the program reports when it
// reads it and goes on with (a month, a journal, a five-two month, the number
// file) goes in as it is and is named in `замечание`, every one on its own
// line. Files and folders keep their modification times in the archive.
// A name that is not UTF-8 (a file brought from another system) is left out
// and named in `замечание` with its other bytes written as "\xE5".
// Links in the data folder are never followed: the program's data are its
// real files and folders. A link, a special file (FIFO, device, socket) or an
// unreadable file or folder at or under a name the program gives what it
// keeps aside (Имя_отложенного) is left out and named in `замечание`; any
// other link or special file refuses the archive, naming it, so that no
// backup lacks what a link leads to. A file larger than the restore takes at
// its place, or under a name the restore does not take, is left out and named.
Итог_работы_с_архивом Архивировать_папку(const std::string& папка, const std::string& архив);

// How the archive and the restore put what they wrote on the disk: the
// archive's file before its rename, its folder after it; the restored copy's
// file system once every file is written, the folder beside the data folder
// after each rename there. 0 or the system's error number. Tests install
// their own to see the order; null: Записать_на_диск and
// Записать_на_диск_файловую_систему.
enum class Что_записать_на_диск { Файл, Папка, Файловая_система };
void Установить_запись_на_диск_архива(std::function<int(const std::string& путь, Что_записать_на_диск что)> запись);

// The restore accepts only the archive of the fixed name in one of the places
// offered for archiving (Места_для_архивирования).
bool Имя_архива_для_восстановления_верно(const std::string& путь);
// The same with the list of places given (for tests).
bool Имя_архива_для_восстановления_верно(const std::string& путь, const std::vector<std::string>& корни);

// Where an entry goes: nullopt refuses the archive; an empty path is one of
// the two folders above the data (skipped); otherwise the path below the data
// folder ("Группа/202403.rspdat", "Группа/" for a folder).
std::optional<std::string> Путь_записи_в_папке_данных(const std::string& имя_записи);

// The most the program ever writes at a place of the data folder ("Группа/
// 202403.rspdat"): the size of its record, a journal up to the readers'
// limit; a file the program does not know gets the largest record's size.
std::uint64_t Предел_размера_записи(const std::string& путь);
// The most a whole data folder can hold: every group with its longest chain
// of months, its remembered month and its journals, the module files, the
// support and personnel-number files.
std::uint64_t Предел_размера_папки_данных();
// Reads the extracted data folder as start-up would: the support record and
// its version stamp, every month of every group (each group with at least one
// month), the change journals, the remembered month, the personnel-number file
// and the modules' files.
struct Проверка_папки_данных {
    // What the program cannot start on: no support file or a damaged one, one
    // of another version, a group without a month file, no personnel-number
    // file (the program always writes it). Names the file (below the folder)
    // and the field.
    std::optional<std::string> отказ;
    // The damaged files the program reports when it reads them and goes on
    // (a month, a journal, the remembered month, the number file, the
    // modules' files): "Кассиры/202404.rspdat (размер 1000 байт вместо …)".
    std::vector<std::string> поврежденные;
};
Проверка_папки_данных Проверить_папку_данных(const std::string& папка);

// The files of a module above this one (the five-two schedule) that the
// archive carries: their size limits and the check of the restored folder.
// The program installs it at start.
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
void Установить_проверку_файлов_модуля(Проверка_файлов_модуля проверка);

// Restores the folder from the archive (see above). Each entry is unpacked
// once into one buffer kept for the whole restore, checked from it as start-up
// reads it and written; files and folders get back the modification times
// the archive holds (folders once what they hold is written). The damaged
// files the program goes on with are restored as they are and named in
// `замечание`, each on its own line; the program reports them again when it
// reads them. An entry whose name cannot be read in the archive's encoding is
// left out and named the same way. The names it uses beside the
// data folder ("<папка>.restore-part", "<папка>.restore-new",
// "<папка>.restore-old") are examined
// without following links: a link there is removed as a link, a folder is
// what a restore left and is removed, anything else is kept aside under a
// dated name and told in `замечание`; nothing outside the data folder is
// written or removed through a link, and the data folder never becomes a
// link. An archive that lies in the data folder (or at those names), itself
// or through a link, is refused: the restore would delete it.
Итог_работы_с_архивом Восстановить_папку(const std::string& архив, const std::string& папка);
// Finishes a restore cut off between moving the old folder aside and putting
// the new one in place: the old data folder is put back when it is a real
// folder (never a link); otherwise the complete restored copy
// ("<папка>.restore-new") takes the data folder's place, so that a start
// never makes a fresh data set while one waits. Then clears the restore's
// names beside it as the restore does. Run at start-up; what was kept aside,
// in words for the planner (empty: nothing).
std::string Завершить_прерванное_восстановление(const std::string& папка);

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
