/*
 * Translates between tabs and their text keys through ТАБЛИЦА_ВКЛАДОК, and gives each main-window
 * page its title.
 */
#include "core/tabs.h"

#include <array>

const std::string& Ключ_вкладки(Вкладка в) {
    // Built once, on the first call; the key of table row i is returned for the tab whose value is
    // i.
    static const auto ключи = [] {
        std::array<std::string, КОЛИЧЕСТВО_ВКЛАДОК> к;
        for (int i = 0; i < КОЛИЧЕСТВО_ВКЛАДОК; ++i) к[i] = ТАБЛИЦА_ВКЛАДОК[i].ключ;
        return к;
    }();
    return ключи[static_cast<int>(в)];
}

std::optional<Вкладка> Вкладка_по_ключу(std::string_view ключ) {
    // Linear scan where the first matching row wins; an unknown key gives nullopt.
    for (const auto& о : ТАБЛИЦА_ВКЛАДОК)
        if (ключ == о.ключ) return о.вкладка;
    return std::nullopt;
}

const char* Заголовок_страницы(Страница_главного_окна с) {
    static constexpr const char* заголовки[КОЛИЧЕСТВО_СТРАНИЦ] = {
        "Подготовка исходных данных", "Проверка исходных данных", "Результаты расчета",
        "Исполнение плана",           "Изменение параметров",     "Печать графиков"};
    return заголовки[Номер_страницы(с)];
}
