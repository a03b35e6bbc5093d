// Test main for logic tests: the home folders point into a temporary folder
// before anything runs, so no test can touch the real ones.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/exception_reporter.h"
#include "support/home_folders.h"

int main(int argc, char** argv) {
    QTemporaryDir root;
    korvan_isolate_home(root.path().toStdString());
    QCoreApplication app(argc, argv);
    Установить_бросающий_обработчик_исключений();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
