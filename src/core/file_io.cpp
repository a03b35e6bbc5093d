#include "core/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/file_names.h"
#include "platform/clock.h"
#include "platform/date.h"
#include "platform/file_io.h"
#include "platform/system_error.h"

namespace {

std::shared_ptr<Писатель_файлов>& writer_slot() {
    static std::shared_ptr<Писатель_файлов> w = std::make_shared<Писатель_файлов>();
    return w;
}

[[noreturn]] void ошибка(const QString& что, const QString& путь, const QString& причина = {}) {
    QString текст = что + ": " + QDir::toNativeSeparators(путь);
    if (!причина.isEmpty()) текст += " (" + причина + ")";
    throw Ошибка_файла_данных(текст.toStdString());
}

QString системная_причина(int номер) { return QString::fromStdString(Причина_системной_ошибки(номер)); }

// fsync of the folder makes a rename durable; a folder that cannot be synced
// leaves the new name possibly unwritten, so that is a failed save too.
void sync_folder(const QString& папка) {
    if (const int номер = Записать_на_диск(папка, true); номер != 0)
        ошибка("Не удалось записать папку", папка, системная_причина(номер));
}

}  // namespace

Отказ_записи::Отказ_записи(int номер)
    : Ошибка_файла_данных("Не удалось записать файл (" + Причина_системной_ошибки(номер) + ")"), номер_(номер) {}

Открытый_файл::~Открытый_файл() {
    if (fd >= 0) ::close(fd);
}

namespace {
// What a sync call's result `итог` says: a file system without the step
// (EINVAL) or one that takes no writes (EROFS) holds nothing to write.
int итог_записи_на_диск(int итог) { return итог == 0 || errno == EINVAL || errno == EROFS ? 0 : errno; }
}  // namespace

int Записать_на_диск(int fd) { return итог_записи_на_диск(::fsync(fd)); }

