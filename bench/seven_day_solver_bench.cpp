// The weekly rotation solver on the form's thread: one solve per button press.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "computation/seven_day_solver.h"

static void BM_SevenDaySolve(benchmark::State& state) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> need(1, Наибольшая_потребность_в_сотрудниках);
    // Builds 256 weekly need vectors, each of days 1 to 7 drawn from 1 up to the largest need,
    // with the generator seeded at 7 so the runs see the same tasks.
    std::vector<тип_Недельный_вектор> задачи(256);
    for (auto& п : задачи)
        for (int d = 1; d <= 7; ++d) п[d] = need(gen);
    std::size_t k = 0;
    for (auto _ : state) {
        i32 итого;
        тип_Недельный_вектор x, план;
        // k++ % 256 cycles through the tasks, so iteration 257 solves the first task again.
        benchmark::DoNotOptimize(Начальный_вывод_задачи(задачи[k++ % задачи.size()], итого, x, план));
        benchmark::DoNotOptimize(итого);
    }
}
BENCHMARK(BM_SevenDaySolve);

BENCHMARK_MAIN();
