#pragma once
// The font of the captions above the grids of the source-data tabs and forms.
#include <QFont>

#include "platform/ui/ui_text.h"

inline QFont Шрифт_надписи_таблицы() { return Шрифт_Tahoma(13); }
