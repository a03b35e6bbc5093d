#pragma once
// A picture label that keeps the picture's proportions: the pixmap is scaled
// to fit the label and centred, never stretched. It asks for no minimum size
// and its size policy ignores its size hint, so a layout may narrow it (down
// to nothing) before anything else; a picture of a set size in a layout wants
// the Fixed policy. Without a pixmap it shows its text as a plain label does.
#include <QLabel>

namespace platform {

class AspectPicture : public QLabel {
    Q_OBJECT
public:
    explicit AspectPicture(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override { return {0, 0}; }
    // The rectangle the pixmap is drawn into (empty without one).
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
