#pragma once
// The program's start: installs the Qt dialogs and the error box, loads Qt's
// Russian texts, runs the start-up sequence and shows the main window.
#include <QMainWindow>
#include <functional>
#include <memory>

class QApplication;

// Makes the main window once the data are ready. The window calls
// Показ_главного_окна on its first show and asks Запрос_закрытия_главного_окна
// and Закрытие_главного_окна when it closes.
using Фабрика_главного_окна = std::function<std::unique_ptr<QMainWindow>()>;
void Установить_фабрику_главного_окна(Фабрика_главного_окна фабрика);

// Qt's own dialogs and buttons in Russian.
void Загрузить_переводы_Qt(QApplication& app);

// Runs the program: start-up sequence, main window, message loop.
int Запуск_программы(QApplication& app);
