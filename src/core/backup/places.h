#pragma once
// Where an archive of the data folder goes and where a restore looks for one:
// the volumes, the places on them the user can write, the archive's fixed
// name, and the check of the archive chosen for a restore.
#include <QString>
#include <functional>
#include <set>
#include <sys/types.h>
#include <utility>
#include <string>
#include <vector>

#include "core/backup/settings.h"

// The folder that takes the archive on the volume.
std::string Место_тома(const Том_для_архивирования& том);

// The writable, mounted volumes: removable ones are those mounted below
// /media or /run/media; pseudo and read-only file systems are left out.
// The settings' own list where they give one.
Тома_для_архивирования Список_томов(const Настройки_архива& настройки);
std::vector<Том_для_архивирования> Список_несъемных_дисков(const Настройки_архива& настройки);
std::vector<Том_для_архивирования> Список_съемных_дисков(const Настройки_архива& настройки);

// The places offered for the archive and searched for it: for each fixed
// volume its root when the user can write there, else the user's home folder
// when that lies on the volume (the volume whose mount point is the longest
// leading part of its path); a fixed volume with neither is left out.
// Removable volumes are offered as they are. No place is offered that is the
// data folder `папка_данных` or lies inside it, by their real paths or on the
// disk (Папка_на_деле: so a link, a disk mounted inside it or the folder or
// one of its folders mounted elsewhere hides nothing): an archive there would
// be archived with the folder, and the folder's restore would replace it.
Тома_для_архивирования Места_для_архивирования(const Тома_для_архивирования& тома, const std::string& домашняя,
                                                const std::function<bool(const std::string&)>& можно_писать,
                                                const std::string& папка_данных = {});
// The same for the volumes of Список_томов, the user's home folder, the
// check of the file system (or the settings' own check) and the data folder.
Тома_для_архивирования Места_для_архивирования(const Настройки_архива& настройки);
// The folders of those places, fixed volumes first.
std::vector<std::string> Папки_мест_для_архивирования(const Настройки_архива& настройки);

inline constexpr const char* ИМЯ_АРХИВНОГО_ФАЙЛА = "Korvan_Scheduler_059_Vesk.zip";
// The archive at a volume's root.
std::string Имя_архивного_файла_тома(const std::string& корень);
// Where the search for an archive to restore starts: the first place that
// holds one, else the first place, else the home folder.
std::string Папка_поиска_архива(const Настройки_архива& настройки);
// The data folder exists.
bool Есть_папка_с_данными();

// The restore accepts only the archive of the fixed name in one of the places
// offered for archiving (Места_для_архивирования).
bool Имя_архива_для_восстановления_верно(const std::string& путь, const Настройки_архива& настройки);
// The same with the list of places given (for tests).
bool Имя_архива_для_восстановления_верно(const std::string& путь, const std::vector<std::string>& корни);

// The path, cleaned (no "." or "..", no doubled or final separator).
QString Чистый_путь(const std::string& путь);
// The path lies in the folder (or is it); both clean.
bool Лежит_в(const QString& путь, const QString& папка);
// A folder as it stands on the disk, to tell whether a path lies in it
// whatever name it is reached by: the folder's real path, and the device and
// inode of the folder and of every folder the walk of it enters (the
// program's own folders, Свои_папки_данных, wherever they are mounted; never
// what else is mounted in it, which is another disk's or another folder's).
// Read once, when it is made.
class Папка_на_деле {
public:
    explicit Папка_на_деле(const QString& папка);
    // The path is the folder or lies in it: by their real paths (links
    // followed, "." and ".." gone; a path that does not exist is taken clean,
    // as it is), or the path or a folder above it, up to "/", by the names it
    // is given and by its real path, is the folder or one of its folders on
    // the disk (a bind mount of the folder or of a folder inside it, made
    // anywhere).
    bool Содержит(const QString& путь) const;

private:
    QString путь_;
    std::set<std::pair<dev_t, ino_t>> папки_;
};

// The same for one path.
bool Лежит_в_на_деле(const QString& путь, const QString& папка);
