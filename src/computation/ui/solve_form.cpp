#include "computation/ui/solve_form.h"

#include "platform/ui/activity_indicator.h"
#include "platform/ui/aspect_picture.h"
#include "platform/ui/single_click.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "computation/network_check.h"
#include "computation/solve_writeback.h"
#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/globals.h"
#include "platform/ui/ui_text.h"
#include "source_data/month_setup.h"
#include "core/resources.h"

namespace {

constexpr int ШИРИНА_ОКНА = 809, ВЫСОТА_ОКНА = 350;
constexpr int ШИРИНА_ПАНЕЛИ = 324;
constexpr int ШИРИНА_ПРАВОЙ_ЧАСТИ = 413;
constexpr int РАЗМЕР_ИНДИКАТОРА = 180;
// The client's own deadline comes this much after the window's timer, so the
// timer always reports a time-out first and the client is only a backstop.
constexpr std::chrono::milliseconds ЗАПАС_КЛИЕНТА{3000};


}  // namespace

// ---- The window -----------------------------------------------------------

TForm_problem::TForm_problem(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Текст("Связь с «Облаком» расчета расписаний"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ШИРИНА_ОКНА, ВЫСОТА_ОКНА);

    Панель_для_картинки = new QWidget(this);
    Панель_для_картинки->setGeometry(0, 0, ШИРИНА_ПАНЕЛИ, ВЫСОТА_ОКНА);
    Картинка = new platform::AspectPicture(Панель_для_картинки);
    Картинка->setGeometry(0, 0, ШИРИНА_ПАНЕЛИ, ВЫСОТА_ОКНА);
    Индикатор_активности = new platform::ActivityIndicator(Панель_для_картинки);
    Индикатор_активности->setAttribute(Qt::WA_TransparentForMouseEvents);
    Индикатор_активности->setGeometry((ШИРИНА_ПАНЕЛИ - РАЗМЕР_ИНДИКАТОРА) / 2, (ВЫСОТА_ОКНА - РАЗМЕР_ИНДИКАТОРА) / 2,
                                      РАЗМЕР_ИНДИКАТОРА, РАЗМЕР_ИНДИКАТОРА);

    const int x = ШИРИНА_ПАНЕЛИ + (ШИРИНА_ОКНА - ШИРИНА_ПАНЕЛИ - ШИРИНА_ПРАВОЙ_ЧАСТИ) / 2;
    Надпись_область_вывода_сообщений = new QLabel(Текст("Область вывода сообщений"), this);
    Надпись_область_вывода_сообщений->setFont(Жирный(Надпись_область_вывода_сообщений->font()));
    Надпись_область_вывода_сообщений->setGeometry(x, 24, ШИРИНА_ПРАВОЙ_ЧАСТИ, 20);

    Область_вывода = new QPlainTextEdit(this);
    Область_вывода->setReadOnly(true);
    Область_вывода->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Область_вывода->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    Область_вывода->setGeometry(x, 48, ШИРИНА_ПРАВОЙ_ЧАСТИ, 172);

    Кнопка_решить_задачу = new QPushButton(Текст("Отправить данные в «Облако» и решить задачу"), this);
    Кнопка_решить_задачу->setGeometry(x, 240, ШИРИНА_ПРАВОЙ_ЧАСТИ, 40);
    Кнопка_решить_задачу->setDefault(true);
    platform::Одно_нажатие_на_двойной_щелчок(Кнопка_решить_задачу);
    Кнопка_закрой_меня = new QPushButton(Текст("Закрыть окно связи с «Облаком»"), this);
    Кнопка_закрой_меня->setGeometry(x, 294, ШИРИНА_ПРАВОЙ_ЧАСТИ, 25);
    setTabOrder(Кнопка_решить_задачу, Кнопка_закрой_меня);

    Таймер_прерывания_связи_по_времени = new QTimer(this);
    Таймер_прерывания_связи_по_времени->setSingleShot(true);

    connect(Кнопка_решить_задачу, &QPushButton::clicked, this, &TForm_problem::Кнопка_решить_задачуClick);
    connect(Кнопка_закрой_меня, &QPushButton::clicked, this, &TForm_problem::Кнопка_закрой_меняClick);
    connect(Таймер_прерывания_связи_по_времени, &QTimer::timeout, this,
            &TForm_problem::Таймер_прерывания_связи_по_времениTimer);
    connect(&наблюдатель_, &QFutureWatcher<Итог>::finished, this, &TForm_problem::Обмен_завершен);
}

