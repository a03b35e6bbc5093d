#include "platform/ui/veto_tab_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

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

VetoTabWidget::VetoTabWidget(QWidget* parent) : QTabWidget(parent), bar_(new VetoTabBar(this)) {
    setTabBar(bar_);
}

}  // namespace platform
