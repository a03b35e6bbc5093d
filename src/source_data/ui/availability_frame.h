#pragma once
// The source-data tab "Таблица доступности": the employees x days availability
// of the open month as coloured cells, with the daily counts of available
// employees (per shift too while some employee refuses a shift) above them.
// A double click (or Enter) gives an employee the hand-set day-off status and
// places his days off, or makes a single day available again; the buttons
// below open the vacation dialog and the days-under-replacement dialog and
// clear the whole table; the box switches the carrying of weekday refusals
// into the next month.
#include <string>

#include <QPixmap>

#include "core/ui/view_frame.h"

class ColorGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class TForma_ustanovit_dlya_sotrudnika;
class TForma_ustanovit_cotrudnikov_pod_zamenu;
struct Состояние_управления;

class TFrame_vkladki_tablisa_dostupnosti : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_tablisa_dostupnosti(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_таблица_доступности(); }

    // The whole tab from the open month.
    void Отобразить_содержание_вкладки_таблица_доступности();
    // The grid only: header counts and day cells.
    void Вывести_раздел_доступности_таблицы_доступности();
    // Enabled state of the buttons and the box from the main window's tick.
    void Применить_состояние_управления(const Состояние_управления& с);

    // Double click or Enter on a body cell.
    void Таблица_доступностиDblClick(int row, int column);
    void Кнопка_очистить_таблицу_доступностиClick();
    void Фдажок_переноса_дней_отказа_от_работыClick();
    void Кнопка_установить_для_одного_сотрудникаClick();
    void Кнопка_установить_сотрудников_под_заменуClick();

    // Grid row of employee e, and the grid column of the hand-set status (0 in one-shift mode).
    int Строка_сотрудника(int e) const;
    int Столбец_ручной() const;

    QLabel* Надпись_таблица_доступности;
    ColorGrid* Таблица_доступности;
    QPushButton* Кнопка_установить_для_одного_сотрудника;
    QPushButton* Кнопка_установить_сотрудников_под_замену;
    QPushButton* Кнопка_очистить_таблицу_доступности;
    QCheckBox* Фдажок_переноса_дней_отказа_от_работы;
    TForma_ustanovit_dlya_sotrudnika* Forma_ustanovit_dlya_sotrudnika;
    TForma_ustanovit_cotrudnikov_pod_zamenu* Forma_ustanovit_cotrudnikov_pod_zamenu;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;

private:
    // Shift rows above the employees: S while some employee refuses a shift.
    int Сдвиг_строк() const;
    // The refresh dispatcher brings the visible tab (this one) up to date.
    void Обновить_вкладку();
    void Фокус_на_таблицу();
    void Переключить_ручную_расстановку(int e);
    void Изменить_день(int e, int d, int row, int column);

    QPixmap картинка_руки_;
};
