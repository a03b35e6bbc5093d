// Archive and restore of a large data folder: 6 groups x 120 months, each
// month file a full record with names and a random schedule, each with its
// change journal.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <random>

#include "core/archive_data.h"
#include "core/month_record.h"
#include "core/support_record.h"

namespace {

constexpr int ГРУПП = 6;
constexpr int МЕСЯЦЕВ = 120;
constexpr int СОТРУДНИКОВ = 120;

void Записать(const QString& путь, const void* данные, qint64 размер) {
    QFile f(путь);
    if (!f.open(QIODevice::WriteOnly) || f.write(static_cast<const char*>(данные), размер) != размер) std::abort();
}

struct Данные_для_архива {
    QTemporaryDir корень;
    QString папка;
    QString том;
    Данные_для_архива() {
        папка = корень.path() + "/Korvan_Lab/Korvan_Scheduler_059_Vesk";
        том = корень.path() + "/volume";
        QDir().mkpath(том);
        std::mt19937 г(7);
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        std::memset(м.get(), 0, sizeof *м);
        тип_Запись_поддержки_каталога п{};
        QDir().mkpath(папка);
        Записать(папка + "/Support_file.rspdat", &п, sizeof п);
        QByteArray журнал(64 * 20, 0);
        for (int g = 1; g <= ГРУПП; ++g) {
            const QString группа = папка + "/Группа сотрудников " + QString::number(g);
            QDir().mkpath(группа);
            for (int k = 0; k < МЕСЯЦЕВ; ++k) {
                м->Количество_сотрудников = СОТРУДНИКОВ;
                м->Количество_дней_месяца = 30;
                for (int e = 1; e <= СОТРУДНИКОВ; ++e) {
                    м->ФИО_сотрудников[e].assign("Сотрудник " + std::to_string(e));
                    for (int d = 1; d <= 30; ++d) {
                        м->Матрица_номеров_смен[e][d] = static_cast<i16>(г() % 4);
                        м->Матрица_рабочих_мест[e][d] = static_cast<i16>(г() % 12);
                        м->Матрица_доступности[e][d] = static_cast<u16>(г() % 2);
                    }
                }
                const int год = 2020 + k / 12, месяц = k % 12 + 1;
                const QString основа = QString("%1%2").arg(год).arg(месяц, 2, 10, QChar('0'));
                Записать(группа + "/" + основа + ".rspdat", м.get(), sizeof *м);
                Записать(группа + "/" + основа + ".izmdat", журнал.constData(), журнал.size());
            }
        }
    }
};

Данные_для_архива& Данные() {
    static Данные_для_архива д;
    return д;
}

void BM_ArchiveSixGroupsTenYears(benchmark::State& state) {
    auto& д = Данные();
    const std::string архив = Имя_архивного_файла_тома(д.том.toStdString());
    for (auto _ : state)
        if (!Архивировать_папку(д.папка.toStdString(), архив).успех) state.SkipWithError("archive failed");
    state.counters["zip_MB"] = static_cast<double>(QFile(QString::fromStdString(архив)).size()) / 1e6;
}
BENCHMARK(BM_ArchiveSixGroupsTenYears)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RestoreSixGroupsTenYears(benchmark::State& state) {
    auto& д = Данные();
    const std::string архив = Имя_архивного_файла_тома(д.том.toStdString());
    if (!QFile::exists(QString::fromStdString(архив)) && !Архивировать_папку(д.папка.toStdString(), архив).успех) {
        state.SkipWithError("archive failed");
        return;
    }
    for (auto _ : state)
        if (!Восстановить_папку(архив, д.папка.toStdString()).успех) state.SkipWithError("restore failed");
}
BENCHMARK(BM_RestoreSixGroupsTenYears)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
