#pragma once
// Month set-up: the new month after the newest one, the clear of a month's
// schedule, and the re-initialisation both rest on.
#include <functional>
#include <optional>
#include <string>

#include "core/core_state.h"
#include "core/month_record.h"

// Hooks of the window: emptying the check tab's output (and enabling its
// button), the switch to the first pages with Название_текущей_вкладки set.
struct Действия_установки_месяца {
    std::function<void()> очистить_вывод_проверки;
    std::function<void()> на_первые_страницы;
};

// Why the open month is re-initialised.
enum class Причина_повторной_инициализации {
    Новый_месяц,               // year and month are the new month's
    Действие_очистить_график,  // year and month are the open month's
};
// Re-initialises the month for the reason. Clearing writes nothing: the
// caller saves the cleared month and the support record once, when the clear
// is complete. Clearing a later month gives each
// employee back the running values he inherited from the month before, found
// there by Строки_в_другом_месяце; it needs that month: when its file is
// missing, nothing changes and the refusal text is returned.
std::optional<std::string> Повторная_инициализация_расписания(u16 год, u16 месяц,
                                                              Причина_повторной_инициализации причина);

// Clears the open month without asking and saves it (the solve form after a
// refusal); a month that was never composed keeps its day counter.
std::optional<std::string> Очистить_без_предупреждения();

// "Начать новый месяц": only on the group's newest month below month 120 of
// the chain; false when nothing was done.
bool Начать_новый_месяц(const Действия_установки_месяца& окно);

// "Очистить график": asks for confirmation first; false when refused or
// impossible (the refusal has been shown).
bool Очистить_график(const Действия_установки_месяца& окно);
