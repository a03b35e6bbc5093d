// Test main for window tests, on the offscreen platform unless another is named.
#include <QApplication>
#include <cstdlib>

#include "platform/ui/program_style.h"
#include "support/home_folders.h"

// The windows in the program's own style.
struct Окна_программы : QApplication {
    Окна_программы(int& argc, char** argv) : QApplication(argc, argv) { Установить_стиль_программы(*this); }
};

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return korvan_test_main<Окна_программы>(argc, argv);
}
