#pragma once
// The plan-execution module's program-wide state: the replacement of absent
// employees and the workplace withdrawal. It exists once, in
// Состояние_исполнения_плана. The day both act on is the results module's
// Выбранный_день.
#include "core/month_record.h"
#include "plan_execution/withdrawal.h"

struct тип_Состояние_исполнения_плана {
    // Replacement of absent employees: the absent employee chosen on the
    // replacement tab, 1 while its candidate form runs, and 1 after the form
    // made a replacement or gave the day off (until the next click on the
    // tab's table).
    i32 Отсутствующий_сотрудник = 0;
    u8 Диалог_замены_открыт = 0;
    u8 Замена_выполнена = 0;

    // Workplace withdrawal: the workplaces chosen as absent in the exclusion
    // form (0 = absent, 1 = not) and the employee left without a workplace
    // whose cell the withdrawal tab's double click chose.
    тип_Отсутствующие_рабочие_места Отсутствующие_рабочие_места = [] {
        тип_Отсутствующие_рабочие_места v;
        v.fill(1);
        return v;
    }();
    i32 Сотрудник_без_рабочего_места = 0;
};

extern тип_Состояние_исполнения_плана Состояние_исполнения_плана;

// Puts the module's state back to its state at program start (part of the
// program's reset, app/program_state.h).
void Сбросить_состояние_исполнения_плана();
