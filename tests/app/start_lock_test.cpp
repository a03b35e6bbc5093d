// The program itself, run as a process, with something at the name of one of
// its lock files: a FIFO, a link, a folder, a lock left behind, a lock that
// cannot be read or made. The start never waits on it: it ends, naming the
// lock's path, or it goes on (the planner said so, or nobody held the lock's
// flock(), whatever its file said), and while it runs a second program of
// another runtime folder on the same data folder is told the program runs and
// ends. A run that hangs fails at its time limit instead of blocking the suite.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/startup_sequence.h"
#include "support/program_run.h"
#include "support/test_env.h"

namespace {

const std::string УЖЕ_ЗАПУЩЕНА = "Программа Korvan: Scheduler версия 1.059.4 Vesk x64 уже запущена ...";
// Far more than a start takes; a start that waits on a lock runs into it.
constexpr int ПРЕДЕЛ_МС = 60000;

// The program started with its main window kept open: it either shows it or
// ends first.
class Программа {
public:
    Программа(const QStringList& ответы, const QString& папка_выполнения = {}) {
        Начать_программу_с_окном(процесс_, ответы, папка_выполнения);
        while (!вывод_.contains("main window\n") && процесс_.state() != QProcess::NotRunning &&
               процесс_.waitForReadyRead(ПРЕДЕЛ_МС))
            вывод_ += процесс_.readAllStandardError();
        if (процесс_.state() != QProcess::NotRunning && !вывод_.contains("main window\n")) {
            вывод_ += "\n(no main window and no end within the time limit)";
            процесс_.kill();
        }
        процесс_.waitForFinished(вывод_.contains("main window\n") ? 0 : ПРЕДЕЛ_МС);
        вывод_ += процесс_.readAllStandardError();
    }
    ~Программа() { Закрыть(); }

