#pragma once
// The results module's program-wide state: the cell chosen on the tab with
// shift numbers, the alternation of calendar weeks of the result grids and
// the display mode of the workplaces tab. It exists once, in
// Состояние_результатов.
#include "core/month_record.h"

struct тип_Состояние_результатов {
    // Chosen cell of plan execution: set by the result tab with shift numbers
    // (and by the replacement and withdrawal tabs), read by the
    // additional-shift dialogs and the replacement forms.
    i32 Выбранный_день = 0;
    i32 Заменяемый_сотрудник = 0;

    // Alternation of calendar weeks in the result grids: 0 for the days of the
    // month's first week (Monday to Sunday), then 1, 0, ... changing after each
    // Sunday. Rewritten by every fill of a result grid by employee and day.
    Вектор<u16, 1, МАКС_ДНЕЙ> Вектор_чередования_недель{};

    // Display mode of the workplaces tab, kept for the whole program run:
    // 1 = the schedule with workplace names, 0 = the distribution by workplaces.
    // The manager tab's double click acts only in mode 1.
    u8 Показывать_график_с_рабочими_местами = 1;
};

extern тип_Состояние_результатов Состояние_результатов;

// Puts the module's state back to its state at program start (part of the
// program's reset, app/program_state.h).
void Сбросить_состояние_результатов();
