#pragma once
// Input as the window system delivers it, for window tests.
#include <QTest>
#include <QWidget>

// A double click: press, release, double click, release (QTest's own double
// click sends the double-click event alone).
inline void двойной_щелчок(QWidget* w, QPoint pos) {
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
}
