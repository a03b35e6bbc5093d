#pragma once
// "Выбор сотрудника для замены отмеченного": the employees who may take over
// the absent employee's shift on the chosen day, graded by how the shift fits
// between their own shifts of the day before and after. A double click (or
// Enter) chooses one; "Заменить" hands him the shift (the absent employee
// becomes sick or simply off), "Предоставить выходной" gives the absent
// employee the day off without a replacement. One action per run.
#include <functional>
#include <vector>

#include "plan_execution/replacement_candidates.h"
#include "plan_execution/ui/plan_form.h"

class ColorGrid;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

class TForma_sotrudniki_dlya_zameni : public TForma_ispolneniya_plana {
    Q_OBJECT
public:
    explicit TForma_sotrudniki_dlya_zameni(QWidget* parent = nullptr);

    void FormShow() override;
    // Double click or Enter on a grid row.
    void Таблица_выбор_сотрудникаDblClick(int row, int column);
    void Переключатель_способа_заменыClick();
    void Кнопка_заменитьClick();
    void Кнопка_предоставить_выходнойClick();

    // Redraws the replacement tab's day cells after an action.
    std::function<void()> Перерисовать_вкладку;

    ColorGrid* Таблица_выбор_сотрудника;
    QLabel* Надпись_фио_заменяемого;
    QLabel* Дата_замены;
    QLabel* Надпись_фио_сотрудника;
    QGroupBox* Переключатель_способа_замены;
    QRadioButton* Вариант_заменить_заболевшего;
    QRadioButton* Вариант_просто_заменить;
    QPushButton* Кнопка_заменить;
    QPushButton* Кнопка_предоставить_выходной;

    // The candidates in grid order (row k is element k - 1).
    std::vector<тип_Кандидат_на_замену> Кандидаты;
    // The chosen candidate (0 = none) and his grid row.
    int Выбранный_кандидат = 0;
    int Выбранная_строка = 0;

private:
    void Заполнить_таблицу();
    void Раскрасить_таблицу();
    // The state after an action: only "Закрыть" and the help stay usable.
    void После_действия();

    QButtonGroup* группа_способа_;
    int a_ = 0, d_ = 0;
};
