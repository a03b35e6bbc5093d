#pragma once
// The plan-execution tab "Табель": the group's composed months as a check
// list; the time sheet of the ticked months built into a grid (one month: the
// first half or the whole month; several months: one line per personnel
// number). The group's weekly normal hours are edited here too.
#include <string>
#include <vector>

// The month list keeps its entries by value; the type is complete in the source.

#include "core/ui/view_frame.h"

class ColorGrid;
struct ColorGridContent;
struct тип_Месяц_табеля;
struct тип_Пропуск_табеля;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class TFrame_vkladki_tabel : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_tabel(QWidget* parent = nullptr);
    ~TFrame_vkladki_tabel() override;

    void fill() override { Панель_вкладки_табель_для_контроляPaint(); }

    void Панель_вкладки_табель_для_контроляPaint();
    // Entry i (1-based) was ticked or unticked.
    void Список_флажков_вкладки_табельClickCheck(int i);
    void Кнопка_отметить_все_месяцыClick();
    void Группа_выбора_вкладки_табельClick();
    void Кнопка_изменитьClick();
    void Кнопка_сформировать_табельClick();

    std::vector<тип_Месяц_табеля> Месяцы_табеля;
    int Количество_отмеченных_месяцев = 0;
    int Группа_табеля = 1;
    std::string Показанная_недельная_продолжительность;
    bool Кнопка_отмечает_все_месяцы = true;
    bool Таблица_табеля_очищена = true;

    QLabel* Надпись_заголовок_таблицы;
    QPushButton* Кнопка_отметить_все_месяцы;
    QListWidget* Список_флажков_вкладки_табель;
    ColorGrid* Таблица_под_табель_вкладки_табель;
    QLineEdit* Поле_ввода_продолжительность_рабочего_времени_в_часах;
    QPushButton* Кнопка_изменить;
    QGroupBox* Группа_выбора_вкладки_табель;
    QRadioButton* Переключатель_первая_половина;
    QRadioButton* Переключатель_весь_месяц;
    QPushButton* Кнопка_сформировать_табель;

protected:
    QWidget* focusTarget() override;

private:
    void Очистка_таблицы_табеля();
    void Табель_за_один_месяц(int год, int месяц);
    void Табель_за_несколько_месяцев();
    // Colours the body of a built sheet in alternating columns.
    void Раскрасить_табель(ColorGridContent& таблица) const;
    void Отметить_все(bool отметить);
    // Takes the tick off the ticked months the sheet left out, so that the
    // list and the count show the months the sheet holds.
    void Снять_отметки_пропущенных(const std::vector<тип_Пропуск_табеля>& пропуски);
    void Обновить_доступность_выбора();
};