    bool Окно_открыто() const { return вывод_.contains("main window\n") && процесс_.state() == QProcess::Running; }
    bool Закончилась_сама() const {
        return !вывод_.contains("main window\n") && процесс_.state() == QProcess::NotRunning &&
               процесс_.exitStatus() == QProcess::NormalExit;
    }
    int Код() const { return процесс_.exitCode(); }
    qint64 Pid() const { return процесс_.processId(); }
    QStringList Показано() const {
        QStringList строки;
        for (const QString& с : QString::fromUtf8(вывод_).split('\n'))
            if (с.startsWith("dialog: ") || с == "main window") строки << с;
        return строки;
    }
    std::string Вывод() const { return вывод_.toStdString(); }
    // Ends it as a normal exit does (its locks are given back).
    void Закрыть() {
        if (процесс_.state() == QProcess::NotRunning) return;
        процесс_.terminate();
        if (!процесс_.waitForFinished(ПРЕДЕЛ_МС)) процесс_.kill();
        процесс_.waitForFinished();
    }

private:
    QProcess процесс_;
    QByteArray вывод_;
};

// A small tmpfs over Korvan_Lab, unmounted with its holder.
struct Маленький_диск {
    std::string где;
    bool смонтирован = false;
    ~Маленький_диск() {
        if (смонтирован) ::umount2(где.c_str(), MNT_DETACH);
    }
};

class StartLock;

struct Случай_блокировки {
    const char* что;
    // Puts something at the lock's name (the path given).
    std::function<void(StartLock&, const std::string&)> подготовить;
    QStringList ответы;
    // The program goes on to its main window; else it ends at its message.
    bool открыта;
    // What the question says of what stands there (empty: no question).
    std::string в_вопросе;
    // The lock in the runtime folder instead of the one beside the data folder.
    bool в_папке_выполнения = false;
    bool без_прав_root = false;
    // What is left at the name and beside it afterwards.
    std::function<void(StartLock&, const std::string&)> проверить = {};
};

void PrintTo(const Случай_блокировки& с, std::ostream* os) { *os << с.что; }

class StartLock : public KorvanTest, public ::testing::WithParamInterface<Случай_блокировки> {
public:
    std::string Дом() const { return home(); }
    // The data set a whole run makes, so that only the lock stands in the way.
    void Данные_программы() {
        const auto итог = Запустить_программу({});
        ASSERT_EQ(итог.показано, QStringList{"main window"}) << итог.вывод.toStdString();
    }
    // A full disk under Korvan_Lab: a tmpfs of a few megabytes that holds the
    // data set and, beside it, a file filling all the room left. With
    // папка_выполнения the program's runtime folder is on it too.
    void Полный_диск(bool папка_выполнения = false) {
        диск.где = data_home() + "/Korvan_Lab";
        ASSERT_TRUE(QDir().mkpath(В_путь(диск.где)));
        if (::mount("tmpfs", диск.где.c_str(), "tmpfs", 0, "size=4m") != 0)
            GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(errno);
        диск.смонтирован = true;
        if (папка_выполнения) выполнение_на_диске = Своя_папка_выполнения(диск.где, "runtime");
        Данные_программы();
        if (HasFatalFailure()) return;
        const int fd = ::open((диск.где + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray блок(64 * 1024, 'x');
        while (::write(fd, блок.constData(), static_cast<size_t>(блок.size())) > 0) {
        }
        const QByteArray байт(1, 'x');
        while (::write(fd, байт.constData(), 1) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }
    Маленький_диск диск;
    // The runtime folder on the full disk, when the case puts it there.
    QString выполнение_на_диске;
};

void Канал(const std::string& путь) { ASSERT_EQ(::mkfifo(путь.c_str(), 0600), 0) << путь; }
void Ссылка(const std::string& цель, const std::string& путь) {
    ASSERT_EQ(::symlink(цель.c_str(), путь.c_str()), 0) << путь;
}
void Папка_с_файлом(const std::string& путь) {
    ASSERT_TRUE(QDir().mkpath(В_путь(путь)));
    Записать_байты_файла(путь + "/inside.txt", "kept");
}
std::string Чем_является(const std::string& путь) {
    struct stat св {};
    if (::lstat(путь.c_str(), &св) != 0) return "nothing";
    if (S_ISFIFO(св.st_mode)) return "fifo";
    if (S_ISLNK(св.st_mode)) return "link";
    if (S_ISDIR(св.st_mode)) return "folder";
    if (S_ISREG(св.st_mode)) return "file";
    return "other";
}
// A lock file naming pid 1 (a process of another user, never this
// program) and this computer, as a lock left by a program that ended at a
// fatal error and whose pid came to be another's.
QByteArray Блокировка_pid_1() {
    return "1\nkorvan-scheduler\n" + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() +
           '\n' + QSysInfo::bootUniqueId() + '\n';
}
// A lock file of the program on another computer.
const QByteArray ЧУЖАЯ_БЛОКИРОВКА = "4242\nkorvan-scheduler\nother-computer\nother-machine-id\nother-boot\n";

// The folder kept aside in the lock's place holds what it held.
void Папка_отложена(StartLock&, const std::string& путь) {
    EXPECT_EQ(Чем_является(путь), "nothing");
    const QFileInfo имя(В_путь(путь));
    const QStringList отложены = имя.dir().entryList({имя.fileName() + ".*"}, QDir::Dirs);
    ASSERT_EQ(отложены.size(), 1) << отложены.join(", ").toStdString();
    EXPECT_TRUE(Имя_отложенного(отложены[0])) << отложены[0].toStdString();
    EXPECT_EQ(Байты_файла(имя.dir().filePath(отложены[0]).toStdString() + "/inside.txt"), "kept");
}

std::vector<Случай_блокировки> Случаи() {
    const auto открыта = [](const char* что, std::function<void(StartLock&, const std::string&)> подготовить,
                            QStringList ответы, std::string в_вопросе) {
        return Случай_блокировки{что, std::move(подготовить), std::move(ответы), true, std::move(в_вопросе)};
    };
    std::vector<Случай_блокировки> с = {
        открыта("Fifo", [](StartLock&, const std::string& п) { Канал(п); }, {"Да"}, "именованный канал (FIFO)"),
        открыта("LinkToAFifo",
                [](StartLock& t, const std::string& п) {
                    Канал(t.Дом() + "/fifo");
                    Ссылка(t.Дом() + "/fifo", п);
                },
                {"Да"}, "символическая ссылка на "),
        открыта("DanglingLink", [](StartLock& t, const std::string& п) { Ссылка(t.Дом() + "/nowhere", п); }, {"Да"},
                "(ее цели нет)"),
        открыта("Folder", [](StartLock&, const std::string& п) { Папка_с_файлом(п); }, {"Да"}, "находится папка"),
        // A power cut just after a start leaves the file empty; a crash half-way, garbled.
        открыта("EmptyFile", [](StartLock&, const std::string& п) { Записать_байты_файла(п, ""); }, {}, ""),
        открыта("GarbledFile", [](StartLock&, const std::string& п) { Записать_байты_файла(п, "\x01\x02 12"); }, {},
                ""),
        открыта("AnotherComputerRemoved",
                [](StartLock&, const std::string& п) { Записать_байты_файла(п, ЧУЖАЯ_БЛОКИРОВКА); }, {"Да"},
                "на компьютере «other-computer»"),
        открыта("FifoInTheRuntimeFolder", [](StartLock&, const std::string& п) { Канал(п); }, {"Да"},
                "именованный канал (FIFO)"),
        открыта("FullDiskGoneOnWithout", [](StartLock& t, const std::string&) { t.Полный_диск(); }, {"Да"},
                "недостаточно места на диске"),
    };
    с[3].проверить = Папка_отложена;
    с[1].проверить = [](StartLock& t, const std::string& п) {
        EXPECT_EQ(Чем_является(п), "nothing");
        EXPECT_EQ(Чем_является(t.Дом() + "/fifo"), "fifo");
    };
    с[7].в_папке_выполнения = true;
    // Neither lock can be made: one question names both.
    с.push_back(открыта("FullDiskForBothLocksAskedOnce",
                        [](StartLock& t, const std::string&) { t.Полный_диск(true); }, {"Да"},
                        "недостаточно места на диске"));
    с.back().в_папке_выполнения = true;
    с.back().проверить = [](StartLock& t, const std::string&) {
        EXPECT_EQ(Чем_является(t.выполнение_на_диске.toStdString() + "/one_inst_Korvan_Zavidori_Vesk.lock"),
                  "nothing");
    };
    // Nobody holds its flock(): the program's own, whoever has pid 1.
    for (const bool в_папке_выполнения : {false, true}) {
        с.push_back({в_папке_выполнения ? "PidOneOfThisComputerInTheRuntimeFolder" : "PidOneOfThisComputer",
                     [](StartLock&, const std::string& п) { Записать_байты_файла(п, Блокировка_pid_1()); },
                     {}, true, "", в_папке_выполнения, true});
    }
    с.push_back({"UnreadableFile",
                 [](StartLock&, const std::string& п) {
                     Записать_байты_файла(п, ЧУЖАЯ_БЛОКИРОВКА);
                     ASSERT_EQ(::chmod(п.c_str(), 0), 0);
                 },
                 {"Да"}, true, "не удается прочитать (нет доступа)", false, true});
    // The planner ends the start: the program ends as a normal exit does and
    // leaves what stands there as it is.
    const auto оставлено = [](const char* что) {
        return [что](StartLock&, const std::string& п) { EXPECT_EQ(Чем_является(п), что); };
    };
    с.push_back({"FolderAnsweredAbort", [](StartLock&, const std::string& п) { Папка_с_файлом(п); }, {"Прервать"},
                 false, "находится папка", false, false, оставлено("folder")});
    с.push_back({"AnotherComputerAnsweredAbort",
                 [](StartLock&, const std::string& п) { Записать_байты_файла(п, ЧУЖАЯ_БЛОКИРОВКА); }, {"Прервать"},
                 false, "на компьютере «other-computer»", false, false, [](StartLock&, const std::string& п) {
                     EXPECT_EQ(Байты_файла(п), ЧУЖАЯ_БЛОКИРОВКА);
                 }});
    с.push_back({"FullDiskAnsweredAbort", [](StartLock& t, const std::string&) { t.Полный_диск(); }, {"Прервать"},
                 false, "недостаточно места на диске", false, false, оставлено("nothing")});
    return с;
}

TEST_P(StartLock, TheStartNeverWaitsAndNeverLeavesTwoProgramsOpen) {
    const Случай_блокировки& с = GetParam();
    if (с.без_прав_root && Выполнен_без_прав_root()) return;
    std::string путь =
        с.в_папке_выполнения ? Путь_файла_блокировки_экземпляра() : Путь_файла_блокировки_папки_данных();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(В_путь(путь)).absolutePath()));
    с.подготовить(*this, путь);
    if (HasFatalFailure() || IsSkipped()) return;
    if (!выполнение_на_диске.isEmpty()) путь = выполнение_на_диске.toStdString() + "/one_inst_Korvan_Zavidori_Vesk.lock";

    Программа первая(с.ответы, выполнение_на_диске);
    const QStringList показано = первая.Показано();
    if (с.в_вопросе.empty()) {
        EXPECT_EQ(показано, QStringList{"main window"}) << первая.Вывод();
    } else {
        ASSERT_FALSE(показано.isEmpty()) << первая.Вывод();
        const QString вопрос = показано[0];
        EXPECT_TRUE(вопрос.contains(В_путь(путь))) << вопрос.toStdString();
        EXPECT_TRUE(вопрос.contains(В_путь(с.в_вопросе))) << вопрос.toStdString();
        if (!выполнение_на_диске.isEmpty())
            EXPECT_TRUE(вопрос.contains(В_путь(Путь_файла_блокировки_папки_данных()))) << вопрос.toStdString();
        EXPECT_EQ(показано.size(), с.открыта ? 2 : 1) << первая.Вывод();
    }

    if (!с.открыта) {
        ASSERT_TRUE(первая.Закончилась_сама()) << первая.Вывод();
        EXPECT_EQ(первая.Код(), 0) << первая.Вывод();
        if (с.проверить) с.проверить(*this, путь);
        return;
    }
    ASSERT_TRUE(первая.Окно_открыто()) << первая.Вывод();
    // The lock is this program's file now (on the full disk the planner let it
    // go on without one).
    const bool полный_диск = диск.смонтирован;
    EXPECT_EQ(Чем_является(путь), полный_диск ? "nothing" : "file");

    // A second program with a runtime folder of its own: told the program
    // runs, or, where the disk still has no room for its lock either, asked
    // as the first was; never opened silently.
    const auto вторая =
        Запустить_программу({полный_диск ? "Прервать" : "ОК"}, {}, {}, Своя_папка_выполнения(home(), "runtime-2"));
    EXPECT_EQ(вторая.статус, QProcess::NormalExit) << вторая.вывод.toStdString();
    EXPECT_EQ(вторая.код, 0) << вторая.вывод.toStdString();
    ASSERT_EQ(вторая.показано.size(), 1) << вторая.вывод.toStdString();
    if (полный_диск)
        EXPECT_TRUE(вторая.показано[0].contains("недостаточно места на диске")) << вторая.вывод.toStdString();
    else
        EXPECT_EQ(вторая.показано[0], Показ(УЖЕ_ЗАПУЩЕНА));

    первая.Закрыть();
    // Both locks are given back.
    EXPECT_EQ(Чем_является(Путь_файла_блокировки_экземпляра()), "nothing");
    EXPECT_EQ(Чем_является(Путь_файла_блокировки_папки_данных()), "nothing");
    if (с.проверить) с.проверить(*this, путь);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartLock, ::testing::ValuesIn(Случаи()),
                         [](const ::testing::TestParamInfo<Случай_блокировки>& i) { return std::string(i.param.что); });

class StartLockOfAnotherUser : public KorvanTest {
protected:
    // Root's lock of this computer (права_блокировки; none when not given),
    // its flock() held by nobody, beside a data folder of the planner's in a
    // Korvan_Lab of root's: one shared as /tmp is (01777: every user may add
    // files, none may replace or remove another's), one the planner may not
    // write at all (0755), holding the planner's data folder with the data
    // set a run of the program made, or one he may not even enter (0700).
    // True when the test is over here: run again as nobody, or skipped.
    bool Блокировка_root_в_лаборатории_root(mode_t права_лаборатории, std::optional<mode_t> права_блокировки);
    void Корневая_блокировка_никем_не_взятая(mode_t права_лаборатории);
    void Нечитаемая_корневая_блокировка(mode_t права_лаборатории);
    // The Korvan_Lab of root's.
    std::string лаборатория;
};

// A lock of this computer that another user's program left behind (root's
// file, readable by all, its flock() held by nobody) beside a data folder the
// planner may write: the program starts without a question, and the lock then
// names its own process; a second program is told the program runs.
TEST_F(StartLockOfAnotherUser, RootsLockNobodyHoldsIsReplacedWithoutAQuestion) {
    if (Выполнен_без_прав_root([](const QString& папка) {
            const std::string путь = (папка + "/root.lock").toStdString();
            Записать_байты_файла(путь, Блокировка_pid_1());
            ASSERT_EQ(::chmod(путь.c_str(), 0644), 0);
        }))
        return;
    const std::string файл_root = QDir::tempPath().toStdString() + "/root.lock";
    struct stat св {};
    if (::lstat(файл_root.c_str(), &св) != 0 || св.st_uid == ::geteuid())
        GTEST_SKIP() << "run as root, this test makes a lock file of root's for the user nobody";
    const auto данные = Запустить_программу({});
    ASSERT_EQ(данные.показано, QStringList{"main window"}) << данные.вывод.toStdString();
    const std::string путь = Путь_файла_блокировки_папки_данных();
    ASSERT_EQ(::rename(файл_root.c_str(), путь.c_str()), 0) << std::strerror(errno);

    Программа первая({});
    EXPECT_EQ(первая.Показано(), QStringList{"main window"}) << первая.Вывод();
    ASSERT_TRUE(первая.Окно_открыто()) << первая.Вывод();
    const QByteArray строки = Байты_файла(путь);
    EXPECT_EQ(строки.left(строки.indexOf('\n')).toLongLong(), первая.Pid()) << строки.toStdString();
    ASSERT_EQ(::lstat(путь.c_str(), &св), 0);
    EXPECT_EQ(св.st_uid, ::geteuid());

    const auto вторая = Запустить_программу({"ОК"}, {}, {}, Своя_папка_выполнения(home(), "runtime-2"));
    ASSERT_EQ(вторая.показано.size(), 1) << вторая.вывод.toStdString();
    EXPECT_EQ(вторая.показано[0], Показ(УЖЕ_ЗАПУЩЕНА));
    первая.Закрыть();
    EXPECT_EQ(Чем_является(путь), "nothing");
}

bool StartLockOfAnotherUser::Блокировка_root_в_лаборатории_root(mode_t права_лаборатории,
                                                                 std::optional<mode_t> права_блокировки) {
    if (Выполнен_без_прав_root([права_лаборатории, права_блокировки](const QString& папка) {
            const std::string лаборатория = (папка + "/lab").toStdString();
            ASSERT_EQ(::mkdir(лаборатория.c_str(), 0755), 0);
            ASSERT_EQ(::chmod(лаборатория.c_str(), права_лаборатории), 0);
            if (права_лаборатории == 0755) {
                // The planner's data folder, in a folder the planner may not write.
                const passwd* кто = ::getpwnam("nobody");
                ASSERT_NE(кто, nullptr);
                const std::string данные = лаборатория + "/Korvan_Scheduler_059_Vesk";
                ASSERT_EQ(::mkdir(данные.c_str(), 0700), 0);
                ASSERT_EQ(::chown(данные.c_str(), кто->pw_uid, кто->pw_gid), 0);
            }
            if (!права_блокировки) return;
            const std::string блокировка = лаборатория + "/Korvan_Scheduler_059_Vesk.lock";
            Записать_байты_файла(блокировка, Блокировка_pid_1());
            ASSERT_EQ(::chmod(блокировка.c_str(), *права_блокировки), 0);
        }))
        return true;
    лаборатория = QDir::tempPath().toStdString() + "/lab";
    struct stat св {};
    if (::lstat(лаборатория.c_str(), &св) != 0 || св.st_uid == ::geteuid()) {
        [] { GTEST_SKIP() << "run as root, this test makes a folder of root's for the user nobody"; }();
        return true;
    }
    if (права_лаборатории == 0755) {
        // The planner's data set, made by a run of the program in a folder of
        // the planner's and brought into the data folder root made for it.
        const auto итог = Запустить_программу({});
        EXPECT_EQ(итог.показано, QStringList{"main window"}) << итог.вывод.toStdString();
        const QString своя = В_путь(data_home() + "/Korvan_Lab");
        EXPECT_EQ(QProcess::execute("cp", {"-a", своя + "/Korvan_Scheduler_059_Vesk/.",
                                           В_путь(лаборатория + "/Korvan_Scheduler_059_Vesk")}),
                  0);
        EXPECT_TRUE(QDir(своя).removeRecursively());
    }
    EXPECT_EQ(::symlink(лаборатория.c_str(), (data_home() + "/Korvan_Lab").c_str()), 0) << std::strerror(errno);
    return HasFailure();
}

// Root's lock, readable by all, that can be neither written nor replaced: its
// flock() is the lock. The program starts without a question, holding it as
// it stands; a second program is told the program runs; the file is left as
// it was when the program ends, with nothing beside it, and the next start
// takes it again.
void StartLockOfAnotherUser::Корневая_блокировка_никем_не_взятая(mode_t права_лаборатории) {
    if (Блокировка_root_в_лаборатории_root(права_лаборатории, 0644)) return;
    const std::string путь = Путь_файла_блокировки_папки_данных();
    const auto как_было = [&] {
        EXPECT_EQ(Байты_файла(путь), Блокировка_pid_1());
        EXPECT_EQ(QDir(В_путь(лаборатория))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)
                      .join(' ')
                      .toStdString(),
                  "Korvan_Scheduler_059_Vesk Korvan_Scheduler_059_Vesk.lock");
    };

