#pragma once
// The source-data tab "Время работы организации и смены": the number of shifts
// and their times on a half-hour grid, the one-shift mode, the days off after
// the last shift, Saturday and Sunday as days off, the break, the night window
// and the 24-hour switch. The organisation's working-time matrix is shown as a
// coloured half-hour x weekday grid beside a Gantt chart of the shifts.
//
// Shift times, the break and the night window belong to the current group in
// the support record; everything else to the open month.
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
struct Состояние_управления;

namespace platform {
class GanttChart;
}

class TFrame_vkladki_vremya_raboti_organizasii : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_vremya_raboti_organizasii(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_время_работы_организации(); }

    // Fills the whole tab from the open month and the current group's times.
    void Отобразить_содержание_вкладки_время_работы_организации();
    // Recomputes the working-time matrix of group slot g's shift times, the
    // span label and the grid. Always true.
    bool Разметить_матрицу_работы_организации(int g);
    // Rebuilds the chart and shows the time lists of the month's shifts.
    void Отображение_диаграммы_Гантта(int g);
    // The common tail of the structural edits: the full correction cascade
    // (nothing in a computed month).
    void Провение_автокоррекций_и_изменение_переменных();

    // Enables the controls as the main window's state timer computed.
    void Применить_состояние_управления(const Состояние_управления& с);

    // Handlers; each acts only while Вкладка_заполнена is 1.
    void Флажок_субботаClick();
    void Флажок_воскресеньеClick();
    void Включатель_рижима_график_два_через_дваClick();
    void Комбинированный_список_количество_смен_для_работыChange();
    void Комбинированный_список_количество_обязательных_выходныхChange();
    void Выпадающий_список_перерыв_для_отдыха_и_питанияChange();
    void Выпадающий_список_ночное_время_сChange();
    void Выпадающий_список_ночное_время_доChange();
    // The start and end lists of shift s (1..4).
    void Выпадающий_список_начало_сменыChange(int s);
    void Выпадающий_список_окончание_сменыChange(int s);
    void Включатель_снятия_ограничения_суточного_планированияClick();

    QLabel* Надпись_таблица_время_работы_организации;
    ColorGrid* Таблица_время_работы_организации;
    QLabel* Надпись_минимальная_и_максимальная_продолжительность;
    QGroupBox* Область_группирования_выходной;
    QCheckBox* Флажок_суббота;
    QCheckBox* Флажок_воскресенье;
    QCheckBox* Включатель_рижима_график_два_через_два;
    QLabel* Надпись_количество_смен_для_работы;
    QComboBox* Комбинированный_список_количество_смен_для_работы;
    QLabel* Надпись_количество_обязательных_выходных;
    QComboBox* Комбинированный_список_количество_обязательных_выходных;
    QComboBox* Выпадающий_список_перерыв_для_отдыха_и_питания;
    QComboBox* Выпадающий_список_ночное_время_с;
    QComboBox* Выпадающий_список_ночное_время_до;
    platform::GanttChart* Компонент_Гантт;
    // [s - 1] for shift s.
    QComboBox* Выпадающие_списки_начала_смен[4];
    QComboBox* Выпадающие_списки_окончания_смен[4];
    QLabel* Надписи_начала_смен[4];
    QLabel* Надписи_окончания_смен[4];
    QGroupBox* Группа_переключателей_вкладки_учет_рабочего_времени;
    QRadioButton* Переключатель_первые_сутки;
    QRadioButton* Переключатель_вторые_сутки;
    QLabel* Надпись_заданная_продолжительность_рабочего_дня;
    QCheckBox* Включатель_снятия_ограничения_суточного_планирования;

protected:
    QWidget* focusTarget() override;

private:
    // The constructor's parts, in the order of the tab.
    void Создать_таблицу_времени_работы(QGridLayout* layout);
    void Создать_параметры_месяца(QGridLayout* layout);
    void Создать_смены(QGridLayout* layout);
    void Создать_сутки_планирования(QGridLayout* layout);
    void Подключить_обработчики();

    // A list set back to the given item without running its handler.
    static void Вернуть_пункт(QComboBox* список, int пункт);
    // 0 for "Первые", 1 for "Вторые".
    int Текущие_сутки() const;
    // The shift-count and days-off lists, the mode and day-off boxes from the month.
    void Показать_параметры_месяца();
    // Bar height of the chart for the month's shift count.
    void Установить_высоту_полос();
    void Изменение_ночного_времени(QComboBox* список, bool окончание, int& запомненный, int законный);
    void Изменение_времени_смены(int s, bool окончание);
    void Изменение_выходного_дня(QCheckBox* флажок, int день_недели);
    // The matrix and the chart after a change of shifts.
    void Перерисовать(int g);

    // Group slot read by the last fill; the last accepted items of the lists.
    int g_ = 1;
    int пункты_начала_[4] = {0, 0, 0, 0};
    int пункты_окончания_[4] = {0, 0, 0, 0};
    int пункт_ночи_с_ = 4;
    int пункт_ночи_до_ = 2;
};
