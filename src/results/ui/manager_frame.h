#pragma once
// The result tab "График сотрудников для руководителя": one page per shift,
// each a workplaces x days grid with the employee sitting at each workplace.
// Cells where somebody works a colleague's shift as an additional shift are
// marked; a double click names the colleague. A button writes the schedule
// as an HTML file into the user's documents folder.
#include <array>
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QLabel;
class QPushButton;
class QTabWidget;

class TFrame_vkladki_dlya_rukovoditelya : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_dlya_rukovoditelya(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_для_руководителя(); }

    void Отобразить_содержание_вкладки_для_руководителя();

    // Asks, then writes the file of the open month into the documents folder.
    void Кнопка_вывод_файлаClick();
    // Double click (or Enter) on a body cell of the grid of shift s
    // (row = workplace, column = day + 1).
    void Таблица_сменыDblClick(int s, int row, int column);

    QLabel* Надпись_сводное_расписание_для_руководителя;
    QPushButton* Кнопка_вывод_файла;
    QTabWidget* Набор_страниц_с_вкладками_вкладки_для_руководителя;
    // Grid s - 1 belongs to shift s.
    std::array<ColorGrid*, 4> Таблицы_смен{};

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;
};
