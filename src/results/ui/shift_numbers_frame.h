#pragma once
// The result tab "График с номерами смен": the computed schedule of the open
// month as an employees x days grid of shift numbers and day codes, coloured
// by what each cell means. A double click (or Enter) on a conditional-leave
// cell starts the hand-over of that shift to somebody else.
#include <functional>
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QCheckBox;
class QLabel;
class QTimer;

class TFrame_vkladki_s_nomerami_smen : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_s_nomerami_smen(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_с_номерами_смен(); }

    // Refills the whole tab from the open month.
    void Отобразить_содержание_вкладки_с_номерами_смен();

    // Double click or Enter on the body cell (row = employee, column = day + 1).
    void Таблица_график_с_номерами_сменDblClick(int row, int column);
    void Флажок_фильтрации_списка_кандидатов_под_заменуClick();
    void Таймер_вкладки_график_с_номерами_сменTimer();

    // The additional-shift dialogs attach here: the search for a replacement
    // of a conditional-leave employee's shift and the cancellation of a
    // handed-over shift, both run modally for Заменяемый_сотрудник on
    // Выбранный_день. Unset, the click only records the chosen cell.
    std::function<void()> Диалог_поиска_замены;
    std::function<void()> Диалог_отмены_дополнительной_смены;

    QLabel* Надпись_график_с_номерами_смен;
    ColorGrid* Таблица_график_с_номерами_смен;
    QWidget* Нижняя_панель_вкладки_с_номерами_смен;
    QCheckBox* Флажок_фильтрации_списка_кандидатов_под_замену;
    QTimer* Таймер_вкладки_график_с_номерами_смен;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    void Показать_диалог_поиска_замены();

    // 1 only while the candidate dialog is shown (its cell is then green).
    bool Диалог_кандидатов_показан_ = false;
};
