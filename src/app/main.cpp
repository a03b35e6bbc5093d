// korvan-scheduler: the program's entry point.
#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv) {
    Настроить_распределитель_памяти();
    QApplication app(argc, argv);
    return Запуск_программы(app);
}
