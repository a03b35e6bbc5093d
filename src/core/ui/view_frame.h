#pragma once
// The common skeleton of a view tab: a picture panel on the left (260 pixels,
// the picture stretched), the data panel in the middle and a help panel on the
// right whose width the user sets by dragging. The picture and the help text
// are program files beside the executable: images/<picture stem>.png and
// help/<help stem>.html.
#include <QFont>
#include <QString>

#include "core/ui/tab_frame.h"

class QLabel;
class QSplitter;
class QTextBrowser;

// The font of the bold title above a tab's data (Tahoma, 15 pixels).
QFont Шрифт_заголовка_вкладки();

class ViewFrame : public TabFrame {
    Q_OBJECT
public:
    ViewFrame(const QString& pictureStem, const QString& helpStem, QWidget* parent = nullptr);

    // The data panel: the frame puts its own content here.
    QWidget* body() const { return body_; }
    QWidget* helpPanel() override;
    QTextBrowser* helpText() const { return help_; }
    QLabel* picture() const { return picture_; }

protected:
    // Help panel width (a stored width below 9 becomes 260) and visibility
    // from the support record, the picture and the help text.
    void prepareActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Stores the help panel's width in the support record after the user
    // changed it.
    void Запомнить_ширину_панели_помощи();

    QString pictureStem_;
    QString helpStem_;
    QLabel* picture_;
    QSplitter* splitter_;
    QWidget* body_;
    QWidget* helpPanel_;
    QTextBrowser* help_;
};
