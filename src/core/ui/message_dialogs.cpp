#include "core/ui/message_dialogs.h"

#include "core/resources.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include "core/dialog_geometry.h"
#include "platform/exception_reporter.h"
#include "platform/ui/ui_text.h"
#include "core/core_state.h"

namespace {
const QString ЗАГОЛОВОК_ПРОГРАММЫ = QStringLiteral("Korvan: Scheduler");
constexpr int ВЕРХ_НАДПИСИ = 25;
constexpr int ВЫСОТА_НАДПИСИ = 70;
constexpr int ПОД_КНОПКАМИ = 40;  // from the buttons' top to the window's bottom

// The texts keep Windows line ends; the label breaks lines at '\n' alone.
QString Строки_текста(QString q) {
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return q;
}

// The height the label needs to show the whole text at its width.
int Высота_текста(const QLabel& надпись, const QString& q) {
    const QRect место(0, 0, надпись.width(), 100000);
    const int по_метрикам =
        QFontMetrics(надпись.font()).boundingRect(место, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, q).height();
    return std::max(по_метрикам, надпись.heightForWidth(надпись.width()));
}

// Room a window's frame and title bar take on the screen beside the window itself.
constexpr int ЗАПАС_РАМКИ = 60;

int Высота_экрана() {
    if (QScreen* экран = QGuiApplication::primaryScreen()) return экран->availableGeometry().height();
    return 768;
}

// In the middle of the screen, the frame and title bar the window does not
// know before it shows given their room below it: never above the screen's
// top, nor below its bottom.
void центрировать(QWidget* w) {
    if (QScreen* экран = QGuiApplication::primaryScreen()) {
        const QRect r = экран->availableGeometry();
        const QPoint середина = r.center() - QPoint(w->width() / 2, w->height() / 2);
        const int верх = std::max(r.top(), std::min(середина.y(), r.bottom() + 1 - w->height() - ЗАПАС_РАМКИ));
        w->move(std::max(r.left(), середина.x()), верх);
    }
}

// Where the first lines of `текст` that take no more than `предел` (as
// `высота` measures them) end: the '\n' after them; -1 where the first alone
// takes more.
qsizetype Конец_первых_строк(const QString& текст, int предел, const std::function<int(const QString&)>& высота) {
    qsizetype конец = -1;
    for (qsizetype следующий = текст.indexOf(QLatin1Char('\n')); следующий > 0 && высота(текст.left(следующий)) <= предел;
         следующий = текст.indexOf(QLatin1Char('\n'), следующий + 1))
        конец = следующий;
    return конец;
}

// `текст` broken for the label `надпись` that scrolls in `прокрутка`, `ширина`
// wide: for what the frame, the scroll bar and the label's margins leave.
QString Для_прокрутки(const QScrollArea& прокрутка, const QLabel& надпись, int ширина, const QString& текст) {
    const int поля = 2 * прокрутка.frameWidth() + прокрутка.verticalScrollBar()->sizeHint().width();
    const QMargins отступы = надпись.contentsMargins();
    return Перенести_длинные_слова(текст, надпись.fontMetrics(), ширина - поля - отступы.left() - отступы.right());
}

// The platform's box of the program. Qt makes it as high as its text asks;
// a text too tall for the screen keeps in the box's label as many of its
// first lines as take half the room and scrolls the rest below them (a text
// whose first line alone takes more scrolls whole, from its start): the box,
// its frame and title bar given their room, and its buttons stay on the
// screen. The box fits itself again whenever Qt sizes it anew.
class Окно_платформы : public QMessageBox {
public:
    Окно_платформы(QMessageBox::Icon значок, const QString& текст, QMessageBox::StandardButtons кнопки)
        : QMessageBox(значок, ЗАГОЛОВОК_ПРОГРАММЫ, текст, кнопки), текст_(Строки_текста(текст)) {
        // The program's texts are plain: a path is never read as markup.
        setTextFormat(Qt::PlainText);
        setText(текст_);
    }

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        Уместить();
    }
    bool event(QEvent* e) override {
        const bool принято = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest && isVisible()) Уместить();
        return принято;
    }

private:
    void Уместить();

    const QString текст_;
    QScrollArea* прокрутка_ = nullptr;
    QLabel* остаток_ = nullptr;
    // The box's height beside its texts, taken before they are divided.
    int без_текста_ = 0;
    bool умещается_ = false;
};

