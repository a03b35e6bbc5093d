#pragma once
// Common test environment: every test runs with XDG_DATA_HOME and HOME in a
// fresh temporary folder (Домашние_папки_теста: removed whole after the test,
// whatever the test left in it, and the home folders put back as they were),
// the scripted dialog backend and the throwing exception reporter, and with
// the state of every module it links as at program start
// (Сбросить_состояние_связанных_модулей, which a test that restarts the
// program part-way calls again).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_io.h"

#include "core/dialogs.h"
#include "core/personnel_numbers.h"
#include "support/home_folders.h"
#include "support/test_files.h"
#include "support/mount_namespace.h"

// Personnel numbers for a month's employees in turn after `последний` (which
// moves on with them), the number file untouched: for tests whose numbers are
// not the point.
inline тип_Выдача_табельных_номеров Номера_по_порядку(i32& последний) {
    return [&последний](int сколько) {
        std::vector<i32> номера;
        for (int k = 0; k < сколько; ++k) номера.push_back(++последний);
        return номера;
    };
}

// Resets the state of every module this test executable links, in the order
// of the program's own reset.
void Сбросить_состояние_связанных_модулей();

class KorvanTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The scripted dialogs of this test.
    Сценарий_диалогов& диалоги() { return *scripted_; }
    // The temporary home and data folders of this test.
    std::string home() const;
    std::string data_home() const;

private:
    std::unique_ptr<Домашние_папки_теста> dir_;
    std::shared_ptr<Сценарий_диалогов> scripted_;
};

// A test that starts the program's data as a first start does, with today
// injected: the data folder and its first month are made and the newest
// month opened. Releases the single-instance lock and the clock afterwards.
class KorvanStartedTest : public KorvanTest {
protected:
    void TearDown() override;
    // Runs the start-up sequence and the main window's first show logic.
    void Запустить(int год, int месяц, int день);
};

// A started program whose windows are made in the test: today is 15 November
// 2025 (December 2025 opened), and the tab table the windows fill is cleared
// afterwards.
class KorvanWindowTest : public KorvanStartedTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Permissions bind no root, and the tests run as root in CI. Called first in a
// test (`if (Выполнен_без_прав_root()) return;`): run by any other user it
// gives false and the test goes on here; run as root it runs this one test
// again in a child process as the user nobody (setpriv, no groups), with its
// temporary folders in a folder of that user's, takes the child's result as
// this test's and gives true. как_root, when given, runs first as root with
// the child's temporary folder (its TMPDIR), to leave there what another
// user's program would (a file of root's).
bool Выполнен_без_прав_root(const std::function<void(const QString& папка)>& как_root = {});

// For как_root: leaves in `папка` what a program once run as root leaves in
// the user's own folder: "<папка>/остаток", the user nobody's, holding a
// folder of root's for each of `чужие` ("чужая" by default) with a file
// "файл" of root's in it. A test run as another user than root finds none.
void Оставить_папки_root(const QString& папка, const QStringList& чужие = {"чужая"});

// How a save the system refused names the file and the reason, as the
// planner reads them: "<path> (недостаточно места на диске)" for a full disk,
// "<path> (нет доступа)" for a folder the user may not write. The path is the
// data file's own, never its temporary name.
std::string Файл_и_причина_полного_диска(const std::string& путь);
std::string Файл_и_причина_без_доступа(const std::string& путь);

// While it lives the disk is full for one file: its saves fail as the system
// refuses a write on a full disk (ENOSPC), and the file stays as it was; every
// other file is saved as usual. The program's writer is put back afterwards.
class Полный_диск_для_файла {
public:
    explicit Полный_диск_для_файла(const std::string& путь);
    ~Полный_диск_для_файла();
    Полный_диск_для_файла(const Полный_диск_для_файла&) = delete;
    Полный_диск_для_файла& operator=(const Полный_диск_для_файла&) = delete;

private:
    QString временный_;
};

// Paths too long to give to the system (4,096 bytes or more). While a
// Текущая_папка lives the test may change the current folder; it is put back
// afterwards. Уйти_вглубь goes from `откуда` down a way of 20 folders of 240
// bytes' names each, made and gone into one at a time (no path of it can be
// given), and gives the way's first folder (to remove it whole afterwards,
// by Удалить_папку), empty where the way could not be made.
class Текущая_папка {
public:
    Текущая_папка();
    ~Текущая_папка();
    Текущая_папка(const Текущая_папка&) = delete;
    Текущая_папка& operator=(const Текущая_папка&) = delete;

private:
    QByteArray прежняя_;
};
QString Уйти_вглубь(const QString& откуда);
