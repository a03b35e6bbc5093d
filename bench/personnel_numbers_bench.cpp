// Issuing a personnel number: against number files of growing length, and in
// a data folder of 7 groups with 120 months each, where every month file's
// numbers are checked before a number is issued.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/month_record.h"
#include "core/personnel_numbers.h"
#include "core/remembered_schedule.h"

namespace {

void BM_Генератор_табельного_номера(benchmark::State& state) {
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

constexpr int ГРУПП = 7;
constexpr int МЕСЯЦЕВ = 120;

// A month file of full size whose only written bytes are the numbers' field
// (the rest is a hole: only that field is ever read here).
void Записать_месяц(const QString& путь, const std::vector<i32>& номера) {
    QFile f(путь);
    const qint64 начало = static_cast<qint64>(offsetof(тип_Данные_группы_на_месяц, Табельные_номера));
    const qint64 размер = static_cast<qint64>(номера.size() * sizeof(i32));
    if (!f.open(QIODevice::WriteOnly) || !f.resize(sizeof(тип_Данные_группы_на_месяц)) || !f.seek(начало) ||
        f.write(reinterpret_cast<const char*>(номера.data()), размер) != размер)
        std::abort();
}

// The data folder of 7 groups × 120 months (2020..2029) with their journals
// and remembered schedules, `сотрудников` employees a month, five of each
// group replaced every year; the number file holds every number of them.
void BM_Номер_в_папке_данных(benchmark::State& state) {
    const int сотрудников = static_cast<int>(state.range(0));
    QTemporaryDir корень;
    qputenv("XDG_DATA_HOME", корень.path().toUtf8());
    qputenv("HOME", корень.path().toUtf8());
    const QString данные = В_путь(Папка_данных());
    QDir().mkpath(данные);
    std::set<i32> все;
    for (int g = 1; g <= ГРУПП; ++g) {
        const QString группа = данные + "/Группа сотрудников " + QString::number(g);
        QDir().mkpath(группа);
        std::vector<i32> номера(МАКС_СОТРУДНИКОВ, 0);
        for (int k = 0; k < МЕСЯЦЕВ; ++k) {
            for (int e = 0; e < сотрудников; ++e)
                номера[static_cast<std::size_t>(e)] = 100000 + g * 100000 + (e < 5 ? (k / 12) * 1000 : 0) + e;
            все.insert(номера.begin(), номера.begin() + сотрудников);
            const int год = 2020 + k / 12, месяц = k % 12 + 1;
            Записать_месяц(В_путь(Путь_к_файлу_месяца(группа.toStdString(), год, месяц)), номера);
            QFile журнал(В_путь(Путь_к_журналу_изменений(группа.toStdString(), год, месяц)));
            if (!журнал.open(QIODevice::WriteOnly)) std::abort();
        }
        Записать_месяц(В_путь(Путь_к_запомненному_графику(группа.toStdString())), номера);
    }
    std::vector<i32> файл{999999};
    файл.insert(файл.end(), все.begin(), все.end());
    const std::string путь = Путь_к_файлу_табельных_номеров();
    Записать_файл_целиком(В_путь(путь), файл.data(), файл.size() * sizeof(i32));
    for (auto _ : state) benchmark::DoNotOptimize(Генератор_табельного_номера());
    state.counters["months"] = ГРУПП * (МЕСЯЦЕВ + 1);
}
BENCHMARK(BM_Номер_в_папке_данных)->Arg(60)->Arg(МАКС_СОТРУДНИКОВ)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