void Окно_платформы::Уместить() {
    auto* надпись = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* сетка = qobject_cast<QGridLayout*>(layout());
    if (умещается_ || !надпись || !сетка || !screen()) return;
    умещается_ = true;
    const QRect экран = screen()->availableGeometry();
    const int наибольшая = экран.height() - ЗАПАС_РАМКИ;
    if (!прокрутка_ && height() > наибольшая) {
        сетка->activate();
        без_текста_ = height() - надпись->height();
        const int ширина_текста = надпись->width();
        int строка = 0, столбец = 0, строк = 0, столбцов = 0;
        сетка->getItemPosition(сетка->indexOf(надпись), &строка, &столбец, &строк, &столбцов);
        прокрутка_ = new QScrollArea(this);
        прокрутка_->setWidgetResizable(true);
        прокрутка_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        остаток_ = new QLabel;
        остаток_->setTextFormat(Qt::PlainText);
        остаток_->setWordWrap(true);
        остаток_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        остаток_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        остаток_->setContentsMargins(4, 4, 4, 4);
        прокрутка_->setWidget(остаток_);
        // As wide as Qt made the text for the whole of it: Qt sizing the box
        // anew for what the label keeps (or with the label empty) keeps the
        // width, and what scrolls stays broken for it.
        прокрутка_->setMinimumWidth(ширина_текста);
        // Below the label, beside the picture; the buttons stay below both.
        if (сетка->itemAtPosition(строка + 1, столбец)) {
            QWidget* кнопки = findChild<QDialogButtonBox*>();
            сетка->removeWidget(кнопки);
            сетка->addWidget(прокрутка_, сетка->rowCount(), столбец);
            сетка->addWidget(кнопки, сетка->rowCount(), 0, 1, сетка->columnCount());
        } else {
            сетка->addWidget(прокрутка_, строка + 1, столбец);
        }
        прокрутка_->show();
    }
    if (прокрутка_) {
        сетка->activate();
        const int ширина = прокрутка_->width();
        const QFontMetrics метрики = надпись->fontMetrics();
        const auto перенести = [&](const QString& т) { return Перенести_длинные_слова(т, метрики, ширина); };
        const auto высота = [&](const QString& т) {
            return метрики.boundingRect(QRect(0, 0, ширина, 100000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, т)
                .height();
        };
        const int промежуток = std::max(0, сетка->verticalSpacing());
        const int место_текста = std::max(2 * ВЫСОТА_НАДПИСИ, наибольшая - без_текста_ - промежуток);
        const qsizetype конец_строк =
            Конец_первых_строк(текст_, место_текста / 2, [&](const QString& т) { return высота(перенести(т)); });
        надпись->setText(конец_строк > 0 ? перенести(текст_.left(конец_строк)) : QString());
        надпись->setVisible(конец_строк > 0);
        const int высота_надписи = конец_строк > 0 ? надпись->heightForWidth(ширина) + промежуток : 0;
        остаток_->setText(
            Для_прокрутки(*прокрутка_, *остаток_, ширина, конец_строк > 0 ? текст_.mid(конец_строк + 1) : текст_));
        int высота_прокрутки = std::max(ВЫСОТА_НАДПИСИ, место_текста - высота_надписи);
        // What Qt's layout gives beside the estimate is taken off what scrolls.
        for (int раз = 0; раз < 3; ++раз) {
            прокрутка_->setFixedHeight(высота_прокрутки);
            сетка->invalidate();
            сетка->activate();
            const int нужно = сетка->hasHeightForWidth() ? сетка->totalHeightForWidth(width())
                                                        : сетка->totalMinimumSize().height();
            setFixedSize(width(), нужно);
            if (нужно <= наибольшая || высота_прокрутки <= ВЫСОТА_НАДПИСИ) break;
            высота_прокрутки = std::max(ВЫСОТА_НАДПИСИ, высота_прокрутки - (нужно - наибольшая));
        }
        центрировать(this);
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }
    // A box Qt placed with its frame off the screen is moved onto it.
    const QRect рамка =
        frameGeometry().adjusted(0, 0, 0, std::max(0, height() + ЗАПАС_РАМКИ - frameGeometry().height()));
    if (!экран.contains(рамка)) центрировать(this);
    умещается_ = false;
}

// Qt's standard buttons take their captions from the desktop's theme, which
// on some desktops (GNOME's) answers with its own English "&OK" whatever the
// translation: the platform's boxes of the program name their buttons
// themselves.
QMessageBox::StandardButton Окно_Qt(QMessageBox::Icon значок, const QString& текст,
                                    QMessageBox::StandardButtons кнопки,
                                    QMessageBox::StandardButton по_умолчанию = QMessageBox::NoButton) {
    Окно_платформы окно(значок, текст, кнопки);
    if (по_умолчанию != QMessageBox::NoButton) окно.setDefaultButton(по_умолчанию);
    const std::pair<QMessageBox::StandardButton, const char*> надписи[] = {
        {QMessageBox::Ok, "ОК"}, {QMessageBox::Yes, "&Да"}, {QMessageBox::Abort, "Прервать"}};
    for (const auto& [кнопка, надпись] : надписи)
        if (QAbstractButton* к = окно.button(кнопка)) к->setText(QString::fromUtf8(надпись));
    return static_cast<QMessageBox::StandardButton>(окно.exec());
}

}  // namespace

