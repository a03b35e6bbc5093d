#pragma once
// Workplaces for the synthetic month: four workplaces, employee e sits at
// workplace 1 + (e - 1) % 4 on the days he works, and the placement
// [workplace][day][shift] holds the last employee seated there. Employee 9's
// shift 2 at workplace 2 is handed over on day 16 to employee 12 and on day
// 17 to employee 13, who work it as an additional shift.
#include "core/month_record.h"

inline void Заполнить_рабочие_места(тип_Данные_группы_на_месяц& м) {
    static const char* const названия[] = {"Касса 1", "Касса 2", "Зал", "Склад"};
    м.Количество_рабочих_мест = 4;
    for (int w = 1; w <= 4; ++w) м.Названия_рабочих_мест[w].assign(названия[w - 1]);
    for (int e = 1; e <= м.Количество_сотрудников; ++e)
        for (int d = 1; d <= м.Количество_дней_месяца; ++d) {
            const int смена = м.Матрица_номеров_смен[e][d];
            if (смена < 1 || смена > м.Количество_смен ||
                м.Матрица_доступности[e][d] == коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА) {
                м.Матрица_рабочих_мест[e][d] = 0;
                continue;
            }
            const int w = 1 + (e - 1) % 4;
            м.Матрица_рабочих_мест[e][d] = static_cast<i16>(w);
            м.Расстановка_по_рабочим_местам[w][d][смена] = static_cast<i16>(e);
        }
    // The hand-overs of days 16 and 17.
    for (int d : {16, 17}) {
        const int заменивший = d == 16 ? 12 : 13;
        м.Рабочее_место_до_замены[9][d] = 2;
        м.Смена_до_замены[9][d] = 2;
        м.Кем_заменен[9][d] = static_cast<i16>(заменивший);
        м.Кого_заменяет[заменивший][d] = 9;
        м.Расстановка_по_рабочим_местам[2][d][2] = static_cast<i16>(заменивший);
    }
}
