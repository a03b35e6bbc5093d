#include "platform/mount_points.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The lstat fields of a statx().
void В_stat(const struct statx& x, struct stat& s) {
    s = {};
    s.st_dev = makedev(x.stx_dev_major, x.stx_dev_minor);
    s.st_ino = x.stx_ino;
    s.st_mode = x.stx_mode;
    s.st_nlink = x.stx_nlink;
    s.st_uid = x.stx_uid;
    s.st_gid = x.stx_gid;
    s.st_rdev = makedev(x.stx_rdev_major, x.stx_rdev_minor);
    s.st_size = static_cast<off_t>(x.stx_size);
    s.st_blksize = static_cast<blksize_t>(x.stx_blksize);
    s.st_blocks = static_cast<blkcnt_t>(x.stx_blocks);
    s.st_atim = {x.stx_atime.tv_sec, x.stx_atime.tv_nsec};
    s.st_mtim = {x.stx_mtime.tv_sec, x.stx_mtime.tv_nsec};
    s.st_ctim = {x.stx_ctime.tv_sec, x.stx_ctime.tv_nsec};
}

// The "mnt_id:" line of /proc/self/fdinfo/<fd>; nullopt where there is none.
std::optional<unsigned long long> Номер_по_fdinfo(int fd) {
    QFile файл(QString("/proc/self/fdinfo/%1").arg(fd));
    if (!файл.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& строка : файл.readAll().split('\n')) {
        if (!строка.startsWith("mnt_id:")) continue;
        bool число = false;
        const unsigned long long номер = строка.mid(7).trimmed().toULongLong(&число);
        if (число) return номер;
    }
    return std::nullopt;
}

// A handle that only names the file, never to open it by (Linux 6.5 on):
// file systems that give no handles to open by, an overlay's among them,
// give this one.
#ifndef AT_HANDLE_FID
#define AT_HANDLE_FID 0x200
#endif

// The mount id name_to_handle_at() gives for the open fd. A handle of no
// bytes is asked for: the call then fails with EOVERFLOW, and still tells
// the mount. Where the file system gives no handle to open by, a handle that
// only names the file is asked for; one that gives neither tells nothing.
std::optional<unsigned long long> Номер_по_дескриптору(int fd) {
    for (const int как : {AT_EMPTY_PATH, AT_EMPTY_PATH | AT_HANDLE_FID}) {
        file_handle ручка{};
        ручка.handle_bytes = 0;
        int номер = -1;
        if (::name_to_handle_at(fd, "", &ручка, &номер, как) == 0 || errno == EOVERFLOW) {
            if (номер < 0) return std::nullopt;
            return static_cast<unsigned long long>(номер);
        }
        if (errno != EOPNOTSUPP) return std::nullopt;
    }
    return std::nullopt;
}

