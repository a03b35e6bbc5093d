#pragma once
// Employee groups: the group table of the catalog support record (up to seven
// slots, the merged pseudo-group always in the last one) and the four
// operations on it that the groups window offers: choose the current group,
// add, rename and delete a group. Each group keeps its month files in the
// folder named after it.
//
// Every operation checks first and changes the support record in memory only
// after the files agree: a folder or file that cannot be made, moved or
// written is reported with a message and leaves the record, the support file
// and the open month as they were.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "core/month_navigation.h"
#include "core/month_record.h"
#include "core/support_record.h"
#include "platform/tree_removal.h"

inline constexpr int НАИБОЛЬШЕЕ_КОЛИЧЕСТВО_ГРУПП = 7;
inline constexpr int НАИБОЛЬШАЯ_ДЛИНА_НАЗВАНИЯ_ГРУППЫ = 40;

// ---- Names --------------------------------------------------------------

// The typing rule of a group name: Cyrillic А..я (without Ё and ё), Latin
// letters, digits, the blank and the underscore.
bool Символ_названия_группы_допустим(char32_t символ);

enum class Цель_названия { Добавление, Изменение };

struct Проверка_названия_группы {
    std::string название;  // the typed name without leading and trailing blanks
    std::string ошибка;    // empty when the name may be used
    bool годно() const { return ошибка.empty(); }
};

// The rule of a group name that a trimmed name breaks; the group table is not asked.
enum class Нарушение_названия { Нет, Пустое, Символы, Длина, Объединенная, График_52 };
Нарушение_названия Нарушение_правила_названия(const std::string& название);

// The whole-name check on confirm: the name trimmed, not empty, only the typed
// characters, at most 40 of them, not the merged pseudo-group's name, not a
// name of the table (the renamed group's own included) and not a folder name
// the program keeps for itself.
Проверка_названия_группы Проверить_название_группы(std::string_view введенное, Цель_названия цель,
                                                   const тип_Запись_поддержки_каталога& п);

// ---- The group table ------------------------------------------------------

// The merged-schedule cell of the month is formed.
bool Объединенный_график_сформирован(const тип_Запись_поддержки_каталога& п, int год, int месяц);

// Group slot g takes part in some merged schedule (any cell of 2019..2029).
bool Группа_входит_в_объединенный_график(const тип_Запись_поддержки_каталога& п, int слот);
// The same for the slot chosen in the groups window
// (Состояние_ядра.Номер_выбранной_группы), in core's support record.
bool Группа_входит_в_объединенный_график();

// Copies the last slot (every per-group field) into the next one.
void Сдвинуть_группу_в_следующую_ячейку(тип_Запись_поддержки_каталога& п);

// The rows of the groups grid: slots 1..строк (the merged pseudo-group's row
// only while the month's merged cell is formed) and the row to select.
struct Строки_таблицы_групп {
    int строк = 0;
    int выбранная = 0;
};
Строки_таблицы_групп Расчет_таблицы_групп(const тип_Запись_поддержки_каталога& п, int год, int месяц,
                                          bool открыт_объединенный_график);

// The new group's files for its first month (год, месяц), made beforehand in
// м (the defaults of the month for the current slot of п): the folder of п's
// current group, the month file, an empty change journal and the support file
// п. On a failure the new folder is removed again and Ошибка_файла_данных
// raised.
void Создать_папку_и_первый_месяц_группы(const тип_Запись_поддержки_каталога& п,
                                          const тип_Данные_группы_на_месяц& м, u16 год, u16 месяц);

// ---- Operations of the groups window (on core's state) -------------------
// The main window's part (tabs, page controls, tab name) comes in as hooks:
// на_первые_страницы enables the source-data tab and shows the first pages,
// на_результаты shows the merged pseudo-group's results.

// Makes slot s the current group and opens its newest month. false (and the
// warning) when it is the current group already.
bool Выбрать_текущую_группу(int слот, const Действия_главного_окна& окно);

// false with the information message when no slot is left for a new group.
bool Можно_добавить_группу();
// Adds a group of the typed name and makes it current with its first month
// (the calendar month after today). false, with the message shown, when no
// slot is left or the name or the files refuse it. A name at which the folder
// of an operation that waits stays (a deleted group's folder not yet removed)
// is refused with what stays there and why. `настройки` go to the removal of
// the folders of operations that wait (Убрать_прежнюю_запись_операции).
bool Добавить_группу_сотрудников(std::string_view введенное, const Действия_главного_окна& окно,
                                 const Настройки_удаления& настройки = {});

// Chooses slot s for renaming; false with an error for the merged pseudo-group.
bool Можно_изменить_группу(int слот);
// Renames Номер_выбранной_группы and its folder. false, with the message
// shown, when the name or the folder refuse it (a name as for an add).
bool Изменить_название_группы(std::string_view введенное, const Настройки_удаления& настройки = {});

// Chooses slot s for deleting; false with the error when it takes part in a
// merged schedule or is the last ordinary group.
bool Можно_удалить_группу(int слот);
// Deletes Номер_выбранной_группы with its folder. false, with the message
// shown, when the support file cannot be written. What the folder's removal
// leaves (a disk mounted inside it, or on the folder itself) is kept aside
// under the folder's dated name, or stays where it is when it cannot move (a
// mount point); the group is gone all the same and the planner is told where
// it is and what to do. Anything else that stays at the group's name (a
// folder that could be neither removed nor moved, or one the removal could
// not look into) keeps the deletion's note, marked as not finished, for the
// next start, group operation and archive, which try the folder again; the
// planner is told what stays and why. Where the note can no longer be
// written anew (the data folder lost its write bit), the mark is added to it
// in place; where even that fails, the planner is told that the next start
// will call the deletion interrupted. Adding or renaming a group to a name a
// mount point holds is refused with the reason. `настройки` go to the
// removal (a test makes a look at a folder fail through them).
bool Удалить_группу_сотрудников(const Действия_главного_окна& окно, const Настройки_удаления& настройки = {});

// ---- Start-up repair ------------------------------------------------------

// Makes every listed group's folder one the program can open: a missing folder
// is made again with a first month (the calendar month after today) as for a
// new group, a file or a link in its place is kept aside under a dated name
// first, a folder without a month file gets that first month. A folder that
// cannot be read, or whose look fails (a disk's error: nothing is made over
// it), is reported with the reason; when it is the current group's, the
// first ordinary group that can be opened becomes current. Every repair is
// reported with the path. false (nothing said) when no ordinary group can be
// opened. Each folder is listed once; месяцы_текущей, when given, gets the
// months of the group left current (Месяцы_папки_группы), for its newest
// month to open. `настройки`: a test's failure of the look at a folder
// (Настройки_удаления::ошибка_взгляда).
bool Проверить_папки_групп(тип_Запись_поддержки_каталога& п, std::vector<int>* месяцы_текущей = nullptr,
                           const Настройки_удаления& настройки = {});
