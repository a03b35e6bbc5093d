#pragma once
// The time-sheet tab's texts: the list of composed months, the weekly-hours
// check, the three grid layouts and the rows of a sheet.
#include <optional>
#include <string>
#include <vector>

#include "core/support_record.h"
#include "plan_execution/time_sheet.h"

// The longest list there is: a group's chain holds at most МЕСЯЦЕВ_ЦЕПОЧКИ
// months, the merged pseudo-group's months lie in the merged-schedule table's
// years.
inline constexpr int МАКС_МЕСЯЦЕВ_ТАБЕЛЯ = (ПОСЛЕДНИЙ_ГОД_ОБЪЕДИНЕНИЙ - ПЕРВЫЙ_ГОД_ОБЪЕДИНЕНИЙ + 1) * 12;
static_assert(МАКС_МЕСЯЦЕВ_ТАБЕЛЯ >= МЕСЯЦЕВ_ЦЕПОЧКИ);
inline constexpr int МИН_НЕДЕЛЬНЫХ_МИНУТ = 960;    // 16 hours
inline constexpr int МАКС_НЕДЕЛЬНЫХ_МИНУТ = 4320;  // 72 hours

// The composed months among the group's months (ascending as year·100 +
// month, the files that are there: a month missing inside them is never
// offered), the newest left out when it is not composed. Never more than
// МАКС_МЕСЯЦЕВ_ТАБЕЛЯ: a longer list keeps its newest months.
std::vector<тип_Месяц_табеля> Список_месяцев_для_табеля(const std::vector<int>& месяцы, bool последний_составлен);
// The same over the current group's chain of months (Цепочка_месяцев_группы)
// and whether its newest month is composed (Последний_месяц_составлен).
std::vector<тип_Месяц_табеля> Список_месяцев_для_табеля_текущей_группы();
// Item text of the check list: the year, two blanks and the month's name.
std::string Текст_месяца_табеля(const тип_Месяц_табеля& м);
// What the planner is told of a ticked month a several-months sheet leaves
// out: a damaged one as damaged, followed by what its read said (the file and
// what is wrong); one without a file as not found (for the merged
// pseudo-group: not composed yet).
std::string Текст_пропуска_табеля(const тип_Пропуск_табеля& п, bool объединенный);

// The hours of the edit when they lie within 16..72, else nothing.
std::optional<int> Проверка_недельной_продолжительности(const std::string& текст);
extern const std::string ТЕКСТ_НЕДЕЛЬНАЯ_ПРОДОЛЖИТЕЛЬНОСТЬ_ИЗМЕНЕНА;
extern const std::string ТЕКСТ_НЕДЕЛЬНАЯ_ПРОДОЛЖИТЕЛЬНОСТЬ_БЕЗ_ИЗМЕНЕНИЯ;
extern const std::string ТЕКСТ_НЕВЕРНАЯ_НЕДЕЛЬНАЯ_ПРОДОЛЖИТЕЛЬНОСТЬ;

enum class Вид_табеля { Половина_месяца, Весь_месяц, Несколько_месяцев };

// A grid layout: captions and widths of the columns (0 = the default width).
struct тип_Шапка_табеля {
    int Фиксированных_столбцов = 1;
    int Ширина_по_умолчанию = 40;
    std::vector<std::string> Заголовки;
    std::vector<int> Ширины;
};
тип_Шапка_табеля Шапка_табеля(Вид_табеля вид, int дней_месяца);

// Worked time of one day as hours and minutes of two digits at least ("08:30").
std::string Текст_дня_табеля(i32 минуты);
// The cells of employee e in a one-month sheet over days 1..n (n = 15 for the
// first half); with_overtime adds the overtime column.
std::vector<std::string> Строка_табеля_за_месяц(const тип_Данные_группы_на_месяц& м,
                                                const тип_Запись_поддержки_каталога& п, int e, int n,
                                                const тип_Итоги_сотрудника& итоги,
                                                const тип_Параметры_табеля& параметры, bool сверхурочное);
// The cells of line r of a several-months sheet.
std::vector<std::string> Строка_табеля_за_несколько_месяцев(const тип_Строка_табеля& с, int r,
                                                            const тип_Запись_поддержки_каталога& п,
                                                            bool объединенный);
