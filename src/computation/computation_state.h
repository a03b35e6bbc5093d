#pragma once
// The computation module's program-wide state: the solve form's last return
// code and the schedule wizard's values. It exists once, in
// Состояние_вычисления.
#include "protocol/record_types.h"

struct тип_Состояние_вычисления {
    // The return code of the solve form's last exchange (0: accepted, or no
    // exchange since the form was shown). Closing the form with a code other
    // than 0 clears the month.
    i32 Код_возврата = 0;

    // The schedule wizard (whether it is on show is the source-data module's
    // Мастер_открыт, read by the tab analyses).
    u8 Мастер_изменил_данные = 0;              // the month is saved when the wizard closes
    i32 Группа_мастера = 0;                    // Номер_текущей_группы when the wizard showed
    i32 Флажки_выходных_мастера_готовы = 0;    // the weekend boxes act only while >= 1
    u8 Изменены_параметры_смен_в_мастере = 0;  // shift count or days off changed in the wizard
    i32 Рекомендованное_количество_мастера = 0;
    i32 Минимальное_количество_мастера = 0;
    u8 Поле_количества_сотрудников_не_проверено = 0;  // the employee-count field awaits its check
};

extern тип_Состояние_вычисления Состояние_вычисления;

// Puts the module's state back to its state at program start (part of the
// program's reset, app/program_state.h).
void Сбросить_состояние_вычисления();