// ---- Common frame -------------------------------------------------------

Окно_сообщения::Окно_сообщения(Вид_диалога вид, const QString& заголовок) : вид_(вид) {
    setWindowTitle(заголовок);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    QFont шрифт(QStringLiteral("Tahoma"));
    шрифт.setPointSize(8);
    setFont(шрифт);
    картинка_ = new QLabel(this);
    картинка_->setGeometry(30, 25, 64, 64);
    картинка_->setScaledContents(true);
    надпись_ = new QLabel(this);
    надпись_->setTextFormat(Qt::PlainText);
    надпись_->setWordWrap(true);
    надпись_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    надпись_->setGeometry(125, ВЕРХ_НАДПИСИ, 480, ВЫСОТА_НАДПИСИ);
    QStyle::StandardPixmap значок = QStyle::SP_MessageBoxInformation;
    if (вид == Вид_диалога::Сообщение_об_ошибке) значок = QStyle::SP_MessageBoxCritical;
    if (вид == Вид_диалога::Предупреждение || вид == Вид_диалога::Предупреждение_с_вариантами)
        значок = QStyle::SP_MessageBoxWarning;
    if (вид == Вид_диалога::Стандартный_вопрос_ДА_НЕТ || вид == Вид_диалога::Вопрос_с_вариантами)
        значок = QStyle::SP_MessageBoxQuestion;
    картинка_->setPixmap(style()->standardIcon(значок).pixmap(64, 64));
    подробности_ = new QScrollArea(this);
    подробности_->setWidgetResizable(true);
    подробности_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    надпись_подробностей_ = new QLabel;
    надпись_подробностей_->setTextFormat(Qt::PlainText);
    надпись_подробностей_->setWordWrap(true);
    надпись_подробностей_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    надпись_подробностей_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    надпись_подробностей_->setContentsMargins(4, 4, 4, 4);
    подробности_->setWidget(надпись_подробностей_);
    подробности_->hide();
    setFixedSize(650, 145);
}

QPushButton* Окно_сообщения::добавить_кнопку(const QString& текст, int ширина, std::function<void()> действие) {
    auto* кнопка = new QPushButton(текст, this);
    кнопка->resize(ширина, 27);
    connect(кнопка, &QPushButton::clicked, this, [this, действие] {
        if (действие) действие();
        done(QDialog::Accepted);
    });
    кнопки_.push_back(кнопка);
    под_текстом(кнопка, верх_кнопок_);
    return кнопка;
}

void Окно_сообщения::под_текстом(QWidget* w, int верх) { под_текстом_.emplace_back(w, верх); }

