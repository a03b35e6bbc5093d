/*
 * Marks each day of a month record 1 when its platform weekday is 6 or more, otherwise 0.
 */
#include "core/calendar_weekends.h"

#include "platform/date.h"

void Инициализация_вектора_календарных_выходных(тип_Данные_группы_на_месяц& м, int год, int месяц) {
    for (int d = 1; d <= м.Количество_дней_месяца; ++d)
        м.Вектор_календарных_выходных[d] = platform::weekday(год, месяц, d) >= 6 ? 1 : 0;
}
