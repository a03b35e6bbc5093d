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

// The plain main window used until the full one is installed by its factory.
class Простое_главное_окно : public QMainWindow {
public:
    Простое_главное_окно();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool показано_ = false;
};

// The window caption with the month: the program's caption + " (<month> <year>)".
QString Заголовок_главного_окна();

// Qt's own dialogs and buttons in Russian.
void Загрузить_переводы_Qt(QApplication& app);

// Runs the program: start-up sequence, main window, message loop.
int Запуск_программы(QApplication& app);
