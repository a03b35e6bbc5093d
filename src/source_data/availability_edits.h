#pragma once
// The availability table as its tab shows it, and the edits made on the tab
// and in its two dialogs (vacations and weekday refusals of one employee;
// days under replacement in a computed month). Pure functions of the month
// record; the forms show the messages and refresh the grid.
#include <array>
#include <optional>
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"
#include "source_data/correction_cascade.h"
#include "source_data/planning_days.h"
#include "source_data/refusal.h"

// Fill colours of the availability grid, 0xRRGGBB.
namespace цвета_доступности {
inline constexpr u32 ДОСТУПЕН = 0x317510;
inline constexpr u32 ОТПУСК = 0xDA242C;
inline constexpr u32 НЕ_ПЛАНИРУЕТСЯ = 0x800080;
inline constexpr u32 ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ = 0xFF69B3;
inline constexpr u32 РУЧНОЙ_ВЫХОДНОЙ = 0xFF0000;
inline constexpr u32 ПОД_ЗАМЕНУ = 0xFECD77;       // codes 2, 3 and 4
inline constexpr u32 НОВЫЙ_РУЧНОЙ_ВЫХОДНОЙ = 0xFFA6CA;  // the moment a hand-set day off is accepted
inline constexpr u32 СТОЛБЕЦ_РУЧНАЯ = 0xB3D868;
}  // namespace цвета_доступности

// ---- The grid ------------------------------------------------------------

// Fill of employee e's cell of day d (0 when no rule gives one). While
// показывать_ручные is false every day but those under replacement looks available.
u32 Цвет_дня_доступности(const тип_Данные_группы_на_месяц& м, int e, int d, bool показывать_ручные);
// The number of employees available on day d (code above 0, read signed).
int Доступно_сотрудников(const тип_Данные_группы_на_месяц& м, int d);
// Of those, the ones who work shift s.
int Доступно_в_смену(const тип_Данные_группы_на_месяц& м, int d, int s);
// A count of a header row: one blank before numbers below 10.
std::string Метка_количества(int n);

// ---- The tab -------------------------------------------------------------

inline constexpr int МАКС_РУЧНЫХ_ВЫХОДНЫХ = 27;

// e's hand-set days off among days 1..D.
int Количество_ручных_выходных(const тип_Данные_группы_на_месяц& м, int e);
// The group's-first-month rule of granting a status: in that month the
// recommended employee count must be computed and fixed first.
std::optional<тип_Отказ> Запрет_изменения_статусов(const тип_Данные_группы_на_месяц& м,
                                                    const тип_Запись_поддержки_каталога& п,
                                                    const тип_Место_месяца& место);
// Why e cannot get the hand-set day-off status, or nothing.
std::optional<тип_Отказ> Запрет_ручной_расстановки(const тип_Данные_группы_на_месяц& м, int e);
// Every planned day of employees 1..N is available and nobody has the hand-set status.
bool Таблица_доступности_очищена(const тип_Данные_группы_на_месяц& м);
// Every planned day of every employee slot := available; the hand-set
// statuses are dropped. Weekday refusals are left to Аннулировать_отказы_по_дням_недели.
void Очистить_таблицу_доступности(тип_Данные_группы_на_месяц& м);
// Every weekday refusal := 0 (nothing is carried into the next month).
void Аннулировать_отказы_по_дням_недели(тип_Данные_группы_на_месяц& м);

// ---- Vacations and weekday refusals of one employee ----------------------

inline constexpr int МАКС_НЕРАБОЧИХ_ДНЕЙ_НЕДЕЛИ = 6;
// Ticked weekdays, [1..7] Monday..Sunday ([0] unused).
using тип_Дни_отказа = std::array<bool, 8>;

// Weekdays on which the organisation does not work.
int Нерабочих_дней_недели(const тип_Данные_группы_на_месяц& м);
// 1 <= начало <= конец <= дней.
bool Период_верен(int начало, int конец, int дней);
// Every planned day of e has a code of 1 or more (read signed).
bool Все_плановые_дни_доступны(const тип_Данные_группы_на_месяц& м, int e);
// e's row reset (planned days 1, others 0), his weekday refusals 0, his
// competence column brought to the ordinary state.
void Сбросить_доступность_сотрудника(тип_Данные_группы_на_месяц& м, int e);
// e's weekday refusals := the ticked days; each of his days on such a weekday
// whose code is not 0 := 65535; his competence column to the ordinary state.
void Перестроить_отказы_по_дням_недели(тип_Данные_группы_на_месяц& м, int год, int месяц, int e,
                                       const тип_Дни_отказа& дни);
