#pragma once
// The source-data tab "Потребность в сотрудниках": for every day and shift
// the number of workplaces that need a worker, and beside it the workplaces
// with a colour column showing which of them need one in the chosen cell; a
// double click (or Enter) on a workplace toggles its need there. Two buttons
// mark the month from the weekly template and open the template dialog.
#include <functional>
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QLabel;
class QPushButton;
struct Состояние_управления;

class TFrame_vkladki_potrebnost_v_sotrudnikah : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_potrebnost_v_sotrudnikah(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_потребность_в_сотрудниках(); }

    void Отобразить_содержание_вкладки_потребность_в_сотрудниках();
    // Disables both buttons in a computed month; otherwise the marking button
    // stays as the fill and the edits left it.
    void Применить_состояние_управления(const Состояние_управления& с);

    // Handlers.
    void Цветная_таблица_рабочих_местDblClick(int row, int column);
    void Таблица_потребности_в_сотрудникахClick();
    void Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблонуClick();
    void Кнопка_создать_шоблон_зановоClick();
    // The tab analysis sends the user back to mark the need by the template.
    void Включить_разметку_по_шаблону() { Разрешить_разметку(true); }

    // Shows the template dialog modally (replaceable for tests).
    std::function<void()> Показать_форму_шаблона;

    QLabel* Надпись_таблица_рабочих_мест;
    ColorGrid* Цветная_таблица_рабочих_мест;
    QLabel* Надпись_таблица_потребности_в_сотрудниках;
    ColorGrid* Таблица_потребности_в_сотрудниках;
    QPushButton* Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблону;
    QPushButton* Кнопка_создать_шоблон_заново;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    // The counts of the day grid from the month.
    void Заполнить_таблицу_потребности();
    void Обновить_счетчик(int d, int s);
    void Разрешить_разметку(bool можно);

    bool разметка_разрешена_ = true;  // as the fill and the edits decide
    bool разметка_запрещена_состоянием_ = false;
};
