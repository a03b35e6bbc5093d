/*
 * Checks a data folder's files from bytes the archive or the restore has already read, and reads
 * single files of a folder held open. Поддержка must come first, because it fills группы_, and
 * without группы_ Вид classifies no path as a group's file. Файл and Не_читается then add notes to
 * поврежденные_, Состав judges the set of paths as a whole, and Поврежденные returns the notes
 * sorted by path. Свои_папки_данных derives the program's own top-level folders from the same
 * support record.
 */
#include "core/backup/folder_check.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>

#include "core/backup/entries.h"
#include "core/backup/places.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/month_record.h"
#include "core/record_validation.h"
#include "core/support_record.h"
#include "platform/system_error.h"

namespace {

// The path (below the data folder) is a month file of the group as the
// group's months are found (Месяцы_папки_группы): the name
// Путь_к_файлу_месяца gives a month 1..12 of a year from ПЕРВЫЙ_ГОД_МЕСЯЦЕВ.
bool Месяц_группы(const QString& путь, const QString& группа) {
    if (!путь.startsWith(группа + '/')) return false;
    const QString имя = путь.mid(группа.size() + 1);
    // toInt gives 0 for anything not a number, and 0 fails the range checks. "Склад/202403.rspdat"
    // yields year 2024 and month 3, and it passes only if Путь_к_файлу_месяца builds exactly this
    // path.
    const int год = имя.left(4).toInt(), месяц = имя.mid(4, 2).toInt();
    return год >= ПЕРВЫЙ_ГОД_МЕСЯЦЕВ && месяц >= 1 && месяц <= 12 &&
           путь.toStdString() == Путь_к_файлу_месяца(группа.toStdString(), год, месяц);
}

std::string Не_тот_размер(std::size_t размер, std::size_t нужно) {
    return "размер " + std::to_string(размер) + " байт вместо " + std::to_string(нужно);
}

// A file of records of the size given, as the readers of such files take it.
std::optional<std::string> Причина_записей(std::size_t размер, std::size_t запись) {
    // An empty file passes. For 10 bytes with 4-byte records the reason is "размер 10 байт не
    // кратен 4". Above НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ only the size is named.
    if (размер > static_cast<std::size_t>(НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ)) return "размер " + std::to_string(размер) + " байт";
    if (размер % запись != 0)
        return "размер " + std::to_string(размер) + " байт не кратен " + std::to_string(запись);
    return std::nullopt;
}

}  // namespace

Проверка_данных::Проверка_данных(std::string где, Проверка_файлов_модуля модуль)
    : где_(std::move(где)), модуль_(std::move(модуль)) {}

// Refuses four cases: a missing file, a size other than one record, a record that fails
// Проверить_запись_поддержки, and a version stamp that is neither the current one nor zero.
std::optional<std::string> Проверка_данных::Поддержка(const char* байты, std::optional<std::size_t> размер) {
    const std::string имя = ФАЙЛ_ПОДДЕРЖКИ;
    if (!размер) return где_ + " нет файла " + имя;
    constexpr std::size_t НУЖНО = sizeof(тип_Запись_поддержки_каталога);
    if (*размер != НУЖНО)
        return "Файл данных поврежден: " + имя + " (размер " + std::to_string(*размер) + " байт вместо " +
               std::to_string(НУЖНО) + ")";
    // Copying into a record of its own gives aligned fields whatever alignment `байты` has. The
    // copy fills the whole record, so it needs no initialisation.
    auto п = std::make_unique_for_overwrite<тип_Запись_поддержки_каталога>();
    std::memcpy(п.get(), байты, НУЖНО);
    if (auto поле = Проверить_запись_поддержки(*п))
        return "Файл данных поврежден: " + имя + " (" + поле->поле + " = " + поле->значение + ")";
    const u32 версия = п->Версия_файлов_данных;
    if (версия != ВЕРСИЯ_ФАЙЛОВ_ДАННЫХ && версия != 0)
        return "файл " + имя + " сформирован другой версией программы (Версия_файлов_данных = " +
               std::to_string(версия) + ")";
    // Cleared so that a repeated call keeps no groups of an earlier file. Names are read from
    // index 1 through Количество_групп, and index 0 is never read.
    группы_.clear();
    for (int g = 1; g <= static_cast<int>(п->Количество_групп); ++g)
        группы_.push_back(QString::fromStdString(п->Названия_групп[g].str()));
    const QString текущая = QString::fromStdString(п->Название_текущей_группы.str());
    // Added only when absent, so the current group is checked too but never listed twice.
    if (!группы_.contains(текущая)) группы_.push_back(текущая);
    return std::nullopt;
}

bool Проверка_данных::Нужен(const QString& путь) const {
    return путь != ФАЙЛ_ПОДДЕРЖКИ && Вид(путь) != Вид_файла::Другой;
}

