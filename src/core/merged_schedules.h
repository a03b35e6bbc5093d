#pragma once
// Merged schedules: the computed months of several groups put together into
// one month record of the pseudo-group "Объединенный график разных групп",
// which sits in the last group slot with identifier 0. The groups' months are
// read into buffers of their own; the open month and the support record change
// only when the merged record is complete.
#include <functional>
#include <optional>
#include <string>

#include "core/core_state.h"
#include "core/month_record.h"
#include "core/support_record.h"

// Bounds of a merged record: the competence matrix has 72 workplace rows.
inline constexpr int МАКС_РАБОЧИХ_МЕСТ_ОБЪЕДИНЕНИЯ = 72;

// Adds the pseudo-group as a new last slot (name, identifier 0, no composed
// month, the weekly hours, break and fixed count of a new group). false when
// every slot is taken.
bool Добавить_группу_с_объединенным_графиком(тип_Запись_поддержки_каталога& п);

// Slot g can take part in the merge of (год, месяц): its last composed month
// is set and not earlier, and its month file of (год, месяц) exists, reads
// whole and is a composed month of one group.
bool Группа_с_составленным_графиком_месяца(const тип_Запись_поддержки_каталога& п, int группа, int год,
                                           int месяц);
// The same for the open month and the global support record.
bool Группа_с_составленным_графиком_месяца(int группа);

// The refusal of a group that cannot be ticked: shows the error and tells
// whether the caller must take the item's tick back (not while "Выделить все"
// ticks, Подавить_переключение_отметки, which it clears).
bool Отметить_группу_для_объединения(int группа);

// Number of ticked slots.
int Количество_выбранных_групп(const тип_Выбор_групп& выбранные);

// Why no merge of (год, месяц) is possible whatever is ticked: the support
// record keeps merged months of 2019..2029 only. nullopt for a month inside.
std::optional<std::string> Объединение_невозможно(const тип_Запись_поддержки_каталога& п, int год, int месяц);

// Builds the merged record of (год, месяц) from the chosen slots into
// объединенный and makes the pseudo-group current in п (added as the last slot
// when it is not there), with its cell formed and its taking-part groups noted.
// Every chosen month is read first; a month that is missing, damaged or not
// composed, more than 72 workplaces or 562 employees in total, or a year
// outside 2019..2029 gives the refusal's text and leaves п and объединенный as
// they were. база_идентификатора as for the defaults of a new month.
std::optional<std::string> Объединение_графиков_групп_сотрудников(const тип_Выбор_групп& выбранные, int год,
                                                                   int месяц, тип_Запись_поддержки_каталога& п,
                                                                   тип_Данные_группы_на_месяц& объединенный,
                                                                   i32 база_идентификатора);
// The same on the open month, the global support record and the month
// variables (the newest month becomes the open one); a refusal is shown as an
// error and changes nothing. true when merged.
bool Объединение_графиков_групп_сотрудников(const тип_Выбор_групп& выбранные);

// Told below the reason when a merged month cannot be saved.
inline constexpr const char* ТЕКСТ_ОБЪЕДИНЕННЫЙ_НЕ_СОХРАНЕН =
    "Объединенный график не сохранен, он остается в программе. Программа запишет его при следующем сохранении "
    "или при закрытии.";

// Creates the pseudo-group's folder, saves the open month there, then the
// support file. A failure is told and never ends the program: the month (and
// the support record, written only after it) stays in memory marked changed.
// false when the month was not saved.
bool Создать_папку_объединенной_группы();

// The main window's part of a merge.
struct Действия_окна_объединения {
    // Results page enabled and shown on its first tab, Название_текущей_вкладки := "С номерами смен".
    std::function<void()> на_результаты;
    // The main tab "Подготовка исходных данных" disabled.
    std::function<void()> запретить_исходные_данные;
};

enum class Итог_объединения {
    Мало_групп,   // fewer than two ticked: the error was shown
    Не_обновлять, // the month's merged schedule exists and the user kept it
    Отказ,        // refused: the error was shown, nothing changed
    Объединено,
};

// "Объединить отмеченные графики": fewer than two ticked is refused; then the
// open month is saved when it has edits, the question before a formed month is merged again, the merge, the main window's
// reactions, the folder, the change journal and the group's first and newest
// months.
// начало: the window's own step once two or more groups are ticked.
Итог_объединения Объединить_отмеченные_графики(const тип_Выбор_групп& выбранные,
                                               const Действия_окна_объединения& окно,
                                               const std::function<void()>& начало = {});
