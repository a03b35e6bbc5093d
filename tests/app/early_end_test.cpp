// The program itself, run as a process, at each early end of its start: the
// message is answered as the planner would answer it, and the program ends as
// a normal exit does, without a signal, the single-instance lock given back
// where it took it, so the next start goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/startup_sequence.h"
#include "support/program_run.h"
#include "support/test_env.h"

namespace {

const std::string УЖЕ_ЗАПУЩЕНА = "Программа Korvan: Scheduler версия 1.059.4 Vesk x64 уже запущена ...";

struct Случай;

class EarlyEnd : public KorvanTest, public ::testing::WithParamInterface<int> {
public:
    QString блокировка() const { return В_путь(Путь_файла_блокировки_экземпляра()); }
    QString блокировка_папки_данных() const { return В_путь(Путь_файла_блокировки_папки_данных()); }
    // Only the other copy's lock stands, where it took it.
    void Стоит_только_блокировка_другой_копии() const {
        for (const QString& путь : {блокировка(), блокировка_папки_данных()})
            EXPECT_EQ(QFile::exists(путь), другая_копия && другая_копия->fileName() == путь) << путь.toStdString();
    }
    // A complete data set, made by a whole run of the program.
    void Данные_программы() {
        const auto итог = Запустить_программу({});
        ASSERT_EQ(итог.показано, QStringList{"main window"}) << итог.вывод.toStdString();
        ASSERT_EQ(итог.код, 0);
    }

public:
    // The other copy's lock is still its own; then the other copy ends.
    static void Отпустить_другую_копию(EarlyEnd& t) {
        EXPECT_TRUE(t.другая_копия->isLocked());
        t.другая_копия.reset();
    }
    // The lock of another running copy, when the case has one.
    std::unique_ptr<QLockFile> другая_копия;
    static const std::vector<Случай>& Случаи();
};

struct Случай {
    const char* что;
    // Makes the start end early.
    std::function<void(EarlyEnd&)> подготовить;
    QStringList ответы;
    // The start of the message the planner is shown.
    std::string сообщение;
    // Takes the cause away; the next start then opens the main window after ответы_потом.
    std::function<void(EarlyEnd&)> убрать_причину;
    QStringList ответы_потом;
};

const std::vector<Случай>& EarlyEnd::Случаи() {
    static const std::vector<Случай> случаи = {
        {"SecondCopy",
         [](EarlyEnd& t) {
             t.другая_копия = std::make_unique<QLockFile>(t.блокировка());
             ASSERT_TRUE(t.другая_копия->tryLock(0));
         },
         {"ОК"},
         УЖЕ_ЗАПУЩЕНА,
         Отпустить_другую_копию,
         {}},
        // Another copy with another runtime folder holds only the lock beside the data folder.
        {"SecondCopyWithAnotherRuntimeFolder",
         [](EarlyEnd& t) {
             ASSERT_TRUE(QDir().mkpath(В_путь(t.data_home() + "/Korvan_Lab")));
             t.другая_копия = std::make_unique<QLockFile>(t.блокировка_папки_данных());
             ASSERT_TRUE(t.другая_копия->tryLock(0));
         },
         {"ОК"},
         УЖЕ_ЗАПУЩЕНА,
         Отпустить_другую_копию,
         {}},
        {"DamagedSupportFile",
         [](EarlyEnd&) { ASSERT_TRUE(QDir().mkpath(В_путь(Папка_данных() + "/Первая группа сотрудников"))); },
         {"ОК"},
         ТЕКСТ_ДАННЫЕ_ПОВРЕЖДЕНЫ,
         [](EarlyEnd&) { ASSERT_TRUE(QDir(В_путь(Папка_данных())).removeRecursively()); },
         {}},
        {"AnotherVersionAnsweredAbort",
         [](EarlyEnd& t) {
             t.Данные_программы();
             тип_Запись_поддержки_каталога п;
             ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), п));
             п.Версия_файлов_данных = 20200101;
             Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
         },
         {"Прервать"},
         ТЕКСТ_ДРУГАЯ_ВЕРСИЯ,
         // The question comes again; "Да" keeps the old data aside and starts anew.
         [](EarlyEnd&) {},
         {"Да", "Закрыть"}},
        {"UnusableDataFolder",
         [](EarlyEnd& t) { Записать_байты_файла(t.data_home() + "/Korvan_Lab", "not a folder"); },
         {"ОК"},
         ТЕКСТ_ЛАБОРАТОРИЯ_НЕДОСТУПНА,
         [](EarlyEnd& t) { ASSERT_TRUE(QFile::remove(В_путь(t.data_home() + "/Korvan_Lab"))); },
         {}},
    };
    return случаи;
}

