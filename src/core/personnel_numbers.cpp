#include "core/personnel_numbers.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/file_io.h"
#include "core/remembered_schedule.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "platform/random.h"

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

// Draws a number that is not marked, appends it to the file's records and
// writes the file.
i32 Выдать_номер(const std::string& путь, std::vector<i32>& номера_файла, const Занятые_номера& занятые) {
    if (занятые.все_заняты()) throw Ошибка_файла_данных("Все табельные номера уже выданы: " + путь);
    auto& r = platform::random();
    засеять_один_раз(r);
    i32 кандидат;
    do {
        кандидат = static_cast<i32>(r.uniform(КОЛИЧЕСТВО_НОМЕРОВ)) + НАИМЕНЬШИЙ_НОМЕР;
    } while (занятые.занят(кандидат));
    номера_файла.push_back(кандидат);
    Записать_файл_целиком(В_путь(путь), номера_файла.data(), номера_файла.size() * sizeof(i32));
    return кандидат;
}

}  // namespace

void Создать_файл_табельных_номеров(const std::string& путь) {
    Записать_файл_целиком(В_путь(путь), &ПЕРВАЯ_ЗАПИСЬ, sizeof ПЕРВАЯ_ЗАПИСЬ);
}

void Создать_файл_табельных_номеров() {
    Защищенно("Создать_файл_табельных_номеров", [] { Создать_файл_табельных_номеров(Путь_к_файлу_табельных_номеров()); });
}

i32 Генератор_табельного_номера(const std::string& путь) {
    auto байты = Прочитать_записи(В_путь(путь), sizeof(i32));
    if (!байты) throw Ошибка_файла_данных(ТЕКСТ_НЕТ_ФАЙЛА + путь);
    std::vector<i32> номера = Записи_номеров(*байты);
    Занятые_номера занятые;
    занятые.отметить(номера.data(), номера.size());
    return Выдать_номер(путь, номера, занятые);
}

namespace {

[[noreturn]] void Не_прочитать(const char* что, const QByteArray& путь, int номер) {
    throw Ошибка_файла_данных(std::string(что) + ": " + QFile::decodeName(путь).toStdString() + " (" +
                              QString::fromLocal8Bit(std::strerror(номер)).toStdString() + ")");
}

// "202701.rspdat": six digits and the month file's ending, whatever the year.
bool Имя_файла_месяца(std::string_view имя) {
    constexpr std::string_view окончание = ".rspdat";
    if (имя.size() != 6 + окончание.size() || имя.substr(6) != окончание) return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (имя[i] < '0' || имя[i] > '9') return false;
    return true;
}

// The numbers standing in the month files of the data folder: a walk over
// every folder in it that never follows a link (a link is passed over, so
// nothing outside the data folder is read, and what a link inside points to
// is reached by the walk itself).
class Номера_месяцев_папки_данных {
public:
    explicit Номера_месяцев_папки_данных(Занятые_номера& занятые) : занятые_(занятые) {
        const std::string запомненный = Путь_к_запомненному_графику("");
        имя_запомненного_ = запомненный.substr(запомненный.rfind('/') + 1);
    }

    void собрать(const std::string& папка_данных) { папка(QFile::encodeName(В_путь(папка_данных)), true); }

private:
    void папка(const QByteArray& путь, bool папка_данных) {
        std::unique_ptr<DIR, int (*)(DIR*)> каталог(::opendir(путь.constData()), &::closedir);
        if (!каталог) {
            // A data folder not made yet holds no month.
            if (папка_данных && errno == ENOENT) return;
            Не_прочитать("Папка не читается", путь, errno);
        }
        for (;;) {
            errno = 0;
            const dirent* запись = ::readdir(каталог.get());
            if (!запись) {
                if (errno != 0) Не_прочитать("Папка не читается", путь, errno);
                return;
            }
            const std::string_view имя(запись->d_name);
            if (имя == "." || имя == "..") continue;
            // The five-two months carry no personnel numbers.
            if (папка_данных && имя == ПАПКА_ГРАФИКА_52) continue;
            const QByteArray полный = путь + '/' + запись->d_name;
            struct stat св {};
            if (::lstat(полный.constData(), &св) != 0) {
                if (errno == ENOENT) continue;
                Не_прочитать("Не удалось прочитать файл", полный, errno);
            }
            if (S_ISDIR(св.st_mode))
                папка(полный, false);
            else if (S_ISREG(св.st_mode))
                файл(полный, имя, static_cast<std::size_t>(св.st_size));
        }
    }

