#pragma once
// The four pages of "Изменение параметров": a workplace or an employee added
// before the one chosen in the list, or the chosen one removed. The four share
// one layout: the list on the left (number and name), the chosen entry, its
// button. A double click or Enter in the list chooses; the button carries the
// change out on the open month and reports it.
#include <string>

#include "core/ui/view_frame.h"
#include "plan_execution/parameter_changes.h"

class ColorGrid;
class QLabel;
class QPushButton;

class ParamsFrame : public ViewFrame {
    Q_OBJECT
public:
    struct Вид {
        Вкладка вкладка;  // its tab name, picture and help text
        QString надпись_таблицы, заголовок_имени, надпись_выбора, кнопка;
        unsigned цвет, цвет_текущей;  // 0xRRGGBB of the name column
        bool сотрудники;              // employees, else workplaces
    };
    ParamsFrame(Вид вид, QWidget* parent);

    void fill() override;

    // Chooses row r of the list (1..count).
    void Выбрать(int r);
    // The button: the change on the chosen entry.
    void Кнопка_Click();

    int Выбранный = 0;
    QLabel* Надпись_таблица = nullptr;
    ColorGrid* Таблица = nullptr;
    QLabel* Надпись_выбора = nullptr;
    QLabel* Надпись_выбранного = nullptr;
    QPushButton* Кнопка = nullptr;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;
    virtual тип_Итог_изменения_параметров Изменить(int p) = 0;

private:
    int Количество() const;
    std::string Имя(int r) const;
    void Очистить_выбор();
    void Раскрасить();

    Вид вид_;
};

class TFrame_vkladki_uvelichenie_rabochih_mest : public ParamsFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_uvelichenie_rabochih_mest(QWidget* parent = nullptr);

protected:
    тип_Итог_изменения_параметров Изменить(int p) override { return Добавить_рабочее_место(p); }
};

class TFrame_vkladki_umenshenie_rabochih_mest : public ParamsFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_umenshenie_rabochih_mest(QWidget* parent = nullptr);

protected:
    тип_Итог_изменения_параметров Изменить(int p) override { return Удалить_рабочее_место(p); }
};

class TFrame_vkladki_rasshirenie_shtata : public ParamsFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_rasshirenie_shtata(QWidget* parent = nullptr);

protected:
    тип_Итог_изменения_параметров Изменить(int p) override { return Добавить_сотрудника(p); }
};

class TFrame_vkladki_sokrashenie_shtata : public ParamsFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_sokrashenie_shtata(QWidget* parent = nullptr);

protected:
    тип_Итог_изменения_параметров Изменить(int p) override { return Удалить_сотрудника(p); }
};