void Окно_сообщения::показать(Ответ_по_умолчанию по_умолчанию) {
    кнопка_по_умолчанию_ = кнопка_ответа(по_умолчанию);
    if (кнопка_по_умолчанию_)
        for (QPushButton* кнопка : кнопки_) кнопка->setDefault(кнопка == кнопка_по_умолчанию_);
    const std::string& текст = Текст_диалога(вид_);
    const QString q = Строки_текста(Текст(текст));
    const Геометрия_диалога г =
        Подогнать_диалог_к_тексту(вид_, QFontMetrics(font()).horizontalAdvance(q), текст.empty());
    const auto& левые = г.левые_кнопок;
    for (std::size_t i = 0; i < левые.size() && i < кнопки_.size(); ++i) кнопки_[i]->move(левые[i], верх_кнопок_);
    int ширина_окна = width();
    if (!левые.empty()) {
        ширина_окна = г.ширина_окна;
        // The text's width is rounded to whole pixels: a label narrowed to
        // it gets the fraction rounded away, or its last word would take a
        // line of its own.
        const int доля_пикселя = г.ширина_надписи < Геометрия_диалога{}.ширина_надписи ? 1 : 0;
        надпись_->setGeometry(г.левая_надписи, г.верх_надписи, г.ширина_надписи + доля_пикселя, ВЫСОТА_НАДПИСИ);
    } else {
        надпись_->resize(надпись_->width(), ВЫСОТА_НАДПИСИ);
    }
    при_показе();
    // A path longer than the label's line is broken where the label would
    // let it run past its edge.
    const auto перенести = [](const QLabel& надпись, const QString& текст) {
        return Перенести_длинные_слова(текст, надпись.fontMetrics(), надпись.contentsRect().width());
    };
    const QString показ = перенести(*надпись_, q);
    надпись_->setText(показ);
    // The message as given, unbroken and whole, for a screen reader: the
    // labels hold it broken to fit, and part of it in the scrolling area.
    setAccessibleDescription(q);
    // A long text (or a font wider than Tahoma) grows the window downwards,
    // as far as the screen lets it, its frame and title bar with it.
    int прибавка = std::max(0, Высота_текста(*надпись_, показ) - ВЫСОТА_НАДПИСИ);
    const int наибольшая = std::max(0, Высота_экрана() - ЗАПАС_РАМКИ - (верх_кнопок_ + ПОД_КНОПКАМИ));
    подробности_->hide();
    надпись_подробностей_->clear();
    надпись_->show();
    if (прибавка <= наибольшая) {
        надпись_->resize(надпись_->width(), ВЫСОТА_НАДПИСИ + прибавка);
    } else {
        // A taller text scrolls in the room the label would take. The label
        // keeps as many of the first lines as take half the room: what the
        // message says stays in view, and the list that made it tall
        // scrolls below. A text whose first line alone takes more (one long
        // paragraph) scrolls whole, from its start.
        const int всего = ВЫСОТА_НАДПИСИ + наибольшая;
        const qsizetype конец_строк = Конец_первых_строк(q, всего / 2, [&](const QString& т) {
            return QFontMetrics(надпись_->font())
                .boundingRect(QRect(0, 0, надпись_->width(), 100000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                              перенести(*надпись_, т))
                .height();
        });
        int верх_прокрутки = надпись_->y();
        QString остальное = q;
        if (конец_строк > 0) {
            const QString первые = перенести(*надпись_, q.left(конец_строк));
            надпись_->setText(первые);
            надпись_->resize(надпись_->width(), Высота_текста(*надпись_, первые));
            верх_прокрутки += надпись_->height() + 6;
            остальное = q.mid(конец_строк + 1);
        } else {
            надпись_->clear();
            надпись_->hide();
        }
        подробности_->setGeometry(надпись_->x(), верх_прокрутки, надпись_->width(),
                                  надпись_->y() + всего - верх_прокрутки);
        // The text is broken for the width the scroll bar leaves it.
        надпись_подробностей_->setText(
            Для_прокрутки(*подробности_, *надпись_подробностей_, подробности_->width(), остальное));
        подробности_->verticalScrollBar()->setValue(0);
        подробности_->show();
        прибавка = наибольшая;
    }
    for (const auto& [w, верх] : под_текстом_) w->move(w->x(), верх + прибавка);
    setFixedSize(ширина_окна, верх_кнопок_ + ПОД_КНОПКАМИ + прибавка);
    центрировать(this);
    exec();
}

void Окно_сообщения::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (кнопка_по_умолчанию_) кнопка_по_умолчанию_->setFocus(Qt::ActiveWindowFocusReason);
}

void Окно_сообщения::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        при_Esc();
        done(QDialog::Rejected);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Closing by the frame: the answer stays as it was set at show.
void Окно_сообщения::reject() { done(QDialog::Rejected); }

// ---- The seven dialogs ----------------------------------------------------

TForma_soobschenie_ob_oschibke::TForma_soobschenie_ob_oschibke()
    : Окно_сообщения(Вид_диалога::Сообщение_об_ошибке, QStringLiteral("Сообщение об ошибке")) {
    добавить_кнопку(QStringLiteral("Закрыть"), 150, {})->move(455, верх_кнопок_);
}

