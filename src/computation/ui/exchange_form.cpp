/*
 * A modal window that runs one exchange with the service on a background task and shows its lines.
 * The solve button starts the window's single-shot timer and the indicator, and hands the future
 * from Начать_обмен to the watcher. Lines from the task reach the output area through a blocking
 * queued call on the window's thread and are dropped once прервано_ is set. When the task
 * finishes, Обмен_выполнен runs unless a time-out has already reset the window. Closing is refused
 * while the exchange or the task runs, and the destructor cancels the task and waits for it.
 */
#include "computation/ui/exchange_form.h"

#include "platform/ui/activity_indicator.h"
#include "platform/ui/single_click.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QThread>
#include <QTimer>

#include "computation/network_check.h"
#include "platform/exception_reporter.h"
#include "platform/ui/ui_text.h"

namespace {

// The client's own deadline comes this much after the window's timer, so the
// timer always reports a time-out first and the client is only a backstop.
constexpr std::chrono::milliseconds ЗАПАС_КЛИЕНТА{3000};

}  // namespace

CloudExchangeForm::CloudExchangeForm(const Раскладка& р, const char* имя_обмена, QWidget* parent)
    : QDialog(parent), имя_обмена_(имя_обмена), отсчет_секунд_(р.отсчет_секунд) {
    setWindowTitle(Текст("Связь с «Облаком» расчета расписаний"));
    setWindowFlags(р.флаги);
    setModal(true);
    setFixedSize(р.ширина_окна, р.высота_окна);

    Панель_для_картинки = new QWidget(this);
    Панель_для_картинки->setGeometry(0, 0, р.ширина_панели, р.высота_окна);
    Индикатор_активности = new platform::ActivityIndicator(Панель_для_картинки);
    Индикатор_активности->setAttribute(Qt::WA_TransparentForMouseEvents);
    Индикатор_активности->setGeometry((р.ширина_панели - р.размер_индикатора) / 2,
                                      (р.высота_окна - р.размер_индикатора) / 2, р.размер_индикатора,
                                      р.размер_индикатора);

    // The right column is centred in the width left beside the panel: a window of 600, a panel of
    // 200 and a right part of 360 give x = 220.
    const int x = р.ширина_панели + (р.ширина_окна - р.ширина_панели - р.ширина_правой_части) / 2;
    const int ширина = р.ширина_правой_части;
    Надпись_область_вывода_сообщений = new QLabel(Текст("Область вывода сообщений"), this);
    Надпись_область_вывода_сообщений->setFont(Жирный(Надпись_область_вывода_сообщений->font()));
    Надпись_область_вывода_сообщений->setGeometry(x, 24, ширина, 20);

    Область_вывода = new QPlainTextEdit(this);
    Область_вывода->setReadOnly(true);
    Область_вывода->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Область_вывода->setGeometry(x, 48, ширина, 172);

    Кнопка_решить_задачу = new QPushButton(Текст("Отправить данные в «Облако» и решить задачу"), this);
    Кнопка_решить_задачу->setGeometry(x, 240, ширина, 40);
    Кнопка_решить_задачу->setDefault(true);
    platform::Одно_нажатие_на_двойной_щелчок(Кнопка_решить_задачу);
    Кнопка_закрой_меня = new QPushButton(Текст("Закрыть окно связи с «Облаком»"), this);
    Кнопка_закрой_меня->setGeometry(x, 294, ширина, 25);
    setTabOrder(Кнопка_решить_задачу, Кнопка_закрой_меня);

    Таймер_прерывания_связи_по_времени = new QTimer(this);
    // Single shot: each exchange has one deadline, restarted at each click.
    Таймер_прерывания_связи_по_времени->setSingleShot(true);

    connect(Кнопка_решить_задачу, &QPushButton::clicked, this, &CloudExchangeForm::Кнопка_решить_задачуClick);
    connect(Кнопка_закрой_меня, &QPushButton::clicked, this, &CloudExchangeForm::Кнопка_закрой_меняClick);
    connect(Таймер_прерывания_связи_по_времени, &QTimer::timeout, this,
            &CloudExchangeForm::Таймер_прерывания_связи_по_времениTimer);
    // Queued to the window's thread, so the reply is handled there and not on the task.
    connect(&наблюдатель_, &QFutureWatcher<void>::finished, this, &CloudExchangeForm::Обмен_завершен);
}

