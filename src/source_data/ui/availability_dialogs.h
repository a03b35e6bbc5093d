#pragma once
// The two modal dialogs of the availability tab. Both list the employees of
// the open month; a double click (or Enter) on a row selects the employee and
// a period of days is entered for him:
// - "Установка для сотрудников времени недоступности": a vacation and the
//   weekdays on which he refuses to work, tested against the month before
//   they stand (set before the month is computed);
// - "Установка сотрудников под замену (условные отпуска)": days under
//   replacement in a computed month.
// Esc closes either dialog; F1 and the help button show or hide the help.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

class ColorGrid;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;

// What the two dialogs share: the picture, the employee list, the name label,
// the two period edits, the set, help and close buttons and the help panel.
class TForma_sotrudnik_i_period : public QDialog {
    Q_OBJECT
public:
    QLabel* Картинка;
    ColorGrid* Таблица_с_сотрудниками;
    QLabel* Надпись_с_ФИО_сотрудника;
    QLineEdit* Область_ввода_начало_отпуска;
    QLineEdit* Область_ввода_конец_отпуска;
    QPushButton* Кнопка_установить;
    QPushButton* Кнопка_помощь;
    QPushButton* Кнопка_закрыть;
    QTextBrowser* Область_вывода_помощи;

    // The employee selected (0 = none).
    int Выбранный_сотрудник() const { return выбранный_; }
    bool Помощь_показана() const { return помощь_показана_; }

    // What the dialog does on show (called by showEvent; public for tests).
    virtual void FormShow();
    // Double click or Enter on an employee row.
    void Таблица_с_сотрудникамиDblClick(int row, int column);
    virtual void Кнопка_установитьClick() = 0;
    void Кнопка_помощьClick();
    void Кнопка_закрытьClick();

protected:
    struct Оформление {
        QString заголовок, картинка, помощь, надпись_начала, надпись_конца, кнопка;
        unsigned цвет_строки, цвет_текущей_строки;  // 0xRRGGBB
    };
    TForma_sotrudnik_i_period(const Оформление& оформление, QWidget* parent);

    virtual void Выбрать_сотрудника(int e) = 0;
    // The column under the edits where a dialog adds its own controls.
    QVBoxLayout* Панель_ввода() const { return панель_ввода_; }
    void Заполнить_таблицу();
    // Reads an edit; 0 when it is empty.
    static int Число(const QLineEdit* edit);
    static bool Пусто(const QLineEdit* edit);
    void Разрешить_ввод(bool можно);
    // Selection 0, name label and edits empty, edits and set button off.
    void Снять_выбор();
    // A period edit filled without the other: the error (the end's or the
    // start's text), focus to the empty one, false.
    bool Оба_края_или_ни_одного(const char* нет_конца, const char* нет_начала);

    int выбранный_ = 0;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's parts, left to right.
    void Создать_картинку_и_таблицу(QHBoxLayout* слой);
    void Создать_панель_ввода(QHBoxLayout* слой);
    void Создать_панель_помощи(QHBoxLayout* слой);
    void Подключить_обработчики();

    void Перекрасить_строки();

    Оформление оформление_;
    QWidget* панель_помощи_;
    QVBoxLayout* панель_ввода_;
    bool помощь_показана_ = false;
};

class TForma_ustanovit_dlya_sotrudnika : public TForma_sotrudnik_i_period {
    Q_OBJECT
public:
    explicit TForma_ustanovit_dlya_sotrudnika(QWidget* parent = nullptr);

    QGroupBox* Панель_группирования_дней_отказов_от_работы;
    QCheckBox* Флажок_понедельник;
    QCheckBox* Флажок_вторник;
    QCheckBox* Флажок_среда;
    QCheckBox* Флажок_четверг;
    QCheckBox* Флажок_пятница;
    QCheckBox* Флажок_суббота;
    QCheckBox* Флажок_воскресенье;
    // The boxes by weekday, [1..7] Monday..Sunday.
    std::array<QCheckBox*, 8> Флажки{};

    void FormShow() override;
    void Кнопка_установитьClick() override;
    // The click of the box of weekday w (1 = Monday).
    void Флажок_дня_недели_Click(int w);

protected:
    void Выбрать_сотрудника(int e) override;

private:
    // Selection 0, edits empty and off, every box unticked and off.
    void Сбросить_форму();
    int Отмеченных_дней() const;

    int нерабочих_дней_недели_ = 0;
    int отмечено_ = 0;
};

class TForma_ustanovit_cotrudnikov_pod_zamenu : public TForma_sotrudnik_i_period {
    Q_OBJECT
public:
    explicit TForma_ustanovit_cotrudnikov_pod_zamenu(QWidget* parent = nullptr);

    void FormShow() override;
    void Кнопка_установитьClick() override;

    // Rewrites the data section of the availability tab after a change.
    std::function<void()> Вывести_раздел_доступности;

protected:
    void Выбрать_сотрудника(int e) override;

private:
    bool были_дни_под_замену_ = false;
};
