#include "core/startup_sequence.h"

#include "core/month_navigation.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/employee_groups.h"
#include "platform/exception_reporter.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "core/personnel_numbers.h"
#include "core/support_defaults.h"
#include "platform/clock.h"

namespace {

// The locks this run holds: the one in the runtime folder and the one beside
// the data folder (absent when it could not be made there).
struct Блокировки_экземпляра {
    std::unique_ptr<QLockFile> в_папке_выполнения;
    std::unique_ptr<QLockFile> у_папки_данных;
};

std::unique_ptr<Блокировки_экземпляра>& lock_slot() {
    static std::unique_ptr<Блокировки_экземпляра> lock;
    return lock;
}

// A lock file at the path, not yet taken: a dead process's lock (this
// machine's) is stale and taken over, a live one's never is.
std::unique_ptr<QLockFile> блокировка(const std::string& путь) {
    auto lock = std::make_unique<QLockFile>(В_путь(путь));
    lock->setStaleLockTime(0);
    return lock;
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

bool Захватить_единственный_экземпляр() {
    if (lock_slot()) return true;
    auto блокировки = std::make_unique<Блокировки_экземпляра>();
    блокировки->в_папке_выполнения = блокировка(Путь_файла_блокировки_экземпляра());
    if (!блокировки->в_папке_выполнения->tryLock(0)) return false;
    // Another program with another runtime folder (another machine on a shared
    // home folder, another XDG_RUNTIME_DIR) finds the data folder taken by
    // this lock. The Korvan_Lab folder is made for it when it is still to be
    // made; when the lock cannot be made there at all, the start's check of
    // the folder tells why the folder cannot be used.
    const QString путь = В_путь(Путь_файла_блокировки_папки_данных());
    QDir().mkpath(QFileInfo(путь).absolutePath());
    блокировки->у_папки_данных = блокировка(Путь_файла_блокировки_папки_данных());
    if (!блокировки->у_папки_данных->tryLock(0)) {
        if (блокировки->у_папки_данных->error() == QLockFile::LockFailedError && QFileInfo(путь).isFile())
            return false;
        блокировки->у_папки_данных.reset();
    }
    lock_slot() = std::move(блокировки);
    return true;
}

void Освободить_единственный_экземпляр() { lock_slot().reset(); }

void Создать_первый_файл_месяца() {
    Защищенно("Создать_первый_файл_месяца", [] {
        Первоначальная_инициализация_расписания(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
        создать_папку(Папка_текущей_группы());
        Состояние_ядра.Нет_файла_данных_месяца = 0;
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

// Why the data folder (or the Korvan_Lab folder holding it) cannot be used;
// empty when it can, or when it is still to be made.
std::string непригодность_папки_данных() {
    for (const std::string& путь : {Рабочий_католог() + "/Korvan_Lab", Папка_данных()}) {
        const QFileInfo сведения(В_путь(путь));
        const std::string имя = QDir::toNativeSeparators(В_путь(путь)).toStdString();
        if (сведения.isSymLink() && !сведения.exists())
            return имя + " (ссылка ведет в никуда или замкнута сама на себя)";
        if (!сведения.exists()) continue;
        if (!сведения.isDir()) return имя + " (это файл, а не папка)";
        if (!сведения.isReadable() || !сведения.isWritable() || !сведения.isExecutable())
            return имя + " (нет доступа к папке)";
    }
    return {};
}
}  // namespace

void Наличие_папки_с_файлами() { Защищенно("Наличие_папки_с_файлами", [] { наличие_папки_с_файлами(); }); }

namespace {
// The data folder when it is where the program keeps it (not a link, not the root).
QString проверенная_папка_данных() {
    const QString корень = QDir::cleanPath(В_путь(Рабочий_католог()));
    const QString папка = QDir::cleanPath(В_путь(Папка_данных()));
    const QString ожидаемая = корень + "/Korvan_Lab/Korvan_Scheduler_059_Vesk";
    const bool корень_годен = !Рабочий_католог().empty() && QFileInfo(корень).isAbsolute() && !QDir(корень).isRoot();
    if (!корень_годен || папка != ожидаемая || QFileInfo(папка).isSymLink())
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

void Удалить_папку_данных() {
    Защищенно("Удалить_папку_данных", [] {
        const QString папка = проверенная_папка_данных();
        QDir d(папка);
        if (d.exists() && !d.removeRecursively())
            throw Ошибка_файла_данных("Не удалось удалить папку данных: " + папка.toStdString());
    });
}

Итог_запуска Последовательность_запуска() {
    if (!Захватить_единственный_экземпляр()) {
        Показать_простое_сообщение("Программа Korvan: Scheduler версия 1.0" + std::to_string(Номер_версии_программы) +
                                   ".4 Vesk x64" + " уже запущена ...");
        return Итог_запуска::Завершить;
    }
    Забыть_сообщенные_журналы();
    std::string непригодность = непригодность_папки_данных();
    if (непригодность.empty()) {
        try {
            наличие_папки_с_файлами();
        } catch (const Ошибка_файла_данных& e) {
            непригодность = e.what();
        }
    }
    if (!непригодность.empty()) {
        Показать_простое_сообщение(ТЕКСТ_ПАПКА_ДАННЫХ_НЕДОСТУПНА + непригодность +
                                   ". Программа не может продолжить свою работу и будет закрыта.");
        return Итог_запуска::Завершить;
    }
    if (std::string причина; !Читать_файл_поддержки_каталога(&причина)) {
        Показать_простое_сообщение(std::string(ТЕКСТ_ДАННЫЕ_ПОВРЕЖДЕНЫ) + "\n" + причина);
        return Итог_запуска::Завершить;
    }
    const u32 версия = Состояние_ядра.Запись_поддержки_каталога.Версия_файлов_данных;
    if (версия != ВЕРСИЯ_ФАЙЛОВ_ДАННЫХ && версия != 0) {
        if (!Спросить_да_прервать(ТЕКСТ_ДРУГАЯ_ВЕРСИЯ)) return Итог_запуска::Завершить;
        // The old data are kept aside, never erased: the planner may need them.
        const std::string копия = Отложить_папку_данных();
        Наличие_папки_с_файлами();
        Показать_информацию("Прежние данные программы сохранены в папке " +
                            QDir::toNativeSeparators(В_путь(копия)).toStdString());
    }
    // A group operation cut off by a crash is finished or undone first, then
    // every group folder is made one that opens.
    Завершить_прерванную_операцию_с_группой(Состояние_ядра.Запись_поддержки_каталога);
    if (!Проверить_папки_групп(Состояние_ядра.Запись_поддержки_каталога)) {
        Показать_простое_сообщение("Ни одна группа сотрудников не может быть открыта: папки групп в папке " +
                                   QDir::toNativeSeparators(В_путь(Папка_данных())).toStdString() +
                                   " недоступны. Программа не может продолжить свою работу и будет закрыта.");
        return Итог_запуска::Завершить;
    }
    Последний_файл_с_данными();
    const Год_и_месяц первый = Год_и_месяц_первого_файла();
    Состояние_ядра.Год_первого_файла = первый.год;
    Состояние_ядра.Месяц_первого_файла = первый.месяц;
    return Итог_запуска::Продолжить;
}

bool Показ_главного_окна() {
    const Год_и_месяц открытый = Открытый_последний_месяц();
    Состояние_ядра.Планируемый_год = открытый.год;
    Состояние_ядра.Планируемый_месяц = открытый.месяц;
    return Текущая_группа_объединенная();
}

bool Запрос_закрытия_главного_окна() { return Состояние_ядра.Календарь_открыт == 0; }

bool Закрытие_главного_окна() {
    bool сохранено = Сохранить_перед_уходом_из_месяца();
    // The support record may name the month as composed: it is written only
    // after the month.
    if (сохранено && Состояние_ядра.Данные_поддержки_изменены) сохранено = Сохранить_файл_поддержки_каталога();
    return сохранено || Спросить_да_нет(ТЕКСТ_ЗАКРЫТЬ_БЕЗ_СОХРАНЕНИЯ, Ответ_по_умолчанию::Нет);
}
