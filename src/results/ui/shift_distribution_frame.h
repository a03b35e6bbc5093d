#pragma once
// The result tab "Распределение по сменам": how many times each employee
// works each shift in the open month, planned and taken-over turns together.
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QLabel;

class TFrame_vkladki_raspredelenie_po_smenam : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_raspredelenie_po_smenam(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_распределение_по_сменам(); }

    void Отобразить_содержание_вкладки_распределение_по_сменам();

    QLabel* Надпись_распределение_по_сменам_количества_выходов;
    ColorGrid* Таблица_вкладки_распределение_по_сменам;

protected:
    QWidget* focusTarget() override;
};
