/*
 * Runs the source-data checks of the open month on a worker thread and shows their output in a
 * read-only log. A click takes a snapshot through Подготовить_проверку, sets выполняется_, starts
 * the activity indicator and hands the snapshot to Задача_проверки_исходных_данных under
 * QtConcurrent::run. The task reaches the main thread through На_главном_потоке, whose blocking
 * queued calls make the worker wait, and its last such call stops the indicator and clears
 * выполняется_. While a run is going on, a second click does nothing, the first-paint reset keeps
 * the log, and the destructor waits for the task.
 */
#include "source_data/ui/check_frame.h"
#include "core/ui/view_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QThread>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "core/dialogs.h"
#include "platform/clock.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "platform/ui/activity_indicator.h"
#include "platform/ui/single_click.h"
#include "platform/ui/ui_text.h"
#include "source_data/check_task.h"

namespace {
// Fixed heights of the top caption band and the bottom button band; the log between them takes the
// rest of the height.
constexpr int ВЫСОТА_ВЕРХНЕЙ_ПАНЕЛИ = 100;
constexpr int ВЫСОТА_НИЖНЕЙ_ПАНЕЛИ = 130;
constexpr int ШИРИНА_ЖУРНАЛА = 630;
// The button and the indicator are placed by hand in the bottom band, the indicator's left edge 50
// pixels before the button's.
constexpr int ЛЕВЫЙ_КРАЙ_КНОПКИ = 185;
constexpr int ЛЕВЫЙ_КРАЙ_ИНДИКАТОРА = 135;
const QColor ЦВЕТ_ЖУРНАЛА(0xF5, 0xED, 0xDA);
}  // namespace

TFrame_vkladki_proverka_ishodnih_dannih::TFrame_vkladki_proverka_ishodnih_dannih(QWidget* parent)
    : ViewFrame(Вкладка::Проверка_исходных_данных, parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* верхняя = new QWidget(body());
    верхняя->setFixedHeight(ВЫСОТА_ВЕРХНЕЙ_ПАНЕЛИ);
    auto* верх = new QHBoxLayout(верхняя);
    верх->setContentsMargins(16, 0, 8, 0);
    Надпись_результат_проверки_исходных_данных = new QLabel(верхняя);
    Надпись_результат_проверки_исходных_данных->setFont(Шрифт_заголовка_вкладки());
    верх->addWidget(Надпись_результат_проверки_исходных_данных);
    layout->addWidget(верхняя);

    auto* середина = new QHBoxLayout;
    середина->setContentsMargins(16, 0, 8, 0);
    Область_вывода_вкладки_проверка_данных = new QPlainTextEdit(body());
    auto* журнал = Область_вывода_вкладки_проверка_данных;
    журнал->setReadOnly(true);
    журнал->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    журнал->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    журнал->setFixedWidth(ШИРИНА_ЖУРНАЛА);
    // The style hint lets Qt fall back to some monospace face when this family is missing, so the
    // log stays monospaced.
    QFont шрифт_журнала("Liberation Mono");
    шрифт_журнала.setStyleHint(QFont::Monospace);
    шрифт_журнала.setPixelSize(13);
    журнал->setFont(шрифт_журнала);
    QPalette палитра = журнал->palette();
    палитра.setColor(QPalette::Base, ЦВЕТ_ЖУРНАЛА);
    журнал->setPalette(палитра);
    середина->addWidget(журнал);
    // The stretch keeps the log at its fixed width and leaves the room to its right empty.
    середина->addStretch(1);
    layout->addLayout(середина, 1);

    auto* нижняя = new QWidget(body());
    нижняя->setFixedHeight(ВЫСОТА_НИЖНЕЙ_ПАНЕЛИ);
    Кнопка_проверить_исходные_данные = new QPushButton("Проверить исходные данные", нижняя);
    Кнопка_проверить_исходные_данные->setDefault(true);
    platform::Одно_нажатие_на_двойной_щелчок(Кнопка_проверить_исходные_данные);
    // At least 220 by 33, larger if the caption needs it, and centred in height: with height 33
    // the top is (130 − 33) / 2 = 48.
    const QSize кнопка = Кнопка_проверить_исходные_данные->sizeHint().expandedTo(QSize(220, 33));
    Кнопка_проверить_исходные_данные->setGeometry(ЛЕВЫЙ_КРАЙ_КНОПКИ, (ВЫСОТА_НИЖНЕЙ_ПАНЕЛИ - кнопка.height()) / 2,
                                                  кнопка.width(), кнопка.height());
    Индикатор_активности = new platform::ActivityIndicator(нижняя);
    Индикатор_активности->move(ЛЕВЫЙ_КРАЙ_ИНДИКАТОРА,
                               (ВЫСОТА_НИЖНЕЙ_ПАНЕЛИ - Индикатор_активности->height()) / 2);
    layout->addWidget(нижняя);

    connect(Кнопка_проверить_исходные_данные, &QPushButton::clicked, this,
            &TFrame_vkladki_proverka_ishodnih_dannih::Кнопка_проверить_исходные_данныеClick);
}

TFrame_vkladki_proverka_ishodnih_dannih::~TFrame_vkladki_proverka_ishodnih_dannih() {
    // The task may be waiting in a blocking call on this frame: serve its
    // calls (which now do nothing) until it has ended.
    закрывается_ = true;
    while (!задача_.isFinished()) {
        // Delivers the task's queued blocking calls. Each returns at once because закрывается_ is
        // set, so the waiting task can go on and finish instead of blocking against this loop.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        QThread::msleep(1);
    }
}