    Программа первая({});
    EXPECT_EQ(первая.Показано(), QStringList{"main window"}) << первая.Вывод();
    ASSERT_TRUE(первая.Окно_открыто()) << первая.Вывод();
    как_было();
    const auto вторая = Запустить_программу({"ОК"}, {}, {}, Своя_папка_выполнения(home(), "runtime-2"));
    ASSERT_EQ(вторая.показано.size(), 1) << вторая.вывод.toStdString();
    EXPECT_EQ(вторая.показано[0], Показ(УЖЕ_ЗАПУЩЕНА));
    первая.Закрыть();
    как_было();
    const auto следующая = Запустить_программу({});
    EXPECT_EQ(следующая.показано, QStringList{"main window"}) << следующая.вывод.toStdString();
}

TEST_F(StartLockOfAnotherUser, RootsLockNobodyHoldsThatTheUserMayNotReplaceIsHeldWithoutAQuestion) {
    Корневая_блокировка_никем_не_взятая(01777);
}

TEST_F(StartLockOfAnotherUser, RootsLockNobodyHoldsInAFolderTheUserMayNotWriteIsHeldWithoutAQuestion) {
    Корневая_блокировка_никем_не_взятая(0755);
}

// Root's lock that the planner may not even read (0600, as root's umask 077
// leaves it), in a Korvan_Lab of root's that does not let him remove it:
// whether a program holds it cannot be seen, and it cannot be taken away.
// Nothing is asked that cannot be done: one message names the file, its
// owner and what to do, and the program ends, leaving the file as it was.
void StartLockOfAnotherUser::Нечитаемая_корневая_блокировка(mode_t права_лаборатории) {
    if (Блокировка_root_в_лаборатории_root(права_лаборатории, 0600)) return;
    const std::string путь = Путь_файла_блокировки_папки_данных();
    // A question would find no such button: the program would end with code 3.
    const auto итог = Запустить_программу({"ОК"});
    EXPECT_EQ(итог.статус, QProcess::NormalExit) << итог.вывод.toStdString();
    EXPECT_EQ(итог.код, 0) << итог.вывод.toStdString();
    ASSERT_EQ(итог.показано.size(), 1) << итог.вывод.toStdString();
    const QString сообщение = итог.показано[0];
    for (const QString& что :
         {В_путь(путь), QString("«root»"), QString("удалить этот файл"), QString("будет закрыта")})
        EXPECT_TRUE(сообщение.contains(что)) << что.toStdString() << " is not in: " << сообщение.toStdString();
    EXPECT_FALSE(сообщение.contains("\"Да\"")) << сообщение.toStdString();
    struct stat св {};
    ASSERT_EQ(::lstat(путь.c_str(), &св), 0);
    EXPECT_EQ(св.st_uid, 0u);
    EXPECT_EQ(св.st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(В_путь(лаборатория))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)
                  .join(' ')
                  .toStdString(),
              права_лаборатории == 0755 ? "Korvan_Scheduler_059_Vesk Korvan_Scheduler_059_Vesk.lock"
                                        : "Korvan_Scheduler_059_Vesk.lock");
}

