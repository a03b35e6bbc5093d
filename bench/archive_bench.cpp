// Archive and restore of a large data folder, side by side with the desktop's
// own tools on the same folder in the same run. The folder is made through
// the program's own writers, as the program leaves it: 6 groups x 120 months,
// each month a full record with names and a schedule and its change journal,
// each group's remembered month with its journal, 24 five-two months with
// their settings, the support and personnel-number files.
// The archive is measured against `zip -r -6` of the folder (ratio_to_zip6),
// the restore against `unzip` of the same archive followed by one sync of the
// file system (ratio_to_unzip_sync), into a folder that does not exist and
// over an existing data folder (the planner's case: the restore ends once the
// folders are swapped, the old data are removed after it, untimed); each
// side's minor page faults are counted (getrusage: the program's own for ours,
// its children's for the tools).
// The places offered for the archive are listed over the same folder.
// Both tools come from the Debian packages zip and unzip (scripts/setup);
// without them the comparison says so and is skipped.
// KORVAN_BENCH_GROUPS and KORVAN_BENCH_MONTHS make the folder smaller.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/write.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/month_defaults.h"
#include "core/month_record.h"
#include "core/personnel_numbers.h"
#include "core/remembered_schedule.h"
#include "core/support_defaults.h"
#include "core/support_record.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_state.h"

namespace {

int Из_среды(const char* имя, int по_умолчанию) {
    const char* значение = std::getenv(имя);
    return значение && std::atoi(значение) > 0 ? std::atoi(значение) : по_умолчанию;
}

const int ГРУПП = Из_среды("KORVAN_BENCH_GROUPS", 6);
const int МЕСЯЦЕВ = Из_среды("KORVAN_BENCH_MONTHS", 120);
constexpr int СОТРУДНИКОВ = 120;
constexpr int МЕСЯЦЕВ_ГРАФИКА_52 = 24;

long Мелких_ошибок_страниц(int кто) {
    rusage r{};
    getrusage(кто, &r);
    return r.ru_minflt;
}

struct Данные_для_архива {
    QTemporaryDir корень;
    QString папка;
    QString том;
    qint64 байт = 0;
    int файлов = 0;
    Настройки_архива настройки;
    Данные_для_архива() {
        // The program's writers write into the data folder under this home.
        setenv("HOME", корень.path().toLocal8Bit().constData(), 1);
        setenv("XDG_DATA_HOME", корень.path().toLocal8Bit().constData(), 1);
        папка = QString::fromStdString(Папка_данных());
        том = корень.path() + "/volume";
        QDir().mkpath(том);
        QDir().mkpath(папка);
        std::mt19937 г(7);
        auto п = std::make_unique<тип_Запись_поддержки_каталога>();
        Заполнить_запись_поддержки_по_умолчанию(*п, 0);
        п->Количество_групп = static_cast<u32>(ГРУПП);
        for (int g = 1; g <= ГРУПП; ++g) {
            п->Названия_групп[g].assign("Группа сотрудников " + std::to_string(g));
            п->Идентификаторы_групп[g] = g;
        }
        п->Название_текущей_группы = п->Названия_групп[1];
        п->Номер_текущей_группы = 1;
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), *п);
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        std::vector<тип_Запись_журнала_изменений> журнал(20);
        for (int g = 1; g <= ГРУПП; ++g) {
            const std::string группа = (папка + "/" + QString::fromStdString(п->Названия_групп[g].str())).toStdString();
            QDir().mkpath(QString::fromStdString(группа));
            for (int k = 0; k < МЕСЯЦЕВ; ++k) {
                const int год = 2020 + k / 12, месяц = k % 12 + 1;
                std::memset(м.get(), 0, sizeof *м);
                Первоначальная_инициализация_расписания(*м, *п, static_cast<u16>(год), static_cast<u16>(месяц), g - 1);
                const int дней = м->Количество_дней_месяца;
                const int смен = std::max<int>(1, м->Количество_смен);
                for (int e = 1; e <= СОТРУДНИКОВ; ++e) {
                    м->ФИО_сотрудников[e].assign("Сотрудник " + std::to_string(e));
                    for (int d = 1; d <= дней; ++d) м->Матрица_номеров_смен[e][d] = static_cast<i16>(г() % (смен + 1));
                }
                Записать_файл_месяца(Путь_к_файлу_месяца(группа, год, месяц), *м);
                for (auto& з : журнал) std::memset(&з, static_cast<int>(г() % 7), sizeof з);
                Переписать_журнал_изменений(Путь_к_журналу_изменений(группа, год, месяц), журнал);
                if (k == МЕСЯЦЕВ - 1 && !Запомнить_составленный_график(*м, группа, год, месяц)) std::abort();
            }
        }
        auto& г52 = Состояние_пять_два.Данные_графика_пять_два;
        QDir().mkpath(QString::fromStdString(Папка_графика_52()));
        for (int k = 0; k < МЕСЯЦЕВ_ГРАФИКА_52; ++k) {
            const u16 год = static_cast<u16>(2024 + k / 12), месяц = static_cast<u16>(k % 12 + 1);
            std::memset(&г52, 0, sizeof г52);
            Первоначальная_инициализация_графика_52(г52, год, месяц);
            if (!Сохранить_файл_с_данными_графика_52(год, месяц)) std::abort();
        }
        if (!Сохранить_индексный_файл_графика_52()) std::abort();
        Создать_файл_табельных_номеров(Путь_к_файлу_табельных_номеров());
        настройки.проверка_модуля = Проверка_файлов_графика_52();
        Обойти(папка);
    }
    void Обойти(const QString& где) {
        for (const QFileInfo& ф : QDir(где).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (ф.isDir()) {
                Обойти(ф.filePath());
                continue;
            }
            байт += ф.size();
            ++файлов;
        }
    }
    std::string архив() const { return Имя_архивного_файла_тома(том.toStdString()); }
};

