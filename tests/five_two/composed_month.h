#pragma once
// The shown five-two month composed by the service's own solver in-process,
// for window tests that need a computed month.
#include "five_two/five_two_exchange.h"
#include "five_two/five_two_state.h"
#include "service/five_two_solver.h"

// Composes the record in memory for the shown month; the solver's code (0 on success).
inline int Составить_показанный_месяц_52() {
    auto& г = Состояние_пять_два.Данные_графика_пять_два;
    const auto задача = Задача_из_графика_52(г, static_cast<u16>(Состояние_пять_два.Год_графика_52),
                                             static_cast<u16>(Состояние_пять_два.Месяц_графика_52));
    const auto итог = Составить_график_пять_два(задача);
    if (итог.код != 0) return итог.код;
    Запись_результата_графика_52(г, итог.результат, static_cast<int>(г.Количество_сотрудников_графика_52),
                                 static_cast<int>(г.Количество_дней_в_месяце),
                                 static_cast<int>(г.Время_работы_в_получасах));
    г.График_рассчитан = 1;
    return 0;
}
