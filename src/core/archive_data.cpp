#include "core/archive_data.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/folder_walk.h"
#include "core/month_record.h"
#include "core/record_validation.h"
#include "core/support_record.h"
#include "platform/file_io.h"
#include "platform/system_error.h"
#include "platform/zip_archive.h"

namespace {

const QString ЛАБОРАТОРИЯ = QStringLiteral("Korvan_Lab");
const QString ПАПКА_ПРОГРАММЫ = QStringLiteral("Korvan_Scheduler_059_Vesk");
const QString ФАЙЛ_ПОДДЕРЖКИ = QStringLiteral("Support_file.rspdat");
// The restore's names beside the data folder: the copy being extracted, the
// complete copy (only ever made by renaming the first once it is checked and
// on the disk), the old data moved aside.
const QString ЧАСТЬ = QStringLiteral(".restore-part");
const QString НОВАЯ = QStringLiteral(".restore-new");
const QString СТАРАЯ = QStringLiteral(".restore-old");
// Deflate's level: zlib's default. The zip library's own default (9) takes
// twice as long for 0.5 % fewer bytes; levels 1..3 take half as long but make
// an archive of the month records half again as large (archive_bench).
constexpr zip_uint32_t УРОВЕНЬ_СЖАТИЯ = 6;

std::mutex& замок_настроек() {
    static std::mutex m;
    return m;
}
std::function<Тома_для_архивирования()>& источник_томов() {
    static std::function<Тома_для_архивирования()> f;
    return f;
}
std::function<void(const std::string&)>& наблюдатель() {
    static std::function<void(const std::string&)> f;
    return f;
}
std::function<bool(const std::string&)>& проверка_записи() {
    static std::function<bool(const std::string&)> f;
    return f;
}
Проверка_файлов_модуля& проверка_модуля() {
    static Проверка_файлов_модуля п;
    return п;
}
std::function<int(const std::string&, Что_записать_на_диск)>& запись_на_диск() {
    static std::function<int(const std::string&, Что_записать_на_диск)> f;
    return f;
}
Проверка_файлов_модуля Проверка_модуля() {
    std::lock_guard lock(замок_настроек());
    return проверка_модуля();
}

const QString ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ = QStringLiteral("Tabelnie_nomera.rspdat");
const QString ФАЙЛ_ОПЕРАЦИИ_С_ГРУППОЙ = QStringLiteral("Group_operation.pending");

// The first name of a path below the data folder ("Группа" of "Группа/202403.rspdat").
QString Часть_папки_данных(const std::string& путь) { return QString::fromStdString(путь).section('/', 0, 0); }
// Personnel numbers 100000..999999 and the first record 999999, four bytes each.
constexpr std::uint64_t РАЗМЕР_ФАЙЛА_ТАБЕЛЬНЫХ_НОМЕРОВ = (900000 + 1) * 4;
// A group's chain holds at most 120 months; one more for the month being begun.
constexpr std::uint64_t МЕСЯЦЕВ_ГРУППЫ = 121;
// More entries than a full data folder has files.
constexpr zip_uint64_t НАИБОЛЬШЕЕ_ЧИСЛО_ЗАПИСЕЙ = 20000;
// Room kept free on the disk beyond the unpacked data.
constexpr qint64 ЗАПАС_МЕСТА = 16 * 1024 * 1024;

// Puts what the archive or the restore wrote on the disk (see
// Установить_запись_на_диск_архива); 0 or the system's error number.
int Записать_на_диск_архива(const QString& путь, Что_записать_на_диск что) {
    std::function<int(const std::string&, Что_записать_на_диск)> f;
    {
        std::lock_guard lock(замок_настроек());
        f = запись_на_диск();
    }
    if (f) return f(путь.toStdString(), что);
    switch (что) {
        case Что_записать_на_диск::Файл: return Записать_на_диск(путь, false);
        case Что_записать_на_диск::Папка: return Записать_на_диск(путь, true);
        case Что_записать_на_диск::Файловая_система: return Записать_на_диск_файловую_систему(путь);
    }
    return 0;
}

void Сообщить_этап(const std::string& этап) {
    std::function<void(const std::string&)> f;
    {
        std::lock_guard lock(замок_настроек());
        f = наблюдатель();
    }
    if (f) f(этап);
}

Тома_для_архивирования Настоящие_тома() {
    Тома_для_архивирования т;
    static const QStringList псевдо = {"proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "cgroup", "cgroup2",
                                       "overlay", "squashfs", "autofs", "securityfs", "debugfs", "tracefs",
                                       "configfs", "fusectl", "mqueue", "pstore", "bpf", "hugetlbfs",
                                       "binfmt_misc", "efivarfs", "ramfs", "nsfs"};
    for (const QStorageInfo& том : QStorageInfo::mountedVolumes()) {
        if (!том.isValid() || !том.isReady() || том.isReadOnly()) continue;
        if (псевдо.contains(QString::fromUtf8(том.fileSystemType()))) continue;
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

// Removes what a cut-off archive left beside the archive: the zip library
// writes the new archive as "<name>.XXXXXX" beside the name it is given (six
// letters or digits) and renames it when complete. Only a regular file of
// such a name that is empty or begins as a zip file is taken for one; anything
// else there (a link, a folder, another file) is left as it is.
void Убрать_остатки_архивирования(const QString& временный) {
    const QFileInfo сведения(временный);
    const QString начало = сведения.fileName() + ".";
    const QDir папка(сведения.absolutePath());
    for (const QString& имя : папка.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!имя.startsWith(начало) || имя.size() != начало.size() + 6) continue;
        const QStringView хвост = QStringView(имя).mid(начало.size());
        if (!std::all_of(хвост.begin(), хвост.end(), [](QChar c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            }))
            continue;
        const QByteArray путь = QFile::encodeName(папка.filePath(имя));
        struct stat св {};
        if (::lstat(путь.constData(), &св) != 0 || !S_ISREG(св.st_mode)) continue;
        QFile файл(папка.filePath(имя));
        if (!файл.open(QIODevice::ReadOnly)) continue;
        const QByteArray начало_файла = файл.read(4);
        файл.close();
        if (!начало_файла.isEmpty() && !QByteArray("PK\x03\x04").startsWith(начало_файла)) continue;
        ::unlink(путь.constData());
    }
}

std::string Ошибка_zip(zip_t* za) { return platform::zip_error_text(za); }

Итог_работы_с_архивом Неудача(std::string ошибка) { return {false, {}, std::move(ошибка), {}}; }

// Reads the archive's entries and where they go; an empty list and an error
// when one is refused.
struct Запись_архива {
    zip_uint64_t номер;
    QString путь;  // below the data folder; ends with "/" for a folder
    std::optional<mode_t> права;  // what the archive holds
};

// The file type a Unix archive stores for the entry; 0 when none is stored.
unsigned Тип_файла_записи(zip_t* za, zip_uint64_t i) {
    zip_uint8_t система = 0;
    zip_uint32_t атрибуты = 0;
    if (zip_file_get_external_attributes(za, i, 0, &система, &атрибуты) != 0) return 0;
    return система == ZIP_OPSYS_UNIX ? ((атрибуты >> 16) & S_IFMT) : 0;
}

std::string Вид_особого_файла(unsigned тип) {
    switch (тип) {
        case S_IFLNK: return "символьная ссылка";
        case S_IFIFO: return "канал (FIFO)";
        case S_IFCHR: return "символьное устройство";
        case S_IFBLK: return "блочное устройство";
        case S_IFSOCK: return "сокет";
        default: return "особый файл";
    }
}

std::string Размер_текстом(std::uint64_t байт) { return std::to_string(байт) + " байт"; }

// Adds a paragraph to a text for the planner.
void Добавить_абзац(std::string& текст, const std::string& абзац) {
    if (абзац.empty()) return;
    if (!текст.empty()) текст += "\n";
    текст += абзац;
}

// Every one of the names, each on its own line after the sentence that
// introduces them.
std::string Перечень(const std::vector<std::string>& что) {
    std::string текст;
    for (const std::string& имя : что) текст += "\n" + имя;
    return текст;
}

using Буфер_файла = platform::file_buffer;

// The permission bits a Unix archive holds for the entry; nullopt when it
// holds none (another system's archive).
std::optional<mode_t> Права_записи(zip_t* za, zip_uint64_t i) {
    zip_uint8_t система = 0;
    zip_uint32_t атрибуты = 0;
    if (zip_file_get_external_attributes(za, i, 0, &система, &атрибуты) != 0 || система != ZIP_OPSYS_UNIX)
        return std::nullopt;
    const auto режим = static_cast<mode_t>(атрибуты >> 16);
    if (режим == 0) return std::nullopt;
    return режим & 0777;
}

// The check of the data folder's files as start-up reads them, made on each
// file's bytes as the archive or the restore reads them (once): the support
// record and its version stamp; every group the support file lists (and the
// current one) with at least one month; each month of a group, its change
// journals and its remembered month; the personnel-number file; the modules'
// files. `где` says where a missing file is missing ("в архиве", "в папке
// данных").
class Проверка_данных {
public:
    explicit Проверка_данных(std::string где) : где_(std::move(где)), модуль_(Проверка_модуля()) {}

    // The support file's bytes (nullopt: there is none). The refusal.
    std::optional<std::string> Поддержка(const char* байты, std::optional<std::size_t> размер) {
        const std::string имя = ФАЙЛ_ПОДДЕРЖКИ.toStdString();
        if (!размер) return где_ + " нет файла " + имя;
        constexpr std::size_t НУЖНО = sizeof(тип_Запись_поддержки_каталога);
        if (*размер != НУЖНО)
            return "Файл данных поврежден: " + имя + " (размер " + std::to_string(*размер) + " байт вместо " +
                   std::to_string(НУЖНО) + ")";
        auto п = std::make_unique_for_overwrite<тип_Запись_поддержки_каталога>();
        std::memcpy(п.get(), байты, НУЖНО);
        if (auto поле = Проверить_запись_поддержки(*п))
            return "Файл данных поврежден: " + имя + " (" + поле->поле + " = " + поле->значение + ")";
        const u32 версия = п->Версия_файлов_данных;
        if (версия != ВЕРСИЯ_ФАЙЛОВ_ДАННЫХ && версия != 0)
            return "файл " + имя + " сформирован другой версией программы (Версия_файлов_данных = " +
                   std::to_string(версия) + ")";
        группы_.clear();
        for (int g = 1; g <= static_cast<int>(п->Количество_групп); ++g)
            группы_.push_back(QString::fromStdString(п->Названия_групп[g].str()));
        const QString текущая = QString::fromStdString(п->Название_текущей_группы.str());
        if (!группы_.contains(текущая)) группы_.push_back(текущая);
        return std::nullopt;
    }

    // The file at the path (below the folder) is one the check reads.
    bool Нужен(const QString& путь) const { return путь != ФАЙЛ_ПОДДЕРЖКИ && Вид(путь) != Вид_файла::Другой; }

    // One file's bytes: a damaged one is noted as "<path> (<what is wrong>)".
    void Файл(const QString& путь, const char* байты, std::size_t размер) {
        if (путь == ФАЙЛ_ПОДДЕРЖКИ) return;
        std::optional<std::string> причина;
        switch (Вид(путь)) {
            case Вид_файла::Другой: return;
            case Вид_файла::Месяц: {
                constexpr std::size_t НУЖНО = sizeof(тип_Данные_группы_на_месяц);
                if (размер != НУЖНО) {
                    причина = Не_тот_размер(размер, НУЖНО);
                    break;
                }
                const QString имя = путь.section('/', -1);
                const auto& м = *reinterpret_cast<const тип_Данные_группы_на_месяц*>(байты);
                if (auto поле = Проверить_запись_месяца(м, имя.left(4).toInt(), имя.mid(4, 2).toInt()))
                    причина = поле->поле + " = " + поле->значение;
                break;
            }
            case Вид_файла::Запомненный:
                if (размер != sizeof(тип_Данные_группы_на_месяц))
                    причина = Не_тот_размер(размер, sizeof(тип_Данные_группы_на_месяц));
                break;
            case Вид_файла::Журнал: причина = Причина_записей(размер, sizeof(тип_Запись_журнала_изменений)); break;
            case Вид_файла::Номера: причина = Причина_записей(размер, sizeof(i32)); break;
            case Вид_файла::Модуля: причина = модуль_.проверить_файл(путь.toStdString(), байты, размер); break;
        }
        if (причина) поврежденные_.push_back(путь.toStdString() + " (" + *причина + ")");
    }

    // A file the check reads that could not be read.
    void Не_читается(const QString& путь, int номер) {
        поврежденные_.push_back(путь.toStdString() + " (" + Причина_системной_ошибки(номер) + ")");
    }

    // What the folder holds (its files, below it): a group without a month, no
    // personnel-number file (the program always writes it). The refusal.
    std::optional<std::string> Состав(const QSet<QString>& файлы) const {
        for (const QString& группа : группы_) {
            const bool есть_месяц = std::any_of(файлы.begin(), файлы.end(), [&](const QString& ф) {
                return ф.size() == группа.size() + 14 && ф.startsWith(группа + "/") && Имя_месяца(ф.section('/', -1));
            });
            if (!есть_месяц) return где_ + " нет ни одного месяца группы «" + группа.toStdString() + "»";
        }
        if (!файлы.contains(ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ)) return где_ + " нет файла " + ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ.toStdString();
        return std::nullopt;
    }

    // The damaged files, in the order of their paths.
    std::vector<std::string> Поврежденные() const {
        std::vector<std::string> п = поврежденные_;
        std::sort(п.begin(), п.end());
        return п;
    }

private:
    enum class Вид_файла { Другой, Месяц, Журнал, Запомненный, Номера, Модуля };

    // A month's file name as the group's months are found (Месяцы_папки_группы):
    // six digits, a year from ПЕРВЫЙ_ГОД_МЕСЯЦЕВ and a month 1..12, ".rspdat".
    static bool Имя_месяца(const QString& имя) {
        if (имя.size() != 13 || !имя.endsWith(QStringLiteral(".rspdat"))) return false;
        for (int i = 0; i < 6; ++i)
            if (!имя[i].isDigit() || имя[i].unicode() > '9') return false;
        const int ключ = имя.left(6).toInt();
        return ключ % 100 >= 1 && ключ % 100 <= 12 && ключ / 100 >= ПЕРВЫЙ_ГОД_МЕСЯЦЕВ;
    }

    Вид_файла Вид(const QString& путь) const {
        if (путь == ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ) return Вид_файла::Номера;
        if (модуль_.проверить_файл && модуль_.предел_записи && модуль_.предел_записи(путь.toStdString()))
            return Вид_файла::Модуля;
        if (путь.count('/') != 1) return Вид_файла::Другой;
        const QString группа = путь.section('/', 0, 0);
        const QString имя = путь.section('/', 1);
        if (!группы_.contains(группа)) return Вид_файла::Другой;
        if (Имя_месяца(имя)) return Вид_файла::Месяц;
        if (имя.startsWith('.')) return Вид_файла::Другой;  // hidden: start-up's list of journals passes it over
        if (имя.endsWith(QStringLiteral(".izmdat"), Qt::CaseInsensitive) ||
            имя.endsWith(QStringLiteral(".izmdatzap"), Qt::CaseInsensitive))
            return Вид_файла::Журнал;
        if (имя == QStringLiteral("Zapomnenniy_grafik.rspdatzap")) return Вид_файла::Запомненный;
        return Вид_файла::Другой;
    }

    static std::string Не_тот_размер(std::size_t размер, std::size_t нужно) {
        return "размер " + std::to_string(размер) + " байт вместо " + std::to_string(нужно);
    }
    // A file of records of the size given, as the readers of such files take it.
    static std::optional<std::string> Причина_записей(std::size_t размер, std::size_t запись) {
        if (размер > static_cast<std::size_t>(НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ))
            return "размер " + std::to_string(размер) + " байт";
        if (размер % запись != 0)
            return "размер " + std::to_string(размер) + " байт не кратен " + std::to_string(запись);
        return std::nullopt;
    }

    std::string где_;
    Проверка_файлов_модуля модуль_;
    QStringList группы_;
    std::vector<std::string> поврежденные_;
};

// The modification time an archive holds for the entry: the Unix time of
// its extended-timestamp field (0x5455) when it has one, else its DOS time;
// nullopt when it holds none.
std::optional<std::int64_t> Время_записи(zip_t* za, zip_uint64_t i) {
    for (const zip_flags_t где : {ZIP_FL_CENTRAL, ZIP_FL_LOCAL}) {
        zip_uint16_t длина = 0;
        const zip_uint8_t* поле = zip_file_extra_field_get_by_id(za, i, 0x5455, 0, &длина, где);
        if (поле && длина >= 5 && (поле[0] & 1))
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(поле[1]) | (static_cast<std::uint32_t>(поле[2]) << 8) |
                                             (static_cast<std::uint32_t>(поле[3]) << 16) |
                                             (static_cast<std::uint32_t>(поле[4]) << 24));
    }
    zip_stat_t стат;
    zip_stat_init(&стат);
    if (zip_stat_index(za, i, 0, &стат) == 0 && (стат.valid & ZIP_STAT_MTIME)) return стат.mtime;
    return std::nullopt;
}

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
// bytes are checked as start-up reads them (the support file: `отказ` when the
// program could not start on it). The file is put on the disk later, with all
// the others.
bool Скопировать_запись(zip_t* za, zip_uint64_t i, const QString& куда, const QString& имя, std::uint64_t предел,
                        mode_t права, std::optional<std::int64_t> время, Буфер_файла& буфер, Проверка_данных& проверка,
                        std::uint64_t& всего_извлечено, std::string& ошибка) {
    zip_stat_t стат;
    zip_stat_init(&стат);
    if (zip_stat_index(za, i, 0, &стат) != 0) {
        ошибка = Ошибка_zip(za);
        return false;
    }
    struct Вход {
        zip_file_t* f;
        ~Вход() {
            if (f) zip_fclose(f);
        }
    } вход{zip_fopen_index(za, i, 0)};
    if (!вход.f) {
        ошибка = Ошибка_zip(za);
        return false;
    }
    const std::uint64_t предел_папки = Предел_размера_папки_данных();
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
    if (закрыт != 0 || ((стат.valid & ZIP_STAT_SIZE) && всего != стат.size)) {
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

bool Переименовать(const QString& откуда, const QString& куда) {
    return std::rename(QFile::encodeName(откуда).constData(), QFile::encodeName(куда).constData()) == 0;
}

std::atomic<bool> обмен_разрешен{true};

// Swaps two folders in one step where the file system allows it.
bool Обменять(const QString& a, const QString& b) {
#ifdef RENAME_EXCHANGE
    if (!обмен_разрешен) return false;
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE) == 0;
#else
    return false;
#endif
}

// A real folder stands at the path (not a link to one).
bool Папка_на_месте(const QString& путь) {
    struct stat св {};
    return ::lstat(QFile::encodeName(путь).constData(), &св) == 0 && S_ISDIR(св.st_mode);
}

// Tells in `замечание` that what stood at a name of the program's own (a
// file, a folder, … that the program never leaves there) is kept aside under
// `отложено`; `папка`: it is a folder.
void Сказать_об_отложенном(const QString& путь, bool папка, const QString& отложено, std::string& замечание) {
    Добавить_абзац(замечание, "На месте " + QDir::toNativeSeparators(путь).toStdString() +
                                  (папка ? " была папка, которую программа там не оставляла. Она сохранена"
                                         : " был файл, который программа там не оставляла. Он сохранен") +
                                  " под именем " + QDir::toNativeSeparators(отложено).toStdString() + ".");
}

// Clears one of the restore's own names beside the data folder, never
// through a link: a link there is removed as a link (what it leads to stays
// as it is); a folder is what a restore left there (the old or the new data)
// and is removed with its content, links inside removed as links; anything
// else (a file, a FIFO, …) the program never leaves there: it is kept aside
// under a dated name, told in `замечание`. false when the name stays taken.
bool Освободить_имя_восстановления(const QString& путь, std::string& замечание) {
    const QByteArray имя = QFile::encodeName(путь);
    struct stat св {};
    if (::lstat(имя.constData(), &св) != 0) return errno == ENOENT;
    if (S_ISLNK(св.st_mode)) return ::unlink(имя.constData()) == 0 || errno == ENOENT;
    if (S_ISDIR(св.st_mode)) return QDir(путь).removeRecursively();
    const auto отложен = Отложить_с_датой(путь);
    if (!отложен) return false;
    Сказать_об_отложенном(путь, false, *отложен, замечание);
    return true;
}

// Clears the archive's temporary name as a save clears its own: a file or a
// link there is removed (the link itself, never what it leads to); a folder
// or anything else (a FIFO, a device) is kept aside under a dated name and
// told. The reason when the name stays taken.
std::optional<std::string> Освободить_временное_имя_архива(const QString& путь, std::string& замечание) {
    const Освобождение_имени итог = Освободить_имя(путь, true);
    if (итог.отложено) Сказать_об_отложенном(путь, итог.папка, *итог.отложено, замечание);
    // No folder to hold the name: the archive's own open tells that.
    if (итог.номер == 0 || итог.номер == ENOTDIR) return std::nullopt;
    return "не удалось освободить имя временного файла архива " + QDir::toNativeSeparators(путь).toStdString() +
           ": " + Причина_системной_ошибки(итог.номер);
}

}  // namespace

Тома_для_архивирования Список_томов() {
    std::function<Тома_для_архивирования()> f;
    {
        std::lock_guard lock(замок_настроек());
        f = источник_томов();
    }
    return f ? f() : Настоящие_тома();
}

void Установить_источник_томов(std::function<Тома_для_архивирования()> источник) {
    std::lock_guard lock(замок_настроек());
    источник_томов() = std::move(источник);
}

std::vector<Том_для_архивирования> Список_несъемных_дисков() { return Список_томов().несъемные; }
std::vector<Том_для_архивирования> Список_съемных_дисков() { return Список_томов().съемные; }

std::string Место_тома(const Том_для_архивирования& том) { return том.место.empty() ? том.корень : том.место; }

namespace {
QString Чистый_путь(const std::string& путь) { return QDir::cleanPath(QString::fromStdString(путь)); }

// The path lies in the folder (or is it).
bool Лежит_в(const QString& путь, const QString& папка) {
    if (путь == папка) return true;
    return путь.startsWith(папка.endsWith('/') ? папка : папка + '/');
}
}  // namespace

Тома_для_архивирования Места_для_архивирования(const Тома_для_архивирования& тома, const std::string& домашняя,
                                                const std::function<bool(const std::string&)>& можно_писать) {
    const QString дом = домашняя.empty() ? QString() : Чистый_путь(домашняя);
    // The volume of the home folder: the longest mount point it lies in.
    QString том_дома;
    for (const auto* список : {&тома.несъемные, &тома.съемные})
        for (const auto& т : *список) {
            const QString корень = Чистый_путь(т.корень);
            if (!дом.isEmpty() && Лежит_в(дом, корень) && корень.size() > том_дома.size()) том_дома = корень;
        }
    Тома_для_архивирования места;
    for (const auto& т : тома.несъемные) {
        Том_для_архивирования место = т;
        if (можно_писать(т.корень)) {
            место.место.clear();
        } else if (!том_дома.isEmpty() && Чистый_путь(т.корень) == том_дома && можно_писать(дом.toStdString())) {
            место.место = дом.toStdString();
        } else {
            continue;
        }
        места.несъемные.push_back(std::move(место));
    }
    места.съемные = тома.съемные;
    return места;
}

void Установить_проверку_записи(std::function<bool(const std::string&)> можно_писать) {
    std::lock_guard lock(замок_настроек());
    проверка_записи() = std::move(можно_писать);
}

Тома_для_архивирования Места_для_архивирования() {
    std::function<bool(const std::string&)> можно_писать;
    {
        std::lock_guard lock(замок_настроек());
        можно_писать = проверка_записи();
    }
    if (!можно_писать)
        можно_писать = [](const std::string& папка) {
            const QByteArray имя = QFile::encodeName(QString::fromStdString(папка));
            return QFileInfo(QString::fromStdString(папка)).isDir() && ::access(имя.constData(), W_OK | X_OK) == 0;
        };
    return Места_для_архивирования(Список_томов(), QDir::homePath().toStdString(), можно_писать);
}

void Установить_проверку_файлов_модуля(Проверка_файлов_модуля проверка) {
    std::lock_guard lock(замок_настроек());
    проверка_модуля() = std::move(проверка);
}

std::uint64_t Предел_размера_записи(const std::string& путь_utf8) {
    const QString путь = QString::fromStdString(путь_utf8);
    if (путь.endsWith('/')) return 0;
    const auto модуль = Проверка_модуля();
    if (модуль.предел_записи)
        if (auto предел = модуль.предел_записи(путь_utf8)) return *предел;
    constexpr std::uint64_t МЕСЯЦ = sizeof(тип_Данные_группы_на_месяц);
    if (путь == ФАЙЛ_ПОДДЕРЖКИ) return sizeof(тип_Запись_поддержки_каталога);
    if (путь == ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ) return РАЗМЕР_ФАЙЛА_ТАБЕЛЬНЫХ_НОМЕРОВ;
    if (путь.endsWith(".izmdat") || путь.endsWith(".izmdatzap")) return static_cast<std::uint64_t>(НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ);
    return МЕСЯЦ;
}

std::uint64_t Предел_размера_папки_данных() {
    constexpr std::uint64_t МЕСЯЦ = sizeof(тип_Данные_группы_на_месяц);
    // Each group: its months and its remembered month; its journals together
    // within one reader's limit.
    constexpr std::uint64_t ГРУППА = (МЕСЯЦЕВ_ГРУППЫ + 1) * МЕСЯЦ + static_cast<std::uint64_t>(НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ);
    return МАКС_ГРУПП * ГРУППА + Проверка_модуля().предел_всего + sizeof(тип_Запись_поддержки_каталога) +
           РАЗМЕР_ФАЙЛА_ТАБЕЛЬНЫХ_НОМЕРОВ;
}

namespace {
// Opens a file of the folder held open by its name, never through a link nor
// waiting on a FIFO, and reads it into the buffer (at most `предел` bytes, one
// more when it holds more: `больше`). The bytes read, with the file's own
// status; nullopt and errno when it cannot be opened or read or is not a
// regular file (EINVAL).
std::optional<std::size_t> Открыть_и_прочитать(int папка_fd, const char* имя, std::uint64_t предел, Буфер_файла& буфер,
                                               struct stat& сведения, bool& больше) {
    Открытый_файл файл(::openat(папка_fd, имя, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (файл.fd < 0) return std::nullopt;
    if (::fstat(файл.fd, &сведения) != 0) return std::nullopt;
    if (!S_ISREG(сведения.st_mode)) {
        errno = EINVAL;
        return std::nullopt;
    }
    const std::int64_t n =
        platform::read_to_end(файл.fd, буфер, static_cast<std::uint64_t>(сведения.st_size), предел, больше);
    if (n < 0) return std::nullopt;
    return static_cast<std::size_t>(n);
}

// Проверить_папку_данных; `где` says where a missing file is missing ("в
// архиве" at a restore, "в папке данных" before an archive is written).
Проверка_папки_данных Проверить_папку(const std::string& папка_utf8, const std::string& где) {
    const QString папка = Чистый_путь(папка_utf8);
    Проверка_папки_данных итог;
    Проверка_данных проверка(где);
    Буфер_файла буфер;
    {
        std::optional<std::size_t> размер;
        struct stat сведения {};
        bool больше = false;
        Открытый_файл корень(::open(QFile::encodeName(папка).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (корень.fd >= 0)
            размер = Открыть_и_прочитать(корень.fd, QFile::encodeName(ФАЙЛ_ПОДДЕРЖКИ).constData(),
                                         sizeof(тип_Запись_поддержки_каталога), буфер, сведения, больше);
        if (!размер && errno != ENOENT && корень.fd >= 0) {
            итог.отказ = "Файл данных поврежден: " + ФАЙЛ_ПОДДЕРЖКИ.toStdString() + " (" +
                         Причина_системной_ошибки(errno) + ")";
            return итог;
        }
        итог.отказ = проверка.Поддержка(буфер.data(), размер);
        if (итог.отказ) return итог;
    }
    QSet<QString> файлы;
    Обойти_папку(папка, [&](const Запись_обхода& з) {
        if (з.папка()) return true;
        if (!з.файл()) return false;
        файлы.insert(з.относительный);
        if (!проверка.Нужен(з.относительный)) return false;
        struct stat сведения {};
        bool больше = false;
        const auto размер = Открыть_и_прочитать(з.папка_fd, з.имя.constData(),
                                                Предел_размера_записи(з.относительный.toStdString()), буфер, сведения,
                                                больше);
        if (размер)
            проверка.Файл(з.относительный, буфер.data(), *размер);
        else if (errno != ENOENT)
            проверка.Не_читается(з.относительный, errno);
        return false;
    });
    итог.отказ = проверка.Состав(файлы);
    итог.поврежденные = проверка.Поврежденные();
    return итог;
}
}  // namespace

Проверка_папки_данных Проверить_папку_данных(const std::string& папка) { return Проверить_папку(папка, "в архиве"); }

std::string Имя_архивного_файла_тома(const std::string& корень) {
    QString к = QDir::cleanPath(QString::fromStdString(корень));
    if (!к.endsWith('/')) к += '/';
    return (к + ИМЯ_АРХИВНОГО_ФАЙЛА).toStdString();
}

bool Есть_папка_с_данными() { return QFileInfo(В_путь(Папка_данных())).isDir(); }

bool Имя_архива_для_восстановления_верно(const std::string& путь, const std::vector<std::string>& корни) {
    const QFileInfo файл(QString::fromStdString(путь));
    if (файл.fileName() != ИМЯ_АРХИВНОГО_ФАЙЛА) return false;
    const QString папка = QDir::cleanPath(файл.absolutePath());
    for (const auto& корень : корни)
        if (QDir::cleanPath(QString::fromStdString(корень)) == папка) return true;
    return false;
}

std::vector<std::string> Папки_мест_для_архивирования() {
    std::vector<std::string> папки;
    const auto места = Места_для_архивирования();
    for (const auto& т : места.несъемные) папки.push_back(Место_тома(т));
    for (const auto& т : места.съемные) папки.push_back(Место_тома(т));
    return папки;
}

std::string Папка_поиска_архива() {
    const auto папки = Папки_мест_для_архивирования();
    for (const auto& п : папки)
        if (QFileInfo::exists(QString::fromStdString(Имя_архивного_файла_тома(п)))) return п;
    return папки.empty() ? QDir::homePath().toStdString() : папки.front();
}

bool Имя_архива_для_восстановления_верно(const std::string& путь) {
    return Имя_архива_для_восстановления_верно(путь, Папки_мест_для_архивирования());
}

std::optional<std::string> Путь_записи_в_папке_данных(const std::string& имя_записи) {
    QString имя = QString::fromStdString(имя_записи);
    имя.replace('\\', '/');
    if (имя.isEmpty() || имя.startsWith('/') || имя.contains(QChar(0)) || имя.contains(':')) return std::nullopt;
    const bool папка = имя.endsWith('/');
    if (папка) имя.chop(1);
    QStringList части = имя.split('/');
    for (const QString& часть : части)
        if (часть.isEmpty() || часть == "." || часть == "..") return std::nullopt;
    const qsizetype начало = части.indexOf(ЛАБОРАТОРИЯ);
    if (начало < 0) return std::nullopt;
    части = части.mid(начало);
    if (части.size() == 1) return папка ? std::optional<std::string>(std::string()) : std::nullopt;
    if (части[1] != ПАПКА_ПРОГРАММЫ) return std::nullopt;
    if (части.size() == 2) return папка ? std::optional<std::string>(std::string()) : std::nullopt;
    return (части.mid(2).join('/') + (папка ? "/" : "")).toStdString();
}

namespace {

// The checks a restore applies to every entry, in one place: the archive
// applies the same to every file it stores, so that it never writes an
// archive its own restore refuses. `где` names the place in the texts ("в
// архиве", "в папке данных").
class Проверка_записей {
public:
    explicit Проверка_записей(std::string где) : где_(std::move(где)) {}

    // An entry at `путь` below the data folder ("Группа/" for a folder, empty
    // for the folders above it), `имя` as the planner reads it, `тип` the Unix
    // file type stored (0: none), `размер` its declared size. The refusal.
    std::optional<std::string> Учесть(const std::string& путь, const std::string& имя, unsigned тип,
                                      std::optional<std::uint64_t> размер) {
        if (путь.empty()) {
            if (тип != 0 && тип != S_IFDIR) return Вид_особого_файла(тип) + " " + где_ + ": " + имя;
            return std::nullopt;
        }
        // The note of a group operation cut off by a crash is the program's
        // own, made while the operation runs: one brought in from an archive
        // would have the next start act on data it does not describe.
        const QString первая = Часть_папки_данных(путь);
        if (первая.compare(ФАЙЛ_ОПЕРАЦИИ_С_ГРУППОЙ, Qt::CaseInsensitive) == 0)
            return где_ + " есть " + std::string(QString::fromStdString(путь) == первая ? "файл " : "папка ") +
                   первая.toStdString() +
                   " (отметка прерванной операции с группой сотрудников): такой архив не восстанавливается";
        const bool папка_записи = путь.back() == '/';
        if (тип != 0 && тип != S_IFREG && !(тип == S_IFDIR && папка_записи))
            return Вид_особого_файла(тип) + " " + где_ + ": " + имя;
        // Two entries of one place: the later would silently replace the earlier.
        QString место = QString::fromStdString(путь);
        if (папка_записи) место.chop(1);
        if (места_.contains(место)) return где_ + " несколько записей с одним именем: " + путь;
        места_.insert(место);
        if (размер) {
            const std::uint64_t предел = Предел_размера_записи(путь);
            if (*размер > предел)
                return "файл " + путь + " " + где_ + " занимает " + Размер_текстом(*размер) +
                       ", а программа записывает туда не более " + Размер_текстом(предел);
            заявлено += *размер;
            if (заявлено > предел_папки_)
                return "данные " + где_ + " больше, чем может быть данных программы (более " +
                       Размер_текстом(предел_папки_) + ")";
        }
        return std::nullopt;
    }
    // More entries than a data folder ever has files.
    std::optional<std::string> Учесть_число(std::uint64_t записей) const {
        if (записей <= НАИБОЛЬШЕЕ_ЧИСЛО_ЗАПИСЕЙ) return std::nullopt;
        return где_ + " " + std::to_string(записей) + " записей: столько файлов у программы не бывает";
    }

    std::uint64_t заявлено = 0;

private:
    std::string где_;
    QSet<QString> места_;
    std::uint64_t предел_папки_ = Предел_размера_папки_данных();
};

const platform::zip_code_page КОДОВЫЕ_СТРАНИЦЫ[] = {platform::zip_code_page::cp866, platform::zip_code_page::cp1251,
                                                    platform::zip_code_page::koi8r};

// The code page of the names the archive does not mark (nullopt: every name
// tells its own encoding): the one of 866, 1251 and KOI8-R under which the
// archive's group folders bear the names of the groups of its own support
// file (of those, the one that reads the most names; a name it cannot read is
// left out). None: the refusal.
std::optional<platform::zip_code_page> Кодировка_имен(zip_t* za, zip_uint64_t всего, std::string& отказ) {
    bool нужна = false;
    for (zip_uint64_t i = 0; i < всего && !нужна; ++i) нужна = !platform::zip_entry_name(za, i);
    if (!нужна) return std::nullopt;
    std::optional<std::vector<std::string>> группы;  // read once, from the first code page that finds the support file
    // Of the code pages that give the group folders, the one that reads the most names.
    std::optional<platform::zip_code_page> лучшая;
    zip_uint64_t нечитаемых_лучшей = 0;
    for (const auto страница : КОДОВЫЕ_СТРАНИЦЫ) {
        std::set<std::string> папки;
        std::optional<zip_uint64_t> поддержка;
        bool читаются = true;
        // Names this code page cannot read: left out by the restore and named.
        zip_uint64_t нечитаемых = 0;
        for (zip_uint64_t i = 0; i < всего && читаются; ++i) {
            const auto имя = platform::zip_entry_name(za, i, страница);
            if (!имя) {
                ++нечитаемых;
                continue;
            }
            const auto путь = Путь_записи_в_папке_данных(*имя);
            if (!путь) {
                читаются = false;
                break;
            }
            if (QString::fromStdString(*путь) == ФАЙЛ_ПОДДЕРЖКИ) поддержка = i;
            const QString q = QString::fromStdString(*путь);
            if (q.contains('/')) папки.insert(q.section('/', 0, 0).toStdString());
        }
        if (!читаются || !поддержка) continue;
        if (!группы) {
            группы.emplace();
            auto п = std::make_unique<тип_Запись_поддержки_каталога>();
            zip_file_t* f = zip_fopen_index(za, *поддержка, 0);
            if (!f) break;
            const zip_int64_t n = zip_fread(f, п.get(), sizeof *п);
            char лишний;
            const bool целый = n == static_cast<zip_int64_t>(sizeof *п) && zip_fread(f, &лишний, 1) == 0;
            zip_fclose(f);
            if (!целый) break;
            const int групп = static_cast<int>(std::min<u32>(п->Количество_групп, static_cast<u32>(МАКС_ГРУПП)));
            for (int g = 1; g <= групп; ++g) группы->push_back(п->Названия_групп[g].str());
            группы->push_back(п->Название_текущей_группы.str());
        }
        if (std::all_of(группы->begin(), группы->end(), [&](const std::string& г) { return папки.count(г) != 0; }) &&
            (!лучшая || нечитаемых < нечитаемых_лучшей)) {
            лучшая = страница;
            нечитаемых_лучшей = нечитаемых;
        }
    }
    if (лучшая) return лучшая;
    отказ = std::string(platform::ZIP_UNKNOWN_NAMES_TEXT) +
            " (имена без отметки UTF-8 ни в кодировке 866, ни в 1251, ни в КОИ-8Р не дают папок групп, названных в "
            "файле " +
            ФАЙЛ_ПОДДЕРЖКИ.toStdString() + " архива)";
    return std::nullopt;
}

// What of the data folder goes into the archive: a folder or a regular file,
// below the folder ("/" ends a folder), with what the walk saw of it.
struct Элемент_архива {
    QString путь;
    struct stat сведения {};
};

struct Содержимое_для_архива {
    std::vector<Элемент_архива> элементы;  // a folder before what it holds
    std::vector<std::pair<std::string, std::string>> не_вошли;  // path, why
    std::optional<std::string> отказ;      // the first thing that refuses the archive
    // The support file's bytes, read once by the walk (nullopt: there is none).
    std::optional<QByteArray> поддержка;
    std::size_t размер_поддержки = 0;  // its size on the disk
};

// A name of the path (below the data folder) is one the program gives what
// it keeps aside: nothing there is read as data.
bool Под_отложенным_именем(const QString& путь) {
    const QStringList части = путь.split('/', Qt::SkipEmptyParts);
    return std::any_of(части.begin(), части.end(), [](const QString& часть) { return Имя_отложенного(часть); });
}

// What cannot go in is left out and named when it lies at or under a name the
// program keeps things aside under, and refuses the archive anywhere else.
void Не_вошел_или_отказ(Содержимое_для_архива& с, const QString& путь, const std::string& почему,
                        std::string отказ) {
    if (Под_отложенным_именем(путь))
        с.не_вошли.emplace_back(путь.toStdString(), почему);
    else if (!с.отказ)
        с.отказ = std::move(отказ);
}

// Walks the data folder once to list it, never through a link, and reads the
// support file. What cannot go in (a link, a special file, a folder that
// cannot be listed) is left out or refuses the archive (Не_вошел_или_отказ);
// so do the restore's own checks of an entry that a file of the folder would
// fail, but a file the restore would take back damaged goes in as it is. A
// name that is not UTF-8 is left out and named, whatever it is.
Содержимое_для_архива Содержимое_папки(const QString& папка) {
    Содержимое_для_архива с;
    const qsizetype начало = QFile::encodeName(папка).size() + 1;
    Буфер_файла буфер;
    const auto непрочитанные = Обойти_папку(папка, [&](const Запись_обхода& з) {
        if (!Имя_в_UTF8(з.имя)) {
            с.не_вошли.emplace_back(Читаемое_имя(з.путь.mid(начало)), "имя не в кодировке UTF-8");
            return false;
        }
        const std::string имя = з.относительный.toStdString();
        if (з.папка()) {
            с.элементы.push_back({з.относительный + "/", з.сведения});
            return true;
        }
        if (з.ссылка()) {
            Не_вошел_или_отказ(с, з.относительный, "ссылка",
                               "в папке данных есть ссылка " + имя + " (на " +
                                   QFileInfo(QFile::decodeName(з.путь)).symLinkTarget().toStdString() +
                                   "): программа не берет данные по ссылкам, и архив без того, на что она ведет, был "
                                   "бы неполным. Замените ссылку тем, на что она ведет, или уберите ее из папки данных");
            return false;
        }
        if (!з.файл()) {
            const std::string вид = Вид_особого_файла(з.сведения.st_mode & S_IFMT);
            Не_вошел_или_отказ(с, з.относительный, вид,
                               "файл " + имя + " в папке данных не читается: это " + вид + ", а не файл");
            return false;
        }
        if (з.глубина == 0 && з.относительный == ФАЙЛ_ПОДДЕРЖКИ) {
            // Read now: the check of every other file needs its list of groups.
            struct stat сведения {};
            bool больше = false;
            const auto размер = Открыть_и_прочитать(з.папка_fd, з.имя.constData(),
                                                    sizeof(тип_Запись_поддержки_каталога), буфер, сведения, больше);
            if (!размер) {
                с.отказ = "файл " + имя + " в папке данных не читается: " + Причина_системной_ошибки(errno);
                return false;
            }
            с.поддержка = QByteArray(буфер.data(), static_cast<qsizetype>(*размер));
            с.размер_поддержки = больше ? static_cast<std::size_t>(сведения.st_size) : *размер;
            с.элементы.push_back({з.относительный, сведения});
            return false;
        }
        с.элементы.push_back({з.относительный, з.сведения});
        return false;
    });
    for (const Непрочитанная_папка& н : непрочитанные) {
        const QString путь = QDir(папка).relativeFilePath(н.путь);
        const std::string причина = Причина_системной_ошибки(н.номер);
        if (путь == "." || путь.isEmpty()) {
            с.отказ = "папка данных " + QDir::toNativeSeparators(н.путь).toStdString() + " не читается: " + причина;
            continue;
        }
        // A folder that could not be listed goes in as nothing, not as an empty folder.
        std::erase_if(с.элементы, [&](const Элемент_архива& э) { return э.путь == путь + "/"; });
        Не_вошел_или_отказ(с, путь, "папка не читается: " + причина,
                           "папка " + путь.toStdString() + " в папке данных не читается: " + причина);
    }
    std::sort(с.элементы.begin(), с.элементы.end(),
              [](const Элемент_архива& a, const Элемент_архива& b) { return a.путь < b.путь; });
    if (с.отказ) return с;

    // The restore's checks of an entry.
    const QString основа = ЛАБОРАТОРИЯ + "/" + ПАПКА_ПРОГРАММЫ + "/";
    Проверка_записей проверка("в папке данных");
    if (auto отказ = проверка.Учесть_число(static_cast<std::uint64_t>(с.элементы.size()) + 2)) {
        с.отказ = отказ;
        return с;
    }
    std::vector<Элемент_архива> годные;
    for (auto& э : с.элементы) {
        const std::string имя = э.путь.toStdString();
        if (Путь_записи_в_папке_данных((основа + э.путь).toStdString()) != имя) {
            с.не_вошли.emplace_back(имя, "такое имя восстановление не принимает");
            continue;
        }
        const unsigned тип = э.сведения.st_mode & S_IFMT;
        const auto размер = static_cast<std::uint64_t>(э.сведения.st_size);
        // A file larger than the program ever writes there is no data of the
        // program's: the restore would refuse the archive for it.
        if (тип == S_IFREG && размер > Предел_размера_записи(имя)) {
            с.не_вошли.emplace_back(имя, Размер_текстом(размер) + ", а программа записывает туда не более " +
                                             Размер_текстом(Предел_размера_записи(имя)));
            continue;
        }
        if (auto отказ = проверка.Учесть(имя, имя, тип, тип == S_IFREG ? std::optional<std::uint64_t>(размер)
                                                                          : std::nullopt)) {
            с.отказ = отказ;
            return с;
        }
        годные.push_back(std::move(э));
    }
    с.элементы = std::move(годные);
    return с;
}

// What went into the archive damaged and what was left out, for the planner.
std::string Замечание_архивирования(const std::vector<std::string>& поврежденные,
                                    const std::vector<std::pair<std::string, std::string>>& не_вошли) {
    std::string замечание;
    if (!поврежденные.empty())
        Добавить_абзац(замечание, "Поврежденные файлы вошли в архив как есть, восстановление вернет их такими же, и "
                                  "программа сообщит о них, когда будет их читать:" +
                                      Перечень(поврежденные));
    std::vector<std::string> оставленные;
    for (const auto& [путь, почему] : не_вошли) оставленные.push_back(путь + " (" + почему + ")");
    if (!оставленные.empty())
        Добавить_абзац(замечание,
                       "Не вошло в архив то, что программа не читает как данные:" + Перечень(оставленные));
    return замечание;
}

std::function<void(const std::string&)>& наблюдатель_архивирования() {
    static std::function<void(const std::string&)> f;
    return f;
}

void Сообщить_этап_архивирования(const std::string& этап) {
    std::function<void(const std::string&)> f;
    {
        std::lock_guard lock(замок_настроек());
        f = наблюдатель_архивирования();
    }
    if (f) f(этап);
}

// Writes the listed files into the archive: the folder is walked again and
// each file opened once, through the folder the walk holds open, never
// following a link nor waiting on a FIFO; one that is not the file listed
// (replaced since) is left out or refuses the archive as the listing does.
// Its bytes, read once, are checked and compressed. The refusal or the
// failure to write.
struct Итог_записи {
    std::optional<std::string> отказ;   // the data's fault
    std::optional<std::string> ошибка;  // the archive's file could not be written
};
Итог_записи Записать_файлы(const QString& папка, Содержимое_для_архива& с, Проверка_данных& проверка,
                           platform::zip_writer& архив, const QString& основа, const QString& временный) {
    Итог_записи итог;
    QHash<QString, const Элемент_архива*> по_пути;
    for (const Элемент_архива& э : с.элементы) по_пути.insert(э.путь, &э);
    auto записать = [&](const QString& путь, int номер) {
        if (номер != 0 && !итог.ошибка)
            итог.ошибка = "не удалось записать " + временный.toStdString() + ": " + Причина_системной_ошибки(номер);
        return номер == 0;
    };
    // The support file read by the listing walk goes first, as it was read.
    if (auto* э = по_пути.value(ФАЙЛ_ПОДДЕРЖКИ); э && с.поддержка)
        записать(ФАЙЛ_ПОДДЕРЖКИ, архив.add_file((основа + ФАЙЛ_ПОДДЕРЖКИ).toStdString(), э->сведения.st_mode & (S_IFMT | 0777),
                                               э->сведения.st_mtim.tv_sec, с.поддержка->constData(),
                                               static_cast<std::size_t>(с.поддержка->size())));
    QSet<QString> записаны{ФАЙЛ_ПОДДЕРЖКИ};
    Буфер_файла буфер;
    const auto непрочитанные = Обойти_папку(папка, [&](const Запись_обхода& з) {
        if (итог.отказ || итог.ошибка || !Имя_в_UTF8(з.имя)) return false;
        if (з.папка()) {
            const Элемент_архива* э = по_пути.value(з.относительный + "/");
            if (!э) return false;
            записаны.insert(э->путь);
            записать(э->путь, архив.add_folder((основа + э->путь).toStdString(), з.сведения.st_mode & (S_IFMT | 0777),
                                               з.сведения.st_mtim.tv_sec));
            return true;
        }
        const Элемент_архива* э = по_пути.value(з.относительный);
        if (!э || записаны.contains(э->путь)) return false;
        const std::string имя = э->путь.toStdString();
        struct stat сведения {};
        bool больше = false;
        const std::uint64_t предел = Предел_размера_записи(имя);
        const auto размер = Открыть_и_прочитать(з.папка_fd, з.имя.constData(), предел, буфер, сведения, больше);
        if (!размер) {
            const int номер = errno;
            // A link (O_NOFOLLOW) or a FIFO, a device, … put in the file's place since it was listed.
            const bool подменен = номер == ELOOP || номер == EINVAL;
            const std::string почему = подменен ? "заменен во время архивирования тем, что не является файлом"
                                                : "не читается: " + Причина_системной_ошибки(номер);
            Не_вошел_или_отказ(с, э->путь, почему,
                               подменен ? "файл " + имя +
                                              " в папке данных заменен во время архивирования ссылкой или особым "
                                              "файлом; повторите архивирование"
                                        : "файл " + имя + " в папке данных не читается: " + Причина_системной_ошибки(номер));
            итог.отказ = с.отказ;
            записаны.insert(э->путь);
            return false;
        }
        if (больше || сведения.st_dev != э->сведения.st_dev || сведения.st_ino != э->сведения.st_ino) {
            Не_вошел_или_отказ(с, э->путь, "изменен во время архивирования",
                               "файл " + имя + " в папке данных изменен во время архивирования; повторите архивирование");
            итог.отказ = с.отказ;
            записаны.insert(э->путь);
            return false;
        }
        записаны.insert(э->путь);
        проверка.Файл(э->путь, буфер.data(), *размер);
        записать(э->путь, архив.add_file((основа + э->путь).toStdString(), сведения.st_mode & (S_IFMT | 0777),
                                         сведения.st_mtim.tv_sec, буфер.data(), *размер));
        return false;
    });
    if (итог.отказ || итог.ошибка) return итог;
    for (const Непрочитанная_папка& н : непрочитанные) {
        итог.отказ = "папка " + QDir(папка).relativeFilePath(н.путь).toStdString() +
                     " в папке данных не читается: " + Причина_системной_ошибки(н.номер);
        return итог;
    }
    // What was listed and is gone now: the archive would lack it.
    for (const Элемент_архива& э : с.элементы)
        if (!записаны.contains(э.путь)) {
            итог.отказ = "файл " + э.путь.toStdString() +
                         " исчез из папки данных во время архивирования; повторите архивирование";
            return итог;
        }
    return итог;
}

}  // namespace

void Установить_запись_на_диск_архива(std::function<int(const std::string&, Что_записать_на_диск)> f) {
    std::lock_guard lock(замок_настроек());
    запись_на_диск() = std::move(f);
}

void Установить_наблюдателя_архивирования(std::function<void(const std::string&)> f) {
    std::lock_guard lock(замок_настроек());
    наблюдатель_архивирования() = std::move(f);
}

Итог_работы_с_архивом Архивировать_папку(const std::string& папка_utf8, const std::string& архив_utf8) {
    const QString папка = QDir::cleanPath(QString::fromStdString(папка_utf8));
    const QString архив = QString::fromStdString(архив_utf8);
    if (!QFileInfo(папка).isDir()) return Неудача("нет папки " + папка_utf8);
    Содержимое_для_архива содержимое = Содержимое_папки(папка);
    Проверка_данных проверка("в папке данных");
    if (!содержимое.отказ)
        содержимое.отказ = проверка.Поддержка(
            содержимое.поддержка ? содержимое.поддержка->constData() : nullptr,
            содержимое.поддержка ? std::optional<std::size_t>(содержимое.размер_поддержки) : std::nullopt);
    if (!содержимое.отказ) {
        QSet<QString> файлы;
        for (const Элемент_архива& э : содержимое.элементы)
            if (!э.путь.endsWith('/')) файлы.insert(э.путь);
        содержимое.отказ = проверка.Состав(файлы);
    }
    auto отказ_данных = [](const std::string& отказ, std::string замечание) {
        Итог_работы_с_архивом итог{false, {}, отказ, std::move(замечание)};
        итог.данные_не_восстановятся = true;
        return итог;
    };
    if (содержимое.отказ) return отказ_данных(*содержимое.отказ, {});
    Сообщить_этап_архивирования("перечислено");

    // Notes of the archive's temporary name; they follow those of the data.
    std::string замечание;
    const QString временный = Временный_файл(архив);
    if (auto ошибка = Освободить_временное_имя_архива(временный, замечание))
        return {false, {}, *ошибка, замечание};
    Убрать_остатки_архивирования(временный);
    const QByteArray имя_временного = QFile::encodeName(временный);
    Открытый_файл файл(
        ::open(имя_временного.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (файл.fd < 0)
        return {false, {}, "не удалось создать " + временный.toStdString() + ": " + Причина_системной_ошибки(errno),
                замечание};
    auto провал = [&](std::string ошибка) {
        ::unlink(имя_временного.constData());
        return Итог_работы_с_архивом{false, {}, std::move(ошибка), замечание};
    };
    platform::zip_writer zip(файл.fd, УРОВЕНЬ_СЖАТИЯ);
    // The two folders above the data hold the bits of the data folder's parent and its own.
    const QString основа = ЛАБОРАТОРИЯ + "/" + ПАПКА_ПРОГРАММЫ + "/";
    for (const auto& [имя, место] : {std::pair{ЛАБОРАТОРИЯ + "/", QFileInfo(папка).absolutePath()}, {основа, папка}}) {
        struct stat сведения {};
        if (::stat(QFile::encodeName(место).constData(), &сведения) != 0) сведения.st_mode = S_IFDIR | 0700;
        if (const int номер = zip.add_folder(имя.toStdString(), сведения.st_mode & (S_IFMT | 0777), сведения.st_mtim.tv_sec))
            return провал("не удалось записать " + временный.toStdString() + ": " + Причина_системной_ошибки(номер));
    }
    const Итог_записи записано = Записать_файлы(папка, содержимое, проверка, zip, основа, временный);
    if (записано.отказ) {
        ::unlink(имя_временного.constData());
        return отказ_данных(*записано.отказ, замечание);
    }
    if (записано.ошибка) return провал(*записано.ошибка);
    if (const int номер = zip.finish())
        return провал("не удалось записать " + временный.toStdString() + ": " + Причина_системной_ошибки(номер));
    {
        const int fd = файл.fd;
        файл.fd = -1;
        if (::close(fd) != 0)
            return провал("не удалось записать " + временный.toStdString() + ": " + Причина_системной_ошибки(errno));
    }
    замечание = [&] {
        std::string данные = Замечание_архивирования(проверка.Поврежденные(), содержимое.не_вошли);
        Добавить_абзац(данные, замечание);
        return данные;
    }();
    // On the disk before it takes the archive's name, and the name on the disk
    // before the planner is told.
    if (const int номер = Записать_на_диск_архива(временный, Что_записать_на_диск::Файл); номер != 0)
        return провал("не удалось записать на диск " + временный.toStdString() + ": " + Причина_системной_ошибки(номер));
    if (!Переименовать(временный, архив))
        return провал("не удалось переименовать " + временный.toStdString() + ": " + Причина_системной_ошибки(errno));
    const QString место = QFileInfo(архив).absolutePath();
    if (const int номер = Записать_на_диск_архива(место, Что_записать_на_диск::Папка); номер != 0)
        return {false, {}, "не удалось записать на диск папку " + место.toStdString() + ": " + Причина_системной_ошибки(номер),
                замечание};
    return {true, архив_utf8, {}, замечание};
}

void Установить_наблюдателя_восстановления(std::function<void(const std::string&)> f) {
    std::lock_guard lock(замок_настроек());
    наблюдатель() = std::move(f);
}

void Разрешить_обмен_папок(bool разрешить) { обмен_разрешен = разрешить; }

Итог_работы_с_архивом Восстановить_папку(const std::string& архив_utf8, const std::string& папка_utf8) {
    const QString папка = QDir::cleanPath(QString::fromStdString(папка_utf8));
    int код = 0;
    const QByteArray имя_архива = QFile::encodeName(QString::fromStdString(архив_utf8));
    zip_t* za = zip_open(имя_архива.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &код);
    // Two entries of one name: libzip opens such an archive only without its
    // consistency check; the checks below then name the entry and refuse it.
    const bool одноименные = !za && код == ZIP_ER_EXISTS;
    if (одноименные) za = zip_open(имя_архива.constData(), ZIP_RDONLY, &код);
    if (!za) return Неудача("архив " + архив_utf8 + " не открывается: " + platform::zip_error_text(код));
    struct Закрыть {
        zip_t* za;
        ~Закрыть() { zip_discard(za); }
    } закрыть{za};

    // Every entry is checked before anything is written.
    std::vector<Запись_архива> записи;
    const zip_int64_t всего = zip_get_num_entries(za, 0);
    if (всего < 0) return Неудача(Ошибка_zip(za));
    Проверка_записей проверка("в архиве");
    if (auto отказ = проверка.Учесть_число(static_cast<zip_uint64_t>(всего))) return Неудача(*отказ);
    // The data folder's own bits, from its entry.
    std::optional<mode_t> права_папки;
    std::optional<std::int64_t> время_папки;
    std::vector<std::string> не_восстановлены;
    std::string отказ_кодировки;
    const auto кодировка = Кодировка_имен(za, static_cast<zip_uint64_t>(всего), отказ_кодировки);
    if (!отказ_кодировки.empty()) return Неудача(отказ_кодировки);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(всего); ++i) {
        const auto известное_имя =
            кодировка ? platform::zip_entry_name(za, i, *кодировка) : platform::zip_entry_name(za, i);
        if (!известное_имя) {
            // A name no reading of the archive gives: left out and named by its bytes.
            const char* байты = zip_get_name(za, i, ZIP_FL_ENC_RAW);
            не_восстановлены.push_back(
                Читаемое_имя(QByteArray(байты ? байты : "")) + " (имя " +
                (кодировка ? "не читается в кодировке " + std::string(platform::zip_code_page_name(*кодировка))
                           : std::string("не помечено как UTF-8 и не повторено в Юникоде")) +
                ")");
            continue;
        }
        const std::string& имя = *известное_имя;
        const auto путь = Путь_записи_в_папке_данных(имя);
        if (!путь) return Неудача("запись вне папки данных: " + имя);
        zip_stat_t стат;
        zip_stat_init(&стат);
        if (!путь->empty() && zip_stat_index(za, i, 0, &стат) != 0) return Неудача(Ошибка_zip(za));
        const std::optional<std::uint64_t> размер =
            !путь->empty() && (стат.valid & ZIP_STAT_SIZE) ? std::optional<std::uint64_t>(стат.size) : std::nullopt;
        if (auto отказ = проверка.Учесть(*путь, имя, Тип_файла_записи(za, i), размер)) return Неудача(*отказ);
        if (путь->empty()) {
            if (QString::fromStdString(имя).replace('\\', '/').endsWith(ПАПКА_ПРОГРАММЫ + "/")) {
                права_папки = Права_записи(za, i);
                время_папки = Время_записи(za, i);
            }
            continue;
        }
        записи.push_back({i, QString::fromStdString(*путь), Права_записи(za, i)});
    }
    // The support file first: the check of the others needs its groups.
    std::stable_partition(записи.begin(), записи.end(),
                          [](const Запись_архива& з) { return з.путь == ФАЙЛ_ПОДДЕРЖКИ; });
    if (одноименные) return Неудача("архив " + архив_utf8 + " не открывается: " + platform::zip_error_text(ZIP_ER_EXISTS));
    const std::uint64_t заявлено = проверка.заявлено;

    const QString родитель = QFileInfo(папка).absolutePath();
    const QString часть = папка + ЧАСТЬ;
    const QString новая = папка + НОВАЯ;
    const QString старая = папка + СТАРАЯ;
    // The old data folder and the restore's own names are removed on the
    // way: an archive kept there would be lost with them.
    {
        const QString настоящий_архив = QFileInfo(QString::fromStdString(архив_utf8)).canonicalFilePath();
        for (const QString& место : {папка, часть, новая, старая}) {
            const QString настоящее = QFileInfo(место).canonicalFilePath();
            if (!настоящий_архив.isEmpty() && !настоящее.isEmpty() && Лежит_в(настоящий_архив, настоящее))
                return Неудача("архив " + архив_utf8 + " лежит в папке " +
                               QDir::toNativeSeparators(место).toStdString() +
                               ", которую восстановление заменяет: он был бы удален вместе с ней. Перенесите архив "
                               "в другую папку и повторите восстановление");
        }
    }
    if (!QDir().mkpath(родитель)) return Неудача("не удалось создать " + родитель.toStdString());
    {
        const QStorageInfo диск(родитель);
        const qint64 свободно = диск.isValid() ? диск.bytesAvailable() : -1;
        const std::uint64_t нужно = заявлено + ЗАПАС_МЕСТА;
        if (свободно >= 0 && static_cast<std::uint64_t>(свободно) < нужно)
            return Неудача("на диске с данными программы недостаточно места: нужно " + Размер_текстом(нужно) + " (" +
                           Размер_текстом(заявлено) + " данных и " + Размер_текстом(ЗАПАС_МЕСТА) +
                           " запаса), свободно " + Размер_текстом(static_cast<std::uint64_t>(свободно)));
    }
    std::string замечание;
    for (const QString& имя : {часть, новая, старая})
        if (!Освободить_имя_восстановления(имя, замечание))
            return {false, {}, "не удалось освободить имя " + имя.toStdString(), замечание};
    // What a new folder gets of 0777 is what the user's umask (or the default
    // of the folder above) leaves: every restored bit stays within it.
    const QByteArray имя_части = QFile::encodeName(часть);
    struct stat св_части {};
    if (::mkdir(имя_части.constData(), 0777) != 0 || ::lstat(имя_части.constData(), &св_части) != 0 ||
        !S_ISDIR(св_части.st_mode))
        return {false, {}, "не удалось создать " + часть.toStdString() + ": " + Причина_системной_ошибки(errno),
                замечание};
    const mode_t маска = св_части.st_mode & 0777;
    // Only the owner may enter the folders while they are filled; each gets its
    // own bits at the end, the deepest first. "" is the copy itself.
    std::map<QString, mode_t> права_папок{{QString(), (права_папки ? *права_папки : 0777) & маска}};
    // The times the archive holds for the folders, given once what they hold is written.
    std::map<QString, std::int64_t> время_папок;
    if (время_папки) время_папок[QString()] = *время_папки;
    // The copy's name: what a failure removes (its folders opened to the owner
    // first, whatever bits they were given).
    QString копия = часть;
    auto провал = [&](std::string ошибка) {
        if (копия == часть)
            for (const auto& [путь, права] : права_папок)
                ::chmod(QFile::encodeName(путь.isEmpty() ? часть : часть + "/" + путь).constData(), 0700);
        Освободить_имя_восстановления(копия, замечание);
        return Итог_работы_с_архивом{false, {}, std::move(ошибка), замечание};
    };
    if (::chmod(имя_части.constData(), 0700) != 0)
        return провал("не удалось создать " + часть.toStdString() + ": " + Причина_системной_ошибки(errno));
    // Makes the folder below the copy and those above it that are missing.
    auto создать_папку = [&](const QString& путь, std::string& ошибка) {
        QString пройдено;
        for (const QString& имя : путь.split('/', Qt::SkipEmptyParts)) {
            пройдено += (пройдено.isEmpty() ? "" : "/") + имя;
            if (права_папок.count(пройдено)) continue;
            if (::mkdir(QFile::encodeName(часть + "/" + пройдено).constData(), 0700) != 0) {
                ошибка = "не удалось создать " + (часть + "/" + пройдено).toStdString() + ": " +
                         Причина_системной_ошибки(errno);
                return false;
            }
            права_папок[пройдено] = 0777 & маска;
        }
        return true;
    };
    std::uint64_t извлечено = 0;
    Проверка_данных проверка_данных("в архиве");
    Буфер_файла буфер;
    QSet<QString> файлы;
    for (const auto& з : записи) {
        std::string ошибка;
        if (з.путь.endsWith('/')) {
            const QString путь = з.путь.chopped(1);
            if (!создать_папку(путь, ошибка)) return провал(ошибка);
            if (з.права) права_папок[путь] = *з.права & маска;
            if (auto время = Время_записи(za, з.номер)) время_папок[путь] = *время;
            continue;
        }
        if (!создать_папку(з.путь.section('/', 0, -2), ошибка)) return провал(ошибка);
        if (!Скопировать_запись(za, з.номер, часть + "/" + з.путь, з.путь, Предел_размера_записи(з.путь.toStdString()),
                                (з.права ? *з.права : 0666) & маска, Время_записи(za, з.номер), буфер,
                                проверка_данных, извлечено, ошибка))
            return провал(ошибка);
        файлы.insert(з.путь);
        Сообщить_этап("записано: " + з.путь.toStdString());
    }
    if (!файлы.contains(ФАЙЛ_ПОДДЕРЖКИ))
        if (auto отказ = проверка_данных.Поддержка(nullptr, std::nullopt)) return провал(*отказ);
    if (auto отказ = проверка_данных.Состав(файлы)) return провал(*отказ);
    {
        std::vector<std::pair<QString, mode_t>> папки(права_папок.begin(), права_папок.end());
        std::sort(папки.begin(), папки.end(), [](const auto& a, const auto& b) {
            return a.first.count('/') != b.first.count('/') ? a.first.count('/') > b.first.count('/')
                                                            : a.first.size() > b.first.size();
        });
        for (const auto& [путь, права] : папки) {
            const QString полный = путь.isEmpty() ? часть : часть + "/" + путь;
            if (::chmod(QFile::encodeName(полный).constData(), права) != 0)
                return провал("не удалось создать " + полный.toStdString() + ": " + Причина_системной_ошибки(errno));
            if (const auto время = время_папок.find(путь); время != время_папок.end())
                if (const int номер = Задать_время(-1, QFile::encodeName(полный), время->second))
                    return провал("не удалось создать " + полный.toStdString() + ": " + Причина_системной_ошибки(номер));
            if (!путь.isEmpty()) Сообщить_этап("записано: " + путь.toStdString() + "/");
        }
    }
    if (const auto поврежденные = проверка_данных.Поврежденные(); !поврежденные.empty())
        Добавить_абзац(замечание, "Поврежденные файлы восстановлены такими, какими были в архиве; программа сообщит о "
                                  "них, когда будет их читать:" +
                                      Перечень(поврежденные));
    if (!не_восстановлены.empty())
        Добавить_абзац(замечание, "Не восстановлено то, чье имя в архиве не читается:" + Перечень(не_восстановлены));
    // Everything written, on the disk in one step; then the complete copy takes its name.
    if (const int номер = Записать_на_диск_архива(часть, Что_записать_на_диск::Файловая_система); номер != 0)
        return провал("не удалось записать на диск " + часть.toStdString() + ": " + Причина_системной_ошибки(номер));
    if (!Переименовать(часть, новая))
        return провал("не удалось переименовать " + часть.toStdString() + ": " + Причина_системной_ошибки(errno));
    копия = новая;
    if (const int номер = Записать_на_диск_архива(родитель, Что_записать_на_диск::Папка); номер != 0)
        return провал("не удалось записать на диск папку " + родитель.toStdString() + ": " +
                      Причина_системной_ошибки(номер));
    Сообщить_этап("извлечено");

    // A link at the data folder's name is replaced as a link: the swap or the
    // renames put it at a restore's name, where it is removed as one.
    if (!Есть_на_диске(папка)) {
        if (!Переименовать(новая, папка)) return провал("не удалось переименовать " + новая.toStdString());
    } else if (Обменять(новая, папка)) {
        // The old data are now in the temporary folder.
        Сообщить_этап("заменено");
    } else {
        if (!Переименовать(папка, старая)) return провал("не удалось отложить " + папка.toStdString());
        Сообщить_этап("отложено");
        if (!Переименовать(новая, папка)) {
            Переименовать(старая, папка);
            return провал("не удалось переименовать " + новая.toStdString());
        }
        Сообщить_этап("заменено");
        Записать_на_диск_архива(родитель, Что_записать_на_диск::Папка);
        Освободить_имя_восстановления(старая, замечание);
    }
    Записать_на_диск_архива(родитель, Что_записать_на_диск::Папка);
    Освободить_имя_восстановления(новая, замечание);
    return {true, {}, {}, замечание};
}

std::string Завершить_прерванное_восстановление(const std::string& папка_utf8) {
    const QString папка = QDir::cleanPath(QString::fromStdString(папка_utf8));
    const QString старая = папка + СТАРАЯ;
    const QString новая = папка + НОВАЯ;
    if (!Есть_на_диске(папка)) {
        // Only a real folder is put back: the data folder never becomes a
        // link. Where the old data were a link, the restore is finished with
        // the complete copy it left.
        if (Папка_на_месте(старая))
            Переименовать(старая, папка);
        else if (Папка_на_месте(новая))
            Переименовать(новая, папка);
        if (Есть_на_диске(папка))
            Записать_на_диск_архива(QFileInfo(папка).absolutePath(), Что_записать_на_диск::Папка);
    }
    const bool данные_на_месте = QFileInfo(папка).isDir();
    std::string замечание;
    for (const QString& имя : {старая, новая}) {
        // Without a data folder a folder here may hold the only data left.
        if (!данные_на_месте && Папка_на_месте(имя)) continue;
        Освободить_имя_восстановления(имя, замечание);
    }
    // A copy cut off while it was extracted is never the only data.
    Освободить_имя_восстановления(папка + ЧАСТЬ, замечание);
    return замечание;
}
