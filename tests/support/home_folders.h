#pragma once
// The home folders of a test run, the temporary folders of the tests, and the
// mains of the test executables.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/exception_reporter.h"

// Points HOME and XDG_DATA_HOME at folders inside `root` (used by the mains).
void korvan_isolate_home(const std::string& root);

// Where a test's temporary folders are made: TMPDIR, or /tmp where it is
// unset or empty, as it is set (never another folder in its stead where that
// one is not there). The child process gtest starts for a death test dies by
// design and removes nothing: it makes them in the home folder its parent
// gave it, which the parent removes.
// A folder whose name is not UTF-8 (QString cannot hold it) is given by a
// name that leads to it, "/proc/self/fd/<n>", of a descriptor of it that the
// process and the programs it starts keep open.
QString Место_временных_папок();
// The same folder by its own bytes (its real path where it is there).
QByteArray Место_временных_папок_байтами();
// A folder by its own bytes, as the tests name it: its real path where it is
// there (a name "/proc/self/fd/<n>/…" leads to), the path as given where not.
QByteArray Путь_папки_байтами(const QByteArray& где);

// A fresh temporary folder in the folder `где` (of 0700), removed whole when
// the object goes, whatever the test left in it, by the program's own removal
// (Удалить_папку in platform/tree_removal.h): a folder of the user's own is
// given its owner's bits first (another user's keeps its bits, and what they
// keep stays), a link is removed as a link and never followed, and a tree of
// any depth goes with a bounded number of open files. It stays on the
// folder's own mount: a folder or file something is mounted on is left as it
// is, with what is on it and the folders that hold it, and so is one of which
// nothing can tell whether something is mounted on it; the folder itself,
// when something is mounted on it, is left as it is. What is left is named on
// standard error, a line each with the reason.
class Временная_папка {
public:
    explicit Временная_папка(const QString& где = Место_временных_папок());
    ~Временная_папка();
    Временная_папка(const Временная_папка&) = delete;
    Временная_папка& operator=(const Временная_папка&) = delete;

    bool isValid() const { return !путь_.isEmpty(); }
    QString path() const { return путь_; }
    // Why the folder could not be made (the system's error number); 0 when it was.
    int номер_ошибки() const { return номер_; }

private:
    QString путь_;
    int номер_ = 0;
};

// What a removal left (of the folder `папка`), a line each: the path and why.
struct Итог_удаления_папки;
std::vector<std::string> Что_оставлено(const Итог_удаления_папки& итог, const QByteArray& папка);

// While it lives the home folders (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and
// XDG_RUNTIME_DIR) are in a temporary folder of its own; once it goes they
// are put back as they were, and the folder is removed. What writes into the
// home folders after the test (fontconfig writes its cache as the
// application ends) writes where it did before the test, never into a folder
// made again where this one was.
class Домашние_папки_теста {
public:
    Домашние_папки_теста();
    ~Домашние_папки_теста();
    Домашние_папки_теста(const Домашние_папки_теста&) = delete;
    Домашние_папки_теста& operator=(const Домашние_папки_теста&) = delete;

    bool isValid() const { return папка_.isValid(); }
    QString path() const { return папка_.path(); }

private:
    // The variables as they were; nullopt for one that was not set.
    std::map<std::string, std::optional<QByteArray>> прежние_;
    Временная_папка папка_;
};

// Says on standard error that the tests cannot run, for no temporary folder
// could be made in `где` (Место_временных_папок) for the system's error
// `номер`, and where `где` came from: TMPDIR as it is set, or that it is not
// and /tmp was used.
void korvan_report_no_test_root(const QString& где, int номер);

// Runs the tests in an `Application` (QCoreApplication or QApplication) with
// the home folders in a temporary folder before anything runs, so no test can
// touch the real ones, and the exception reporter throwing. The folder is
// removed once the application has ended; the home folders keep pointing at
// it, never at the real ones. Where that folder cannot be made nothing runs:
// it says why and ends with a failure, the home folders untouched.
template <class Application>
int korvan_test_main(int argc, char** argv) {
    // gtest's flags first: they tell a death test's child (Место_временных_папок).
    ::testing::InitGoogleTest(&argc, argv);
    const QString где = Место_временных_папок();
    Временная_папка root(где);
    if (!root.isValid()) {
        korvan_report_no_test_root(где, root.номер_ошибки());
        return 2;
    }
    korvan_isolate_home(root.path().toStdString());
    Application app(argc, argv);
    Установить_бросающий_обработчик_исключений();
    return RUN_ALL_TESTS();
}