    void файл(const QByteArray& путь, std::string_view имя, std::size_t размер) {
        const bool назван_месяцем = Имя_файла_месяца(имя) || имя == имя_запомненного_;
        if (размер != sizeof(тип_Данные_группы_на_месяц)) {
            if (!назван_месяцем) return;
            // A damaged month: the numbers are read when their field is whole.
            if (размер < СМЕЩЕНИЕ_НОМЕРОВ + РАЗМЕР_НОМЕРОВ)
                Файл_данных_поврежден(QFile::decodeName(путь), QString("размер %1 байт вместо %2")
                                                                    .arg(static_cast<qulonglong>(размер))
                                                                    .arg(static_cast<qulonglong>(
                                                                        sizeof(тип_Данные_группы_на_месяц))));
        }
        const Открытый_файл открытый{::open(путь.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
        const int fd = открытый.fd;
        if (fd < 0) {
            // Gone, or made a link, since the folder was listed.
            if (errno == ENOENT || errno == ELOOP) return;
            Не_прочитать("Не удалось прочитать файл", путь, errno);
        }
        struct stat св {};
        if (::fstat(fd, &св) != 0) Не_прочитать("Не удалось прочитать файл", путь, errno);
        if (!S_ISREG(св.st_mode)) return;
        i32 номера[МАКС_СОТРУДНИКОВ];
        std::size_t прочитано = 0;
        auto* куда = reinterpret_cast<char*>(номера);
        while (прочитано < РАЗМЕР_НОМЕРОВ) {
            const ssize_t n = ::pread(fd, куда + прочитано, РАЗМЕР_НОМЕРОВ - прочитано,
                                      static_cast<off_t>(СМЕЩЕНИЕ_НОМЕРОВ + прочитано));
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n < 0) Не_прочитать("Не удалось прочитать файл", путь, errno);
            if (n == 0) Файл_данных_поврежден(QFile::decodeName(путь), "файл короче своего размера");
            прочитано += static_cast<std::size_t>(n);
        }
        занятые_.отметить(номера, МАКС_СОТРУДНИКОВ);
    }

    Занятые_номера& занятые_;
    std::string имя_запомненного_;
};

// Marks every number that stands in a month file of the data folder and in
// the open month. A folder or a month that cannot be read makes the numbers
// unknown: Ошибка_файла_данных then names it.
void Отметить_номера_всех_месяцев(Занятые_номера& занятые) {
    const auto& открытый = Состояние_ядра.Данные_текущей_группы.Табельные_номера;
    for (int e = 1; e <= МАКС_СОТРУДНИКОВ; ++e) занятые.отметить(открытый[e]);
    Номера_месяцев_папки_данных(занятые).собрать(Папка_данных());
}

// Makes the number file again from the numbers of every month and the whole
// records of the file it replaces, so that none of them is issued twice, and
// tells the planner; `что_с_файлом` opens both texts.
void Восстановить_файл_табельных_номеров(const std::string& путь, const std::string& что_с_файлом,
                                         const std::vector<i32>& уцелевшие) {
    Занятые_номера занятые;
    try {
        Отметить_номера_всех_месяцев(занятые);
    } catch (const Ошибка_файла_данных& e) {
        throw Ошибка_файла_данных(что_с_файлом +
                                  ". Его нельзя восстановить: номера сотрудников в месяцах групп неизвестны. " +
                                  e.what());
    }
    занятые.отметить(уцелевшие.data(), уцелевшие.size());
    std::vector<i32> файл{ПЕРВАЯ_ЗАПИСЬ};
    for (i32 n : занятые.по_возрастанию())
        if (n != ПЕРВАЯ_ЗАПИСЬ) файл.push_back(n);
    Записать_файл_целиком(В_путь(путь), файл.data(), файл.size() * sizeof(i32));
    Показать_информацию(что_с_файлом + ". Файл создан заново по табельным номерам всех месяцев всех групп (" +
                        std::to_string(файл.size() - 1) + "); эти номера повторно выданы не будут.");
}

// Makes the missing number file again (see above).
void Восстановить_файл_табельных_номеров(const std::string& путь) {
    Восстановить_файл_табельных_номеров(путь, ТЕКСТ_НЕТ_ФАЙЛА + путь, {});
}

// What is wrong with the number file's bytes; empty when nothing is.
std::string Повреждение_файла_номеров(const QByteArray& байты) {
    if (байты.isEmpty()) return "файл пуст";
    if (байты.size() % static_cast<qsizetype>(sizeof(i32)) != 0)
        return "размер " + std::to_string(байты.size()) + " байт не кратен " + std::to_string(sizeof(i32));
    i32 первая;
    std::memcpy(&первая, байты.constData(), sizeof первая);
    if (первая != ПЕРВАЯ_ЗАПИСЬ)
        return "первая запись " + std::to_string(первая) + " вместо " + std::to_string(ПЕРВАЯ_ЗАПИСЬ);
    return {};
}

// The records of the data folder's number file; a missing or damaged file is
// made again first.
std::vector<i32> Номера_файла_или_восстановить(const std::string& путь) {
    auto байты = Прочитать_записи(В_путь(путь), 1);
    if (!байты) {
        Восстановить_файл_табельных_номеров(путь);
    } else if (const std::string повреждение = Повреждение_файла_номеров(*байты); !повреждение.empty()) {
        Восстановить_файл_табельных_номеров(путь, ТЕКСТ_ФАЙЛ_ПОВРЕЖДЕН + путь + " (" + повреждение + ")",
                                            Записи_номеров(*байты));
    } else {
        return Записи_номеров(*байты);
    }
    байты = Прочитать_записи(В_путь(путь), sizeof(i32));
    if (!байты) throw Ошибка_файла_данных(ТЕКСТ_НЕТ_ФАЙЛА + путь);
    return Записи_номеров(*байты);
}

}  // namespace

i32 Генератор_табельного_номера() {
    // A number file that cannot be written or made again is the caller's to
    // report: it keeps what it has. Anything else reaches the exception
    // reporter through it.
    try {
        const std::string путь = Путь_к_файлу_табельных_номеров();
        std::vector<i32> номера = Номера_файла_или_восстановить(путь);
        Занятые_номера занятые;
        занятые.отметить(номера.data(), номера.size());
        try {
            Отметить_номера_всех_месяцев(занятые);
        } catch (const Ошибка_файла_данных& e) {
            throw Ошибка_файла_данных(
                "Табельные номера сотрудников в месяцах групп неизвестны, новый номер мог бы совпасть с одним из "
                "них. " +
                std::string(e.what()));
        }
        return Выдать_номер(путь, номера, занятые);
    } catch (const Ошибка_файла_данных&) {
        throw;
    } catch (const Сообщенное_исключение&) {
        throw;
    } catch (...) {
        Обработка_исключения("Генератор_табельного_номера");
    }
}

void Восстановить_отсутствующий_файл_табельных_номеров() {
    const std::string путь = Путь_к_файлу_табельных_номеров();
    if (!Есть_на_диске(В_путь(путь))) Восстановить_файл_табельных_номеров(путь);
}

void Восстановить_поврежденный_файл_табельных_номеров() { Номера_файла_или_восстановить(Путь_к_файлу_табельных_номеров()); }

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
