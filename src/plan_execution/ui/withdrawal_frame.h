#pragma once
// The plan-execution tab "Замены на рабочих местах": every employee by day of
// the open month with his planned shift. The exclusion form chooses absent
// workplaces and a range of days and marks every employee-day planned at one
// of them; a double click (or Enter) on a marked cell opens the re-seating
// form, on an unmarked working cell it names the workplace.
#include <QPixmap>
#include <string>

#include "core/ui/view_frame.h"
#include "plan_execution/ui/plan_form.h"

class ColorGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TForma_iziatiia_rabochih_mest;

// "Выделение отсутствующих рабочих мест и чисел для замен".
class TForma_iskluchenie_rabochih_mest : public MarkingForm {
    Q_OBJECT
public:
    explicit TForma_iskluchenie_rabochih_mest(QWidget* parent = nullptr);

    void FormShow() override;
    void Кнопка_выделить_и_закрытьClick() override;
    // Toggles the choice of workplace row (double click, Enter).
    void Таблица_выбора_рабочих_мест_для_исключенияDblClick(int row, int column);
    void Комбинированный_список_начало_пересчетаSelect(int item) { Выбрать_начало(item); }
    void Комбирированный_список_окончание_пересчетаSelect(int item) { Выбрать_окончание(item); }

    ColorGrid* Таблица_выбора_рабочих_мест_для_исключения;
    QComboBox* Комбинированный_список_начало_пересчета;
    QComboBox* Комбирированный_список_окончание_пересчета;

protected:
    void Строка_активирована(int row, int column) override {
        Таблица_выбора_рабочих_мест_для_исключенияDblClick(row, column);
    }
    void Раскрасить_строки() override;
    int& Первый_день() override;
    int& Последний_день() override;

private:
    QPixmap Картинка_замок;
};

class TFrame_vkladki_pereschet_grafika : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_pereschet_grafika(QWidget* parent = nullptr);

    void fill() override { Отображение_вкладки_замены_на_рабочих_местах(); }

    void Отображение_вкладки_замены_на_рабочих_местах();
    // Rewrites the texts and colours of the day cells.
    void Заполнение_ячеек_таблицы_замен_на_рабочих_местах();

    // Double click or Enter on the body cell (row = employee, column = day + 1).
    void Таблица_выбора_параметров_пересчета_графикаDblClick(int row, int column);
    void Кнопка_выделение_рабочих_мест_и_чиселClick();
    void Кнопка_очистить_таблицуClick();
    void Флажок_отмены_критерия_продолжительности_сменClick();

    QLabel* Надпись_таблица_замен_на_рабочих_местах;
    ColorGrid* Таблица_выбора_параметров_пересчета_графика;
    QPushButton* Кнопка_выделение_рабочих_мест_и_чисел;
    QPushButton* Кнопка_очистить_таблицу;
    QCheckBox* Флажок_отмены_критерия_продолжительности_смен;

    // The forms while they are shown (null otherwise).
    TForma_iskluchenie_rabochih_mest* Forma_iskluchenie_rabochih_mest = nullptr;
    TForma_iziatiia_rabochih_mest* Forma_iziatiia_rabochih_mest = nullptr;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    void Раскрасить_ячейку(int e, int d);
    void Показать_форму_переселения(int e, int d);

    bool форма_открыта_ = false;
    int текущий_сотрудник_ = 0;
    int текущий_день_ = 0;
};
