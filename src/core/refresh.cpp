/*
 * Keeps one process-wide table of per-tab fill and help callbacks plus a calendar callback, and
 * runs the row of the tab named by Состояние_ядра.Название_текущей_вкладки. Registering replaces a
 * tab's whole row, and clearing empties every row and the calendar callback. A name that is no
 * tab, or a row without a callback, makes a refresh do nothing for the tab.
 */
#include "core/refresh.h"

#include <array>
#include <stdexcept>

#include "core/core_state.h"

namespace {

struct Строка_диспетчера {
    std::function<void()> заполнить;
    std::function<void(bool)> помощь;
};

struct Таблица {
    std::array<Строка_диспетчера, КОЛИЧЕСТВО_ВКЛАДОК> вкладки;
    std::function<void()> календарь;
};

Таблица& таблица() {
    // The function-local static is built on first use, so registration from any caller finds the
    // table constructed.
    static Таблица т;
    return т;
}

// The dispatcher's row of the visible tab, or null.
Строка_диспетчера* Строка_текущей_вкладки() {
    const auto в = Вкладка_по_ключу(Состояние_ядра.Название_текущей_вкладки);
    return в ? &таблица().вкладки[static_cast<int>(*в)] : nullptr;
}

}  // namespace

const std::vector<std::string>& Названия_вкладок() {
    // Built once, on the first call; later calls return the same vector.
    static const std::vector<std::string> ключи = [] {
        std::vector<std::string> к;
        for (const auto& о : ТАБЛИЦА_ВКЛАДОК) к.push_back(Ключ_вкладки(о.вкладка));
        return к;
    }();
    return ключи;
}

void Зарегистрировать_вкладку(Вкладка вкладка, std::function<void()> заполнить, std::function<void(bool)> помощь) {
    таблица().вкладки[static_cast<int>(вкладка)] = {std::move(заполнить), std::move(помощь)};
}

void Зарегистрировать_вкладку(const std::string& ключ, std::function<void()> заполнить,
                              std::function<void(bool)> помощь) {
    const auto в = Вкладка_по_ключу(ключ);
    if (!в) throw std::invalid_argument("Нет вкладки «" + ключ + "».");
    Зарегистрировать_вкладку(*в, std::move(заполнить), std::move(помощь));
}

void Очистить_таблицу_вкладок() { таблица() = Таблица{}; }

void Установить_обновление_календаря(std::function<void()> f) { таблица().календарь = std::move(f); }

void Обновление_изображений() {
    // The flag reads 0 while the fill runs and 1 afterwards, even when no fill is registered.
    Состояние_ядра.Вкладка_заполнена = 0;
    if (auto* с = Строка_текущей_вкладки(); с && с->заполнить) с->заполнить();
    Состояние_ядра.Вкладка_заполнена = 1;
    if (Состояние_ядра.Календарь_открыт && таблица().календарь) таблица().календарь();
}

// The help callback gets true only when Показывать_помощь is exactly 1.
void Модуль_обновления_помощи() {
    if (auto* с = Строка_текущей_вкладки(); с && с->помощь)
        с->помощь(Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь == 1);
}
