// Issuing a personnel number against files of growing length.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <vector>

#include "core/file_io.h"
#include "core/personnel_numbers.h"

static void BM_Генератор_табельного_номера(benchmark::State& state) {
    QTemporaryDir папка;
    const std::string путь = папка.path().toStdString() + "/Tabelnie_nomera.rspdat";
    std::vector<i32> номера{999999};
    for (i32 n = 0; n < state.range(0); ++n) номера.push_back(100000 + 2 * n);
    for (auto _ : state) {
        state.PauseTiming();
        Записать_файл_целиком(В_путь(путь), номера.data(), номера.size() * sizeof(i32));
        state.ResumeTiming();
        benchmark::DoNotOptimize(Генератор_табельного_номера(путь));
    }
}
BENCHMARK(BM_Генератор_табельного_номера)->Arg(100)->Arg(10000)->Arg(400000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