TForm_problem::~TForm_problem() {
    // After a time-out the task may still be ending; it holds this window.
    прервано_ = true;
    отмена_->store(true);
    Дождаться_задачи();
}

void TForm_problem::Дождаться_задачи() { Дождаться_задачи_обмена(наблюдатель_); }

QStringList TForm_problem::Строки_вывода() const { return Строки_области_вывода(Область_вывода); }

void TForm_problem::Вывести(const std::string& строка) {
    Область_вывода->appendPlainText(Текст(строка));
    Область_вывода->verticalScrollBar()->setValue(Область_вывода->verticalScrollBar()->maximum());
}

void TForm_problem::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm_problem::FormShow() {
    Область_вывода->clear();
    Кнопка_решить_задачу->setEnabled(true);
    Кнопка_закрой_меня->setEnabled(true);
    Кнопка_решить_задачу->setFocus();
    QPixmap картинка(Путь_картинки("Картинка_формы_решить_задачу"));
    Картинка->setPixmap(картинка);
    Идет_связь_с_облаком_ = 0;
    прервано_ = false;
    // Only an exchange made in this showing may clear the month at close.
    Код_возврата = 0;

    if (!(Проверка_сети ? Проверка_сети() : Есть_связь_с_сетью())) {
        Кнопка_решить_задачу->setEnabled(false);
        Кнопка_закрой_меня->setFocus();
        Вывести("Для соединения с «Облаком» нужна связь с сетью Интернет ...");
        Вывести("Ваш компьютер не подключен к сети Интернет ...");
        Вывести("Исправьте неполадку и попробуйте еще раз.");
        Можно_составлять_график = 0;
    }
}

void TForm_problem::Кнопка_решить_задачуClick() {
    if (Идет_связь() || наблюдатель_.isRunning() || !Кнопка_решить_задачу->isEnabled()) return;
    Идет_связь_с_облаком_ = 1;
    прервано_ = false;
    отмена_->store(false);
    Таймер_прерывания_связи_по_времени->start(Предел_связи);
    Кнопка_решить_задачу->setEnabled(false);
    Кнопка_закрой_меня->setEnabled(false);
    Индикатор_активности->start(Предел_связи);
    Индикатор_активности->raise();

    // The group's shift durations are taken now.
    тип_Параметры_обмена п;
    п.Вид_обслуживания = 111;
    п.Количество_групп = static_cast<i32>(Запись_поддержки_каталога.Количество_групп);
    const long группа = Запись_поддержки_каталога.Номер_текущей_группы;
    if (группа >= 1 && группа <= 7) п.Времена_смен = Запись_поддержки_каталога.Времена_смен_групп[группа];
    if (Соединение) п.соединение = Соединение;
    Начать_задачу_обмена(
        this, наблюдатель_, std::move(п), Предел_связи, отмена_,
        [this](const std::string& строка) { Строка_из_задачи(строка); },
        Обмен ? Обмен : тип_Обмен_задачи(&Обмен_с_облаком_расчета));
}

void TForm_problem::Строка_из_задачи(const std::string& строка) {
    if (!прервано_) Вывести(строка);
}

void TForm_problem::Обмен_завершен() {
    // A time-out has reported and reset the window: the result is dropped,
    // and the window may now be closed.
    if (прервано_ || !Идет_связь()) {
        Кнопка_закрой_меня->setEnabled(true);
        Кнопка_закрой_меня->setFocus();
        return;
    }
    const Итог итог = наблюдатель_.result();
    Защищенно("Обмен_с_облаком", [&] {
        Таймер_прерывания_связи_по_времени->stop();
        Код_возврата = итог->Код_возврата;
        if (итог->исход == Исход_обмена::Успех && итог->новый_месяц) {
            Записать_составленный_месяц(*итог->новый_месяц);
            Вывести("Задача успешно решена ...");
            Вывести(std::string(25, '-'));
            if (На_результаты) На_результаты();
            Название_текущей_вкладки = "С номерами смен";
        }
        // Any other end has written its lines through the task.
        Можно_составлять_график = 0;
        Вернуть_окно_в_покой();
    });
}