int Записать_на_диск_файловую_систему(const QString& папка) {
    const Открытый_файл файл(::open(QFile::encodeName(папка).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (файл.fd < 0) return errno;
    return итог_записи_на_диск(::syncfs(файл.fd));
}

int Записать_на_диск(const QString& путь, bool папка) {
    const Открытый_файл файл(::open(QFile::encodeName(путь).constData(),
                                    (папка ? O_RDONLY | O_DIRECTORY : O_RDONLY | O_NOFOLLOW | O_NONBLOCK) | O_CLOEXEC));
    if (файл.fd < 0) return errno;
    return Записать_на_диск(файл.fd);
}

void Писатель_файлов::записать(const QString& путь, const QByteArray& данные) {
    const QByteArray имя = QFile::encodeName(путь);
    // A new file's permission bits follow the user's umask.
    const int fd = ::open(имя.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) throw Отказ_записи(errno);
    if (const int номер = platform::write_all(fd, данные.constData(), static_cast<std::size_t>(данные.size()))) {
        ::close(fd);
        throw Отказ_записи(номер);
    }
    if (const int номер = Записать_на_диск(fd); номер != 0) {
        ::close(fd);
        throw Отказ_записи(номер);
    }
    if (::close(fd) != 0) throw Отказ_записи(errno);
}

void Писатель_файлов::скопировать(const QString& откуда, const QString& куда) {
    const Открытый_файл исходный(
        ::open(QFile::encodeName(откуда).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (исходный.fd < 0) throw Отказ_записи(errno);
    struct stat св {};
    if (::fstat(исходный.fd, &св) != 0) throw Отказ_записи(errno);
    if (!S_ISREG(св.st_mode)) throw Отказ_записи(EINVAL);
    const QByteArray имя = QFile::encodeName(куда);
    Открытый_файл копия(::open(имя.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (копия.fd < 0) throw Отказ_записи(errno);
    const auto отказ = [&](int номер) {
        ::unlink(имя.constData());
        throw Отказ_записи(номер);
    };
    // The bits of the file copied, where the file system keeps them (a FAT
    // volume has its own and refuses others: the copy is no worse for it).
    ::fchmod(копия.fd, св.st_mode & 0777);
    std::vector<char> буфер(1 << 16);
    for (;;) {
        const ssize_t n = ::read(исходный.fd, буфер.data(), буфер.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) отказ(errno);
        if (n == 0) break;
        if (const int номер = platform::write_all(копия.fd, буфер.data(), static_cast<std::size_t>(n))) отказ(номер);
    }
    if (const int номер = Записать_на_диск(копия.fd); номер != 0) отказ(номер);
    const int закрыт = ::close(копия.fd);
    копия.fd = -1;
    if (закрыт != 0) отказ(errno);
}

void Писатель_файлов::заменить(const QString& временный, const QString& целевой) {
    if (std::rename(QFile::encodeName(временный).constData(), QFile::encodeName(целевой).constData()) != 0)
        ошибка("Не удалось заменить файл", целевой, системная_причина(errno));
    sync_folder(QFileInfo(целевой).absolutePath());
}

Писатель_файлов& Писатель() { return *writer_slot(); }

void Установить_писатель_файлов(std::shared_ptr<Писатель_файлов> писатель) {
    writer_slot() = писатель ? std::move(писатель) : std::make_shared<Писатель_файлов>();
}

std::string Путь_для_показа(const std::string& путь) { return QDir::toNativeSeparators(В_путь(путь)).toStdString(); }

QString Временный_файл(const QString& путь) { return путь + ".tmp"; }

namespace {
// Clears the temporary name of a save (Освободить_имя); a failure names the
// file being saved.
void освободить_временное_имя(const QString& временный, const QString& путь) {
    const Освобождение_имени итог = Освободить_имя(временный);
    if (итог.номер == 0) return;
    if (итог.папка)
        ошибка("Не удалось записать файл", путь,
               "папка " + QFileInfo(временный).fileName() + " мешает записи: " + системная_причина(итог.номер));
    ошибка("Не удалось записать файл", путь, системная_причина(итог.номер));
}

// Writes the bytes under the temporary name and gives it; nothing is left
// there when it fails.
QString записать_временный(const QString& путь, const void* данные, std::size_t размер) {
    const QString временный = Временный_файл(путь);
    освободить_временное_имя(временный, путь);
    try {
        Писатель().записать(временный, QByteArray(static_cast<const char*>(данные), static_cast<qsizetype>(размер)));
    } catch (const Отказ_записи& e) {
        ::unlink(QFile::encodeName(временный).constData());
        // The planner knows the file by its own name.
        ошибка("Не удалось записать файл", путь, системная_причина(e.номер()));
    } catch (...) {
        ::unlink(QFile::encodeName(временный).constData());
        throw;
    }
    return временный;
}
}  // namespace

namespace {
// The permission bits of the file a save replaces; nullopt when there is none
// (a new file keeps what the user's umask gave it).
std::optional<mode_t> права_заменяемого(const QString& путь) {
    struct stat св {};
    if (::lstat(QFile::encodeName(путь).constData(), &св) != 0 || !S_ISREG(св.st_mode)) return std::nullopt;
    return св.st_mode & 07777;
}

// Gives the temporary file of a save of путь the bits of the file it
// replaces, through the file itself (a link put in its place is never
// followed).
void дать_права(const QString& временный, const QString& путь, mode_t права) {
    const Открытый_файл файл(::open(QFile::encodeName(временный).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (файл.fd < 0) ошибка("Не удалось записать файл", путь, системная_причина(errno));
    struct stat св {};
    if (::fstat(файл.fd, &св) != 0) ошибка("Не удалось записать файл", путь, системная_причина(errno));
    if ((св.st_mode & 07777) == права) return;
    if (::fchmod(файл.fd, права) != 0) ошибка("Не удалось записать файл", путь, системная_причина(errno));
    if (const int номер = Записать_на_диск(файл.fd); номер != 0)
        ошибка("Не удалось записать файл", путь, системная_причина(номер));
}
}  // namespace

namespace {
// A whole-file save: the bytes under the temporary name with the bits of the
// file they replace, `перед_заменой` when given, and the temporary file put in
// the file's place by the writer. When a step fails the temporary file is
// removed, after `при_отказе` (once `перед_заменой` was done), told whether
// the file was put in place all the same (the writer failed after it).
void записать_и_заменить(const QString& путь, const void* данные, std::size_t размер,
                         const std::function<void()>& перед_заменой = {},
                         const std::function<void(bool заменен)>& при_отказе = {}) {
    const auto права = права_заменяемого(путь);
    const QString временный = записать_временный(путь, данные, размер);
    bool сделано = false;
    try {
        if (права) дать_права(временный, путь, *права);
        if (перед_заменой) {
            перед_заменой();
            сделано = true;
        }
        Писатель().заменить(временный, путь);
    } catch (...) {
        if (сделано && при_отказе) при_отказе(!Есть_на_диске(временный));
        ::unlink(QFile::encodeName(временный).constData());
        throw;
    }
}
}  // namespace

void Записать_файл_целиком(const QString& путь, const void* данные, std::size_t размер) {
    записать_и_заменить(путь, данные, размер);
}

bool Записать_новый_файл(const QString& путь, const void* данные, std::size_t размер) {
    if (Есть_на_диске(путь)) return false;
    const QString временный = записать_временный(путь, данные, размер);
    if (!Переименовать_в_свободное_имя(временный, путь, 1)) {
        const int номер = errno;
        ::unlink(QFile::encodeName(временный).constData());
        if (Есть_на_диске(путь)) return false;
        ошибка("Не удалось создать файл", путь, системная_причина(номер));
    }
    sync_folder(QFileInfo(путь).absolutePath());
    return true;
}

namespace {
// Opens a data file for reading: only a regular file is read (a FIFO, a
// device or a folder in its place is refused before a byte is read, so a read
// never waits or runs on without end). nullptr when the file does not exist.

std::unique_ptr<Открытый_файл> открыть_для_чтения(const QString& путь) {
    const QByteArray имя = QFile::encodeName(путь);
    auto файл = std::make_unique<Открытый_файл>();
    // A link in a data file's place is never followed: the program's data are
    // the data folder's own files.
    файл->fd = ::open(имя.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (файл->fd < 0) {
        if (errno == ENOENT) return nullptr;
        struct stat св {};
        if (errno == ELOOP && ::lstat(имя.constData(), &св) == 0 && S_ISLNK(св.st_mode))
            ошибка("Файл данных поврежден", путь, "ссылка, а не файл");
        if (errno == EACCES || errno == EPERM) ошибка("Не удалось открыть файл", путь, "нет доступа к файлу");
        ошибка("Не удалось открыть файл", путь, системная_причина(errno));
    }
    struct stat св {};
    if (::fstat(файл->fd, &св) != 0) ошибка("Не удалось открыть файл", путь, системная_причина(errno));
    if (!S_ISREG(св.st_mode)) ошибка("Файл данных поврежден", путь, "не обычный файл");
    файл->размер = static_cast<qint64>(св.st_size);
    return файл;
}

void прочитать_ровно(const Открытый_файл& файл, const QString& путь, char* куда, std::size_t размер) {
    std::size_t прочитано = 0;
    while (прочитано < размер) {
        const ssize_t n = ::read(файл.fd, куда + прочитано, размер - прочитано);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) ошибка("Не удалось прочитать файл", путь, системная_причина(errno));
        if (n == 0) ошибка("Файл данных поврежден", путь, "файл короче своего размера");
        прочитано += static_cast<std::size_t>(n);
    }
}
}  // namespace

bool Прочитать_запись(const QString& путь, void* куда, std::size_t размер) {
    auto файл = открыть_для_чтения(путь);
    if (!файл) return false;
    if (static_cast<std::size_t>(файл->размер) != размер)
        ошибка("Файл данных поврежден", путь,
               QString("размер %1 байт вместо %2").arg(файл->размер).arg(static_cast<qulonglong>(размер)));
    // Read into a buffer first: a read that fails half-way leaves `куда` as it
    // was. The buffer stays for the thread's next read: a new one each time
    // costs a page fault for every page of it, more than the read itself.
    thread_local std::vector<char> байты;
    if (байты.size() < размер) байты.resize(размер);
    прочитать_ровно(*файл, путь, байты.data(), размер);
    std::memcpy(куда, байты.data(), размер);
    return true;
}

std::optional<QByteArray> Прочитать_записи(const QString& путь, std::size_t размер_записи) {
    auto файл = открыть_для_чтения(путь);
    if (!файл) return std::nullopt;
    if (файл->размер > НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ)
        ошибка("Файл данных поврежден", путь, QString("размер %1 байт").arg(файл->размер));
    if (файл->размер % static_cast<qint64>(размер_записи) != 0)
        ошибка("Файл данных поврежден", путь,
               QString("размер %1 байт не кратен %2").arg(файл->размер).arg(static_cast<qulonglong>(размер_записи)));
    QByteArray байты(static_cast<qsizetype>(файл->размер), Qt::Uninitialized);
    прочитать_ровно(*файл, путь, байты.data(), static_cast<std::size_t>(байты.size()));
    return байты;
}

std::optional<QByteArray> Прочитать_начало_файла(const QString& путь, qint64 наибольше, qint64& размер) {
    auto файл = открыть_для_чтения(путь);
    if (!файл) return std::nullopt;
    размер = файл->размер;
    QByteArray байты(static_cast<qsizetype>(std::min(файл->размер, наибольше)), Qt::Uninitialized);
    прочитать_ровно(*файл, путь, байты.data(), static_cast<std::size_t>(байты.size()));
    return байты;
}

void Файл_данных_поврежден(const QString& путь, const QString& причина) {
    ошибка("Файл данных поврежден", путь, причина);
}

void Удалить_файл(const QString& путь) {
    if (!QFile::exists(путь)) ошибка("Отсутствует удаляемый файл", путь);
    if (::unlink(QFile::encodeName(путь).constData()) != 0)
        ошибка("Не удалось удалить файл", путь, системная_причина(errno));
}

namespace {
// The name a copy of путь is made under before it takes its dated name.
QString временная_копия(const QString& путь) { return Временный_файл(путь + ".copy"); }

// Copies the regular file путь under its dated name (Имя_с_датой, or a free
// one after it): the copy is made and synced under its temporary name, cleared
// first as a save clears its own, and only then takes the dated name, never
// replacing anything; so a kill or a power cut during the copy leaves nothing
// under a dated name. The name; nullopt (errno set, nothing of the copy left)
// when it failed.
std::optional<QString> скопировать_под_именем_с_датой(const QString& путь) {
    const QString копия = временная_копия(путь);
    const QByteArray имя_копии = QFile::encodeName(копия);
    if (const Освобождение_имени итог = Освободить_имя(копия); итог.номер != 0) {
        errno = итог.номер;
        return std::nullopt;
    }
    try {
        Писатель().скопировать(путь, копия);
    } catch (const Отказ_записи& e) {
        errno = e.номер();
        return std::nullopt;
    }
    const std::optional<QString> отложено = Переименовать_в_свободное_имя(копия, Имя_с_датой(путь));
    if (!отложено) {
        const int номер = errno;
        ::unlink(имя_копии.constData());
        errno = номер;
    }
    return отложено;
}
}  // namespace

QString Записать_файл_отложив_прежний(const QString& путь, const void* данные, std::size_t размер) {
    const QString папка = QFileInfo(путь).absolutePath();
    std::optional<QString> отложено;
    bool переименован = false;  // путь itself went aside, its name left free
    const auto отложить = [&] {
        отложено = Связать_с_датой(путь);
        if (!отложено && (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK)) {
            // No second name for it here. A regular file is copied under the
            // dated name and keeps its own until the new file takes it, so a
            // kill or a power cut meanwhile leaves it where the program looks
            // for it. What cannot be copied (a folder, a FIFO …) is renamed
            // aside, and the new file takes its name at once after.
            struct stat св {};
            if (::lstat(QFile::encodeName(путь).constData(), &св) == 0 && S_ISREG(св.st_mode)) {
                отложено = скопировать_под_именем_с_датой(путь);
            } else {
                отложено = Отложить_с_датой(путь);
                переименован = отложено.has_value();
            }
        }
        if (!отложено) ошибка("Не удалось записать файл", путь, системная_причина(errno));
        // The kept name stands on the disk before the file's name changes.
        if (const int номер = Записать_на_диск(папка, true); номер != 0) {
            if (переименован)
                Переименовать(*отложено, путь);
            else
                ::unlink(QFile::encodeName(*отложено).constData());
            отложено.reset();
            ошибка("Не удалось записать папку", папка, системная_причина(номер));
        }
    };
    // What stood at путь is put back there, the kept name taken away.
    const auto вернуть = [&](bool заменен) {
        if (!переименован && !заменен)
            ::unlink(QFile::encodeName(*отложено).constData());
        else
            Переименовать(*отложено, путь);
        Записать_на_диск(папка, true);
    };
    записать_и_заменить(путь, данные, размер, отложить, вернуть);
    return *отложено;
}
