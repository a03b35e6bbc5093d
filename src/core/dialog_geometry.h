#pragma once
// How a message dialog fits itself to its text before it shows.
#include <vector>

#include "core/dialogs.h"

struct Геометрия_диалога {
    int ширина_окна = 650;
    int ширина_надписи = 480;
    int левая_надписи = 125;
    int верх_надписи = 25;
    std::vector<int> левые_кнопок;  // in the order of Кнопки_диалога
};

// The buttons' left positions in a full-width window, in the order the
// dialog's buttons are made (the confirmation has none: it does not fit).
std::vector<int> Кнопки_диалога(Вид_диалога вид);

// A text narrower than the label's 480 pixels narrows the window and moves the
// buttons with its right edge. The yes/no question and the two dialogs with
// variants keep the full window for an empty text or one under 161 pixels.
Геометрия_диалога Подогнать_диалог_к_тексту(Вид_диалога вид, int ширина_текста, bool текст_пуст);
