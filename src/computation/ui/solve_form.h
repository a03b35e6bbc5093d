#pragma once
// "Связь с «Облаком» расчета расписаний": the open month's task goes to the
// computation service (service code 111) and its schedule comes back. The
// exchange runs as a task of the thread pool on a copy of the month; its
// status lines reach the memo through blocking calls onto the main thread,
// and the main thread puts the composed month in place. While the exchange
// runs the window cannot be closed.
#include <QDialog>
#include <QFutureWatcher>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "computation/exchange_client.h"

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QTimer;

namespace platform {
class ActivityIndicator;
}

class TForm_problem : public QDialog {
    Q_OBJECT
public:
    explicit TForm_problem(QWidget* parent = nullptr);
    ~TForm_problem() override;

    // Switches the main window to the results (set by the main window).
    std::function<void()> На_результаты;
    // The time allowed for the whole exchange.
    std::chrono::milliseconds Предел_связи = ПРЕДЕЛ_ОБМЕНА;
    // Whether the service can be reached at all (tested when the window shows).
    std::function<bool()> Проверка_сети;
    // Makes the exchange's connection; empty: TCP to the service's address.
    std::function<std::unique_ptr<Поток_обмена>(Часы_обмена::time_point срок)> Соединение;

    void FormShow();
    void Кнопка_решить_задачуClick();
    void Кнопка_закрой_меняClick();
    // false while an exchange runs.
    bool FormCloseQuery() const;
    void FormClose();
    void Таймер_прерывания_связи_по_времениTimer();

    // Идет_связь_с_облаком of this window.
    bool Идет_связь() const { return Идет_связь_с_облаком_ == 1; }
    // Waits until the pool task has ended (its blocking calls are served meanwhile).
    void Дождаться_задачи();
    QStringList Строки_вывода() const;

    QWidget* Панель_для_картинки;
    QLabel* Картинка;
    platform::ActivityIndicator* Индикатор_активности;
    QLabel* Надпись_область_вывода_сообщений;
    QPlainTextEdit* Область_вывода;
    QPushButton* Кнопка_решить_задачу;
    QPushButton* Кнопка_закрой_меня;
    QTimer* Таймер_прерывания_связи_по_времени;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Итог = std::shared_ptr<тип_Итог_обмена>;
    void Вывести(const std::string& строка);
    void Строка_из_задачи(const std::string& строка);
    void Обмен_завершен();
    // The window after an exchange: close enabled and focused, the indicator
    // and the timer stopped, the solve button left disabled.
    void Вернуть_окно_в_покой();

    u8 Идет_связь_с_облаком_ = 0;
    // Set by the time-out: the task's late lines and its result are dropped.
    bool прервано_ = false;
    std::shared_ptr<std::atomic<bool>> отмена_ = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<Итог> наблюдатель_;
};

// The main window's command "Составить график": creates the window, shows it
// modally and frees it.
void Показать_форму_решения(QWidget* parent, std::function<void()> на_результаты);