// e's row reset, weekday refusals rebuilt, the vacation (if any) set to 0,
// then the month tested. A refused change is rolled back whole: availability,
// weekday refusals and e's competence column are as before.
bool Установить_недоступность(тип_Данные_группы_на_месяц& м, тип_Дни_планирования& дп, int год, int месяц, int e,
                              std::optional<std::pair<int, int>> отпуск, const тип_Дни_отказа& дни);

// ---- Days under replacement ----------------------------------------------

// e's days under replacement (code 2) on planned days := available, his days
// that are not planned := 0. True when he had such a day.
bool Снять_дни_под_замену(тип_Данные_группы_на_месяц& м, int e);
// His days under replacement taken back, then every planned day начало..конец
// that is available := under replacement (other codes stay). When no planned
// day of the period is available (or already under replacement) nothing
// changes and the answer is false.
bool Установить_дни_под_замену(тип_Данные_группы_на_месяц& м, int e, int начало, int конец);
// Есть_дни_под_замену := 1 while some employee has a code 2, 3 or 4, else 0.
void Обновить_признак_дней_под_замену(тип_Данные_группы_на_месяц& м);

// ---- Texts ---------------------------------------------------------------

inline constexpr const char* ТЕКСТ_ГРАФИК_РАССЧИТАН =
    "График за этот месяц уже рассчитан. Редактирование этих данных невозможно.";
inline constexpr const char* ТЕКСТ_НЕРАБОЧИЙ_ДЕНЬ = "Редактирование нерабочих дней на этой вкладке невозможно.";
inline constexpr const char* ТЕКСТ_ПРЕЖДЕ_ЗАФИКСИРОВАТЬ =
    "Прежде чем установить эту отметку, нужно подсчитанное (или отредактированное) количество сотрудников "
    "зафиксировать.";
inline constexpr const char* ТЕКСТ_РУЧНАЯ_ДВА_ПОДРЯД =
    "Нельзя для сотрудника желающего два выходных только подряд назначать выходные в ручном режиме. Сначала "
    "снимите для него такую отметку.";
inline constexpr const char* ТЕКСТ_РУЧНАЯ_СОКРАЩЕННЫЙ =
    "Нельзя для сотрудника с сокращенной продолжительностью рабочего времени назначать выходные в ручном "
    "режиме. Сначала снимите для него такую отметку.";
inline constexpr const char* ТЕКСТ_РУЧНАЯ_СЛИШКОМ_МНОГО =
    "Слишком много сотдудников для установки им выходных в ручном режиме.";
inline constexpr const char* ТЕКСТ_СОКРАЩЕННЫЙ_ОТПУСК =
    "Этот сотрудник работает в режиме сокраценного рабочего времени. Его отпуск разбивать на части нельзя.";
inline constexpr const char* ТЕКСТ_ТАБЛИЦА_УЖЕ_ОЧИЩЕНА = "Таблица доступности уже полностью очищена.";
inline constexpr const char* ТЕКСТ_ОЧИСТИТЬ_ТАБЛИЦУ = "Вы действительно хотите очистить «Таблицу доступности»?";
inline constexpr const char* ТЕКСТ_ОТКАЗЫ_АННУЛИРОВАНЫ =
    "Информация о днях отказов сотрудников от работы, начиная с текущего месяца, анулирована и поэтому "
    "переноситься на следующий месяц не будет.";
// The error on the hand-set day off beyond the limit.
std::string Текст_предела_ручных_выходных();
// The question about a substitute who gets hand-set days off.
std::string Текст_снять_статус_подменного(int e);

inline constexpr const char* ТЕКСТ_ШЕСТЬ_НЕРАБОЧИХ_ДНЕЙ =
    "Максимальное количество не рабочих дней в неделю, включая выходные = 6. Это число для данного сотрудника "
    "превышено.";
