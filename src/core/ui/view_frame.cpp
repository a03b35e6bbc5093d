#include "core/resources.h"
#include "core/ui/view_frame.h"

#include <QCoreApplication>
#include <algorithm>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/globals.h"
#include "platform/ui/ui_text.h"

namespace {
constexpr int ШИРИНА_КАРТИНКИ = 260;
constexpr int ШИРИНА_ПОМОЩИ_ПО_УМОЛЧАНИЮ = 260;
// A wider panel than any screen is a damaged setting.
constexpr int НАИБОЛЬШАЯ_ШИРИНА_ПОМОЩИ = 10000;
}  // namespace

QFont Шрифт_заголовка_вкладки() { return Шрифт_Tahoma(15); }

ViewFrame::ViewFrame(const QString& pictureStem, const QString& helpStem, QWidget* parent)
    : TabFrame(parent), pictureStem_(pictureStem), helpStem_(helpStem) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    picture_ = new QLabel(this);
    picture_->setFixedWidth(ШИРИНА_КАРТИНКИ);
    picture_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    picture_->setScaledContents(true);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setWordWrap(true);
    layout->addWidget(picture_);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->setHandleWidth(7);
    body_ = new QWidget(splitter_);
    helpPanel_ = new QWidget(splitter_);
    helpPanel_->setMinimumWidth(9);
    auto* helpLayout = new QVBoxLayout(helpPanel_);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    help_ = new QTextBrowser(helpPanel_);
    help_->setOpenLinks(false);
    QFont helpFont("Tahoma");
    helpFont.setPixelSize(11);
    help_->setFont(helpFont);
    helpLayout->addWidget(help_);
    splitter_->addWidget(body_);
    splitter_->addWidget(helpPanel_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    layout->addWidget(splitter_, 1);

    connect(splitter_, &QSplitter::splitterMoved, this, [this] { Запомнить_ширину_панели_помощи(); });
    helpPanel_->installEventFilter(this);
    help_->viewport()->installEventFilter(this);
}

QWidget* ViewFrame::helpPanel() { return helpPanel_; }

void ViewFrame::prepareActivation() {
    auto& п = Запись_поддержки_каталога;
    if (п.Ширина_панели_помощи < 9) п.Ширина_панели_помощи = ШИРИНА_ПОМОЩИ_ПО_УМОЛЧАНИЮ;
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

    help_->document()->setDefaultStyleSheet(Стиль_помощи());
    if (auto text = Текст_помощи(helpStem_.toStdString()))
        help_->setHtml(*text);
    else
        help_->setPlainText("Нет файла: " + Файл_помощи(helpStem_.toStdString()));
}

void ViewFrame::Запомнить_ширину_панели_помощи() {
    if (!helpPanel_->isVisible()) return;
    const int width = helpPanel_->width();
    if (width == Запись_поддержки_каталога.Ширина_панели_помощи) return;
    Запись_поддержки_каталога.Ширина_панели_помощи = width;
    Данные_поддержки_изменены = 1;
}

bool ViewFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == helpPanel_ && event->type() == QEvent::Leave) Запомнить_ширину_панели_помощи();
    if (watched == help_->viewport() && event->type() == QEvent::MouseButtonRelease)
        if (QWidget* w = focusTarget()) w->setFocus(Qt::MouseFocusReason);
    return TabFrame::eventFilter(watched, event);
}
