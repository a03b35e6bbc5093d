#pragma once
// The common skeleton of a view tab: a picture panel on the left (up to 260
// pixels, the first to give way on a narrow screen, the picture in its own
// proportions), the data panel in the middle (scrolling when the page is
// smaller than its content) and a help panel on the right whose width the
// user sets by dragging (never below a readable width). The picture and the help text
// are program files beside the executable: images/<picture stem>.png and
// help/<help stem>.html. A frame of the tab table takes its tab name, picture
// and help text from its row (core/tabs.h).
#include <QFont>
#include <QString>
#include <optional>

#include "core/tabs.h"
#include "core/ui/tab_frame.h"

class QLabel;
class QResizeEvent;
class QScrollArea;
class QSplitter;
class QTextBrowser;

// The font of the bold title above a tab's data (Tahoma, 15 pixels).
QFont Шрифт_заголовка_вкладки();

class ViewFrame : public TabFrame {
    Q_OBJECT
public:
    // The frame of a tab of the tab table.
    explicit ViewFrame(Вкладка tab, QWidget* parent = nullptr);
    // A frame outside the tab table: it has no tab name.
    ViewFrame(const QString& pictureStem, const QString& helpStem, QWidget* parent = nullptr);

    std::string tabName() const override;

    // The data panel: the frame puts its own content here.
    QWidget* body() const { return body_; }
    QWidget* helpPanel() override;
    QTextBrowser* helpText() const { return help_; }
    QLabel* picture() const { return picture_; }

    // Shows a note in the main window's status bar for a few seconds (nothing
    // when the frame is in no main window).
    void Сообщить_в_строке_состояния(const QString& текст);

protected:
    // Help panel width (a stored width below 9 becomes 260) and visibility
    // from the support record, the picture and the help text.
    void prepareActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Stores the help panel's width in the support record after the user
    // changed it.
    void Запомнить_ширину_панели_помощи();
    // Narrows (or hides) the picture so the data and the help keep their room.
    void Уступить_место_картинкой();

    std::optional<Вкладка> tab_;
    QString pictureStem_;
    QString helpStem_;
    QLabel* picture_;
    QSplitter* splitter_;
    QScrollArea* bodyScroll_;
    QWidget* body_;
    QWidget* helpPanel_;
    QTextBrowser* help_;
};
