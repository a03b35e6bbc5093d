/*
 * Starts the program: fills the label tables, shows a titled plain main window and runs Qt's event
 * loop.
 */
#include "core/ui/startup.h"

#include <QApplication>
#include <QMainWindow>

#include "core/globals.h"

int Запуск_программы(QApplication& app) {
    Заполнить_таблицы_меток();
    QMainWindow w;
    w.setWindowTitle(QString::fromUtf8("Korvan: Scheduler ― Программа составления  нестандартных и оптимальных графиков работы персонала"));
    w.show();
    return app.exec();
}
