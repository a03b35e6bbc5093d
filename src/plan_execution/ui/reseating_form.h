#pragma once
// "Поиск сотрудника для освобождения его от рабочего места": the employees
// who work on the day of an employee left without a workplace and whose place
// he may take. A double click (or Enter) chooses one; "Назначить для
// освобождения" seats the receiver there and gives the chosen one the day
// off, "Предоставить выходной" gives the receiver the day off. One action per
// run.
#include <functional>
#include <vector>

#include "plan_execution/ui/plan_form.h"
#include "plan_execution/withdrawal.h"

class ColorGrid;
class QLabel;

class TForma_iziatiia_rabochih_mest : public TForma_ispolneniya_plana {
    Q_OBJECT
public:
    explicit TForma_iziatiia_rabochih_mest(QWidget* parent = nullptr);

    void FormShow() override;
    void Таблица_поиска_сотрудника_формы_изъятия_рабочего_местаDblClick(int row, int column);
    void Кнопка_назначить_для_освобожденияClick();
    void Кнопка_предоставить_выходнойClick();

    // Redraws the withdrawal tab's day cells after an action.
    std::function<void()> Перерисовать_вкладку;

    ColorGrid* Таблица_поиска_сотрудника_формы_изъятия_рабочего_места;
    QLabel* Надпись_ФИО_получающего;
    QLabel* Смена_получающего;
    QLabel* Надпись_отсутствующее_рабочее_место;
    QLabel* Дата_замены;
    QLabel* Надпись_фио_выбранного;
    QLabel* Смена_выбранного;
    QLabel* Надпись_рабочее_место_выбранного;
    QPushButton* Кнопка_назначить_для_освобождения;
    QPushButton* Кнопка_предоставить_выходной;

    // The candidates in grid order (row k is element k - 1).
    std::vector<тип_Кандидат_на_освобождение> Кандидаты;
    int Выбранный_сотрудник = 0;
    int Выбранная_строка = 0;

private:
    void Раскрасить_таблицу();
    void После_действия();

    int r_ = 0, d_ = 0;
};
