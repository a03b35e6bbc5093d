#include "core/startup_sequence.h"

#include "core/file_names.h"
#include "core/month_navigation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>
#include <unistd.h>
#include <vector>

#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/employee_groups.h"
#include "core/group_journal.h"
#include "platform/exception_reporter.h"
#include "core/file_io.h"
#include "core/folder_access.h"
#include "core/lock_file.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "core/month_opening.h"
#include "core/personnel_numbers.h"
#include "core/support_defaults.h"
#include "platform/clock.h"
#include "platform/system_error.h"

namespace {

// The locks this run holds: the one in the runtime folder and the one beside
// the data folder (either absent when it could not be made and the planner
// chose to go on without it), or none when the planner ended the start at a
// lock's question (every later call of the run then ends it without asking).
struct Блокировки_экземпляра {
    std::unique_ptr<Файл_блокировки> в_папке_выполнения;
    std::unique_ptr<Файл_блокировки> у_папки_данных;
    bool прервана = false;
};

std::unique_ptr<Блокировки_экземпляра>& lock_slot() {
    static std::unique_ptr<Блокировки_экземпляра> lock;
    return lock;
}


const char* const ПРОДОЛЖИТЬ_ИЛИ_ПРЕРВАТЬ =
    " и продолжить работу, или кнопку \"Прервать\", чтобы закончить работу с программой.";

// The question about what keeps the lock from being taken; true when the
// planner lets the program take it away. `название` is the lock's name as a
// sentence starts with it.
bool спросить_о_помехе(const std::string& название, const std::string& путь, const Захват_блокировки& з) {
    using И = Итог_захвата_блокировки;
    std::string текст = название;
    if (з.итог == И::Не_файл) {
        текст += " не удается создать: на его месте находится " + з.что_стоит + ":\n" + Путь_для_показа(путь) +
                 "\nФайл блокировки не дает двум программам Korvan: Scheduler одновременно работать с одной "
                 "папкой данных. Нажмите кнопку \"Да\", чтобы " +
                 (з.папка ? std::string("переименовать эту папку (к ее имени добавится сегодняшняя дата, все, что "
                                        "в ней есть, сохранится)")
                          : з.ссылка
                              ? std::string("удалить эту ссылку (то, на что она указывает, не изменится)")
                              : std::string("удалить его"));
    } else if (з.итог == И::Другой_компьютер) {
        текст += " оставлен программой Korvan: Scheduler на компьютере «" + з.компьютер + "»:\n" +
                 Путь_для_показа(путь) +
                 "\nОтсюда нельзя узнать, работает ли там программа до сих пор. Если на том компьютере она "
                 "закрыта, нажмите кнопку \"Да\", чтобы удалить этот файл";
    } else {
        текст += " не удается прочитать (" + з.причина + "):\n" + Путь_для_показа(путь) +
                 "\nВозможно, с папкой данных работает программа Korvan: Scheduler другого пользователя. Если "
                 "программа больше нигде не запущена, нажмите кнопку \"Да\", чтобы удалить этот файл";
    }
    return Спросить_да_прервать(текст + ПРОДОЛЖИТЬ_ИЛИ_ПРЕРВАТЬ);
}

// A lock file this user can neither read nor take away (another user's,
// in a folder he may not change): nothing to ask, only whom to turn to.
void сообщить_о_чужой_блокировке(const std::string& название, const std::string& путь, const Захват_блокировки& з) {
    Сообщить_об_остановке(
        название + " не удается прочитать (" + з.причина + "):\n" + Путь_для_показа(путь) +
        "\nЭтот файл принадлежит пользователю «" + з.владелец +
        "», и удалить его отсюда нельзя: папка, в которой он находится, этого не позволяет. Возможно, с папкой "
        "данных работает программа Korvan: Scheduler этого пользователя. Если программа больше нигде не запущена, "
        "попросите пользователя «" +
        з.владелец +
        "» (или администратора компьютера) удалить этот файл. Программа не может продолжить свою работу и будет "
        "закрыта.");
}

// A program of this computer took the lock while this one put its own file
// in the place of another computer's, and its lock could not be put back at
// the name: nothing is asked, the planner is told where both files are and
// what to do.
void сообщить_о_чужой_не_на_месте(const std::string& название, const std::string& путь,
                                  const Захват_блокировки& з) {
    Сообщить_об_остановке(
        название + " взяла программа Korvan: Scheduler этого компьютера, пока эта программа ставила на его место "
                   "свой файл, и вернуть той программе ее файл блокировки не удалось (" +
        з.причина + "). Ее файл блокировки находится теперь здесь:\n" + Путь_для_показа(з.чужая_под_именем) +
        "\nа на месте файла блокировки остался файл этой программы:\n" + Путь_для_показа(путь) +
        "\nПока это так, ничто не мешает второй программе Korvan: Scheduler открыть ту же папку данных. "
        "Переименуйте первый из этих файлов во второй (заменив его) или закройте ту программу. Программа не может "
        "продолжить свою работу и будет закрыта.");
}

std::string текст_уже_запущена() {
    return "Программа Korvan: Scheduler версия 1.0" + std::to_string(Номер_версии_программы) + ".4 Vesk x64" +
           " уже запущена ...";
}

// The program that runs holds its lock beside the name, under the name a
// take-over that could not put it back left it (the file at the name is held
// by nobody): the planner is told it runs, where both files are and what to do.
void сообщить_о_блокировке_под_другим_именем(const std::string& название, const std::string& путь,
                                            const Захват_блокировки& з) {
    Сообщить_об_остановке(текст_уже_запущена() + "\n" + название +
                          " той программы находится не на своем месте, а здесь:\n" +
                          Путь_для_показа(з.чужая_под_именем) +
                          "\nа на его месте остался файл, который ни одна программа не держит:\n" +
                          Путь_для_показа(путь) +
                          "\nПереименуйте первый из этих файлов во второй (заменив его) или закройте ту "
                          "программу.");
}

// Why the data folder, or Korvan_Lab, the folder that holds it, cannot be
// used, as the start's refusal says it: the folder's words, its path and the
// reason; empty when they can, or when the data folder is still to be made.
// The data folder is read and written; Korvan_Lab is only passed through
// once the data folder stands in it (a Korvan_Lab of another user's, shared
// as it stands, serves), and written only to make the data folder. Where a
// folder is another user's the reason names him and who can help: the owner
// or an administrator gives the data folder back to the planner (the program
// once run with sudo leaves it root's), or makes Korvan_Lab accessible (it
// need never have been the planner's).
std::string непригодность_папки_данных() {
    const QFileInfo данные(В_путь(Папка_данных()));
    const bool данные_есть = данные.exists() || данные.isSymLink();
    for (const std::string& путь : {Рабочий_католог() + "/Korvan_Lab", Папка_данных()}) {
        const bool лаборатория = путь != Папка_данных();
        const QFileInfo сведения(В_путь(путь));
        const std::string имя = (лаборатория ? ТЕКСТ_ЛАБОРАТОРИЯ_НЕДОСТУПНА : ТЕКСТ_ПАПКА_ДАННЫХ_НЕДОСТУПНА) +
                                QDir::toNativeSeparators(В_путь(путь)).toStdString();
        if (сведения.isSymLink() && !сведения.exists())
            return имя + " (ссылка ведет в никуда или замкнута сама на себя)";
        if (!сведения.exists()) continue;
        if (!сведения.isDir()) return имя + " (это файл, а не папка)";
        const bool только_проход = лаборатория && данные_есть;
        const bool доступна = сведения.isExecutable() && (только_проход || сведения.isReadable());
        if (доступна && (только_проход || сведения.isWritable())) continue;
        const auto владелец = Чужой_владелец(Папка_за_ссылкой(В_путь(путь)));
        if (!владелец) return имя + " (нет доступа к папке)";
        const std::string чья = имя + " (папка принадлежит " + Другому_пользователю(*владелец);
        if (!лаборатория)
            return чья + ", и у программы нет к ней доступа; вернуть эту папку вам может ее владелец или "
                         "администратор)";
        if (!доступна)
            return чья + ", и у программы нет к ней доступа; сделать ее доступной может ее владелец или "
                         "администратор)";
        return чья + ", и программе нельзя в нее записывать, а папку данных нужно создать в ней; сделать ее "
                     "доступной для записи может ее владелец или администратор)";
    }
    return {};
}

// A lock that could not be made: asked about once, with the other one.
struct Несделанная_блокировка {
    std::string название, путь, причина;
};

// Takes one of the two locks, asking the planner about what keeps it from
// being taken. A lock that cannot be made is left in `несделанные` (nullptr
// in `блокировка`) for the one question about both. The data folder's lock
// (у_папки_данных) that cannot be made in an unusable Korvan_Lab is not
// asked about: the start's check of the folder tells why and ends the start.
Итог_блокировки_экземпляра взять_блокировку(const std::string& путь, const std::string& название,
                                            std::unique_ptr<Файл_блокировки>& блокировка, bool у_папки_данных,
                                            std::vector<Несделанная_блокировка>& несделанные,
                                            const Имена_блокировки& имена) {
    using И = Итог_захвата_блокировки;
    блокировка = std::make_unique<Файл_блокировки>(путь, Пауза_захвата{}, имена);
    QDir().mkpath(QFileInfo(В_путь(путь)).absolutePath());
    Захват_блокировки з = блокировка->захватить();
    // The program runs: the start ends at the message of its own, or, where
    // that program's lock is not at the name, at one naming both files.
    const auto занята = [&] {
        if (з.чужая_под_именем.empty()) return Итог_блокировки_экземпляра::Занята;
        сообщить_о_блокировке_под_другим_именем(название, путь, з);
        return Итог_блокировки_экземпляра::Прервана;
    };
    // Each answer "Да" takes one thing away; what comes back after it is asked about again.
    for (int вопрос = 0; вопрос < 3; ++вопрос) {
        switch (з.итог) {
            case И::Взята: return Итог_блокировки_экземпляра::Взята;
            case И::Занята: return занята();
            case И::Не_создать:
                блокировка.reset();
                if (!у_папки_данных || непригодность_папки_данных().empty())
                    несделанные.push_back({название, путь, з.причина});
                return Итог_блокировки_экземпляра::Взята;
            case И::Другой_компьютер:
                // The file stays held while the planner is asked: no program
                // of this computer takes it meanwhile; "Да" makes it this
                // program's without letting it go.
                if (!спросить_о_помехе(название, путь, з)) return Итог_блокировки_экземпляра::Прервана;
                з = блокировка->занять_после_другого_компьютера();
                continue;
            case И::Чужая_не_на_месте:
                сообщить_о_чужой_не_на_месте(название, путь, з);
                return Итог_блокировки_экземпляра::Прервана;
            case И::Не_читается:
            case И::Не_файл: {
                if (з.итог == И::Не_читается && !з.убирается) {
                    сообщить_о_чужой_блокировке(название, путь, з);
                    return Итог_блокировки_экземпляра::Прервана;
                }
                if (!спросить_о_помехе(название, путь, з)) return Итог_блокировки_экземпляра::Прервана;
                const std::string причина = блокировка->убрать_то_что_на_месте();
                if (!причина.empty()) {
                    Сообщить_об_остановке("Не удалось убрать " + Путь_для_показа(путь) + " (" + причина +
                                          "). Программа не может продолжить свою работу и будет закрыта.");
                    return Итог_блокировки_экземпляра::Прервана;
                }
                break;
            }
        }
        з = блокировка->захватить();
    }
    if (з.итог == И::Взята) return Итог_блокировки_экземпляра::Взята;
    if (з.итог == И::Занята) return занята();
    Сообщить_об_остановке(название + " не удается взять: " + Путь_для_показа(путь) +
                          ". Программа не может продолжить свою работу и будет закрыта.");
    return Итог_блокировки_экземпляра::Прервана;
}

// The one question about the locks that could not be made (a full disk keeps
// both from being made): true when the planner goes on without them.
bool продолжить_без_блокировок(const std::vector<Несделанная_блокировка>& несделанные) {
    if (несделанные.empty()) return true;
    if (несделанные.size() == 1) {
        const Несделанная_блокировка& н = несделанные.front();
        return Спросить_да_прервать(н.название + " не удается создать (" + н.причина + "):\n" +
                                    Путь_для_показа(н.путь) + "\n" + ТЕКСТ_БЕЗ_БЛОКИРОВКИ);
    }
    std::string текст = "Файлы блокировки программы и папки данных не удается создать:";
    for (const Несделанная_блокировка& н : несделанные) текст += "\n" + Путь_для_показа(н.путь) + " (" + н.причина + ")";
    return Спросить_да_прервать(текст + "\n" + ТЕКСТ_БЕЗ_БЛОКИРОВОК);
}

void создать_папку(const std::string& путь) {
    if (!QDir().mkpath(В_путь(путь))) throw Ошибка_файла_данных("Не удалось создать папку: " + путь);
}

void первый_набор_данных() {
    Заполнить_запись_поддержки_по_умолчанию();
    Создать_файл_табельных_номеров();
    Создать_первый_файл_месяца();
    Создать_файл_журнала_изменений(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
    Состояние_ядра.Последний_месяц_составлен = 0;
}

}  // namespace

std::string Путь_файла_блокировки_экземпляра() {
    QString папка = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (папка.isEmpty()) папка = QDir::tempPath();
    return (папка + "/one_inst_Korvan_Zavidori_Vesk.lock").toStdString();
}

std::string Путь_файла_блокировки_папки_данных() { return Папка_данных() + ".lock"; }

bool Папки_данных_пригодны() { return непригодность_папки_данных().empty(); }

Итог_блокировки_экземпляра Захватить_единственный_экземпляр(const Имена_блокировки& имена) {
    if (lock_slot())
        return lock_slot()->прервана ? Итог_блокировки_экземпляра::Прервана : Итог_блокировки_экземпляра::Взята;
    auto блокировки = std::make_unique<Блокировки_экземпляра>();
    std::vector<Несделанная_блокировка> несделанные;
    // Another program with another runtime folder (another machine on a shared
    // home folder, another XDG_RUNTIME_DIR) finds the data folder taken by the
    // second lock.
    auto итог = взять_блокировку(Путь_файла_блокировки_экземпляра(), "Файл блокировки программы",
                                 блокировки->в_папке_выполнения, false, несделанные, имена);
    if (итог == Итог_блокировки_экземпляра::Взята)
        итог = взять_блокировку(Путь_файла_блокировки_папки_данных(), "Файл блокировки папки данных",
                                блокировки->у_папки_данных, true, несделанные, имена);
    if (итог == Итог_блокировки_экземпляра::Взята && !продолжить_без_блокировок(несделанные))
        итог = Итог_блокировки_экземпляра::Прервана;
    if (итог == Итог_блокировки_экземпляра::Прервана) {
        блокировки = std::make_unique<Блокировки_экземпляра>();
        блокировки->прервана = true;
    }
    if (итог != Итог_блокировки_экземпляра::Занята) lock_slot() = std::move(блокировки);
    return итог;
}

void Освободить_единственный_экземпляр() { lock_slot().reset(); }

void Создать_первый_файл_месяца() {
    Защищенно("Создать_первый_файл_месяца", [] {
        Первоначальная_инициализация_расписания(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
        создать_папку(Папка_текущей_группы());
        Состояние_ядра.Нет_файла_данных_месяца = 0;
        Отметить_месяц_открытой_записи(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
        Записать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), Состояние_ядра.Планируемый_год,
                                                 Состояние_ядра.Планируемый_месяц),
                             Состояние_ядра.Данные_текущей_группы);
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), Состояние_ядра.Запись_поддержки_каталога);
    });
}

