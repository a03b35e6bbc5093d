#include "core/resources.h"
#include "core/ui/view_frame.h"

#include <QCoreApplication>
#include <algorithm>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "platform/ui/aspect_picture.h"
#include "platform/ui/ui_text.h"

namespace {
constexpr int ШИРИНА_КАРТИНКИ = 260;
constexpr int ШИРИНА_ПОМОЩИ_ПО_УМОЛЧАНИЮ = 260;
// The help panel never gets narrower than a readable column of text.
constexpr int НАИМЕНЬШАЯ_ШИРИНА_ПОМОЩИ = 180;
// A wider panel than any screen is a damaged setting.
constexpr int НАИБОЛЬШАЯ_ШИРИНА_ПОМОЩИ = 10000;
}  // namespace

QFont Шрифт_заголовка_вкладки() { return Шрифт_Tahoma(15); }

ViewFrame::ViewFrame(Вкладка tab, QWidget* parent)
    : ViewFrame(QString::fromUtf8(Описание_вкладки(tab).картинка), QString::fromUtf8(Описание_вкладки(tab).помощь),
                parent) {
    tab_ = tab;
}

std::string ViewFrame::tabName() const { return tab_ ? Ключ_вкладки(*tab_) : std::string(); }

ViewFrame::ViewFrame(const QString& pictureStem, const QString& helpStem, QWidget* parent)
    : TabFrame(parent), pictureStem_(pictureStem), helpStem_(helpStem) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The picture gives way first: it takes what the data and the help leave
    // over, up to its own width (see resizeEvent), and keeps its proportions.
    picture_ = new platform::AspectPicture(this);
    picture_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    picture_->setWordWrap(true);
    picture_->setFixedWidth(ШИРИНА_КАРТИНКИ);
    layout->addWidget(picture_);

    // The data panel scrolls when the page is narrower or lower than its
    // content needs, so no page makes the main window larger than the screen.
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(7);
    bodyScroll_ = new QScrollArea(splitter_);
    bodyScroll_->setFrameShape(QFrame::NoFrame);
    bodyScroll_->setWidgetResizable(true);
    body_ = new QWidget;
    bodyScroll_->setWidget(body_);
    helpPanel_ = new QWidget(splitter_);
    helpPanel_->setMinimumWidth(НАИМЕНЬШАЯ_ШИРИНА_ПОМОЩИ);
    auto* helpLayout = new QVBoxLayout(helpPanel_);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    help_ = new QTextBrowser(helpPanel_);
    help_->setOpenLinks(false);
    QFont helpFont("Tahoma");
    helpFont.setPixelSize(11);
    help_->setFont(helpFont);
    helpLayout->addWidget(help_);
    splitter_->addWidget(bodyScroll_);
    splitter_->addWidget(helpPanel_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    layout->addWidget(splitter_, 1);

    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        Запомнить_ширину_панели_помощи();
        Уступить_место_картинкой();
    });
    helpPanel_->installEventFilter(this);
    help_->viewport()->installEventFilter(this);
}

QWidget* ViewFrame::helpPanel() { return helpPanel_; }

void ViewFrame::prepareActivation() {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    if (п.Ширина_панели_помощи < 9) п.Ширина_панели_помощи = ШИРИНА_ПОМОЩИ_ПО_УМОЛЧАНИЮ;
    п.Ширина_панели_помощи = std::max<i32>(п.Ширина_панели_помощи, НАИМЕНЬШАЯ_ШИРИНА_ПОМОЩИ);
    if (п.Ширина_панели_помощи > НАИБОЛЬШАЯ_ШИРИНА_ПОМОЩИ) п.Ширина_панели_помощи = НАИБОЛЬШАЯ_ШИРИНА_ПОМОЩИ;
    helpPanel_->setVisible(п.Показывать_помощь == 1);
    const int total = std::max(splitter_->width(), п.Ширина_панели_помощи + 200);
    splitter_->setSizes({total - п.Ширина_панели_помощи, п.Ширина_панели_помощи});

    // A missing file leaves its place with the name of the file, never stops the program.
    QPixmap pixmap(Путь_картинки(pictureStem_.toStdString()));
    if (pixmap.isNull())
        picture_->setText("Нет файла: " + Файл_картинки(pictureStem_.toStdString()));
    else
        picture_->setPixmap(pixmap);
    Уступить_место_картинкой();

    help_->document()->setDefaultStyleSheet(Стиль_помощи());
    if (auto text = Текст_помощи(helpStem_.toStdString()))
        help_->setHtml(*text);
    else
        help_->setPlainText("Нет файла: " + Файл_помощи(helpStem_.toStdString()));
}

void ViewFrame::Запомнить_ширину_панели_помощи() {
    if (!helpPanel_->isVisible()) return;
    const int width = helpPanel_->width();
    if (width == Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи) return;
    Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи = width;
    Состояние_ядра.Данные_поддержки_изменены = 1;
}

void ViewFrame::Сообщить_в_строке_состояния(const QString& текст) {
    constexpr int НА_СЕКУНД = 8;
    if (auto* окно = qobject_cast<QMainWindow*>(window())) окно->statusBar()->showMessage(текст, НА_СЕКУНД * 1000);
}

void ViewFrame::Уступить_место_картинкой() {
    // The width the data panel asks for and the help panel's present width
    // come first; the picture takes the rest, at most its own width.
    const int help = helpPanel_->isVisibleTo(this) ? helpPanel_->width() + splitter_->handleWidth() : 0;
    const int data = body_->sizeHint().width() + bodyScroll_->frameWidth() * 2;
    const int free = width() - data - help;
    const int picture = std::clamp(free, 0, ШИРИНА_КАРТИНКИ);
    if (picture_->width() != picture || picture_->isHidden() != (picture == 0)) {
        picture_->setFixedWidth(picture);
        picture_->setVisible(picture > 0);
    }
}

void ViewFrame::resizeEvent(QResizeEvent* event) {
    TabFrame::resizeEvent(event);
    Уступить_место_картинкой();
}

bool ViewFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == helpPanel_ && event->type() == QEvent::Leave) Запомнить_ширину_панели_помощи();
    if (watched == helpPanel_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        Уступить_место_картинкой();
    if (watched == help_->viewport() && event->type() == QEvent::MouseButtonRelease)
        if (QWidget* w = focusTarget()) w->setFocus(Qt::MouseFocusReason);
    return TabFrame::eventFilter(watched, event);
}
