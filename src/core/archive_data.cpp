#include "core/archive_data.h"

#include <QDir>
#include <QDirIterator>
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
#include <mutex>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/month_record.h"
#include "core/record_validation.h"
#include "core/support_record.h"
#include "platform/zip_archive.h"

namespace {

const QString ЛАБОРАТОРИЯ = QStringLiteral("Korvan_Lab");
const QString ПАПКА_ПРОГРАММЫ = QStringLiteral("Korvan_Scheduler_059_Vesk");
const QString ФАЙЛ_ПОДДЕРЖКИ = QStringLiteral("Support_file.rspdat");
const QString НОВАЯ = QStringLiteral(".restore-new");
const QString СТАРАЯ = QStringLiteral(".restore-old");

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

// The folder's entries, folders before their content, in a fixed order.
// Links are never followed: the program's data are the real files and
// folders of the data folder. A link the program has kept aside is never
// read as data and is left out; any other link ends the listing and is given
// in `ссылка` (below the folder).
QStringList Содержимое_папки(const QString& папка, QString& ссылка) {
    QStringList пути;
    QDirIterator it(папка, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString путь = it.next();
        if (it.fileInfo().isSymLink()) {
            if (Имя_отложенного(it.fileName())) continue;
            ссылка = QDir(папка).relativeFilePath(путь);
            return {};
        }
        пути << QDir(папка).relativeFilePath(путь) + (it.fileInfo().isDir() ? "/" : "");
    }
    пути.sort();
    return пути;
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

// Unpacks one entry; stops as soon as more bytes come than its limit or than
// the whole folder may hold (the declared size may lie).
bool Скопировать_запись(zip_t* za, zip_uint64_t i, const QString& куда, const QString& имя, std::uint64_t предел,
                        std::uint64_t& всего_извлечено, std::string& ошибка) {
    zip_stat_t стат;
    zip_stat_init(&стат);
    if (zip_stat_index(za, i, 0, &стат) != 0) {
        ошибка = Ошибка_zip(za);
        return false;
    }
    zip_file_t* вход = zip_fopen_index(za, i, 0);
    if (!вход) {
        ошибка = Ошибка_zip(za);
        return false;
    }
    QFile выход(куда);
    bool годно = выход.open(QIODevice::WriteOnly | QIODevice::Truncate);
    zip_uint64_t всего = 0;
    const std::uint64_t предел_папки = Предел_размера_папки_данных();
    std::vector<char> буфер(1 << 16);
    while (годно) {
        const zip_int64_t n = zip_fread(вход, буфер.data(), буфер.size());
        if (n < 0) {
            ошибка = "файл " + имя.toStdString() + " в архиве поврежден: " + platform::zip_error_text(вход);
            годно = false;
            break;
        }
        if (n == 0) break;
        всего += static_cast<zip_uint64_t>(n);
        всего_извлечено += static_cast<std::uint64_t>(n);
        if (всего > предел) {
            ошибка = "файл " + имя.toStdString() + " в архиве больше, чем программа записывает (более " +
                     Размер_текстом(предел) + ")";
            годно = false;
            break;
        }
        if (всего_извлечено > предел_папки) {
            ошибка = "данные в архиве больше, чем может быть данных программы (более " +
                     Размер_текстом(предел_папки) + ")";
            годно = false;
            break;
        }
        годно = выход.write(буфер.data(), n) == n;
    }
    if (zip_fclose(вход) != 0 && годно) {
        ошибка = "файл " + имя.toStdString() + " в архиве поврежден";
        годно = false;
    }
    if (годно && (стат.valid & ZIP_STAT_SIZE) && всего != стат.size) {
        ошибка = "файл " + имя.toStdString() + " в архиве поврежден";
        годно = false;
    }
    if (годно) годно = выход.flush() && Записать_на_диск(выход.handle()) == 0;
    выход.close();
    if (!годно && ошибка.empty()) ошибка = "не удалось извлечь " + куда.toStdString();
    return годно;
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
    if (!замечание.empty()) замечание += "\n";
    замечание += "На месте " + QDir::toNativeSeparators(путь).toStdString() +
                 " был файл, который программа там не оставляла. Он сохранен под именем " +
                 QDir::toNativeSeparators(*отложен).toStdString() + ".";
    return true;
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
// Проверить_папку_данных; `где` says where a missing file is missing ("в
// архиве" at a restore, "в папке данных" before an archive is written).
std::optional<std::string> Проверить_папку(const std::string& папка_utf8, const std::string& где) {
    const QString папка = Чистый_путь(папка_utf8);
    // The readers' messages name the file by its full path: below the folder is enough.
    auto без_папки = [&](std::string текст) {
        const QString q = QString::fromStdString(текст);
        QString итог = q;
        итог.replace(QDir::toNativeSeparators(папка) + "/", QString());
        return итог.toStdString();
    };
    try {
        const QString путь_поддержки = папка + "/" + ФАЙЛ_ПОДДЕРЖКИ;
        auto п = std::make_unique<тип_Запись_поддержки_каталога>();
        if (!Читать_файл_поддержки(путь_поддержки.toStdString(), *п))
            return где + " нет файла " + ФАЙЛ_ПОДДЕРЖКИ.toStdString();
        const u32 версия = п->Версия_файлов_данных;
        if (версия != ВЕРСИЯ_ФАЙЛОВ_ДАННЫХ && версия != 0)
            return "файл " + ФАЙЛ_ПОДДЕРЖКИ.toStdString() + " сформирован другой версией программы (Версия_файлов_данных = " +
                   std::to_string(версия) + ")";
        std::vector<std::string> группы;
        for (int g = 1; g <= static_cast<int>(п->Количество_групп); ++g) группы.push_back(п->Названия_групп[g].str());
        const std::string текущая = п->Название_текущей_группы.str();
        if (std::find(группы.begin(), группы.end(), текущая) == группы.end()) группы.push_back(текущая);
        auto месяц = std::make_unique<тип_Данные_группы_на_месяц>();
        for (const auto& группа : группы) {
            const std::string папка_группы = (папка + "/" + QString::fromStdString(группа)).toStdString();
            const auto месяцы = Месяцы_папки_группы(папка_группы);
            if (месяцы.empty()) return где + " нет ни одного месяца группы «" + группа + "»";
            for (int ключ : месяцы) Читать_файл_месяца(Путь_к_файлу_месяца(папка_группы, ключ / 100, ключ % 100), *месяц);
            QDirIterator журналы(QString::fromStdString(папка_группы), {"*.izmdat", "*.izmdatzap"}, QDir::Files);
            while (журналы.hasNext()) Читать_журнал_изменений(журналы.next().toStdString());
            const QString запомненный = QString::fromStdString(папка_группы) + "/Zapomnenniy_grafik.rspdatzap";
            if (QFileInfo::exists(запомненный)) Прочитать_запись(запомненный, месяц.get(), sizeof *месяц);
        }
        if (!Прочитать_записи(папка + "/" + ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ, sizeof(i32)))
            return где + " нет файла " + ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ.toStdString();
    } catch (const Ошибка_файла_данных& e) {
        return без_папки(e.what());
    }
    const auto модуль = Проверка_модуля();
    if (модуль.проверить)
        if (auto ошибка = модуль.проверить(папка.toStdString())) return без_папки(*ошибка);
    return std::nullopt;
}
}  // namespace

std::optional<std::string> Проверить_папку_данных(const std::string& папка) { return Проверить_папку(папка, "в архиве"); }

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
// file. None: the refusal.
std::optional<platform::zip_code_page> Кодировка_имен(zip_t* za, zip_uint64_t всего, std::string& отказ) {
    bool нужна = false;
    for (zip_uint64_t i = 0; i < всего && !нужна; ++i) нужна = !platform::zip_entry_name(za, i);
    if (!нужна) return std::nullopt;
    std::optional<std::vector<std::string>> группы;  // read once, from the first code page that finds the support file
    for (const auto страница : КОДОВЫЕ_СТРАНИЦЫ) {
        std::set<std::string> папки;
        std::optional<zip_uint64_t> поддержка;
        bool читаются = true;
        for (zip_uint64_t i = 0; i < всего && читаются; ++i) {
            const auto имя = platform::zip_entry_name(za, i, страница);
            const auto путь = имя ? Путь_записи_в_папке_данных(*имя) : std::nullopt;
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
        if (std::all_of(группы->begin(), группы->end(), [&](const std::string& г) { return папки.count(г) != 0; }))
            return страница;
    }
    отказ = std::string(platform::ZIP_UNKNOWN_NAMES_TEXT) +
            " (имена без отметки UTF-8 ни в кодировке 866, ни в 1251, ни в КОИ-8Р не дают папок групп, названных в "
            "файле " +
            ФАЙЛ_ПОДДЕРЖКИ.toStdString() + " архива)";
    return std::nullopt;
}

// Why the data folder cannot be archived so that its restore takes it back:
// every file is readable and passes the restore's checks of an entry, and the
// folder passes its check of the restored data. nullopt: it can.
std::optional<std::string> Отказ_архивирования(const QString& папка, const QStringList& пути) {
    const QString основа = ЛАБОРАТОРИЯ + "/" + ПАПКА_ПРОГРАММЫ + "/";
    Проверка_записей проверка("в папке данных");
    if (auto отказ = проверка.Учесть_число(static_cast<std::uint64_t>(пути.size()) + 2)) return отказ;
    for (const QString& путь : пути) {
        const std::string имя = путь.toStdString();
        if (Путь_записи_в_папке_данных((основа + путь).toStdString()) != имя)
            return "имя " + имя + " в папке данных не принимается восстановлением";
        const QByteArray полный = QFile::encodeName(папка + "/" + путь);
        const bool папка_записи = путь.endsWith('/');
        const int fd = ::open(полный.constData(),
                              O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (папка_записи ? O_DIRECTORY : 0));
        if (fd < 0)
            return (папка_записи ? "папка " : "файл ") + имя + " в папке данных не читается: " + std::strerror(errno);
        struct stat st {};
        const bool есть = ::fstat(fd, &st) == 0;
        ::close(fd);
        if (!есть) return "файл " + имя + " в папке данных не читается: " + std::strerror(errno);
        const unsigned тип = st.st_mode & S_IFMT;
        if (тип != S_IFREG && тип != S_IFDIR)
            return "файл " + имя + " в папке данных не читается: это " + Вид_особого_файла(тип) + ", а не файл";
        if (тип == S_IFDIR && !папка_записи) return "на месте файла " + имя + " в папке данных папка";
        if (auto отказ = проверка.Учесть(имя, имя, тип, тип == S_IFREG ? std::optional<std::uint64_t>(st.st_size)
                                                                          : std::nullopt))
            return отказ;
    }
    return Проверить_папку(папка.toStdString(), "в папке данных");
}

}  // namespace

Итог_работы_с_архивом Архивировать_папку(const std::string& папка_utf8, const std::string& архив_utf8) {
    const QString папка = QString::fromStdString(папка_utf8);
    const QString архив = QString::fromStdString(архив_utf8);
    if (!QFileInfo(папка).isDir()) return Неудача("нет папки " + папка_utf8);
    QString ссылка;
    const QStringList содержимое = Содержимое_папки(папка, ссылка);
    std::optional<std::string> отказ;
    if (!ссылка.isEmpty())
        отказ = "в папке данных есть ссылка " + ссылка.toStdString() + " (на " +
                QFileInfo(папка + "/" + ссылка).symLinkTarget().toStdString() +
                "): программа не берет данные по ссылкам, и архив без того, на что она ведет, был бы неполным. "
                "Замените ссылку тем, на что она ведет, или уберите ее из папки данных";
    else
        отказ = Отказ_архивирования(папка, содержимое);
    if (отказ) {
        Итог_работы_с_архивом итог = Неудача(*отказ);
        итог.данные_не_восстановятся = true;
        return итог;
    }
    const QString временный = Временный_файл(архив);
    QFile::remove(временный);
    Убрать_остатки_архивирования(временный);
    int код = 0;
    zip_t* za = zip_open(QFile::encodeName(временный).constData(), ZIP_CREATE | ZIP_TRUNCATE, &код);
    if (!za) return Неудача("не удалось создать " + временный.toStdString() + ": " + platform::zip_error_text(код));
    auto провал = [&](std::string ошибка) {
        zip_discard(za);
        QFile::remove(временный);
        return Неудача(std::move(ошибка));
    };
    const QString основа = ЛАБОРАТОРИЯ + "/" + ПАПКА_ПРОГРАММЫ + "/";
    for (const QString& имя : {ЛАБОРАТОРИЯ + "/", основа})
        if (zip_dir_add(za, имя.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0) return провал(Ошибка_zip(za));
    for (const QString& путь : содержимое) {
        const QByteArray запись = (основа + путь).toUtf8();
        if (путь.endsWith('/')) {
            if (zip_dir_add(za, запись.constData(), ZIP_FL_ENC_UTF_8) < 0) return провал(Ошибка_zip(za));
            continue;
        }
        zip_source_t* источник =
            zip_source_file(za, QFile::encodeName(папка + "/" + путь).constData(), 0, -1);
        if (!источник) return провал(Ошибка_zip(za));
        if (zip_file_add(za, запись.constData(), источник, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(источник);
            return провал(Ошибка_zip(za));
        }
    }
    if (zip_close(za) != 0) return провал(Ошибка_zip(za));
    if (!Переименовать(временный, архив)) {
        QFile::remove(временный);
        return Неудача("не удалось переименовать " + временный.toStdString());
    }
    return {true, архив_utf8, {}, {}};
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
    std::string отказ_кодировки;
    const auto кодировка = Кодировка_имен(za, static_cast<zip_uint64_t>(всего), отказ_кодировки);
    if (!отказ_кодировки.empty()) return Неудача(отказ_кодировки);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(всего); ++i) {
        const auto известное_имя =
            кодировка ? platform::zip_entry_name(za, i, *кодировка) : platform::zip_entry_name(za, i);
        if (!известное_имя)
            return Неудача(std::string(platform::ZIP_UNKNOWN_NAMES_TEXT) + " (имя записи " + std::to_string(i + 1) +
                           (кодировка ? " не читается в кодировке " + std::string(platform::zip_code_page_name(*кодировка))
                                      : std::string(" не помечено как UTF-8 и не повторено в Юникоде")) +
                           ")");
        const std::string& имя = *известное_имя;
        const auto путь = Путь_записи_в_папке_данных(имя);
        if (!путь) return Неудача("запись вне папки данных: " + имя);
        zip_stat_t стат;
        zip_stat_init(&стат);
        if (!путь->empty() && zip_stat_index(za, i, 0, &стат) != 0) return Неудача(Ошибка_zip(za));
        const std::optional<std::uint64_t> размер =
            !путь->empty() && (стат.valid & ZIP_STAT_SIZE) ? std::optional<std::uint64_t>(стат.size) : std::nullopt;
        if (auto отказ = проверка.Учесть(*путь, имя, Тип_файла_записи(za, i), размер)) return Неудача(*отказ);
        if (путь->empty()) continue;
        записи.push_back({i, QString::fromStdString(*путь)});
    }
    if (одноименные) return Неудача("архив " + архив_utf8 + " не открывается: " + platform::zip_error_text(ZIP_ER_EXISTS));
    const std::uint64_t заявлено = проверка.заявлено;

    const QString родитель = QFileInfo(папка).absolutePath();
    const QString новая = папка + НОВАЯ;
    const QString старая = папка + СТАРАЯ;
    // The old data folder and the restore's own names are removed on the
    // way: an archive kept there would be lost with them.
    {
        const QString настоящий_архив = QFileInfo(QString::fromStdString(архив_utf8)).canonicalFilePath();
        for (const QString& место : {папка, новая, старая}) {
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
        if (свободно >= 0 && static_cast<std::uint64_t>(свободно) < заявлено + ЗАПАС_МЕСТА)
            return Неудача("на диске с данными программы недостаточно места: нужно " + Размер_текстом(заявлено) +
                           ", свободно " + Размер_текстом(static_cast<std::uint64_t>(свободно)));
    }
    std::string замечание;
    for (const QString& имя : {новая, старая})
        if (!Освободить_имя_восстановления(имя, замечание))
            return {false, {}, "не удалось освободить имя " + имя.toStdString(), замечание};
    if (::mkdir(QFile::encodeName(новая).constData(), 0755) != 0)
        return {false, {}, "не удалось создать " + новая.toStdString(), замечание};
    auto провал = [&](std::string ошибка) {
        Освободить_имя_восстановления(новая, замечание);
        return Итог_работы_с_архивом{false, {}, std::move(ошибка), замечание};
    };
    std::uint64_t извлечено = 0;
    for (const auto& з : записи) {
        QString куда = новая + "/" + з.путь;
        if (з.путь.endsWith('/')) {
            if (!QDir().mkpath(куда)) return провал("не удалось создать " + куда.toStdString());
            continue;
        }
        if (!QDir().mkpath(QFileInfo(куда).absolutePath())) return провал("не удалось создать папку для " + куда.toStdString());
        std::string ошибка;
        if (!Скопировать_запись(za, з.номер, куда, з.путь, Предел_размера_записи(з.путь.toStdString()), извлечено,
                                ошибка))
            return провал(ошибка);
        Сообщить_этап("записано: " + з.путь.toStdString());
    }
    // The folders, deepest first, so that every name written is on disk
    // before the swap.
    {
        QStringList папки;
        QDirIterator it(новая, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) папки << QDir(новая).relativeFilePath(it.next()) + "/";
        std::sort(папки.begin(), папки.end(), [](const QString& a, const QString& b) {
            return a.count('/') != b.count('/') ? a.count('/') > b.count('/') : a < b;
        });
        for (const QString& п : папки) {
            if (Записать_на_диск(новая + "/" + п, true) != 0) return провал("не удалось записать на диск " + п.toStdString());
            Сообщить_этап("записано: " + п.toStdString());
        }
        if (Записать_на_диск(новая, true) != 0) return провал("не удалось записать на диск " + новая.toStdString());
    }
    if (auto ошибка = Проверить_папку_данных(новая.toStdString())) return провал(*ошибка);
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
        Записать_на_диск(родитель, true);
        Освободить_имя_восстановления(старая, замечание);
    }
    Записать_на_диск(родитель, true);
    Освободить_имя_восстановления(новая, замечание);
    return {true, {}, {}, замечание};
}

std::string Завершить_прерванное_восстановление(const std::string& папка_utf8) {
    const QString папка = QDir::cleanPath(QString::fromStdString(папка_utf8));
    const QString старая = папка + СТАРАЯ;
    // Only a real folder is put back: the data folder never becomes a link.
    if (!Есть_на_диске(папка) && Папка_на_месте(старая)) Переименовать(старая, папка);
    const bool данные_на_месте = QFileInfo(папка).isDir();
    std::string замечание;
    for (const QString& имя : {старая, папка + НОВАЯ}) {
        // Without a data folder a folder here may hold the only data left.
        if (!данные_на_месте && Папка_на_месте(имя)) continue;
        Освободить_имя_восстановления(имя, замечание);
    }
    return замечание;
}
