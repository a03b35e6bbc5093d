/*
 * Checks an archive's entries before a restore. It maps each entry name to a path below the data
 * folder, caps each entry's size and the total by what the program itself writes, and refuses
 * special files, duplicate places and notes of group operations. When names lack a readable
 * default encoding, it picks a legacy code page. Проверка_записей carries state across calls,
 * namely the places seen and the declared sum, so it must be fed every entry of one archive in
 * turn. The last two functions read the Unix mode stored in an entry's external attributes.
 */
#include "core/backup/entries.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <vector>

#include "core/backup/result.h"
#include "core/data_files.h"
#include "core/employee_groups.h"
#include "core/group_journal.h"
#include "core/file_io.h"
#include "core/month_record.h"
#include "core/support_record.h"

namespace {

// Personnel numbers 100000..999999 and the first record 999999, four bytes each.
constexpr std::uint64_t РАЗМЕР_ФАЙЛА_ТАБЕЛЬНЫХ_НОМЕРОВ = (900000 + 1) * 4;
// A group's chain of months, and one more for the month being begun.
constexpr std::uint64_t МЕСЯЦЕВ_ГРУППЫ = МЕСЯЦЕВ_ЦЕПОЧКИ + 1;
// More entries than a full data folder has files.
constexpr zip_uint64_t НАИБОЛЬШЕЕ_ЧИСЛО_ЗАПИСЕЙ = 20000;

// The first name of a path below the data folder ("Группа" of "Группа/202403.rspdat").
QString Часть_папки_данных(const std::string& путь) { return QString::fromStdString(путь).section('/', 0, 0); }

// The code pages are tried in this order. On a tie in unreadable names the earlier page stays,
// because only a strictly smaller count replaces the best one.
const platform::zip_code_page КОДОВЫЕ_СТРАНИЦЫ[] = {platform::zip_code_page::cp866, platform::zip_code_page::cp1251,
                                                    platform::zip_code_page::koi8r};

}  // namespace

// Absolute names, names with NUL and names with a colon are refused, as are empty, "." or ".."
// components, so "a//b" fails too. Any prefix may come before ЛАБОРАТОРИЯ. For example,
// "x/ЛАБОРАТОРИЯ/ПАПКА_ПРОГРАММЫ/Группа/f" gives "Группа/f", and a folder entry keeps its trailing
// slash.
std::optional<std::string> Путь_записи_в_папке_данных(const std::string& имя_записи) {
    QString имя = QString::fromStdString(имя_записи);
    имя.replace('\\', '/');
    if (имя.isEmpty() || имя.startsWith('/') || имя.contains(QChar(0)) || имя.contains(':')) return std::nullopt;
    const bool папка = имя.endsWith('/');
    if (папка) имя.chop(1);
    QStringList части = имя.split('/');
    for (const QString& часть : части)
        if (часть.isEmpty() || часть == "." || часть == "..") return std::nullopt;
    // indexOf finds the first occurrence, so a later component with the same name stays part of
    // the path.
    const qsizetype начало = части.indexOf(ЛАБОРАТОРИЯ);
    if (начало < 0) return std::nullopt;
    части = части.mid(начало);
    // A folder entry for the lab folder or the program folder itself maps to the empty path. A
    // file with either name has no place there and is refused.
    if (части.size() == 1) return папка ? std::optional<std::string>(std::string()) : std::nullopt;
    if (части[1] != ПАПКА_ПРОГРАММЫ) return std::nullopt;
    if (части.size() == 2) return папка ? std::optional<std::string>(std::string()) : std::nullopt;
    return (части.mid(2).join('/') + (папка ? "/" : "")).toStdString();
}

// A folder entry's cap is 0, so any declared size above 0 fails. The module's hook is asked first,
// and when it has no answer the cap falls through to the known files. Any other name is capped at
// one month record.
std::uint64_t Предел_размера_записи(const std::string& путь_utf8, const Проверка_файлов_модуля& модуль) {
    const QString путь = QString::fromStdString(путь_utf8);
    if (путь.endsWith('/')) return 0;
    if (модуль.предел_записи)
        if (auto предел = модуль.предел_записи(путь_utf8)) return *предел;
    constexpr std::uint64_t МЕСЯЦ = sizeof(тип_Данные_группы_на_месяц);
    if (путь == ФАЙЛ_ПОДДЕРЖКИ) return sizeof(тип_Запись_поддержки_каталога);
    if (путь == ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ) return РАЗМЕР_ФАЙЛА_ТАБЕЛЬНЫХ_НОМЕРОВ;
    if (путь.endsWith(".izmdat") || путь.endsWith(".izmdatzap")) return static_cast<std::uint64_t>(НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ);
    return МЕСЯЦ;
}

// Each of the МАКС_ГРУПП groups is allowed МЕСЯЦЕВ_ЦЕПОЧКИ + 2 month records plus one journal
// limit. The module's total, the support record and the personnel-number file are added on top;
// the last of these is (900000 + 1) * 4 = 3600004 bytes.
std::uint64_t Предел_размера_папки_данных(const Проверка_файлов_модуля& модуль) {
    constexpr std::uint64_t МЕСЯЦ = sizeof(тип_Данные_группы_на_месяц);
    // Each group: its months and its remembered month; its journals together
    // within one reader's limit.
    constexpr std::uint64_t ГРУППА = (МЕСЯЦЕВ_ГРУППЫ + 1) * МЕСЯЦ + static_cast<std::uint64_t>(НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ);
    return МАКС_ГРУПП * ГРУППА + модуль.предел_всего + sizeof(тип_Запись_поддержки_каталога) +
           РАЗМЕР_ФАЙЛА_ТАБЕЛЬНЫХ_НОМЕРОВ;
}