TForma_predupregdeniia::TForma_predupregdeniia()
    : Окно_сообщения(Вид_диалога::Предупреждение, QStringLiteral("Предупреждение")) {
    добавить_кнопку(QStringLiteral("Закрыть"), 150, {})->move(455, верх_кнопок_);
}

TForma_informacionnogo_soobscheniia::TForma_informacionnogo_soobscheniia()
    : Окно_сообщения(Вид_диалога::Информационное_сообщение, QStringLiteral("Информационное сообщение")) {
    добавить_кнопку(QStringLiteral("Закрыть"), 150, {})->move(455, верх_кнопок_);
}

TForma_standartniy_vopros_da_net::TForma_standartniy_vopros_da_net()
    : Окно_сообщения(Вид_диалога::Стандартный_вопрос_ДА_НЕТ, QStringLiteral("Вопрос")) {
    добавить_кнопку(QStringLiteral("Да"), 140, [] {
        Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 0;
    })->move(331, верх_кнопок_);
    добавить_кнопку(QStringLiteral("Нет"), 140, [] {
        Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 1;
    })->move(481, верх_кнопок_);
}
void TForma_standartniy_vopros_da_net::при_показе() { Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 1; }
void TForma_standartniy_vopros_da_net::при_Esc() { Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 1; }
QPushButton* TForma_standartniy_vopros_da_net::кнопка_ответа(Ответ_по_умолчанию ответ) const {
    return кнопки_[ответ == Ответ_по_умолчанию::Да ? 0 : 1];
}

TForma_voprosa_s_variantami::TForma_voprosa_s_variantami()
    : Окно_сообщения(Вид_диалога::Вопрос_с_вариантами, QStringLiteral("Вопрос с выбором варианта")) {
    верх_кнопок_ = 130;
    setFixedSize(650, 170);
    флажок_ = new QCheckBox(QStringLiteral("Больше не спрашивать (всегда отказ от замены)"), this);
    флажок_->setGeometry(125, 100, 480, 22);
    под_текстом(флажок_, 100);
    добавить_кнопку(QStringLiteral("Заменить опцию"), 180, [] {
        Состояние_ядра.Ответ_на_вопрос_с_вариантами = 1;
    })->move(232, верх_кнопок_);
    добавить_кнопку(QStringLiteral("Отказаться от замены"), 180, [] {
        Состояние_ядра.Ответ_на_вопрос_с_вариантами = 0;
    })->move(432, верх_кнопок_);
    connect(флажок_, &QCheckBox::clicked, this, [this] { ФлажокClick(); });
}
void TForma_voprosa_s_variantami::при_показе() {
    Состояние_ядра.Ответ_на_вопрос_с_вариантами = 1;
    Состояние_ядра.Спрашивать_о_замене_опции = 1;
    флажок_->setChecked(false);
    кнопки_[0]->setEnabled(true);
}
void TForma_voprosa_s_variantami::при_Esc() { Состояние_ядра.Ответ_на_вопрос_с_вариантами = 0; }
void TForma_voprosa_s_variantami::ФлажокClick() {
    Состояние_ядра.Спрашивать_о_замене_опции = 0;
    Состояние_ядра.Ответ_на_вопрос_с_вариантами = 0;
    кнопки_[0]->setEnabled(false);
    кнопки_[1]->setFocus();
}

TForma_podtvergdenie_operacii::TForma_podtvergdenie_operacii()
    : Окно_сообщения(Вид_диалога::Подтверждение_операции, QStringLiteral("Подтвержнение выполняемой операции")) {
    картинка_->clear();
    добавить_кнопку(QStringLiteral("Подтвердить операцию"), 185, [] {
        Состояние_ядра.Ответ_на_подтверждение_операции = 1;
    })->move(250, верх_кнопок_);
    auto* отказ = добавить_кнопку(QStringLiteral("Отказаться от операции"), 185,
                                  [] { Состояние_ядра.Ответ_на_подтверждение_операции = 0; });
    отказ->move(445, верх_кнопок_);
    отказ->setDefault(true);
}

