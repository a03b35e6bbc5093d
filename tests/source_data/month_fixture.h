#pragma once
// A small consistent month for the tests: every employee competent at every
// workplace and available every day, every day worked, a need of 1 for every
// seat, no refusals. June 2026 begins on a Monday, so days 6 and 7 are its
// first weekend.
#include <memory>
#include <string>

#include "core/month_record.h"
#include "platform/date.h"

struct Параметры_небольшого_месяца {
    int сотрудников = 10;
    int мест = 2;
    int смен = 2;
    int год = 2026;
    int месяц = 6;
};

inline std::unique_ptr<тип_Данные_группы_на_месяц> Небольшой_месяц(Параметры_небольшого_месяца п = {}) {
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    м->Количество_дней_месяца = platform::days_in_month(п.год, п.месяц);
    м->Количество_сотрудников = п.сотрудников;
    м->Количество_рабочих_мест = п.мест;
    м->Количество_смен = п.смен;
    м->Количество_обязательных_выходных = 0;
    м->Политика_замены_рабочих_мест = 1;
    м->Рабочие_дни_недели.fill(1);
    for (int d = 1; d <= м->Количество_дней_месяца; ++d) м->Вектор_рабочих_дней[d] = 1;
    for (auto& место : м->Шаблон_потребности)
        for (auto& день : место) день.fill(1);
    for (int wp = 1; wp <= п.мест; ++wp)
        for (int d = 1; d <= м->Количество_дней_месяца; ++d)
            for (int s = 1; s <= п.смен; ++s) м->Массив_потребности[wp][d][s] = 1;
    for (int e = 1; e <= п.сотрудников; ++e) {
        м->ФИО_сотрудников[e].assign("Сотрудник " + std::to_string(e));
        м->Вектор_желательной_смены[e] = 1;
        for (int s = 1; s <= 4; ++s) м->Матрица_отказов_от_смен[e][s] = 1;
        for (int d = 1; d <= м->Количество_дней_месяца; ++d) м->Матрица_доступности[e][d] = 1;
        for (int wp = 1; wp <= п.мест; ++wp) м->Матрица_компетентности[wp][e] = 1;
    }
    return м;
}

// Day d stops being worked, as the working-days grid leaves it: no need and
// nobody available.
inline void Сделать_выходным(тип_Данные_группы_на_месяц& м, int d) {
    м.Вектор_рабочих_дней[d] = 0;
    for (int wp = 1; wp <= 12; ++wp) м.Массив_потребности[wp][d].fill(0);
    for (int e = 1; e <= 562; ++e) м.Матрица_доступности[e][d] = 0;
}
