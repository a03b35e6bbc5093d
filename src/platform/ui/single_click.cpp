#include "platform/ui/single_click.h"

#include <QAbstractButton>
#include <QEvent>

namespace platform {

namespace {

// Swallows the double-click press; the release after it then finds the
// button not down and clicks nothing.
class Фильтр_двойного_щелчка : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) return true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void Одно_нажатие_на_двойной_щелчок(QAbstractButton* кнопка) {
    кнопка->installEventFilter(new Фильтр_двойного_щелчка(кнопка));
}

}  // namespace platform
