#pragma once
// The core's program-wide state: the open month and its side buffers, the
// catalog support record, the month variables, the flags, the dialog texts
// and answers, and the choices of the groups windows. It exists once, in
// Состояние_ядра; the modules above keep their own state in their own
// *_state.h. Logic procedures take the records they work on as parameters
// where that keeps them testable; the windows pass these members in.
#include <atomic>
#include <set>
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"

namespace platform {
class RandomSource;
}

// The slots ticked for merging: 1 for each chosen slot.
using тип_Выбор_групп = Вектор<u32, 1, МАКС_ГРУПП>;

struct тип_Состояние_ядра {
    тип_Данные_группы_на_месяц Данные_текущей_группы;
    тип_Данные_группы_на_месяц Расписание_на_предыдущий_месяц;
    тип_Данные_группы_на_месяц Расписание_на_следующий_месяц;
    тип_Запись_поддержки_каталога Запись_поддержки_каталога;

    // Group identifier base of the two fill routines of a month.
    i32 Наибольший_идентификатор_группы = 0;

    // Month variables: the open month and the current group's oldest and newest files.
    u16 Планируемый_год = 0;
    u16 Планируемый_месяц = 0;
    u16 Год_первого_файла = 0;
    u16 Месяц_первого_файла = 0;
    u16 Год_последнего_файла = 0;
    u16 Месяц_последнего_файла = 0;
    // Kept with them from the same chain (Запомнить_цепочку_текущей_группы):
    // the current group's folder holds month files outside its chain
    // (Цепочка_месяцев::есть_месяцы_вне_цепочки).
    u8 Есть_месяцы_вне_цепочки = 0;
    // The month opened in place of the group's newest when the newest month
    // file cannot be read (core/month_opening.h; 0 when the newest one opened).
    u16 Год_открытого_вместо_последнего = 0;
    u16 Месяц_открытого_вместо_последнего = 0;
    // The month and the group the open record was read from or set up for
    // (month 0 when it is none of the group's months): a save of the record
    // writes that month's file of that group only.
    u16 Год_открытой_записи = 0;
    u16 Месяц_открытой_записи = 0;
    std::string Группа_открытой_записи;
    // The open record is a stand-in, never saved (Открыть_заготовку_месяца),
    // for a month whose file is damaged (Файл_заготовки_поврежден = 1) or missing.
    u8 Нет_файла_данных_месяца = 0;
    u8 Файл_заготовки_поврежден = 0;
    u8 Последний_месяц_составлен = 0;

    // Counts every edit of the open month's data (raised with Данные_изменены by
    // Блокировать_составленный_график), so a background task working on a copy
    // can tell whether the month changed under it. Not reset: a task started
    // before a reset compares it with the value it started from, and a counter
    // going back could make its count match again and its stale result pass.
    std::atomic<u64> Счетчик_изменений_данных{0};

    // Flags.
    u8 Данные_изменены = 0;
    u8 Данные_таблиц_изменены = 0;
    u8 Данные_поддержки_изменены = 0;
    u8 Исходные_данные_проверены = 0;
    u8 Можно_составлять_график = 0;
    u8 Идет_проверка_исходных_данных = 0;
    u8 Анализ_вкладок_разрешен = 1;
    u8 Календарь_открыт = 0;

    // Tab-frame protocol: the shared first-paint guard (0 lets the next
    // activated frame fill itself) and the fill state (0 while a fill runs; tab
    // handlers act only while it is 1).
    i32 Счетчик_первой_отрисовки_вкладок = 0;
    u8 Вкладка_заполнена = 0;
    // Set while the last month is being deleted.
    u8 Идет_удаление_последнего_месяца = 0;
    // The tab name of the frame on show: its key in the tab table (core/tabs.h),
    // by which the refresh dispatcher and the tab analyses know it.
    std::string Название_текущей_вкладки;

    // Month names, filled by Заполнить_таблицы_меток.
    Вектор<std::string, 1, 12> Названия_месяцев_шедулера;

    // The lower bound of the staff-count tab's count edit: 1 until a
    // recommendation this visit (choosing another group puts it back to 1).
    i32 Минимальное_количество_сотрудников_в_группе = 1;

    // Texts already shown about a journal that cannot be read: each view of the
    // journal reads it again, the planner hears of it once (per session).
    std::set<std::string> Сообщенные_журналы;
    // Month files already told to lie outside their group's chain (once per session).
    std::set<std::string> Сообщенные_месяцы_вне_цепочки;
    // Texts already shown of months whose groups the catalog does not hold
    // (core/month_groups_check.h): each month file is told once per session.
    std::set<std::string> Сообщенные_месяцы_с_группами_не_из_каталога;

    // Set when a recall read the remembered schedule; the recall command clears it
    // after reporting.
    u8 Запомненный_график_восстановлен = 0;

    // Width of the primary screen in pixels; the start-up code sets it after
    // the reset. It decides whether the help panels are shown by default.
    int Ширина_экрана_в_пикселях = 0;

    // The random source the personnel numbers seeded last: a source is seeded
    // once, at its first number, not at every number (null: none yet).
    const platform::RandomSource* Засеянный_источник_табельных_номеров = nullptr;
    // The sets of folders and months the issue of personnel numbers passed
    // over that the planner has heard of (per session): each is told once.
    std::set<std::string> Сообщенные_пропуски_табельных_номеров;

    // The text variables and answer bytes of the message dialogs (core/dialogs.h):
    // a caller puts the text in, a dialog with a choice leaves its answer.
    std::string Текст_сообщения_об_ошибке;
    std::string Текст_предупреждения;
    std::string Текст_информационного_сообщения;
    std::string Текст_вопроса_с_вариантами;
    std::string Текст_стандартного_вопроса_ДА_НЕТ;
    std::string Текст_подтверждения_операции;
    std::string Текст_предупреждения_с_вариантами;
    std::string Текст_простого_сообщения;
    std::string Текст_вопроса_да_прервать;
    u8 Ответ_на_стандартный_вопрос_ДА_НЕТ = 1;    // 0 = "Да", 1 = "Нет"
    u8 Ответ_на_подтверждение_операции = 0;       // 1 = confirmed
    u8 Ответ_на_вопрос_с_вариантами = 1;          // 1 = "Заменить опцию"
    u8 Ответ_на_предупреждение_с_вариантами = 1;  // 1 = "Приступить к исправлению"
    u8 Ответ_на_вопрос_да_прервать = 0;           // 1 = "Да", 0 = "Прервать" or closed
    u8 Спрашивать_о_замене_опции = 1;

    // The slot chosen in the groups window for renaming or deleting.
    u32 Номер_выбранной_группы = 1;
    // The slots ticked in the merge form.
    тип_Выбор_групп Выбранные_группы_для_объединения{};
    // Set while "Выделить все" ticks the items itself: a refused group then has
    // no tick to take back.
    u8 Подавить_переключение_отметки = 0;
};

extern тип_Состояние_ядра Состояние_ядра;

// Puts the core's state back to its state at program start, the label table
// filled. Only the program's reset (app/program_state.h) and the core's own
// tests call it; the modules above reset their own state.
void Сбросить_состояние_ядра();

// Fills the month names above (part of the reset).
void Заполнить_таблицы_меток();
