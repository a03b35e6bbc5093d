#pragma once
// What the windows "Связь с «Облаком» расчета расписаний" share: a picture
// panel on the left with the activity ring over it; on the right the memo
// "Область вывода сообщений", the solve button (the default) and the close
// button. On show the network is tested; the solve button starts the
// window's exchange as a task of the thread pool, whose status lines reach
// the memo through blocking calls onto the main thread; the main thread takes
// the reply when the task ends, or the timer breaks the exchange off first.
// While the exchange runs, and after a time-out until its task has ended, the
// window cannot be closed. Each window gives its picture, its exchange and
// what it does with the reply.
#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>
#include <QStringList>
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

class CloudExchangeForm : public QDialog {
    Q_OBJECT
public:
    // The window's sizes and frame.
    struct Раскладка {
        int ширина_окна, высота_окна;
        int ширина_панели;        // the picture panel, as high as the window
        int ширина_правой_части;  // the memo and the buttons, centred right of the panel
        int размер_индикатора;    // the ring, centred on the panel
        Qt::WindowFlags флаги;
        bool отсчет_секунд;       // the ring counts down the seconds to the time limit
    };

    ~CloudExchangeForm() override;

    // Switches the owner window to the results (set by that window).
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
    // false while an exchange runs or its task has not ended yet.
    bool FormCloseQuery() const;
    void Таймер_прерывания_связи_по_времениTimer();

    // Идет_связь_с_облаком of this window.
    bool Идет_связь() const { return Идет_связь_с_облаком_ == 1; }
    // Waits until the pool task has ended (its blocking calls are served meanwhile).
    void Дождаться_задачи();
    QStringList Строки_вывода() const;

    QWidget* Панель_для_картинки;
    platform::ActivityIndicator* Индикатор_активности;
    QLabel* Надпись_область_вывода_сообщений;
    QPlainTextEdit* Область_вывода;
    QPushButton* Кнопка_решить_задачу;
    QPushButton* Кнопка_закрой_меня;
    QTimer* Таймер_прерывания_связи_по_времени;

    void done(int r) override;

protected:
    // имя_обмена: the name errors of the reply handling are reported under.
    CloudExchangeForm(const Раскладка& раскладка, const char* имя_обмена, QWidget* parent);

    // On show, before the network test: the picture and the window's own state.
    virtual void Показ() {}
    // The network test has failed (its lines are written).
    virtual void Нет_сети() {}
    // A refusal made before anything is sent (its lines written by the
    // window); true leaves the solve button disabled and sends nothing.
    virtual bool Отказ_до_связи() { return false; }
    // Starts the window's exchange (with Параметры_связи) as a pool task.
    virtual QFuture<void> Начать_обмен() = 0;
    // The task has ended in time: the window takes its reply (main thread).
    virtual void Обмен_выполнен() = 0;
    // The timer has broken the exchange off (its lines are written).
    virtual void Прервано_по_времени() {}
    // The window closes (it was shown).
    virtual void Закрытие() {}

    void Вывести(const std::string& строка);
    // The memo's lines of a solved task, then the owner's results.
    void Сообщить_об_успехе();
    // п with what ties it to this window: the client's own deadline a little
    // after the window's timer, the cancel flag, the status lines reaching the
    // memo, the connection when one is set.
    тип_Параметры_обмена Параметры_связи(тип_Параметры_обмена п);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Строка_из_задачи(const std::string& строка);
    void Обмен_завершен();
    // The window after an exchange: close enabled and focused, the indicator
    // and the timer stopped, the solve button left disabled.
    void Вернуть_окно_в_покой();

    const char* имя_обмена_;
    bool отсчет_секунд_;
    u8 Идет_связь_с_облаком_ = 0;
    // Set by the time-out: the task's late lines and its result are dropped.
    bool прервано_ = false;
    std::shared_ptr<std::atomic<bool>> отмена_ = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<void> наблюдатель_;
};

// Shared by the windows that run an exchange (these forms, the wizard's last step).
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
// Ties п to a window: the client's own deadline comes a little after the
// window's timer (предел_окна), the window's cancel flag breaks the exchange
// off, its lines reach строка on окно's thread.
void Связать_с_окном(тип_Параметры_обмена& п, QObject* окно, std::chrono::milliseconds предел_окна,
                     const std::shared_ptr<std::atomic<bool>>& отмена,
                     std::function<void(const std::string&)> строка);
