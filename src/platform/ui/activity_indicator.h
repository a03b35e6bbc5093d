#pragma once
// A busy indicator: a ring of sectors of which one after the other lights up,
// turning while a background job runs. Hidden and still until started. Given
// a time limit, it shows the whole seconds left in its centre (a ring too
// small for the figure leaves it out). Its size is the widget's: 48 pixels
// unless the owner sets another.
#include <QDeadlineTimer>
#include <QWidget>
#include <chrono>

class QTimer;

namespace platform {

class ActivityIndicator : public QWidget {
    Q_OBJECT
public:
    explicit ActivityIndicator(QWidget* parent = nullptr);

    void start();  // shows the ring and turns it
    // The same, counting down the seconds to the limit.
    void start(std::chrono::milliseconds limit);
    void stop();   // stops it and hides it
    bool isAnimating() const;
    // The whole seconds left to the limit (rounded up), -1 without a limit.
    int secondsLeft() const;

    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    static constexpr int kSectors = 12;
    QTimer* timer_;
    int step_ = 0;
    QDeadlineTimer deadline_{QDeadlineTimer::Forever};
};

}  // namespace platform
