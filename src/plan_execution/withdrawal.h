#pragma once
// The logic of the tab "Замены на рабочих местах": the marks of the employees
// left without a workplace when workplaces are unavailable on some days, the
// texts and colours of the tab's cells, the candidates whose place a marked
// employee may take on his day, and the re-seating itself.
#include <optional>
#include <string>
#include <vector>

#include "core/month_record.h"
#include "core/support_record.h"
#include "plan_execution/release_replacement.h"

// The workplaces chosen as absent in the exclusion form: 0 = absent, 1 = not.
using тип_Отсутствующие_рабочие_места = Вектор<u8, 1, 84>;

// The withdrawal's program-wide state is in plan_execution/plan_execution_state.h.

// Marks every employee-day of days Первый_день_замены_на_рабочих_местах ..
// Последний_день_замены_на_рабочих_местах planned at an absent workplace,
// clearing every other mark of the month, then sets every workplace back to
// "not absent".
void Разметка_матрицы_оставшихся_без_рабочих_мест(тип_Данные_группы_на_месяц& м,
                                                 тип_Отсутствующие_рабочие_места& отсутствующие);
// Any mark of employees 1..Количество_сотрудников on days 1..Количество_дней_месяца.
bool Есть_оставшиеся_без_рабочего_места(const тип_Данные_группы_на_месяц& м);
void Очистить_оставшихся_без_рабочего_места(тип_Данные_группы_на_месяц& м);

// The tab's day cell (e, d): " " and the shift, a sick day's -1 included,
// unless the day is off or was handed over (availability 3 or 4); else empty.
std::string Текст_ячейки_изъятия(const тип_Данные_группы_на_месяц& м, int e, int d);

// Colours of the tab's day cells as 0xRRGGBB.
namespace цвета_изъятия {
inline constexpr u32 ОБЫЧНАЯ = 0x8DE78D;
inline constexpr u32 ОТМЕЧЕНА = 0xDA242C;
inline constexpr u32 ТЕКУЩАЯ = 0x40913F;
inline constexpr u32 ФОРМА_ОТКРЫТА = 0x1B521B;
}  // namespace цвета_изъятия

// Fill colour of the day cell (e, d): marked or not, then the grid's current
// cell, then the cell whose re-seating form is open.
u32 Цвет_ячейки_изъятия(const тип_Данные_группы_на_месяц& м, int e, int d, bool текущая, bool форма_открыта);

// What a double click on the day cell (e, d) does.
enum class Действие_щелчка_изъятия { Ничего, Форма_переселения, Показать_рабочее_место };
// A marked cell opens the re-seating form while it still has a shift and a
// workplace (an additional-shift hand-over may have zeroed them and kept the
// mark: then nothing happens); an unmarked cell with a shift at workplace
// 1..Количество_рабочих_мест shows that workplace; anything else does nothing.
Действие_щелчка_изъятия Действие_щелчка_по_ячейке_изъятия(const тип_Данные_группы_на_месяц& м, int e, int d);

// The standard length in minutes of shift s in the group of employee e;
// nullopt when the catalog holds no group of his id. In the candidates' table
// an employee whose length is unknown, or any employee when the receiver's
// is, is no candidate unless the length criterion is off.
std::optional<int> Продолжительность_смены_сотрудника(const тип_Данные_группы_на_месяц& м,
                                                      const тип_Запись_поддержки_каталога& п, int e, int s);

// Employee e (shift s_e on day d, standard length L_e minutes) may be released
// for a receiver whose shift lasts L_r minutes: he works that day, is not left
// without a workplace himself, and his shift is not longer than the
// receiver's unless Отменить_критерий_продолжительности_смен is 1.
bool Кандидат_на_освобождение(const тип_Данные_группы_на_месяц& м, int e, int d, int s_e, int L_e, int L_r);

// One row of the re-seating candidate table.
struct тип_Кандидат_на_освобождение {
    i32 Сотрудник = 0;
    i32 Смена = 0;
    i32 Количество_освобождений = 0;
};
// The candidates sorted by the shared candidate sort, fewer releases first.
void Сортировка_кандидатов_на_освобождение(std::vector<тип_Кандидат_на_освобождение>& кандидаты);
// The candidates whose place receiver r may take on day d, in employee order
// before the sort.
std::vector<тип_Кандидат_на_освобождение> Таблица_кандидатов_на_освобождение(const тип_Данные_группы_на_месяц& м,
                                                                              const тип_Запись_поддержки_каталога& п,
                                                                              int r, int d);

// Receiver получающий takes the shift and workplace of освобождаемый on day
// d of the open month (год, месяц), who gets the day off; the receiver's
// withdrawn seat is emptied. The sides carry the group numbers as they go
// into the journal. Appends two journal records (the receiver moved, the
// released employee freed); the caller saves the month. Every index is
// checked before anything changes (std::out_of_range).
void Замена_сотрудников_на_рабочем_месте(тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                                         const тип_Действия_плана& действия, int год, int месяц, int d,
                                         const тип_Сторона_изменения& получающий,
                                         const тип_Сторона_изменения& освобождаемый);

// Employee e as he stands on day d: his group number, his workplace with its
// group number and his shift with his own group number. Группа_не_найдена
// when the catalog holds no group of his id or of his workplace's: the
// form's actions below are refused then, before anything changes.
тип_Сторона_изменения Сторона_сотрудника_на_день(const тип_Данные_группы_на_месяц& м,
                                                  const тип_Запись_поддержки_каталога& п, int e, int d);
// The form's two actions: r takes f's place on day d (then the month is
// saved), or r gets day d off (the release saves the month).
void Переселить_на_рабочее_место(тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                                 const тип_Действия_плана& действия, int год, int месяц, int r, int f, int d);
void Предоставить_выходной_без_рабочего_места(тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                                              const тип_Действия_плана& действия, int год, int месяц, int r, int d);

// Texts of the tab and its exclusion form.
inline constexpr const char* ТЕКСТ_ТАБЛИЦА_РАБОЧИХ_МЕСТ_ОЧИЩЕНА =
    "Таблица замены рабочих мест уже очищена от выделений.";
inline constexpr const char* ТЕКСТ_НЕ_ЗАДАНА_ДАТА = "Не задана дата начала или окончания выделения.";
inline constexpr const char* ТЕКСТ_НЕ_ВЫБРАНО_РАБОЧЕЕ_МЕСТО = "Не выбрано ни одного рабочего места.";
inline constexpr const char* ТЕКСТ_НАЧАЛО_БОЛЬШЕ_КОНЦА = "Начало больше конца ..";
inline constexpr const char* ТЕКСТ_КОНЕЦ_МЕНЬШЕ_НАЧАЛА = "Конец меньше начала ..";
