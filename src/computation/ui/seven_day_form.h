#pragma once
// "Расчет классического графика  на 7 дней": the user types the need of each
// weekday; the form shows the smallest staff under the classic rotation (five
// working days, two consecutive days off), the employees on each pair of days
// off, the employees at work on each weekday and a one-week timetable. It
// keeps nothing but the need row, which stays between openings.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTableWidget;

class TForma_grafik_na_sem_dney : public QDialog {
    Q_OBJECT
public:
    explicit TForma_grafik_na_sem_dney(QWidget* parent = nullptr);

    // The picture beside the executable.
    static QString Путь_картинки();
    // Loads the picture into its frame; a missing or unreadable file leaves
    // the frame empty. Returns whether a picture was loaded.
    bool Загрузить_картинку(const QString& путь);

    void FormShow();
    void Кнопка_составить_графикClick();
    void Кнопка_закрой_меняClick();

    QLabel* Изображение_графика_семь_дней;
    QTableWidget* Таблица_потребности_в_официантах;
    QLineEdit* Поле_вывода_минимального_количества;
    QTableWidget* Таблица_разделение_официантов;
    QTableWidget* Таблица_план_выхода_на_работу_по_дням_недели;
    QTableWidget* Таблица_графика_рабоы_на_неделю;
    QPushButton* Кнопка_составить_график;
    QPushButton* Кнопка_закрой_меня;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Очистить_результаты();
};

// The main window's command: shows the form modally (one instance, created on
// first use, so the need row is kept between openings).
void Показать_форму_графика_на_7_дней(QWidget* parent);
