#pragma once
// The home folders of a test run, the temporary folders of the tests, and the
// mains of the test executables.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <string>

#include "platform/exception_reporter.h"

// Points HOME and XDG_DATA_HOME at folders inside `root` (used by the mains).
void korvan_isolate_home(const std::string& root);

// Where a test's temporary folders are made: TMPDIR (or /tmp). The child
// process gtest starts for a death test dies by design and removes nothing:
// it makes them in the home folder its parent gave it, which the parent
// removes.
QString Место_временных_папок();

// Removes the folder at путь with everything in it, whatever the names (they
// need not be UTF-8) and whatever the bits of the user's own folders in it
// (a folder the user may not list, enter or write into is given those bits
// first), at any depth. It stays on the folder's own mount: a folder
// something is mounted on is left as it is, and so is what another user's
// folder keeps. Gives what was left first and why, empty when nothing is.
std::string Удалить_папку_теста(const QString& путь);

// A fresh temporary folder in the folder `где`, removed whole
// (Удалить_папку_теста) when the object goes, whatever the test left in it;
// what could not be removed is named on standard error.
class Временная_папка {
public:
    explicit Временная_папка(const QString& где = Место_временных_папок());
    ~Временная_папка();
    Временная_папка(const Временная_папка&) = delete;
    Временная_папка& operator=(const Временная_папка&) = delete;

    bool isValid() const { return папка_.isValid(); }
    QString path() const { return папка_.path(); }

private:
    QTemporaryDir папка_;
};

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

// Runs the tests in an `Application` (QCoreApplication or QApplication) with
// the home folders in a temporary folder before anything runs, so no test can
// touch the real ones, and the exception reporter throwing. The folder is
// removed once the application has ended; the home folders keep pointing at
// it, never at the real ones.
template <class Application>
int korvan_test_main(int argc, char** argv) {
    // gtest's flags first: they tell a death test's child (Место_временных_папок).
    ::testing::InitGoogleTest(&argc, argv);
    Временная_папка root;
    korvan_isolate_home(root.path().toStdString());
    Application app(argc, argv);
    Установить_бросающий_обработчик_исключений();
    return RUN_ALL_TESTS();
}
