#pragma once
// Building blocks shared by the summary result tabs: the bold Tahoma title
// and its two vertical places (lower when the month has no data file).
#include <QString>
#include <string>

#include "platform/ui/ui_text.h"

class QLabel;
class QWidget;

// A title label: Tahoma, 15 pixels, bold.
QLabel* Новая_надпись_вкладки_итогов(QWidget* parent);
// Sets the title's text and its distance from the top of the panel.
void Показать_надпись_вкладки_итогов(QLabel* надпись, const std::string& текст, int сверху);

// The top offsets of a title with and without the month's data file.
inline constexpr int НАДПИСЬ_СВЕРХУ = 16;
inline constexpr int НАДПИСЬ_СВЕРХУ_БЕЗ_ФАЙЛА = 30;
