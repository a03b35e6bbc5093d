// The lock file taken by separate processes, each with its own open file, as
// two programs take it: at the same instant, or with one of them held at a
// moment of its take. Exactly one ever holds the lock, for the runtime
// folder's lock and the data folder's alike; a file whose flock() nobody
// holds is taken whatever it holds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/dialogs.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/lock_file.h"
#include "core/startup_sequence.h"
#include "support/test_env.h"

namespace {

using И = Итог_захвата_блокировки;
using Этап = Этап_захвата_блокировки;

// Far more than a take needs: a child that waits longer waits for ever.
constexpr int ПРЕДЕЛ_МС = 20000;

// One byte from a pipe within the time limit; nullopt at its end or time.
std::optional<char> прочитать(int fd) {
    pollfd п{fd, POLLIN, 0};
    if (::poll(&п, 1, ПРЕДЕЛ_МС) != 1) return std::nullopt;
    char c = 0;
    if (::read(fd, &c, 1) != 1) return std::nullopt;
    return c;
}

// The child's pause: at its moment it tells the parent and waits for its word.
// Once: a take that starts over is not held again.
Пауза_захвата пауза_ребенка(int к_родителю, int от_родителя, Этап этап_паузы) {
    return [к_родителю, от_родителя, этап_паузы, было = false](Этап этап) mutable {
        if (этап != этап_паузы || было) return;
        было = true;
        const char c = 'p';
        if (::write(к_родителю, &c, 1) != 1) ::_exit(3);
        char ответ = 0;
        if (::read(от_родителя, &ответ, 1) != 1) ::_exit(3);
    };
}

constexpr int БЕЗ_СТАРТА[2] = {-1, -1};

// A process that takes the lock once, as a program does, and reports what it
// found; it keeps what it got until it is told to end, and ends either as a
// program that gives the lock back or as one that is killed (the file left).
class Захватчик {
public:
    // старт: a pipe whose closing starts it (-1: at once), its two ends;
    // пауза: the moment of its take it waits at until Продолжить().
    Захватчик(const std::string& путь, const int (&старт)[2] = БЕЗ_СТАРТА, std::optional<Этап> пауза = std::nullopt) {
        int к_ребенку[2], от_ребенка[2];
        if (::pipe(к_ребенку) != 0 || ::pipe(от_ребенка) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(к_ребенку[1]);
            ::close(от_ребенка[0]);
            if (старт[0] >= 0) {
                ::close(старт[1]);
                char c;
                (void)!::read(старт[0], &c, 1);
            }
            Файл_блокировки блокировка(
                путь, пауза ? пауза_ребенка(от_ребенка[1], к_ребенку[0], *пауза) : Пауза_захвата{});
            const Захват_блокировки з = блокировка.захватить();
            const char итог = static_cast<char>('A' + static_cast<int>(з.итог));
            if (::write(от_ребенка[1], &итог, 1) != 1) ::_exit(2);
            char команда = 0;
            if (::read(к_ребенку[0], &команда, 1) == 1 && команда == 'r') блокировка.освободить();
            ::_exit(0);
        }
        ::close(к_ребенку[0]);
        ::close(от_ребенка[1]);
        к_ребенку_ = к_ребенку[1];
        от_ребенка_ = от_ребенка[0];
    }
    ~Захватчик() { Закончить(false); }

    bool Ждет() { return прочитать(от_ребенка_) == 'p'; }
    void Продолжить() {
        const char c = 'c';
        (void)!::write(к_ребенку_, &c, 1);
    }
    // What its take found; nullopt when it did not report within the time limit.
    std::optional<И> Итог() {
        const auto c = прочитать(от_ребенка_);
        if (!c || *c < 'A') return std::nullopt;
        return static_cast<И>(*c - 'A');
    }
    // Ends it: giving the lock back, or as a killed program.
    void Закончить(bool отпустить) {
        if (pid_ <= 0) return;
        const char c = отпустить ? 'r' : 'x';
        (void)!::write(к_ребенку_, &c, 1);
        ::close(к_ребенку_);
        ::close(от_ребенка_);
        int статус = 0;
        for (int i = 0; i < ПРЕДЕЛ_МС / 10 && ::waitpid(pid_, &статус, WNOHANG) == 0; ++i) ::usleep(10000);
        if (::waitpid(pid_, &статус, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &статус, 0);
        }
        pid_ = -1;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int к_ребенку_ = -1, от_ребенка_ = -1;
};

std::string Имя(И итог) {
    switch (итог) {
        case И::Взята: return "taken";
        case И::Занята: return "held by another";
        case И::Другой_компьютер: return "another computer";
        case И::Не_читается: return "unreadable";
        case И::Не_файл: return "not a file";
        case И::Не_создать: return "cannot be made";
        case И::Чужая_не_на_месте: return "another program's lock left off the name";
    }
    return "?";
}
std::string Имя(const std::optional<И>& итог) { return итог ? Имя(*итог) : "no report"; }

// The pid on the first line of a lock file.
qint64 Pid_в_файле(const std::string& путь) {
    const QByteArray байты = Байты_файла(путь);
    return байты.left(байты.indexOf('\n')).toLongLong();
}

// The two locks as the start takes them.
struct Какая_блокировка {
    const char* что;
    std::string (*путь)();
};
void PrintTo(const Какая_блокировка& к, std::ostream* os) { *os << к.что; }
const Какая_блокировка БЛОКИРОВКИ[] = {
    {"RuntimeFolderLock", Путь_файла_блокировки_экземпляра},
    {"DataFolderLock", Путь_файла_блокировки_папки_данных},
};

class LockFileRace : public KorvanTest, public ::testing::WithParamInterface<Какая_блокировка> {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        путь = GetParam().путь();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(В_путь(путь)).absolutePath()));
    }
    std::string путь;
};

