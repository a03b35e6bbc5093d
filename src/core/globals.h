#pragma once
// The program-wide state: the open month and its side buffers, the catalog
// support record, the month variables and the flags. Each exists once.
// Logic procedures take the records they work on as parameters where that
// keeps them testable; the windows pass these globals in.
#include <atomic>
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"

extern тип_Данные_группы_на_месяц Данные_текущей_группы;
extern тип_Данные_группы_на_месяц Расписание_на_предыдущий_месяц;
extern тип_Данные_группы_на_месяц Расписание_на_следующий_месяц;
extern тип_Запись_поддержки_каталога Запись_поддержки_каталога;

// Group identifier base of the two fill routines of a month.
extern i32 Наибольший_идентификатор_группы;

// Month variables: the open month and the current group's oldest and newest files.
extern u16 Планируемый_год;
extern u16 Планируемый_месяц;
extern u16 Год_первого_файла;
extern u16 Месяц_первого_файла;
extern u16 Год_последнего_файла;
extern u16 Месяц_последнего_файла;
extern u8 Нет_файла_данных_месяца;
extern u8 Последний_месяц_составлен;

// Counts every edit of the open month's data (raised with Данные_изменены by
// Блокировать_составленный_график), so a background task working on a copy
// can tell whether the month changed under it.
extern std::atomic<u64> Счетчик_изменений_данных;

// Flags.
extern u8 Данные_изменены;
extern u8 Данные_таблиц_изменены;
extern u8 Данные_поддержки_изменены;
extern u8 Исходные_данные_проверены;
extern u8 Можно_составлять_график;
extern u8 Идет_проверка_исходных_данных;
extern u8 Анализ_вкладок_разрешен;
extern u8 Календарь_открыт;
extern u8 Мастер_открыт;

// Tab-frame protocol: the tab name of the frame on show (the key of the
// refresh dispatcher), the shared first-paint guard (0 lets the next
// activated frame fill itself) and the fill state (0 while a fill runs; tab
// handlers act only while it is 1).
extern std::string Название_текущей_вкладки;
extern i32 Счетчик_первой_отрисовки_вкладок;
extern u8 Вкладка_заполнена;
// Page-control state of the main window.
extern u8 Переход_по_анализу_вкладки;
extern u8 Идет_удаление_последнего_месяца;

// Chosen cell of plan execution: set by the result tab with shift numbers,
// read by the additional-shift dialogs.
extern i32 Выбранный_день;
extern i32 Заменяемый_сотрудник;

// Alternation of calendar weeks in the result grids: 0 for the days of the
// month's first week (Monday to Sunday), then 1, 0, ... changing after each
// Sunday. Rewritten by every fill of a result grid by employee and day.
extern Вектор<u16, 1, 31> Вектор_чередования_недель;

// Label tables, filled once at start-up.
extern Вектор<std::string, 1, 12> Названия_месяцев_шедулера;
extern Вектор<std::string, 1, 7> Названия_дней_недели;
extern Вектор<std::string, 1, 48> Метки_получасов_шедулера;
extern Вектор<std::string, 1, 12> Номера_от_1_до_12;
void Заполнить_таблицы_меток();

// Puts every global back to its state at program start (used by tests).
void Сбросить_глобальное_состояние();

// Replacement of absent employees: the absent employee and the day chosen on
// the replacement tab (Выбранный_день above), 1 while its candidate form runs,
// and 1 after the form made a replacement or gave the day off (until the next
// click on the tab's table).
extern i32 Отсутствующий_сотрудник;
extern u8 Диалог_замены_открыт;
extern u8 Замена_выполнена;
