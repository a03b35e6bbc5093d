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
    // A complete data set, made by a whole run of the program.
    void Данные_программы() {
        const auto итог = Запустить_программу({});
        ASSERT_EQ(итог.показано, QStringList{"main window"}) << итог.вывод.toStdString();
        ASSERT_EQ(итог.код, 0);
    }

public:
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
         [](EarlyEnd& t) {
             // The other copy's lock is still its own.
             EXPECT_TRUE(t.другая_копия->isLocked());
             t.другая_копия.reset();
         },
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
         ТЕКСТ_ПАПКА_ДАННЫХ_НЕДОСТУПНА,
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
    // The lock is given back where this run took it, and only there.
    EXPECT_EQ(QFile::exists(блокировка()), другая_копия != nullptr);

    с.убрать_причину(*this);
    const auto потом = Запустить_программу(с.ответы_потом);
    EXPECT_EQ(потом.статус, QProcess::NormalExit) << потом.вывод.toStdString();
    EXPECT_EQ(потом.код, 0) << потом.вывод.toStdString();
    ASSERT_FALSE(потом.показано.isEmpty()) << потом.вывод.toStdString();
    EXPECT_EQ(потом.показано.size(), с.ответы_потом.size() + 1) << потом.вывод.toStdString();
    EXPECT_EQ(потом.показано.constLast(), "main window") << потом.вывод.toStdString();
    EXPECT_FALSE(QFile::exists(блокировка()));
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlyEnd, ::testing::Range(0, 4), [](const ::testing::TestParamInfo<int>& i) {
    return std::string(EarlyEnd::Случаи()[static_cast<std::size_t>(i.param)].что);
});

}  // namespace
