#pragma once
// The two dialogs of additional shifts, opened from the result tab with shift
// numbers for Заменяемый_сотрудник on Выбранный_день:
// - "Поиск сотрудников для работы в дополнительную смену": the employees who
//   already work that day and may take the conditional-leave employee's
//   shift on top of their own; a double click (or Enter) chooses one,
//   "Назначить для замены" hands the shift over (once per run);
// - "Отмена сделанной замены": shows a hand-over and takes it back.
// Both save the month at once and then refresh the tab through their hook.
#include <QDialog>
#include <functional>
#include <vector>

#include "plan_execution/additional_shifts.h"
#include "plan_execution/ui/plan_form.h"

class ColorGrid;
class QLabel;
class QPushButton;

class TForma_sotrudniki_pod_zamenu : public TForma_ispolneniya_plana {
    Q_OBJECT
public:
    explicit TForma_sotrudniki_pod_zamenu(QWidget* parent = nullptr);

    void FormShow() override;
    // Double click or Enter on a grid row.
    void Таблица_выбор_сотрудникаDblClick(int row, int column);
    void Кнопка_назначить_для_заменыClick();
    // Writes the last-replacement date of candidate row `row` into column 4.
    void Вывод_даты(int row);

    // Refreshes the tab with shift numbers after the hand-over.
    std::function<void()> Обновить_вкладку;

    ColorGrid* Таблица_выбор_сотрудника;
    QLabel* Надпись_фио_заменяемого;
    QLabel* Смена_заменяемого;
    QLabel* Надпись_дата_замены;
    QLabel* Надпись_фио_сотрудника;
    QLabel* Смена_выбранного;
    QPushButton* Кнопка_назначить_для_замены;

    std::vector<тип_Кандидат_под_замену> Кандидаты;
    int Выбранный_кандидат = 0;
    int Выбранная_строка = 1;

private:
    void Раскрасить_таблицу();

    int r_ = 0, d_ = 0;
};

class TForma_otmenit_dop_smenu : public QDialog {
    Q_OBJECT
public:
    explicit TForma_otmenit_dop_smenu(QWidget* parent = nullptr);

    void FormShow();
    void Кнопка_отменить_сделанную_заменуClick();
    void Кнопка_закрытьClick();

    std::function<void()> Обновить_вкладку;

    QLabel* Картинка_формы;
    QLabel* Надпись_дата_замены;
    QLabel* Надпись_фио_заменяемого;
    QLabel* Надпись_смена_замененного_сотрудника;
    QLabel* Надпись_ФИО_заменившего;
    QLabel* Надпись_номер_смены_заменившего;
    QPushButton* Кнопка_отменить_сделанную_замену;
    QPushButton* Кнопка_закрыть;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int r_ = 0, d_ = 0;
};

// Run the dialogs modally for Заменяемый_сотрудник on Выбранный_день of the
// open month; обновить refreshes the tab with shift numbers after a change.
void Показать_форму_сотрудники_под_замену(QWidget* parent, std::function<void()> обновить);
void Показать_форму_отменить_доп_смену(QWidget* parent, std::function<void()> обновить);
