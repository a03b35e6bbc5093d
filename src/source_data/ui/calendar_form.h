#pragma once
// The modeless window "Календарь на планируемый месяц": a month calendar of
// the open month that stays on top while the user works in the main window.
// While it is open the main window does not close (Календарь_открыт).
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

class TForma_kalendar_na_planiruemiy_mesyac : public QDialog {
    Q_OBJECT
public:
    explicit TForma_kalendar_na_planiruemiy_mesyac(QWidget* parent = nullptr);

    // The label and the calendar on the planned month; focus to "Закрыть".
    void FormActivate();
    void Кнопка_календаря_закрытьClick();

    QLabel* Надпись_формы_календарь_на_планируемый_месяц;
    QCalendarWidget* Календарь_на_планируемый_месяц_панели;
    QPushButton* Кнопка_календаря_закрыть;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};