// Any type not listed, a directory included, reads "особый файл".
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

Проверка_записей::Проверка_записей(std::string где, const Проверка_файлов_модуля& модуль)
    : где_(std::move(где)), модуль_(модуль), предел_папки_(Предел_размера_папки_данных(модуль)) {}

// Type 0 means the mode is unknown, for example an entry made on a system other than Unix, and it
// is accepted on its name alone.
std::optional<std::string> Проверка_записей::Учесть(const std::string& путь, const std::string& имя, unsigned тип,
                                                      std::optional<std::uint64_t> размер) {
    // An entry that maps to the data folder itself is refused only when its type is known and is
    // not a directory.
    if (путь.empty()) {
        if (тип != 0 && тип != S_IFDIR) return Вид_особого_файла(тип) + " " + где_ + ": " + имя;
        return std::nullopt;
    }
    // The note of a group operation that runs or could not be finished is
    // the program's own, made for the data folder it lies in: one brought in
    // from an archive would have the next start act on data it does not
    // describe.
    const QString первая = Часть_папки_данных(путь);
    if (Имя_записи_операции_с_группой(первая))
        return где_ + " есть " + std::string(QString::fromStdString(путь) == первая ? "файл " : "папка ") +
               первая.toStdString() +
               " (запись незавершенной операции с группой сотрудников): такой архив не восстанавливается";
    const bool папка_записи = путь.back() == '/';
    // A directory is accepted only when its name ends in '/'; a directory without the trailing
    // slash is refused like a special file.
    if (тип != 0 && тип != S_IFREG && !(тип == S_IFDIR && папка_записи))
        return Вид_особого_файла(тип) + " " + где_ + ": " + имя;
    // Two entries of one place: the later would silently replace the earlier.
    QString место = QString::fromStdString(путь);
    // The place is compared without the trailing slash, so a file "A" and a folder "A/" count as
    // the same place.
    if (папка_записи) место.chop(1);
    if (места_.contains(место)) return где_ + " несколько записей с одним именем: " + путь;
    места_.insert(место);
    // An entry over its own cap returns before it is added to the sum. An entry that only pushes
    // the sum past the folder limit is already counted when it is refused.
    if (размер) {
        const std::uint64_t предел = Предел_размера_записи(путь, модуль_);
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

std::optional<std::string> Проверка_записей::Учесть_число(std::uint64_t записей) const {
    if (записей <= НАИБОЛЬШЕЕ_ЧИСЛО_ЗАПИСЕЙ) return std::nullopt;
    return где_ + " " + std::to_string(записей) + " записей: столько файлов у программы не бывает";
}

// Returns nullopt and leaves отказ untouched when the default reading gives every name. The
// failure case also returns nullopt, but with отказ filled in.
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
            // A name this page cannot decode is only counted. A name that decodes but maps to no
            // place in the data folder rules the whole page out.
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
        // The support record is read once, from the first page that qualifies, and must be exactly
        // one record long. A failed open, a short record or an extra byte ends the search with the
        // refusal, because no page has been chosen yet at that point.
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
            // The group count is clamped to МАКС_ГРУПП, and names 1..count are taken, followed by
            // the current group's name.
            const int групп = static_cast<int>(std::min<u32>(п->Количество_групп, static_cast<u32>(МАКС_ГРУПП)));
            for (int g = 1; g <= групп; ++g) группы->push_back(п->Названия_групп[g].str());
            группы->push_back(п->Название_текущей_группы.str());
        }
        // A page qualifies when each of those names is the first component of some path that goes
        // on below it.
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
            ФАЙЛ_ПОДДЕРЖКИ + " архива)";
    return std::nullopt;
}

// For entries made on Unix, the upper 16 bits hold the file mode, and S_IFMT keeps its type bits.
// Any other system, or a failed read, gives 0, which means unknown.
unsigned Тип_файла_записи(zip_t* za, zip_uint64_t i) {
    zip_uint8_t система = 0;
    zip_uint32_t атрибуты = 0;
    if (zip_file_get_external_attributes(za, i, 0, &система, &атрибуты) != 0) return 0;
    return система == ZIP_OPSYS_UNIX ? ((атрибуты >> 16) & S_IFMT) : 0;
}

// Only a Unix entry with a nonzero mode has rights. Only the 0777 bits come back, so setuid,
// setgid and sticky are dropped.
std::optional<mode_t> Права_записи(zip_t* za, zip_uint64_t i) {
    zip_uint8_t система = 0;
    zip_uint32_t атрибуты = 0;
    if (zip_file_get_external_attributes(za, i, 0, &система, &атрибуты) != 0 || система != ZIP_OPSYS_UNIX)
        return std::nullopt;
    const auto режим = static_cast<mode_t>(атрибуты >> 16);
    if (режим == 0) return std::nullopt;
    return режим & 0777;
}
