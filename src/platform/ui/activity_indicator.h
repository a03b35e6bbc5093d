#pragma once
// A busy indicator: a ring of sectors of which one after the other lights up,
// turning while a background job runs. Hidden and still until started.
#include <QWidget>

class QTimer;

namespace platform {

class ActivityIndicator : public QWidget {
    Q_OBJECT
public:
    explicit ActivityIndicator(QWidget* parent = nullptr);

    void start();  // shows the ring and turns it
    void stop();   // stops it and hides it
    bool isAnimating() const;

    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    static constexpr int kSectors = 12;
    QTimer* timer_;
    int step_ = 0;
};

}  // namespace platform
