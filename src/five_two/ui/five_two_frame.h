#pragma once
// A tab of the five-two window as the window shows it: the tab's picture on
// the left (141 pixels, the first to give way when the data needs the room),
// the tab's own content in the middle (scrolling when the window is smaller
// than it) and the help panel on the right, whose width the user sets by
// dragging. The help panel's width and visibility are the module's settings
// (Ширина_панели_помощи_графика_52, Показывать_помощь_графика_52); the
// picture and the help text are the tab's own, named in the module's table of
// tabs (five_two/five_two_tabs_table.h).
#include <QString>
#include <QWidget>

#include "five_two/five_two_tabs_table.h"

class QLabel;
class QResizeEvent;
class QScrollArea;
class QSplitter;
class QTextBrowser;

class Рамка_вкладки_графика_52 : public QWidget {
public:
    // The frame of that tab around its content, with the tab's picture and help text.
    Рамка_вкладки_графика_52(Вкладка_52 вкладка, QWidget* содержимое, QWidget* parent = nullptr);

    Вкладка_52 Вкладка_рамки() const { return вкладка_; }

    // The first paint of the tab: the help panel takes its stored width (a
    // width below 7 becomes 190) and is shown exactly when `показать`; the
    // help text is read on the first showing.
    void Показать_помощь(bool показать);

    QWidget* Содержимое() const { return содержимое_; }
    QWidget* Панель_помощи() const { return панель_помощи_; }
    QTextBrowser* Область_помощи() const { return текст_; }
    QLabel* Картинка() const { return картинка_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Stores the help panel's width in the settings after the user changed it.
    void Запомнить_ширину_помощи();
    // Narrows (or hides) the picture so the content and the help keep their room.
    void Уступить_место();

    Вкладка_52 вкладка_;
    QString помощь_;
    bool текст_прочитан_ = false;
    bool есть_картинка_ = false;
    QLabel* картинка_;
    QSplitter* разделитель_;
    QScrollArea* прокрутка_;
    QWidget* содержимое_;
    QWidget* панель_помощи_;
    QTextBrowser* текст_;
};
