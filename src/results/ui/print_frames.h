#pragma once
// The three pages of the print container: one employee's month, the
// occupation of every workplace in one shift of one day, and the month's
// change journal, each as fixed-width text that the print button sends to
// the printer.
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFrame_vkladki_pechat_dlya_sotrudnikov : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_pechat_dlya_sotrudnikov(QWidget* parent = nullptr);

    void fill() override { Отображение_вкладки_печать_для_сотрудников(); }

    void Отображение_вкладки_печать_для_сотрудников();
    void Заполнение_списка_сотрудников_для_печати();
    // Double click or Enter on a body cell of the list: the employee's month.
    void Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудниковDblClick();
    void Кнопка_напечататьClick();

    QLabel* Надпись_таблица_со_списком_сотрудников;
    ColorGrid* Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников;
    QLabel* Надпись_выбранный_сотрудник;
    QPushButton* Кнопка_напечатать;
    QPlainTextEdit* Область_вывода_графика_для_выбранного_сотрудника;

    // The employee shown (0 after each fill).
    int Выбранный_сотрудник_для_печати = 0;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    void Раскрасить_список();
    std::string имя_для_печати_;
};

class TFrame_vkladki_pechat_dlya_rukovoditelya : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_pechat_dlya_rukovoditelya(QWidget* parent = nullptr);

    void fill() override { Отображение_вкладки_печать_для_руководителя(); }

    void Отображение_вкладки_печать_для_руководителя();
    // Double click or Enter on a body cell: the occupation of that day and shift.
    void Таблица_дней_планирования_и_сменDblClick();
    void Кнопка_напечататьClick();

    QLabel* Надпись_таблица_дат_и_рабочих_смен;
    ColorGrid* Таблица_дней_планирования_и_смен;
    QLabel* Надпись_дата;
    QLabel* Надпись_смена;
    QPushButton* Кнопка_напечатать;
    QPlainTextEdit* Область_вывода_графика_для_руководителя;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    void Раскрасить_таблицу();
    int отмеченный_день_ = 0;
    int отмеченная_смена_ = 0;
};

class TFrame_vkladki_pechat_gurnala_izmeneniy : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_pechat_gurnala_izmeneniy(QWidget* parent = nullptr);

    void fill() override { Отображение_вкладки_печать_журнала_изменений(); }

    void Отображение_вкладки_печать_журнала_изменений();
    void Кнопка_напечататьClick();

    QLabel* Надпись_текстовая_форма_журнала_изменений;
    QPushButton* Кнопка_напечатать;
    QPlainTextEdit* Область_вывода_для_журнала_изменений;

protected:
    QWidget* focusTarget() override;
};
