#pragma once
// The edits of the tab "Рабочие места и политика замены": workplace names,
// the workplace count, the replacement policy, and the labels of its grids.
// The working-day toggle is Переключение_рабочего_дня of the cascade.
#include <optional>
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"
#include "source_data/correction_cascade.h"

inline constexpr std::size_t МАКС_ДЛИНА_НАЗВАНИЯ_РАБОЧЕГО_МЕСТА = 40;

// Row label of workplace wp in the names grid: two blanks before numbers below 10.
std::string Метка_рабочего_места(int wp);
// Row label of day d in the working-days grid: two blanks below 10, else one.
std::string Метка_рабочего_дня(int d);
// "Планируемый месяц: <month name>  <year> г."
std::string Надпись_планируемого_месяца(int год, int месяц);

// Stores the name of workplace wp (1..84; outside it raises), cut to 40
// characters. A text with a character outside code page 1251 is refused
// (false) and the stored name stays as it was.
bool Изменить_название_рабочего_места(тип_Данные_группы_на_месяц& м, int wp, const std::string& текст);

// The number of a count-list item ("   5", "  12"); a text that is not a
// number 1..12 raises.
int Количество_рабочих_мест_из_текста(const std::string& текст);

// A new workplace count: the count is set, the remembered schedule blocked
// and the full cascade run with the count-change extras. In a computed month
// nothing changes (false): the tables of its schedule are sized by the count.
bool Изменить_количество_рабочих_мест(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                      const тип_Место_месяца& место, int количество);

// Policy item chosen in the radio group (0 = policy 1, 1 = policy 2). Policy 2
// removes the main-workplace marks. Returns the warning to show, if any.
std::optional<std::string> Изменить_политику_замены(тип_Данные_группы_на_месяц& м, const тип_Место_месяца& место,
                                                    int пункт);

inline constexpr const char* ТЕКСТ_ПОЛИТИКА_ЗАМЕНЫ_ИЗМЕНЕНА =
    "Политика замены рабочих мест для сотрудников изменена. Не забудьте, если это необходимо, "
    "отредактировать «Таблицу главных рабочих мест».";
