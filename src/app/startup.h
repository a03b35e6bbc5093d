#pragma once
// The program's start: installs the Qt dialogs and the error box, loads Qt's
// Russian texts, runs the start-up sequence and shows the main window.
#include <QMainWindow>
#include <functional>
#include <memory>

#include "core/backup/settings.h"

class QApplication;

// Makes the main window once the data are ready, handed the archive's
// settings the start ran with. The window calls Показ_главного_окна on its
// first show and asks Запрос_закрытия_главного_окна and
// Закрытие_главного_окна when it closes.
using Фабрика_главного_окна = std::function<std::unique_ptr<QMainWindow>(const Настройки_архива&)>;
void Установить_фабрику_главного_окна(Фабрика_главного_окна фабрика);

// Large blocks (a month record is about 1 MB) are mapped on their own and
// given back to the system when freed: copies made and freed on the worker
// threads of the checks and the exchange would otherwise stay in the threads'
// own heaps and the program would grow with every check and compose. Called
// first thing in main.
void Настроить_распределитель_памяти();

// Qt's own dialogs and buttons in Russian.
void Загрузить_переводы_Qt(QApplication& app);

// Runs the program: the archive's settings built once (Настройки_архива_программы)
// for the finishing of a cut-off restore and the main window, start-up
// sequence, main window, message loop.
int Запуск_программы(QApplication& app);
