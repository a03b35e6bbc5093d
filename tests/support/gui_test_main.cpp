// Test main for window tests: offscreen platform, temporary home folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/exception_reporter.h"
#include "support/home_folders.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir root;
    korvan_isolate_home(root.path().toStdString());
    QApplication app(argc, argv);
    Установить_бросающий_обработчик_исключений();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
