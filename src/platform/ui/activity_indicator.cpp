#include "platform/ui/activity_indicator.h"

#include <QPainter>
#include <QTimer>

namespace platform {

ActivityIndicator::ActivityIndicator(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    timer_->setInterval(80);
    connect(timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSectors;
        update();
    });
    setFixedSize(sizeHint());
    hide();
}

void ActivityIndicator::start() {
    show();
    timer_->start();
}

void ActivityIndicator::stop() {
    timer_->stop();
    hide();
}

bool ActivityIndicator::isAnimating() const { return timer_->isActive(); }

void ActivityIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double thickness = outer.width() / 4.5;
    const QRectF ring = outer.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);
    const double span = 360.0 / kSectors;
    const QColor base = palette().color(QPalette::Highlight);
    for (int i = 0; i < kSectors; ++i) {
        // The lit sector is the darkest; the ones behind it fade out.
        const int behind = (step_ - i + kSectors) % kSectors;
        QColor c = base;
        c.setAlphaF(1.0 - 0.8 * behind / (kSectors - 1));
        p.setPen(QPen(c, thickness, Qt::SolidLine, Qt::FlatCap));
        // Clockwise from the top, with a small gap between the sectors.
        const double start = 90.0 - i * span;
        p.drawArc(ring, static_cast<int>((start - 2) * 16), static_cast<int>(-(span - 4) * 16));
    }
}

}  // namespace platform