CloudExchangeForm::~CloudExchangeForm() {
    // After a time-out the task may still be ending; it holds this window.
    прервано_ = true;
    // The cancel ends the task's waits, so the wait below lasts no longer than the task's
    // wind-down.
    отмена_->store(true);
    Дождаться_задачи();
}

void CloudExchangeForm::Дождаться_задачи() { Дождаться_задачи_обмена(наблюдатель_); }

QStringList CloudExchangeForm::Строки_вывода() const { return Строки_области_вывода(Область_вывода); }

void CloudExchangeForm::Вывести(const std::string& строка) { Вывести_в_область(Область_вывода, строка); }

void CloudExchangeForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show made by the program resets the window; a spontaneous show from the window
    // system, such as a restore, leaves it as it is.
    if (!event->spontaneous()) FormShow();
}

void CloudExchangeForm::FormShow() {
    Область_вывода->clear();
    Кнопка_решить_задачу->setEnabled(true);
    Кнопка_закрой_меня->setEnabled(true);
    Кнопка_решить_задачу->setFocus();
    Идет_связь_с_облаком_ = 0;
    прервано_ = false;
    Показ();

    // A set Проверка_сети replaces the real check.
    if (!(Проверка_сети ? Проверка_сети() : Есть_связь_с_сетью())) {
        Кнопка_решить_задачу->setEnabled(false);
        Кнопка_закрой_меня->setFocus();
        Вывести("Для соединения с «Облаком» нужна связь с сетью Интернет ...");
        Вывести("Ваш компьютер не подключен к сети Интернет ...");
        Вывести("Исправьте неполадку и попробуйте еще раз.");
        Нет_сети();
    }
}

void CloudExchangeForm::Кнопка_решить_задачуClick() {
    // Stops a second start, such as a click already queued before the button was disabled or a
    // previous task still ending.
    if (Идет_связь() || наблюдатель_.isRunning() || !Кнопка_решить_задачу->isEnabled()) return;
    if (Отказ_до_связи()) {
        Кнопка_решить_задачу->setEnabled(false);
        Кнопка_закрой_меня->setFocus();
        return;
    }
    Идет_связь_с_облаком_ = 1;
    прервано_ = false;
    // The flag is shared with the task through Параметры_связи, so it must be cleared before a new
    // task starts.
    отмена_->store(false);
    Таймер_прерывания_связи_по_времени->start(Предел_связи);
    Кнопка_решить_задачу->setEnabled(false);
    Кнопка_закрой_меня->setEnabled(false);
    // The indicator counts the same limit as the timer when the layout asks for seconds.
    if (отсчет_секунд_)
        Индикатор_активности->start(Предел_связи);
    else
        Индикатор_активности->start();
    Индикатор_активности->raise();
    наблюдатель_.setFuture(Начать_обмен());
}

тип_Параметры_обмена CloudExchangeForm::Параметры_связи(тип_Параметры_обмена п) {
    Связать_с_окном(п, this, Предел_связи, отмена_, [this](const std::string& строка) { Строка_из_задачи(строка); });
    // A set Соединение replaces the connection that came in the parameters.
    if (Соединение) п.соединение = Соединение;
    return п;
}

// Runs on the window's thread through Строка_на_поток_окна; after a time-out the task's remaining
// lines are dropped.
void CloudExchangeForm::Строка_из_задачи(const std::string& строка) {
    if (!прервано_) Вывести(строка);
}

void CloudExchangeForm::Обмен_завершен() {
    // A time-out has reported and reset the window: the result is dropped,
    // and the window may now be closed.
    if (прервано_ || !Идет_связь()) {
        Кнопка_закрой_меня->setEnabled(true);
        Кнопка_закрой_меня->setFocus();
        return;
    }
    Защищенно(имя_обмена_, [&] {
        // The timer is stopped first, so a time-out cannot arrive while the reply is handled.
        Таймер_прерывания_связи_по_времени->stop();
        Обмен_выполнен();
    });
    // Also after a fault in the reply's handling, so the window can be closed.
    Вернуть_окно_в_покой();
}

void CloudExchangeForm::Сообщить_об_успехе() {
    Вывести("Задача успешно решена ...");
    Вывести(std::string(25, '-'));
    if (На_результаты) На_результаты();
}

