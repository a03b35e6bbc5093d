#include "core/personnel_numbers.h"
#include "core/personnel_numbers_draw.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/backup/folder_check.h"
#include "core/core_state.h"
#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/folder_walk.h"
#include "core/remembered_schedule.h"
#include "platform/exception_reporter.h"
#include "platform/random.h"
#include "platform/system_error.h"

namespace {
constexpr const char* ТЕКСТ_НЕТ_ФАЙЛА = "Отсутствует файл с табельными номерами сотрудников: ";
constexpr const char* ТЕКСТ_ФАЙЛ_ПОВРЕЖДЕН = "Файл с табельными номерами сотрудников поврежден: ";
constexpr i32 НАИМЕНЬШИЙ_НОМЕР = 100000;
constexpr u32 КОЛИЧЕСТВО_НОМЕРОВ = 900000;  // 100000..999999
constexpr i32 ПЕРВАЯ_ЗАПИСЬ = 999999;      // the file's first record, written when it is made

// Where the personnel numbers stand in a month file.
constexpr std::size_t СМЕЩЕНИЕ_НОМЕРОВ = offsetof(тип_Данные_группы_на_месяц, Табельные_номера);
constexpr std::size_t РАЗМЕР_НОМЕРОВ = sizeof(тип_Данные_группы_на_месяц::Табельные_номера);
static_assert(РАЗМЕР_НОМЕРОВ == МАКС_СОТРУДНИКОВ * sizeof(i32));

// The generator is seeded once per random source, not at every number.
void засеять_один_раз(platform::RandomSource& r) {
    if (Состояние_ядра.Засеянный_источник_табельных_номеров == &r) return;
    r.reseed();
    Состояние_ядра.Засеянный_источник_табельных_номеров = &r;
}

// The numbers 100000..999999 that may not be issued, one flag each.
class Занятые_номера {
public:
    void отметить(i32 n) {
        if (n < НАИМЕНЬШИЙ_НОМЕР || n >= НАИМЕНЬШИЙ_НОМЕР + static_cast<i32>(КОЛИЧЕСТВО_НОМЕРОВ)) return;
        std::vector<bool>::reference флаг = флаги_[static_cast<std::size_t>(n - НАИМЕНЬШИЙ_НОМЕР)];
        if (флаг) return;
        флаг = true;
        ++занято_;
    }
    void отметить(const i32* номера, std::size_t сколько) {
        for (std::size_t i = 0; i < сколько; ++i) отметить(номера[i]);
    }
    bool занят(i32 n) const { return флаги_[static_cast<std::size_t>(n - НАИМЕНЬШИЙ_НОМЕР)]; }
    bool все_заняты() const { return занято_ >= КОЛИЧЕСТВО_НОМЕРОВ; }
    // The marked numbers in ascending order.
    std::vector<i32> по_возрастанию() const {
        std::vector<i32> номера;
        номера.reserve(занято_);
        for (std::size_t i = 0; i < флаги_.size(); ++i)
            if (флаги_[i]) номера.push_back(НАИМЕНЬШИЙ_НОМЕР + static_cast<i32>(i));
        return номера;
    }

private:
    std::vector<bool> флаги_ = std::vector<bool>(КОЛИЧЕСТВО_НОМЕРОВ, false);
    std::size_t занято_ = 0;
};

// The whole i32 records of the bytes (a trailing part of a record is left out).
std::vector<i32> Записи_номеров(const QByteArray& байты) {
    std::vector<i32> номера(static_cast<std::size_t>(байты.size()) / sizeof(i32));
    if (!номера.empty()) std::memcpy(номера.data(), байты.constData(), номера.size() * sizeof(i32));
    return номера;
}

// What stands at a name that is not a regular file, as the planner calls it.
std::string Вид_не_файла(mode_t вид) {
    if (S_ISDIR(вид)) return "папка";
    if (S_ISLNK(вид)) return "ссылка";
    if (S_ISFIFO(вид)) return "именованный канал";
    if (S_ISCHR(вид) || S_ISBLK(вид)) return "устройство";
    if (S_ISSOCK(вид)) return "сокет";
    return "особый файл";
}

// Draws `сколько` distinct numbers that are not marked, appends them to the
// file's records and writes the file once: every new number stands in the
// file before it is given to anyone.
std::vector<i32> Выдать_номера(const std::string& путь, std::vector<i32>& номера_файла, Занятые_номера& занятые,
                               int сколько) {
    auto& r = platform::random();
    засеять_один_раз(r);
    std::vector<i32> новые;
    новые.reserve(static_cast<std::size_t>(сколько));
    for (int k = 0; k < сколько; ++k) {
        if (занятые.все_заняты()) throw Ошибка_файла_данных("Все табельные номера уже выданы: " + путь);
        i32 кандидат;
        do {
            кандидат = static_cast<i32>(r.uniform(КОЛИЧЕСТВО_НОМЕРОВ)) + НАИМЕНЬШИЙ_НОМЕР;
        } while (занятые.занят(кандидат));
        занятые.отметить(кандидат);
        новые.push_back(кандидат);
    }
    номера_файла.insert(номера_файла.end(), новые.begin(), новые.end());
    Записать_файл_целиком(В_путь(путь), номера_файла.data(), номера_файла.size() * sizeof(i32));
    return новые;
}

}  // namespace

