// The time sheet of a full group: 562 employees over 12 months.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "plan_execution/time_sheet.h"
#include "platform/date.h"

namespace {

// Times two uses of the time-sheet code on synthetic data: filling a sheet over twelve months, and
// computing each employee's totals for one month. Год_данных builds thirteen months from a
// fixed-seed generator, so every run sees the same data. The twelve-month benchmark serves those
// months through a reader that copies each one into the caller's buffer. The one-month benchmark
// sums every employee's overtime for September 2025.
constexpr int СОТРУДНИКОВ = 562;

тип_Параметры_табеля Параметры() {
    тип_Параметры_табеля п;
    // Shifts start six hours apart from 8:00 and last 360 minutes; the fourth starts at 26*60 =
    // 1560, past the next midnight.
    const int начала[4] = {8 * 60, 14 * 60, 20 * 60, 26 * 60};
    for (int s = 1; s <= 4; ++s) {
        п.Начало_смены[s] = начала[s - 1];
        п.Окончание_смены[s] = начала[s - 1] + 6 * 60;
    }
    п.Перерыв = 30;
    return п;
}

// Months 2024-12 .. 2025-12 with random shifts, durations, marks and additional shifts.
std::vector<std::unique_ptr<тип_Данные_группы_на_месяц>> Год_данных() {
    std::mt19937 г(12345);
    std::vector<std::unique_ptr<тип_Данные_группы_на_месяц>> месяцы;
    for (int k = 0; k < 13; ++k) {
        // Index 0 holds December 2024 and indices 1..12 the months of 2025, so the index equals
        // the month number.
        const int год = k == 0 ? 2024 : 2025, месяц = k == 0 ? 12 : k;
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        м->Количество_дней_месяца = platform::days_in_month(год, месяц);
        м->Количество_смен = 4;
        м->Количество_сотрудников = СОТРУДНИКОВ;
        for (int e = 1; e <= СОТРУДНИКОВ; ++e) {
            м->Табельные_номера[e] = 100000 + e;
            м->ФИО_сотрудников[e].assign("Сотрудник");
            for (int d = 1; d <= м->Количество_дней_месяца; ++d) {
                const int s = static_cast<int>(г() % 6) - 1;  // -1..4
                м->Матрица_номеров_смен[e][d] = static_cast<i16>(s);
                м->Матрица_доступности[e][d] = static_cast<u16>(г() % 20 == 0 ? 4 : 1);
                // Only positive shift numbers get worked time, marks and additional shifts.
                if (s > 0) {
                    // Worked time is 5..7 hours plus 0 or 30 minutes.
                    м->Отработано_часов[e][d] = static_cast<i16>(5 + г() % 3);
                    м->Отработано_минут[e][d] = static_cast<i16>(г() % 2 * 30);
                    м->Отметки_измененных_дней[e][d] = г() % 10 == 0;
                    м->Дополнительная_смена[e][d] = static_cast<i16>(г() % 15 == 0 ? 1 + г() % 4 : 0);
                }
            }
        }
        месяцы.push_back(std::move(м));
    }
    return месяцы;
}

void BM_TimeSheetTwelveMonths(benchmark::State& state) {
    const auto данные = Год_данных();
    const auto п = Параметры();
    тип_Чтение_месяца читать = [&](int год, int месяц, тип_Данные_группы_на_месяц& буфер) {
        // 2024 appears only as December, so it maps to index 0; every other call uses its month as
        // the index.
        const int k = год == 2024 ? 0 : месяц;
        std::memcpy(&буфер, данные[k].get(), sizeof буфер);
        return true;
    };
    std::vector<тип_Месяц_табеля> список;
    // The 2024, 12 passed to the fill below is also served by this reader, from index 0.
    for (int m = 1; m <= 12; ++m) список.push_back({2025, m, true});
    тип_Табель_за_несколько_месяцев т;
    for (auto _ : state) {
        Заполнение_табеля_за_несколько_месяцев(список, п, 2024, 12, читать, т);
        benchmark::DoNotOptimize(т.Строки.data());
    }
    state.counters["rows"] = static_cast<double>(т.Строки.size());
}
BENCHMARK(BM_TimeSheetTwelveMonths)->Unit(benchmark::kMillisecond);

void BM_TimeSheetOneMonth(benchmark::State& state) {
    const auto данные = Год_данных();
    const auto п = Параметры();
    const auto& м = *данные[9];
    // The shift vectors are built once, so only the totals are timed.
    const auto векторы = Векторы_смен_табеля(п, 4);
    for (auto _ : state) {
        i32 сумма = 0;
        for (int e = 1; e <= СОТРУДНИКОВ; ++e)
            сумма += Итоги_сотрудника(м, e, м.Количество_дней_месяца, 2025, 9, п, векторы, 0).Сверхурочное;
        benchmark::DoNotOptimize(сумма);
    }
}
BENCHMARK(BM_TimeSheetOneMonth)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