namespace {
void наличие_папки_с_файлами() {
    const platform::Date сегодня = platform::today();
    const Год_и_месяц следующий = Год_и_месяц_следующего_файла_с_данными(сегодня.year, сегодня.month);
    Состояние_ядра.Планируемый_год = следующий.год;
    Состояние_ядра.Планируемый_месяц = следующий.месяц;
    const QString лаборатория = В_путь(Рабочий_католог() + "/Korvan_Lab");
    if (QDir(лаборатория).exists() && QDir(В_путь(Папка_данных())).exists()) return;
    создать_папку(Папка_данных());
    первый_набор_данных();
}

}  // namespace

void Наличие_папки_с_файлами() { Защищенно("Наличие_папки_с_файлами", [] { наличие_папки_с_файлами(); }); }

namespace {
// The data folder when it is where the program keeps it (not the root). A
// link there is taken as itself, never gone through.
QString проверенная_папка_данных() {
    const QString корень = QDir::cleanPath(В_путь(Рабочий_католог()));
    const QString папка = QDir::cleanPath(В_путь(Папка_данных()));
    const QString ожидаемая = корень + "/Korvan_Lab/Korvan_Scheduler_059_Vesk";
    const bool корень_годен = !Рабочий_католог().empty() && QFileInfo(корень).isAbsolute() && !QDir(корень).isRoot();
    if (!корень_годен || папка != ожидаемая)
        throw Ошибка_файла_данных("Папка данных указана неверно: " + папка.toStdString());
    return папка;
}
}  // namespace

