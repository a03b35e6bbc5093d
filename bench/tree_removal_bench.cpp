// The removal of a folder with everything in it (Удалить_папку, which opens
// every folder once, judges each entry for a mounted disk, removes it
// relative to its folder and checks that the folders it stands in are still
// where they stood before it enters or removes a folder and after every 16
// things it removes) against `rm -rf` of an identical tree, run as a child
// process (/bin/rm, waited for). Each iteration makes one tree and times the
// program's removal of it, then makes another and times rm's; making a tree
// is never timed. "program_s" and "rm_s" are the mean times of one removal;
// "ratio" is the program's removal over rm's, taken in each iteration and
// averaged over the iterations.
//
// The trees:
// - Wide: 10 folders of 100 folders of 100 empty files each (100,000 files
//   in 1,010 folders), in TMPDIR (or /tmp): on disk.
// - Chain: 2,000 folders one inside the other with 50 files in each, on a
//   tmpfs (/dev/shm), where the cost is the removal's own, not the disk's.
// - Chain with a file that cannot go: 400 folders one inside the other with
//   100 files in each, the deepest file immutable (chattr +i; root only), on
//   the tmpfs: every folder stays, and each must be left once, not entered
//   again from each folder above it.
// Each chain runs with the kernel's notices of moves and mounts (as the
// program removes) and without them (the looks at every folder on the way
// that stand in where there is no /proc or no inotify left): the first is
// the cost that holds at any depth, the second shows what the notices save.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <linux/magic.h>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/tree_removal.h"

extern char** environ;