// Two programs started at one instant, again and again: one gives the lock
// back as a normal exit does, or is killed and leaves its file to the next
// round. Exactly one of the two holds it every time; the other is told the
// program runs.
TEST_P(LockFileRace, TwoProgramsAtOneInstantNeverBothHoldIt) {
    constexpr int КРУГОВ = 200;
    int обе = 0;
    std::vector<std::string> неверно;
    for (int круг = 0; круг < КРУГОВ; ++круг) {
        int старт[2];
        ASSERT_EQ(::pipe(старт), 0);
        Захватчик первый(путь, старт), второй(путь, старт);
        ::close(старт[0]);
        ::close(старт[1]);
        const auto а = первый.Итог(), б = второй.Итог();
        const int взяли = (а == И::Взята) + (б == И::Взята);
        if (взяли == 2) ++обе;
        if (взяли != 1 || (а != И::Занята && б != И::Занята))
            неверно.push_back("round " + std::to_string(круг) + ": " + Имя(а) + ", " + Имя(б));
        else
            EXPECT_EQ(Pid_в_файле(путь), а == И::Взята ? первый.pid() : второй.pid()) << "round " << круг;
        const bool отпустить = круг % 2 == 0;
        первый.Закончить(отпустить);
        второй.Закончить(отпустить);
    }
    EXPECT_EQ(обе, 0) << "both held the lock in " << обе << " rounds of " << КРУГОВ;
    EXPECT_TRUE(неверно.empty()) << неверно.size() << " rounds wrong, first: " << неверно.front();
}

