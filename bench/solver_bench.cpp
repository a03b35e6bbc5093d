// Composing the largest month: 562 employees, 12 workplaces, 4 shifts, 31
// days, need 1 on every seat, competence everywhere. Reports the objective Ц
// (service/solver.h) and the preference figures beside the time, with the
// improvement after composing (second argument 1) and without it (0): the
// spread of the shifts worked per employee is the spread of worked hours in
// shifts of one length.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "computation/exchange_client.h"
#include "protocol/schedule_validator.h"
#include "service/solver.h"

namespace {

std::unique_ptr<тип_Данные_группы_на_месяц> Наибольший_месяц(int K) {
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    std::memset(м.get(), 0, sizeof *м);
    const int N = 562, W = 12, S = 4, D = 31;
    м->Количество_дней_месяца = D;
    м->Количество_смен = S;
    м->Количество_рабочих_мест = W;
    м->Количество_сотрудников = N;
    м->Количество_обязательных_выходных = K;
    м->Политика_замены_рабочих_мест = 1;
    for (int d = 1; d <= D; ++d) {
        м->Вектор_рабочих_дней[d] = 1;
        м->Вектор_календарных_выходных[d] = (d % 7 == 6 || d % 7 == 0);
        for (int w = 1; w <= W; ++w)
            for (int s = 1; s <= S; ++s) м->Массив_потребности[w][d][s] = 1;
    }
    for (int e = 1; e <= N; ++e) {
        м->Вектор_желательной_смены[e] = static_cast<u16>(e % S + 1);
        for (int s = 1; s <= S; ++s) м->Матрица_отказов_от_смен[e][s] = 1;
        for (int d = 1; d <= D; ++d) м->Матрица_доступности[e][d] = 1;
        for (int w = 1; w <= W; ++w) м->Матрица_компетентности[w][e] = 1 + (e * 7 + w) % 5;
    }
    return м;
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
    state.counters["shifts_mean"] = среднее;
    state.counters["shifts_sd"] = std::sqrt(std::max(0.0, сумма_кв / з.р.N - среднее * среднее));
}
BENCHMARK(BM_Наибольший_месяц)
    ->ArgsProduct({{0, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);  // mean, median, stddev of the five

}  // namespace

BENCHMARK_MAIN();
