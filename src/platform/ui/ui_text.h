#pragma once
// Text and font helpers the windows share: the program keeps its strings as
// UTF-8 std::string, Qt wants QString; captions are bold, titles bold Tahoma.
#include <QFont>
#include <QString>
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
