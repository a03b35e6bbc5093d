// Test main for window tests, on the offscreen platform unless another is named.
#include <QApplication>
#include <cstdlib>

#include "support/home_folders.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return korvan_test_main<QApplication>(argc, argv);
}
