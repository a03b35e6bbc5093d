#include "core/lock_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/file_io.h"
#include "platform/file_io.h"
#include "platform/system_error.h"

namespace {

// More than a lock file ever holds: what is longer is garbled.
constexpr qsizetype НАИБОЛЬШИЙ_ФАЙЛ_БЛОКИРОВКИ = 4096;
// How many times a take starts over when the name came to stand for another
// file while it was being locked (another program removed a lock in between).
constexpr int ПОПЫТОК_ЗАХВАТА = 8;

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

}  // namespace

Файл_блокировки::Файл_блокировки(std::string путь, Пауза_захвата пауза)
    : путь_(std::move(путь)), пауза_(std::move(пауза)) {}

Файл_блокировки::~Файл_блокировки() { освободить(); }

void Файл_блокировки::освободить() {
    if (fd_ < 0) return;
    // Another computer's lock that was only held while the planner was asked
    // stays as it is.
    if (своя_)
        убрать_и_закрыть(имя_в_системе(путь_), fd_);
    else
        ::close(fd_);
    fd_ = -1;
    своя_ = false;
    только_чтение_ = false;
}

Захват_блокировки Файл_блокировки::записать_свои_строки() {
    if (только_чтение_) return заменить_своим_файлом();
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
        своя_ = false;
        return с_причиной(Итог_захвата_блокировки::Не_создать, номер);
    }
    своя_ = true;
    return итог(Итог_захвата_блокировки::Взята);
}

Захват_блокировки Файл_блокировки::заменить_своим_файлом() {
    using И = Итог_захвата_блокировки;
    const QByteArray имя = имя_в_системе(путь_);
    const QByteArray строки = содержимое_файла_блокировки();
    // A name of its own beside the lock, made new: nobody else opens it.
    const auto созданный = Создать_файл_под_случайным_именем(В_путь(путь_) + ".new-", 6);
    const int новый = созданный.second;
    const QByteArray новое = QFile::encodeName(созданный.first);
    // The folder does not let the file be replaced: it is let go as it is,
    // and the planner is asked.
    const auto не_заменен = [&](int номер) {
        if (новый >= 0) {
            ::unlink(новое.constData());
            ::close(новый);
        }
        освободить();
        return с_причиной(И::Не_читается, номер);
    };
    if (новый < 0) return не_заменен(errno);
    int номер = ::flock(новый, LOCK_EX | LOCK_NB) != 0 ? errno : 0;
    if (номер == 0) номер = platform::write_all(новый, строки.constData(), static_cast<std::size_t>(строки.size()));
    if (номер == 0) номер = Записать_на_диск(новый);
    if (номер != 0) return не_заменен(номер);
    // The old file's flock() is held all along: no program of this computer
    // takes it meanwhile, and one that opened it finds, once it has its
    // flock(), that the name stands for another file.
    if (!имя_за_файлом(имя, fd_)) {
        ::unlink(новое.constData());
        ::close(новый);
        return захватить();
    }
    if (::rename(новое.constData(), имя.constData()) != 0) return не_заменен(errno);
    Записать_на_диск(QFileInfo(В_путь(путь_)).absolutePath(), true);
    ::close(fd_);
    fd_ = новый;
    только_чтение_ = false;
    своя_ = true;
    return итог(И::Взята);
}

Захват_блокировки Файл_блокировки::занять_после_другого_компьютера() {
    if (взята()) return итог(Итог_захвата_блокировки::Взята);
    if (fd_ < 0) return захватить();
    const QByteArray имя = имя_в_системе(путь_);
    // The other computer's program may have removed its lock as it ended
    // while the planner was asked: a file without a name keeps nobody out, so
    // the take starts over at the name.
    const auto заново = [&] {
        освободить();
        return захватить();
    };
    if (!имя_за_файлом(имя, fd_)) return заново();
    пауза(Этап_захвата_блокировки::Занимается);
    const Захват_блокировки з = записать_свои_строки();
    if (з.итог == Итог_захвата_блокировки::Взята && !имя_за_файлом(имя, fd_)) return заново();
    return з;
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
            return с_причиной(И::Не_создать, errno);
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
                return с_причиной(И::Не_создать, номер_открытия);
            // A lock file this user may not write (another user's program
            // left it): held by that program when its flock() is, else
            // nobody's, and replaced by this program's own.
            fd = ::open(имя.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) return с_причиной(И::Не_читается, номер_открытия);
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
        своя_ = false;
        только_чтение_ = только_чтение;
        пауза(Этап_захвата_блокировки::Заперт);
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
        return записать_свои_строки();
    }
    return итог(И::Занята);
}

std::string Файл_блокировки::убрать_то_что_на_месте() {
    освободить();
    const Освобождение_имени итог = Освободить_имя(В_путь(путь_));
    return итог.номер == 0 ? std::string() : Причина_системной_ошибки(итог.номер);
}