void TForm_problem::Вернуть_окно_в_покой() {
    Идет_связь_с_облаком_ = 0;
    Таймер_прерывания_связи_по_времени->stop();
    Индикатор_активности->stop();
    Кнопка_решить_задачу->setEnabled(false);
    Кнопка_закрой_меня->setEnabled(true);
    Кнопка_закрой_меня->setFocus();
}

void TForm_problem::Таймер_прерывания_связи_по_времениTimer() {
    if (!Идет_связь()) return;
    // The task ended just before the time-out, its end not yet delivered: the
    // exchange is complete and is taken as it ended.
    if (наблюдатель_.future().isFinished()) {
        Обмен_завершен();
        return;
    }
    прервано_ = true;
    отмена_->store(true);  // the task's waits end; it reports nothing more
    Вывести("");
    Вывести("Прервана по времени связь с «Облаком» расчета расписаний.");
    Вывести("Попробуйте через несколько минут связаться еще раз ...");
    Можно_составлять_график = 0;
    Вернуть_окно_в_покой();
    // The task is still ending (its waits end on the cancel): the window stays
    // until it has, so nothing outlives the window and the program.
    Кнопка_закрой_меня->setEnabled(!наблюдатель_.isRunning());
}

void TForm_problem::Кнопка_закрой_меняClick() {
    if (FormCloseQuery()) close();
}

bool TForm_problem::FormCloseQuery() const { return !Идет_связь() && !наблюдатель_.isRunning(); }

void TForm_problem::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Every way out (Esc, the close button, the frame) ends here.
void TForm_problem::done(int r) {
    if (!FormCloseQuery()) return;
    if (isVisible()) FormClose();
    QDialog::done(r);
}

void TForm_problem::FormClose() {
    Таймер_прерывания_связи_по_времени->stop();
    if (Идет_связь() || Код_возврата == 0) return;
    // A refused task leaves the month cleared of its schedule.
    Защищенно("FormClose", [] {
        if (auto отказ = Очистить_без_предупреждения()) Показать_предупреждение(*отказ);
    });
    Код_возврата = 0;
}

void Показать_форму_решения(QWidget* parent, std::function<void()> на_результаты) {
    auto форма = std::make_unique<TForm_problem>(parent);
    форма->На_результаты = std::move(на_результаты);
    форма->exec();
}

QStringList Строки_области_вывода(const QPlainTextEdit* область) {
    QStringList строки = область->toPlainText().split('\n');
    if (область->document()->isEmpty()) строки.clear();
    return строки;
}

void Вывести_в_область(QPlainTextEdit* область, const std::string& строка) {
    область->appendPlainText(QString::fromStdString(строка));
    область->verticalScrollBar()->setValue(область->verticalScrollBar()->maximum());
}

void Дождаться_задачи_обмена(const QFutureWatcherBase& наблюдатель) {
    while (наблюдатель.isRunning()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::function<void(const std::string&)> Строка_на_поток_окна(QObject* окно,
                                                            std::function<void(const std::string&)> строка) {
    return [окно, строка = std::move(строка)](const std::string& s) {
        QMetaObject::invokeMethod(
            окно, [&строка, s] { строка(s); }, Qt::BlockingQueuedConnection);
    };
}

void Начать_задачу_обмена(QObject* окно, QFutureWatcher<std::shared_ptr<тип_Итог_обмена>>& наблюдатель,
                          тип_Параметры_обмена п, std::chrono::milliseconds предел_окна,
                          const std::shared_ptr<std::atomic<bool>>& отмена,
                          std::function<void(const std::string&)> строка, тип_Обмен_задачи обмен) {
    auto копия = std::make_shared<тип_Данные_группы_на_месяц>(Данные_текущей_группы);
    п.предел = предел_окна + ЗАПАС_КЛИЕНТА;
    п.отмена = отмена.get();
    п.строка = Строка_на_поток_окна(окно, std::move(строка));
    наблюдатель.setFuture(QtConcurrent::run([копия, п = std::move(п), отмена, обмен]() {
        const Задача_обмена_идет идет;
        return std::make_shared<тип_Итог_обмена>(обмен(*копия, п));
    }));
}