void Создать_файл_табельных_номеров(const std::string& путь) {
    Записать_файл_целиком(В_путь(путь), &ПЕРВАЯ_ЗАПИСЬ, sizeof ПЕРВАЯ_ЗАПИСЬ);
}

void Создать_файл_табельных_номеров() {
    Защищенно("Создать_файл_табельных_номеров", [] { Создать_файл_табельных_номеров(Путь_к_файлу_табельных_номеров()); });
}

i32 Выдать_номер_сверив_только_с_файлом(const std::string& путь) {
    auto байты = Прочитать_записи(В_путь(путь), sizeof(i32));
    if (!байты) throw Ошибка_файла_данных(ТЕКСТ_НЕТ_ФАЙЛА + путь);
    std::vector<i32> номера = Записи_номеров(*байты);
    Занятые_номера занятые;
    занятые.отметить(номера.data(), номера.size());
    return Выдать_номера(путь, номера, занятые, 1).front();
}

namespace {

// "202701.rspdat": six digits and the month file's ending, whatever the year.
bool Имя_файла_месяца(std::string_view имя) {
    constexpr std::string_view окончание = ".rspdat";
    if (имя.size() != 6 + окончание.size() || имя.substr(6) != окончание) return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (имя[i] < '0' || имя[i] > '9') return false;
    return true;
}

// The five-two folder and what the program kept aside of it
// ("Grafik_52.поврежден-…", "Grafik_52.ГГГГ-ММ-ДД"): the five-two months carry
// no personnel numbers. No group's name holds a dot.
bool Папка_пять_два(const QByteArray& имя) {
    if (имя == ПАПКА_ГРАФИКА_52) return true;
    return имя.startsWith(QByteArray(ПАПКА_ГРАФИКА_52) + '.') && Имя_отложенного(QFile::decodeName(имя));
}

// The numbers of the data folder's months as far as they could be read, and a
// line for each folder or month the walk had to pass over.
struct Номера_месяцев {
    Занятые_номера занятые;
    std::vector<std::string> пропущенные;
};

// Collects the numbers standing in the month files of the data folder in one
// walk (Обойти_папку: no link is followed, so nothing outside the data folder
// is read and what a link inside points to is reached by the walk itself).
// The folders of the groups the support file lists are read wherever they
// are mounted (Свои_папки_данных); anything else mounted in the folder is
// none of its months. A folder or a month that cannot be read is passed over
// and named.
class Сбор_номеров_месяцев {
public:
    explicit Сбор_номеров_месяцев(Номера_месяцев& итог) : итог_(итог) {
        const std::string запомненный = Путь_к_запомненному_графику("");
        имя_запомненного_ = запомненный.substr(запомненный.rfind('/') + 1);
    }