namespace {

[[noreturn]] void Прервать(const char* что, const std::string& путь) {
    std::fprintf(stderr, "tree_removal_bench: %s: %s\n", что, путь.c_str());
    std::abort();
}

int Открыть_папку(int от, const char* имя, const std::string& путь) {
    const int fd = ::openat(от, имя, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Прервать("open", путь);
    return fd;
}

void Сделать_файлы(int папка, int сколько, const std::string& путь) {
    char имя[32];
    for (int k = 0; k < сколько; ++k) {
        std::snprintf(имя, sizeof имя, "f%03d", k);
        const int файл = ::openat(папка, имя, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (файл < 0) Прервать("create", путь + "/…/" + имя);
        ::close(файл);
    }
}

// The wide tree at путь (which must not exist yet).
void Сделать_широкое(const std::string& путь) {
    if (::mkdir(путь.c_str(), 0755) != 0) Прервать("mkdir", путь);
    const int корень = Открыть_папку(AT_FDCWD, путь.c_str(), путь);
    char имя[32];
    for (int i = 0; i < 10; ++i) {
        std::snprintf(имя, sizeof имя, "d%02d", i);
        if (::mkdirat(корень, имя, 0755) != 0) Прервать("mkdir", путь + "/" + имя);
        const int верхняя = Открыть_папку(корень, имя, путь);
        for (int j = 0; j < 100; ++j) {
            std::snprintf(имя, sizeof имя, "d%03d", j);
            if (::mkdirat(верхняя, имя, 0755) != 0) Прервать("mkdir", путь + "/…/" + имя);
            const int папка = Открыть_папку(верхняя, имя, путь);
            Сделать_файлы(папка, 100, путь);
            ::close(папка);
        }
        ::close(верхняя);
    }
    ::close(корень);
}

// A chain of `глубина` folders with `файлов` files in each at путь; the
// deepest file made immutable where `неудаляемый`. Gives the deepest
// folder's descriptor (to free the file afterwards), or -1.
int Сделать_цепь(const std::string& путь, int глубина, int файлов, bool неудаляемый) {
    if (::mkdir(путь.c_str(), 0755) != 0) Прервать("mkdir", путь);
    int папка = Открыть_папку(AT_FDCWD, путь.c_str(), путь);
    for (int уровень = 1; уровень <= глубина; ++уровень) {
        Сделать_файлы(папка, файлов, путь);
        if (уровень == глубина) break;
        if (::mkdirat(папка, "d", 0755) != 0) Прервать("mkdir", путь + "/…/d");
        const int под = Открыть_папку(папка, "d", путь);
        ::close(папка);
        папка = под;
    }
    if (!неудаляемый) {
        ::close(папка);
        return -1;
    }
    const int файл = ::openat(папка, "f000", O_RDONLY | O_CLOEXEC);
    int флаги = FS_IMMUTABLE_FL;
    if (файл < 0 || ::ioctl(файл, FS_IOC_SETFLAGS, &флаги) != 0) Прервать("chattr +i", путь + "/…/f000");
    ::close(файл);
    return папка;
}

// Makes the deepest file of a chain removable again.
void Освободить(int папка) {
    const int файл = ::openat(папка, "f000", O_RDONLY | O_CLOEXEC);
    int флаги = 0;
    if (файл < 0 || ::ioctl(файл, FS_IOC_SETFLAGS, &флаги) != 0) Прервать("chattr -i", "f000");
    ::close(файл);
    ::close(папка);
}

bool Есть(const std::string& путь) {
    struct stat сведения {};
    return ::lstat(путь.c_str(), &сведения) == 0 || errno != ENOENT;
}

// rm -rf путь, waited for: its exit code (what it cannot remove it tells
// nobody: the benchmark knows).
int Удалить_через_rm(const std::string& путь) {
    const char* аргументы[] = {"rm", "-rf", "--", путь.c_str(), nullptr};
    posix_spawn_file_actions_t действия;
    ::posix_spawn_file_actions_init(&действия);
    ::posix_spawn_file_actions_addopen(&действия, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t дочерний = 0;
    const int запущен =
        ::posix_spawn(&дочерний, "/bin/rm", &действия, nullptr, const_cast<char* const*>(аргументы), environ);
    ::posix_spawn_file_actions_destroy(&действия);
    if (запущен != 0) Прервать("posix_spawn /bin/rm", путь);
    int состояние = 0;
    while (::waitpid(дочерний, &состояние, 0) < 0)
        if (errno != EINTR) Прервать("waitpid", путь);
    if (!WIFEXITED(состояние)) Прервать("rm -rf was killed", путь);
    return WEXITSTATUS(состояние);
}

// One shape of tree: `сделать` makes it at a path and gives a descriptor to
// `освободить` afterwards (or -1); `оставлено` is how many things the
// program's removal must name as left.
struct Дерево {
    std::function<int(const std::string&)> сделать;
    std::size_t оставлено = 0;
    int файлов = 0;
};

// Times the program's removal (with the kernel's notices or without) and rm's
// of identical trees made in `где`.
void Сравнить(benchmark::State& state, const QString& где, const Дерево& дерево, bool уведомления) {
    QTemporaryDir корень(где + "/tree_removal_bench-XXXXXX");
    if (!корень.isValid()) Прервать("temporary folder", QFile::encodeName(где).toStdString());
    const std::string программы = QFile::encodeName(корень.path() + "/program").toStdString();
    const std::string rm = QFile::encodeName(корень.path() + "/rm").toStdString();
    Настройки_удаления настройки;
    настройки.уведомления = уведомления;

    using часы = std::chrono::steady_clock;
    double программа_с = 0, rm_с = 0, сумма_отношений = 0;
    for (auto _ : state) {
        const int свой = дерево.сделать(программы);
        const auto t0 = часы::now();
        const Итог_удаления_папки итог = Удалить_папку(QByteArray::fromStdString(программы), настройки);
        const auto t1 = часы::now();
        if (итог.оставленное.size() != дерево.оставлено) Прервать("the program's removal left another count", программы);
        if (свой >= 0) {
            Освободить(свой);
            Удалить_через_rm(программы);
        }
        if (Есть(программы)) Прервать("still there after removal", программы);

        const int у_rm = дерево.сделать(rm);
        const auto t2 = часы::now();
        const int код = Удалить_через_rm(rm);
        const auto t3 = часы::now();
        if (у_rm >= 0) {
            Освободить(у_rm);
            if (Удалить_через_rm(rm) != 0) Прервать("rm -rf failed", rm);
        } else if (код != 0) {
            Прервать("rm -rf failed", rm);
        }
        if (Есть(rm)) Прервать("still there after removal", rm);

        const double программа = std::chrono::duration<double>(t1 - t0).count();
        const double у_rm_с = std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(программа);
        программа_с += программа;
        rm_с += у_rm_с;
        сумма_отношений += программа / у_rm_с;
    }
    const double итераций = static_cast<double>(state.iterations());
    state.counters["files"] = дерево.файлов;
    state.counters["program_s"] = программа_с / итераций;
    state.counters["rm_s"] = rm_с / итераций;
    state.counters["ratio"] = сумма_отношений / итераций;
}

// The tmpfs the chains are made on; empty (and the benchmark skipped) where
// /dev/shm is none.
QString Место_tmpfs(benchmark::State& state) {
    struct statfs fs {};
    if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != TMPFS_MAGIC) {
        state.SkipWithError("/dev/shm is not a tmpfs");
        return {};
    }
    return "/dev/shm";
}

void BM_Широкое_на_диске(benchmark::State& state) {
    Сравнить(state, QDir::tempPath(), {[](const std::string& п) { Сделать_широкое(п); return -1; }, 0, 100'000}, true);
}

void BM_Цепь_2000(benchmark::State& state) {
    const QString где = Место_tmpfs(state);
    if (где.isEmpty()) return;
    Сравнить(state, где, {[](const std::string& п) { return Сделать_цепь(п, 2000, 50, false); }, 0, 100'000},
             state.range(0) != 0);
}

void BM_Цепь_400_с_неудаляемым(benchmark::State& state) {
    const QString где = Место_tmpfs(state);
    if (где.isEmpty()) return;
    if (::geteuid() != 0) {
        state.SkipWithError("an immutable file needs root");
        return;
    }
    Сравнить(state, где, {[](const std::string& п) { return Сделать_цепь(п, 400, 100, true); }, 1, 40'000},
             state.range(0) != 0);
}

BENCHMARK(BM_Широкое_на_диске)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Цепь_2000)->ArgName("notices")->Arg(1)->Arg(0)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Цепь_400_с_неудаляемым)
    ->ArgName("notices")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
