/*
 * Each 80 ms tick of the timer moves the lit sector one step round the ring of 12 and asks for a
 * repaint, and paintEvent draws the ring from that step. The deadline is Forever until
 * start(limit) sets it, and paintEvent reads it through secondsLeft() to decide whether to draw
 * the figure.
 */
#include "platform/ui/activity_indicator.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace platform {

ActivityIndicator::ActivityIndicator(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    timer_->setInterval(80);
    connect(timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSectors;
        update();
    });
    resize(sizeHint());
    hide();
}

void ActivityIndicator::start() {
    deadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
    show();
    timer_->start();
}

void ActivityIndicator::start(std::chrono::milliseconds limit) {
    start();
    // Must follow start(), which resets the deadline to Forever.
    deadline_ = QDeadlineTimer(limit);
}

int ActivityIndicator::secondsLeft() const {
    if (deadline_.isForever()) return -1;
    const qint64 ms = std::max<qint64>(0, deadline_.remainingTime());
    // Rounds up: 1500 ms gives (1500 + 999) / 1000 = 2, and a passed limit is clamped to 0.
    return static_cast<int>((ms + 999) / 1000);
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
    if (outer.width() >= 96) {
        // A large ring lies over a picture: a pale disc keeps it and its
        // figure readable.
        QColor disc = palette().color(QPalette::Window);
        disc.setAlpha(225);
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(outer);
    }
    for (int i = 0; i < kSectors; ++i) {
        // The lit sector is the darkest; the ones behind it fade out.
        const int behind = (step_ - i + kSectors) % kSectors;
        QColor c = base;
        // Alpha runs from 1.0 for the lit sector (behind 0) down to 0.2 for the one just ahead of
        // it (behind 11).
        c.setAlphaF(1.0 - 0.8 * behind / (kSectors - 1));
        p.setPen(QPen(c, thickness, Qt::SolidLine, Qt::FlatCap));
        // Clockwise from the top, with a small gap between the sectors.
        const double start = 90.0 - i * span;
        // Angles are in sixteenths of a degree and a negative span runs clockwise: each 30-degree
        // sector draws 26 degrees, leaving a 4-degree gap.
        p.drawArc(ring, static_cast<int>((start - 2) * 16), static_cast<int>(-(span - 4) * 16));
    }
    const int seconds = secondsLeft();
    const QRectF inner = ring.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);
    // At the default 48 pixels the inner width is about 25.6, so no figure is drawn.
    if (seconds < 0 || inner.width() < 40) return;
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(10, static_cast<int>(inner.height() / 4)));
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(inner, Qt::AlignCenter, QString::number(seconds) + QStringLiteral(" с"));
}

}  // namespace platform