std::string Отложить_папку_данных() {
    return Защищенно("Отложить_папку_данных", [] {
        const QString папка = проверенная_папка_данных();
        const auto копия = Отложить_с_датой(папка);
        if (!копия) throw Ошибка_файла_данных("Не удалось переименовать папку данных: " + папка.toStdString());
        return копия->toStdString();
    });
}

Итог_запуска Последовательность_запуска(const Настройки_удаления& настройки) {
    const Итог_блокировки_экземпляра блокировка = Захватить_единственный_экземпляр();
    if (блокировка == Итог_блокировки_экземпляра::Прервана) return Итог_запуска::Завершить;
    if (блокировка == Итог_блокировки_экземпляра::Занята) {
        Показать_простое_сообщение(текст_уже_запущена());
        return Итог_запуска::Завершить;
    }
    Забыть_сообщенные_журналы();
    std::string непригодность = непригодность_папки_данных();
    if (непригодность.empty()) {
        try {
            наличие_папки_с_файлами();
        } catch (const Ошибка_файла_данных& e) {
            непригодность = ТЕКСТ_ПАПКА_ДАННЫХ_НЕДОСТУПНА + std::string(e.what());
        }
    }
    if (!непригодность.empty()) {
        Сообщить_об_остановке(непригодность + ". Программа не может продолжить свою работу и будет закрыта.");
        return Итог_запуска::Завершить;
    }
    if (std::string причина; !Читать_файл_поддержки_каталога(&причина)) {
        Сообщить_об_остановке(std::string(ТЕКСТ_ДАННЫЕ_ПОВРЕЖДЕНЫ) + "\n" + причина);
        return Итог_запуска::Завершить;
    }
    const u32 версия = Состояние_ядра.Запись_поддержки_каталога.Версия_файлов_данных;
    if (версия != ВЕРСИЯ_ФАЙЛОВ_ДАННЫХ && версия != 0) {
        if (!Спросить_да_прервать(ТЕКСТ_ДРУГАЯ_ВЕРСИЯ)) return Итог_запуска::Завершить;
        // The old data are kept aside, never erased: the planner may need them.
        const std::string копия = Отложить_папку_данных();
        Наличие_папки_с_файлами();
        const QFileInfo отложена(В_путь(копия));
        if (отложена.isSymLink())
            Показать_информацию("Прежние данные программы оставлены как есть в папке " +
                                Путь_для_показа(отложена.symLinkTarget().toStdString()) +
                                ". Ссылка на нее, которая была папкой данных, переименована в " + Путь_для_показа(копия) +
                                ".");
        else
            Показать_информацию(ТЕКСТ_ПРЕЖНИЕ_ДАННЫЕ_СОХРАНЕНЫ + Путь_для_показа(копия));
    }
    return Открыть_прочитанные_данные(настройки) ? Итог_запуска::Продолжить : Итог_запуска::Завершить;
}

