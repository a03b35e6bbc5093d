#pragma once
class QApplication;
// Runs the program: start-up sequence, main window, message loop.
int Запуск_программы(QApplication& app);