void Проверка_данных::Файл(const QString& путь, const char* байты, std::size_t размер) {
    if (путь == ФАЙЛ_ПОДДЕРЖКИ) return;
    std::optional<std::string> причина;
    switch (Вид(путь)) {
        case Вид_файла::Другой: return;
        case Вид_файла::Месяц: {
            constexpr std::size_t НУЖНО = sizeof(тип_Данные_группы_на_месяц);
            // The size is checked before the record is read in place, so all its bytes are there.
            // A wrong size skips the field check.
            if (размер != НУЖНО) {
                причина = Не_тот_размер(размер, НУЖНО);
                break;
            }
            // Year and month are sliced from the name as Месяц_группы does, so the record is
            // checked against the month its name claims.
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

void Проверка_данных::Не_читается(const QString& путь, int номер) {
    поврежденные_.push_back(путь.toStdString() + " (" + Причина_системной_ошибки(номер) + ")");
}

// The first group without a path that Месяц_группы accepts ends the check. With no groups, only
// the personnel-number file is required.
std::optional<std::string> Проверка_данных::Состав(const QSet<QString>& файлы) const {
    for (const QString& группа : группы_) {
        const bool есть_месяц =
            std::any_of(файлы.begin(), файлы.end(), [&](const QString& ф) { return Месяц_группы(ф, группа); });
        if (!есть_месяц) return где_ + " нет ни одного месяца группы «" + группа.toStdString() + "»";
    }
    if (!файлы.contains(ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ)) return где_ + " нет файла " + ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ;
    return std::nullopt;
}

std::vector<std::string> Проверка_данных::Поврежденные() const {
    std::vector<std::string> п = поврежденные_;
    std::sort(п.begin(), п.end());
    return п;
}

// Order matters. The personnel-number file comes first, then paths a module claims (both callbacks
// set and its limit nonzero), then only paths exactly one level inside a known group. So
// "Склад/a.IZMDAT" is a journal, while "Склад/.a.izmdat" and "Склад/x/y" are Другой. The
// remembered-month name must match exactly, case included.
Проверка_данных::Вид_файла Проверка_данных::Вид(const QString& путь) const {
    if (путь == ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ) return Вид_файла::Номера;
    if (модуль_.проверить_файл && модуль_.предел_записи && модуль_.предел_записи(путь.toStdString()))
        return Вид_файла::Модуля;
    if (путь.count('/') != 1) return Вид_файла::Другой;
    const QString группа = путь.section('/', 0, 0);
    const QString имя = путь.section('/', 1);
    if (!группы_.contains(группа)) return Вид_файла::Другой;
    if (Месяц_группы(путь, группа)) return Вид_файла::Месяц;
    if (имя.startsWith('.')) return Вид_файла::Другой;  // hidden: start-up's list of journals passes it over
    if (имя.endsWith(QStringLiteral(".izmdat"), Qt::CaseInsensitive) ||
        имя.endsWith(QStringLiteral(".izmdatzap"), Qt::CaseInsensitive))
        return Вид_файла::Журнал;
    if (имя == QStringLiteral("Zapomnenniy_grafik.rspdatzap")) return Вид_файла::Запомненный;
    return Вид_файла::Другой;
}

// The five-two folder is always in the set. Groups are added only from bytes that are exactly one
// support record passing its check. Names become file-system bytes through QFile::encodeName, and
// empty names are skipped.
QSet<QByteArray> Свои_папки_данных(const char* байты, std::size_t размер) {
    QSet<QByteArray> папки{ПАПКА_ГРАФИКА_52};
    if (!байты || размер != sizeof(тип_Запись_поддержки_каталога)) return папки;
    auto п = std::make_unique_for_overwrite<тип_Запись_поддержки_каталога>();
    std::memcpy(п.get(), байты, размер);
    if (Проверить_запись_поддержки(*п)) return папки;
    const auto добавить = [&](const std::string& группа) {
        if (!группа.empty()) папки.insert(QFile::encodeName(QString::fromStdString(группа)));
    };
    for (int g = 1; g <= static_cast<int>(п->Количество_групп); ++g) добавить(п->Названия_групп[g].str());
    добавить(п->Название_текущей_группы.str());
    return папки;
}

Прочтенная_поддержка Прочитать_поддержку(const QString& папка) {
    Прочтенная_поддержка п;
    // Opening the folder first lets папка_не_открылась tell a folder that cannot be opened from a
    // support file that cannot be read.
    const Открытый_файл папка_fd(::open(QFile::encodeName(папка).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (папка_fd.fd < 0) {
        п.номер = errno;
        п.папка_не_открылась = true;
        return п;
    }
    platform::file_buffer буфер;
    // A limit of one record lets at most one more byte be read, and that extra byte sets больше.
    const auto размер = Открыть_и_прочитать(папка_fd.fd, ФАЙЛ_ПОДДЕРЖКИ, sizeof(тип_Запись_поддержки_каталога), буфер,
                                            п.сведения, п.больше);
    if (размер)
        п.байты = QByteArray(буфер.data(), static_cast<qsizetype>(*размер));
    else
        п.номер = errno;
    return п;
}

QSet<QByteArray> Свои_папки_данных(const Прочтенная_поддержка& поддержка) {
    // A file longer than a record counts as none, which leaves only the five-two folder. A shorter
    // file fails the size check of the byte overload.
    const bool целая = поддержка.байты && !поддержка.больше;
    return Свои_папки_данных(целая ? поддержка.байты->constData() : nullptr,
                             целая ? static_cast<std::size_t>(поддержка.байты->size()) : 0);
}

QSet<QByteArray> Свои_папки_данных(const QString& папка) { return Свои_папки_данных(Прочитать_поддержку(папка)); }

std::string Своя_папка_текстом(const QString& имя) {
    return имя == ПАПКА_ГРАФИКА_52 ? std::string("папка графика 5/2 ") + ПАПКА_ГРАФИКА_52
                                   : "папка группы «" + имя.toStdString() + "»";
}

std::optional<std::size_t> Открыть_и_прочитать(int папка_fd, const char* имя, std::uint64_t предел,
                                               platform::file_buffer& буфер, struct stat& сведения, bool& больше) {
    // O_NOFOLLOW refuses a link as the last name, and O_NONBLOCK keeps a FIFO from blocking the
    // open. fstat on the opened descriptor checks the very file that is read, and anything not a
    // regular file fails with EINVAL.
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
