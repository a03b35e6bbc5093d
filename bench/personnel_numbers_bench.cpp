// Issuing personnel numbers: one against number files of growing length, one
// in a data folder of 7 groups with 120 months each, where every month file's
// numbers are checked before a number is issued, and the 66 numbers of a new
// month at once against one walk and one durable write of the same folder.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/folder_walk.h"
#include "core/month_record.h"
#include "core/personnel_numbers.h"
#include "core/personnel_numbers_draw.h"
#include "core/remembered_schedule.h"

namespace {

void BM_Номер_по_одному_файлу(benchmark::State& state) {
    QTemporaryDir папка;
    const std::string путь = папка.path().toStdString() + "/Tabelnie_nomera.rspdat";
    std::vector<i32> номера{999999};
    for (i32 n = 0; n < state.range(0); ++n) номера.push_back(100000 + 2 * n);
    for (auto _ : state) {
        state.PauseTiming();
        Записать_файл_целиком(В_путь(путь), номера.data(), номера.size() * sizeof(i32));
        state.ResumeTiming();
        benchmark::DoNotOptimize(Выдать_номер_сверив_только_с_файлом(путь));
    }
}
BENCHMARK(BM_Номер_по_одному_файлу)->Arg(100)->Arg(10000)->Arg(400000)->Unit(benchmark::kMillisecond);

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

// A data folder of `групп` groups × 120 months (2020..2029) with their
// journals and remembered schedules, `сотрудников` employees a month, five of
// each group replaced every year; the number file holds every number of them.
// The home folders point into it while it lives.
class Папка_данных_групп {
public:
    Папка_данных_групп(int групп, int сотрудников) {
        qputenv("XDG_DATA_HOME", корень_.path().toUtf8());
        qputenv("HOME", корень_.path().toUtf8());
        данные = В_путь(Папка_данных());
        QDir().mkpath(данные);
        std::set<i32> все;
        for (int g = 1; g <= групп; ++g) {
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
        файл_номеров.push_back(999999);
        файл_номеров.insert(файл_номеров.end(), все.begin(), все.end());
        путь_номеров = В_путь(Путь_к_файлу_табельных_номеров());
        Вернуть_файл_номеров();
    }
    // The number file as it was made.
    void Вернуть_файл_номеров() const {
        Записать_файл_целиком(путь_номеров, файл_номеров.data(), файл_номеров.size() * sizeof(i32));
    }

    QString данные;
    QString путь_номеров;
    std::vector<i32> файл_номеров;

private:
    QTemporaryDir корень_;
};

// The data folder of 7 groups × 120 months, where every month file's numbers
// are checked before a number is issued.
void BM_Номер_в_папке_данных(benchmark::State& state) {
    constexpr int ГРУПП = 7;
    const Папка_данных_групп папка(ГРУПП, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Генератор_табельного_номера());
    state.counters["months"] = ГРУПП * (МЕСЯЦЕВ + 1);
}
BENCHMARK(BM_Номер_в_папке_данных)->Arg(60)->Arg(МАКС_СОТРУДНИКОВ)->Unit(benchmark::kMillisecond);

// The 66 numbers of a new month on a data folder of 6 groups × 120 months
// (60 employees a month), issued at once (`state.range(0)` = 1) or one at a
// time (0, as each employee once had his own issue). The time is the issue's;
// "ratio" divides it by one walk of the data folder (Обойти_папку, reading
// nothing) plus one durable write of the number file, both measured in the
// same iteration.
void BM_Номера_нового_месяца(benchmark::State& state) {
    constexpr int НОВЫХ = 66;
    const bool за_раз = state.range(0) != 0;
    const Папка_данных_групп папка(6, 60);
    using часы = std::chrono::steady_clock;
    часы::duration выдача{}, основа{};
    std::size_t записей = 0;
    for (auto _ : state) {
        const auto t0 = часы::now();
        записей = 0;
        Обойти_папку(папка.данные, [&](const Запись_обхода&) {
            ++записей;
            return true;
        });
        папка.Вернуть_файл_номеров();
        const auto t1 = часы::now();
        if (за_раз) {
            benchmark::DoNotOptimize(Выдать_табельные_номера(НОВЫХ));
        } else {
            for (int k = 0; k < НОВЫХ; ++k) benchmark::DoNotOptimize(Генератор_табельного_номера());
        }
        const auto t2 = часы::now();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
        основа += t1 - t0;
        выдача += t2 - t1;
    }
    const auto мс = [&](часы::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["entries"] = static_cast<double>(записей);
    state.counters["ms_walk_and_write"] = мс(основа);
    state.counters["ms_issue"] = мс(выдача);
    state.counters["ratio"] = мс(выдача) / мс(основа);
}
BENCHMARK(BM_Номера_нового_месяца)
    ->ArgName("at_once")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
