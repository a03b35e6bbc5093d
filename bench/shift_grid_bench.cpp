// Filling the result grid with shift numbers for the largest month the record
// holds: 562 employees x 31 days.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "../tests/results/synthetic_month.h"
#include "app/program_state.h"
#include "core/core_state.h"
#include "platform/ui/color_grid.h"
#include "results/shift_number_cells.h"
#include "results/ui/shift_numbers_frame.h"
#include "results/results_state.h"

namespace {

void Подготовить_месяц() {
    Сбросить_состояние_программы();
    Открыть_синтетический_месяц(МАКС_СОТРУДНИКОВ);
}

// The tab on show with the largest month.
std::unique_ptr<TFrame_vkladki_s_nomerami_smen> Показанная_вкладка() {
    Подготовить_месяц();
    auto вкладка = std::make_unique<TFrame_vkladki_s_nomerami_smen>();
    вкладка->resize(1600, 900);
    вкладка->show();
    return вкладка;
}

// The whole fill of the tab: texts, colours and the grid's model reset.
void BM_FillShiftNumberTab(benchmark::State& state) {
    auto вкладка = Показанная_вкладка();
    for (auto _ : state) {
        вкладка->refill();
        benchmark::DoNotOptimize(вкладка->Таблица_график_с_номерами_смен->rowCount());
    }
}
BENCHMARK(BM_FillShiftNumberTab)->Unit(benchmark::kMillisecond);

// The fill followed by a paint of the visible part of the grid.
void BM_FillAndPaintShiftNumberTab(benchmark::State& state) {
    auto вкладка = Показанная_вкладка();
    for (auto _ : state) {
        вкладка->refill();
        benchmark::DoNotOptimize(вкладка->grab());
    }
}
BENCHMARK(BM_FillAndPaintShiftNumberTab)->Unit(benchmark::kMillisecond);

// The cell logic alone.
void BM_ShiftNumberCells(benchmark::State& state) {
    Подготовить_месяц();
    Заполнить_вектор_чередования_недель(Состояние_результатов.Вектор_чередования_недель, 2026, 3, 31);
    for (auto _ : state)
        for (int e = 1; e <= МАКС_СОТРУДНИКОВ; ++e)
            for (int d = 1; d <= 31; ++d)
                benchmark::DoNotOptimize(Ячейка_вкладки_с_номерами_смен(Состояние_ядра.Данные_текущей_группы,
                                                                        Состояние_результатов.Вектор_чередования_недель,
                                                                        e, d, false));
}
BENCHMARK(BM_ShiftNumberCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
