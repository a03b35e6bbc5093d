/*
 * Draws the pixmap scaled to fit the contents rectangle with its proportions kept, placed by the
 * label's alignment.
 */
#include "platform/ui/aspect_picture.h"

#include <QPainter>
#include <QStyle>

namespace platform {

AspectPicture::AspectPicture(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

QRect AspectPicture::pictureRect() const {
    const QPixmap p = pixmap();
    // A null or degenerate pixmap gives an empty rectangle, so nothing is scaled.
    if (p.isNull() || p.width() <= 0 || p.height() <= 0) return {};
    const QSize size = p.size().scaled(contentsRect().size(), Qt::KeepAspectRatio);
    return QStyle::alignedRect(layoutDirection(), alignment(), size, contentsRect());
}

void AspectPicture::paintEvent(QPaintEvent* event) {
    const QPixmap p = pixmap();
    if (p.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(pictureRect(), p);
}

}  // namespace platform
