#pragma once
// The tab frames of the five-two window: source data (main data,
// availability and the vacation dialog), the five result views and the two
// print tabs. Each frame fills itself from the shown month's record when the
// window's fill protocol calls it.
#include <QDialog>
#include <QWidget>
#include <functional>

#include "five_two/five_two_tabs_table.h"

class ColorGrid;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFrame_vkladki_osnovnie_dannie_grafika_52 : public QWidget {
public:
    explicit TFrame_vkladki_osnovnie_dannie_grafika_52(QWidget* parent = nullptr);
    void Отображение_вкладки_основные_данные_для_графика_52();
    void Разрешить_ввод(bool да);

    ColorGrid* Таблица_с_сотрудниками_вкладки_основные_данные;
    QComboBox* Выпадающий_список_количество_сотрудников;
    QComboBox* Выпадающий_список_начало_работы;
    QComboBox* Выпадающий_список_время_окончания_работы;
    QButtonGroup* Переключатель_выбор_типа_недели;
    QButtonGroup* Переключатель_выбор_типа_составляемого_графика;
    QButtonGroup* Переключатель_время_обеденного_перерыва;

private:
    void Изменение_времени(int поле, int пункт);
    bool заполнено_ = false;
    bool возврат_ = false;
    int начало_ = 0, конец_ = 0, обед_ = 0;  // the choices to return to
};

class TFrame_vkladki_tablica_dostupnosti_grafika_52 : public QWidget {
public:
    explicit TFrame_vkladki_tablica_dostupnosti_grafika_52(QWidget* parent = nullptr);
    void Отображение_вкладки_таблица_доступности_графика_52();
    void Таблица_доступностиDblClick(int row, int column);
    void Разрешить_ввод(bool да);

    QLabel* Надпись;
    ColorGrid* Таблица_доступности;
    QPushButton* Кнопка_установить_для_одного_сотрудника;
};

class TForma_ustanovit_dlya_sotrudnika_grafika_52 : public QDialog {
public:
    explicit TForma_ustanovit_dlya_sotrudnika_grafika_52(QWidget* parent = nullptr);
    void Таблица_с_сотрудникамиDblClick();
    void Кнопка_установитьClick();

    QLabel* Картинка_формы;
    ColorGrid* Таблица_с_сотрудниками;
    QLabel* Надпись_с_ФИО_сотрудника;
    QLineEdit* Область_ввода_начало_отпуска;
    QLineEdit* Область_ввода_конец_отпуска;
    QPushButton* Кнопка_установить;
    QPushButton* Кнопка_закрыть;
    // Refreshes the availability grid after a vacation was set or reset.
    std::function<void()> После_установки;

private:
    void Раскрасить();
};

// The five result tabs and the two print tabs share one frame class per kind.
class TFrame_rezultaty_grafika_52 : public QWidget {
public:
    enum class Вид { сводный, ежедневный, профиль, очереди, отработанное };
    TFrame_rezultaty_grafika_52(Вид вид, QWidget* parent = nullptr);
    void Заполнить();
    void Выбрать_день(int row);

    Вид вид;
    QLabel* Надпись;
    QLabel* Надпись_дат = nullptr;
    ColorGrid* Таблица_с_датами = nullptr;
    ColorGrid* Таблица;
    ColorGrid* Таблица_ухода = nullptr;  // queues only
};

class TFrame_pechat_grafika_52 : public QWidget {
public:
    TFrame_pechat_grafika_52(bool руководитель, QWidget* parent = nullptr);
    void Заполнить();
    void DblClick(int row);
    void Кнопка_напечататьClick();

    bool руководитель;
    QLabel* Надпись;
    ColorGrid* Таблица;
    QPlainTextEdit* Область_вывода;
    QPushButton* Кнопка_напечатать;
};

// What the window puts in a tab's frame: the tab's own widget, how it fills
// itself, and (for the source-data tabs) how its inputs are enabled.
struct Содержимое_вкладки_52 {
    QWidget* виджет;
    std::function<void()> заполнить;
    std::function<void(bool)> разрешить_ввод;
};
// The content of that tab, without a parent.
Содержимое_вкладки_52 Создать_содержимое_вкладки_52(Вкладка_52 вкладка);
