#include "five_two/ui/compose_form.h"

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
#include "core/resources.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_months.h"
#include "five_two/five_two_state.h"
#include "platform/clock.h"
#include "platform/exception_reporter.h"
#include "platform/ui/activity_indicator.h"
#include "protocol/refusal_reasons.h"

namespace {

constexpr int ШИРИНА_ОКНА = 700, ВЫСОТА_ОКНА = 350;
constexpr int ШИРИНА_ПАНЕЛИ = 250;
constexpr int РАЗМЕР_ИНДИКАТОРА = 96;
// The client's own deadline comes after the window's timer: the timer reports first.
constexpr std::chrono::milliseconds ЗАПАС_КЛИЕНТА{3000};
constexpr i32 КОД_ДВА_МЕСЯЦА = 245;

}  // namespace

TForma_sostavit_grafik_52::TForma_sostavit_grafik_52(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Связь с «Облаком» расчета расписаний");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ШИРИНА_ОКНА, ВЫСОТА_ОКНА);

    Картинка_формы_составить_график_52 = new QLabel(this);
    Картинка_формы_составить_график_52->setGeometry(0, 0, ШИРИНА_ПАНЕЛИ, ВЫСОТА_ОКНА);
    Картинка_формы_составить_график_52->setScaledContents(true);
    Индикатор_активности = new platform::ActivityIndicator(this);
    Индикатор_активности->setAttribute(Qt::WA_TransparentForMouseEvents);
    Индикатор_активности->setGeometry((ШИРИНА_ПАНЕЛИ - РАЗМЕР_ИНДИКАТОРА) / 2, (ВЫСОТА_ОКНА - РАЗМЕР_ИНДИКАТОРА) / 2,
                                      РАЗМЕР_ИНДИКАТОРА, РАЗМЕР_ИНДИКАТОРА);

    const int x = ШИРИНА_ПАНЕЛИ + 20, ширина = ШИРИНА_ОКНА - ШИРИНА_ПАНЕЛИ - 40;
    Надпись_область_вывода_сообщений = new QLabel("Область вывода сообщений", this);
    QFont жирный = Надпись_область_вывода_сообщений->font();
    жирный.setBold(true);
    Надпись_область_вывода_сообщений->setFont(жирный);
    Надпись_область_вывода_сообщений->setGeometry(x, 24, ширина, 20);
    Область_вывода = new QPlainTextEdit(this);
    Область_вывода->setReadOnly(true);
    Область_вывода->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Область_вывода->setGeometry(x, 48, ширина, 172);
    Кнопка_решить_задачу = new QPushButton("Отправить данные в «Облако» и решить задачу", this);
    Кнопка_решить_задачу->setGeometry(x, 240, ширина, 40);
    Кнопка_решить_задачу->setDefault(true);
    Кнопка_закрой_меня = new QPushButton("Закрыть окно связи с «Облаком»", this);
    Кнопка_закрой_меня->setGeometry(x, 294, ширина, 25);
    setTabOrder(Кнопка_решить_задачу, Кнопка_закрой_меня);

    Таймер_прерывания_связи_по_времени = new QTimer(this);
    Таймер_прерывания_связи_по_времени->setSingleShot(true);

    connect(Кнопка_решить_задачу, &QPushButton::clicked, this, &TForma_sostavit_grafik_52::Кнопка_решить_задачуClick);
    connect(Кнопка_закрой_меня, &QPushButton::clicked, this, &TForma_sostavit_grafik_52::Кнопка_закрой_меняClick);
    connect(Таймер_прерывания_связи_по_времени, &QTimer::timeout, this,
            &TForma_sostavit_grafik_52::Таймер_прерывания_связи_по_времениTimer);
    connect(&наблюдатель_, &QFutureWatcher<Итог>::finished, this, &TForma_sostavit_grafik_52::Обмен_завершен);
}

TForma_sostavit_grafik_52::~TForma_sostavit_grafik_52() {
    прервано_ = true;
    отмена_->store(true);
    Дождаться_задачи();
}

