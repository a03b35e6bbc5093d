#pragma once
// The source-data tab "Таблица компетентности": workplaces x employees, a
// green cell where the employee may work at the workplace, a red one where
// he may not. A double click (or Enter) toggles a cell; the context menu and
// the buttons paint a column or the whole table; two options relax the
// guards of a removal; a report tells whether every workplace and shift keeps
// enough competent employees under the shift refusals.
#include <QDialog>
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;
struct Состояние_управления;

// The modal report "Проверка таблицы компетентности".
class TForma_proverka_tablici_kompetentnosti : public QDialog {
    Q_OBJECT
public:
    explicit TForma_proverka_tablici_kompetentnosti(QWidget* parent = nullptr);

    // Runs the per-shift check on the open month and writes the report.
    void FormShow();
    void Кнопка_закрытьClick();

    QTextEdit* Область_вывода_проверки;
    QPushButton* Кнопка_закрыть;

protected:
    void showEvent(QShowEvent* event) override;
};

class TFrame_vkladki_tablisa_kompetentnosti : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_tablisa_kompetentnosti(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_таблица_компетентности(); }

    // Refills the whole tab from the open month.
    void Отобразить_содержание_вкладки_таблица_компетентности();
    // The main window's state timer leaves this tab alone: its fill and its
    // guards set its controls. Present for the common applier.
    void Применить_состояние_управления(const Состояние_управления& с);

    // Double click or Enter on the body cell (row = workplace + 1, column = employee + 3).
    void Таблица_компетентностиDblClick(int row, int column);
    // Whether the context menu may open for the last pressed cell.
    bool Контекстное_меню_таблицы_компетентностиPopup();
    void Пункт_всплывающего_меню_закрасить_столбец_зеленымClick();
    void Пункт_всплывающего_меню_закрасить_столбец_краснымClick();
    void Кнопка_закрасить_все_зеленымClick();
    void Кнопка_закрасить_все_краснымClick();
    void Кнопка_проверить_правильность_таблицы_компетентностиClick();
    void Флажок_отмены_проверки_на_связность_графаClick();
    void Флажок_сократить_минимальное_количество_сотрудниковClick();

    // The fill colour of a body cell as 0xRRGGBB.
    unsigned Цвет_ячейки(int row, int column) const;

    QLabel* Надпись_таблица_компетентности;
    ColorGrid* Таблица_компетентности;
    QPushButton* Кнопка_закрасить_все_красным;
    QPushButton* Кнопка_закрасить_все_зеленым;
    QGroupBox* Область_группирования_дополнительные_опции;
    QCheckBox* Флажок_отмены_проверки_на_связность_графа;
    QCheckBox* Флажок_сократить_минимальное_количество_сотрудников;
    QPushButton* Кнопка_проверить_правильность_таблицы_компетентности;
    QMenu* Контекстное_меню_таблицы_компетентности;
    QAction* Пункт_всплывающего_меню_закрасить_столбец_зеленым;
    QAction* Пункт_всплывающего_меню_закрасить_столбец_красным;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    // The count texts of workplace wp and employee e and the cell's colour.
    void Обновить_ячейку(int wp, int e);
    // The minimum and count columns of every workplace row.
    void Обновить_столбцы_минимума();
    void Показать_контекстное_меню(const QPoint& pos);
    void Перекрасить_ячейку(int row, int column);
    // The column of the last pressed cell, after the question.
    void Закрасить_столбец(bool зеленым);
    // After a paint of a column or the table: flags, refill, focus.
    void После_закраски();

    int Минимум_на_место_ = 0;
};