QString TForma_podtvergdenie_operacii::Картинка_для_текста(const std::string& т) {
    if (т == "График работы за последний месяц будет очищен от результатов расчета.") return Путь_картинки("document");
    if (т == "Все данные для графика работы за последний месяц будут полностью удалены c жесткого диска Вашего "
             "компьютера. Все сделанные Вами настройки и изменения для этого месяца пропадут!")
        return Путь_картинки("delete");
    if (т == "Продолжительность смены выбранного сотрудника будет изменена. Подтвердите выполнение операции или "
             "откажитесь от нее.")
        return Путь_картинки("clock");
    if (т == "Начало и окончание ночного времени определено законодательно. Подтвердите выполнение операции, если "
             "Вы недовольны законом или откажитесь от нее.")
        return Путь_картинки("weather");
    return {};
}

// Closing the window by its frame never confirms: the answer starts at "not confirmed".
void TForma_podtvergdenie_operacii::при_показе() {
    Состояние_ядра.Ответ_на_подтверждение_операции = 0;
    const QString файл = Картинка_для_текста(Состояние_ядра.Текст_подтверждения_операции);
    if (!файл.isEmpty() && QFile::exists(файл)) картинка_->setPixmap(QPixmap(файл));
}
void TForma_podtvergdenie_operacii::при_Esc() { Состояние_ядра.Ответ_на_подтверждение_операции = 0; }
void TForma_podtvergdenie_operacii::showEvent(QShowEvent* e) {
    Окно_сообщения::showEvent(e);
    кнопки_[1]->setFocus();
}

TForma_predupregdeniia_s_variantami::TForma_predupregdeniia_s_variantami()
    : Окно_сообщения(Вид_диалога::Предупреждение_с_вариантами, QStringLiteral("Предупреждение с выбором варианта")) {
    добавить_кнопку(QStringLiteral("Приступить к исправлению"), 200, [] {
        Состояние_ядра.Ответ_на_предупреждение_с_вариантами = 1;
    })->move(300, верх_кнопок_);
    добавить_кнопку(QStringLiteral("Оставить как есть"), 170, [] {
        Состояние_ядра.Ответ_на_предупреждение_с_вариантами = 0;
    })->move(120, верх_кнопок_);
}
void TForma_predupregdeniia_s_variantami::при_показе() { Состояние_ядра.Ответ_на_предупреждение_с_вариантами = 1; }
void TForma_predupregdeniia_s_variantami::при_Esc() { Состояние_ядра.Ответ_на_предупреждение_с_вариантами = 1; }

// ---- Backend ----------------------------------------------------------------

Qt_диалоги::Qt_диалоги() {
    окна_.push_back(std::make_unique<TForma_soobschenie_ob_oschibke>());
    окна_.push_back(std::make_unique<TForma_informacionnogo_soobscheniia>());
    окна_.push_back(std::make_unique<TForma_predupregdeniia>());
    окна_.push_back(std::make_unique<TForma_predupregdeniia_s_variantami>());
    окна_.push_back(std::make_unique<TForma_podtvergdenie_operacii>());
    окна_.push_back(std::make_unique<TForma_voprosa_s_variantami>());
    окна_.push_back(std::make_unique<TForma_standartniy_vopros_da_net>());
}

Qt_диалоги::~Qt_диалоги() = default;

Окно_сообщения* Qt_диалоги::окно(Вид_диалога вид) const {
    for (const auto& w : окна_)
        if (w->вид() == вид) return w.get();
    return nullptr;
}

void Qt_диалоги::показать(Вид_диалога вид, Ответ_по_умолчанию по_умолчанию) {
    if (вид == Вид_диалога::Простое_сообщение) {
        Окно_Qt(QMessageBox::Information, Текст(Состояние_ядра.Текст_простого_сообщения), QMessageBox::Ok);
        return;
    }
    if (вид == Вид_диалога::Вопрос_да_прервать) {
        Состояние_ядра.Ответ_на_вопрос_да_прервать = 0;
        const auto кнопка = Окно_Qt(QMessageBox::Question, Текст(Состояние_ядра.Текст_вопроса_да_прервать),
                                    QMessageBox::Yes | QMessageBox::Abort, QMessageBox::Abort);
        Состояние_ядра.Ответ_на_вопрос_да_прервать = кнопка == QMessageBox::Yes ? 1 : 0;
        return;
    }
    if (Окно_сообщения* w = окно(вид)) w->показать(по_умолчанию);
}

void Установить_Qt_обработчик_исключений() {
    Установить_обработчик_исключений([](const std::string& текст) {
        Окно_Qt(QMessageBox::Critical, Текст(текст), QMessageBox::Ok);
        std::_Exit(1);
    });
}