void TForma_sostavit_grafik_52::Дождаться_задачи() {
    while (наблюдатель_.isRunning()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QStringList TForma_sostavit_grafik_52::Строки_вывода() const {
    if (Область_вывода->document()->isEmpty()) return {};
    return Область_вывода->toPlainText().split('\n');
}

void TForma_sostavit_grafik_52::Вывести(const std::string& строка) {
    Область_вывода->appendPlainText(QString::fromStdString(строка));
    Область_вывода->verticalScrollBar()->setValue(Область_вывода->verticalScrollBar()->maximum());
}

void TForma_sostavit_grafik_52::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForma_sostavit_grafik_52::FormShow() {
    Картинка_формы_составить_график_52->setPixmap(QPixmap(Путь_картинки("images_grafik_52\\Картинка_формы_составить_график.png")));
    Область_вывода->clear();
    Кнопка_решить_задачу->setEnabled(true);
    Кнопка_закрой_меня->setEnabled(true);
    Кнопка_решить_задачу->setFocus();
    Идет_связь_с_облаком_ = 0;
    прервано_ = false;
    Отказ_в_составлении_графика_52 = 0;
    if (!(Проверка_сети ? Проверка_сети() : Есть_связь_с_сетью())) {
        Кнопка_решить_задачу->setEnabled(false);
        Кнопка_закрой_меня->setFocus();
        Вывести("Для соединения с «Облаком» нужна связь с сетью Интернет ...");
        Вывести("Ваш компьютер не подключен к сети Интернет ...");
        Вывести("Исправьте неполадку и попробуйте еще раз.");
    }
}

void TForma_sostavit_grafik_52::Кнопка_решить_задачуClick() {
    if (Идет_связь() || наблюдатель_.isRunning() || !Кнопка_решить_задачу->isEnabled()) return;
    if (Месяц_слишком_далеко_52(platform::today(), Год_графика_52, Месяц_графика_52)) {
        Отказ_в_составлении_графика_52 = 1;
        Вывести("Задача не решена. Причина:");
        Вывести(Причина_отказа_составления(КОД_ДВА_МЕСЯЦА));
        Вывести(std::string(45, '-'));
        Кнопка_решить_задачу->setEnabled(false);
        Кнопка_закрой_меня->setFocus();
        return;
    }
    Идет_связь_с_облаком_ = 1;
    прервано_ = false;
    отмена_->store(false);
    Таймер_прерывания_связи_по_времени->start(Предел_связи);
    Кнопка_решить_задачу->setEnabled(false);
    Кнопка_закрой_меня->setEnabled(false);
    Индикатор_активности->start();
    Индикатор_активности->raise();

    задача_ = Задача_из_графика_52(Данные_графика_пять_два, Год_графика_52, Месяц_графика_52);
    тип_Параметры_обмена п;
    п.Вид_обслуживания = ВИД_ПЯТЬ_ДВА;
    п.предел = Предел_связи + ЗАПАС_КЛИЕНТА;
    п.отмена = отмена_.get();
    п.соединение = Соединение;
    п.строка = [this](const std::string& строка) {
        QMetaObject::invokeMethod(
            this, [this, строка] { if (!прервано_) Вывести(строка); }, Qt::BlockingQueuedConnection);
    };
    наблюдатель_.setFuture(QtConcurrent::run([задача = задача_, п = std::move(п), отмена = отмена_]() -> Итог {
        return std::make_shared<тип_Итог_обмена_52>(Обмен_с_облаком_графика_52(задача, п));
    }));
}

void TForma_sostavit_grafik_52::Обмен_завершен() {
    // A time-out has reported and reset the window: the result is dropped.
    if (прервано_ || !Идет_связь()) return;
    const Итог итог = наблюдатель_.result();
    Защищенно("Обмен_с_облаком_графика_52", [&] {
        Таймер_прерывания_связи_по_времени->stop();
        if (итог->исход == Исход_обмена::Успех && итог->результат) {
            Запись_результата_графика_52(Данные_графика_пять_два, *итог->результат, задача_.N, задача_.D(),
                                         задача_.з.Время_работы_в_получасах);
            Сохранить_файл_с_данными_графика_52(Год_графика_52, Месяц_графика_52);
            Данные_графика_52_изменены = 0;
            Счетчик_обновления_вкладки_графика_52 = 0;
            Вывести("Задача успешно решена ...");
            Вывести(std::string(25, '-'));
            if (На_результаты) На_результаты();
            Название_текущей_вкладки_графика_52 = ВКЛАДКА_СВОДНЫЙ_ГРАФИК_52;
        }
        Вернуть_окно_в_покой();
    });
}

void TForma_sostavit_grafik_52::Вернуть_окно_в_покой() {
    Идет_связь_с_облаком_ = 0;
    Таймер_прерывания_связи_по_времени->stop();
    Индикатор_активности->stop();
    Кнопка_решить_задачу->setEnabled(false);
    Кнопка_закрой_меня->setEnabled(true);
    Кнопка_закрой_меня->setFocus();
}

void TForma_sostavit_grafik_52::Таймер_прерывания_связи_по_времениTimer() {
    if (!Идет_связь()) return;
    прервано_ = true;
    отмена_->store(true);
    Вывести("");
    Вывести("Прервана по времени связь с «Облаком» расчета расписаний.");
    Вывести("Попробуйте через несколько минут связаться еще раз ...");
    Вернуть_окно_в_покой();
}

void TForma_sostavit_grafik_52::Кнопка_закрой_меняClick() {
    if (!Идет_связь()) close();
}

void TForma_sostavit_grafik_52::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TForma_sostavit_grafik_52::done(int r) {
    if (!FormCloseQuery()) return;
    Таймер_прерывания_связи_по_времени->stop();
    QDialog::done(r);
}
