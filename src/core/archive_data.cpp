#include "core/archive_data.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <zip.h>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/support_record.h"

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
        Том_для_архивирования в{корень.toStdString(), том.displayName().toStdString()};
        if (корень.startsWith("/media/") || корень.startsWith("/run/media/"))
            т.съемные.push_back(std::move(в));
        else
            т.несъемные.push_back(std::move(в));
    }
    return т;
}

// The folder's entries, folders before their content, in a fixed order.
// Symbolic links are not followed and not stored.
QStringList Содержимое_папки(const QString& папка) {
    QStringList пути;
    QDirIterator it(папка, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString путь = it.next();
        if (it.fileInfo().isSymLink()) continue;
        пути << QDir(папка).relativeFilePath(путь) + (it.fileInfo().isDir() ? "/" : "");
    }
    пути.sort();
    return пути;
}

std::string Ошибка_zip(zip_t* za) { return zip_strerror(za); }

Итог_работы_с_архивом Неудача(std::string ошибка) { return {false, {}, std::move(ошибка)}; }

// Reads the archive's entries and where they go; an empty list and an error
// when one is refused.
struct Запись_архива {
    zip_uint64_t номер;
    QString путь;  // below the data folder; ends with "/" for a folder
};

bool Ссылка(zip_t* za, zip_uint64_t i) {
    zip_uint8_t система = 0;
    zip_uint32_t атрибуты = 0;
    if (zip_file_get_external_attributes(za, i, 0, &система, &атрибуты) != 0) return false;
    return система == ZIP_OPSYS_UNIX && ((атрибуты >> 16) & S_IFMT) == S_IFLNK;
}

std::string Имя_записи(zip_t* za, zip_uint64_t i) {
    const char* сырое = zip_get_name(za, i, ZIP_FL_ENC_RAW);
    if (!сырое) return {};
    const std::string байты = сырое;
    // With the UTF-8 flag the strict reading gives the stored bytes back;
    // without it libzip would read code page 437, and the name is 866.
    const char* строгое = zip_get_name(za, i, ZIP_FL_ENC_STRICT);
    if (строгое && байты == строгое) return байты;
    return Из_CP866(байты);
}

