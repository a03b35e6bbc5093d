#pragma once
// The refresh dispatcher: only the visible tab is brought up to date. Each tab
// frame registers its tab with its fill method and its help-panel switch;
// code that changed the data under the visible tab calls Обновление_изображений.
#include <functional>
#include <string>
#include <vector>

#include "core/tabs.h"

// The keys of the tabs, in the tab table's order.
const std::vector<std::string>& Названия_вкладок();

// Registers (or replaces) the fill method and help switch of a tab. An empty
// fill: the tab fills itself.
void Зарегистрировать_вкладку(Вкладка вкладка, std::function<void()> заполнить,
                              std::function<void(bool)> помощь = {});
// The same by the tab's key; a text that is no tab's key is refused
// (std::invalid_argument).
void Зарегистрировать_вкладку(const std::string& ключ, std::function<void()> заполнить,
                              std::function<void(bool)> помощь = {});
void Очистить_таблицу_вкладок();

// Called after the refresh when the calendar window is open.
void Установить_обновление_календаря(std::function<void()> f);

void Обновление_изображений();
void Модуль_обновления_помощи();
