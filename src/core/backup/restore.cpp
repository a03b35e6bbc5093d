#include "core/backup/restore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

#include "core/backup/entries.h"
#include "core/backup/folder_check.h"
#include "core/backup/places.h"
#include "core/backup/restore_leftovers.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/folder_access.h"
#include "platform/mount_points.h"
#include "core/folder_walk.h"
#include "platform/file_io.h"
#include "platform/system_error.h"
#include "platform/zip_archive.h"

namespace {

// Room kept free on the disk beyond the unpacked data.
constexpr qint64 ЗАПАС_МЕСТА = 16 * 1024 * 1024;

// What a restored folder and file keep at least, whatever the archive holds:
// the program reads, writes and enters its own folders and reads and writes
// its files.
constexpr mode_t НУЖНО_ПАПКЕ = S_IRWXU;
constexpr mode_t НУЖНО_ФАЙЛУ = S_IRUSR | S_IWUSR;

// The refusals below say what the planner must fix, and only that: the
// restore window adds how to try again once it is fixed.

// Why the data folder cannot be replaced while a disk is mounted on it, and
// what the planner can do.
std::string Папка_данных_смонтирована(const QString& папка) {
    return "в папке данных " + QDir::toNativeSeparators(папка).toStdString() +
           " смонтирован другой диск или другая файловая система, а папку, на которой смонтирован диск, нельзя "
           "заменить восстановленной. Восстановление невозможно, пока диск смонтирован в папке данных: отключите "
           "(размонтируйте) его";
}

// Why the data folder cannot be replaced where the system keeps it busy (no
// rename moves it: EBUSY) and no source can tell whether a disk is mounted
// on it, and what the planner can do.
std::string Папка_данных_занята(const QString& папка) {
    return "папка данных " + QDir::toNativeSeparators(папка).toStdString() +
           " занята, и заменить ее восстановленной нельзя, а определить, не смонтирован ли на ней другой диск, не "
           "удалось. Если на ней смонтирован диск, отключите (размонтируйте) его";
}

// Whether the system keeps the data folder (a real folder that holds
// something) busy, so that no rename could move it: asked of the file
// system itself, where no source can tell whether a disk is mounted on it.
// The question is a removal of the folder, which the system refuses as busy
// for a mount point before anything else, and otherwise because the folder
// is not empty: it never removes a folder that holds anything, nor enters
// one. An empty folder is not asked (the removal would go).
bool Папка_данных_занята_системой(const QString& папка) {
    if (QDir(папка).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) return false;
    return ::rmdir(QFile::encodeName(папка).constData()) != 0 && errno == EBUSY;
}

// Why one of the restore's names beside the data folder (путь) stays taken
// after its clearing failed with `номер`: a disk mounted there (or, where
// nothing can tell, a folder the system keeps busy), which the clearing never
// enters and no rename moves; the mounts learnt from `источники`. nullopt: no
// disk is the cause.
std::optional<std::string> Имя_занято_диском(const QString& путь, int номер, Источники_монтирования источники) {
    Границы_монтирования границы(источники);
    const Место_по_пути место(путь, границы);
    if (место.номер != 0) return std::nullopt;
    const std::string где = QDir::toNativeSeparators(путь).toStdString();
    if (место.монтирование == Монтирование::есть)
        return "в папке " + где + " смонтирован другой диск или другая файловая система, а это имя нужно "
               "восстановлению данных для его временной папки. То, что на диске, программа не трогает: отключите "
               "(размонтируйте) этот диск";
    if (место.монтирование == Монтирование::неясно && номер == EBUSY)
        return "папка " + где + ", имя которой нужно восстановлению данных для его временной папки, занята, а "
               "определить, не смонтирован ли на ней другой диск, не удалось. То, что в ней, программа не трогает: "
               "если на ней смонтирован диск, отключите (размонтируйте) его";
    return std::nullopt;
}

// Why the data folder cannot be renamed where the file system refuses to
// rename it within its own folder (EXDEV): a folder of an overlay's lower
// layer, where the overlay is mounted without redirect_dir.
std::string Папку_данных_не_переименовать(const QString& папка) {
    return "файловая система, на которой лежит папка данных " + QDir::toNativeSeparators(папка).toStdString() +
           ", не позволяет переименовать эту папку, а восстановление заменяет папку данных, переименовывая ее. Так "
           "бывает с папкой нижнего слоя overlay, смонтированного без параметра redirect_dir=on (например, в "
           "системе, загруженной с «живого» носителя). Чтобы восстановление стало возможным, закройте программу и "
           "перенесите папку данных в другую папку и обратно (команда mv при этом скопирует ее, и копию уже можно "
           "будет переименовать) или перемонтируйте overlay с параметром redirect_dir=on";
}

// Why the complete copy cannot take its name beside the data folder where
// the file system refuses to rename even a folder just made within its own
// folder (EXDEV): an overlay that cannot mark a renamed folder.
std::string Копию_не_переименовать(const QString& папка) {
    return "файловая система, на которой лежит папка данных " + QDir::toNativeSeparators(папка).toStdString() +
           ", не позволяет переименовать даже новую папку рядом с ней, а восстановление собирает данные во "
           "временной папке рядом с папкой данных и затем переименовывает ее. Так бывает с overlay, который не "
           "может отметить переименованную папку (смонтирован без параметра redirect_dir=on или на диске без "
           "расширенных атрибутов). Восстановление на этом диске невозможно, пока overlay не перемонтирован с "
           "параметром redirect_dir=on";
}

// An entry to unpack and where it goes.
struct Запись_архива {
    zip_uint64_t номер;
    QString путь;  // below the data folder; ends with "/" for a folder
    std::optional<mode_t> права;  // what the archive holds
};

// Gives a file or folder (by its open descriptor or its path) the modification
// time, and the same access time, as `unzip` does.
int Задать_время(int fd, const QByteArray& путь, std::int64_t время) {
    timespec времена[2];
    времена[0].tv_sec = времена[1].tv_sec = static_cast<time_t>(время);
    времена[0].tv_nsec = времена[1].tv_nsec = 0;
    const int итог = fd >= 0 ? ::futimens(fd, времена) : ::utimensat(AT_FDCWD, путь.constData(), времена, AT_SYMLINK_NOFOLLOW);
    return итог == 0 ? 0 : errno;
}

// Unpacks one entry into the buffer and from it into a new file of the
// permission bits and time given; stops as soon as more bytes come than its
// limit or than the whole folder may hold (the declared size may lie). The
// entry is read to its end, where libzip compares the CRC of its bytes with
// the directory's, and must give the directory's size. The
// bytes are checked as start-up reads them (the support file: `отказ` when the
// program could not start on it). The file is put on the disk later, with all
// the others. A file that cannot be written sets `не_в_архиве`: the archive is
// not at fault.
bool Скопировать_запись(zip_t* za, zip_uint64_t i, const QString& куда, const QString& имя, std::uint64_t предел,
                        mode_t права, std::optional<std::int64_t> время, platform::file_buffer& буфер,
                        Проверка_данных& проверка, std::uint64_t предел_папки, std::uint64_t& всего_извлечено,
                        std::string& ошибка, bool& не_в_архиве) {
    zip_stat_t стат;
    zip_stat_init(&стат);
    if (zip_stat_index(za, i, 0, &стат) != 0) {
        ошибка = platform::zip_error_text(za);
        return false;
    }
    struct Вход {
        zip_file_t* f;
        ~Вход() {
            if (f) zip_fclose(f);
        }
    } вход{zip_fopen_index(za, i, 0)};
    if (!вход.f) {
        ошибка = platform::zip_error_text(za);
        return false;
    }
    // Room for what the entry declares (never more than its limit) and one
    // byte more, to see a lying size; the whole folder's bytes are counted as
    // they come.
    const std::uint64_t заявлено = (стат.valid & ZIP_STAT_SIZE) ? стат.size : предел;
    bool больше_папки = false, больше = false;
    const std::int64_t прочитано =
        platform::read_up_to(буфер, заявлено, предел, больше, [&](char* куда, std::size_t место) -> std::int64_t {
            const zip_int64_t n = zip_fread(вход.f, куда, место);
            if (n > 0) всего_извлечено += static_cast<std::uint64_t>(n);
            if (всего_извлечено > предел_папки) {
                больше_папки = true;
                return 0;
            }
            return n;
        });
    if (прочитано < 0) {
        ошибка = "файл " + имя.toStdString() + " в архиве поврежден: " + platform::zip_error_text(вход.f);
        return false;
    }
    if (больше || static_cast<std::uint64_t>(прочитано) > предел) {
        ошибка = "файл " + имя.toStdString() + " в архиве больше, чем программа записывает (более " +
                 Размер_текстом(предел) + ")";
        return false;
    }
    if (больше_папки) {
        ошибка = "данные в архиве больше, чем может быть данных программы (более " + Размер_текстом(предел_папки) +
                 ")";
        return false;
    }
    const auto всего = static_cast<std::uint64_t>(прочитано);
    const int закрыт = zip_fclose(вход.f);
    вход.f = nullptr;
    if (закрыт != 0 || !(стат.valid & ZIP_STAT_SIZE) || !(стат.valid & ZIP_STAT_CRC) || всего != стат.size) {
        ошибка = "файл " + имя.toStdString() + " в архиве поврежден";
        return false;
    }
    if (имя == ФАЙЛ_ПОДДЕРЖКИ) {
        if (auto отказ = проверка.Поддержка(буфер.data(), static_cast<std::size_t>(всего))) {
            ошибка = *отказ;
            return false;
        }
    } else {
        проверка.Файл(имя, буфер.data(), static_cast<std::size_t>(всего));
    }
    const QByteArray путь = QFile::encodeName(куда);
    // Only the owner may read it while it is written; its own bits come at the end.
    Открытый_файл выход(::open(путь.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    auto не_записан = [&](int номер) {
        ошибка = "не удалось записать " + куда.toStdString() + ": " + Причина_системной_ошибки(номер);
        не_в_архиве = true;
        return false;
    };
    if (выход.fd < 0) return не_записан(errno);
    if (const int номер = platform::write_all(выход.fd, буфер.data(), static_cast<std::size_t>(всего)))
        return не_записан(номер);
    if (::fchmod(выход.fd, права) != 0) return не_записан(errno);
    if (время)
        if (const int номер = Задать_время(выход.fd, {}, *время)) return не_записан(номер);
    const int fd = выход.fd;
    выход.fd = -1;
    if (::close(fd) != 0) return не_записан(errno);
    return true;
}

// One restore, step by step: the archive opened and every entry checked
// before anything is written; the place checked; the copy begun beside the
// data folder, every entry unpacked into it, its folders given their bits and
// times; the copy put on the disk under its complete name; the folders swapped.
class Восстановление {
public:
    Восстановление(const std::string& архив, const std::string& папка, const Настройки_архива& настройки)
        : настройки_(настройки),
          архив_(архив),
          папка_(QDir::cleanPath(QString::fromStdString(папка))),
          родитель_(QFileInfo(папка_).absolutePath()),
          часть_(папка_ + ЧАСТЬ),
          новая_(папка_ + НОВАЯ),
          старая_(папка_ + СТАРАЯ),
          проверка_данных_("в архиве", настройки.проверка_модуля) {}
    ~Восстановление() {
        if (za_) zip_discard(za_);
    }
    Восстановление(const Восстановление&) = delete;
    Восстановление& operator=(const Восстановление&) = delete;

    Итог_работы_с_архивом Выполнить() {
        for (const auto шаг : {&Восстановление::Открыть, &Восстановление::Проверить_записи,
                               &Восстановление::Проверить_место, &Восстановление::Начать_копию,
                               &Восстановление::Извлечь, &Восстановление::Задать_права_и_время_папок,
                               &Восстановление::Проверить_доступ, &Восстановление::Записать_копию,
                               &Восстановление::Заменить})
            if (auto ошибка = (this->*шаг)()) return Отказ(std::move(*ошибка));
        Итог_работы_с_архивом итог;
        итог.успех = true;
        итог.замечание = замечание_;
        итог.прежние_данные = прежние_данные_.toStdString();
        return итог;
    }

private:
    using Ошибка = std::optional<std::string>;

    // The failure: what the copy holds so far is removed.
    Итог_работы_с_архивом Отказ(std::string ошибка) {
        if (!копия_.isEmpty()) Освободить_имя_восстановления(копия_, замечание_, настройки_.источники_монтирования);
        Итог_работы_с_архивом итог = Неудача(std::move(ошибка), замечание_);
        итог.причина_не_в_архиве = причина_не_в_архиве_;
        return итог;
    }

    // A refusal whose cause is not the archive: the place beside the data
    // folder where the copy is made (a folder the planner may not write, too
    // little room, a failing disk) or where the archive lies.
    Ошибка Не_в_архиве(std::string причина) {
        причина_не_в_архиве_ = true;
        return причина;
    }

    // The archive, with libzip's check that its directory and its entries'
    // own headers agree. An archive that check refuses is opened again without
    // it: one whose local headers leave the CRC and sizes to a data descriptor
    // after the data (as bsdtar writes them), or one with two entries of one
    // name (the checks of the entries then name the entry and refuse it). What
    // is unpacked from it is what its directory says: every entry is read to
    // its end and must give the directory's size and CRC (Скопировать_запись).
    Ошибка Открыть() {
        int код = 0;
        const QByteArray имя = QFile::encodeName(QString::fromStdString(архив_));
        // A file the planner may not read, or that is gone, is no damaged
        // archive: the system's reason is told, and the archive is not blamed.
        if (const int fd = ::open(имя.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
            ::close(fd);
        } else if (errno != EIO) {
            const int номер = errno;
            return Не_в_архиве((номер == EACCES || номер == EPERM ? "нет доступа к архивному файлу " + архив_ +
                                                                       ": у программы нет права читать его"
                                                                 : "архивный файл " + архив_ + " не открывается: " +
                                                                       Причина_системной_ошибки(номер)));
        }
        za_ = zip_open(имя.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &код);
        одноименные_ = !za_ && код == ZIP_ER_EXISTS;
        if (!za_ && (код == ZIP_ER_INCONS || код == ZIP_ER_EXISTS)) za_ = zip_open(имя.constData(), ZIP_RDONLY, &код);
        if (!za_) return "архив " + архив_ + " не открывается: " + platform::zip_error_text(код);
        return std::nullopt;
    }

    // Every entry is checked before anything is written: its name, its kind,
    // its declared size, their number and sum.
    Ошибка Проверить_записи() {
        const zip_int64_t всего = zip_get_num_entries(za_, 0);
        if (всего < 0) return platform::zip_error_text(za_);
        Проверка_записей проверка("в архиве", настройки_.проверка_модуля);
        if (auto отказ = проверка.Учесть_число(static_cast<zip_uint64_t>(всего))) return отказ;
        std::string отказ_кодировки;
        const auto кодировка = Кодировка_имен(za_, static_cast<zip_uint64_t>(всего), отказ_кодировки);
        if (!отказ_кодировки.empty()) return отказ_кодировки;
        for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(всего); ++i) {
            const auto известное_имя =
                кодировка ? platform::zip_entry_name(za_, i, *кодировка) : platform::zip_entry_name(za_, i);
            if (!известное_имя) {
                // A name no reading of the archive gives: left out and named by its bytes.
                const char* байты = zip_get_name(za_, i, ZIP_FL_ENC_RAW);
                не_восстановлены_.push_back(
                    Читаемое_имя(QByteArray(байты ? байты : "")) + " (имя " +
                    (кодировка ? "не читается в кодировке " + std::string(platform::zip_code_page_name(*кодировка))
                               : std::string("не помечено как UTF-8 и не повторено в Юникоде")) +
                    ")");
                continue;
            }
            const std::string& имя = *известное_имя;
            const auto путь = Путь_записи_в_папке_данных(имя);
            if (!путь) return "запись вне папки данных: " + имя;
            zip_stat_t стат;
            zip_stat_init(&стат);
            if (!путь->empty() && zip_stat_index(za_, i, 0, &стат) != 0) return platform::zip_error_text(za_);
            const std::optional<std::uint64_t> размер = !путь->empty() && (стат.valid & ZIP_STAT_SIZE)
                                                            ? std::optional<std::uint64_t>(стат.size)
                                                            : std::nullopt;
            if (auto отказ = проверка.Учесть(*путь, имя, Тип_файла_записи(za_, i), размер)) return отказ;
            if (путь->empty()) {
                // The data folder's own bits and time, from its entry.
                if (QString::fromStdString(имя).replace('\\', '/').endsWith(QString(ПАПКА_ПРОГРАММЫ) + "/")) {
                    права_папки_ = Права_записи(za_, i);
                    время_папки_ = platform::zip_entry_mtime(za_, i);
                }
                continue;
            }
            записи_.push_back({i, QString::fromStdString(*путь), Права_записи(za_, i)});
        }
        // The support file first: the check of the others needs its groups.
        std::stable_partition(записи_.begin(), записи_.end(),
                              [](const Запись_архива& з) { return з.путь == ФАЙЛ_ПОДДЕРЖКИ; });
        if (одноименные_) return "архив " + архив_ + " не открывается: " + platform::zip_error_text(ZIP_ER_EXISTS);
        заявлено_ = проверка.заявлено;
        return std::nullopt;
    }

    // The archive lies outside what the restore replaces, no disk is mounted
    // on the data folder (no rename could replace it; where no source can
    // tell, the system does not keep it busy), the folder above the data
    // exists, and its disk has room for what the archive declares.
    Ошибка Проверить_место() {
        // The old data folder and the restore's own names are removed on the
        // way: an archive kept there would be lost with them.
        for (const QString& место : {папка_, часть_, новая_, старая_}) {
            if (Есть_на_диске(место) && Лежит_в_на_деле(QString::fromStdString(архив_), место))
                return Не_в_архиве("архив " + архив_ + " лежит в папке " +
                                   QDir::toNativeSeparators(место).toStdString() +
                                   ", которую восстановление заменяет: он был бы удален вместе с ней. Перенесите "
                                   "архив в другую папку");
        }
        // The copy takes the data folder's place by renames, which a mount
        // point refuses. Where no source can tell whether it is one, the
        // system is asked now: a copy made only to be refused could not be
        // removed either, as nothing could tell its folders from folders
        // with a disk mounted on them, and each try would leave one more.
        const Монтирование монтирование = Монтирование_на_месте(папка_, настройки_.источники_монтирования);
        if (монтирование == Монтирование::есть) return Не_в_архиве(Папка_данных_смонтирована(папка_));
        if (монтирование == Монтирование::неясно && Папка_на_месте(папка_) && Папка_данных_занята_системой(папка_))
            return Не_в_архиве(Папка_данных_занята(папка_));
        QString где;
        if (const int номер = Создать_папки(родитель_, где))
            return Не_в_архиве("не удалось создать папку " + QDir::toNativeSeparators(где).toStdString() + ": " +
                               Причина_системной_ошибки(номер));
        const QStorageInfo диск(родитель_);
        const qint64 свободно = диск.isValid() ? диск.bytesAvailable() : -1;
        const std::uint64_t нужно = заявлено_ + ЗАПАС_МЕСТА;
        if (свободно >= 0 && static_cast<std::uint64_t>(свободно) < нужно)
            return Не_в_архиве("на диске с данными программы недостаточно места: нужно " + Размер_текстом(нужно) +
                               " (" + Размер_текстом(заявлено_) + " данных и " + Размер_текстом(ЗАПАС_МЕСТА) +
                               " запаса), свободно " + Размер_текстом(static_cast<std::uint64_t>(свободно)));
        return std::nullopt;
    }

    // The restore's names are cleared (what an earlier restore left there and
    // cannot be removed is kept aside and told) and the copy's folder made,
    // open to its owner only while it is filled.
    Ошибка Начать_копию() {
        // A name that stays taken is told once, as the refusal's reason.
        for (const QString& имя : {часть_, новая_, старая_})
            if (auto занято = Освободить_имя_для_восстановления(имя, замечание_, настройки_.источники_монтирования)) {
                if (auto диск = Имя_занято_диском(имя, занято->номер, настройки_.источники_монтирования))
                    return Не_в_архиве(std::move(*диск));
                if (!занято->что_осталось.empty()) return Не_в_архиве(std::move(занято->что_осталось));
                return Не_в_архиве("не удалось освободить имя " + QDir::toNativeSeparators(имя).toStdString() +
                                   ": " + Причина_системной_ошибки(занято->номер));
            }
        // What a new folder gets of 0777 is what the user's umask (or the default
        // of the folder above) leaves: every restored bit stays within it.
        const QByteArray имя_части = QFile::encodeName(часть_);
        struct stat св_части {};
        if (::mkdir(имя_части.constData(), 0777) != 0 || ::lstat(имя_части.constData(), &св_части) != 0 ||
            !S_ISDIR(св_части.st_mode)) {
            // The folder above the data folder, where the copy is made, is
            // what has to be fixed: the copy's own name is the program's
            // business. The planner is asked to allow writing only into a
            // folder of his own; of another user's the message says whose it
            // is and who can make it writable.
            const int номер = errno;
            const std::string где = QDir::toNativeSeparators(родитель_).toStdString();
            const std::string начало = "рядом с папкой данных не удалось создать папку для восстанавливаемых данных";
            if (номер != EACCES && номер != EPERM)
                return Не_в_архиве(начало + ": в папке " + где + " " + Причина_системной_ошибки(номер));
            const QString настоящая = Папка_за_ссылкой(родитель_);
            if (Чужой_владелец(настоящая))
                return Не_в_архиве(начало + " (" + Почему_не_изменить_папку(настоящая, EACCES) + ")");
            return Не_в_архиве(начало + ": запись в папку " + где +
                               " запрещена (нет доступа). Разрешите запись в папку " + где);
        }
        маска_ = св_части.st_mode & 0777;
        // Each folder gets its own bits at the end, the deepest first. "" is the copy itself.
        права_папок_ = {{QString(), Права_папки(права_папки_ ? *права_папки_ : 0777)}};
        if (время_папки_) время_папок_[QString()] = *время_папки_;
        копия_ = часть_;
        if (::chmod(имя_части.constData(), 0700) != 0)
            return Не_в_архиве("не удалось создать " + часть_.toStdString() + ": " + Причина_системной_ошибки(errno));
        return std::nullopt;
    }

    // The bits a folder of the copy gets: what the archive holds, within the
    // umask, and never less than the program needs.
    mode_t Права_папки(mode_t в_архиве) const { return (в_архиве & маска_) | НУЖНО_ПАПКЕ; }

    // Makes the folder below the copy and those above it that are missing.
    Ошибка Создать_папку(const QString& путь) {
        QString пройдено;
        for (const QString& имя : путь.split('/', Qt::SkipEmptyParts)) {
            пройдено += (пройдено.isEmpty() ? "" : "/") + имя;
            if (права_папок_.count(пройдено)) continue;
            if (::mkdir(QFile::encodeName(часть_ + "/" + пройдено).constData(), 0700) != 0)
                return Не_в_архиве("не удалось создать " + (часть_ + "/" + пройдено).toStdString() + ": " +
                                   Причина_системной_ошибки(errno));
            права_папок_[пройдено] = Права_папки(0777);
        }
        return std::nullopt;
    }

    // Every entry unpacked into the copy and checked as start-up reads it;
    // then what the copy holds as a whole.
    Ошибка Извлечь() {
        std::uint64_t извлечено = 0;
        const std::uint64_t предел_папки = Предел_размера_папки_данных(настройки_.проверка_модуля);
        platform::file_buffer буфер;
        for (const auto& з : записи_) {
            if (з.путь.endsWith('/')) {
                const QString путь = з.путь.chopped(1);
                if (auto ошибка = Создать_папку(путь)) return ошибка;
                if (з.права) права_папок_[путь] = Права_папки(*з.права);
                if (auto время = platform::zip_entry_mtime(za_, з.номер)) время_папок_[путь] = *время;
                continue;
            }
            if (auto ошибка = Создать_папку(з.путь.section('/', 0, -2))) return ошибка;
            std::string ошибка;
            if (!Скопировать_запись(za_, з.номер, часть_ + "/" + з.путь, з.путь,
                                    Предел_размера_записи(з.путь.toStdString(), настройки_.проверка_модуля),
                                    ((з.права ? *з.права : 0666) & маска_) | НУЖНО_ФАЙЛУ,
                                    platform::zip_entry_mtime(za_, з.номер), буфер,
                                    проверка_данных_, предел_папки, извлечено, ошибка, причина_не_в_архиве_))
                return ошибка;
            файлы_.insert(з.путь);
            Сообщить_этап(настройки_.наблюдатель_восстановления, "записано: " + з.путь.toStdString());
        }
        if (!файлы_.contains(ФАЙЛ_ПОДДЕРЖКИ))
            if (auto отказ = проверка_данных_.Поддержка(nullptr, std::nullopt)) return отказ;
        if (auto отказ = проверка_данных_.Состав(файлы_)) return отказ;
        return std::nullopt;
    }

    // Each folder of the copy gets its bits and its time, the deepest first
    // (a folder's time once what it holds is written); then the planner's
    // notes of what came back damaged and what was left out.
    Ошибка Задать_права_и_время_папок() {
        std::vector<std::pair<QString, mode_t>> папки(права_папок_.begin(), права_папок_.end());
        std::sort(папки.begin(), папки.end(), [](const auto& a, const auto& b) {
            return a.first.count('/') != b.first.count('/') ? a.first.count('/') > b.first.count('/')
                                                            : a.first.size() > b.first.size();
        });
        for (const auto& [путь, права] : папки) {
            const QString полный = путь.isEmpty() ? часть_ : часть_ + "/" + путь;
            if (::chmod(QFile::encodeName(полный).constData(), права) != 0)
                return Не_в_архиве("не удалось создать " + полный.toStdString() + ": " + Причина_системной_ошибки(errno));
            if (const auto время = время_папок_.find(путь); время != время_папок_.end())
                if (const int номер = Задать_время(-1, QFile::encodeName(полный), время->second))
                    return Не_в_архиве("не удалось создать " + полный.toStdString() + ": " +
                                       Причина_системной_ошибки(номер));
            if (!путь.isEmpty()) Сообщить_этап(настройки_.наблюдатель_восстановления, "записано: " + путь.toStdString() + "/");
        }
        if (const auto поврежденные = проверка_данных_.Поврежденные(); !поврежденные.empty())
            Добавить_абзац(замечание_, "Поврежденные файлы восстановлены такими, какими были в архиве; программа "
                                       "сообщит о них, когда будет их читать:" +
                                           Перечень(поврежденные));
        if (!не_восстановлены_.empty())
            Добавить_абзац(замечание_, "Не восстановлено то, чье имя в архиве не читается:" + Перечень(не_восстановлены_));
        return std::nullopt;
    }

    // The program can use what it restored: every folder of the copy it may
    // read, write and enter, every file read and write, as its user (a file
    // system that keeps its own permissions, whatever the bits given, can
    // refuse it).
    Ошибка Проверить_доступ() {
        auto отказ = [&](const QString& путь) -> Ошибка {
            return Не_в_архиве("восстановленные данные не могут быть использованы программой: нет доступа к " +
                               QDir::toNativeSeparators(путь).toStdString());
        };
        for (const auto& [путь, права] : права_папок_) {
            const QString полный = путь.isEmpty() ? часть_ : часть_ + "/" + путь;
            if (::faccessat(AT_FDCWD, QFile::encodeName(полный).constData(), R_OK | W_OK | X_OK, AT_EACCESS) != 0)
                return отказ(полный);
        }
        for (const QString& путь : файлы_) {
            const QString полный = часть_ + "/" + путь;
            if (::faccessat(AT_FDCWD, QFile::encodeName(полный).constData(), R_OK | W_OK, AT_EACCESS) != 0)
                return отказ(полный);
        }
        return std::nullopt;
    }

    // Everything written, on the disk in one step; then the complete copy
    // takes its name, and that name is on the disk.
    Ошибка Записать_копию() {
        if (const int номер = Записать_на_диск_архива(настройки_, часть_, Что_записать_на_диск::Файловая_система); номер != 0)
            return Не_в_архиве("не удалось записать на диск " + часть_.toStdString() + ": " +
                               Причина_системной_ошибки(номер));
        if (!Переименовать(часть_, новая_)) {
            const int номер = errno;
            if (номер == EXDEV) return Не_в_архиве(Копию_не_переименовать(папка_));
            return Не_в_архиве("не удалось переименовать " + часть_.toStdString() + ": " +
                               Причина_системной_ошибки(номер));
        }
        копия_ = новая_;
        if (const int номер = Записать_на_диск_архива(настройки_, родитель_, Что_записать_на_диск::Папка); номер != 0)
            return Не_в_архиве("не удалось записать на диск папку " + родитель_.toStdString() + ": " +
                               Причина_системной_ошибки(номер));
        Сообщить_этап(настройки_.наблюдатель_восстановления, "извлечено");
        return std::nullopt;
    }

    // The complete copy takes the data folder's place: in one step where the
    // file system allows it, else the old folder is moved aside first. The
    // old data are left at the old data's name, for their removal once the
    // planner is told: the swap puts them at the copy's name, from where they
    // are moved at once, so that a start never takes them for a restored copy
    // (with the data folder in place it removes whatever stands there).
    Ошибка Заменить() {
        // Why a rename of the data folder failed: a mount point on it is
        // named as such, and so is a busy folder no source can judge, and a
        // file system that cannot rename it in its own folder.
        const auto не_заменена = [&](const std::string& что, int номер) -> Ошибка {
            if (номер == EBUSY) {
                const Монтирование монтирование = Монтирование_на_месте(папка_, настройки_.источники_монтирования);
                if (монтирование == Монтирование::есть) return Не_в_архиве(Папка_данных_смонтирована(папка_));
                if (монтирование == Монтирование::неясно) return Не_в_архиве(Папка_данных_занята(папка_));
            }
            if (номер == EXDEV) return Не_в_архиве(Папку_данных_не_переименовать(папка_));
            return Не_в_архиве(что + ": " + Причина_системной_ошибки(номер));
        };
        // Where the old data folder stands now; empty: there was none.
        QString прежние;
        // A link at the data folder's name is replaced as a link: the swap or the
        // renames put it at a restore's name, where it is removed as one.
        if (!Есть_на_диске(папка_)) {
            if (!Переименовать(новая_, папка_)) {
                const int номер = errno;
                return не_заменена("не удалось переименовать " + новая_.toStdString(), номер);
            }
        } else if (настройки_.обмен_папок && Обменять_имена(новая_, папка_)) {
            Сообщить_этап(настройки_.наблюдатель_восстановления, "заменено");
            // The old data's name was cleared at the start: never replaced here.
            прежние = Переименовать_в_свободное_имя(новая_, старая_, 1) ? старая_ : новая_;
        } else {
            if (!Переименовать(папка_, старая_)) {
                const int номер = errno;
                return не_заменена("не удалось отложить " + папка_.toStdString(), номер);
            }
            Сообщить_этап(настройки_.наблюдатель_восстановления, "отложено");
            if (!Переименовать(новая_, папка_)) {
                const int номер = errno;
                Переименовать(старая_, папка_);
                return не_заменена("не удалось переименовать " + новая_.toStdString(), номер);
            }
            прежние = старая_;
            Сообщить_этап(настройки_.наблюдатель_восстановления, "заменено");
        }
        Записать_на_диск_архива(настройки_, родитель_, Что_записать_на_диск::Папка);
        // A link or a file that stood at the data folder's name is cleared now;
        // a folder of old data waits for its removal.
        if (Папка_на_месте(прежние))
            прежние_данные_ = прежние;
        else if (!прежние.isEmpty())
            Освободить_имя_восстановления(прежние, замечание_, настройки_.источники_монтирования);
        return std::nullopt;
    }

    const Настройки_архива& настройки_;
    const std::string архив_;
    const QString папка_, родитель_, часть_, новая_, старая_;
    zip_t* za_ = nullptr;
    bool одноименные_ = false;
    std::vector<Запись_архива> записи_;
    // The data folder's own bits and time, from its entry.
    std::optional<mode_t> права_папки_;
    std::optional<std::int64_t> время_папки_;
    std::vector<std::string> не_восстановлены_;
    std::uint64_t заявлено_ = 0;
    mode_t маска_ = 0;
    // The bits each folder of the copy gets at the end ("" is the copy itself).
    std::map<QString, mode_t> права_папок_;
    // The times the archive holds for the folders, given once what they hold is written.
    std::map<QString, std::int64_t> время_папок_;
    // The files of the copy (below it), as written.
    QSet<QString> файлы_;
    // The copy's name: what a failure removes; empty before it is made.
    QString копия_;
    // The old data folder moved aside by the swap.
    QString прежние_данные_;
    Проверка_данных проверка_данных_;
    std::string замечание_;
    // The refusal's cause is not the archive (Не_в_архиве).
    bool причина_не_в_архиве_ = false;
};

}  // namespace

Итог_работы_с_архивом Восстановить_папку(const std::string& архив, const std::string& папка,
                                         const Настройки_архива& настройки) {
    return Восстановление(архив, папка, настройки).Выполнить();
}
