#pragma once
// The font of the captions above the grids of the source-data tabs and forms.
#include <QFont>

inline QFont Шрифт_надписи_таблицы() {
    QFont f("Tahoma");
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}