void TFrame_vkladki_proverka_ishodnih_dannih::fill() {
    Надпись_результат_проверки_исходных_данных->setText(
        Текст("Результат проверки исходных данных" + Показ_текущего_месяца_и_года()));
}

void TFrame_vkladki_proverka_ishodnih_dannih::prepareActivation() {
    ViewFrame::prepareActivation();
    Защищенно("Панель_вкладки_проверка_данных_для_контроля_появления_фреймаPaint", [this] {
        // A run still going on keeps its log and its mark: the button stays
        // locked until it ends, so two runs never overlap.
        if (!выполняется_) {
            // With no run going on, an earlier run's log is dropped and the core's in-progress
            // mark is reset.
            Очистить_вывод();
            Состояние_ядра.Идет_проверка_исходных_данных = 0;
        }
        // Runs on every activation, whether or not a run is going on.
        Сверить_количество_сотрудников_с_рекомендованным(
            Состояние_ядра.Данные_текущей_группы, Состояние_ядра.Запись_поддержки_каталога, Место_открытого_месяца());
    });
}

QWidget* TFrame_vkladki_proverka_ishodnih_dannih::focusTarget() { return Область_вывода_вкладки_проверка_данных; }

void TFrame_vkladki_proverka_ishodnih_dannih::Очистить_вывод() {
    Область_вывода_вкладки_проверка_данных->clear();
    строк_в_журнале_ = 0;
}

void TFrame_vkladki_proverka_ishodnih_dannih::Добавить_строку(const QString& строка) {
    // Appended by hand: the editor's own append drops a blank first line.
    auto* журнал = Область_вывода_вкладки_проверка_данных;
    QTextCursor курсор(журнал->document());
    курсор.movePosition(QTextCursor::End);
    // A break goes before every line but the very first. The count is needed because an empty
    // first line leaves the document empty: with lines "" then "x", "x" still gets its own block,
    // so the blank line is kept.
    if (строк_в_журнале_ > 0 || !журнал->document()->isEmpty()) курсор.insertBlock();
    курсор.insertText(строка);
    ++строк_в_журнале_;
    // Keeps the newest line in view.
    журнал->verticalScrollBar()->setValue(журнал->verticalScrollBar()->maximum());
}

void TFrame_vkladki_proverka_ishodnih_dannih::Кнопка_проверить_исходные_данныеClick() {
    if (выполняется_) return;
    std::shared_ptr<const тип_Снимок_проверки> снимок =
        Защищенно("Кнопка_проверить_исходные_данныеClick", [] { return Подготовить_проверку(); });
    if (!снимок) {
        // Not started: beyond the horizon, or a personnel number not issued (reported).
        if (!Месяц_за_горизонтом_планирования(platform::today(), Состояние_ядра.Планируемый_год,
                                              Состояние_ядра.Планируемый_месяц))
            return;
        Показать_информацию(ТЕКСТ_ГОРИЗОНТА_ПЛАНИРОВАНИЯ);
        // The command is optional; an empty std::function is skipped.
        if (Удалить_последний_месяц) Удалить_последний_месяц();
        return;
    }
    // Set before the task starts, so a second click returns at once and prepareActivation keeps
    // this run's log.
    выполняется_ = true;
    Индикатор_активности->start();
    // The lambda holds its own copy of the shared pointer, so the snapshot lives until the task
    // ends.
    задача_ = QtConcurrent::run([this, снимок] { Задача_проверки_исходных_данных(снимок); });
}

void TFrame_vkladki_proverka_ishodnih_dannih::На_главном_потоке(const std::function<void()>& f) {
    // BlockingQueuedConnection makes the calling thread wait until f has run on this object's
    // thread, which is why f may be captured by reference.
    QMetaObject::invokeMethod(
        this,
        [this, &f] {
            if (!закрывается_) f();
        },
        Qt::BlockingQueuedConnection);
}

void TFrame_vkladki_proverka_ishodnih_dannih::Задача_проверки_исходных_данных(
    std::shared_ptr<const тип_Снимок_проверки> снимок) {
    тип_Вывод_проверки вывод;
    вывод.строка = [this](const std::string& s) { Добавить_строку(Текст(s)); };
    вывод.на_главном_потоке = [this](const std::function<void()>& f) { На_главном_потоке(f); };

    // An exception from the check is caught on the worker and rethrown on the main thread inside
    // Защищенно.
    std::exception_ptr сбой;
    try {
        Выполнить_проверку_снимка(*снимок, вывод);
    } catch (...) {
        сбой = std::current_exception();
    }
    // This last call runs whether or not the check threw, so the indicator is stopped and the
    // button freed after a failed run as well; once the frame is closing it is dropped like any
    // other.
    На_главном_потоке([this, &сбой] {
        Индикатор_активности->stop();
        выполняется_ = false;
        if (сбой) Защищенно("Задача_проверки_исходных_данных", [&] { std::rethrow_exception(сбой); });
    });
}

// Waits for both the flag and the future, because the flag is cleared inside the last blocking
// call, before the task function returns. processEvents serves those calls, waiting at most 5 ms
// per pass.
void TFrame_vkladki_proverka_ishodnih_dannih::Дождаться_окончания_проверки() {
    while (выполняется_ || !задача_.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
