#pragma once
// The program's widget style: the platform's own, with every push button of
// every window at least as wide as its text and the style's button margin and
// frame on either side of it. The platform's style leaves half of that margin
// (a long text stands a few pixels from the frame); buttons in a layout take
// their width from the style, so this one place covers them all.
#include <QProxyStyle>

class QApplication;

class Стиль_программы : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QSize sizeFromContents(ContentsType тип, const QStyleOption* вид, const QSize& содержимое,
                           const QWidget* виджет) const override;
    // The room a push button keeps between its text and either edge.
    int Поле_кнопки(const QStyleOption* вид, const QWidget* виджет) const;
};

// Puts the program's style on the application (the program's start and the
// window tests call it once, before any window is made).
void Установить_стиль_программы(QApplication& app);
