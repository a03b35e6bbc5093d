#pragma once
// "Рассчет оптимального количество сотрудников": a small modal window that
// shows the recommended and the minimum employee count of the open month from
// its stored percentages and the group's weekly hours. It changes nothing.
#include <QDialog>

class QLabel;
class QPushButton;
class QShowEvent;
class QCloseEvent;

class TForma_optimalnoe_kolochestvo_sotrudnikov : public QDialog {
    Q_OBJECT
public:
    explicit TForma_optimalnoe_kolochestvo_sotrudnikov(QWidget* parent = nullptr);

    void FormShow();
    void FormClose();
    void Кнопка_закрытьClick();

    QLabel* Картинка_формы;
    QLabel* Надпись_оптимальное;
    QLabel* Значение_оптимальное;
    QLabel* Надпись_минимальное;
    QLabel* Значение_минимальное;
    QPushButton* Кнопка_закрыть;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};

// The main window's command "Оптимальное количество сотрудников".
void Показать_форму_оптимального_количества_сотрудников(QWidget* parent);
