#pragma once
// The source-data tab "Таблица главных рабочих мест": with the replacement
// policy "Работать преимущественно на главных рабочих местах" each employee's
// main and second workplaces are marked here (workplaces x employees, the
// mark shown by colour). A double click (or Enter) cycles a cell through no
// mark, main and second mark; the context menu clears a column and the button
// the whole table. With the other policy the tab only says that the table is
// not used this month.
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
struct Состояние_управления;

class TFrame_vkladki_tablisa_glavnih_rabochih_mest : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_tablisa_glavnih_rabochih_mest(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_таблица_главных_рабочих_мест(); }

    // Refills the whole tab from the open month.
    void Отобразить_содержание_вкладки_таблица_главных_рабочих_мест();
    // The main window's state timer only shows or hides this tab; its fill
    // and its guards set its controls. Present for the common applier.
    void Применить_состояние_управления(const Состояние_управления& с);

    // Double click or Enter on the body cell (row = workplace + 1, column = employee + 2).
    void Таблица_главных_рабочих_местDblClick(int row, int column);
    // Whether the context menu may open for the last pressed cell.
    bool Контекстное_меню_таблицы_главных_рабочих_местPopup();
    void Пункт_контекстного_меню_очистить_столбецClick();
    void Кнопка_очистить_всю_таблицуClick();

    // The fill colour of a body cell as 0xRRGGBB (0 for a damaged code).
    unsigned Цвет_ячейки(int row, int column) const;

    QLabel* Надпись_таблица_главных_рабочих_мест_для_сотрудников;
    ColorGrid* Таблица_главных_рабочих_мест;
    QPushButton* Кнопка_очистить_всю_таблицу;
    QMenu* Контекстное_меню_таблицы_главных_рабочих_мест;
    QAction* Пункт_контекстного_меню_очистить_столбец;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    void Перекрасить_ячейку(int row, int column);
    void Показать_контекстное_меню(const QPoint& pos);
};
