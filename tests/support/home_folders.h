#pragma once
// The home folders of a test run, and the mains of the test executables.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "platform/exception_reporter.h"

// Points HOME and XDG_DATA_HOME at folders inside `root` (used by the mains).
void korvan_isolate_home(const std::string& root);

// Runs the tests in an `Application` (QCoreApplication or QApplication) with
// the home folders in a temporary folder before anything runs, so no test can
// touch the real ones, and the exception reporter throwing.
template <class Application>
int korvan_test_main(int argc, char** argv) {
    QTemporaryDir root;
    korvan_isolate_home(root.path().toStdString());
    Application app(argc, argv);
    Установить_бросающий_обработчик_исключений();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
