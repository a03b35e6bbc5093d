#pragma once
// Time-sheet computations: worked, night, day, weekend and overtime time of
// the employees of a month record, the month's norm and each employee's norm,
// and the sheet over several months. Every time is a count of minutes; a shift
// s starts S(s) minutes after its day's midnight and ends at E(s) = S(s) + its
// duration, which may pass 1440 (the next day). Pure logic: the records come
// in as arguments, other months are read through a reader the caller gives.
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/month_record.h"
#include "core/support_record.h"

// The group's figures a sheet is computed with.
struct тип_Параметры_табеля {
    Вектор<i32, 1, МАКС_СМЕН> Начало_смены;     // S(s)
    Вектор<i32, 1, МАКС_СМЕН> Окончание_смены;  // E(s)
    i32 Начало_ночи = 22 * 60;          // night window start on the shift's day
    i32 Окончание_ночи = 30 * 60;       // its end, counted from the same midnight (next day)
    i32 Недельные_часы = 40;            // normal working hours per week
    i32 Перерыв = 0;                    // break for rest and meals, minutes
};

// Shift times, night window, weekly hours and break of group slot `группа`.
тип_Параметры_табеля Параметры_табеля(const тип_Запись_поддержки_каталога& п, int группа);

using тип_Вектор_ночной_работы = Вектор<i32, 1, МАКС_СМЕН>;
struct тип_Вектор_работы_по_выходным {
    Вектор<i32, 1, МАКС_СМЕН> До_полуночи;
    Вектор<i32, 1, МАКС_СМЕН> После_полуночи;
};
using тип_Вектор_выходных_сотрудников = Вектор<i32, 1, МАКС_СОТРУДНИКОВ>;
using тип_Отметки_дней = Вектор<u8, 1, МАКС_ДНЕЙ>;

// Reads the current group's month (год, месяц) into `буфер`; false when the
// month has no data. Other months are always read into buffers of their own.
// A reader may raise Ошибка_файла_данных for a damaged month where the
// sheet's functions say so (Чтение_месяцев_табеля); others report it and
// give false.
using тип_Чтение_месяца = std::function<bool(int год, int месяц, тип_Данные_группы_на_месяц& буфер)>;

// --- Shifts -------------------------------------------------------------------

// Night minutes within [начало, конец): the night window is taken on every day
// the interval touches, so a shift starting after midnight gets the early
// hours of the previous night's window.
i32 Ночная_часть_промежутка(const тип_Параметры_табеля& п, i32 начало, i32 конец);
// The night part of shifts 1..количество_смен; the others 0.
тип_Вектор_ночной_работы Найти_вектор_ночной_работы_для_смен(const тип_Параметры_табеля& п, int количество_смен);
// The parts of shifts 1..количество_смен before and after midnight.
тип_Вектор_работы_по_выходным Найти_вектор_работы_по_выходным_для_смен(const тип_Параметры_табеля& п,
                                                                        int количество_смен);
// Minus the minutes the planned and the additional shift overlap; 0 when
// either is not a shift (below 1) or they do not overlap.
i32 Определение_добавки_за_доп_смену(const тип_Параметры_табеля& п, int плановая, int дополнительная);

// --- One month ----------------------------------------------------------------

// Minutes worked by e on day d (never below 0): the recorded duration less the
// break (a day changed by a replacement or release always loses it, another
// day only when longer than four breaks), less the overlap with an additional shift.
i32 Отработка_сотрудника_за_одну_смену(const тип_Данные_группы_на_месяц& м, int e, int d,
                                       const тип_Параметры_табеля& п);
// Over the days 1..n on which e has a shift.
i32 Подсчет_общего_отработанного_времени(const тип_Данные_группы_на_месяц& м, int e, int n,
                                         const тип_Параметры_табеля& п);
i32 Отработано_в_ночное_время(const тип_Данные_группы_на_месяц& м, int e, int n, const тип_Параметры_табеля& п,
                              const тип_Вектор_ночной_работы& ночь);
