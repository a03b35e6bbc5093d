#include "core/lock_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/file_io.h"
#include "platform/system_error.h"

namespace {

// More than a lock file ever holds: what is longer is garbled.
constexpr qsizetype НАИБОЛЬШИЙ_ФАЙЛ_БЛОКИРОВКИ = 4096;

QByteArray имя_в_системе(const std::string& путь) { return QFile::encodeName(В_путь(путь)); }

// The file name of the program a process runs; empty when it cannot be known
// (another user's process), "/" when the process is gone.
QByteArray программа_процесса(qint64 pid) {
    const QByteArray ссылка = "/proc/" + QByteArray::number(pid) + "/exe";
    char буфер[4096];
    const ssize_t n = ::readlink(ссылка.constData(), буфер, sizeof буфер);
    if (n < 0) return errno == ENOENT ? QByteArray("/") : QByteArray();
    QByteArray путь(буфер, n);
    if (путь.endsWith(" (deleted)")) путь.chop(10);
    return путь.mid(путь.lastIndexOf('/') + 1);
}

QByteArray программа_этого_процесса() {
    QByteArray имя = программа_процесса(::getpid());
    return имя == "/" ? QByteArray() : имя;
}

// The lines of a lock file: pid, program, computer, machine id, boot id (the
// last two are missing in older lock files).
struct Сведения_блокировки {
    qint64 pid = 0;
    QByteArray программа, компьютер, машина, загрузка;
};

std::optional<Сведения_блокировки> разобрать(const QByteArray& байты) {
    if (байты.isEmpty() || !байты.endsWith('\n')) return std::nullopt;
    const QList<QByteArray> строки = байты.left(байты.size() - 1).split('\n');
    if (строки.size() < 3) return std::nullopt;
    Сведения_блокировки с;
    bool число = false;
    с.pid = строки[0].toLongLong(&число);
    if (!число || с.pid <= 0) return std::nullopt;
    с.программа = строки[1];
    с.компьютер = строки[2];
    if (строки.size() > 3) с.машина = строки[3];
    if (строки.size() > 4) с.загрузка = строки[4];
    return с;
}

bool этот_компьютер(const Сведения_блокировки& с) {
    const QByteArray машина = QSysInfo::machineUniqueId();
    if (!с.машина.isEmpty() && !машина.isEmpty()) return с.машина == машина;
    return с.компьютер.isEmpty() || с.компьютер == QSysInfo::machineHostName().toUtf8();
}

// Whether the process a lock file of this computer names still runs the
// program that wrote it.
bool процесс_жив(const Сведения_блокировки& с) {
    if (!с.загрузка.isEmpty() && с.загрузка != QSysInfo::bootUniqueId()) return false;
    if (::kill(static_cast<pid_t>(с.pid), 0) != 0 && errno == ESRCH) return false;
    const QByteArray программа = программа_процесса(с.pid);
    if (программа == "/") return false;
    return программа.isEmpty() || с.программа.isEmpty() || программа == с.программа;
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

Захват_блокировки не_создать(int номер) {
    Захват_блокировки з = итог(Итог_захвата_блокировки::Не_создать);
    з.причина = Причина_системной_ошибки(номер);
    return з;
}

// What the program writes into its lock file: the lines QLockFile writes.
std::string содержимое_файла_блокировки() {
    return (QByteArray::number(static_cast<qint64>(::getpid())) + '\n' + программа_этого_процесса() + '\n' +
            QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
            QSysInfo::bootUniqueId() + '\n')
        .toStdString();
}

}  // namespace

Файл_блокировки::Файл_блокировки(std::string путь) : путь_(std::move(путь)) {}

Файл_блокировки::~Файл_блокировки() { освободить(); }

void Файл_блокировки::освободить() {
    if (fd_ < 0) return;
    // Only this program's own file is removed: never one that took its place.
    struct stat своё {}, на_месте {};
    const QByteArray имя = имя_в_системе(путь_);
    if (::fstat(fd_, &своё) == 0 && ::lstat(имя.constData(), &на_месте) == 0 && своё.st_dev == на_месте.st_dev &&
        своё.st_ino == на_месте.st_ino)
        ::unlink(имя.constData());
    ::close(fd_);
    fd_ = -1;
}

Захват_блокировки Файл_блокировки::захватить() {
    if (взята()) return итог(Итог_захвата_блокировки::Взята);
    const QByteArray имя = имя_в_системе(путь_);
    // A stale lock is removed and the lock made once more; a program that
    // makes it in between wins.
    for (int попытка = 0; попытка < 2; ++попытка) {
        const int fd = ::open(имя.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // The flock tells every other program that looks that the file is held.
            ::flock(fd, LOCK_EX | LOCK_NB);
            const std::string содержимое = содержимое_файла_блокировки();
            const ssize_t записано = ::write(fd, содержимое.data(), содержимое.size());
            int номер = записано < 0 ? errno : записано != static_cast<ssize_t>(содержимое.size()) ? ENOSPC : 0;
            if (номер == 0) номер = Записать_на_диск(fd);
            if (номер != 0) {
                ::unlink(имя.constData());
                ::close(fd);
                return не_создать(номер);
            }
            fd_ = fd;
            return итог(Итог_захвата_блокировки::Взята);
        }
        if (errno != EEXIST) return не_создать(errno);

        struct stat св {};
        if (::lstat(имя.constData(), &св) != 0) {
            if (errno == ENOENT) continue;
            return не_создать(errno);
        }
        if (!S_ISREG(св.st_mode)) {
            Захват_блокировки з = итог(Итог_захвата_блокировки::Не_файл);
            з.что_стоит = что_стоит(путь_, св);
            з.папка = S_ISDIR(св.st_mode);
            з.ссылка = S_ISLNK(св.st_mode);
            return з;
        }
        // O_NONBLOCK: a FIFO put in the file's place since the look is not waited on.
        const Открытый_файл файл(::open(имя.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (файл.fd < 0) {
            if (errno == ENOENT) continue;
            Захват_блокировки з = итог(Итог_захвата_блокировки::Не_читается);
            з.причина = Причина_системной_ошибки(errno);
            return з;
        }
        struct stat открытый {};
        if (::fstat(файл.fd, &открытый) != 0 || !S_ISREG(открытый.st_mode) || открытый.st_ino != св.st_ino) continue;
        // A program that holds the file is alive, whatever the file says.
        if (::flock(файл.fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return итог(Итог_захвата_блокировки::Занята);
        }
        QByteArray байты(НАИБОЛЬШИЙ_ФАЙЛ_БЛОКИРОВКИ + 1, Qt::Uninitialized);
        const ssize_t прочитано = ::read(файл.fd, байты.data(), static_cast<size_t>(байты.size()));
        if (прочитано < 0) {
            Захват_блокировки з = итог(Итог_захвата_блокировки::Не_читается);
            з.причина = Причина_системной_ошибки(errno);
            return з;
        }
        байты.truncate(прочитано);
        const auto сведения = прочитано > НАИБОЛЬШИЙ_ФАЙЛ_БЛОКИРОВКИ ? std::nullopt : разобрать(байты);
        if (сведения && !этот_компьютер(*сведения)) {
            Захват_блокировки з = итог(Итог_захвата_блокировки::Другой_компьютер);
            з.компьютер = QString::fromUtf8(сведения->компьютер).toStdString();
            return з;
        }
        if (сведения && процесс_жив(*сведения)) return итог(Итог_захвата_блокировки::Занята);
        // Stale (empty, garbled, or of a program gone): removed while held,
        // and only when it is still the file that was read.
        struct stat сейчас {};
        if (::lstat(имя.constData(), &сейчас) == 0 && сейчас.st_ino == открытый.st_ino &&
            сейчас.st_dev == открытый.st_dev && ::unlink(имя.constData()) != 0 && errno != ENOENT)
            return не_создать(errno);
    }
    return итог(Итог_захвата_блокировки::Занята);
}

std::string Файл_блокировки::убрать_то_что_на_месте() {
    const Освобождение_имени итог = Освободить_имя(В_путь(путь_));
    return итог.номер == 0 ? std::string() : Причина_системной_ошибки(итог.номер);
}