TEST_P(EarlyEnd, TheProgramEndsAsANormalExitDoesAndTheNextStartGoesOn) {
    const Случай& с = Случаи()[static_cast<std::size_t>(GetParam())];
    с.подготовить(*this);
    if (HasFatalFailure()) return;

    const auto итог = Запустить_программу(с.ответы);
    EXPECT_EQ(итог.статус, QProcess::NormalExit) << итог.вывод.toStdString();
    EXPECT_EQ(итог.код, 0) << итог.вывод.toStdString();
    ASSERT_EQ(итог.показано.size(), 1) << итог.вывод.toStdString();
    EXPECT_TRUE(итог.показано[0].startsWith(Показ(с.сообщение))) << итог.показано[0].toStdString();
    // The locks are given back where this run took them, and only there.
    Стоит_только_блокировка_другой_копии();

    с.убрать_причину(*this);
    const auto потом = Запустить_программу(с.ответы_потом);
    EXPECT_EQ(потом.статус, QProcess::NormalExit) << потом.вывод.toStdString();
    EXPECT_EQ(потом.код, 0) << потом.вывод.toStdString();
    ASSERT_FALSE(потом.показано.isEmpty()) << потом.вывод.toStdString();
    EXPECT_EQ(потом.показано.size(), с.ответы_потом.size() + 1) << потом.вывод.toStdString();
    EXPECT_EQ(потом.показано.constLast(), "main window") << потом.вывод.toStdString();
    Стоит_только_блокировка_другой_копии();
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlyEnd, ::testing::Range(0, static_cast<int>(EarlyEnd::Случаи().size())), [](const ::testing::TestParamInfo<int>& i) {
    return std::string(EarlyEnd::Случаи()[static_cast<std::size_t>(i.param)].что);
});

// Two programs on one data folder, each with its own runtime folder (a home
// folder on a network share used from two machines, another XDG_RUNTIME_DIR):
// the second is told the program runs and ends as a normal exit does,
// leaving the first one's locks as they are. A lock left by a program that
// was killed does not keep the next one out.
class OneProgramPerDataFolder : public KorvanTest {
protected:
    // Starts the program, its main window left open, and waits until it shows.
    void Открыть_главное_окно(QProcess& программа, const QString& папка_выполнения) {
        Начать_программу_с_окном(программа, {}, папка_выполнения);
        QByteArray вывод;
        while (!вывод.contains("main window\n") && программа.waitForReadyRead(120000))
            вывод += программа.readAllStandardError();
        ASSERT_TRUE(вывод.contains("main window\n")) << вывод.toStdString();
    }
    // The pid a lock file names; 0 when there is none.
    static qint64 Владелец(const QString& путь) {
        qint64 pid = 0;
        QString машина, программа;
        return QLockFile(путь).getLockInfo(&pid, &машина, &программа) ? pid : 0;
    }
    QString блокировка_папки_данных() const { return В_путь(Путь_файла_блокировки_папки_данных()); }
};

TEST_F(OneProgramPerDataFolder, TheSecondProgramIsToldTheProgramRunsAndTheFirstKeepsItsLocks) {
    const QString выполнение_первой = Своя_папка_выполнения(home(), "runtime-1");
    const QString выполнение_второй = Своя_папка_выполнения(home(), "runtime-2");
    const QString блокировка_первой = выполнение_первой + "/one_inst_Korvan_Zavidori_Vesk.lock";
    QProcess первая;
    Открыть_главное_окно(первая, выполнение_первой);
    if (HasFatalFailure()) return;
    const QByteArray блокировка_до = Байты_файла(блокировка_папки_данных().toStdString());
    EXPECT_EQ(Владелец(блокировка_первой), первая.processId());
    EXPECT_EQ(Владелец(блокировка_папки_данных()), первая.processId());

    const auto вторая = Запустить_программу({"ОК"}, {}, {}, выполнение_второй);
    EXPECT_EQ(вторая.статус, QProcess::NormalExit) << вторая.вывод.toStdString();
    EXPECT_EQ(вторая.код, 0) << вторая.вывод.toStdString();
    EXPECT_EQ(вторая.показано, QStringList{Показ(УЖЕ_ЗАПУЩЕНА)}) << вторая.вывод.toStdString();
    // The first one's locks are its own still, untouched; the second left none.
    EXPECT_EQ(Владелец(блокировка_первой), первая.processId());
    EXPECT_EQ(Байты_файла(блокировка_папки_данных().toStdString()), блокировка_до);
    EXPECT_FALSE(QFile::exists(выполнение_второй + "/one_inst_Korvan_Zavidori_Vesk.lock"));

    // The first ends as a normal exit does and gives both back.
    первая.terminate();
    ASSERT_TRUE(первая.waitForFinished(60000));
    EXPECT_EQ(первая.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(первая.exitCode(), 0) << первая.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(блокировка_первой));
    EXPECT_FALSE(QFile::exists(блокировка_папки_данных()));
}

TEST_F(OneProgramPerDataFolder, ALockOfAKilledProgramDoesNotKeepTheNextOneOut) {
    QProcess убитая;
    Открыть_главное_окно(убитая, Своя_папка_выполнения(home(), "runtime-1"));
    if (HasFatalFailure()) return;
    const qint64 pid = убитая.processId();
    убитая.kill();
    ASSERT_TRUE(убитая.waitForFinished(60000));
    ASSERT_EQ(Владелец(блокировка_папки_данных()), pid);

    const auto следующая = Запустить_программу({}, {}, {}, Своя_папка_выполнения(home(), "runtime-2"));
    EXPECT_EQ(следующая.статус, QProcess::NormalExit) << следующая.вывод.toStdString();
    EXPECT_EQ(следующая.код, 0) << следующая.вывод.toStdString();
    EXPECT_EQ(следующая.показано, QStringList{"main window"}) << следующая.вывод.toStdString();
    EXPECT_FALSE(QFile::exists(блокировка_папки_данных()));
}

}  // namespace