// Total minus night, never below 0.
i32 Отработано_в_дневное_время(i32 всего, i32 ночное);

// Days 1..n of (год, месяц) falling on a Saturday or Sunday.
тип_Отметки_дней Отметки_выходных_дней_месяца(int год, int месяц, int n);
// Weekend minutes each employee e of м, the month (год, месяц), carries into
// it: the part after midnight of the shift he himself worked on the previous
// month's last day when that day is a Saturday or Sunday (his row there found
// by Строки_в_другом_месяце; none for an employee the month before lacks).
// All 0 in the group's first data month (первый_год, первый_месяц) or when
// the previous month cannot be read.
тип_Вектор_выходных_сотрудников Выходные_из_предыдущего_месяца(const тип_Данные_группы_на_месяц& м, int год,
                                                      int месяц, int первый_год, int первый_месяц,
                                                      const тип_Параметры_табеля& п,
                                                      const тип_Чтение_месяца& читать);
// Weekend minutes of e over days 1..n, starting from his carried-in minutes.
// A shift starting on a Saturday or Sunday counts whole, except the part after
// midnight of a shift starting on day n.
i32 Отработано_по_выходным_дням(const тип_Данные_группы_на_месяц& м, int e, int n,
                                const тип_Вектор_работы_по_выходным& выходные, int год, int месяц, i32 перенос);

// Norm of the month: weekdays (Monday to Friday) × weekly hours / 5.
i32 Минутная_норма_выработки_за_текущий_месяц(int год, int месяц, int недельные_часы);
std::string Текст_нормы_выработки_на_текущий_месяц(int год, int месяц, int недельные_часы);
// False for a day off next to (within two days of) an additional-shift day.
bool День_входит_в_норму(const тип_Данные_группы_на_месяц& м, int e, int d);
// Norm of e: only the weekdays he is available (not 0 or 4) and that count.
i32 Минутная_норма_выработки_для_сотрудника_за_тек_месяц(const тип_Данные_группы_на_месяц& м, int год,
                                                         int месяц, int e, int недельные_часы);

// Everything the sheet shows for e over days 1..n of the month record м of
// (год, месяц). The norm and overtime are those of the whole month.
struct тип_Итоги_сотрудника {
    i32 Отработано = 0;
    i32 Ночное = 0;
    i32 Дневное = 0;
    i32 По_выходным = 0;
    i32 Норма = 0;
    i32 Сверхурочное = 0;  // Отработано - Норма, signed
};
// The shift vectors of one month, computed once for all its employees.
struct тип_Векторы_смен_табеля {
    тип_Вектор_ночной_работы Ночь;
    тип_Вектор_работы_по_выходным Выходные;
};
тип_Векторы_смен_табеля Векторы_смен_табеля(const тип_Параметры_табеля& п, int количество_смен);
тип_Итоги_сотрудника Итоги_сотрудника(const тип_Данные_группы_на_месяц& м, int e, int n, int год, int месяц,
                                      const тип_Параметры_табеля& п, const тип_Векторы_смен_табеля& векторы,
                                      i32 перенос);

// --- Texts ---------------------------------------------------------------------

// Hours right-aligned in `ширина_часов` characters (a negative value has its
// "-" directly before the hours), ":" and two-digit minutes.
std::string Текст_времени(i32 минуты, int ширина_часов);
// One month: worked, night, day and weekend time ("  8:00").
std::string Текст_за_месяц(i32 минуты);
// One month's overtime, signed ("  -0:30", "   5:05").
std::string Текст_отработанного_сверхурочного_за_месяц(i32 минуты);

// --- Several months --------------------------------------------------------------

struct тип_Месяц_табеля {
    int Год = 0;
    int Месяц = 0;
    bool Отмечен = false;
};
// Year and month of the first ticked entry; {0, 0} when none is ticked.
std::pair<int, int> Год_и_месяц_составления_табеля(std::span<const тип_Месяц_табеля> месяцы);

