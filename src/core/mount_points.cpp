/*
 * Tells whether an entry, open as a descriptor, is mounted over relative to the folder that holds
 * it. Смонтировано first compares devices, then mount ids taken from statx or /proc/self/fdinfo as
 * the sources allow. Only when an id stays unknown does it look for the entry's path among the
 * mount points /proc/self/mountinfo lists. That list is read at the first such fallback and kept
 * in точки_ for the object's life.
 */
#include "core/mount_points.h"

#include <QFile>
#include <QList>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mount id statx() tells for the open fd; nullopt where this kernel does not.
std::optional<unsigned long long> Номер_по_statx(int fd) {
    struct statx св {};
    // An empty path with AT_EMPTY_PATH looks at the descriptor itself; the mask is checked because
    // a successful call may still leave the mount id unfilled.
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &св) != 0 || !(св.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    return св.stx_mnt_id;
}

// The "mnt_id:" line of /proc/self/fdinfo/<fd>; nullopt where there is none.
std::optional<unsigned long long> Номер_по_fdinfo(int fd) {
    QFile файл(QString("/proc/self/fdinfo/%1").arg(fd));
    if (!файл.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& строка : файл.readAll().split('\n')) {
        if (!строка.startsWith("mnt_id:")) continue;
        bool число = false;
        // mid(7) skips the seven bytes of "mnt_id:"; a line whose rest is no number is passed over
        // and later lines are tried.
        const unsigned long long номер = строка.mid(7).trimmed().toULongLong(&число);
        if (число) return номер;
    }
    return std::nullopt;
}

// A path of mountinfo with its octal escapes ("\040" for a space) decoded.
QByteArray Раскрыть_экранирование(const QByteArray& поле) {
    QByteArray путь;
    for (qsizetype i = 0; i < поле.size(); ++i) {
        // Example: "a\040b" gives "a b"; a backslash without three octal digits after it is copied
        // as it is.
        if (поле[i] == '\\' && i + 3 < поле.size()) {
            const QByteArray цифры = поле.mid(i + 1, 3);
            bool восьмеричное = цифры.size() == 3;
            for (const char c : цифры) восьмеричное = восьмеричное && c >= '0' && c <= '7';
            if (восьмеричное) {
                путь += static_cast<char>(цифры.toInt(nullptr, 8));
                i += 3;
                continue;
            }
        }
        путь += поле[i];
    }
    return путь;
}

// Every mount point /proc/self/mountinfo lists (its fifth field).
QSet<QByteArray> Точки_монтирования() {
    QSet<QByteArray> точки;
    QFile файл("/proc/self/mountinfo");
    if (!файл.open(QIODevice::ReadOnly)) return точки;
    for (const QByteArray& строка : файл.readAll().split('\n')) {
        const QList<QByteArray> поля = строка.split(' ');
        if (поля.size() >= 5) точки.insert(Раскрыть_экранирование(поля[4]));
    }
    return точки;
}

}  // namespace

Границы_монтирования::Границы_монтирования(Источники_монтирования источники) : источники_(источники) {}

std::optional<unsigned long long> Границы_монтирования::номер_монтирования(int fd) const {
    if (источники_.statx)
        if (const auto номер = Номер_по_statx(fd)) return номер;
    if (источники_.fdinfo)
        if (const auto номер = Номер_по_fdinfo(fd)) return номер;
    return std::nullopt;
}

bool Границы_монтирования::точка_монтирования(int fd) {
    char путь[4096];
    const ssize_t длина = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), путь, sizeof путь);
    // readlink adds no NUL, and a length equal to the buffer may be cut short; a target not
    // starting with '/' is no path, so both give false.
    if (длина <= 0 || длина >= static_cast<ssize_t>(sizeof путь) || путь[0] != '/') return false;
    if (!точки_) точки_ = Точки_монтирования();
    return точки_->contains(QByteArray(путь, длина));
}

bool Границы_монтирования::Смонтировано(int родитель, int fd) {
    struct stat своё {}, папки {};
    if (::fstat(fd, &своё) != 0 || ::fstat(родитель, &папки) != 0) return false;
    if (своё.st_dev != папки.st_dev) return true;
    const auto номер = номер_монтирования(fd);
    const auto номер_папки = номер ? номер_монтирования(родитель) : std::nullopt;
    // Same device but ids such as 30 and 31 mean a bind mount over the entry.
    if (номер && номер_папки) return *номер != *номер_папки;
    return точка_монтирования(fd);
}
