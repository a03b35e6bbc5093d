#pragma once
// The result tab "Рабочие выходные": the number of working days and days off
// of each employee in the open month and, when shifts were handed over, the
// number of additional shifts each employee took.
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QLabel;
class QWidget;

class TFrame_vkladki_rabochie_vihodnie : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_rabochie_vihodnie(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_рабочие_выходные(); }

    void Отобразить_содержание_вкладки_рабочие_выходные();

    QLabel* Надпись_таблица_с_количеством_рабочих_и_выходных_дней;
    ColorGrid* Таблица_вкладки_рабочие_выходные;
    // The middle panel: title and grid of the additional shifts.
    QWidget* Средняя_панель_вкладки_рабочие_выходные;
    QLabel* Надпись_таблица_с_количеством_дополнительных_смен;
    ColorGrid* Таблица_вкладки_рабочие_выходные_с_количеством_доп_смен;

protected:
    QWidget* focusTarget() override;
};