// The first program held a moment inside its take (a loaded machine): before
// its flock(), the second takes the lock and the first, let go, is told the
// program runs; after it, the second is told the program runs. A program
// that opened the file just before its holder removed it on leaving never
// holds that removed file beside the next one's.
TEST_P(LockFileRace, AProgramHeldInsideItsTakeNeverLetsASecondOneIn) {
    struct Случай {
        const char* что;
        Этап пауза;
        bool держатель_уходит;
        И первый, второй;
    };
    for (const Случай& с : {Случай{"paused before its flock", Этап::Открыт, false, И::Занята, И::Взята},
                            Случай{"paused after its flock", Этап::Заперт, false, И::Взята, И::Занята},
                            Случай{"paused while the holder leaves", Этап::Открыт, true, И::Занята, И::Взята}}) {
        SCOPED_TRACE(с.что);
        std::optional<Захватчик> держатель;
        if (с.держатель_уходит) {
            держатель.emplace(путь);
            ASSERT_EQ(Имя(держатель->Итог()), Имя(И::Взята));
        }
        Захватчик первый(путь, БЕЗ_СТАРТА, с.пауза);
        ASSERT_TRUE(первый.Ждет()) << "the first never reached the pause";
        if (держатель) держатель->Закончить(true);
        Захватчик второй(путь);
        const auto у_второго = второй.Итог();
        EXPECT_EQ(Имя(у_второго), Имя(с.второй));
        первый.Продолжить();
        const auto у_первого = первый.Итог();
        EXPECT_EQ(Имя(у_первого), Имя(с.первый));
        // Whoever holds it: a third program is told the program runs, and the
        // file holds the holder's lines.
        Файл_блокировки третья(путь);
        EXPECT_EQ(Имя(третья.захватить().итог), Имя(И::Занята));
        EXPECT_EQ(Pid_в_файле(путь), у_первого == И::Взята ? первый.pid() : второй.pid());
        первый.Закончить(true);
        второй.Закончить(true);
        EXPECT_FALSE(QFileInfo::exists(В_путь(путь)));
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, LockFileRace, ::testing::ValuesIn(БЛОКИРОВКИ),
                         [](const ::testing::TestParamInfo<Какая_блокировка>& i) { return std::string(i.param.что); });

// A lock file nobody holds flock() on is taken whatever it holds, and gets
// this program's lines; one held by another open file is never taken,
// whatever it holds.
class LockFileContents : public KorvanTest {};

const QByteArray ЧУЖАЯ = "4242\nkorvan-scheduler\nother-computer\nother-machine-id\nother-boot\n";

// The names in a folder, hidden ones too, in order, one line.
std::string Имена_в_папке(const std::string& папка) {
    QStringList имена =
        QDir(В_путь(папка)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    имена.sort();
    return имена.join(' ').toStdString();
}

// What an open file holds, read through its descriptor.
QByteArray Байты_открытого(int fd) {
    QByteArray байты(4096, Qt::Uninitialized);
    const ssize_t n = ::pread(fd, байты.data(), static_cast<size_t>(байты.size()), 0);
    байты.truncate(n < 0 ? 0 : n);
    return байты;
}

// How a program ends with its lock file open as `fd`: it removes the lock's
// name only while the name still stands for that file, then closes it.
void Уйти_как_программа(const std::string& путь, int fd) {
    struct stat открытый {}, на_месте {};
    if (::fstat(fd, &открытый) == 0 && ::lstat(путь.c_str(), &на_месте) == 0 &&
        открытый.st_dev == на_месте.st_dev && открытый.st_ino == на_месте.st_ino)
        ::unlink(путь.c_str());
    ::close(fd);
}

// The pid of a process that has ended.
pid_t Pid_ушедшего() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int статус = 0;
    ::waitpid(pid, &статус, 0);
    return pid;
}

TEST_F(LockFileContents, ALockNobodyHoldsIsTakenWhateverItHolds) {
    const QByteArray компьютер = QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
                                 QSysInfo::bootUniqueId() + '\n';
    const QByteArray эта_программа = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const struct {
        const char* что;
        QByteArray байты;
    } случаи[] = {
        {"empty", ""},
        {"garbled", "\x01\x02 12"},
        {"pid 1 of this computer", "1\nkorvan-scheduler\n" + компьютер},
        {"a process gone", QByteArray::number(Pid_ушедшего()) + '\n' + эта_программа + '\n' + компьютер},
        {"this very process", QByteArray::number(::getpid()) + '\n' + эта_программа + '\n' + компьютер},
        {"longer than a lock", QByteArray(10000, '7')},
    };
    const std::string путь = data_home() + "/lock";
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        Записать_байты_файла(путь, с.байты);
        {
            // Held by another open file (another program): never taken.
            const Открытый_файл держатель(::open(путь.c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(::flock(держатель.fd, LOCK_EX | LOCK_NB), 0);
            Файл_блокировки блокировка(путь);
            EXPECT_EQ(Имя(блокировка.захватить().итог), Имя(И::Занята));
            EXPECT_EQ(Байты_файла(путь), с.байты);
        }
        Файл_блокировки блокировка(путь);
        EXPECT_EQ(Имя(блокировка.захватить().итог), Имя(И::Взята));
        EXPECT_EQ(Pid_в_файле(путь), ::getpid());
        EXPECT_TRUE(Байты_файла(путь).endsWith(компьютер));
        блокировка.освободить();
        EXPECT_FALSE(QFileInfo::exists(В_путь(путь)));
    }
}

// A lock naming another computer is held, its lines kept, while the planner
// is asked: no program of this computer takes it meanwhile. Given up, it is
// left as it was; taken over, it gets this program's lines.
TEST_F(LockFileContents, AnotherComputersLockIsHeldWhileThePlannerIsAsked) {
    const QByteArray чужая = "4242\nkorvan-scheduler\nother-computer\nother-machine-id\nother-boot\n";
    const std::string путь = data_home() + "/lock";
    Записать_байты_файла(путь, чужая);
    for (const bool занять : {false, true}) {
        SCOPED_TRACE(занять ? "taken over" : "given up");
        Файл_блокировки блокировка(путь);
        const Захват_блокировки з = блокировка.захватить();
        ASSERT_EQ(Имя(з.итог), Имя(И::Другой_компьютер));
        EXPECT_EQ(з.компьютер, "other-computer");
        EXPECT_FALSE(блокировка.взята());
        Файл_блокировки вторая(путь);
        EXPECT_EQ(Имя(вторая.захватить().итог), Имя(И::Занята));
        if (!занять) {
            блокировка.освободить();
            EXPECT_EQ(Байты_файла(путь), чужая);
            continue;
        }
        EXPECT_EQ(Имя(блокировка.занять_после_другого_компьютера().итог), Имя(И::Взята));
        EXPECT_TRUE(блокировка.взята());
        EXPECT_EQ(Pid_в_файле(путь), ::getpid());
        блокировка.освободить();
        EXPECT_FALSE(QFileInfo::exists(В_путь(путь)));
    }
}

// The other computer's program, closed as the question tells the planner,
// removes its lock as it ends: before "Да", or while this program takes the
// file over. The take starts over at the name, and a second taker then finds
// the lock held, never a name free for it.
TEST_F(LockFileContents, AnotherComputersLockRemovedWhileItIsTakenOverIsTakenAtItsNameAgain) {
    const QByteArray чужая = "4242\nkorvan-scheduler\nother-computer\nother-machine-id\nother-boot\n";
    const std::string путь = data_home() + "/lock";
    for (const Этап когда : {Этап::Открыт, Этап::Занимается}) {
        SCOPED_TRACE(когда == Этап::Открыт ? "removed before the answer" : "removed while it is taken over");
        Записать_байты_файла(путь, чужая);
        const auto убрать = [&] { ASSERT_EQ(::unlink(путь.c_str()), 0); };
        Файл_блокировки блокировка(путь, [&](Этап этап) {
            if (этап == Этап::Занимается && когда == Этап::Занимается) убрать();
        });
        ASSERT_EQ(Имя(блокировка.захватить().итог), Имя(И::Другой_компьютер));
        if (когда == Этап::Открыт) убрать();
        EXPECT_EQ(Имя(блокировка.занять_после_другого_компьютера().итог), Имя(И::Взята));
        EXPECT_TRUE(блокировка.взята());
        EXPECT_EQ(Pid_в_файле(путь), ::getpid());
        Файл_блокировки вторая(путь);
        EXPECT_EQ(Имя(вторая.захватить().итог), Имя(И::Занята));
        блокировка.освободить();
        EXPECT_FALSE(QFileInfo::exists(В_путь(путь)));
    }
}

// The planner says "Да" while the other computer's program still runs (he
// means to close it later): its file is never written into, a new file of
// this program's takes the name, and that program, ending, finds its name no
// longer stands for its file and leaves the lock alone. A second taker then
// finds the lock held.
TEST_F(LockFileContents, AnotherComputersProgramEndingAfterATakeOverNeverRemovesTheLock) {
    const std::string путь = data_home() + "/lock";
    Записать_байты_файла(путь, ЧУЖАЯ);
    // The other computer's program: its lock file open, its flock() not seen here.
    const int другая = ::open(путь.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(другая, 0);
    Файл_блокировки блокировка(путь);
    ASSERT_EQ(Имя(блокировка.захватить().итог), Имя(И::Другой_компьютер));
    EXPECT_EQ(Имя(блокировка.занять_после_другого_компьютера().итог), Имя(И::Взята));
    EXPECT_EQ(Pid_в_файле(путь), ::getpid());
    EXPECT_EQ(Байты_открытого(другая), ЧУЖАЯ);
    Уйти_как_программа(путь, другая);
    Файл_блокировки вторая(путь);
    EXPECT_EQ(Имя(вторая.захватить().итог), Имя(И::Занята));
    EXPECT_EQ(Pid_в_файле(путь), ::getpid());
    EXPECT_EQ(Имена_в_папке(data_home()), "lock");
    блокировка.освободить();
    EXPECT_FALSE(QFileInfo::exists(В_путь(путь)));
}

// The names a take-over goes through, made to fail as a file system may:
// the exchange from its call `обмен_сбоит_с` on (0: never) with `номер`, the
// rename always when `переименование_сбоит` (EIO); the rest are the real
// ones. The first name of each call is kept.
struct Сбои_имен {
    int обмен_сбоит_с = 0;
    int номер = EIO;
    bool переименование_сбоит = false;
    std::vector<std::string> обмены, переименования;

    Имена_блокировки имена() {
        return {[this](const std::string& первое, const std::string& второе) {
                    обмены.push_back(первое);
                    if (обмен_сбоит_с > 0 && static_cast<int>(обмены.size()) >= обмен_сбоит_с) {
                        errno = номер;
                        return false;
                    }
                    return Обменять_имена(В_путь(первое), В_путь(второе));
                },
                [this](const std::string& первое, const std::string& второе) {
                    переименования.push_back(первое);
                    if (переименование_сбоит) {
                        errno = EIO;
                        return false;
                    }
                    return ::rename(первое.c_str(), второе.c_str()) == 0;
                }};
    }
};

// The other computer's program ends as this program, on the planner's "Да",
// comes to put its own file at the lock's name, removing its lock (the name
// stood for its file still), and a program of this computer makes and takes
// a lock at the free name before this program's file is made (a program
// started later finds that file held beside the name and waits for it to go,
// as the test of programs started at one instant shows). The exchange then
// finds that program's lock at the name. That program's lock stays there, held
// by it, and its lines stay, whether the exchange back works or fails (the
// lock is then renamed back over this program's file); this program never
// claims it: its take starts over and finds the program running, and a
// fourth taker does too. Nothing is left beside the lock.
TEST_F(LockFileContents, AProgramThatTakesTheNameWhileAnotherComputersLockIsTakenOverKeepsIt) {
    struct Случай {
        const char* что;
        int обмен_сбоит_с;
    };
    for (const Случай& с : {Случай{"exchanged back", 0}, Случай{"the exchange back fails", 2}}) {
        SCOPED_TRACE(с.что);
        const std::string путь = data_home() + "/lock";
        Записать_байты_файла(путь, ЧУЖАЯ);
        const int другая = ::open(путь.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(другая, 0);
        std::optional<Захватчик> третья;
        Сбои_имен сбои;
        сбои.обмен_сбоит_с = с.обмен_сбоит_с;
        Файл_блокировки блокировка(
            путь,
            [&](Этап этап) {
                if (этап != Этап::Занимается || третья) return;
                Уйти_как_программа(путь, другая);
                третья.emplace(путь);
                EXPECT_EQ(Имя(третья->Итог()), Имя(И::Взята));
            },
            сбои.имена());
        ASSERT_EQ(Имя(блокировка.захватить().итог), Имя(И::Другой_компьютер));
        EXPECT_EQ(Имя(блокировка.занять_после_другого_компьютера().итог), Имя(И::Занята));
        EXPECT_FALSE(блокировка.взята());
        ASSERT_TRUE(третья) << "the take-over never came to put its file at the name";
        EXPECT_EQ(сбои.обмены.size(), 2u);
        EXPECT_EQ(Pid_в_файле(путь), третья->pid());
        Файл_блокировки четвертая(путь);
        EXPECT_EQ(Имя(четвертая.захватить().итог), Имя(И::Занята));
        EXPECT_EQ(Имена_в_папке(data_home()), "lock");
        блокировка.освободить();
        EXPECT_EQ(Pid_в_файле(путь), третья->pid());
        третья->Закончить(true);
        EXPECT_FALSE(QFileInfo::exists(В_путь(путь)));
    }
}

// The test's dialogs, with something done as the first of them shows (what
// happens while the planner reads it).
class Диалоги_с_делом : public ДиалогиBackend {
public:
    Диалоги_с_делом(Сценарий_диалогов& сценарий, std::function<void()> дело)
        : сценарий_(сценарий), дело_(std::move(дело)) {}
    void показать(Вид_диалога вид, Ответ_по_умолчанию по_умолчанию) override {
        if (дело_) std::exchange(дело_, {})();
        сценарий_.показать(вид, по_умолчанию);
    }

private:
    Сценарий_диалогов& сценарий_;
    std::function<void()> дело_;
};

// As above, at the start's lock beside the data folder, the program of this
// computer taking the name while the planner is asked, but neither the
// exchange back nor the rename can put that program's lock back at the name.
// The start never goes on with this program's file there: it ends at one
// message that names the lock's name and where that program's lock is now,
// and tells what to do; that lock is left as it is, held by its program.
TEST_F(LockFileContents, ATakeOverThatCannotPutAnotherProgramsLockBackEndsTheStartNamingBothFiles) {
    const std::string путь = Путь_файла_блокировки_папки_данных();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(В_путь(путь)).absolutePath()));
    Записать_байты_файла(путь, ЧУЖАЯ);
    const int другая = ::open(путь.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(другая, 0);
    std::optional<Захватчик> третья;
    Сбои_имен сбои;
    сбои.обмен_сбоит_с = 2;
    сбои.переименование_сбоит = true;
    Установить_диалоги(std::make_shared<Диалоги_с_делом>(диалоги(), [&] {
        Уйти_как_программа(путь, другая);
        третья.emplace(путь);
        EXPECT_EQ(Имя(третья->Итог()), Имя(И::Взята));
    }));
    диалоги().ответить(1);
    EXPECT_EQ(Захватить_единственный_экземпляр(сбои.имена()), Итог_блокировки_экземпляра::Прервана);
    ASSERT_TRUE(третья) << "the take-over never came to put its file at the name";
    ASSERT_EQ(сбои.обмены.size(), 2u);
    const std::string чужая = сбои.обмены[0];
    EXPECT_EQ(Pid_в_файле(чужая), третья->pid());
    ASSERT_EQ(диалоги().показы.size(), 2u) << ::testing::PrintToString(диалоги().тексты());
    EXPECT_EQ(диалоги().показы[1].вид, Вид_диалога::Остановка);
    const std::string сообщение = диалоги().показы[1].текст;
    for (const std::string& что : {Путь_для_показа(путь), Путь_для_показа(чужая), std::string("Переименуйте"),
                                   std::string("будет закрыта")})
        EXPECT_NE(сообщение.find(что), std::string::npos) << что << " is not in: " << сообщение;
    EXPECT_EQ(Захватить_единственный_экземпляр(), Итог_блокировки_экземпляра::Прервана);
    EXPECT_EQ(диалоги().показы.size(), 2u);
    Освободить_единственный_экземпляр();
    EXPECT_EQ(Pid_в_файле(чужая), третья->pid());

    // That program runs on, its lock beside the name; this program's file,
    // held by nobody now, stays at the name. A later start is told the
    // program runs, with both files named, and never takes the name.
    диалоги().показы.clear();
    EXPECT_EQ(Захватить_единственный_экземпляр(), Итог_блокировки_экземпляра::Прервана);
    ASSERT_EQ(диалоги().показы.size(), 1u) << ::testing::PrintToString(диалоги().тексты());
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Остановка);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Программа Korvan: Scheduler версия 1.059.4 Vesk x64 уже запущена ...\nФайл блокировки папки данных "
              "той программы находится не на своем месте, а здесь:\n" +
                  Путь_для_показа(чужая) +
                  "\nа на его месте остался файл, который ни одна программа не держит:\n" + Путь_для_показа(путь) +
                  "\nПереименуйте первый из этих файлов во второй (заменив его) или закройте ту программу.");
    Освободить_единственный_экземпляр();
    EXPECT_EQ(Pid_в_файле(путь), ::getpid());
    EXPECT_EQ(Pid_в_файле(чужая), третья->pid());

    // Closed, that program leaves its file beside the name, held by nobody:
    // the next start removes it and takes the lock.
    третья->Закончить(true);
    диалоги().показы.clear();
    EXPECT_EQ(Захватить_единственный_экземпляр(), Итог_блокировки_экземпляра::Взята);
    EXPECT_TRUE(диалоги().показы.empty()) << ::testing::PrintToString(диалоги().тексты());
    EXPECT_FALSE(Есть_на_диске(В_путь(чужая)));
    Освободить_единственный_экземпляр();
}

// A file system that cannot exchange names: another computer's lock is
// taken over by a rename of this program's file over it, the name seen to
// stand for it still, and that program's file is never written into. That
// program, ending, leaves the lock alone, a later program finds it held, and
// nothing is left beside it.
TEST_F(LockFileContents, WithoutAnExchangeOfNamesAnotherComputersLockIsTakenOverByARename) {
    const std::string путь = data_home() + "/lock";
    for (const int номер : {EINVAL, ENOSYS, EOPNOTSUPP}) {
        SCOPED_TRACE(std::strerror(номер));
        Записать_байты_файла(путь, ЧУЖАЯ);
        const int другая = ::open(путь.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(другая, 0);
        Сбои_имен сбои;
        сбои.обмен_сбоит_с = 1;
        сбои.номер = номер;
        {
            Файл_блокировки блокировка(путь, {}, сбои.имена());
            ASSERT_EQ(Имя(блокировка.захватить().итог), Имя(И::Другой_компьютер));
            EXPECT_EQ(Имя(блокировка.занять_после_другого_компьютера().итог), Имя(И::Взята));
            EXPECT_TRUE(блокировка.взята());
            EXPECT_EQ(сбои.обмены.size(), 1u);
            EXPECT_EQ(сбои.переименования.size(), 1u);
            EXPECT_EQ(Pid_в_файле(путь), ::getpid());
            EXPECT_EQ(Байты_открытого(другая), ЧУЖАЯ);
            Уйти_как_программа(путь, другая);
            Захватчик следующая(путь);
            EXPECT_EQ(Имя(следующая.Итог()), Имя(И::Занята));
            EXPECT_EQ(Pid_в_файле(путь), ::getpid());
            EXPECT_EQ(Имена_в_папке(data_home()), "lock");
        }
        EXPECT_FALSE(QFileInfo::exists(В_путь(путь)));
    }
}

// What a program killed while it put its own file in the lock's place leaves
// beside it ("<lock>.new-XXXXXX", its flock() held by nobody) is removed by
// the next take; anything else that is not such a file is left as it is.
TEST_F(LockFileContents, AReplacementAKilledProgramLeftIsRemovedAtTheNextTake) {
    const std::string папка = data_home();
    const std::string путь = папка + "/lock";
    const std::string брошенный = путь + ".new-a1B2c3";
    Записать_байты_файла(путь, "");
    Записать_байты_файла(брошенный, "1\nkorvan-scheduler\n");
    // Not files this program leaves: a link (and the file it leads to), a
    // folder, names of another length, another lock's.
    Записать_байты_файла(папка + "/target", "kept");
    ASSERT_EQ(::symlink((папка + "/target").c_str(), (путь + ".new-g7H8i9").c_str()), 0);
    ASSERT_TRUE(QDir().mkpath(В_путь(путь + ".new-j0K1l2")));
    Записать_байты_файла(путь + ".new-m3N4o", "");
    Записать_байты_файла(путь + ".new-m3N4o5p", "");
    Записать_байты_файла(путь + ".new-m3N-o5", "");
    Записать_байты_файла(папка + "/other.new-p6Q7r8", "");
    const std::string оставлены =
        "lock lock.new-g7H8i9 lock.new-j0K1l2 lock.new-m3N-o5 lock.new-m3N4o lock.new-m3N4o5p other.new-p6Q7r8 target";

    // A take that finds the lock held clears nothing.
    {
        const Открытый_файл другой(::open(путь.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(другой.fd, LOCK_EX | LOCK_NB), 0);
        Файл_блокировки блокировка(путь);
        EXPECT_EQ(Имя(блокировка.захватить().итог), Имя(И::Занята));
        EXPECT_TRUE(QFileInfo::exists(В_путь(брошенный)));
    }
    Файл_блокировки блокировка(путь);
    ASSERT_EQ(Имя(блокировка.захватить().итог), Имя(И::Взята));
    EXPECT_EQ(Имена_в_папке(папка), оставлены);
    EXPECT_EQ(Байты_файла(папка + "/target"), "kept");
}

// A program's lock beside the name under "<lock>.new-XXXXXX", its flock()
// held (a take-over that could put back neither names left it there), with a
// lock at the name that nobody holds: the program runs. The take is told so,
// with that file's name, and neither file is changed or removed. Once
// that program has ended, the next take removes it and takes the lock.
TEST_F(LockFileContents, AProgramsLockHeldBesideTheNameKeepsEveryTakeOut) {
    const std::string папка = data_home();
    const std::string путь = папка + "/lock";
    const std::string держится = путь + ".new-d4E5f6";
    const QByteArray у_имени = "1\nkorvan-scheduler\n", у_держащейся = "2\nkorvan-scheduler\n";
    Записать_байты_файла(путь, у_имени);
    Записать_байты_файла(держится, у_держащейся);
    auto держатель = std::make_unique<Открытый_файл>(::open(держится.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(держатель->fd, LOCK_EX | LOCK_NB), 0);
    {
        Файл_блокировки блокировка(путь);
        const Захват_блокировки з = блокировка.захватить();
        EXPECT_EQ(Имя(з.итог), Имя(И::Занята));
        EXPECT_EQ(з.чужая_под_именем, держится);
        EXPECT_FALSE(блокировка.взята());
    }
    EXPECT_EQ(Имена_в_папке(папка), "lock lock.new-d4E5f6");
    EXPECT_EQ(Байты_файла(путь), у_имени);
    EXPECT_EQ(Байты_файла(держится), у_держащейся);

    держатель.reset();
    Файл_блокировки блокировка(путь);
    EXPECT_EQ(Имя(блокировка.захватить().итог), Имя(И::Взята));
    EXPECT_EQ(Pid_в_файле(путь), ::getpid());
    EXPECT_EQ(Имена_в_папке(папка), "lock");
}

// Five programs started at one instant on a lock nobody holds (left by a
// program killed in the round before), while another program holds its file
// beside the name for a moment, as a take-over does that finds the name
// taken meanwhile and lets its file go: every round, exactly one of the five
// takes the lock and the four others are told the program runs; never none.
TEST_F(LockFileContents, ProgramsStartedAtOneInstantBesideAFileBeingPutInPlaceLetExactlyOneIn) {
    constexpr int КРУГОВ = 30, ПРОГРАММ = 5;
    const std::string путь = Путь_файла_блокировки_папки_данных();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(В_путь(путь)).absolutePath()));
    Записать_байты_файла(путь, QByteArray::number(Pid_ушедшего()) + "\nkorvan-scheduler\n");
    std::vector<std::string> неверно;
    for (int круг = 0; круг < КРУГОВ; ++круг) {
        const auto [новое, fd] = Создать_файл_под_случайным_именем(В_путь(путь) + ".new-", 6);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        int старт[2];
        ASSERT_EQ(::pipe(старт), 0);
        std::vector<std::unique_ptr<Захватчик>> программы;
        for (int i = 0; i < ПРОГРАММ; ++i) программы.push_back(std::make_unique<Захватчик>(путь, старт));
        ::close(старт[0]);
        ::close(старт[1]);
        // Held from none to a little more than a tenth of a second.
        ::usleep(static_cast<useconds_t>(круг % 5) * 30000);
        ::unlink(QFile::encodeName(новое).constData());
        ::close(fd);
        std::string итоги;
        int взяли = 0;
        pid_t взявшая = -1;
        for (const auto& п : программы) {
            const auto итог = п->Итог();
            итоги += (итоги.empty() ? "" : ", ") + Имя(итог);
            if (итог == И::Взята) {
                ++взяли;
                взявшая = п->pid();
            } else if (итог != И::Занята) {
                взяли = -ПРОГРАММ;
            }
        }
        if (взяли != 1)
            неверно.push_back("round " + std::to_string(круг) + ": " + итоги);
        else
            EXPECT_EQ(Pid_в_файле(путь), взявшая) << "round " << круг;
        for (const auto& п : программы) п->Закончить(false);
    }
    EXPECT_TRUE(неверно.empty()) << неверно.size() << " rounds wrong, first: " << неверно.front();
}

// A lock file this user may read but not write (another user's program left
// it): held by that program, it is held; nobody's, it is replaced by this
// program's own where the folder lets it, and held as it stands by its
// flock() where the folder does not, with no question either way; a second
// taker finds it held. A lock of another computer that this user may not
// write is asked about, then taken over the same way.
TEST_F(LockFileContents, ALockThisUserMayNotWriteIsTakenWhenNobodyHoldsIt) {
    if (Выполнен_без_прав_root()) return;
    const QByteArray этого_компьютера = "1\nkorvan-scheduler\n" + QSysInfo::machineHostName().toUtf8() + '\n' +
                                        QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    const std::string папка = data_home() + "/locks";
    const std::string путь = папка + "/lock";
    ASSERT_TRUE(QDir().mkpath(В_путь(папка)));
    const auto только_для_чтения = [&](const QByteArray& байты) {
        ::chmod(папка.c_str(), 0755);
        ::chmod(путь.c_str(), 0644);
        Записать_байты_файла(путь, байты);
        ASSERT_EQ(::chmod(путь.c_str(), 0444), 0);
    };

    // Held by the other program: held.
    только_для_чтения(этого_компьютера);
    {
        const Открытый_файл держатель(::open(путь.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(держатель.fd, LOCK_EX | LOCK_NB), 0);
        Файл_блокировки блокировка(путь);
        EXPECT_EQ(Имя(блокировка.захватить().итог), Имя(И::Занята));
        EXPECT_EQ(Байты_файла(путь), этого_компьютера);
    }
    struct Случай {
        const char* что;
        QByteArray байты;
        // The folder lets this user replace the file.
        bool заменяется;
    };
    for (const Случай& с : {Случай{"this computer's, replaced", этого_компьютера, true},
                            Случай{"this computer's, held as it stands", этого_компьютера, false},
                            Случай{"another computer's, replaced", ЧУЖАЯ, true},
                            Случай{"another computer's, held as it stands", ЧУЖАЯ, false}}) {
        SCOPED_TRACE(с.что);
        только_для_чтения(с.байты);
        if (!с.заменяется) {
            ASSERT_EQ(::chmod(папка.c_str(), 0555), 0);
        }
        {
            Файл_блокировки блокировка(путь);
            const Захват_блокировки з = блокировка.захватить();
            if (с.байты == ЧУЖАЯ) {
                ASSERT_EQ(Имя(з.итог), Имя(И::Другой_компьютер));
                EXPECT_EQ(Имя(блокировка.занять_после_другого_компьютера().итог), Имя(И::Взята));
            } else {
                EXPECT_EQ(Имя(з.итог), Имя(И::Взята));
            }
            EXPECT_TRUE(блокировка.взята());
            if (с.заменяется) {
                EXPECT_EQ(Pid_в_файле(путь), ::getpid());
            } else {
                EXPECT_EQ(Байты_файла(путь), с.байты);
            }
            Файл_блокировки вторая(путь);
            EXPECT_EQ(Имя(вторая.захватить().итог), Имя(И::Занята));
            EXPECT_EQ(Имена_в_папке(папка), "lock");
        }
        // Given back: this program's file removed, one held as it stood left.
        EXPECT_EQ(QFileInfo::exists(В_путь(путь)), !с.заменяется);
        if (!с.заменяется) {
            EXPECT_EQ(Байты_файла(путь), с.байты);
        }
    }
    ::chmod(папка.c_str(), 0755);
}

}  // namespace
