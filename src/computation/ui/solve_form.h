#pragma once
// "Связь с «Облаком» расчета расписаний": the open month's task goes to the
// computation service (service code 111) and its schedule comes back. The
// exchange runs as a task of the thread pool on a copy of the month; its
// status lines reach the memo through blocking calls onto the main thread,
// and the main thread puts the composed month in place. While the exchange
// runs, and after a time-out until its task has ended, the window cannot be
// closed.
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
class AspectPicture;
}

// The exchange a window task runs on its copy of the month.
using тип_Обмен_задачи = std::function<тип_Итог_обмена(const тип_Данные_группы_на_месяц&, const тип_Параметры_обмена&)>;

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
    // The exchange the task runs (Обмен_с_облаком_расчета when empty).
    тип_Обмен_задачи Обмен;
    // Makes the exchange's connection; empty: TCP to the service's address.
    std::function<std::unique_ptr<Поток_обмена>(Часы_обмена::time_point срок)> Соединение;

    void FormShow();
    void Кнопка_решить_задачуClick();
    void Кнопка_закрой_меняClick();
    // false while an exchange runs or its task has not ended yet.
    bool FormCloseQuery() const;
    void FormClose();
    void Таймер_прерывания_связи_по_времениTimer();

    // Идет_связь_с_облаком of this window.
    bool Идет_связь() const { return Идет_связь_с_облаком_ == 1; }
    // Waits until the pool task has ended (its blocking calls are served meanwhile).
    void Дождаться_задачи();
    QStringList Строки_вывода() const;

    QWidget* Панель_для_картинки;
    platform::AspectPicture* Картинка;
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

// Shared by the windows that run an exchange (this form, the wizard's last step).
// The lines of a status memo (none when it is empty).
QStringList Строки_области_вывода(const QPlainTextEdit* область);
// Appends a line to the memo and scrolls to it.
void Вывести_в_область(QPlainTextEdit* область, const std::string& строка);
// Waits until a pool task has ended, serving its blocking calls meanwhile.
void Дождаться_задачи_обмена(const QFutureWatcherBase& наблюдатель);
// The status-line callback of a pool task: each line reaches строка on окно's
// thread through a blocking call.
std::function<void(const std::string&)> Строка_на_поток_окна(QObject* окно,
                                                            std::function<void(const std::string&)> строка);
// Starts обмен as a task of the thread pool on a copy of the open month: the
// client's own deadline comes a little after the window's timer (предел_окна),
// the window's cancel flag breaks the exchange off, its lines reach строка on
// окно's thread.
void Начать_задачу_обмена(QObject* окно, QFutureWatcher<std::shared_ptr<тип_Итог_обмена>>& наблюдатель,
                          тип_Параметры_обмена п, std::chrono::milliseconds предел_окна,
                          const std::shared_ptr<std::atomic<bool>>& отмена,
                          std::function<void(const std::string&)> строка, тип_Обмен_задачи обмен);

