#pragma once
// The refresh dispatcher: only the visible tab is brought up to date. Each tab
// frame registers its tab name with its fill method and its help-panel switch;
// code that changed the data under the visible tab calls Обновление_изображений.
#include <functional>
#include <string>
#include <vector>

struct Строка_таблицы_вкладок {
    std::string название;               // tab name (a key, not the caption)
    std::function<void()> заполнить;    // empty: the tab fills itself
    std::function<void(bool)> помощь;   // shows or hides the tab's help panel
};

// The 27 tab names in the dispatcher's order.
const std::vector<std::string>& Названия_вкладок();

// Registers (or replaces) the fill method and help switch of a tab name.
void Зарегистрировать_вкладку(const std::string& название, std::function<void()> заполнить,
                              std::function<void(bool)> помощь = {});
void Очистить_таблицу_вкладок();

// Called after the refresh when the calendar window is open.
void Установить_обновление_календаря(std::function<void()> f);

void Обновление_изображений();
void Модуль_обновления_помощи();