bool Скопировать_запись(zip_t* za, zip_uint64_t i, const QString& куда, std::string& ошибка) {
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
    char буфер[1 << 16];
    while (годно) {
        const zip_int64_t n = zip_fread(вход, буфер, sizeof буфер);
        if (n < 0) {
            ошибка = zip_file_strerror(вход);
            годно = false;
            break;
        }
        if (n == 0) break;
        всего += static_cast<zip_uint64_t>(n);
        годно = выход.write(буфер, n) == n;
    }
    if (zip_fclose(вход) != 0) годно = false;
    if (годно && (стат.valid & ZIP_STAT_SIZE) && всего != стат.size) годно = false;
    if (годно) годно = выход.flush();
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

bool Имя_архива_для_восстановления_верно(const std::string& путь) {
    std::vector<std::string> корни;
    for (const QStorageInfo& том : QStorageInfo::mountedVolumes())
        if (том.isValid()) корни.push_back(том.rootPath().toStdString());
    for (const auto& т : Список_несъемных_дисков()) корни.push_back(т.корень);
    for (const auto& т : Список_съемных_дисков()) корни.push_back(т.корень);
    return Имя_архива_для_восстановления_верно(путь, корни);
}

std::string Из_CP866(const std::string& байты) {
    static const char32_t верх[128] = {
        U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
        U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
        U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
        U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
        U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
        U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
        U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
        U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
    };
    std::u32string знаки;
    for (unsigned char c : байты) знаки.push_back(c < 0x80 ? char32_t(c) : верх[c - 0x80]);
    return QString::fromUcs4(знаки.data(), static_cast<qsizetype>(знаки.size())).toStdString();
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

Итог_работы_с_архивом Архивировать_папку(const std::string& папка_utf8, const std::string& архив_utf8) {
    const QString папка = QString::fromStdString(папка_utf8);
    const QString архив = QString::fromStdString(архив_utf8);
    if (!QFileInfo(папка).isDir()) return Неудача("нет папки " + папка_utf8);
    const QString временный = Временный_файл(архив);
    QFile::remove(временный);
    int код = 0;
    zip_t* za = zip_open(QFile::encodeName(временный).constData(), ZIP_CREATE | ZIP_TRUNCATE, &код);
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, код);
        std::string текст = zip_error_strerror(&e);
        zip_error_fini(&e);
        return Неудача("не удалось создать " + временный.toStdString() + ": " + текст);
    }
    auto провал = [&](std::string ошибка) {
        zip_discard(za);
        QFile::remove(временный);
        return Неудача(std::move(ошибка));
    };
    const QString основа = ЛАБОРАТОРИЯ + "/" + ПАПКА_ПРОГРАММЫ + "/";
    for (const QString& имя : {ЛАБОРАТОРИЯ + "/", основа})
        if (zip_dir_add(za, имя.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0) return провал(Ошибка_zip(za));
    for (const QString& путь : Содержимое_папки(папка)) {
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
    return {true, архив_utf8, {}};
}

void Установить_наблюдателя_восстановления(std::function<void(const std::string&)> f) {
    std::lock_guard lock(замок_настроек());
    наблюдатель() = std::move(f);
}

void Разрешить_обмен_папок(bool разрешить) { обмен_разрешен = разрешить; }

Итог_работы_с_архивом Восстановить_папку(const std::string& архив_utf8, const std::string& папка_utf8) {
    const QString папка = QDir::cleanPath(QString::fromStdString(папка_utf8));
    int код = 0;
    zip_t* za = zip_open(QFile::encodeName(QString::fromStdString(архив_utf8)).constData(), ZIP_RDONLY | ZIP_CHECKCONS,
                         &код);
    if (!za) return Неудача("архив не открывается: " + архив_utf8);
    struct Закрыть {
        zip_t* za;
        ~Закрыть() { zip_discard(za); }
    } закрыть{za};

    // Every entry is checked before anything is written.
    std::vector<Запись_архива> записи;
    const zip_int64_t всего = zip_get_num_entries(za, 0);
    if (всего < 0) return Неудача(Ошибка_zip(za));
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(всего); ++i) {
        const std::string имя = Имя_записи(za, i);
        const auto путь = Путь_записи_в_папке_данных(имя);
        if (!путь) return Неудача("запись вне папки данных: " + имя);
        if (Ссылка(za, i)) return Неудача("символьная ссылка: " + имя);
        if (!путь->empty()) записи.push_back({i, QString::fromStdString(*путь)});
    }

    const QString родитель = QFileInfo(папка).absolutePath();
    const QString новая = папка + НОВАЯ;
    const QString старая = папка + СТАРАЯ;
    if (!QDir().mkpath(родитель)) return Неудача("не удалось создать " + родитель.toStdString());
    QDir(новая).removeRecursively();
    QDir(старая).removeRecursively();
    if (!QDir().mkpath(новая)) return Неудача("не удалось создать " + новая.toStdString());
    auto провал = [&](std::string ошибка) {
        QDir(новая).removeRecursively();
        return Неудача(std::move(ошибка));
    };
    for (const auto& з : записи) {
        QString куда = новая + "/" + з.путь;
        if (з.путь.endsWith('/')) {
            if (!QDir().mkpath(куда)) return провал("не удалось создать " + куда.toStdString());
            continue;
        }
        if (!QDir().mkpath(QFileInfo(куда).absolutePath())) return провал("не удалось создать папку для " + куда.toStdString());
        std::string ошибка;
        if (!Скопировать_запись(za, з.номер, куда, ошибка)) return провал(ошибка);
    }
    const QFileInfo поддержка(новая + "/" + ФАЙЛ_ПОДДЕРЖКИ);
    if (!поддержка.isFile() || поддержка.size() != static_cast<qint64>(sizeof(тип_Запись_поддержки_каталога)))
        return провал("в архиве нет исправного файла поддержки");
    Сообщить_этап("извлечено");

    if (!QFileInfo::exists(папка)) {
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
        QDir(старая).removeRecursively();
    }
    QDir(новая).removeRecursively();
    return {true, {}, {}};
}

void Завершить_прерванное_восстановление(const std::string& папка_utf8) {
    const QString папка = QDir::cleanPath(QString::fromStdString(папка_utf8));
    const QString старая = папка + СТАРАЯ;
    if (!QFileInfo::exists(папка) && QFileInfo(старая).isDir()) Переименовать(старая, папка);
    if (QFileInfo(папка).isDir()) {
        QDir(старая).removeRecursively();
        QDir(папка + НОВАЯ).removeRecursively();
    }
}
