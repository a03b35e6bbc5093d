#pragma once
// The plan-execution tab "Замена сотрудников": every employee by day of the
// open month with his planned shift. A double click (or Enter) on a working
// day opens the candidate form for that employee and day; the marking form
// highlights, for chosen employees and a range of days, the days that will
// need a replacement; the marks can be cleared; the competence criterion of
// the candidate list can be switched off.
#include <QPixmap>
#include <string>

#include "core/ui/view_frame.h"
#include "plan_execution/replacement_tab.h"
#include "plan_execution/ui/plan_form.h"

class ColorGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TForma_sotrudniki_dlya_zameni;

// "Выделение сотрудников и чисел для замен": choose employees (double click
// or Enter toggles the brick mark) and a range of days, then mark.
class TForma_vibor_sotrudnikov_dlia_perescheta : public MarkingForm {
    Q_OBJECT
public:
    explicit TForma_vibor_sotrudnikov_dlia_perescheta(QWidget* parent = nullptr);

    void FormShow() override;
    void Кнопка_выделить_и_закрытьClick() override;
    // Toggles the choice of employee row (double click, Enter).
    void Таблица_с_сотрудникамиDblClick(int row, int column);
    void Комбинированный_список_начало_выделенияSelect(int item) { Выбрать_начало(item); }
    void Комбирированный_список_окончание_выделенияSelect(int item) { Выбрать_окончание(item); }

    ColorGrid* Таблица_с_сотрудниками;
    QComboBox* Комбинированный_список_начало_выделения;
    QComboBox* Комбирированный_список_окончание_выделения;

protected:
    void Строка_активирована(int row, int column) override { Таблица_с_сотрудникамиDblClick(row, column); }
    void Раскрасить_строки() override;
    int& Первый_день() override;
    int& Последний_день() override;

private:
    QPixmap Картинка_кирпич;
};

class TFrame_vkladki_zamena_zabolevshih_sotrudnikov : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_zamena_zabolevshih_sotrudnikov(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_замена_заболевших_сотрудников(); }

    void Отобразить_содержание_вкладки_замена_заболевших_сотрудников();
    // Rewrites the texts and colours of the day cells.
    void Заполнение_ячеек_таблицы_замены();

    // Double click or Enter on the body cell (row = employee, column = day + 1).
    void Таблица_вкладки_замена_заболевших_сотрудниковDblClick(int row, int column);
    void Кнопка_выделить_сотрудников_и_числа_для_заменClick();
    void Кнопка_очистить_таблицуClick();
    void Флажок_отмены_критерия_компетентностиClick();

    QLabel* Надпись_таблица_замены_заболевших_сотрудников;
    ColorGrid* Таблица_вкладки_замена_заболевших_сотрудников;
    QPushButton* Кнопка_выделить_сотрудников_и_числа_для_замен;
    QPushButton* Кнопка_очистить_таблицу;
    QCheckBox* Флажок_отмены_критерия_компетентности;

    // The forms while they are shown (null otherwise).
    TForma_vibor_sotrudnikov_dlia_perescheta* Forma_vibor_sotrudnikov_dlia_perescheta = nullptr;
    TForma_sotrudniki_dlya_zameni* Forma_sotrudniki_dlya_zameni = nullptr;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    void Показать_форму_кандидатов();
    // Paints the day cell of employee e on day d.
    void Раскрасить_ячейку(int e, int d);
    // What the cell colours depend on besides the month.
    тип_Состояние_таблицы_замены Состояние_таблицы() const;

    // The cell of the last double click.
    int сотрудник_щелчка_ = 0;
    int день_щелчка_ = 0;
    // The grid's current cell as last painted.
    int текущий_сотрудник_ = 0;
    int текущий_день_ = 0;
};
