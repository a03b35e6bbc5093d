#pragma once
// The frame of a page that is kept but not part of the program: it shows the
// page caption and a note, and has no tab name, picture or help text, so the
// refresh and help machinery pass it by. The main window keeps one such page,
// hidden.
#include "core/ui/view_frame.h"

class Заготовка_вкладки : public ViewFrame {
public:
    explicit Заготовка_вкладки(const QString& заголовок, QWidget* parent = nullptr,
                               const QString& пояснение = QString());
    void fill() override {}
};
