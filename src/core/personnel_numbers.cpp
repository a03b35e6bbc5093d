#include "core/personnel_numbers.h"

#include <QFile>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "core/data_files.h"
#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "platform/random.h"

namespace {
constexpr i32 НАИМЕНЬШИЙ_НОМЕР = 100000;
constexpr u32 КОЛИЧЕСТВО_НОМЕРОВ = 900000;  // 100000..999999

// The generator is seeded once per random source, not at every number.
void засеять_один_раз(platform::RandomSource& r) {
    if (Состояние_ядра.Засеянный_источник_табельных_номеров == &r) return;
    r.reseed();
    Состояние_ядра.Засеянный_источник_табельных_номеров = &r;
}
}  // namespace

void Создать_файл_табельных_номеров(const std::string& путь) {
    const i32 первый = 999999;
    Записать_файл_целиком(В_путь(путь), &первый, sizeof первый);
}

void Создать_файл_табельных_номеров() {
    Защищенно("Создать_файл_табельных_номеров", [] { Создать_файл_табельных_номеров(Путь_к_файлу_табельных_номеров()); });
}

i32 Генератор_табельного_номера(const std::string& путь) {
    auto байты = Прочитать_записи(В_путь(путь), sizeof(i32));
    if (!байты) {
        Показать_ошибку("Отсутствует файл с табельными номерами сотрудников: Tabelnie_nomera.rspdat");
        Завершить_работу_программы();
    }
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

i32 Генератор_табельного_номера() {
    // A number file that cannot be written is the caller's to report: it keeps
    // what it has. Anything else reaches the exception reporter through it.
    try {
        return Генератор_табельного_номера(Путь_к_файлу_табельных_номеров());
    } catch (const Ошибка_файла_данных&) {
        throw;
    } catch (const Сообщенное_исключение&) {
        throw;
    } catch (...) {
        Обработка_исключения("Генератор_табельного_номера");
    }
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
