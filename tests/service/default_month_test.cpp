// The month a first start makes, composed by the service and written back
// as the program does: the time sheet's worked hours of every employee stay
// close to each other's with the improvement after composing, and no less
// even than composing alone leaves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iostream>
#include <memory>

#include "computation/exchange_client.h"
#include "core/core_state.h"
#include "plan_execution/time_sheet.h"
#include "protocol/schedule_validator.h"
#include "service/solver.h"
#include "support/test_env.h"

namespace {

class DefaultMonth : public KorvanStartedTest {};

struct Часы_месяца {
    i32 меньше_всего = INT_MAX, больше_всего = 0;  // worked minutes
    i32 норма_меньше = INT_MAX, норма_больше = 0;  // the norms, minutes
};

Часы_месяца Составить_и_посчитать(const тип_Данные_группы_на_месяц& месяц, bool улучшать) {
    const тип_Задача_расчета з = Задача_из_месяца(месяц);
    тип_Параметры_составления п;
    п.улучшать = улучшать;
    // The whole budget for the improvement: the figures then do not depend on
    // how fast this machine (or a sanitizer build) runs it.
    п.предел_с_улучшением = п.бюджет;
    const тип_Итог_составления итог = Составить_расписание(з, п);
    EXPECT_EQ(итог.код, 0);
    EXPECT_TRUE(Проверка_расписания(з, итог.результат).empty());
    const auto& каталог = Состояние_ядра.Запись_поддержки_каталога;
    const int группа = std::clamp<int>(каталог.Номер_текущей_группы, 1, 7);
    auto м = std::make_unique<тип_Данные_группы_на_месяц>(месяц);
    Запись_результата_расчета(*м, итог.результат, каталог.Времена_смен_групп[группа]);
    const auto параметры = Параметры_табеля(каталог, группа);
    const auto векторы = Векторы_смен_табеля(параметры, м->Количество_смен);
    Часы_месяца ч;
    for (int e = 1; e <= м->Количество_сотрудников; ++e) {
        const auto и = Итоги_сотрудника(*м, e, м->Количество_дней_месяца, Состояние_ядра.Год_последнего_файла,
                                        Состояние_ядра.Месяц_последнего_файла, параметры, векторы, 0);
        ч.меньше_всего = std::min(ч.меньше_всего, и.Отработано);
        ч.больше_всего = std::max(ч.больше_всего, и.Отработано);
        ч.норма_меньше = std::min(ч.норма_меньше, и.Норма);
        ч.норма_больше = std::max(ч.норма_больше, и.Норма);
    }
    std::cout << (улучшать ? "improved" : "composed") << ": worked " << Текст_за_месяц(ч.меньше_всего) << " .. "
              << Текст_за_месяц(ч.больше_всего) << ", norm " << Текст_за_месяц(ч.норма_меньше) << " .. "
              << Текст_за_месяц(ч.норма_больше) << '\n';
    return ч;
}

TEST_F(DefaultMonth, WorkedHoursStayNearTheNorm) {
    Запустить(2025, 12, 15);
    const Часы_месяца сырые = Составить_и_посчитать(Состояние_ядра.Данные_текущей_группы, false);
    const Часы_месяца лучшие = Составить_и_посчитать(Состояние_ядра.Данные_текущей_группы, true);
    // As the service answers, nobody works much less than another (composing
    // alone may leave some with half the hours of others).
    EXPECT_GT(лучшие.меньше_всего * 8, лучшие.больше_всего * 7);
    EXPECT_LE(лучшие.больше_всего - лучшие.меньше_всего, сырые.больше_всего - сырые.меньше_всего);
}

}  // namespace
