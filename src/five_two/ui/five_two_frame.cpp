/*
 * Builds one tab of the five-two window: a fixed-width picture on the left, and a splitter holding
 * the scrolled tab content and a help panel on the right. The help panel's width lives in the
 * shared module settings. Показать_помощь reads that width, puts it in range and writes it back.
 * Dragging the splitter, or the mouse leaving the panel, stores the user's width again and marks
 * the settings changed. Every resize and every splitter move runs Уступить_место, which narrows or
 * hides the picture so the content and the help keep the room they need.
 */
#include "five_two/ui/five_two_frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "core/resources.h"
#include "five_two/five_two_state.h"
#include "platform/ui/aspect_picture.h"

namespace {
// The picture's full width; Уступить_место never gives it more than this.
constexpr int ШИРИНА_КАРТИНКИ = 141;
constexpr int НАИМЕНЬШАЯ_ШИРИНА_КАРТИНКИ = 100;
constexpr int ШИРИНА_ПОМОЩИ_ПО_УМОЛЧАНИЮ = 190;
// The help panel stays a readable column of text, and never takes so much
// of the fixed-size window that the tab's own data has no room left.
constexpr int НАИМЕНЬШАЯ_ШИРИНА_ПОМОЩИ = 150;
constexpr int НАИБОЛЬШАЯ_ШИРИНА_ПОМОЩИ = 520;
}  // namespace

Рамка_вкладки_графика_52::Рамка_вкладки_графика_52(Вкладка_52 вкладка, QWidget* содержимое, QWidget* parent)
    : QWidget(parent),
      вкладка_(вкладка),
      помощь_(QString::fromStdString(Помощь_вкладки_52(вкладка))),
      содержимое_(содержимое) {
    const QString картинка = QString::fromStdString(Картинка_вкладки_52(вкладка));
    auto* слой = new QHBoxLayout(this);
    слой->setContentsMargins(0, 0, 0, 0);
    слой->setSpacing(0);

    картинка_ = new platform::AspectPicture(this);
    картинка_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    картинка_->setWordWrap(true);
    // A picture of a set width: the layout must keep its room.
    картинка_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    картинка_->setFixedWidth(ШИРИНА_КАРТИНКИ);
    // A tab whose table entry names no picture keeps the label hidden for good, because
    // Уступить_место returns at once when this flag is false.
    есть_картинка_ = !картинка.isEmpty();
    if (есть_картинка_) {
        // A missing file leaves its place with the name of the file.
        QPixmap pixmap(Путь_картинки(картинка.toStdString()));
        if (pixmap.isNull())
            картинка_->setText("Нет файла: " + Файл_картинки(картинка.toStdString()));
        else
            картинка_->setPixmap(pixmap);
    }
    картинка_->setVisible(есть_картинка_);
    слой->addWidget(картинка_);

    разделитель_ = new QSplitter(Qt::Horizontal, this);
    // Dragging can never collapse either pane, so the help panel keeps at least its 150-pixel
    // minimum and the content keeps its room.
    разделитель_->setChildrenCollapsible(false);
    разделитель_->setHandleWidth(7);
    прокрутка_ = new QScrollArea(разделитель_);
    прокрутка_->setFrameShape(QFrame::NoFrame);
    // The content is stretched to fill the viewport, and scrolls only when the viewport is smaller
    // than the content's own size hint.
    прокрутка_->setWidgetResizable(true);
    прокрутка_->setWidget(содержимое_);
    панель_помощи_ = new QWidget(разделитель_);
    панель_помощи_->setMinimumWidth(НАИМЕНЬШАЯ_ШИРИНА_ПОМОЩИ);
    панель_помощи_->setMaximumWidth(НАИБОЛЬШАЯ_ШИРИНА_ПОМОЩИ);
    auto* слой_помощи = new QVBoxLayout(панель_помощи_);
    слой_помощи->setContentsMargins(0, 0, 0, 0);
    текст_ = new QTextBrowser(панель_помощи_);
    // Clicking a link in the help does not replace the help text with the link's target.
    текст_->setOpenLinks(false);
    QFont шрифт("Tahoma");
    шрифт.setPixelSize(11);
    текст_->setFont(шрифт);
    слой_помощи->addWidget(текст_);
    // The panel stays hidden until Показать_помощь(true) is called.
    панель_помощи_->hide();
    разделитель_->addWidget(прокрутка_);
    разделитель_->addWidget(панель_помощи_);
    // When the window is resized, the content side takes all of the change and the help panel
    // keeps the width the user gave it.
    разделитель_->setStretchFactor(0, 1);
    разделитель_->setStretchFactor(1, 0);
    слой->addWidget(разделитель_, 1);

    // Saving comes before Уступить_место, so the picture is sized against the help panel's new
    // width.
    connect(разделитель_, &QSplitter::splitterMoved, this, [this] {
        Запомнить_ширину_помощи();
        Уступить_место();
    });
    // The filter catches the Leave event of the help panel (see eventFilter).
    панель_помощи_->installEventFilter(this);
}

