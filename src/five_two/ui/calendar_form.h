#pragma once
// "Календарь на планируемый месяц" of the five-two window: a month calendar
// (weeks from Monday) of the shown month, shown modally and on top.
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

class TForma_kalendar_grafika : public QDialog {
    Q_OBJECT
public:
    explicit TForma_kalendar_grafika(QWidget* parent = nullptr);

    // The label and the calendar on the shown month.
    void FormActivate();

    QLabel* Надпись_календаря;
    QCalendarWidget* Календарь;
    QPushButton* Кнопка_закрыть;

protected:
    void showEvent(QShowEvent* event) override;
};

// "Планируемый месяц: январь  2027 г."
QString Надпись_календаря_графика_52(int год, int месяц);
