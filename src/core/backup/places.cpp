/*
 * Lists the mounted volumes, or the settings' own list, and picks the places on them where an
 * archive may go. A fixed volume offers its root, or the home folder on it, when writable;
 * removable volumes are offered as they are; nothing inside the data folder is offered. The data
 * folder is measured once as a Папка_на_деле, holding its real path and the device and inode of
 * each folder its walk reports, and each candidate is tested against it. The same list of places
 * yields the archive's path, the folder where a restore's search starts, and the check of an
 * archive chosen for restore.
 */
#include "core/backup/places.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/folder_check.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/folder_walk.h"

namespace {

// File systems that hold no data of the user's.
constexpr const char* ПСЕВДО_ФАЙЛОВЫЕ_СИСТЕМЫ[] = {
    "proc",   "sysfs",    "tmpfs",    "devtmpfs", "devpts",     "cgroup",  "cgroup2", "overlay",
    "squashfs", "autofs", "securityfs", "debugfs", "tracefs",   "configfs", "fusectl", "mqueue",
    "pstore", "bpf",      "hugetlbfs", "binfmt_misc", "efivarfs", "ramfs",  "nsfs"};

// Volumes are dropped by exact file-system type and by mount-point prefix. Removable ones are
// those under /media/ or /run/media/. The place is left empty, which Место_тома reads as the root.
Тома_для_архивирования Настоящие_тома() {
    Тома_для_архивирования т;
    for (const QStorageInfo& том : QStorageInfo::mountedVolumes()) {
        if (!том.isValid() || !том.isReady() || том.isReadOnly()) continue;
        const QByteArray тип = том.fileSystemType();
        if (std::any_of(std::begin(ПСЕВДО_ФАЙЛОВЫЕ_СИСТЕМЫ), std::end(ПСЕВДО_ФАЙЛОВЫЕ_СИСТЕМЫ),
                        [&](const char* псевдо) { return тип == псевдо; }))
            continue;
        const QString корень = том.rootPath();
        if (корень.startsWith("/proc") || корень.startsWith("/sys") || корень.startsWith("/dev") ||
            корень.startsWith("/run/user") || корень == "/boot" || корень.startsWith("/boot/") ||
            корень.startsWith("/snap/"))
            continue;
        Том_для_архивирования в{корень.toStdString(), том.displayName().toStdString(), {}};
        if (корень.startsWith("/media/") || корень.startsWith("/run/media/"))
            т.съемные.push_back(std::move(в));
        else
            т.несъемные.push_back(std::move(в));
    }
    return т;
}

}  // namespace

Тома_для_архивирования Список_томов(const Настройки_архива& настройки) {
    // A list given by the settings is used as it is, without these filters.
    return настройки.источник_томов ? настройки.источник_томов() : Настоящие_тома();
}

std::vector<Том_для_архивирования> Список_несъемных_дисков(const Настройки_архива& настройки) {
    return Список_томов(настройки).несъемные;
}
std::vector<Том_для_архивирования> Список_съемных_дисков(const Настройки_архива& настройки) {
    return Список_томов(настройки).съемные;
}

std::string Место_тома(const Том_для_архивирования& том) { return том.место.empty() ? том.корень : том.место; }

QString Чистый_путь(const std::string& путь) { return QDir::cleanPath(QString::fromStdString(путь)); }

// A purely textual check in which no link is resolved. The added '/' keeps "/data2" out of
// "/data". A folder already ending in '/', such as "/", contains every absolute path.
bool Лежит_в(const QString& путь, const QString& папка) {
    if (путь == папка) return true;
    return путь.startsWith(папка.endsWith('/') ? папка : папка + '/');
}

namespace {
// The real path: links followed, "." and ".." gone; a path that does not
// exist clean, as it is.
QString Настоящий_путь(const QString& путь) {
    const QString канонический = QFileInfo(путь).canonicalFilePath();
    return канонический.isEmpty() ? QDir::cleanPath(путь) : канонический;
}
}  // namespace

// When the real path is not a directory, папки_ stays empty and Содержит falls back to comparing
// paths. Otherwise only folders from the walk are recorded, and Свои_папки_данных is passed so the
// program's own folders are walked too.
Папка_на_деле::Папка_на_деле(const QString& папка) : путь_(Настоящий_путь(папка)) {
    struct stat сведения {};
    if (::stat(QFile::encodeName(путь_).constData(), &сведения) != 0 || !S_ISDIR(сведения.st_mode)) return;
    папки_.emplace(сведения.st_dev, сведения.st_ino);
    Обойти_папку(путь_, [&](const Запись_обхода& з) {
        if (!з.папка()) return false;
        папки_.emplace(з.сведения.st_dev, з.сведения.st_ino);
        return true;
    }, Свои_папки_данных(путь_));
}

// Compares real paths as text first. Then, if the folder was read, it compares device and inode,
// which catches "/mnt/x/arch" when "/mnt/x" is a bind mount of a folder inside the data folder.
bool Папка_на_деле::Содержит(const QString& путь) const {
    const QString настоящий = Настоящий_путь(путь);
    if (Лежит_в(настоящий, путь_)) return true;
    if (папки_.empty()) return false;
    // Each folder above the path by the names given (a link among them
    // followed) and by its real path.
    for (QString п : {QDir::cleanPath(QFileInfo(путь).absoluteFilePath()), настоящий}) {
        for (;;) {
            struct stat сведения {};
            if (::stat(QFile::encodeName(п).constData(), &сведения) == 0 && S_ISDIR(сведения.st_mode) &&
                папки_.contains({сведения.st_dev, сведения.st_ino}))
                return true;
            // Steps to the parent. "/a/b" is followed by "/a" and then "/", after which the loop
            // stops.
            const qsizetype разделитель = п.lastIndexOf('/');
            if (разделитель < 0 || п == "/") break;
            п = разделитель == 0 ? QStringLiteral("/") : п.left(разделитель);
        }
    }
    return false;
}

