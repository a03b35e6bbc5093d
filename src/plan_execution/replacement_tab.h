#pragma once
// The logic of the tab "Замена сотрудников": the texts and colours of its day
// cells, which cells open the candidate form, the neighbouring month the form
// needs on the month's first and last day, and the marks of the days that will
// need a replacement.
#include <string>

#include "core/month_record.h"
#include "plan_execution/time_sheet.h"

// Colours of the day cells as 0xRRGGBB.
namespace цвета_замены {
inline constexpr u32 ОБЫЧНАЯ = 0xF6BD82;
inline constexpr u32 ОТМЕЧЕНА = 0xDA242C;
inline constexpr u32 ПОД_ЗАМЕНУ = 0xFFF5C6;  // availability 2, 3 or 4
inline constexpr u32 ТЕКУЩАЯ = 0xDD8248;
inline constexpr u32 ДИАЛОГ_ОТКРЫТ = 0x9F310C;
}  // namespace цвета_замены

// Text of the cell of employee e on day d: " " and the shift when he works
// and the day is neither replaced (3) nor covered by an additional shift (4).
std::string Текст_ячейки_замены(const тип_Данные_группы_на_месяц& м, int e, int d);

// What the painting of a day cell depends on besides the month.
struct тип_Состояние_таблицы_замены {
    int текущий_сотрудник = 0, текущий_день = 0;  // the grid's current cell
    int сотрудник_щелчка = 0, день_щелчка = 0;    // the cell of the last double click
    bool диалог_открыт = false;                   // Диалог_замены_открыт
    bool замена_выполнена = false;                // Замена_выполнена
};
// The fill colour of the day cell (e, d); each later rule overrides an earlier.
u32 Цвет_ячейки_замены(const тип_Данные_группы_на_месяц& м, const тип_Состояние_таблицы_замены& с, int e, int d);

// True when a double click on (e, d) may replace e: he works that day (shift
// 1 or more) and the day is neither replaced (3) nor covered by an additional
// shift (4).
bool Ячейка_открывает_замену(const тип_Данные_группы_на_месяц& м, int e, int d);

// Texts of the tab's messages.
inline constexpr const char* ТЕКСТ_ПЕРВЫЙ_ДЕНЬ_ГРАФИКА =
    "Это самый первый день составленного графика работы сотрудников. Предполагается, что в "
    "предыдущем месяце никто не работал.";
inline constexpr const char* ТЕКСТ_НЕТ_СЛЕДУЮЩЕГО_МЕСЯЦА =
    "Еще не построен график работы на следующий месяц. Постройте его. Тогда можно будет сделать "
    "замену заболевшему сотруднику.";
inline constexpr const char* ТЕКСТ_ТАБЛИЦА_УЖЕ_ОЧИЩЕНА = "Таблица замены сотрудников уже очищена от выделений.";
inline constexpr const char* ТЕКСТ_ОЧИСТИТЬ_ТАБЛИЦУ = "Вы действительно хотите очистить таблицу от выделений?";
inline constexpr const char* ТЕКСТ_НИКТО_НЕ_ВЫДЕЛЕН = "Не выделенно ни одного сотрудника.";
inline constexpr const char* ТЕКСТ_НАЧАЛО_БОЛЬШЕ_ОКОНЧАНИЯ = "Начало больше окончания ..";
inline constexpr const char* ТЕКСТ_ОКОНЧАНИЕ_МЕНЬШЕ_НАЧАЛА = "Окончание меньше начала ..";

// A month in which nobody worked, standing before the open month (год, месяц)
// as its previous month: the previous calendar month's length, the open
// month's employees and personnel numbers, every shift 0.
void Сделать_пустой_предыдущий_месяц(тип_Данные_группы_на_месяц& буфер, const тип_Данные_группы_на_месяц& м,
                                     int год, int месяц);

// Where the open month stands among the current group's files.
struct тип_Месяц_замены {
    int год = 0, месяц = 0;                // the open month
    int первый_год = 0, первый_месяц = 0;  // the group's first data month
    bool первый() const { return год == первый_год && месяц == первый_месяц; }
};

// Makes the neighbouring month that the candidate form reads on day d ready:
// on day 1 the previous month (the first data month shows the warning and
// gets an empty one; so does a later month whose previous file is missing),
// on the last day the next month (without a file the error is shown and false
// returned). Other days need nothing. The months go into the side buffers,
// never into the open month.
bool Подготовить_соседний_месяц(const тип_Данные_группы_на_месяц& м, const тип_Месяц_замены& где, int d,
                                тип_Данные_группы_на_месяц& предыдущий, тип_Данные_группы_на_месяц& следующий,
                                const тип_Чтение_месяца& читать);

// Marks every working or sick day (shift not 0) of days
// Первый_день_выделения..Последний_день_выделения of the employees chosen in
// Выделение_сотрудников (0 = chosen) for replacement, after clearing every
// former mark. False, and nothing changed, when nobody is chosen.
bool Выделить_дни_для_замены(тип_Данные_группы_на_месяц& м);
// Any mark of employees 1..Количество_сотрудников on days 1..Количество_дней_месяца.
bool Есть_отметки_для_замены(const тип_Данные_группы_на_месяц& м);
void Очистить_отметки_для_замены(тип_Данные_группы_на_месяц& м);

// Text of item k (day k) of the marking form's day lists: five blanks before
// a day below 10, three before the others.
std::string Текст_дня_списка(int день);
