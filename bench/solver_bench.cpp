// Composing the largest month: 562 employees, 12 workplaces, 4 shifts, 31
// days, need 1 on every seat, competence everywhere, with 0 and 2 rest days
// after a last shift. Per run: ms_compose (composing), ms_improve (the
// improvement after it, argument 1; 0 leaves it out) and the total (the
// benchmark's time), with the objective Ц (service/solver.h) and the
// preference figures; five runs, their median reported. The spread of the
// shifts worked per employee is the spread of worked hours in shifts of one
// length. BM_Без_расписания: the same month without any schedule, refused;
// ms_cpu is the composing thread's CPU time, with the service's budget and
// with a budget of 1 ms (what refusing costs past any budget).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "../tests/service/largest_month.h"
#include "protocol/schedule_validator.h"
#include "service/solver.h"
#include "service/task_checks.h"

namespace {

double Мс(std::chrono::nanoseconds t) { return std::chrono::duration<double, std::milli>(t).count(); }

double ЦП_мс() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_Наибольший_месяц(benchmark::State& state) {
    const тип_Задача_расчета з = Задача_из_месяца(*Наибольший_месяц(static_cast<int>(state.range(0))));
    тип_Параметры_составления п;
    п.улучшать = state.range(1) != 0;
    тип_Итог_составления итог;
    for (auto _ : state) {
        итог = Составить_расписание(з, п);
        benchmark::DoNotOptimize(итог.код);
    }
    state.counters["code"] = итог.код;
    state.counters["ms_compose"] = Мс(итог.время_составления);
    state.counters["ms_improve"] = Мс(итог.время_улучшения);
    if (итог.код != 0) return;
    state.counters["valid"] = Проверка_расписания(з, итог.результат).empty();
    state.counters["C"] = static_cast<double>(Оценить_расписание(з, итог.результат).Ц());
    const auto& р = итог.результат;
    double смен = 0, желательных = 0, сумма = 0, сумма_кв = 0;
    int наименьшее = 1 << 30, наибольшее = 0;
    for (int e = 1; e <= з.р.N; ++e) {
        int у_сотрудника = 0;
        for (int k = 1; k <= з.р.D; ++k) {
            const int s = р.Матрица_номеров_смен(e, k);
            if (!s) continue;
            ++у_сотрудника;
            ++смен;
            желательных += s == з.Вектор_желательной_смены(e);
        }
        наименьшее = std::min(наименьшее, у_сотрудника);
        наибольшее = std::max(наибольшее, у_сотрудника);
        сумма += у_сотрудника;
        сумма_кв += double(у_сотрудника) * у_сотрудника;
    }
    const double среднее = сумма / з.р.N;
    state.counters["desired_share"] = желательных / смен;
    state.counters["shifts_min"] = наименьшее;
    state.counters["shifts_max"] = наибольшее;
    state.counters["shifts_sd"] = std::sqrt(std::max(0.0, сумма_кв / з.р.N - среднее * среднее));
}
BENCHMARK(BM_Наибольший_месяц)
    ->ArgsProduct({{0, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);  // mean, median, stddev of the five

void BM_Без_расписания(benchmark::State& state) {
    const тип_Задача_расчета з = Задача_из_месяца(*Наибольший_месяц_без_расписания());
    const auto t0 = std::chrono::steady_clock::now();
    state.counters["checks"] = Проверка_задачи(з);
    state.counters["ms_checks"] = Мс(std::chrono::steady_clock::now() - t0);
    тип_Итог_составления итог;
    double цп = 0;
    for (auto _ : state) {
        const double t0 = ЦП_мс();
        итог = Составить_расписание(з, std::chrono::milliseconds(state.range(0)));
        цп = ЦП_мс() - t0;
    }
    state.counters["code"] = итог.код;
    state.counters["ms_cpu"] = цп;
}
BENCHMARK(BM_Без_расписания)
    ->Arg(2500)  // the service's budget
    ->Arg(1)     // what is spent past any budget
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
