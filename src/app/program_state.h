#pragma once
// The program's state is kept module by module, each in its own *_state.h
// with its own reset. Resetting the program resets each module's state,
// lowest module first; the start-up does it before anything runs, and the
// tests before every test.
#include "computation/computation_state.h"
#include "core/core_state.h"
#include "five_two/five_two_state.h"
#include "plan_execution/plan_execution_state.h"
#include "results/results_state.h"
#include "source_data/source_data_state.h"

inline void Сбросить_состояние_программы() {
    Сбросить_состояние_ядра();
    Сбросить_состояние_исходных_данных();
    Сбросить_состояние_вычисления();
    Сбросить_состояние_результатов();
    Сбросить_состояние_исполнения_плана();
    Сбросить_состояние_графика_52();
}
