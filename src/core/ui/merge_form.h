#pragma once
// "Объединение графиков разных групп сотрудников": the check list of the
// groups whose months can be merged, "Выделить все" and "Объединить отмеченные
// графики". The merge itself is logic (core/merged_schedules.h); the main
// window's part of it comes in as actions.
#include <QDialog>

#include "core/merged_schedules.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TForma_obedenit_grafiki : public QDialog {
    Q_OBJECT
public:
    explicit TForma_obedenit_grafiki(Действия_окна_объединения окно, QWidget* parent = nullptr);

    void FormShow();
    void Список_групп_сотрудниковClickCheck(QListWidgetItem* item);
    void Кнопка_выделить_всеClick();
    void Кнопка_объединить_отмеченные_графикиClick();

    // The slot of list item i (0-based).
    static int Группа_элемента(int i) { return i + 1; }
    // What the last "Объединить отмеченные графики" ended with.
    Итог_объединения Последний_итог() const { return итог_; }

    QLabel* Картинка_формы;
    QLabel* Надпись;
    QLabel* Label1;
    QListWidget* Список_групп_сотрудников;
    QPushButton* Кнопка_выделить_все;
    QPushButton* Кнопка_объединить_отмеченные_графики;
    QPushButton* Кнопка_закрыть;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Поставить_отметку(int i, bool отмечен);
    void Разрешить_выбор(bool разрешить);

    Действия_окна_объединения окно_;
    Итог_объединения итог_ = Итог_объединения::Мало_групп;
};

// The main window's command "Объединить графики групп": the window is made,
// shown modally and released; the tab analyses rest meanwhile.
void Показать_форму_объединить_графики(QWidget* parent, Действия_окна_объединения окно);
