/*
 * Builds three modal windows for the help menu: tips, about and technical support. Each shows a
 * picture on the left and its content with a Закрыть button on the right. HelpMenuWindow gives
 * them a common title style, window flags and modality, and it calls FormShow on every show event.
 * Each FormShow loads pictures and texts and sets the focus inside Защищенно, labelled with its
 * window's name. Показать_модально builds a window on the stack, sizes it, centres it on the
 * primary screen and runs it until it closes, so every call of the three public functions creates
 * a fresh window.
 */
#include "core/ui/help_windows.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/exception_reporter.h"
#include "core/help_commands.h"
#include "core/resources.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "platform/ui/ui_text.h"

namespace {

// The picture keeps its proportions inside a box of this size.
QLabel* Новая_картинка(QWidget* окно, int ширина, int высота) {
    auto* картинка = new QLabel(окно);
    картинка->setFixedSize(ширина, высота);
    картинка->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Word wrap keeps a "Нет файла" text inside the fixed box.
    картинка->setWordWrap(true);
    return картинка;
}

// A missing picture leaves the name of its file in its place.
void Загрузить_картинку(QLabel* картинка, const char* имя) {
    QPixmap pixmap(Путь_картинки(имя));
    if (pixmap.isNull())
        картинка->setText("Нет файла: " + Файл_картинки(имя));
    else
        картинка->setPixmap(pixmap.scaled(картинка->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QPushButton* Добавить_кнопку_закрыть(QDialog* окно, QBoxLayout* куда) {
    auto* кнопка = new QPushButton("Закрыть", окно);
    кнопка->setMinimumWidth(100);
    // Закрыть accepts the dialog; the stretch before it pushes it to the right.
    QObject::connect(кнопка, &QPushButton::clicked, окно, &QDialog::accept);
    auto* ряд = new QHBoxLayout;
    ряд->addStretch(1);
    ряд->addWidget(кнопка);
    куда->addLayout(ряд);
    return кнопка;
}

template <typename Форма>
void Показать_модально(QWidget* parent) {
    // The window lives on the stack and is destroyed when exec returns.
    Форма форма(parent);
    // adjustSize runs first so rect() already has the laid-out size when the window is centred.
    форма.adjustSize();
    // With no primary screen the window keeps its default position; it is centred on the primary
    // screen, not on the parent's screen.
    if (const QScreen* экран = QGuiApplication::primaryScreen())
        форма.move(экран->availableGeometry().center() - форма.rect().center());
    форма.exec();
}

}  // namespace

HelpMenuWindow::HelpMenuWindow(QWidget* parent, const char* заголовок) : QDialog(parent) {
    setWindowTitle(заголовок);
    // CustomizeWindowHint together with the title and close hints leaves only those on the title
    // bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
}

void HelpMenuWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs on every show event, spontaneous ones included, so the content is reloaded
    // each time.
    FormShow();
}

// ---- Tips ---------------------------------------------------------------

TForma_soveti::TForma_soveti(QWidget* parent)
    : HelpMenuWindow(parent, "Советы для пользователей программы") {
    auto* layout = new QHBoxLayout(this);
    Картинка_формы_советы = Новая_картинка(this, 200, 420);
    layout->addWidget(Картинка_формы_советы);
    auto* правая = new QVBoxLayout;
    Область_вывода_формы_советы = new QTextBrowser(this);
    Область_вывода_формы_советы->setOpenLinks(false);
    // With the scroll bar always shown, the text keeps the same width whether or not it overflows.
    Область_вывода_формы_советы->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Область_вывода_формы_советы->setMinimumSize(520, 420);
    // The filter goes on the viewport, since mouse events reach the viewport rather than the
    // browser itself.
    Область_вывода_формы_советы->viewport()->installEventFilter(this);
    правая->addWidget(Область_вывода_формы_советы, 1);
    Кнопка_формы_советы_закрой_меня = Добавить_кнопку_закрыть(this, правая);
    layout->addLayout(правая, 1);
}

void TForma_soveti::FormShow() {
    Защищенно("TForma_soveti.FormShow", [&] {
        Загрузить_картинку(Картинка_формы_советы, "Картинка_формы_советы");
        Область_вывода_формы_советы->document()->setDefaultStyleSheet(Стиль_помощи());
        if (auto текст = Текст_помощи("Форма_советы"))
            Область_вывода_формы_советы->setHtml(*текст);
        else
            Область_вывода_формы_советы->setPlainText("Нет файла: " + Файл_помощи("Форма_советы"));
        Кнопка_формы_советы_закрой_меня->setFocus(Qt::OtherFocusReason);
    });
}

// A click into the text gives the focus back to "Закрыть".
bool TForma_soveti::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Область_вывода_формы_советы->viewport() && event->type() == QEvent::MouseButtonRelease)
        Кнопка_формы_советы_закрой_меня->setFocus(Qt::MouseFocusReason);
    // The release is passed on, so the text can still be selected.
    return QDialog::eventFilter(watched, event);
}

// ---- About --------------------------------------------------------------