bool Открыть_прочитанные_данные(const Настройки_удаления& настройки) {
    // A group operation cut off by a crash is finished or undone first, then
    // every group folder is made one that opens.
    Убрать_оставленный_временный_файл(В_путь(Путь_к_файлу_поддержки()));
    Завершить_прерванную_операцию_с_группой(Состояние_ядра.Запись_поддержки_каталога, настройки);
    std::vector<int> месяцы;
    if (!Проверить_папки_групп(Состояние_ядра.Запись_поддержки_каталога, &месяцы)) {
        Сообщить_об_остановке("Ни одна группа сотрудников не может быть открыта: папки групп в папке " +
                              QDir::toNativeSeparators(В_путь(Папка_данных())).toStdString() +
                              " недоступны. Программа не может продолжить свою работу и будет закрыта.");
        return false;
    }
    Открыть_новейший_месяц_текущей_группы(std::move(месяцы));
    return true;
}

bool Показ_главного_окна() {
    // The data were opened before the window (Открыть_прочитанные_данные):
    // the planned month is the month read.
    const Год_и_месяц открытый = Открытый_последний_месяц();
    Состояние_ядра.Планируемый_год = открытый.год;
    Состояние_ядра.Планируемый_месяц = открытый.месяц;
    return Текущая_группа_объединенная();
}

bool Запрос_закрытия_главного_окна() { return Состояние_ядра.Календарь_открыт == 0; }

bool Закрытие_главного_окна() {
    return Сохранить_месяц_и_запись_поддержки() || Спросить_да_нет(ТЕКСТ_ЗАКРЫТЬ_БЕЗ_СОХРАНЕНИЯ, Ответ_по_умолчанию::Нет);
}
