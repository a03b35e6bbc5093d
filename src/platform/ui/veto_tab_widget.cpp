#include "platform/ui/veto_tab_widget.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QWheelEvent>
#include <algorithm>

namespace platform {

bool VetoTabBar::allowed(int to) {
    if (to < 0 || to == currentIndex() || !isTabEnabled(to)) return true;
    return !allowChange || allowChange(to);
}

void VetoTabBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && !allowed(tabAt(e->position().toPoint()))) {
        e->accept();
        return;
    }
    QTabBar::mousePressEvent(e);
}

void VetoTabBar::keyPressEvent(QKeyEvent* e) {
    int to = -1;
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up) to = currentIndex() - 1;
    if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down) to = currentIndex() + 1;
    while (to >= 0 && to < count() && !isTabEnabled(to)) to += (to < currentIndex() ? -1 : 1);
    if (to >= 0 && to < count() && !allowed(to)) {
        e->accept();
        return;
    }
    QTabBar::keyPressEvent(e);
}

void VetoTabBar::wheelEvent(QWheelEvent* e) {
    // Page changes by the wheel are easy to make by accident: they are not made.
    e->accept();
}

int VetoTabBar::roomForTabs() const {
    auto* tabs = qobject_cast<const QTabWidget*>(parentWidget());
    if (!tabs) return width();
    int room = tabs->width();
    for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomLeftCorner, Qt::BottomRightCorner})
        if (QWidget* w = tabs->cornerWidget(corner); w && w->isVisibleTo(tabs)) room -= w->width();
    // The frame's edge the style keeps beside the bar.
    return room - 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
}

bool VetoTabBar::captionsBroken() const {
    if (measuring_) return false;
    if (shape() != RoundedNorth && shape() != RoundedSouth && shape() != TriangularNorth &&
        shape() != TriangularSouth)
        return false;
    measuring_ = true;
    int oneLine = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) oneLine += QTabBar::tabSizeHint(i).width();
    measuring_ = false;
    return oneLine > roomForTabs();
}

// The blank that makes the wider of the two lines narrowest; a caption of
// one word stays on one line.
QString VetoTabBar::brokenCaption(int index) const {
    const QString text = tabText(index);
    const QFontMetrics fm = fontMetrics();
    int best = -1;
    int bestWidth = fm.horizontalAdvance(text);
    for (int i = text.indexOf(' '); i >= 0; i = text.indexOf(' ', i + 1)) {
        const int wider = std::max(fm.horizontalAdvance(text.left(i)), fm.horizontalAdvance(text.mid(i + 1)));
        if (wider < bestWidth) best = i, bestWidth = wider;
    }
    if (best < 0) return text;
    return text.left(best) + '\n' + text.mid(best + 1);
}

QSize VetoTabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    if (measuring_) return size;
    laidOutBroken_ = captionsBroken();
    if (!laidOutBroken_) return size;
    // Every tab is as tall as two lines (the bar makes its tabs equally tall);
    // a broken caption is as wide as its wider line.
    const QFontMetrics fm = fontMetrics();
    const QSize oneLine = fm.size(Qt::TextShowMnemonic, tabText(index));
    const QSize twoLines = fm.size(Qt::TextShowMnemonic, tabText(index) + "\n" + tabText(index));
    const QSize shown = fm.size(Qt::TextShowMnemonic, brokenCaption(index));
    size.rwidth() += shown.width() - oneLine.width();
    size.rheight() += twoLines.height() - oneLine.height();
    return size;
}

QSize VetoTabBar::minimumTabSizeHint(int index) const {
    // Broken captions are not shortened further.
    if (captionsBroken()) return tabSizeHint(index);
    return QTabBar::minimumTabSizeHint(index);
}

void VetoTabBar::initStyleOption(QStyleOptionTab* option, int tabIndex) const {
    QTabBar::initStyleOption(option, tabIndex);
    if (captionsBroken()) option->text = brokenCaption(tabIndex);
}

VetoTabWidget::VetoTabWidget(QWidget* parent) : QTabWidget(parent), bar_(new VetoTabBar(this)) {
    setTabBar(bar_);
}

void VetoTabWidget::resizeEvent(QResizeEvent* e) {
    // The bar lays its tabs out anew when its captions break or join at the
    // new width, before the tab widget places it.
    if (bar_->captionsBroken() != bar_->laidOutBroken_) bar_->setElideMode(bar_->elideMode());
    QTabWidget::resizeEvent(e);
}

}  // namespace platform