TForma_o_programme::TForma_o_programme(QWidget* parent) : HelpMenuWindow(parent, "О программе Korvan: Scheduler") {
    auto* layout = new QHBoxLayout(this);
    Изображение_формы_о_программе = Новая_картинка(this, 140, 280);
    layout->addWidget(Изображение_формы_о_программе);
    auto* правая = new QVBoxLayout;

    Надпись_название_продукта = new QLabel(Название_продукта, this);
    QFont крупный = Жирный(font());
    // 1.8 times the bold base size: a 9-point font becomes 16.2 points.
    крупный.setPointSizeF(крупный.pointSizeF() * 1.8);
    Надпись_название_продукта->setFont(крупный);
    Надпись_описание_продукта = new QLabel(Описание_продукта, this);
    Надпись_описание_продукта->setWordWrap(true);
    Третья_надпись = new QLabel(this);
    Надпись_правообладатель = new QLabel(Надпись_правообладателя, this);
    Надпись_текущий_год = new QLabel(this);
    Надпись_адрес_сайта = new QLabel(Текст(Адрес_сайта_программы()), this);
    // The label is hidden when there is no address; the click handler checks for an empty address
    // again.
    Надпись_адрес_сайта->setVisible(!Адрес_сайта_программы().empty());
    Надпись_адрес_сайта->setCursor(Qt::PointingHandCursor);
    Надпись_адрес_сайта->setStyleSheet("color: #0000ee; text-decoration: underline;");
    // QLabel has no click signal, so clicks are caught by this window's eventFilter.
    Надпись_адрес_сайта->installEventFilter(this);

    правая->addWidget(Надпись_название_продукта);
    правая->addWidget(Надпись_описание_продукта);
    правая->addSpacing(12);
    правая->addWidget(Третья_надпись);
    auto* ряд_года = new QHBoxLayout;
    ряд_года->setSpacing(4);
    ряд_года->addWidget(Надпись_правообладатель);
    ряд_года->addWidget(Надпись_текущий_год);
    ряд_года->addStretch(1);
    правая->addLayout(ряд_года);
    правая->addWidget(Надпись_адрес_сайта);
    правая->addStretch(1);
    Кнопка_закрыть = Добавить_кнопку_закрыть(this, правая);
    // As the default button, Закрыть is pressed by Enter.
    Кнопка_закрыть->setDefault(true);
    layout->addLayout(правая, 1);
    setMinimumWidth(620);
}

void TForma_o_programme::FormShow() {
    Защищенно("TForma_o_programme.FormShow", [&] {
        Загрузить_картинку(Изображение_формы_о_программе, "Картинка_формы_о_программе");
        Надпись_текущий_год->setText(QString::number(platform::today().year));
        Третья_надпись->setText(Текст(Надпись_версии_программы(Номер_версии_программы)));
        // The layout is recomputed after the texts are set, because the year and version labels
        // are created empty.
        layout()->activate();
        Кнопка_закрыть->setFocus(Qt::OtherFocusReason);
    });
}

void TForma_o_programme::Надпись_адрес_сайтаClick() {
    const std::string адрес = Адрес_сайта_программы();
    if (!адрес.empty()) QDesktopServices::openUrl(QUrl(Текст(адрес)));
}

bool TForma_o_programme::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Надпись_адрес_сайта && event->type() == QEvent::MouseButtonRelease) {
        Надпись_адрес_сайтаClick();
        // Returning true consumes the release after the address is opened.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Technical support --------------------------------------------------

TForma_tehnicheskaya_poddergka::TForma_tehnicheskaya_poddergka(QWidget* parent)
    : HelpMenuWindow(parent, "Техническая поддержна по электронной почте") {
    auto* layout = new QHBoxLayout(this);
    Изображение_формы_техническая_поддержка = Новая_картинка(this, 140, 280);
    layout->addWidget(Изображение_формы_техническая_поддержка);
    auto* правая = new QVBoxLayout;
    Надпись_о_технической_поддержке = new QLabel(Текст_о_технической_поддержке, this);
    Надпись_о_технической_поддержке->setWordWrap(true);
    // The support text can be selected with the mouse and copied.
    Надпись_о_технической_поддержке->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A minimum width stops the wrapped text from becoming a narrow column.
    Надпись_о_технической_поддержке->setMinimumWidth(380);
    правая->addWidget(Надпись_о_технической_поддержке);
    правая->addStretch(1);
    Кнопка_закрыть = Добавить_кнопку_закрыть(this, правая);
    layout->addLayout(правая, 1);
}

void TForma_tehnicheskaya_poddergka::FormShow() {
    Защищенно("TForma_tehnicheskaya_poddergka.FormShow", [&] {
        Загрузить_картинку(Изображение_формы_техническая_поддержка, "Картинка_формы_техническая_поддержка");
        Кнопка_закрыть->setFocus(Qt::OtherFocusReason);
    });
}

// Each call builds, shows and destroys a new window.
void Показать_форму_советы(QWidget* parent) { Показать_модально<TForma_soveti>(parent); }
void Показать_форму_о_программе(QWidget* parent) { Показать_модально<TForma_o_programme>(parent); }
void Показать_форму_техническая_поддержка(QWidget* parent) { Показать_модально<TForma_tehnicheskaya_poddergka>(parent); }