    void собрать(const std::string& папка_данных) {
        const QString папка = В_путь(папка_данных);
        const auto непрочитанные = Обойти_папку(папка, [this](const Запись_обхода& з) {
            if (з.папка()) return !(з.глубина == 0 && Папка_пять_два(з.имя));
            if (з.файл())
                файл(з);
            else if (назван_месяцем(з.имя))
                // Never followed: a link, a FIFO or a device under a month's
                // name is no month of the folder's, and the planner hears of it.
                пропустить(з.путь, Вид_не_файла(з.сведения.st_mode) + ", а не файл", "Файл данных поврежден");
            return false;
        }, Свои_папки_данных(папка));
        for (const Непрочитанная_папка& п : непрочитанные) {
            // A group's folder on a disk of its own was read as any other.
            if (п.свой_диск) continue;
            // A data folder not made yet holds no month.
            if (п.номер == ENOENT && QDir::cleanPath(п.путь) == QDir::cleanPath(папка)) continue;
            // A file that could not be looked at counts only under a month's
            // name: a journal or a note holds no numbers.
            if (п.файл && !назван_месяцем(QFile::encodeName(QFileInfo(п.путь).fileName()))) continue;
            итог_.пропущенные.push_back(Текст_непрочитанной_папки(п));
        }
    }

private:
    // A month's name, or one it was kept aside under ("202701.rspdat.2026-12-01",
    // "Zapomnenniy_grafik.rspdatzap.поврежден-…").
    bool назван_месяцем(const QByteArray& имя_файла) const {
        const std::string_view v(имя_файла.constData(), static_cast<std::size_t>(имя_файла.size()));
        if (Имя_файла_месяца(v) || v == имя_запомненного_) return true;
        // Only a name that begins with a month's and a dot can be one kept aside.
        constexpr std::size_t ДЛИНА_МЕСЯЦА = 13;  // "202701.rspdat"
        const bool как_месяц = v.size() > ДЛИНА_МЕСЯЦА && v[ДЛИНА_МЕСЯЦА] == '.' &&
                               Имя_файла_месяца(v.substr(0, ДЛИНА_МЕСЯЦА));
        const bool как_запомненный =
            v.size() > имя_запомненного_.size() && v.starts_with(имя_запомненного_) && v[имя_запомненного_.size()] == '.';
        if (!как_месяц && !как_запомненный) return false;
        QString имя = QFile::decodeName(имя_файла);
        while (Имя_отложенного(имя)) имя.truncate(имя.lastIndexOf('.'));
        return имя.toStdString() == имя_запомненного_ || Имя_файла_месяца(имя.toStdString());
    }

    void пропустить(const QByteArray& путь, const std::string& причина, const char* что = "Файл не читается") {
        итог_.пропущенные.push_back(std::string(что) + ": " +
                                    QDir::toNativeSeparators(QFile::decodeName(путь)).toStdString() + " (" + причина +
                                    ")");
    }

