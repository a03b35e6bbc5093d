// The removal of a folder with everything in it (Удалить_папку, which opens
// every folder once, judges each entry for a mounted disk, removes it
// relative to its folder and checks that the folders it stands in are still
// where they stood before it enters or removes a folder and every 16 things
// it removes) against `rm -rf` of the same tree, run as a child
// process (/bin/rm, waited for). The tree has 10 folders of 100 folders of
// 100 empty files each: 100,000 files in 1,010 folders. Each iteration makes
// one tree and times the program's removal of it, then makes another and
// times rm's; making a tree is never timed. "program_s" and "rm_s" are the
// mean times of one removal; "ratio" is the program's removal over rm's,
// taken in each iteration and averaged over the iterations.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/tree_removal.h"

extern char** environ;

namespace {

constexpr int верхних_папок = 10;
constexpr int папок_в_верхней = 100;
constexpr int файлов_в_папке = 100;

[[noreturn]] void Прервать(const char* что, const std::string& путь) {
    std::fprintf(stderr, "tree_removal_bench: %s: %s\n", что, путь.c_str());
    std::abort();
}

// Makes the tree at путь (which must not exist yet).
void Сделать_дерево(const std::string& путь) {
    if (::mkdir(путь.c_str(), 0755) != 0) Прервать("mkdir", путь);
    const int корень = ::open(путь.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (корень < 0) Прервать("open", путь);
    char имя[32];
    for (int i = 0; i < верхних_папок; ++i) {
        std::snprintf(имя, sizeof имя, "d%02d", i);
        if (::mkdirat(корень, имя, 0755) != 0) Прервать("mkdir", путь + "/" + имя);
        const int верхняя = ::openat(корень, имя, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (верхняя < 0) Прервать("open", путь + "/" + имя);
        for (int j = 0; j < папок_в_верхней; ++j) {
            std::snprintf(имя, sizeof имя, "d%03d", j);
            if (::mkdirat(верхняя, имя, 0755) != 0) Прервать("mkdir", путь + "/…/" + имя);
            const int папка = ::openat(верхняя, имя, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (папка < 0) Прервать("open", путь + "/…/" + имя);
            for (int k = 0; k < файлов_в_папке; ++k) {
                std::snprintf(имя, sizeof имя, "f%03d", k);
                const int файл = ::openat(папка, имя, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                if (файл < 0) Прервать("create", путь + "/…/" + имя);
                ::close(файл);
            }
            ::close(папка);
        }
        ::close(верхняя);
    }
    ::close(корень);
}

void Проверить_что_нет(const std::string& путь) {
    struct stat сведения {};
    if (::lstat(путь.c_str(), &сведения) == 0 || errno != ENOENT) Прервать("still there after removal", путь);
}

// rm -rf путь, waited for; aborts unless rm exits with 0.
void Удалить_через_rm(const std::string& путь) {
    const char* аргументы[] = {"rm", "-rf", "--", путь.c_str(), nullptr};
    pid_t дочерний = 0;
    if (::posix_spawn(&дочерний, "/bin/rm", nullptr, nullptr, const_cast<char* const*>(аргументы), environ) != 0)
        Прервать("posix_spawn /bin/rm", путь);
    int состояние = 0;
    while (::waitpid(дочерний, &состояние, 0) < 0)
        if (errno != EINTR) Прервать("waitpid", путь);
    if (!WIFEXITED(состояние) || WEXITSTATUS(состояние) != 0) Прервать("rm -rf failed", путь);
}

void BM_Удаление_против_rm(benchmark::State& state) {
    QTemporaryDir корень;  // in TMPDIR (or /tmp)
    if (!корень.isValid()) Прервать("temporary folder", QFile::encodeName(корень.path()).toStdString());
    const QString путь_программы = корень.path() + "/program";
    const std::string путь_программы_байты = QFile::encodeName(путь_программы).toStdString();
    const std::string путь_rm = QFile::encodeName(корень.path() + "/rm").toStdString();

    using часы = std::chrono::steady_clock;
    double программа_с = 0, rm_с = 0, сумма_отношений = 0;
    for (auto _ : state) {
        Сделать_дерево(путь_программы_байты);
        const auto t0 = часы::now();
        const Итог_удаления_папки итог = Удалить_папку(путь_программы);
        const auto t1 = часы::now();
        if (!итог.ничего_не_оставлено()) Прервать("the program's removal left something in", путь_программы_байты);
        Проверить_что_нет(путь_программы_байты);

        Сделать_дерево(путь_rm);
        const auto t2 = часы::now();
        Удалить_через_rm(путь_rm);
        const auto t3 = часы::now();
        Проверить_что_нет(путь_rm);

        const double программа = std::chrono::duration<double>(t1 - t0).count();
        const double rm = std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(программа);
        программа_с += программа;
        rm_с += rm;
        сумма_отношений += программа / rm;
    }
    const double итераций = static_cast<double>(state.iterations());
    state.counters["files"] = верхних_папок * папок_в_верхней * файлов_в_папке;
    state.counters["program_s"] = программа_с / итераций;
    state.counters["rm_s"] = rm_с / итераций;
    state.counters["ratio"] = сумма_отношений / итераций;
}
BENCHMARK(BM_Удаление_против_rm)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
