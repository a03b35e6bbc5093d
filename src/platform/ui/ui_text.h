#pragma once
// Text and font helpers the windows share: the program keeps its strings as
// UTF-8 std::string, Qt wants QString; captions are bold, titles bold Tahoma;
// texts a widget cannot wrap itself are broken into lines that fit it.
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

// The text with its blanks turned into line breaks where the next word would
// not fit `ширина` pixels in `fm`'s font (a word wider than that is cut where
// its line is full). For captions that do not wrap themselves (radio buttons).
QString Перенести_по_словам(const QString& текст, const QFontMetrics& fm, int ширина);

// A file path broken into lines after its separators, each line as much of
// the path as fits `ширина` pixels in `fm`'s font; a folder name wider than a
// line by itself is cut where its line is full. A path that fits stays whole.
// A word-wrapping label would break it anywhere it sees fit (after the
// leading slash, at a hyphen) and let a long name run past its edge.
QString Перенести_путь(const QString& путь, const QFontMetrics& fm, int ширина);

// A text for a word-wrapping label that may hold paths: each word (a run
// without blanks) wider than `ширина` starts a line and is broken as
// Перенести_путь breaks a path, so that the label, wrapping at the blanks,
// keeps every line inside.
QString Перенести_длинные_слова(const QString& текст, const QFontMetrics& fm, int ширина);
