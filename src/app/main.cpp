// korvan-scheduler: the program's entry point.
#include <QApplication>

#include "app/startup.h"
#include "platform/ui/program_style.h"

int main(int argc, char** argv) {
    // The allocator is set up first, before the QApplication and any window exist.
    Настроить_распределитель_памяти();
    QApplication app(argc, argv);
    Установить_стиль_программы(app);
    return Запуск_программы(app);
}