Данные_для_архива& Данные() {
    static Данные_для_архива д;
    return д;
}

double Секунд_с(std::chrono::steady_clock::time_point начало) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - начало).count();
}

// Runs a shell command; false when it fails.
bool Выполнить(const QString& команда) { return std::system(команда.toLocal8Bit().constData()) == 0; }

QString В_кавычках(const QString& путь) { return "'" + QString(путь).replace("'", "'\\''") + "'"; }

// The tool is there; otherwise the benchmark is skipped saying how to get it.
bool Есть_программа(benchmark::State& state, const char* имя) {
    if (Выполнить(QString("command -v %1 >/dev/null 2>&1").arg(имя))) return true;
    state.SkipWithError((std::string(имя) + " is not installed: the comparison needs the Debian package " + имя +
                         " (scripts/setup installs it)")
                            .c_str());
    return false;
}

void BM_ArchiveVersusZip6(benchmark::State& state) {
    auto& д = Данные();
    if (!Есть_программа(state, "zip")) return;
    const QString zip = д.корень.path() + "/zip-6.zip";
    double наш = 0, чужой = 0;
    long страниц = 0, страниц_zip = 0;
    for (auto _ : state) {
        const long до = Мелких_ошибок_страниц(RUSAGE_SELF);
        const auto начало = std::chrono::steady_clock::now();
        const auto итог = Архивировать_папку(д.папка.toStdString(), д.архив(), д.настройки);
        const double с = Секунд_с(начало);
        страниц += Мелких_ошибок_страниц(RUSAGE_SELF) - до;
        // A month named damaged would be read for less than a whole one.
        if (!итог.успех || !итог.замечание.empty()) {
            state.SkipWithError(("archive failed or named damaged files: " + итог.ошибка + итог.замечание).c_str());
            return;
        }
        state.SetIterationTime(с);
        наш += с;
        QFile::remove(zip);
        const long до_zip = Мелких_ошибок_страниц(RUSAGE_CHILDREN);
        const auto начало_zip = std::chrono::steady_clock::now();
        // exec: the shell's own faults are not the tool's.
        if (!Выполнить("cd " + В_кавычках(д.корень.path()) + " && exec zip -r -6 -q " + В_кавычках(zip) + " Korvan_Lab")) {
            state.SkipWithError("zip -r -6 failed");
            return;
        }
        чужой += Секунд_с(начало_zip);
        страниц_zip += Мелких_ошибок_страниц(RUSAGE_CHILDREN) - до_zip;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["files"] = д.файлов;
    state.counters["data_MB"] = static_cast<double>(д.байт) / 1e6;
    state.counters["ms_zip6"] = чужой / n * 1e3;
    state.counters["ratio_to_zip6"] = наш / чужой;
    state.counters["minflt"] = static_cast<double>(страниц) / n;
    state.counters["minflt_zip6"] = static_cast<double>(страниц_zip) / n;
    state.counters["MB"] = static_cast<double>(QFileInfo(QString::fromStdString(д.архив())).size()) / 1e6;
    state.counters["MB_zip6"] = static_cast<double>(QFileInfo(zip).size()) / 1e6;
    state.counters["size_ratio_to_zip6"] =
        static_cast<double>(QFileInfo(QString::fromStdString(д.архив())).size()) / static_cast<double>(QFileInfo(zip).size());
}
BENCHMARK(BM_ArchiveVersusZip6)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The restore against unzip and one sync; `поверх`: both over what they
// unpacked the time before (the restore over a data folder, unzip -o over its
// own files), otherwise into a place with nothing there.
void Восстановление_против_unzip(benchmark::State& state, bool поверх) {
    auto& д = Данные();
    if (!Есть_программа(state, "unzip")) return;
    if (!QFile::exists(QString::fromStdString(д.архив())) && !Архивировать_папку(д.папка.toStdString(), д.архив(), д.настройки).успех) {
        state.SkipWithError("archive failed");
        return;
    }
    // Both unpack into a place of their own on the same disk.
    const QString восстановленные = д.корень.path() + "/restored/Korvan_Scheduler_059_Vesk";
    const QString распакованные = д.корень.path() + "/unzipped";
    QDir(д.корень.path() + "/restored").removeRecursively();
    QDir(распакованные).removeRecursively();
    if (поверх &&
        (!Восстановить_папку(д.архив(), восстановленные.toStdString(), д.настройки).успех ||
         !Выполнить("exec unzip -q -o " + В_кавычках(QString::fromStdString(д.архив())) + " -d " + В_кавычках(распакованные)))) {
        state.SkipWithError("the first restore failed");
        return;
    }
    double наш = 0, чужой = 0, синхронизация = 0;
    long страниц = 0, страниц_unzip = 0;
    for (auto _ : state) {
        if (!поверх) {
            QDir(д.корень.path() + "/restored").removeRecursively();
            QDir(распакованные).removeRecursively();
        }
        Записать_на_диск_файловую_систему(д.корень.path());
        const long до = Мелких_ошибок_страниц(RUSAGE_SELF);
        const auto начало = std::chrono::steady_clock::now();
        const auto итог = Восстановить_папку(д.архив(), восстановленные.toStdString(), д.настройки);
        const double с = Секунд_с(начало);
        страниц += Мелких_ошибок_страниц(RUSAGE_SELF) - до;
        if (!итог.успех) {
            state.SkipWithError(("restore failed: " + итог.ошибка).c_str());
            return;
        }
        state.SetIterationTime(с);
        наш += с;
        // After the planner is told, as the restore window does.
        Убрать_прежние_данные(итог.прежние_данные);
        const long до_unzip = Мелких_ошибок_страниц(RUSAGE_CHILDREN);
        const auto начало_unzip = std::chrono::steady_clock::now();
        if (!Выполнить("exec unzip -q -o " + В_кавычках(QString::fromStdString(д.архив())) + " -d " +
                       В_кавычках(распакованные))) {
            state.SkipWithError("unzip failed");
            return;
        }
        чужой += Секунд_с(начало_unzip);
        страниц_unzip += Мелких_ошибок_страниц(RUSAGE_CHILDREN) - до_unzip;
        const auto начало_sync = std::chrono::steady_clock::now();
        Записать_на_диск_файловую_систему(распакованные);
        синхронизация += Секунд_с(начало_sync);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_unzip"] = чужой / n * 1e3;
    state.counters["ms_sync"] = синхронизация / n * 1e3;
    state.counters["ratio_to_unzip_sync"] = наш / (чужой + синхронизация);
    state.counters["minflt"] = static_cast<double>(страниц) / n;
    state.counters["minflt_unzip"] = static_cast<double>(страниц_unzip) / n;
}

void BM_RestoreVersusUnzipAndSync(benchmark::State& state) { Восстановление_против_unzip(state, false); }
BENCHMARK(BM_RestoreVersusUnzipAndSync)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_RestoreOverDataVersusUnzipAndSync(benchmark::State& state) { Восстановление_против_unzip(state, true); }
BENCHMARK(BM_RestoreOverDataVersusUnzipAndSync)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The places offered for the archive, as the archive window lists them: the
// system's volumes, each checked against the data folder by its real path and
// by device and inode, which walks the data folder once (Папка_на_деле).
void BM_PlacesForTheArchive(benchmark::State& state) {
    auto& д = Данные();
    std::size_t мест = 0;
    for (auto _ : state) {
        const auto места = Места_для_архивирования(д.настройки);
        мест = места.несъемные.size() + места.съемные.size();
        benchmark::DoNotOptimize(мест);
    }
    state.counters["files"] = д.файлов;
    state.counters["places"] = static_cast<double>(мест);
}
BENCHMARK(BM_PlacesForTheArchive)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
