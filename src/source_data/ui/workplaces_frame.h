#pragma once
// The source-data tab "Рабочие места и политика замены": the names of the
// workplaces in use and their count, the replacement policy, the working days
// of the month (a grid and a calendar; a double click or Enter toggles a day).
#include <string>

#include "core/ui/view_frame.h"

class ColorGrid;
class QButtonGroup;
class QCalendarWidget;
class QComboBox;
class QDate;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;
struct Состояние_управления;

class TFrame_vkladki_raboshie_mesta_i_smeni : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_raboshie_mesta_i_smeni(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_рабочие_места_и_политика_замены(); }

    void Отобразить_содержание_вкладки_рабочие_места_и_политика_замены();
    // Enables the count list and the policy group as the state timer computes them.
    void Применить_состояние_управления(const Состояние_управления& с);

    // Handlers.
    void Таблица_названий_рабочих_мест_изменена(int wp, const QString& текст);
    void Комбинированный_список_количество_рабочих_мест_предприятияChange();
    void Выбор_политики_замены_рабочего_местаClick(int пункт);
    void Таблица_рабочих_днейDblClick(int row, int column);
    void Календарь_на_планируемый_месяцDblClick(const QDate& дата);

    QLabel* Надпись_таблица_названий_рабочих_мест;
    QTableWidget* Таблица_названий_рабочих_мест;
    QLabel* Надпись_количество_рабочих_мест;
    QComboBox* Комбинированный_список_количество_рабочих_мест_предприятия;
    QLabel* Надпись_не_путать;
    QGroupBox* Выбор_политики_замены_рабочего_места;
    QRadioButton* Политика_1;
    QRadioButton* Политика_2;
    QLabel* Надпись_таблица_рабочих_дней;
    ColorGrid* Таблица_рабочих_дней;
    QLabel* Надпись_календарь_на_планируемый_месяц;
    QCalendarWidget* Календарь_на_планируемый_месяц;

protected:
    QWidget* focusTarget() override;

private:
    // The constructor's parts, in the order of the tab.
    void Создать_названия_рабочих_мест(QVBoxLayout* левая);
    void Создать_количество_и_политику(QVBoxLayout* левая);
    void Создать_рабочие_дни(QHBoxLayout* слой);
    void Создать_календарь(QHBoxLayout* слой);
    void Подключить_обработчики();

    void Заполнить_таблицу_названий();
    void Заполнить_таблицу_рабочих_дней();
    // The colour of day d's cell (the current row shows darker when worked).
    void Раскрасить_день(int d);
    void Раскрасить_строки_названий();
    // Puts the radio group on the record's policy without running its handler.
    void Показать_политику();
    void Переключить_день(int d, bool из_сетки);

    QButtonGroup* группа_политики_;
};
