#pragma once
// The largest month the program sends: 562 employees, 12 workplaces, 4
// shifts, 31 days, need 1 on every seat, competence everywhere; and the same
// month without any schedule, which no necessary condition and no single day
// gives away.
#include <cstring>
#include <memory>

#include "computation/exchange_client.h"

inline std::unique_ptr<тип_Данные_группы_на_месяц> Наибольший_месяц(int K) {
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    std::memset(м.get(), 0, sizeof *м);
    const int N = 562, W = 12, S = 4, D = 31;
    м->Количество_дней_месяца = D;
    м->Количество_смен = S;
    м->Количество_рабочих_мест = W;
    м->Количество_сотрудников = N;
    м->Количество_обязательных_выходных = K;
    м->Политика_замены_рабочих_мест = 1;
    for (int d = 1; d <= D; ++d) {
        м->Вектор_рабочих_дней[d] = 1;
        м->Вектор_календарных_выходных[d] = (d % 7 == 6 || d % 7 == 0);
        for (int w = 1; w <= W; ++w)
            for (int s = 1; s <= S; ++s) м->Массив_потребности[w][d][s] = 1;
    }
    for (int e = 1; e <= N; ++e) {
        м->Вектор_желательной_смены[e] = static_cast<u16>(e % S + 1);
        for (int s = 1; s <= S; ++s) м->Матрица_отказов_от_смен[e][s] = 1;
        for (int d = 1; d <= D; ++d) м->Матрица_доступности[e][d] = 1;
        for (int w = 1; w <= W; ++w) м->Матрица_компетентности[w][e] = 1 + (e * 7 + w) % 5;
    }
    return м;
}

// Workplace 1 has its four shifts every day and only seven competent
// employees, who rest two days after a last shift; two of them are on
// leave on days 10 to 12. On day 12 the other five, less the two resting
// after the last shifts of days 10 and 11, cannot take its four seats. Each
// day taken alone can be staffed and no necessary condition fails; days off
// in pairs and up to six working days in a row give every employee many
// ways through the month.
inline std::unique_ptr<тип_Данные_группы_на_месяц> Наибольший_месяц_без_расписания() {
    auto м = Наибольший_месяц(2);
    м->Сократить_дни_непрерывной_работы = 1;
    м->Максимум_дней_непрерывной_работы = 6;
    for (int e = 1; e <= м->Количество_сотрудников; ++e) {
        м->Вектор_желающих[e] = 1;
        if (e >= 8) м->Матрица_компетентности[1][e] = коды::НЕ_КОМПЕТЕНТЕН;
    }
    for (int e = 1; e <= 2; ++e)
        for (int d = 10; d <= 12; ++d) м->Матрица_доступности[e][d] = коды::ОТПУСК;
    return м;
}