inline constexpr const char* ТЕКСТ_НЕ_ЗАДАН_КОНЕЦ_ОТПУСКА = "Не задан конец отпуска.";
inline constexpr const char* ТЕКСТ_НЕ_ЗАДАНО_НАЧАЛО_ОТПУСКА = "Не задано начало отпуска.";
inline constexpr const char* ТЕКСТ_ОТКАЗЫ_ПРИ_ДВУХ_ПОДРЯД =
    "Для этого сотрудника установлено правило - «Два выходных только подряд». В этом случае, отказ от работы "
    "по некоторым дням недели недопустим. Сначала на вкладке «Количество сотрудников» снимите такую отметку "
    "для этого сотрудника.";
inline constexpr const char* ТЕКСТ_ИТАК_ВСЕ_ДНИ_РАБОЧИЕ = "У этого сотрудника итак все дни рабочие.";
inline constexpr const char* ТЕКСТ_ВСЕ_ДНИ_РАБОЧИЕ_С_ОТКАЗАМИ =
    "Отсутствовали данные для установки. Все дни для этого сотрудника в текущем месяце будут рабочими. "
    "Информация о днях отказов сотрудника от работы, начиная с текущего месяца, анулирована и поэтому "
    "переноситься на следующий месяц не будет.";
inline constexpr const char* ТЕКСТ_ВСЕ_ДНИ_РАБОЧИЕ =
    "Отсутствовали данные для установки. Все дни для этого сотрудника в текущем месяце будут рабочими.";
inline constexpr const char* ТЕКСТ_НЕВЕРНЫЙ_ОТПУСК = "Не верно заданы диапаноны отпуска ...";
inline constexpr const char* ТЕКСТ_ОТПУСК_УСТАНОВЛЕН = "Время отпуска для этого сотрудника установлено.";
inline constexpr const char* ТЕКСТ_ОТКАЗЫ_УСТАНОВЛЕНЫ = "Дни отказа от работы для этого сотрудника установлены.";

inline constexpr const char* ТЕКСТ_РУЧНОЙ_БЕЗ_УСЛОВНЫХ_ОТПУСКОВ =
    "Для сотрудников с ручной расстановкой выходных, отмеченных иконкой «Кисть руки», недопустимо "
    "устанавливать условные отпуска.";
inline constexpr const char* ТЕКСТ_НЕ_ЗАДАН_КОНЕЦ_ПЕРИОДА = "Не задан конец периода времени.";
inline constexpr const char* ТЕКСТ_НЕ_ЗАДАНО_НАЧАЛО_ПЕРИОДА = "Не задано начало периода времени.";
inline constexpr const char* ТЕКСТ_НЕВЕРНЫЙ_ПЕРИОД_ЗАМЕНЫ = "Не верно заданы диапаноны дат под замену ...";
inline constexpr const char* ТЕКСТ_ВРЕМЯ_ПОД_ЗАМЕНУ_УСТАНОВЛЕНО = "Время под замену для этого сотрудника установлено.";
inline constexpr const char* ТЕКСТ_НЕТ_ДНЕЙ_ДЛЯ_ЗАМЕНЫ =
    "Ни один день заданного периода не может быть установлен под замену: в этом периоде у сотрудника нет "
    "плановых дней, в которые он доступен.";
inline constexpr const char* ТЕКСТ_ДНИ_ПОД_ЗАМЕНУ_СНЯТЫ =
    "Отсутствовали данные для установки дней под замену. Все дни для этого сотрудника не отмечены, как под "
    "замену (дни условного отпуска).";
inline constexpr const char* ТЕКСТ_ДНИ_ПОД_ЗАМЕНУ_СНЯТЫ_КРОМЕ_ЗАМЕНЕННЫХ =
    "Отсутствовали данные для установки дней под замену. Все дни для этого сотрудника не отмечены, как под "
    "замену (дни условного отпуска), кроме тех дней по которым замена уже была произведена.";
inline constexpr const char* ТЕКСТ_НЕТ_УСЛОВНЫХ_ОТПУСКОВ = "У этого сотрудника итак нет дней условного отпуска.";
inline constexpr const char* ТЕКСТ_НЕТ_УСЛОВНЫХ_ОТПУСКОВ_КРОМЕ_ЗАМЕНЕННЫХ =
    "У этого сотрудника итак нет дней условного отпуска, кроме тех дней по которым замена уже была "
    "произведена.";