    // Any file of a month record's exact size (a month kept aside under any
    // name) and any file named as a month: of each only the numbers' field is
    // read, or what the file holds of it.
    void файл(const Запись_обхода& з) {
        if (static_cast<std::size_t>(з.сведения.st_size) != sizeof(тип_Данные_группы_на_месяц) &&
            !назван_месяцем(з.имя))
            return;
        // Beside the walk's own look at it, never through a link; the read
        // is bounded by the numbers' field whatever may have taken the
        // file's place since.
        const Открытый_файл открытый{
            ::openat(з.папка_fd, з.имя.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
        if (открытый.fd < 0) {
            // Gone since the folder was listed is nothing to tell; made a link
            // since is named as a link met by the walk is.
            if (errno == ELOOP)
                пропустить(з.путь, "ссылка, а не файл", "Файл данных поврежден");
            else if (errno != ENOENT)
                пропустить(з.путь, Причина_системной_ошибки(errno));
            return;
        }
        const std::size_t размер = static_cast<std::size_t>(з.сведения.st_size);
        const std::size_t есть =
            размер > СМЕЩЕНИЕ_НОМЕРОВ ? std::min(РАЗМЕР_НОМЕРОВ, размер - СМЕЩЕНИЕ_НОМЕРОВ) : 0;
        i32 номера[МАКС_СОТРУДНИКОВ];
        auto* куда = reinterpret_cast<char*>(номера);
        std::size_t прочитано = 0;
        int ошибка = 0;
        while (прочитано < есть) {
            const ssize_t n = ::pread(открытый.fd, куда + прочитано, есть - прочитано,
                                      static_cast<off_t>(СМЕЩЕНИЕ_НОМЕРОВ + прочитано));
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n < 0) ошибка = errno;
            if (n <= 0) break;
            прочитано += static_cast<std::size_t>(n);
        }
        // What was read counts, even of a file cut short.
        итог_.занятые.отметить(номера, прочитано / sizeof(i32));
        if (прочитано == РАЗМЕР_НОМЕРОВ) return;
        if (есть < РАЗМЕР_НОМЕРОВ)
            пропустить(з.путь,
                       "размер " + std::to_string(размер) + " байт вместо " +
                           std::to_string(sizeof(тип_Данные_группы_на_месяц)),
                       "Файл данных поврежден");
        else
            пропустить(з.путь, ошибка != 0 ? Причина_системной_ошибки(ошибка) : "файл короче своего размера");
    }

    Номера_месяцев& итог_;
    std::string имя_запомненного_;
};

// Every number that stands in a month of the data folder it could read and in
// the open month, and what it passed over.
Номера_месяцев Номера_всех_месяцев() {
    Номера_месяцев итог;
    const auto& открытый = Состояние_ядра.Данные_текущей_группы.Табельные_номера;
    for (int e = 1; e <= МАКС_СОТРУДНИКОВ; ++e) итог.занятые.отметить(открытый[e]);
    Сбор_номеров_месяцев(итог).собрать(Папка_данных());
    return итог;
}

// The lines of what was passed over, under their heading; empty when nothing was.
std::string Текст_пропущенных(std::vector<std::string> пропущенные) {
    if (пропущенные.empty()) return {};
    std::sort(пропущенные.begin(), пропущенные.end());
    std::string текст = "Не прочитаны, и табельные номера в них не учтены:";
    for (const std::string& строка : пропущенные) текст += "\n" + строка;
    return текст;
}

// Whether the planner has still to hear of this set of passed-over files and
// folders in this run of the program (marks it heard).
bool Сообщить_впервые(const std::string& пропущено) {
    return !пропущено.empty() && Состояние_ядра.Сообщенные_пропуски_табельных_номеров.insert(пропущено).second;
}

// The records of the number file made again: the first record, then every
// number of the months and the whole records of the file it replaces, once
// each, so that none of them is issued twice.
std::vector<i32> Записи_восстановленного_файла(const Номера_месяцев& месяцы, const std::vector<i32>& уцелевшие) {
    Занятые_номера занятые = месяцы.занятые;
    занятые.отметить(уцелевшие.data(), уцелевшие.size());
    std::vector<i32> файл{ПЕРВАЯ_ЗАПИСЬ};
    for (i32 n : занятые.по_возрастанию())
        if (n != ПЕРВАЯ_ЗАПИСЬ) файл.push_back(n);
    return файл;
}

// Tells the planner that the number file was made again with `номеров`
// numbers, and what the walk passed over; `что_с_файлом` opens the text.
void Сообщить_о_восстановлении(const std::string& что_с_файлом, std::size_t номеров, const Номера_месяцев& месяцы) {
    const std::string текст = что_с_файлом +
                              ". Файл создан заново по табельным номерам всех месяцев всех групп (" +
                              std::to_string(номеров) + "); эти номера повторно выданы не будут.";
    const std::string пропущено = Текст_пропущенных(месяцы.пропущенные);
    if (пропущено.empty()) return Показать_информацию(текст);
    Сообщить_впервые(пропущено);
    Показать_предупреждение(текст + "\n" + пропущено);
}

// The most records a number file holds: the first record and every number
// that can be issued, once each; and the most bytes, the largest number file
// the program writes.
constexpr qsizetype НАИБОЛЬШЕ_ЗАПИСЕЙ_НОМЕРОВ = КОЛИЧЕСТВО_НОМЕРОВ + 1;
constexpr qint64 НАИБОЛЬШИЙ_ФАЙЛ_НОМЕРОВ = НАИБОЛЬШЕ_ЗАПИСЕЙ_НОМЕРОВ * static_cast<qint64>(sizeof(i32));

// What is wrong with a regular file at the number file's name of `размер`
// bytes that begin with `начало`; empty when nothing is.
std::string Повреждение_файла_номеров(const QByteArray& начало, qint64 размер) {
    if (размер == 0) return "файл пуст";
    if (размер > НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ)
        return "размер " + std::to_string(размер) + " байт, а файл табельных номеров не бывает больше " +
               std::to_string(НАИБОЛЬШИЙ_ФАЙЛ_НОМЕРОВ) + " байт";
    if (размер % static_cast<qint64>(sizeof(i32)) != 0)
        return "размер " + std::to_string(размер) + " байт не кратен " + std::to_string(sizeof(i32));
    if (const qint64 записей = размер / static_cast<qint64>(sizeof(i32)); записей > НАИБОЛЬШЕ_ЗАПИСЕЙ_НОМЕРОВ)
        return "записей " + std::to_string(записей) + ", а в файле табельных номеров их не бывает больше " +
               std::to_string(НАИБОЛЬШЕ_ЗАПИСЕЙ_НОМЕРОВ);
    i32 первая;
    std::memcpy(&первая, начало.constData(), sizeof первая);
    if (первая != ПЕРВАЯ_ЗАПИСЬ)
        return "первая запись " + std::to_string(первая) + " вместо " + std::to_string(ПЕРВАЯ_ЗАПИСЬ);
    return {};
}

// What stands at the number file's name.
struct Файл_номеров {
    bool есть = false;         // anything stands there
    std::string повреждение;   // why it is no whole number file; empty when it is one (or nothing is there)
    // The records of a whole file; of a damaged one, the whole records of its
    // first НАИБОЛЬШИЙ_ФАЙЛ_НОМЕРОВ bytes (nothing of what is no regular file).
    std::vector<i32> записи;
    bool цел() const { return есть && повреждение.empty(); }
};

// Looks at the number file. What is no regular file (a folder, a link, a
// FIFO, a device) is never followed nor opened. Of a regular file only the
// first part is read, as much as the largest number file holds, however
// large it is: what a larger file holds past it was never written by the
// program. Ошибка_файла_данных when the file cannot be read.
Файл_номеров Прочитать_файл_номеров(const std::string& путь) {
    struct stat св {};
    if (::lstat(QFile::encodeName(В_путь(путь)).constData(), &св) == 0 && !S_ISREG(св.st_mode))
        return {true, Вид_не_файла(св.st_mode) + ", а не файл", {}};
    qint64 размер = 0;
    const auto начало = Прочитать_начало_файла(В_путь(путь), НАИБОЛЬШИЙ_ФАЙЛ_НОМЕРОВ, размер);
    if (!начало) return {};
    return {true, Повреждение_файла_номеров(*начало, размер), Записи_номеров(*начало)};
}

// Makes the number file again when it is missing or damaged, and gives its
// records. A damaged file, of any size and whatever stands at the name, is
// never written over: it may hold what the planner wants back. The rebuilt
// file is written first and only then takes the name, the damaged file kept
// under its dated name (Записать_файл_отложив_прежний: a second name, or a
// copy where the file may get none; a link as a link): a number file stands
// at the name at every moment, a kill or a power cut meanwhile included, and
// when the rebuilt file cannot be written the damaged one stays at its name
// as it is, for the next attempt and for an archive, and nothing is issued.
// The rebuilt file holds the numbers of every month and the records the
// damaged file's first part held, so that none of them is issued again.
std::vector<i32> Номера_файла_или_восстановить(const std::string& путь, Файл_номеров файл,
                                               const Номера_месяцев& месяцы) {
    if (файл.цел()) return std::move(файл.записи);
    const std::vector<i32> записи = Записи_восстановленного_файла(месяцы, файл.записи);
    const std::size_t байт = записи.size() * sizeof(i32);
    if (!файл.есть) {
        Записать_файл_целиком(В_путь(путь), записи.data(), байт);
        Сообщить_о_восстановлении(ТЕКСТ_НЕТ_ФАЙЛА + путь, записи.size() - 1, месяцы);
    } else {
        const std::string что = ТЕКСТ_ФАЙЛ_ПОВРЕЖДЕН + путь + " (" + файл.повреждение;
        QString отложено;
        try {
            отложено = Записать_файл_отложив_прежний(В_путь(путь), записи.data(), байт);
        } catch (const Ошибка_файла_данных& e) {
            throw Ошибка_файла_данных(что + "). Файл не создан заново и оставлен как есть.\n" + e.what());
        }
        Сообщить_о_восстановлении(что + "; прежнее содержимое оставлено под именем " +
                                      QDir::toNativeSeparators(отложено).toStdString() + ")",
                                  записи.size() - 1, месяцы);
    }
    const auto байты = Прочитать_записи(В_путь(путь), sizeof(i32));
    if (!байты) throw Ошибка_файла_данных(ТЕКСТ_НЕТ_ФАЙЛА + путь);
    return Записи_номеров(*байты);
}

}  // namespace

std::vector<i32> Выдать_табельные_номера(int сколько) {
    if (сколько <= 0) return {};
    // A number file that cannot be written or made again is the caller's to
    // report: it keeps what it has. Anything else reaches the exception
    // reporter through it.
    try {
        const std::string путь = Путь_к_файлу_табельных_номеров();
        Номера_месяцев месяцы = Номера_всех_месяцев();
        std::vector<i32> номера = Номера_файла_или_восстановить(путь, Прочитать_файл_номеров(путь), месяцы);
        месяцы.занятые.отметить(номера.data(), номера.size());
        std::vector<i32> новые = Выдать_номера(путь, номера, месяцы.занятые, сколько);
        if (const std::string пропущено = Текст_пропущенных(месяцы.пропущенные); Сообщить_впервые(пропущено))
            Показать_предупреждение("Новые табельные номера сотрудников сверены не со всеми месяцами групп. " +
                                    пропущено);
        return новые;
    } catch (const Ошибка_файла_данных&) {
        throw;
    } catch (const Сообщенное_исключение&) {
        throw;
    } catch (...) {
        Обработка_исключения("Выдать_табельные_номера");
    }
}

i32 Генератор_табельного_номера() { return Выдать_табельные_номера(1).front(); }

int Выдать_недостающие_табельные_номера(тип_Данные_группы_на_месяц& м, const тип_Выдача_табельных_номеров& выдать) {
    // check 1 reports a damaged count
    const int сотрудников = std::clamp(м.Количество_сотрудников, 0, МАКС_СОТРУДНИКОВ);
    int без_номера = 0;
    for (int e = 1; e <= сотрудников; ++e) без_номера += м.Табельные_номера[e] == 0;
    if (без_номера == 0) return 0;
    const std::vector<i32> новые = выдать(без_номера);
    if (новые.size() != static_cast<std::size_t>(без_номера))
        throw std::logic_error("выдано " + std::to_string(новые.size()) + " табельных номеров вместо " +
                               std::to_string(без_номера));
    auto следующий = новые.begin();
    for (int e = 1; e <= сотрудников; ++e)
        if (м.Табельные_номера[e] == 0) м.Табельные_номера[e] = *следующий++;
    return без_номера;
}

void Восстановить_поврежденный_файл_табельных_номеров() {
    const std::string путь = Путь_к_файлу_табельных_номеров();
    Файл_номеров файл = Прочитать_файл_номеров(путь);
    // A whole file needs no walk over the months.
    if (!файл.цел()) Номера_файла_или_восстановить(путь, std::move(файл), Номера_всех_месяцев());
}

std::string Табельный_номер_не_выдан(const std::exception& причина) {
    return "Табельный номер сотрудника не выдан.\n" + std::string(причина.what());
}

bool Сохранить_выданные_табельные_номера(int выдано) {
    if (выдано <= 0) return true;
    const std::string не_сохранены =
        "Новые табельные номера сотрудников (" + std::to_string(выдано) + ") не сохранены в файле месяца.";
    // The placeholder of a month without a readable file is never saved.
    if (Состояние_ядра.Нет_файла_данных_месяца == 1) {
        Показать_ошибку(не_сохранены + " Этот месяц открыт без файла данных, и его изменения не сохраняются.");
        return false;
    }
    return Сохранить_файл_с_данными_текущей_группы(
        Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц,
        не_сохранены +
            " Они остаются за сотрудниками и будут сохранены при следующем сохранении месяца; "
            "повторно эти номера выданы не будут.");
}
