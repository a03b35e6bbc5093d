#include "core/personnel_numbers.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/file_io.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "platform/random.h"

namespace {
constexpr const char* ТЕКСТ_НЕТ_ФАЙЛА = "Отсутствует файл с табельными номерами сотрудников: ";
constexpr i32 НАИМЕНЬШИЙ_НОМЕР = 100000;
constexpr u32 КОЛИЧЕСТВО_НОМЕРОВ = 900000;  // 100000..999999
constexpr i32 ПЕРВАЯ_ЗАПИСЬ = 999999;      // the file's first record, written when it is made

// The generator is seeded once per random source, not at every number.
void засеять_один_раз(platform::RandomSource& r) {
    if (Состояние_ядра.Засеянный_источник_табельных_номеров == &r) return;
    r.reseed();
    Состояние_ядра.Засеянный_источник_табельных_номеров = &r;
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
    std::vector<i32> номера(static_cast<std::size_t>(байты->size()) / sizeof(i32));
    if (!номера.empty()) std::memcpy(номера.data(), байты->constData(), static_cast<std::size_t>(байты->size()));
    const std::unordered_set<i32> выданные(номера.begin(), номера.end());

    std::size_t занято = 0;
    for (i32 n : выданные) занято += n >= НАИМЕНЬШИЙ_НОМЕР && n < НАИМЕНЬШИЙ_НОМЕР + static_cast<i32>(КОЛИЧЕСТВО_НОМЕРОВ);
    if (занято >= КОЛИЧЕСТВО_НОМЕРОВ)
        throw Ошибка_файла_данных("Все табельные номера уже выданы: " + путь);

    auto& r = platform::random();
    засеять_один_раз(r);
    i32 кандидат;
    do {
        кандидат = static_cast<i32>(r.uniform(КОЛИЧЕСТВО_НОМЕРОВ)) + НАИМЕНЬШИЙ_НОМЕР;
    } while (выданные.count(кандидат) != 0);

    номера.push_back(кандидат);
    Записать_файл_целиком(В_путь(путь), номера.data(), номера.size() * sizeof(i32));
    return кандидат;
}

namespace {

// The numbers of a month record as they stand in its file (its fields need
// not be valid: a number in a damaged month is kept from reuse as well).
void Добавить_номера_месяца(const тип_Данные_группы_на_месяц& м, std::set<i32>& номера) {
    for (int e = 1; e <= МАКС_СОТРУДНИКОВ; ++e)
        if (м.Табельные_номера[e] != 0) номера.insert(м.Табельные_номера[e]);
}

// Every number that stands in a month of a listed group and in the open month.
// A month or a group folder that cannot be read makes the numbers unknown:
// Ошибка_файла_данных then names it.
std::set<i32> Номера_всех_месяцев() {
    std::set<i32> номера;
    Добавить_номера_месяца(Состояние_ядра.Данные_текущей_группы, номера);
    const auto& п = Состояние_ядра.Запись_поддержки_каталога;
    const int групп = static_cast<int>(std::min<u32>(п.Количество_групп, static_cast<u32>(МАКС_ГРУПП)));
    auto буфер = std::make_unique<тип_Данные_группы_на_месяц>();
    for (int g = 1; g <= групп; ++g) {
        const std::string папка = Папка_группы(п.Названия_групп[g].str());
        const QFileInfo сведения(В_путь(папка));
        if (!сведения.exists()) continue;
        if (!сведения.isDir() || !сведения.isReadable() || !сведения.isExecutable())
            throw Ошибка_файла_данных("Папка группы не читается: " + папка);
        for (int ключ : Месяцы_папки_группы(папка)) {
            if (!Прочитать_запись(В_путь(Путь_к_файлу_месяца(папка, ключ / 100, ключ % 100)), буфер.get(),
                                  sizeof *буфер))
                continue;
            Добавить_номера_месяца(*буфер, номера);
        }
    }
    return номера;
}

// Makes the missing number file again from the numbers of every month, so
// that none of them is issued twice, and tells the planner.
void Восстановить_файл_табельных_номеров(const std::string& путь) {
    std::set<i32> номера;
    try {
        номера = Номера_всех_месяцев();
    } catch (const Ошибка_файла_данных& e) {
        throw Ошибка_файла_данных(ТЕКСТ_НЕТ_ФАЙЛА + путь +
                                  ". Его нельзя восстановить: номера сотрудников в месяцах групп неизвестны. " +
                                  e.what());
    }
    std::vector<i32> файл{ПЕРВАЯ_ЗАПИСЬ};
    for (i32 n : номера)
        if (n != ПЕРВАЯ_ЗАПИСЬ) файл.push_back(n);
    Записать_файл_целиком(В_путь(путь), файл.data(), файл.size() * sizeof(i32));
    Показать_информацию(ТЕКСТ_НЕТ_ФАЙЛА + путь + ". Файл создан заново по табельным номерам всех месяцев всех групп (" +
                        std::to_string(файл.size() - 1) + "); эти номера повторно выданы не будут.");
}

}  // namespace

i32 Генератор_табельного_номера() {
    // A number file that cannot be written or made again is the caller's to
    // report: it keeps what it has. Anything else reaches the exception
    // reporter through it.
    try {
        const std::string путь = Путь_к_файлу_табельных_номеров();
        if (!Есть_на_диске(В_путь(путь))) Восстановить_файл_табельных_номеров(путь);
        return Генератор_табельного_номера(путь);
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