// One line per employee, matched by personnel number across months. Sums in minutes.
struct тип_Строка_табеля {
    std::string ФИО;
    i32 Идентификатор_группы = 0;
    i32 Табельный_номер = 0;
    i32 Включено_месяцев = 0;
    i32 Всего = 0;
    i32 За_месяц = 0;  // worked in the month added last
    i32 Ночное = 0;
    i32 По_выходным = 0;
    i32 Сверхурочное = 0;
};
struct тип_Табель_за_несколько_месяцев {
    std::vector<тип_Строка_табеля> Строки;
};

// A month the sheet met and could not read.
struct тип_Пропуск_табеля {
    int Год = 0;
    int Месяц = 0;
    // What the read of the damaged file said (the file and what is wrong);
    // empty when the month has no file.
    std::string Повреждение;
    // A ticked month, left out of the sheet; else a damaged month met only as
    // the month before a ticked one (for the weekend time it carries in).
    bool Отмечен = true;
    friend bool operator==(const тип_Пропуск_табеля&, const тип_Пропуск_табеля&) = default;
};

// Reads the months of one sheet through a reader that raises
// Ошибка_файла_данных for a damaged month: such a month gives false and is
// noted, with what its read said, and is not read again, so that the sheet
// tells it once, as damaged, however often it is met.
class Чтение_месяцев_табеля {
public:
    explicit Чтение_месяцев_табеля(тип_Чтение_месяца читать) : читать_(std::move(читать)) {}
    bool operator()(int год, int месяц, тип_Данные_группы_на_месяц& буфер);
    // What the read of the month said when it is damaged; nullptr otherwise.
    const std::string* Повреждение(int год, int месяц) const;
    // The damaged months met, in the order met (Отмечен false).
    const std::vector<тип_Пропуск_табеля>& Поврежденные() const { return поврежденные_; }

private:
    тип_Чтение_месяца читать_;
    std::vector<тип_Пропуск_табеля> поврежденные_;
};

void Очистка_табеля_за_несколько_месяцев(тип_Табель_за_несколько_месяцев& т);
// Adds the month (год, месяц) of record м to e's line: the line with e's
// personnel number, or a new one (an employee without a number always gets a
// line of his own, since nothing identifies him across months).
void Заполнение_строчки_табеля(const тип_Данные_группы_на_месяц& м, int e, int год, int месяц,
                               const тип_Параметры_табеля& п, const тип_Векторы_смен_табеля& векторы, i32 перенос,
                               тип_Табель_за_несколько_месяцев& т);
// Builds the sheet over the ticked months in list order, each month read
// through `читать` into a buffer of its own (the open month is not touched);
// `читать` may raise Ошибка_файла_данных for a damaged month
// (Чтение_месяцев_табеля). Returns the ticked months that could not be read,
// which are left out, in list order, then each damaged month met only as the
// month before a ticked one; each month once.
std::vector<тип_Пропуск_табеля> Заполнение_табеля_за_несколько_месяцев(
    std::span<const тип_Месяц_табеля> месяцы, const тип_Параметры_табеля& п, int первый_год, int первый_месяц,
    const тип_Чтение_месяца& читать, тип_Табель_за_несколько_месяцев& т);

// Texts of a line: hours in 4 characters, overtime signed in 5.
std::string Текст_всего_отработано_за_несколько_месяцев(const тип_Строка_табеля& с);
std::string Текст_дневного_времени_за_несколько_месяцев(const тип_Строка_табеля& с);
std::string Текст_ночное_время_за_несколько_месяцев(const тип_Строка_табеля& с);
std::string Текст_по_выходным_за_несколько_месяцев(const тип_Строка_табеля& с);
std::string Текст_сверхурочное_время_за_несколько_месяцев(const тип_Строка_табеля& с);
