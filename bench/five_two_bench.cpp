// Composing the largest five-two month: 50 employees, 31 days, 32 half-hour
// slots, the exact-norm kind (3), for each week kind and the longest lunch,
// with a few vacations. Reports whether the validator accepts the schedule.
#include <benchmark/benchmark.h>

#include "service/five_two_solver.h"
#include "protocol/five_two_rules.h"

namespace {

тип_Задача_52 Наибольшая_задача(int вид_недели, int обед) {
    тип_Задача_52 з;
    з.N = 50;
    з.з.Год = 2027;
    з.з.Месяц = 3;  // 31 days
    з.з.Выбор_типа_недели = вид_недели;
    з.з.Выбор_типа_составляемого_графика = 3;
    з.з.Время_работы_в_получасах = 32;
    з.з.Время_обеденного_перерыва = обед;
    з.Доступность.задать(50, 31);
    for (int e = 1; e <= 50; ++e)
        for (int d = 1; d <= 31; ++d) {
            const bool открыт = День_открыт_52(2027, 3, d, вид_недели);
            const bool отпуск = e % 7 == 0 && d >= e % 20 + 1 && d <= e % 20 + 8;
            з.Доступность(e, d) = !открыт ? коды_52::ВЫХОДНОЙ : отпуск ? коды_52::ОТПУСК : коды_52::ДОСТУПЕН;
        }
    return з;
}

void BM_FiveTwoKind3(benchmark::State& state) {
    const тип_Задача_52 з = Наибольшая_задача(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    тип_Итог_составления_52 итог;
    for (auto _ : state) {
        итог = Составить_график_пять_два(з);
        benchmark::DoNotOptimize(итог.результат.Рабочие.все().data());
    }
    state.counters["code"] = итог.код;
    state.counters["valid"] = итог.код == 0 && Проверка_графика_пять_два(з, итог.результат).empty();
}
BENCHMARK(BM_FiveTwoKind3)->Args({0, 2})->Args({1, 2})->Args({0, 4})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
