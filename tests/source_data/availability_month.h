#pragma once
// The month of the availability tests: June 2026 (30 days, begins on a
// Monday), ten employees, two workplaces, two shifts, a need of 4 a day (2 a
// shift); day 3 is not planned, so calendar day d > 3 is planning day d - 1.
#include <memory>

#include "core/core_state.h"
#include "month_fixture.h"

inline std::unique_ptr<тип_Данные_группы_на_месяц> Июнь_доступности() {
    auto м = Небольшой_месяц();
    Сделать_выходным(*м, 3);
    return м;
}

// The same month as the open month.
inline void Открыть_июнь_доступности() {
    Состояние_ядра.Данные_текущей_группы = *Июнь_доступности();
    Состояние_ядра.Планируемый_год = 2026;
    Состояние_ядра.Планируемый_месяц = 6;
}