TEST_F(StartLockOfAnotherUser, RootsUnreadableLockInAFolderTheUserMayNotWriteIsNamedWithItsOwnerAndTheProgramEnds) {
    Нечитаемая_корневая_блокировка(0755);
}

TEST_F(StartLockOfAnotherUser, RootsUnreadableLockInASharedFolderIsNamedWithItsOwnerAndTheProgramEnds) {
    Нечитаемая_корневая_блокировка(01777);
}

// A Korvan_Lab of root's that the planner may enter but not write (0755),
// holding his data folder: the lock file cannot be made beside it. Every
// start asks once, naming the folder the lock is made in, its owner and who
// can make it writable, and what going on without the lock means; "Да" opens
// the data as they are, "Прервать" ends the start. Nothing else is said, and
// nothing is left in Korvan_Lab.
TEST_F(StartLockOfAnotherUser, AKorvanLabOfRootsThePlannerMayNotWriteIsAskedAboutNamingItsOwner) {
    if (Блокировка_root_в_лаборатории_root(0755, std::nullopt)) return;
    const std::string вопрос =
        "Файл блокировки папки данных не удается создать (нет доступа: папка " + лаборатория +
        " принадлежит другому пользователю («root»), и программе нельзя в нее записывать; сделать ее доступной для "
        "записи может ее владелец или администратор): " + Путь_файла_блокировки_папки_данных() + " " +
        ТЕКСТ_БЕЗ_БЛОКИРОВКИ;
    const struct {
        const char* ответ;
        QStringList показано;
    } случаи[] = {
        {"Прервать", {Показ(вопрос)}},
        {"Да", {Показ(вопрос), "main window"}},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.ответ);
        const auto итог = Запустить_программу({с.ответ});
        EXPECT_EQ(итог.статус, QProcess::NormalExit) << итог.вывод.toStdString();
        EXPECT_EQ(итог.код, 0) << итог.вывод.toStdString();
        EXPECT_EQ(итог.показано, с.показано) << итог.вывод.toStdString();
        EXPECT_EQ(QDir(В_путь(лаборатория))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)
                      .join(' ')
                      .toStdString(),
                  "Korvan_Scheduler_059_Vesk");
    }
}

// A Korvan_Lab of root's that the planner may not even enter (0700): the
// start ends at one stop that calls the folder by its name, names its owner
// and who can make it accessible, and says nothing else: nothing beside the
// data folder is looked for there, for nothing there can be seen.
TEST_F(StartLockOfAnotherUser, AKorvanLabOfRootsThePlannerMayNotEnterIsOneStopNamingItsOwner) {
    if (Блокировка_root_в_лаборатории_root(0700, std::nullopt)) return;
    const auto итог = Запустить_программу({"ОК"});
    EXPECT_EQ(итог.статус, QProcess::NormalExit) << итог.вывод.toStdString();
    EXPECT_EQ(итог.код, 0) << итог.вывод.toStdString();
    EXPECT_EQ(итог.показано,
              QStringList{Показ(std::string(ТЕКСТ_ЛАБОРАТОРИЯ_НЕДОСТУПНА) + data_home() +
                                "/Korvan_Lab (папка принадлежит другому пользователю («root»), и у программы нет к "
                                "ней доступа; сделать ее доступной может ее владелец или администратор). Программа "
                                "не может продолжить свою работу и будет закрыта.")})
        << итог.вывод.toStdString();
}

}  // namespace
