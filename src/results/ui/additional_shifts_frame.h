#pragma once
// The result tab "С номерами дополнительных смен": an employees x days grid of
// the shifts each employee took over from a colleague in the open month.
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QLabel;

class TFrame_grafik_s_nomerami_dopolnitelnih_smen : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_grafik_s_nomerami_dopolnitelnih_smen(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_с_номерами_дополнительных_смен(); }

    void Отобразить_содержание_вкладки_с_номерами_дополнительных_смен();

    QLabel* Надпись_график_с_номерами_дополнительных_смен;
    ColorGrid* Таблица_график_с_номерами_дополнительных_смен;

protected:
    QWidget* focusTarget() override;
};
