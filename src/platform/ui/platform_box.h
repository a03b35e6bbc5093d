#pragma once
// The platform's message box of the program (a QMessageBox): the plain
// message, the "Да"/"Прервать" question and the crash report.
#include <QMessageBox>
#include <QString>

// Shows `текст` (plain, never markup; Windows line ends kept as breaks) in
// the program's box with its icon and buttons, modally, and returns the
// button pressed. The box stands in the middle of the screen, above the
// window it comes from (platform/ui/box_owner.h). The buttons are named in
// Russian by the box itself: a desktop's theme may answer Qt's standard
// buttons with its own English captions whatever the translation. A text
// too tall for the screen keeps as many of its first lines as take half the
// room in the box's label and scrolls the rest below them (one whose first
// line alone takes more scrolls whole, from its start): the box, its frame
// and title bar given their room, and its buttons stay on the screen.
QMessageBox::StandardButton Показать_окно_платформы(QMessageBox::Icon значок, const QString& текст,
                                                    QMessageBox::StandardButtons кнопки,
                                                    QMessageBox::StandardButton по_умолчанию = QMessageBox::NoButton);
