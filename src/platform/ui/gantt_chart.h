#pragma once
// A small Gantt chart: horizontal bars on numbered rows (row 0 at the top)
// over a time scale that fits the bars, a title above, the row labels on the
// left and each bar's own text inside it. Flat, no legend, no zoom.
#include <QString>
#include <QWidget>
#include <vector>

namespace platform {

class GanttChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        double start = 0;
        double end = 0;
        int row = 0;
        QString label;  // the row's label on the left
        QString text;   // drawn inside the bar
    };

    explicit GanttChart(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return title_; }
    void setBarHeight(int pixels);
    int barHeight() const { return barHeight_; }
    void clear();
    void addBar(const Bar& bar);
    const std::vector<Bar>& bars() const { return bars_; }

    QSize sizeHint() const override { return {420, 190}; }
    QSize minimumSizeHint() const override { return {240, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    int barHeight_ = 22;
    std::vector<Bar> bars_;
};

}  // namespace platform
