#pragma once
// The source-data module's program-wide state: the planning days of the open
// month, the values of the staff-count tab, the flags of the tab analyses and
// of the month commands, and the day and time label tables. It exists once,
// in Состояние_исходных_данных.
#include <string>

#include "core/month_record.h"
#include "source_data/planning_days.h"

// The staff-count tab's bound of the employee count of one group.
inline constexpr int МАКСИМУМ_СОТРУДНИКОВ_В_ГРУППЕ = 93;

struct тип_Состояние_исходных_данных {
    // The availability and the need of the open month's planning days, as the
    // last compaction left them.
    тип_Дни_планирования Дни_планирования{};

    // Program-wide values of the count edit of the staff-count tab (read by the
    // tab analyses); its lower bound is the core's
    // Минимальное_количество_сотрудников_в_группе, which the groups window sets.
    i32 Максимальное_количество_сотрудников_в_группе = МАКСИМУМ_СОТРУДНИКОВ_В_ГРУППЕ;
    u8 Количество_сотрудников_набрано = 0;
    u8 Количество_сотрудников_не_зафиксировано = 0;
    i32 Введенное_количество_сотрудников = 0;

    // Set after any edit of the need template, cleared by the marking from it.
    u8 Создан_новый_шаблон = 0;

    // Set while the tabs are refreshed at the end of the new-month and the
    // clear-schedule commands.
    u8 Идет_начало_нового_месяца = 0;
    u8 Идет_очистка_графика = 0;

    // Painting switch of the availability tab: while it is 0 every day cell of an
    // employee is shown as available, so that a tentative hand-set day off is
    // never on show while the availability test's message is.
    u8 Показывать_ручные_выходные = 1;

    // Set while the schedule wizard is on show (the wizard sets it; the tab
    // analyses read it).
    u8 Мастер_открыт = 0;
    // Set while the main window changes the page on a tab analysis's behalf.
    u8 Переход_по_анализу_вкладки = 0;

    // Label tables, filled by Заполнить_таблицы_меток_исходных_данных.
    Вектор<std::string, 1, 7> Названия_дней_недели;
    Вектор<std::string, 1, 48> Метки_получасов_шедулера;
    Вектор<std::string, 1, 12> Номера_от_1_до_12;
};

extern тип_Состояние_исходных_данных Состояние_исходных_данных;

// Puts the module's state back to its state at program start, label tables
// filled (part of the program's reset, app/program_state.h).
void Сбросить_состояние_исходных_данных();

// Fills the label tables above (part of the reset).
void Заполнить_таблицы_меток_исходных_данных();
