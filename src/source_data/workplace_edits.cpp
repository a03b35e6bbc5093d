/*
 * Edits the current month's record for the workplaces tab and builds the texts of its grids. Each
 * edit checks its input or the month's computed state first, then changes the record and marks the
 * source data as changed.
 */
#include "source_data/workplace_edits.h"

#include <stdexcept>

#include "core/core_state.h"
#include "core/month_defaults.h"

// 5 gives "  5" and 12 gives "12".
std::string Метка_рабочего_места(int wp) { return (wp < 10 ? "  " : "") + std::to_string(wp); }

// 5 gives "  5" and 12 gives " 12", so the numbers line up in the grid.
std::string Метка_рабочего_дня(int d) { return (d < 10 ? "  " : " ") + std::to_string(d); }

std::string Надпись_планируемого_месяца(int год, int месяц) {
    return "Планируемый месяц: " + Состояние_ядра.Названия_месяцев_шедулера[месяц] + "  " + std::to_string(год) + " г.";
}

bool Изменить_название_рабочего_места(тип_Данные_группы_на_месяц& м, int wp, const std::string& текст) {
    // The lookup comes before the code-page check, so a bad wp raises even for a valid text.
    auto& название = м.Названия_рабочих_мест[wp];  // raises outside 1..84
    if (!platform::cp1251::representable(текст)) return false;
    return название.set(текст);  // the record's capacity is the 40 characters
}

int Количество_рабочих_мест_из_текста(const std::string& текст) {
    std::size_t конец = 0;
    int n = 0;
    try {
        // stoi skips leading blanks, so "  12" gives 12 with конец at 4; out_of_range from a long
        // number is caught here too.
        n = std::stoi(текст, &конец);
    } catch (const std::exception&) {
        throw std::invalid_argument("'" + текст + "' is not a valid integer value");
    }
    while (конец < текст.size() && текст[конец] == ' ') ++конец;
    if (конец != текст.size()) throw std::invalid_argument("'" + текст + "' is not a valid integer value");
    if (n < 1 || n > МАКС_РАБОЧИХ_МЕСТ) throw platform::IndexOutOfRange(n, 1, МАКС_РАБОЧИХ_МЕСТ);
    return n;
}

bool Изменить_количество_рабочих_мест(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                      const тип_Место_месяца& место, int количество) {
    // A computed month returns false before the range check, so there even an out-of-range count
    // does not raise.
    if (м.График_составлен) return false;
    if (количество < 1 || количество > МАКС_РАБОЧИХ_МЕСТ)
        throw platform::IndexOutOfRange(количество, 1, МАКС_РАБОЧИХ_МЕСТ);
    // The count is stored before the schedule is blocked and the cascade is run, so both see the
    // new value. The result is the cascade's, not a sign that the count was stored.
    м.Количество_рабочих_мест = количество;
    Блокировать_составленный_график(м);
    Отметить_изменение_исходных_данных(true);
    return Автокоррекция_после_изменения_количества_рабочих_мест(м, п, место);
}

std::optional<std::string> Изменить_политику_замены(тип_Данные_группы_на_месяц& м, const тип_Место_месяца& место,
                                                    int пункт) {
    std::optional<std::string> предупреждение;
    // Item 1 is policy 2; any other item, 0 included, sets policy 1.
    if (пункт == 1) {
        м.Политика_замены_рабочих_мест = 2;
        Автокоррекция_при_политике_замены_2(м);
        // Warns only in a month that is not the group's first and has no computed schedule.
        if (!место.первый_месяц_группы && !м.График_составлен) предупреждение = ТЕКСТ_ПОЛИТИКА_ЗАМЕНЫ_ИЗМЕНЕНА;
    } else {
        м.Политика_замены_рабочих_мест = 1;
    }
    Отметить_изменение_исходных_данных();
    Блокировать_составленный_график(м);
    return предупреждение;
}
