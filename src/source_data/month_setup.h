#pragma once
// Month set-up: the new month after the newest one, the clear of a month's
// schedule, and the re-initialisation both rest on.
#include <functional>
#include <optional>
#include <string>

#include "core/month_record.h"

// Set while the tabs are refreshed at the end of the two commands.
extern u8 Идет_начало_нового_месяца;
extern u8 Идет_очистка_графика;

// Hooks of the window: emptying the check tab's output (and enabling its
// button), the switch to the first pages with Название_текущей_вкладки set.
struct Действия_установки_месяца {
    std::function<void()> очистить_вывод_проверки;
    std::function<void()> на_первые_страницы;
};

// Re-initialises the open month for the reason "Новый месяц" (year and month
// of the new month) or "Действие_очистить_график" (the open month). Any other
// reason does only the common steps. Clearing a later month needs the month
// before it: when its file is missing, nothing changes and the refusal text is
// returned.
std::optional<std::string> Повторная_инициализация_расписания(u16 год, u16 месяц, const std::string& причина);

// Clears the open month without asking and saves it (the solve form after a
// refusal); a month that was never composed keeps its day counter.
std::optional<std::string> Очистить_без_предупреждения();

// "Начать новый месяц": only on the group's newest month below month 120 of
// the chain; false when nothing was done.
bool Начать_новый_месяц(const Действия_установки_месяца& окно);

// "Очистить график": asks for confirmation first; false when refused or
// impossible (the refusal has been shown).
bool Очистить_график(const Действия_установки_месяца& окно);