void Рамка_вкладки_графика_52::Показать_помощь(bool показать) {
    auto& ширина = Состояние_пять_два.Настройки_графика_пять_два.Ширина_панели_помощи_графика_52;
    // The reference writes back into the settings. A stored 0 (never set) becomes 190, 600 becomes
    // 520 and 100 becomes 150; this correction alone does not set the changed flag.
    if (ширина < 7) ширина = ШИРИНА_ПОМОЩИ_ПО_УМОЛЧАНИЮ;
    ширина = std::clamp<u32>(ширина, НАИМЕНЬШАЯ_ШИРИНА_ПОМОЩИ, НАИБОЛЬШАЯ_ШИРИНА_ПОМОЩИ);
    // The help file is read only on the first showing. The flag is set even when the file is
    // missing, so the "Нет файла" text stays and the file is not read again.
    if (показать && !текст_прочитан_) {
        текст_прочитан_ = true;
        текст_->document()->setDefaultStyleSheet(Стиль_помощи());
        if (auto текст = Текст_помощи(помощь_.toStdString()))
            текст_->setHtml(*текст);
        else
            текст_->setPlainText("Нет файла: " + Файл_помощи(помощь_.toStdString()));
    }
    панель_помощи_->setVisible(показать);
    const int помощь = static_cast<int>(ширина);
    // The total is at least the help width plus 200, so even before the splitter has a real width
    // the content gets a 200-pixel share; for example, width 0 and help 190 give sizes {200, 190}.
    const int всего = std::max(разделитель_->width(), помощь + 200);
    разделитель_->setSizes({всего - помощь, помощь});
    Уступить_место();
}

void Рамка_вкладки_графика_52::Запомнить_ширину_помощи() {
    // A hidden panel's width has no meaning, so nothing is stored.
    if (!панель_помощи_->isVisible()) return;
    const u32 ширина = static_cast<u32>(панель_помощи_->width());
    // An unchanged width leaves the settings unmarked, so a plain click on the handle does not
    // cause the settings to be saved.
    if (ширина == Состояние_пять_два.Настройки_графика_пять_два.Ширина_панели_помощи_графика_52) return;
    Состояние_пять_два.Настройки_графика_пять_два.Ширина_панели_помощи_графика_52 = ширина;
    Состояние_пять_два.Настройки_графика_52_изменены = 1;
}

void Рамка_вкладки_графика_52::Уступить_место() {
    if (!есть_картинка_) return;
    // The width the content asks for and the help panel's present width come
    // first; the picture takes the rest, at most its own width.
    const int помощь =
        панель_помощи_->isVisibleTo(this) ? панель_помощи_->width() + разделитель_->handleWidth() : 0;
    const int данные = содержимое_->sizeHint().width() + прокрутка_->frameWidth() * 2;
    // For a 700-pixel frame, 450 of content and 190+7 of help, 53 is left over; that is below 100,
    // so the picture hides. At 800 the 153 left over is clamped to 141.
    int картинка = std::clamp(width() - данные - помощь, 0, ШИРИНА_КАРТИНКИ);
    if (картинка < НАИМЕНЬШАЯ_ШИРИНА_КАРТИНКИ) картинка = 0;  // a sliver is no picture
    // The width and the visibility are set only when one of them differs, so a resize that changes
    // nothing does not re-size the picture.
    if (картинка_->width() != картинка || картинка_->isHidden() != (картинка == 0)) {
        картинка_->setFixedWidth(картинка);
        картинка_->setVisible(картинка > 0);
    }
}

void Рамка_вкладки_графика_52::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Уступить_место();
}

bool Рамка_вкладки_графика_52::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the panel also stores its width. The event is still passed on to the base filter, so
    // it is never swallowed here.
    if (watched == панель_помощи_ && event->type() == QEvent::Leave) Запомнить_ширину_помощи();
    return QWidget::eventFilter(watched, event);
}
