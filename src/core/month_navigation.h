#pragma once
// Month navigation of the main window's commands: previous, next and newest
// month, and the deletion of the newest month. The window's part of each
// command (page switches, emptying the check log) comes in as hooks, so the
// commands run without widgets in tests.
#include <functional>
#include <string>

struct Действия_главного_окна {
    // Main and source-data page controls to their first pages and
    // Название_текущей_вкладки := "Время работы организации".
    std::function<void()> на_первые_страницы;
    // true when the main page control is not on its first page.
    std::function<bool()> не_на_первой_странице;
    // Empties the check tab's output area.
    std::function<void()> очистить_вывод_проверки;
    // Merged pseudo-group after a deletion: the results page and its first tab.
    std::function<void()> на_результаты;
};

// Saves the open month when it has unsaved edits, then the support record
// when it has (Сохранить_месяц_и_запись_поддержки), as the first step of
// leaving the month. false when the save failed (reported): the month is then
// not left.
bool Сохранить_перед_уходом_из_месяца();

// A month of the group's chain that cannot be read is stepped over as a
// missing one is, told with its file and the reason (one message a press),
// and the step goes on to the next month that opens; when none opens, the
// planner stays in the month he was in.
void Перейти_к_предыдущему_месяцу(const Действия_главного_окна& окно);
void Перейти_к_следующему_месяцу(const Действия_главного_окна& окно);
void Перейти_к_последнему_месяцу(const Действия_главного_окна& окно);
// Asks for confirmation, deletes the group's newest month (a damaged one is
// kept aside with its journal under the same dated name) and opens the month
// before it, the chain taken afresh from the files. Nothing happens when the
// group's folder holds no other month file (Есть_месяц_до_последнего).
void Удалить_последний_месяц(const Действия_главного_окна& окно);

// true for the merged pseudo-group's name (НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ).
bool Группа_объединенная(const std::string& название_группы);
// true when the current group is the merged pseudo-group.
bool Текущая_группа_объединенная();
