#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/month_end_vectors.h"

TEST(MonthEndVectors, DayPatterns) {
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    std::memset(м.get(), 0, sizeof *м);
    м->Количество_дней_месяца = 30;
    struct Case {
        std::vector<i16> конец;  // the last days of the month, the last one last
        bool весь_месяц;         // every day before them worked too
        u16 подряд, рабочих, выходных;
    } cases[] = {
        {{0, 2, -1, 1}, false, 3, 3, 0},   // sick counts as worked
        {{1, 1, 0, 0}, false, 0, 0, 2},    // off on the last two days
        {{1, 1, 1, 1}, true, 30, 4, 0},    // works all month
        {{0, 0, 0, 0}, false, 0, 0, 4},
        {{1, 0, 0, 0}, true, 0, 0, 3},
    };
    м->Количество_сотрудников = std::size(cases);
    for (int e = 1; e <= м->Количество_сотрудников; ++e) {
        const auto& c = cases[e - 1];
        for (int d = 1; d <= 30; ++d) м->Матрица_номеров_смен[e][d] = c.весь_месяц ? 1 : 0;
        for (std::size_t i = 0; i < c.конец.size(); ++i)
            м->Матрица_номеров_смен[e][30 - static_cast<int>(c.конец.size()) + 1 + static_cast<int>(i)] = c.конец[i];
    }
    м->Вектор_с_рабочими_днями_подряд[562] = 9;  // beyond the count: cleared
    Расчет_векторов_конца_месяца(*м);
    for (int e = 1; e <= м->Количество_сотрудников; ++e) {
        const auto& c = cases[e - 1];
        EXPECT_EQ(м->Вектор_последних_подряд_отработанных_дней[e], c.подряд) << e;
        EXPECT_EQ(м->Вектор_с_рабочими_днями_подряд[e], c.рабочих) << e;
        EXPECT_EQ(м->Вектор_с_выходными_днями_подряд[e], c.выходных) << e;
    }
    EXPECT_EQ(м->Вектор_с_рабочими_днями_подряд[562], 0);
}
