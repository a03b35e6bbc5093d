#pragma once
// Texts and colours of the result grid with shift numbers, and the decisions
// of its double click. Pure functions of the month record, testable without
// widgets.
#include <string>

#include "core/month_record.h"
#include "core/row_labels.h"
#include "core/support_record.h"

using Вектор_чередования = Вектор<u16, 1, МАКС_ДНЕЙ>;

// Rebuilds days 1..дней of the week alternation for the month: 0 for the days
// of its first calendar week (Monday to Sunday), then 1, 0, 1 ... changing
// after each Sunday. Days after дней keep their values.
void Заполнить_вектор_чередования_недель(Вектор_чередования& чередование, int год, int месяц,
                                          int дней);

// Fill colours as #RRGGBB triples.
namespace цвета_смен {
inline constexpr u32 НЕЧЕТНАЯ_НЕДЕЛЯ = 0x9DB2D7;  // alternation 1
inline constexpr u32 ЧЕТНАЯ_НЕДЕЛЯ = 0x7F6FB3;   // alternation 0 (the first week)
inline constexpr u32 ВЫХОДНОЙ = 0xFFA6CA;
inline constexpr u32 БОЛЕН = 0xFFFFFF;
inline constexpr u32 РУЧНОЙ_ВЫХОДНОЙ = 0xFF0000;
inline constexpr u32 ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ = 0xFF69B3;
inline constexpr u32 ОТПУСК = 0xDA242C;
inline constexpr u32 ПОД_ЗАМЕНУ_ВЫХОДНОЙ = 0xFFA6CA;
inline constexpr u32 ПОД_ЗАМЕНУ_НЕ_ПЕРЕДАНА = 0xFECD77;
inline constexpr u32 ЗАМЕНЕН = 0xDD8248;
inline constexpr u32 ДОПОЛНИТЕЛЬНАЯ_СМЕНА = 0x9F310C;
inline constexpr u32 ВЫБРАН_ДЛЯ_ЗАМЕНЫ = 0x008000;
inline constexpr u32 НЕ_ПЛАНИРУЕТСЯ = 0x800080;
}  // namespace цвета_смен

struct Ячейка_с_номером_смены {
    std::string текст;
    u32 цвет;  // 0xRRGGBB
};

// Cell of employee e on day d. выбрана_для_замены: the candidate dialog is
// shown for exactly this employee and day (the cell is then marked green).
Ячейка_с_номером_смены Ячейка_вкладки_с_номерами_смен(const тип_Данные_группы_на_месяц& м,
                                                        const Вектор_чередования& чередование,
                                                        int e, int d, bool выбрана_для_замены);

// What a double click (or Enter) on the cell of employee e and day d does.
enum class Действие_ячейки_смены {
    Ничего,
    Запрет_в_объединенном_графике,  // conditional leave in a merged month: information only
    Ошибка_предыдущего_дня,         // an earlier planned day still waits for its replacement
    Отмена_дополнительной_смены,    // the shift was handed over: offer to cancel it
    Поиск_замены,                   // conditional leave, shift not yet handed over
};
Действие_ячейки_смены Действие_по_ячейке_смены(const тип_Данные_группы_на_месяц& м, int e, int d);

// Earlier-day check: true when no planned day before день holds a
// conditional-leave cell whose shift is not handed over yet.
bool Предыдущие_дни_заменены(const тип_Данные_группы_на_месяц& м, int день);

// Texts of the tab's messages.
inline constexpr const char* ТЕКСТ_ЗАПРЕТ_В_ОБЪЕДИНЕННОМ_ГРАФИКЕ =
    "Для сотрудников с условным отпуском, искать им замену или отменять сделанную для них "
    "замену, в «Объединенном графике разных групп» запрещено. Ищите им замену или отмену "
    "сделанной замены, в соответствующей группе.";
inline constexpr const char* ТЕКСТ_ОШИБКА_ПРЕДЫДУЩЕГО_ДНЯ =
    "Для предыдущего рабочего дня еще не всем сотрудникам с усвовным отпуском найдена "
    "замена. Сначала найдите змену для них.";
inline constexpr const char* ТЕКСТ_ОБЪЕДИНЕННЫЙ_ГРАФИК_УСТАРЕЛ =
    "«Объединенный график для разных групп» устарел, по причине внесенных изменений в график "
    "какой-либо из групп. Рекомендуется создать новый.";
