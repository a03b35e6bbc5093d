#pragma once
// What the program's modal forms with a help panel share: the panel on the
// form's right edge, its help text and the form's place on the screen.
#include <QMargins>
#include <string>

class QObject;
class QTextBrowser;
class QWidget;

// A panel of a fixed width holding a help text browser that follows no links;
// a click into the text is seen by фильтр (the browser's viewport carries it
// as an event filter), so the form can give the focus back to its grid.
QWidget* Новая_панель_помощи(QWidget* parent, int ширина, const QMargins& поля, QObject* фильтр,
                             QTextBrowser*& область);
// The help text of a name in the shared style, or "Нет файла: <file>" when it is missing.
void Загрузить_текст_помощи(QTextBrowser* область, const std::string& имя);
// Puts a window in the middle of its screen.
void В_центр_экрана(QWidget* w);
