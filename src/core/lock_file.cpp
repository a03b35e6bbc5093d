#include "core/lock_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/file_io.h"
#include "core/file_names.h"
#include "core/folder_access.h"
#include "platform/file_io.h"
#include "platform/system_error.h"

namespace {

// More than a lock file ever holds: what is longer is garbled.
constexpr qsizetype НАИБОЛЬШИЙ_ФАЙЛ_БЛОКИРОВКИ = 4096;
// How many times a take starts over when the name came to stand for another
// file while it was being locked (another program removed a lock in between).
constexpr int ПОПЫТОК_ЗАХВАТА = 8;
// A file of this program's that is to take the lock's place is made beside it
// under "<lock>.new-XXXXXX" (six letters or digits), a name no other file has.
constexpr char ПРИСТАВКА_НОВОГО[] = ".new-";
constexpr int ЗНАКОВ_НОВОГО = 6;
// How long a take that holds the file at the lock's name waits for a program's
// "<lock>.new-XXXXXX" held beside it to go, and how often it looks. A program
// putting its file in place holds one without the file at the name only for
// the few system calls of a take-over that finds the name taken meanwhile
// (its write and sync of a few lines, the exchange, the exchange back); one
// still held after the wait is a program's lock that stays there.
constexpr std::chrono::milliseconds ОЖИДАНИЕ_НОВОГО{2000};
constexpr std::chrono::milliseconds ШАГ_ОЖИДАНИЯ_НОВОГО{20};

QByteArray имя_в_системе(const std::string& путь) { return QFile::encodeName(В_путь(путь)); }

// The file name of the program this process runs (the second line).
QByteArray программа_этого_процесса() {
    char буфер[4096];
    const ssize_t n = ::readlink("/proc/self/exe", буфер, sizeof буфер);
    if (n < 0) return {};
    QByteArray путь(буфер, n);
    if (путь.endsWith(" (deleted)")) путь.chop(10);
    return путь.mid(путь.lastIndexOf('/') + 1);
}

// The computer a lock file's lines name: its name, and its machine id when
// the lines hold one (older lock files do not).
struct Компьютер_блокировки {
    QByteArray имя, машина;
};

// nullopt for lines that are not a lock's (empty, garbled, cut short).
std::optional<Компьютер_блокировки> компьютер_из_строк(const QByteArray& байты) {
    if (байты.isEmpty() || байты.size() > НАИБОЛЬШИЙ_ФАЙЛ_БЛОКИРОВКИ || !байты.endsWith('\n')) return std::nullopt;
    const QList<QByteArray> строки = байты.left(байты.size() - 1).split('\n');
    if (строки.size() < 3) return std::nullopt;
    bool число = false;
    if (строки[0].toLongLong(&число) <= 0 || !число) return std::nullopt;
    return Компьютер_блокировки{строки[2], строки.size() > 3 ? строки[3] : QByteArray()};
}

bool этот_компьютер(const Компьютер_блокировки& к) {
    const QByteArray машина = QSysInfo::machineUniqueId();
    if (!к.машина.isEmpty() && !машина.isEmpty()) return к.машина == машина;
    return к.имя.isEmpty() || к.имя == QSysInfo::machineHostName().toUtf8();
}

std::string что_стоит(const std::string& путь, const struct stat& св) {
    if (S_ISDIR(св.st_mode)) return "папка";
    if (S_ISFIFO(св.st_mode)) return "именованный канал (FIFO)";
    if (S_ISSOCK(св.st_mode)) return "сокет";
    if (S_ISCHR(св.st_mode) || S_ISBLK(св.st_mode)) return "файл устройства";
    if (S_ISLNK(св.st_mode)) {
        const QString цель = QFileInfo(В_путь(путь)).symLinkTarget();
        struct stat цели {};
        const bool есть = ::stat(имя_в_системе(путь).constData(), &цели) == 0;
        return "символическая ссылка на " + цель.toStdString() + (есть ? "" : " (ее цели нет)");
    }
    return "не обычный файл";
}

Захват_блокировки итог(Итог_захвата_блокировки вид) {
    Захват_блокировки з;
    з.итог = вид;
    return з;
}

Захват_блокировки с_причиной(Итог_захвата_блокировки вид, int номер) {
    Захват_блокировки з = итог(вид);
    з.причина = Причина_системной_ошибки(номер);
    return з;
}

// The lock file cannot be made in its folder (nor looked for there): the
// reason names whose the folder is and who may make it writable where it is
// another user's (core/folder_access.h).
Захват_блокировки не_создать_в_папке(const std::string& путь, int номер) {
    Захват_блокировки з = итог(Итог_захвата_блокировки::Не_создать);
    з.причина = Почему_не_изменить_папку(Папка_за_ссылкой(QFileInfo(В_путь(путь)).absolutePath()), номер);
    return з;
}

// What the program writes into its lock file: the lines QLockFile writes.
QByteArray содержимое_файла_блокировки() {
    return QByteArray::number(static_cast<qint64>(::getpid())) + '\n' + программа_этого_процесса() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// Whether the name still stands for the open file.
bool имя_за_файлом(const QByteArray& имя, int fd) {
    struct stat открытый {}, на_месте {};
    return ::fstat(fd, &открытый) == 0 && ::lstat(имя.constData(), &на_месте) == 0 &&
           открытый.st_dev == на_месте.st_dev && открытый.st_ino == на_месте.st_ino;
}

// Removes the name while the file is still held, and only when it still stands
// for this file (never one that took its place), then closes the file. A
// program that opened the file before the removal finds, once it has the
// flock(), that the name no longer stands for it and starts over.
void убрать_и_закрыть(const QByteArray& имя, int fd) {
    if (имя_за_файлом(имя, fd)) ::unlink(имя.constData());
    ::close(fd);
}

// Whether this user may take a file away from the folder that holds it:
// write the folder and pass through it, and, in a folder where only a file's
// owner may remove it (the sticky bit, as /tmp), own the file or the folder.
bool имя_убирается(const std::string& путь, const struct stat& файл) {
    const QByteArray папка = QFile::encodeName(QFileInfo(В_путь(путь)).absolutePath());
    struct stat св {};
    if (::faccessat(AT_FDCWD, папка.constData(), W_OK | X_OK, AT_EACCESS) != 0 || ::stat(папка.constData(), &св) != 0)
        return false;
    const uid_t кто = ::geteuid();
    return !(св.st_mode & S_ISVTX) || кто == 0 || файл.st_uid == кто || св.st_uid == кто;
}

// The name of the user `uid`, or its number where the system knows no such user.
std::string имя_пользователя(uid_t uid) {
    const std::string имя = Имя_пользователя(uid);
    return имя.empty() ? std::to_string(uid) : имя;
}

// Removes the files "<lock>.new-XXXXXX" a program killed while it put its
// own file in the lock's place left beside it: only a regular file of that
// name (never through a link) whose flock() this program gets. One whose
// flock() another program holds is that program's lock, and is left as it
// is: its name is given (the first of them), empty when there is none.
std::string убрать_брошенные_новые(const std::string& путь) {
    std::string держится;
    for (const QString& полное :
         Имена_под_случайным_именем(В_путь(путь), QLatin1String(ПРИСТАВКА_НОВОГО), ЗНАКОВ_НОВОГО)) {
        const QByteArray новое = QFile::encodeName(полное);
        struct stat св {};
        if (::lstat(новое.constData(), &св) != 0 || !S_ISREG(св.st_mode)) continue;
        const int fd = ::open(новое.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            убрать_и_закрыть(новое, fd);
            continue;
        }
        if (errno == EWOULDBLOCK && держится.empty()) держится = полное.toStdString();
        ::close(fd);
    }
    return держится;
}

}  // namespace

Файл_блокировки::Файл_блокировки(std::string путь, Пауза_захвата пауза, Имена_блокировки имена)
    : путь_(std::move(путь)), пауза_(std::move(пауза)), имена_(std::move(имена)) {}

bool Файл_блокировки::обменять(const std::string& первое, const std::string& второе) const {
    return имена_.обменять ? имена_.обменять(первое, второе) : Обменять_имена(В_путь(первое), В_путь(второе));
}

bool Файл_блокировки::переименовать(const std::string& первое, const std::string& второе) const {
    return имена_.переименовать ? имена_.переименовать(первое, второе)
                                : Переименовать(В_путь(первое), В_путь(второе));
}

// Puts the new file (the name `новое`) at the lock's name in the place of the
// file held as `старый`; Стоит when it stands there and the old file is
// removed. The names are exchanged in one step, so the lock's name is never
// free, and only then is the file that left the name looked at: when it is
// not the one held (its program removed it as it ended, and a program of this
// computer made and took a lock at the name in between), that program's lock
// goes back to the name in one step too, and the new file stays at `новое`.
// Where that exchange back fails, that program's lock is renamed from
// `новое` over the name, and this program's file is left with no name: a
// lock taken from another program is never kept. Where that fails as well,
// Чужая_не_на_месте (`номер` the reason): the other program's lock stands at
// `новое`, this program's file at the name.
//
// A file system that cannot exchange names (EINVAL, ENOSYS, EOPNOTSUPP) has
// the new file renamed over the name once the name is seen to stand for the
// file held. Between that look and the rename the name may come to stand for
// another program's lock, which the rename would replace; the architecture
// note says why that moment is accepted.
Файл_блокировки::Постановка Файл_блокировки::поставить_на_имя(const std::string& новое, int старый, int& номер) {
    if (обменять(новое, путь_)) {
        const QByteArray новое_в_системе = имя_в_системе(новое);
        if (имя_за_файлом(новое_в_системе, старый)) {
            ::unlink(новое_в_системе.constData());
            return Постановка::Стоит;
        }
        if (обменять(новое, путь_) || переименовать(новое, путь_)) return Постановка::Не_поставлен;
        номер = errno;
        return Постановка::Чужая_не_на_месте;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return Постановка::Не_поставлен;
    return имя_за_файлом(имя_в_системе(путь_), старый) && переименовать(новое, путь_) ? Постановка::Стоит
                                                                                        : Постановка::Не_поставлен;
}

Файл_блокировки::~Файл_блокировки() { освободить(); }

void Файл_блокировки::освободить() {
    if (fd_ < 0) return;
    // Another computer's lock that was only held while the planner was asked,
    // and a file held as it stands, stay as they are.
    if (свой_файл_)
        убрать_и_закрыть(имя_в_системе(путь_), fd_);
    else
        ::close(fd_);
    fd_ = -1;
    взята_ = false;
    свой_файл_ = false;
}

Захват_блокировки Файл_блокировки::записать_свои_строки() {
    // Written over the old lines, then cut to their length: a lock file whose
    // block is already on the disk is rewritten without asking for room.
    const QByteArray строки = содержимое_файла_блокировки();
    const ssize_t записано = ::pwrite(fd_, строки.constData(), static_cast<size_t>(строки.size()), 0);
    int номер = записано < 0 ? errno : записано != строки.size() ? ENOSPC : 0;
    if (номер == 0 && ::ftruncate(fd_, строки.size()) != 0) номер = errno;
    if (номер == 0) номер = Записать_на_диск(fd_);
    if (номер != 0) {
        // A lock whose lines are not there is not left for another computer
        // to misread.
        убрать_и_закрыть(имя_в_системе(путь_), fd_);
        fd_ = -1;
        return с_причиной(Итог_захвата_блокировки::Не_создать, номер);
    }
    взята_ = true;
    свой_файл_ = true;
    return итог(Итог_захвата_блокировки::Взята);
}

Захват_блокировки Файл_блокировки::заменить_своим_файлом() {
    const QByteArray строки = содержимое_файла_блокировки();
    // A name of its own beside the lock, made new: nobody else opens it but
    // a take that clears what a killed program left, and that one only
    // removes it while nobody holds its flock().
    const auto созданный =
        Создать_файл_под_случайным_именем(В_путь(путь_) + QLatin1String(ПРИСТАВКА_НОВОГО), ЗНАКОВ_НОВОГО);
    const int новый = созданный.second;
    const std::string новое = созданный.first.toStdString();
    int номер = новый < 0 ? errno : 0;
    if (номер == 0 && ::flock(новый, LOCK_EX | LOCK_NB) != 0) номер = errno;
    if (номер == 0) номер = platform::write_all(новый, строки.constData(), static_cast<std::size_t>(строки.size()));
    if (номер == 0) номер = Записать_на_диск(новый);
    // The old file's flock() is held all along: no program of this computer
    // takes it meanwhile, and one that opened it finds, once it has its
    // flock(), that the name stands for another file. The program that made
    // the old file (on another computer) finds the same as it ends, and
    // leaves the new one at the name.
    if (номер == 0) {
        пауза(Этап_захвата_блокировки::Ставится);
        const Постановка постановка = поставить_на_имя(новое, fd_, номер);
        if (постановка != Постановка::Не_поставлен) {
            ::close(fd_);
            fd_ = новый;
        }
        if (постановка == Постановка::Стоит) {
            Записать_на_диск(QFileInfo(В_путь(путь_)).absolutePath(), true);
            взята_ = true;
            свой_файл_ = true;
            return итог(Итог_захвата_блокировки::Взята);
        }
        if (постановка == Постановка::Чужая_не_на_месте) {
            // This program's file at the name is held, its flock() keeping
            // out a third program while the planner is told, but never as
            // this program's lock: it is left as it stands when given back.
            взята_ = false;
            свой_файл_ = false;
            Захват_блокировки з = с_причиной(Итог_захвата_блокировки::Чужая_не_на_месте, номер);
            з.чужая_под_именем = новое;
            return з;
        }
    }
    // Removed only while its name stands for it: never another program's
    // lock that the names could not be exchanged back with.
    if (новый >= 0) убрать_и_закрыть(имя_в_системе(новое), новый);
    // Where the name stands for another file now, the take starts over there.
    return держать_как_есть();
}

Захват_блокировки Файл_блокировки::держать_как_есть() {
    // The name came to stand for another file meanwhile (the lock was
    // removed as its program ended): a file without a name keeps nobody out,
    // so the take starts over at the name.
    if (!имя_за_файлом(имя_в_системе(путь_), fd_)) {
        освободить();
        return захватить();
    }
    // The file cannot be replaced (the folder does not let this user, no
    // room): its flock() is the lock, held as the file stands.
    взята_ = true;
    свой_файл_ = false;
    return итог(Итог_захвата_блокировки::Взята);
}

Захват_блокировки Файл_блокировки::занять_после_другого_компьютера() {
    if (взята()) return итог(Итог_захвата_блокировки::Взята);
    if (fd_ < 0) return захватить();
    пауза(Этап_захвата_блокировки::Занимается);
    // Never written into: that program may still run and remove its file as
    // it ends. A new file of this program's takes its place.
    return заменить_своим_файлом();
}

Захват_блокировки Файл_блокировки::захватить() {
    using И = Итог_захвата_блокировки;
    if (взята()) return итог(И::Взята);
    освободить();
    const QByteArray имя = имя_в_системе(путь_);
    for (int попытка = 0; попытка < ПОПЫТОК_ЗАХВАТА; ++попытка) {
        struct stat св {};
        if (::lstat(имя.constData(), &св) == 0) {
            if (!S_ISREG(св.st_mode)) {
                Захват_блокировки з = итог(И::Не_файл);
                з.что_стоит = что_стоит(путь_, св);
                з.папка = S_ISDIR(св.st_mode);
                з.ссылка = S_ISLNK(св.st_mode);
                return з;
            }
        } else if (errno != ENOENT) {
            return не_создать_в_папке(путь_, errno);
        }
        // O_NONBLOCK: a FIFO put in the file's place since the look is not
        // waited on; O_NOFOLLOW: nor is a link.
        bool только_чтение = false;
        int fd = ::open(имя.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        const int номер_открытия = fd < 0 ? errno : 0;
        if (fd < 0) {
            // Something else came to stand at the name: looked at again.
            if (номер_открытия == ELOOP || номер_открытия == ENXIO || номер_открытия == EISDIR ||
                номер_открытия == EWOULDBLOCK)
                continue;
            if ((номер_открытия != EACCES && номер_открытия != EPERM) || ::lstat(имя.constData(), &св) != 0)
                return не_создать_в_папке(путь_, номер_открытия);
            // A lock file this user may not write (another user's program
            // left it): held by that program when its flock() is, else
            // nobody's, and replaced by this program's own.
            fd = ::open(имя.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                Захват_блокировки з = с_причиной(И::Не_читается, номер_открытия);
                з.владелец = имя_пользователя(св.st_uid);
                з.убирается = имя_убирается(путь_, св);
                return з;
            }
            только_чтение = true;
        }
        struct stat открытый {};
        if (::fstat(fd, &открытый) != 0 || !S_ISREG(открытый.st_mode)) {
            ::close(fd);
            continue;
        }
        пауза(Этап_захвата_блокировки::Открыт);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int номер = errno;
            ::close(fd);
            if (номер == EWOULDBLOCK) return итог(И::Занята);
            if (номер == EINTR) continue;
            return с_причиной(только_чтение ? И::Не_читается : И::Не_создать, только_чтение ? номер_открытия : номер);
        }
        // The lock of a file the name no longer stands for (its holder removed
        // it on leaving, or a planner had it removed) keeps nobody out.
        if (!имя_за_файлом(имя, fd)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        взята_ = false;
        свой_файл_ = false;
        пауза(Этап_захвата_блокировки::Заперт);
        // A program's lock held beside the name under "<lock>.new-XXXXXX":
        // that program runs with its lock there (a take-over that could put
        // back neither names left it so, Чужая_не_на_месте), or it is putting
        // its file at the name this moment and the name's file goes or comes
        // back. Looked at again for a short while, the file at the name held
        // meanwhile so that the programs started at one moment wait one at a
        // time; still there, the program runs, and the name is never taken
        // beside it.
        std::string держится = убрать_брошенные_новые(путь_);
        const auto до = std::chrono::steady_clock::now() + ОЖИДАНИЕ_НОВОГО;
        while (!держится.empty() && std::chrono::steady_clock::now() < до && имя_за_файлом(имя, fd_)) {
            std::this_thread::sleep_for(ШАГ_ОЖИДАНИЯ_НОВОГО);
            держится = убрать_брошенные_новые(путь_);
        }
        if (!имя_за_файлом(имя, fd_)) {
            освободить();
            continue;
        }
        if (!держится.empty()) {
            освободить();
            Захват_блокировки з = итог(И::Занята);
            з.чужая_под_именем = std::move(держится);
            return з;
        }
        // Held: whatever the file holds, no program of this computer runs with
        // it. Only lines naming another computer keep it for the planner's word.
        QByteArray байты(НАИБОЛЬШИЙ_ФАЙЛ_БЛОКИРОВКИ + 1, Qt::Uninitialized);
        const ssize_t прочитано = ::pread(fd, байты.data(), static_cast<size_t>(байты.size()), 0);
        байты.truncate(прочитано < 0 ? 0 : прочитано);
        if (const auto компьютер = компьютер_из_строк(байты); компьютер && !этот_компьютер(*компьютер)) {
            Захват_блокировки з = итог(И::Другой_компьютер);
            з.компьютер = QString::fromUtf8(компьютер->имя).toStdString();
            return з;
        }
        // A file of this computer's nobody holds is left behind by a program
        // that ended: written into where this user may write it, else
        // replaced by this program's own, else held as it stands.
        return только_чтение ? заменить_своим_файлом() : записать_свои_строки();
    }
    return итог(И::Занята);
}

std::string Файл_блокировки::убрать_то_что_на_месте() {
    освободить();
    const Освобождение_имени итог = Освободить_имя(В_путь(путь_));
    return итог.номер == 0 ? std::string() : Причина_системной_ошибки(итог.номер);
}
