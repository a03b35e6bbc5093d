#pragma once
// Texts, marks and colours of the result grids built on the workplaces: the
// employees x days schedule with workplace names, the employees x workplaces
// distribution of days, and the manager's workplaces x days grids, one per
// shift. Pure functions of the month record, testable without widgets.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/month_record.h"
#include "core/support_record.h"

// Name of workplace w; in a merged month followed directly by "[", the
// number of the workplace's group and "]".
std::string Название_рабочего_места_в_таблице(const тип_Данные_группы_на_месяц& м,
                                              const тип_Запись_поддержки_каталога& п, int w);

// --- The workplaces tab ---------------------------------------------------

// Cell of employee e on day d in the schedule mode: empty without a workplace;
// for a handed-over shift the workplace the employee had (in a merged month
// with the group of the colleague who took it); else the workplace's name.
std::string Ячейка_графика_с_рабочими_местами(const тип_Данные_группы_на_месяц& м,
                                              const тип_Запись_поддержки_каталога& п, int e,
                                              int d);
// True when the shift of employee e on day d was handed over to a colleague.
bool Смена_передана_коллеге(const тип_Данные_группы_на_месяц& м, int e, int d);
// "ФИО заменившего сотрудника: " and the colleague who took the shift of e on d.
std::string Текст_о_заменившем_сотруднике(const тип_Данные_группы_на_месяц& м,
                                          const тип_Запись_поддержки_каталога& п, int e, int d);

// Days employee e spends at each workplace: element w - 1 for workplace w,
// w = 1..Количество_рабочих_мест.
std::vector<int> Подсчет_распределения_по_рабочим_местам(const тип_Данные_группы_на_месяц& м,
                                                        int e);
// Header of workplace column w: three blanks before numbers below 10, else one.
std::string Заголовок_столбца_рабочего_места(int w);

namespace цвета_рабочих_мест {
inline constexpr u32 НЕЧЕТНЫЙ_СТОЛБЕЦ = 0x74A2F7;
inline constexpr u32 ЧЕТНЫЙ_СТОЛБЕЦ = 0x84C9F6;
inline constexpr u32 ПЕРЕДАННАЯ_СМЕНА = 0xFECD77;
}  // namespace цвета_рабочих_мест

// Fill of the grid cell in the given column (the column, not the day).
u32 Цвет_ячейки_с_рабочими_местами(const тип_Данные_группы_на_месяц& м, int e, int столбец,
                                   bool режим_графика);

// --- The manager's tab ------------------------------------------------------

// Cell of workplace w on day d in shift s: the employee sitting there (see
// the tab's rules for merged months), empty when nobody sits there.
std::string Ячейка_для_руководителя(const тип_Данные_группы_на_месяц& м,
                                    const тип_Запись_поддержки_каталога& п, int w, int d, int s);
// The colleague whose shift s the employee at workplace w works on day d as an
// additional shift, or 0 when the cell is not such a cell.
int Замененный_в_ячейке_для_руководителя(const тип_Данные_группы_на_месяц& м, int w, int d,
                                        int s);
// "ФИО замененного сотрудника: " and colleague r.
std::string Текст_о_замененном_сотруднике(const тип_Данные_группы_на_месяц& м,
                                          const тип_Запись_поддержки_каталога& п, int r);
// Fill of the manager grid cell of shift s (1..4) in the given column.
u32 Цвет_ячейки_для_руководителя(int s, int столбец, bool отмечена);

// Checks the shift count of the month: 1..4, else an index error.
void Проверить_количество_смен(int смен);

// The manager's schedule of the month as an XHTML document (UTF-8, lines
// ending with CR LF): one table per shift, workplaces x days. Every name is
// escaped for HTML.
std::string Текст_графика_для_руководителя(const тип_Данные_группы_на_месяц& м,
                                          const тип_Запись_поддержки_каталога& п);
// Text escaped for HTML content and attribute values.
std::string Экранировать_для_html(const std::string& текст);
// UTF-8 text to Windows-1251 bytes; a character outside the code page becomes
// a numeric character reference.
std::string Перевести_html_в_cp1251(const std::string& текст);

// The user's documents folder without a trailing separator; empty when the
// system names none.
std::string Папка_Документы();
// File name of the manager's schedule of the month: the group name and the
// month suffix, with characters that cannot stand in a file name replaced.
std::string Имя_файла_графика_для_руководителя(const std::string& группа,
                                               const std::string& суффикс_месяца);
// A file that could not be written; the message names it and the cause.
class Ошибка_записи_файла : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Writes the document into папка (created when missing) through a temporary
// file renamed into place: an existing file is replaced whole, a failed write
// leaves it untouched. Returns the full path; throws Ошибка_записи_файла when
// the write fails.
std::string Записать_график_для_руководителя(const тип_Данные_группы_на_месяц& м,
                                             const тип_Запись_поддержки_каталога& п,
                                             const std::string& папка,
                                             const std::string& суффикс_месяца);
// The question asked before the file is written.
std::string Вопрос_о_файле_для_руководителя(const std::string& группа,
                                            const std::string& суффикс_месяца);
