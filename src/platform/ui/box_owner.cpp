#include "platform/ui/box_owner.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

QPointer<QWidget>& главное_окно() {
    static QPointer<QWidget> окно;
    return окно;
}

bool Внутри(const QWidget& w, const QWidget* окно) { return окно && (&w == окно || окно->isAncestorOf(&w)); }

QWidget* Окно_виджета(const QWindow* окно) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == окно) return w;
    return nullptr;
}

// The shown window `w` stands for: its own window while it is shown; for a
// window already closed, the shown window it stood above. A box just
// answered is still the active window until the window manager gives the
// focus back, and a box shown right after it comes from where it came from.
QWidget* Показанное_окно(QWidget* w) {
    for (int шаг = 0; w && шаг < 8; ++шаг) {
        w = w->window();
        if (w->isVisible()) return w;
        const QWindow* над = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
        w = над ? Окно_виджета(над) : nullptr;
    }
    return nullptr;
}

bool Стоит_поверх(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Whether `окно` must stay on top to be seen: its owner stays on top, or
// another shown window of the program does (a calendar left open beside the
// window the box comes from). Menus and tips are no such window.
bool Нужно_поверх(const QWidget* владелец, const QWidget& окно) {
    if (владелец && Стоит_поверх(*владелец)) return true;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType тип = w->windowType();
        if (тип == Qt::Popup || тип == Qt::ToolTip || Внутри(*w, &окно)) continue;
        if (w->isVisible() && Стоит_поверх(*w)) return true;
    }
    return false;
}

}  // namespace

void Установить_главное_окно_программы(QWidget* окно) { главное_окно() = окно; }

QWidget* Главное_окно_программы() { return главное_окно(); }

QWidget* Владелец_окна_сообщения(const QWidget* окно_сообщения, QWidget* главное) {
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(), главное})
        if (QWidget* окно = Показанное_окно(w); окно && !Внутри(*окно, окно_сообщения)) return окно;
    return nullptr;
}

Окно_над_владельцем::Окно_над_владельцем(QWidget& окно, QWidget* владелец)
    : окно_(окно), было_поверх_(Стоит_поверх(окно)) {
    // The flag first: Qt sets a window's flags through a change of its
    // parent, which may make its native window anew; the transient parent is
    // given to the window as it stands after.
    if (!было_поверх_ && Нужно_поверх(владелец, окно)) окно.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    окно.winId();
    if (QWindow* своё = окно.windowHandle()) своё->setTransientParent(владелец ? владелец->windowHandle() : nullptr);
}

Окно_над_владельцем::~Окно_над_владельцем() {
    if (Стоит_поверх(окно_) != было_поверх_) окно_.setWindowFlag(Qt::WindowStaysOnTopHint, было_поверх_);
}
