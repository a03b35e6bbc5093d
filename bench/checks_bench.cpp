// The twenty source-data checks on the largest month: 562 employees, 12
// workplaces, 4 shifts, 31 days, every check passing so that all of them run.
#include <benchmark/benchmark.h>

#include "../tests/source_data/month_fixture.h"
#include "source_data/check_run.h"

namespace {

std::unique_ptr<тип_Данные_группы_на_месяц> Наибольший_месяц() {
    auto м = Небольшой_месяц({562, 12, 4, 2026, 7});
    // A little of everything the checks look at.
    for (int e = 1; e <= 562; e += 7) м->Матрица_доступности[e][e % 31 + 1] = 0;
    for (int e = 2; e <= 562; e += 11) м->Вектор_с_сокращенным[e] = 1;
    for (int e = 3; e <= 562; e += 5) м->Матрица_компетентности[e % 12 + 1][e] = 10000000;
    м->Количество_обязательных_выходных = 2;
    return м;
}

void Двадцать_проверок(benchmark::State& state) {
    auto м = Наибольший_месяц();
    auto дп = Дни_планирования_месяца(*м);
    for (auto _ : state) {
        int провалена = Выполнить_проверки_исходных_данных(*м, *дп);
        if (провалена != 0) state.SkipWithError("a check failed");
        benchmark::DoNotOptimize(провалена);
    }
}
BENCHMARK(Двадцать_проверок)->Unit(benchmark::kMillisecond);

void Сжатие_и_двадцать_проверок(benchmark::State& state) {
    auto м = Наибольший_месяц();
    for (auto _ : state) {
        auto дп = Дни_планирования_месяца(*м);
        benchmark::DoNotOptimize(Выполнить_проверки_исходных_данных(*м, *дп));
    }
}
BENCHMARK(Сжатие_и_двадцать_проверок)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
