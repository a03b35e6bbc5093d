/*
 * Paints a Gantt chart widget from the bars held in bars_. Each setter, addBar and clear stores
 * its change and calls update(), so all drawing happens in paintEvent. On every paint it works out
 * the row count, the time span and the label column again from bars_. It then widens the time
 * scale to whole multiples of ЧАС, with one ЧАС of padding on each side.
 */
#include "platform/ui/gantt_chart.h"
#include "platform/ui/ui_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Fill colours are picked by a bar's row modulo 4, so rows four apart share a colour.
const QColor ЦВЕТА_ПОЛОС[] = {QColor(0x4F, 0x81, 0xBD), QColor(0xC0, 0x50, 0x4D), QColor(0x9B, 0xBB, 0x59),
                              QColor(0x80, 0x64, 0xA2)};
constexpr double ЧАС = 60.0;
}  // namespace

GanttChart::GanttChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void GanttChart::setTitle(const QString& title) {
    title_ = title;
    update();
}

void GanttChart::setBarHeight(int pixels) {
    barHeight_ = pixels;
    update();
}

void GanttChart::clear() {
    bars_.clear();
    update();
}

void GanttChart::addBar(const Bar& bar) {
    bars_.push_back(bar);
    update();
}

void GanttChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const QFont titleFont = Жирный(font());
    p.setFont(titleFont);
    p.setPen(palette().color(QPalette::Text));
    const int titleHeight = QFontMetrics(titleFont).height() + 8;
    p.drawText(QRect(0, 2, width(), titleHeight), Qt::AlignCenter, title_);
    p.setFont(font());
    // With no bars, only the frame and the title are drawn, because the span below starts from the
    // first bar.
    if (bars_.empty()) return;

    // rows is one past the highest row index, so rows that hold no bar still take their share of
    // the height.
    int rows = 0;
    double from = bars_.front().start, to = bars_.front().end;
    int labelWidth = 0;
    const QFontMetrics fm(font());
    for (const Bar& b : bars_) {
        rows = std::max(rows, b.row + 1);
        from = std::min(from, b.start);
        to = std::max(to, b.end);
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(b.label));
    }
    // The scale runs over whole hours around the bars.
    from = std::floor(from / ЧАС) * ЧАС - ЧАС;
    // With ЧАС at 60, bars spanning 75 to 130 give from = 60 - 60 = 0 and to = 180 + 60 = 240.
    to = std::ceil(to / ЧАС) * ЧАС + ЧАС;

    // Leaves labelWidth + 16 pixels on the left and 12 on the right; a widget too small for that
    // draws no bars.
    const QRect plot(labelWidth + 16, titleHeight + 4, width() - labelWidth - 28, height() - titleHeight - 14);
    if (plot.width() <= 0 || plot.height() <= 0) return;
    const auto x = [&](double t) { return plot.left() + static_cast<int>((t - from) / (to - from) * plot.width()); };
    const double rowHeight = static_cast<double>(plot.height()) / rows;

    p.setPen(QPen(palette().color(QPalette::Midlight), 1, Qt::DotLine));
    for (double t = from; t <= to; t += 2 * ЧАС) p.drawLine(x(t), plot.top(), x(t), plot.bottom());

    for (const Bar& b : bars_) {
        const int centre = plot.top() + static_cast<int>((b.row + 0.5) * rowHeight);
        // Spans barHeight_ pixel rows around centre; for 22 it runs from centre - 11 to centre +
        // 10.
        const QRect bar(QPoint(x(b.start), centre - barHeight_ / 2), QPoint(x(b.end), centre + (barHeight_ - 1) / 2));
        const QColor colour = ЦВЕТА_ПОЛОС[b.row % 4];
        p.fillRect(bar, colour);
        p.setPen(colour.darker(140));
        p.drawRect(bar);
        p.setPen(Qt::white);
        // A bar's text is drawn only when it fits with 6 pixels to spare and the font is at most 4
        // pixels taller than the bar.
        if (fm.horizontalAdvance(b.text) + 6 < bar.width() && fm.height() <= bar.height() + 4)
            p.drawText(bar, Qt::AlignCenter, b.text);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QRect(6, centre - fm.height() / 2, labelWidth + 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   b.label);
    }
}

}  // namespace platform