bool Лежит_в_на_деле(const QString& путь, const QString& папка) { return Папка_на_деле(папка).Содержит(путь); }

Тома_для_архивирования Места_для_архивирования(const Тома_для_архивирования& тома, const std::string& домашняя,
                                                const std::function<bool(const std::string&)>& можно_писать,
                                                const std::string& папка_данных) {
    // An empty data-folder path excludes nothing. The folder is walked once here, not once per
    // candidate.
    const std::optional<Папка_на_деле> данные =
        папка_данных.empty() ? std::nullopt : std::optional<Папка_на_деле>(QString::fromStdString(папка_данных));
    const auto в_папке_данных = [&](const std::string& место) {
        return данные && данные->Содержит(QString::fromStdString(место));
    };
    // With no home folder, том_дома stays empty and the home fallback never applies.
    const QString дом = домашняя.empty() ? QString() : Чистый_путь(домашняя);
    // The volume of the home folder: the longest mount point it lies in.
    QString том_дома;
    // Both lists are searched. With roots "/" and "/home", the home folder "/home/u" picks "/home"
    // because it is longer.
    for (const auto* список : {&тома.несъемные, &тома.съемные})
        for (const auto& т : *список) {
            const QString корень = Чистый_путь(т.корень);
            if (!дом.isEmpty() && Лежит_в(дом, корень) && корень.size() > том_дома.size()) том_дома = корень;
        }
    Тома_для_архивирования места;
    // A writable root offers itself, with any place it was given cleared. Otherwise the home
    // volume offers home if home is writable, and any other volume is dropped. A place inside the
    // data folder is dropped last.
    for (const auto& т : тома.несъемные) {
        Том_для_архивирования место = т;
        if (можно_писать(т.корень)) {
            место.место.clear();
        } else if (!том_дома.isEmpty() && Чистый_путь(т.корень) == том_дома && можно_писать(дом.toStdString())) {
            место.место = дом.toStdString();
        } else {
            continue;
        }
        if (в_папке_данных(Место_тома(место))) continue;
        места.несъемные.push_back(std::move(место));
    }
    // Removable volumes are checked only against the data folder, never for writing.
    for (const auto& т : тома.съемные)
        if (!в_папке_данных(Место_тома(т))) места.съемные.push_back(т);
    return места;
}

Тома_для_архивирования Места_для_архивирования(const Настройки_архива& настройки) {
    std::function<bool(const std::string&)> можно_писать = настройки.можно_писать;
    // The default check needs a folder with write and search permission, since both are needed to
    // create the archive inside it.
    if (!можно_писать)
        можно_писать = [](const std::string& папка) {
            const QByteArray имя = QFile::encodeName(QString::fromStdString(папка));
            return QFileInfo(QString::fromStdString(папка)).isDir() && ::access(имя.constData(), W_OK | X_OK) == 0;
        };
    return Места_для_архивирования(Список_томов(настройки), QDir::homePath().toStdString(), можно_писать,
                                   В_путь(Папка_данных()).toStdString());
}

// Fixed places come first, which is the order Папка_поиска_архива searches in.
std::vector<std::string> Папки_мест_для_архивирования(const Настройки_архива& настройки) {
    std::vector<std::string> папки;
    const auto места = Места_для_архивирования(настройки);
    for (const auto& т : места.несъемные) папки.push_back(Место_тома(т));
    for (const auto& т : места.съемные) папки.push_back(Место_тома(т));
    return папки;
}

// cleanPath drops a trailing '/' except on "/", so one is added back only when missing. "/" then
// gives "/Korvan_Scheduler_059_Vesk.zip" with no doubled slash.
std::string Имя_архивного_файла_тома(const std::string& корень) {
    QString к = QDir::cleanPath(QString::fromStdString(корень));
    if (!к.endsWith('/')) к += '/';
    return (к + ИМЯ_АРХИВНОГО_ФАЙЛА).toStdString();
}

std::string Папка_поиска_архива(const Настройки_архива& настройки) {
    const auto папки = Папки_мест_для_архивирования(настройки);
    for (const auto& п : папки)
        if (QFileInfo::exists(QString::fromStdString(Имя_архивного_файла_тома(п)))) return п;
    return папки.empty() ? QDir::homePath().toStdString() : папки.front();
}

bool Есть_папка_с_данными() { return QFileInfo(В_путь(Папка_данных())).isDir(); }

// The name must match exactly, and the file's folder must equal a cleaned place as text, so an
// archive in a subfolder of a place is refused. A relative path is made absolute from the current
// folder.
bool Имя_архива_для_восстановления_верно(const std::string& путь, const std::vector<std::string>& корни) {
    const QFileInfo файл(QString::fromStdString(путь));
    if (файл.fileName() != ИМЯ_АРХИВНОГО_ФАЙЛА) return false;
    const QString папка = QDir::cleanPath(файл.absolutePath());
    for (const auto& корень : корни)
        if (QDir::cleanPath(QString::fromStdString(корень)) == папка) return true;
    return false;
}

// The places are computed afresh, so an archive at a place that is no longer offered is refused.
bool Имя_архива_для_восстановления_верно(const std::string& путь, const Настройки_архива& настройки) {
    return Имя_архива_для_восстановления_верно(путь, Папки_мест_для_архивирования(настройки));
}
