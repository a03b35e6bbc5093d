#pragma once
// The plan-execution tab "Учет рабочего времени": a day and a shift chosen in
// a small grid show the seating of that shift by workplace with the duration
// each employee worked; a click on a duration lets the planner type the
// hours and minutes the employee actually worked.
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrame_vkladki_uchet_rabochego_vremeni : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_uchet_rabochego_vremeni(QWidget* parent = nullptr);

    void fill() override { Отображение_вкладки_учет_рабочего_времени(); }

    void Отображение_вкладки_учет_рабочего_времени();
    // Double click or Enter on a day-grid cell (row = day, column = shift).
    void Таблица_дней_планирования_и_сменDblClick(int row, int column);
    // A press on the day grid drops the chosen employee.
    void Таблица_дней_планирования_и_сменClick();
    void Таблица_рабочих_мест_и_сотрудниковClick(int row, int column);
    void Кнопка_изменитьClick();

    QLabel* Надпись_таблица_дат_и_рабочих_смен;
    ColorGrid* Таблица_дней_планирования_и_смен;
    ColorGrid* Таблица_рабочих_мест_и_сотрудников;
    QLabel* Надпись_дата;
    QLabel* Надпись_смена;
    QLabel* Надпись_ФИО_сотрудника;
    QLabel* Надпись_часы;
    QLabel* Надпись_минуты;
    QLineEdit* Поле_ввода_новое_количество_часов;
    QLineEdit* Поле_ввода_новое_количество_минут;
    QPushButton* Кнопка_изменить;

    // The chosen day and shift (0 = none) and the chosen employee (0 = none).
    int Выбранный_день_смены() const { return день_; }
    int Выбранная_смена() const { return смена_; }
    int Выбранный_сотрудник() const { return сотрудник_; }

protected:
    QWidget* focusTarget() override;

private:
    void Сбросить_выбор();
    void Показать_поля(bool видны);
    void Раскрасить_дни();
    void Раскрасить_рассадку();

    int день_ = 0, смена_ = 0, сотрудник_ = 0;
    QString прежние_часы_, прежние_минуты_;
};
