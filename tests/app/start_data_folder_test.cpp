// The program itself, run as a process, on two data folders a planner may
// have: one that is a link to a folder of data of another version, and one
// whose group holds a copy of a month under a far year. The start reaches the
// main window (or, where the planner says so, ends as a normal exit does),
// never the exception reporter.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <unistd.h>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/startup_sequence.h"
#include "support/program_run.h"
#include "support/test_env.h"

namespace {

class StartDataFolder : public KorvanTest {
protected:
    // A complete data set, made by a whole run of the program.
    void Данные_программы() {
        const auto итог = Запустить_программу({});
        ASSERT_EQ(итог.показано, QStringList{"main window"}) << итог.вывод.toStdString();
    }
    // The group's one month file the first run made.
    QString Месяц_группы() const {
        const QStringList месяцы =
            QDir(В_путь(Папка_данных() + "/Первая группа сотрудников")).entryList({"??????.rspdat"}, QDir::Files);
        return месяцы.size() == 1 ? месяцы[0] : QString();
    }
};

TEST_F(StartDataFolder, ALinkedDataFolderOfAnotherVersionIsSetAsideAsALinkOnYes) {
    Данные_программы();
    if (HasFatalFailure()) return;
    // The data folder moves elsewhere, a link takes its place; its data are
    // of another version.
    const QString данные = В_путь(Папка_данных()), цель = В_путь(home() + "/elsewhere");
    ASSERT_TRUE(QDir().rename(данные, цель));
    ASSERT_EQ(::symlink(цель.toLocal8Bit().constData(), данные.toLocal8Bit().constData()), 0);
    тип_Запись_поддержки_каталога п;
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), п));
    п.Версия_файлов_данных = 20200101;
    Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
    const auto снимок = Снимок_папки(цель);

    // "Прервать": nothing changes.
    const auto прервана = Запустить_программу({"Прервать"});
    EXPECT_EQ(прервана.статус, QProcess::NormalExit) << прервана.вывод.toStdString();
    EXPECT_EQ(прервана.код, 0) << прервана.вывод.toStdString();
    EXPECT_EQ(прервана.показано, QStringList{Показ(ТЕКСТ_ДРУГАЯ_ВЕРСИЯ)}) << прервана.вывод.toStdString();
    EXPECT_TRUE(QFileInfo(данные).isSymLink());
    EXPECT_EQ(Снимок_папки(цель), снимок);

    // "Да": the link is kept aside under the dated name, as a link; a fresh
    // real data folder is made; what the link pointed to is untouched.
    const auto да = Запустить_программу({"Да", "Закрыть"});
    EXPECT_EQ(да.статус, QProcess::NormalExit) << да.вывод.toStdString();
    EXPECT_EQ(да.код, 0) << да.вывод.toStdString();
    ASSERT_EQ(да.показано.size(), 3) << да.вывод.toStdString();
    EXPECT_EQ(да.показано[0], Показ(ТЕКСТ_ДРУГАЯ_ВЕРСИЯ));
    EXPECT_TRUE(да.показано[1].contains(цель)) << да.показано[1].toStdString();
    EXPECT_EQ(да.показано[2], "main window");
    EXPECT_FALSE(QFileInfo(данные).isSymLink());
    EXPECT_TRUE(QFileInfo(данные).isDir());
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), п));
    EXPECT_EQ(п.Версия_файлов_данных, ВЕРСИЯ_ФАЙЛОВ_ДАННЫХ);
    const QFileInfo лаборатория(данные);
    const QStringList отложены =
        лаборатория.dir().entryList({лаборатория.fileName() + ".*"}, QDir::AllEntries | QDir::System);
    ASSERT_EQ(отложены.size(), 1) << отложены.join(", ").toStdString();
    const QFileInfo отложена(лаборатория.dir().filePath(отложены[0]));
    EXPECT_TRUE(отложена.isSymLink());
    EXPECT_EQ(отложена.symLinkTarget(), цель);
    EXPECT_TRUE(да.показано[1].contains(QDir::toNativeSeparators(отложена.filePath()))) << да.показано[1].toStdString();
    EXPECT_EQ(Снимок_папки(цель), снимок);
}

// A composed-looking copy of the group's month under December 9999 is the
// group's newest month file, and so its newest month: the planner is told once
// of the real month, which lies far before it, the main window opens on
// December 9999, and every tab the main window shows and the planner opens
// builds its month list from the chain. Both files stay as they are.
TEST_F(StartDataFolder, AMonthCopiedUnderTheLastYearIsTheNewestAndTheMainWindowOpens) {
    Данные_программы();
    if (HasFatalFailure()) return;
    const QString месяц = Месяц_группы();
    ASSERT_FALSE(месяц.isEmpty());
    const QString группа = В_путь(Папка_данных() + "/Первая группа сотрудников");
    ASSERT_TRUE(QFile::copy(группа + "/" + месяц, группа + "/999912.rspdat"));

    const auto итог = Запустить_программу({"Закрыть"}, QStringList{});
    EXPECT_EQ(итог.статус, QProcess::NormalExit) << итог.вывод.toStdString();
    EXPECT_EQ(итог.код, 0) << итог.вывод.toStdString();
    ASSERT_EQ(итог.показано.size(), 3) << итог.вывод.toStdString();
    EXPECT_TRUE(итог.показано[0].contains(QDir::toNativeSeparators(группа + "/" + месяц)))
        << итог.показано[0].toStdString();
    EXPECT_EQ(итог.показано[1], "main window");
    EXPECT_TRUE(итог.показано[2].contains("9999.12")) << итог.показано[2].toStdString();
    EXPECT_TRUE(QFile::exists(группа + "/999912.rspdat"));
    EXPECT_TRUE(QFile::exists(группа + "/" + месяц));
}

}  // namespace
