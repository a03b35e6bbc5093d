// The one walk over a data folder (Обойти_папку, which looks at every entry
// once and judges it for a mounted disk) against a plain nftw() of the same
// folder that judges nothing, for a data folder of 2 groups × 36 months and
// one of 6 groups × 120 months. Each month has its month file and its
// journal, made empty: neither walk reads a file, so their size is nothing
// to either. "ratio" is the program's walk over nftw, both measured in the
// same iteration.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <ftw.h>
#include <string>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/folder_walk.h"

namespace {

// A data folder of `групп` groups × `месяцев` months (from January 2020) with
// the support file and the number file beside the groups' folders.
class Папка_данных {
public:
    Папка_данных(int групп, int месяцев) {
        данные = корень_.path() + "/Korvan_Scheduler_059_Vesk";
        const auto сделать = [](const QString& путь) {
            QFile файл(путь);
            if (!файл.open(QIODevice::WriteOnly)) std::abort();
        };
        for (int g = 1; g <= групп; ++g) {
            const QString группа = данные + "/Группа сотрудников " + QString::number(g);
            if (!QDir().mkpath(группа)) std::abort();
            for (int k = 0; k < месяцев; ++k) {
                const int год = 2020 + k / 12, месяц = k % 12 + 1;
                сделать(В_путь(Путь_к_файлу_месяца(группа.toStdString(), год, месяц)));
                сделать(В_путь(Путь_к_журналу_изменений(группа.toStdString(), год, месяц)));
            }
        }
        сделать(данные + "/Support_file.rspdat");
        сделать(данные + "/Tabelnie_nomera.rspdat");
    }
    QString данные;

private:
    QTemporaryDir корень_;
};

std::size_t записей_nftw = 0;

int Посчитать(const char*, const struct stat*, int, FTW*) {
    ++записей_nftw;
    return 0;
}

void BM_Обход_против_nftw(benchmark::State& state) {
    const Папка_данных папка(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string путь = QFile::encodeName(папка.данные).toStdString();
    using часы = std::chrono::steady_clock;
    часы::duration обход{}, nftw{};
    std::size_t записей = 0;
    for (auto _ : state) {
        const auto t0 = часы::now();
        записей = 0;
        const auto непрочитанные = Обойти_папку(папка.данные, [&](const Запись_обхода&) {
            ++записей;
            return true;
        });
        const auto t1 = часы::now();
        записей_nftw = 0;
        if (::nftw(путь.c_str(), Посчитать, 16, FTW_PHYS) != 0 || !непрочитанные.empty()) std::abort();
        const auto t2 = часы::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        обход += t1 - t0;
        nftw += t2 - t1;
    }
    // nftw counts the walked folder itself.
    if (записей + 1 != записей_nftw) std::abort();
    const auto мкс = [&](часы::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["entries"] = static_cast<double>(записей);
    state.counters["us_walk"] = мкс(обход);
    state.counters["us_nftw"] = мкс(nftw);
    state.counters["us_walk_per_entry"] = мкс(обход) / static_cast<double>(записей);
    state.counters["ratio"] = мкс(обход) / мкс(nftw);
}
BENCHMARK(BM_Обход_против_nftw)
    ->ArgNames({"groups", "months"})
    ->Args({2, 36})
    ->Args({6, 120})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