// A path of mountinfo with its octal escapes ("\040" for a space) decoded.
QByteArray Раскрыть_экранирование(const QByteArray& поле) {
    QByteArray путь;
    for (qsizetype i = 0; i < поле.size(); ++i) {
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

// Opens the folder at an absolute path of any length (O_PATH): at once below
// PATH_MAX, else a piece of it at a time. -1 (errno set) where it cannot.
int Открыть_папку_по_пути(const QByteArray& путь) {
    constexpr int КАК = O_PATH | O_DIRECTORY | O_CLOEXEC;
    if (путь.size() < PATH_MAX) return ::open(путь.constData(), КАК);
    int fd = ::open("/", КАК);
    for (qsizetype от = 1; fd >= 0 && от < путь.size();) {
        qsizetype до = путь.size();
        if (до - от >= PATH_MAX) {
            до = путь.lastIndexOf('/', от + PATH_MAX - 1);
            if (до <= от) {
                ::close(fd);
                errno = ENAMETOOLONG;
                return -1;
            }
        }
        const int следующая = ::openat(fd, путь.mid(от, до - от).constData(), КАК);
        const int номер = errno;
        ::close(fd);
        errno = номер;
        fd = следующая;
        от = до + 1;
    }
    return fd;
}

}  // namespace

Границы_монтирования::Границы_монтирования(Источники_монтирования источники) : источники_(источники) {}

bool Границы_монтирования::Осмотреть(int папка, const char* имя, Сведения_о_месте& место) const {
    struct statx x {};
    const int как = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (*имя == '\0' ? AT_EMPTY_PATH : 0);
    if (::statx(папка, имя, как, STATX_BASIC_STATS | STATX_MNT_ID, &x) != 0) return false;
    В_stat(x, место.сведения);
    место.монтирование.reset();
    if (источники_.statx && (x.stx_mask & STATX_MNT_ID)) место.монтирование = x.stx_mnt_id;
    return true;
}

bool Границы_монтирования::Принять_папку(int fd, Папка_монтирования& папка) const {
    папка.fd = fd;
    папка.запасной_номер.reset();
    return Осмотреть(fd, "", папка.место);
}

std::optional<unsigned long long> Границы_монтирования::запасной_номер(int fd) const {
    if (источники_.fdinfo)
        if (const auto номер = Номер_по_fdinfo(fd)) return номер;
    if (источники_.дескриптор)
        if (const auto номер = Номер_по_дескриптору(fd)) return номер;
    return std::nullopt;
}

Монтирование Границы_монтирования::Смонтировано(Папка_монтирования& папка, const char* имя, Сведения_о_месте& место,
                                                int fd) {
    const auto другое_устройство = [&] {
        return S_ISDIR(место.сведения.st_mode) && место.сведения.st_dev != папка.место.сведения.st_dev;
    };
    if (другое_устройство()) return Монтирование::есть;
    if (место.монтирование && папка.место.монтирование)
        return *место.монтирование == *папка.место.монтирование ? Монтирование::нет : Монтирование::есть;

    // The fallbacks: first those that ask a descriptor of the entry.
    if (источники_.fdinfo || источники_.дескриптор) {
        int своё = fd;
        if (своё < 0) {
            своё = ::openat(папка.fd, имя, O_PATH | O_NOFOLLOW | O_CLOEXEC);
            // What is there now is what is judged.
            Сведения_о_месте теперь;
            if (своё >= 0 && Осмотреть(своё, "", теперь) && Тождество(теперь.сведения) != Тождество(место.сведения)) {
                место = теперь;
                if (другое_устройство()) {
                    ::close(своё);
                    return Монтирование::есть;
                }
            }
        }
        std::optional<unsigned long long> номер = своё >= 0 ? запасной_номер(своё) : std::nullopt;
        if (своё >= 0 && fd < 0) ::close(своё);
        if (!номер) номер = место.монтирование;
        if (номер) {
            std::optional<unsigned long long> номер_папки = папка.место.монтирование;
            if (!номер_папки) {
                if (!папка.запасной_номер) папка.запасной_номер = запасной_номер(папка.fd);
                номер_папки = *папка.запасной_номер;
            }
            if (номер_папки) return *номер == *номер_папки ? Монтирование::нет : Монтирование::есть;
        }
    }
    return по_списку(папка, имя, место.сведения);
}

// The last source: the mount points mountinfo lists, read anew each time (a
// mount made since counts). The entry is one where the place of a mount point
// of its name is this very folder (its device and inode) and what stands
// there is the entry: no path of the entry is needed, so its length does not
// matter. "нет" only where every such mount point could be looked at.
Монтирование Границы_монтирования::по_списку(const Папка_монтирования& папка, const char* имя,
                                             const struct stat& св) const {
    if (!источники_.mountinfo) return Монтирование::неясно;
    QFile файл("/proc/self/mountinfo");
    if (!файл.open(QIODevice::ReadOnly)) return Монтирование::неясно;
    const QByteArray список = файл.readAll();
    if (список.isEmpty()) return Монтирование::неясно;
    const QByteArray хвост = QByteArray("/") + имя;
    bool все_осмотрены = true;
    for (const QByteArray& строка : список.split('\n')) {
        const QList<QByteArray> поля = строка.split(' ');
        if (поля.size() < 5) continue;
        const QByteArray точка = Раскрыть_экранирование(поля[4]);
        if (!точка.endsWith(хвост)) continue;
        const QByteArray выше = точка.left(точка.size() - хвост.size());
        const int fd = Открыть_папку_по_пути(выше.isEmpty() ? QByteArray("/") : выше);
        struct stat у_выше {}, у_точки {};
        const bool осмотрена =
            fd >= 0 && ::fstat(fd, &у_выше) == 0 && ::fstatat(fd, имя, &у_точки, AT_SYMLINK_NOFOLLOW) == 0;
        const int номер = errno;
        if (fd >= 0) ::close(fd);
        if (!осмотрена) {
            // Gone since: no mount point there any more.
            if (номер != ENOENT && номер != ENOTDIR) все_осмотрены = false;
            continue;
        }
        if (Тождество(у_выше) == Тождество(папка.место.сведения) && Тождество(у_точки) == Тождество(св))
            return Монтирование::есть;
    }
    return все_осмотрены ? Монтирование::нет : Монтирование::неясно;
}

QByteArray Чистый_путь(const QByteArray& путь) {
    if (путь.isEmpty()) return путь;
    const bool от_корня = путь.startsWith('/');
    QList<QByteArray> имена;
    for (const QByteArray& имя : путь.split('/')) {
        if (имя.isEmpty() || имя == ".") continue;
        if (имя == ".." && !имена.isEmpty() && имена.back() != "..") {
            имена.pop_back();
            continue;
        }
        // Nothing is above the root.
        if (имя == ".." && от_корня) continue;
        имена << имя;
    }
    const QByteArray итог = (от_корня ? "/" : "") + имена.join('/');
    return итог.isEmpty() ? QByteArray(".") : итог;
}

Место_по_пути::Место_по_пути(const QString& путь, Границы_монтирования& границы)
    : Место_по_пути(QFile::encodeName(QDir::cleanPath(путь)), границы) {}

Место_по_пути::Место_по_пути(const QByteArray& путь_, Границы_монтирования& границы) {
    const QByteArray путь = Чистый_путь(путь_);
    const qsizetype черта = путь.lastIndexOf('/');
    имя = путь.mid(черта + 1);
    if (имя.isEmpty() || имя == "." || имя == "..") {
        номер = EINVAL;
        return;
    }
    const QByteArray выше = черта < 0 ? QByteArray(".") : черта == 0 ? QByteArray("/") : путь.left(черта);
    // The folder above as the caller names it, a link on the way included.
    const int папка_fd = ::open(выше.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (папка_fd < 0 || !границы.Принять_папку(папка_fd, папка)) {
        номер = errno;
        return;
    }
    fd = ::openat(папка.fd, имя.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || !границы.Осмотреть(fd, "", место)) {
        номер = errno;
        return;
    }
    монтирование = границы.Смонтировано(папка, имя.constData(), место, fd);
}

Место_по_пути::~Место_по_пути() {
    if (fd >= 0) ::close(fd);
    if (папка.fd >= 0) ::close(папка.fd);
}

Монтирование Монтирование_на_месте(const QString& путь, Источники_монтирования источники) {
    Границы_монтирования границы(источники);
    const Место_по_пути место(путь, границы);
    return место.номер == 0 ? место.монтирование : Монтирование::нет;
}

bool Смонтировано_на_месте(const QString& путь, Источники_монтирования источники) {
    return Монтирование_на_месте(путь, источники) == Монтирование::есть;
}
