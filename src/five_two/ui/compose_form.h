#pragma once
// "Связь с «Облаком» расчета расписаний" of the five-two window: the shown
// month goes to the computation service (service code 113) and its schedule
// comes back. The exchange runs as a task of the thread pool on the month's
// task; its status lines reach the memo through blocking calls onto the main
// thread, and the main thread writes a complete successful reply into the
// record and saves it. While the exchange runs the window cannot be closed.
#include <QDialog>
#include <QFutureWatcher>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "five_two/five_two_exchange.h"

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QTimer;

namespace platform {
class ActivityIndicator;
}

class TForma_sostavit_grafik_52 : public QDialog {
    Q_OBJECT
public:
    explicit TForma_sostavit_grafik_52(QWidget* parent = nullptr);
    ~TForma_sostavit_grafik_52() override;

    // Selects the five-two window's results (set by that window).
    std::function<void()> На_результаты;
    std::chrono::milliseconds Предел_связи = ПРЕДЕЛ_ОБМЕНА;
    // Whether the service can be reached at all (tested when the form shows).
    std::function<bool()> Проверка_сети;
    // Tests give a pipe to a peer of their own.
    std::function<std::unique_ptr<Поток_обмена>(Часы_обмена::time_point)> Соединение;

    void FormShow();
    void Кнопка_решить_задачуClick();
    void Кнопка_закрой_меняClick();
    bool FormCloseQuery() const { return !Идет_связь(); }
    void Таймер_прерывания_связи_по_времениTimer();

    bool Идет_связь() const { return Идет_связь_с_облаком_ == 1; }
    // Waits until the pool task has ended (its blocking calls are served meanwhile).
    void Дождаться_задачи();
    QStringList Строки_вывода() const;

    QLabel* Картинка_формы_составить_график_52;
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
    using Итог = std::shared_ptr<тип_Итог_обмена_52>;
    void Вывести(const std::string& строка);
    void Обмен_завершен();
    void Вернуть_окно_в_покой();

    u8 Идет_связь_с_облаком_ = 0;
    bool прервано_ = false;
    std::shared_ptr<std::atomic<bool>> отмена_ = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<Итог> наблюдатель_;
    // The task sent: its sizes place the reply in the record.
    тип_Задача_52 задача_;
};
