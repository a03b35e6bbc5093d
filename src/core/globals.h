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
// The month opened by Последний_файл_с_данными when the newest month file is
// damaged (0 when the newest one opened).
extern u16 Год_открытого_вместо_последнего;
extern u16 Месяц_открытого_вместо_последнего;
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
extern Вектор<u16, 1, МАКС_ДНЕЙ> Вектор_чередования_недель;

// Label tables, filled once at start-up.
extern Вектор<std::string, 1, 12> Названия_месяцев_шедулера;
extern Вектор<std::string, 1, 7> Названия_дней_недели;
extern Вектор<std::string, 1, 48> Метки_получасов_шедулера;
extern Вектор<std::string, 1, 12> Номера_от_1_до_12;
void Заполнить_таблицы_меток();

// The staff-count tab's bound of the employee count of one group.
inline constexpr int МАКСИМУМ_СОТРУДНИКОВ_В_ГРУППЕ = 93;

// Program-wide values of the count edit of the staff-count tab (read by the
// tab analyses).
extern i32 Минимальное_количество_сотрудников_в_группе;   // 1 until a recommendation this visit
extern i32 Максимальное_количество_сотрудников_в_группе;  // МАКСИМУМ_СОТРУДНИКОВ_В_ГРУППЕ
extern u8 Количество_сотрудников_набрано;
extern u8 Количество_сотрудников_не_зафиксировано;
extern i32 Введенное_количество_сотрудников;

// Set after any edit of the need template, cleared by the marking from it.
extern u8 Создан_новый_шаблон;

// Set while the tabs are refreshed at the end of the new-month and the
// clear-schedule commands.
extern u8 Идет_начало_нового_месяца;
extern u8 Идет_очистка_графика;

// Painting switch of the availability tab: while it is 0 every day cell of an
// employee is shown as available, so that a tentative hand-set day off is
// never on show while the availability test's message is. Initially 1.
extern u8 Показывать_ручные_выходные;

// Display mode of the workplaces tab, kept for the whole program run:
// 1 = the schedule with workplace names, 0 = the distribution by workplaces.
// The manager tab's double click acts only in mode 1.
extern u8 Показывать_график_с_рабочими_местами;

// The return code of the solve form's last exchange (0: accepted, or no
// exchange since the form was shown). Closing the form with a code other than
// 0 clears the month.
extern i32 Код_возврата;

// Set when a recall read the remembered schedule; the recall command clears it
// after reporting.
extern u8 Запомненный_график_восстановлен;

// Width of the primary screen in pixels; the start-up code sets it. It decides
// whether the help panels are shown by default.
extern int Ширина_экрана_в_пикселях;

// The text variables and answer bytes of the message dialogs (core/dialogs.h):
// a caller puts the text in, a dialog with a choice leaves its answer.
extern std::string Текст_сообщения_об_ошибке;
extern std::string Текст_предупреждения;
extern std::string Текст_информационного_сообщения;
extern std::string Текст_вопроса_с_вариантами;
extern std::string Текст_стандартного_вопроса_ДА_НЕТ;
extern std::string Текст_подтверждения_операции;
extern std::string Текст_предупреждения_с_вариантами;
extern std::string Текст_простого_сообщения;
extern std::string Текст_вопроса_да_прервать;
extern u8 Ответ_на_стандартный_вопрос_ДА_НЕТ;    // 0 = "Да", 1 = "Нет"
extern u8 Ответ_на_подтверждение_операции;       // 1 = confirmed
extern u8 Ответ_на_вопрос_с_вариантами;          // 1 = "Заменить опцию"
extern u8 Ответ_на_предупреждение_с_вариантами;  // 1 = "Приступить к исправлению"
extern u8 Ответ_на_вопрос_да_прервать;           // 1 = "Да", 0 = "Прервать" or closed
extern u8 Спрашивать_о_замене_опции;

// Puts every global back to its state at program start (used by tests).
void Сбросить_глобальное_состояние();

// The schedule wizard's state (Мастер_открыт above is read by the tab analyses).
extern u8 Мастер_изменил_данные;                    // the month is saved when the wizard closes
extern i32 Группа_мастера;                          // Номер_текущей_группы when the wizard showed
extern i32 Флажки_выходных_мастера_готовы;          // the weekend boxes act only while >= 1
extern u8 Изменены_параметры_смен_в_мастере;        // shift count or days off changed in the wizard
extern i32 Рекомендованное_количество_мастера;
extern i32 Минимальное_количество_мастера;
extern u8 Поле_количества_сотрудников_не_проверено; // the employee-count field awaits its check
// Puts the wizard's state above back to its start values (part of the reset above).
void Сбросить_состояние_мастера();

// Replacement of absent employees: the absent employee and the day chosen on
// the replacement tab (Выбранный_день above), 1 while its candidate form runs,
// and 1 after the form made a replacement or gave the day off (until the next
// click on the tab's table).
extern i32 Отсутствующий_сотрудник;
extern u8 Диалог_замены_открыт;
extern u8 Замена_выполнена;
