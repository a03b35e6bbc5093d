#pragma once
// The result tab "График с рабочими местами": where each employee sits. Two
// modes, switched by a button: the employees x days grid of workplace names,
// and the employees x workplaces grid of the days spent at each workplace.
// In the schedule mode a double click on a handed-over shift names the
// colleague who took it.
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QLabel;
class QPushButton;

class TFrame_vkladki_s_rabochimi_mestami : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_s_rabochimi_mestami(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_таблицы_с_рабочими_местами(); }

    // Refills the tab in the mode of Показывать_график_с_рабочими_местами.
    void Отобразить_содержание_таблицы_с_рабочими_местами();

    void Кнопка_отобразить_распределение_по_рабочим_местамClick();
    // Double click (or Enter) on a body cell (row = employee, column = day + 1).
    void Таблица_вкладки_с_рабочими_местамиDblClick(int row, int column);

    QLabel* Надпись_грфик_с_рабочими_местами;
    QPushButton* Кнопка_отобразить_распределение_по_рабочим_местам;
    ColorGrid* Таблица_вкладки_с_рабочими_местами;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    void Заполнить_график();
    void Заполнить_распределение();
};
