#pragma once
// How a message box shows a text: its lines as the label breaks them, the
// height they take, and a text too tall for the screen divided between the
// box's label and a scrolling area below it. The program's own message
// windows and the platform's box both size their texts by these.
#include <QString>

class QLabel;
class QScrollArea;
class QWidget;

// Room a window's frame and title bar take on the screen beside the window
// itself, while the window does not know them (before it is shown).
inline constexpr int ЗАПАС_РАМКИ_ОКНА = 60;

// The most a window may be high on its screen, its frame and title bar
// given their room.
int Наибольшая_высота_окна(const QWidget& окно);

// In the middle of its screen, the frame and title bar the window does not
// know before it shows given their room below it: never above the screen's
// top, nor below its bottom.
void Поставить_посередине_экрана(QWidget& окно);

// The text with Windows line ends as '\n', the only break a label knows.
QString Строки_текста(QString текст);

// The height `надпись` needs to show its text whole, `ширина` wide, whatever
// font stands in for the one it asks for.
int Высота_надписи(const QLabel& надпись, int ширина);

// A scrolling area (of `владелец`) for the part of a text too tall for its
// box: a plain, word-wrapped, selectable label in it, scrolled up and down
// only.
QScrollArea* Новая_прокрутка_текста(QWidget* владелец);

// Puts `текст`, too tall for `место` pixels at `ширина`, into `надпись` and
// the area `прокрутка` below it (made by Новая_прокрутка_текста): the label
// keeps as many of the first lines as take half the room, so that what the
// message says stays in view and the list that made it tall scrolls below,
// from its start. A text whose first line alone takes more (one long
// paragraph) scrolls whole and the label is hidden. Both are broken where a
// path would run past their edge. Returns the height the label takes (0
// when it is hidden).
int Разделить_высокий_текст(const QString& текст, int ширина, int место, QLabel& надпись, QScrollArea& прокрутка);