void CloudExchangeForm::Вернуть_окно_в_покой() {
    Идет_связь_с_облаком_ = 0;
    Таймер_прерывания_связи_по_времени->stop();
    Индикатор_активности->stop();
    // The solve button stays disabled after every exchange; only a new showing (FormShow) enables
    // it again.
    Кнопка_решить_задачу->setEnabled(false);
    Кнопка_закрой_меня->setEnabled(true);
    Кнопка_закрой_меня->setFocus();
}

void CloudExchangeForm::Таймер_прерывания_связи_по_времениTimer() {
    // The timer can fire after the exchange has already ended and reset the window.
    if (!Идет_связь()) return;
    // The task ended just before the time-out, its end not yet delivered: the
    // exchange is complete and is taken as it ended.
    if (наблюдатель_.future().isFinished()) {
        Обмен_завершен();
        return;
    }
    // Set before the lines below, so any line the task still sends is dropped rather than mixed
    // into them.
    прервано_ = true;
    отмена_->store(true);  // the task's waits end; it reports nothing more
    Вывести("");
    Вывести("Прервана по времени связь с «Облаком» расчета расписаний.");
    Вывести("Попробуйте через несколько минут связаться еще раз ...");
    Прервано_по_времени();
    Вернуть_окно_в_покой();
    // The task is still ending (its waits end on the cancel): the window stays
    // until it has, so nothing outlives the window and the program.
    Кнопка_закрой_меня->setEnabled(!наблюдатель_.isRunning());
}

void CloudExchangeForm::Кнопка_закрой_меняClick() {
    if (FormCloseQuery()) close();
}

// Both are needed: Идет_связь is cleared at a time-out while the task may still be ending.
bool CloudExchangeForm::FormCloseQuery() const { return !Идет_связь() && !наблюдатель_.isRunning(); }

void CloudExchangeForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Every way out (Esc, the close button, the frame) ends here.
void CloudExchangeForm::done(int r) {
    // Esc, the frame's close button and close() all end here, so a busy window ignores them.
    if (!FormCloseQuery()) return;
    Таймер_прерывания_связи_по_времени->stop();
    // The Закрытие hook runs only for a window that is still visible.
    if (isVisible()) Закрытие();
    QDialog::done(r);
}

QStringList Строки_области_вывода(const QPlainTextEdit* область) {
    QStringList строки = область->toPlainText().split('\n');
    // Splitting an empty text yields one empty string, so an empty area must give an empty list.
    if (область->document()->isEmpty()) строки.clear();
    return строки;
}

void Вывести_в_область(QPlainTextEdit* область, const std::string& строка) {
    область->appendPlainText(QString::fromStdString(строка));
    // Keeps the newest line in view.
    область->verticalScrollBar()->setValue(область->verticalScrollBar()->maximum());
}

void Дождаться_задачи_обмена(const QFutureWatcherBase& наблюдатель) {
    while (наблюдатель.isRunning()) {
        // The task's lines arrive by a blocking queued call, so they must be delivered here;
        // otherwise the task would wait on the window while the window waits on the task. User
        // input is held back so nothing can be clicked meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    // Delivers what the task queued just before it finished.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::function<void(const std::string&)> Строка_на_поток_окна(QObject* окно,
                                                            std::function<void(const std::string&)> строка) {
    return [окно, строка = std::move(строка)](const std::string& s) {
        // With a blocking queued call the task waits until the line is handled, so capturing
        // строка by reference is enough; this wrapper must be called from a thread other than the
        // window's.
        QMetaObject::invokeMethod(
            окно, [&строка, s] { строка(s); }, Qt::BlockingQueuedConnection);
    };
}

void Связать_с_окном(тип_Параметры_обмена& п, QObject* окно, std::chrono::milliseconds предел_окна,
                     const std::shared_ptr<std::atomic<bool>>& отмена,
                     std::function<void(const std::string&)> строка) {
    // For example, a window limit of 60 s gives the client 63 s.
    п.предел = предел_окна + ЗАПАС_КЛИЕНТА;
    // A raw pointer: the window holds the shared flag and, in its destructor, waits for the task
    // before releasing it.
    п.отмена = отмена.get();
    п.строка = Строка_на_поток_окна(окно, std::move(строка));
}
