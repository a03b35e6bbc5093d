#pragma once
// Text and font helpers the windows share: the program keeps its strings as
// UTF-8 std::string, Qt wants QString; captions are bold, titles bold Tahoma.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <string>

// A UTF-8 string as Qt text.
inline QString Текст(const std::string& s) { return QString::fromStdString(s); }

// The same font, bold.
inline QFont Жирный(QFont шрифт) {
    шрифт.setBold(true);
    return шрифт;
}

// Tahoma of the given pixel size, bold unless told otherwise.
inline QFont Шрифт_Tahoma(int пикселей, bool жирный = true) {
    QFont шрифт(QStringLiteral("Tahoma"));
    шрифт.setPixelSize(пикселей);
    шрифт.setBold(жирный);
    return шрифт;
}

// The width a small window needs so the window manager's title bar shows its
// whole title (in a bold title font) beside the title bar's buttons.
inline int Ширина_для_заголовка(const QWidget& окно) {
    constexpr int МЕСТО_КНОПОК_ЗАГОЛОВКА = 140;
    return QFontMetrics(Жирный(QApplication::font())).horizontalAdvance(окно.windowTitle()) + МЕСТО_КНОПОК_ЗАГОЛОВКА;
}
