#pragma once
// What the modal forms of plan execution share: the content on the left and
// a help panel on the right that is hidden when the form opens; the help
// button and F1 toggle it (shown, the form is 260 pixels wider and the button
// reads "Убрать помощь"), a click into the help text gives the focus back to
// the form's grid, Esc closes the form from any of its controls. Each form
// lives for one modal run.
#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/month_record.h"
#include "core/ui/form_help.h"

class ColorGrid;
struct ColorGridContent;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QTextBrowser;
class QWidget;

class TForma_ispolneniya_plana : public QDialog {
    Q_OBJECT
public:
    QPushButton* Кнопка_помощь;
    QPushButton* Кнопка_закрыть;
    QTextBrowser* Область_вывода_помощи;

    bool Помощь_показана() const { return помощь_показана_; }
    // What the form does on show (called by showEvent, after centring it).
    virtual void FormShow() {}
    void Кнопка_помощьClick();
    void Кнопка_закрытьClick();

protected:
    // ширина: the form's width with the help hidden; сдвиг: how far the form
    // moves left while the help is shown.
    TForma_ispolneniya_plana(const QString& заголовок, std::string помощь, int ширина, int высота, QWidget* parent,
                           int сдвиг = 0);

    // The area the form puts its controls into.
    QWidget* Содержание() const { return содержание_; }
    // Loads the help text and hides the help panel (the start of FormShow).
    void Загрузить_помощь();
    // The control that takes the focus after the help toggles: the candidate
    // grid when the form has one, else null.
    virtual QWidget* Цель_фокуса();
    // Ends a column of controls with the help and close buttons at its foot.
    void Добавить_кнопки_помощи_и_закрытия(QVBoxLayout* слой);
    // Makes a grid the form's candidate grid: a click puts the current cell
    // into the name column, the Right arrow is swallowed, and a column
    // fitted to its names keeps as much room after a name as before it.
    void Установить_таблицу_кандидатов(ColorGrid* таблица);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string помощь_;
    int ширина_;
    int сдвиг_;
    QWidget* содержание_;
    QWidget* панель_помощи_;
    ColorGrid* таблица_кандидатов_ = nullptr;
    bool помощь_показана_ = false;
};

// What the marking forms share: the form's picture, a grid of rows to choose
// (double click or Enter toggles a row's mark), the lists "Начало выделения:"
// and "Окончание выделения:" of the month's days, "Выделить и закрыть" and the
// help and close buttons. A list refuses a start after the end (and an end
// before the start) with the form's message and goes back to its last choice.
class MarkingForm : public TForma_ispolneniya_plana {
    Q_OBJECT
public:
    static constexpr int ШИРИНА_КАРТИНКИ = 200;

    QLabel* Картинка_формы;
    QPushButton* Кнопка_выделить_и_закрыть;

    virtual void Кнопка_выделить_и_закрытьClick() = 0;
    // A day range was accepted by one of the lists in this run.
    bool Диапазон_принят() const { return диапазон_принят_; }

protected:
    // ширины_столбцов: the widths of the grid's first columns, the others are
    // 18 pixels wide; ширина_таблицы: the grid's own width.
    MarkingForm(const QString& заголовок, std::string помощь, int ширина, QWidget* parent,
                std::initializer_list<int> ширины_столбцов, int ширина_таблицы, const char* ошибка_начала,
                const char* ошибка_окончания);

    ColorGrid* Таблица_отметок() const { return таблица_; }
    QComboBox* Список_начала() const { return список_начала_; }
    QComboBox* Список_окончания() const { return список_окончания_; }
    // The grid's row was double-clicked (or Enter was pressed on it).
    virtual void Строка_активирована(int row, int column) = 0;
    // Repaints the rows after a change of the current row or of a mark.
    virtual void Раскрасить_строки() = 0;
    // Where the chosen days go (1-based).
    virtual int& Первый_день() = 0;
    virtual int& Последний_день() = 0;

    // Fills both lists with the days 1..дней and chooses the whole month.
    void Заполнить_списки_дней(int дней);
    // Puts строки into the grid with its first row current, fills the day
    // lists with the days 1..дней, paints the rows and focuses the grid.
    void Показать_строки(ColorGridContent строки, int дней);
    // Paints the rows: the current row's name in цвет_текущего, the others'
    // in цвет_имени; the mark column in цвет_отметки, with картинка on the
    // rows выбрана tells.
    void Раскрасить_строки_отметок(unsigned цвет_имени, unsigned цвет_текущего, unsigned цвет_отметки,
                                   const QPixmap& картинка, const std::function<bool(int)>& выбрана);
    // The list handlers.
    void Выбрать_начало(int item);
    void Выбрать_окончание(int item);
    QWidget* Цель_фокуса() override;

private:
    ColorGrid* таблица_;
    QComboBox* список_начала_;
    QComboBox* список_окончания_;
    const char* ошибка_начала_;
    const char* ошибка_окончания_;
    int элемент_начала_ = 0;
    int элемент_окончания_ = 0;
    bool диапазон_принят_ = false;
};

// Adds to a row of controls a grid with the given widths of its first columns
// (the others ширина_по_умолчанию wide) and a fixed width of its own.
ColorGrid* Добавить_таблицу(QWidget* parent, QHBoxLayout* слой, std::initializer_list<int> ширины_столбцов,
                            int ширина_по_умолчанию, int ширина_таблицы);
// Shows a program picture in a label, scaled to the width; a missing file
// leaves its name in the label.
void Показать_картинку(QLabel* label, const std::string& имя, int ширина);

// The controls of a plan-execution tab over the employee-by-day table: the
// caption, the table (numbers 30, names 136, days 25 pixels wide) and under
// it the marking and the clearing buttons and a criterion box.
struct Вкладка_по_дням {
    QLabel* надпись;
    ColorGrid* таблица;
    QPushButton* кнопка_выделения;
    QPushButton* кнопка_очистки;
    QCheckBox* флажок;
};
Вкладка_по_дням Построить_вкладку_по_дням(QWidget* body, const QString& текст_выделения, const QString& текст_флажка);
// Repaints, through раскрасить(e, d), the cell the table's current cell leaves
// and the one it enters (e = row, d = column - 1); сотрудник and день hold
// the current cell between moves. Faults are reported under имя.
void Следить_за_текущей_ячейкой(ColorGrid* таблица, QObject* владелец, const char* имя, int& сотрудник, int& день,
                                std::function<void(int, int)> раскрасить);

// The employee-by-day table of the plan-execution tabs: the name column, the
// day headers and the employees' rows; without a month file only its frame.
ColorGridContent Таблица_сотрудников_по_дням(const тип_Данные_группы_на_месяц& м, bool нет_файла);
// The bold font of the names and dates the forms show.
QFont Шрифт_значения();
// Day, month and year of a replacement as "07.03.2025".
QString Текст_даты_замены(int день, int месяц, int год);
// A caption line of a form's column and the bold value line under it.
QLabel* Подпись(const QString& текст, QWidget* parent, QVBoxLayout* слой);
QLabel* Значение(QWidget* parent, QVBoxLayout* слой);
