#pragma once
// The modal dialog "Создание шаблона для разметки таблицы потребности в
// сотрудниках": the weekly need template (weekdays by shifts) with the
// workplace list whose colour column shows the chosen template cell; a double
// click (or Enter) on a workplace toggles its template need.
#include <QDialog>

class ColorGrid;
class QLabel;
class QPushButton;
class QTextBrowser;

class TForma_Shablon : public QDialog {
    Q_OBJECT
public:
    explicit TForma_Shablon(QWidget* parent = nullptr);

    // Handlers.
    void FormShow();
    void Таблица_рабочих_мест_формы_шаблонDblClick(int row, int column);
    void Кнопка_помощьClick();

    // Recounts the template grid; repaints the colour column.
    void Перерисовка_таблицы_потребности_в_сотрудниках_шаблона();
    void Перерисовка_цветной_таблицы_рабочих_мест_шаблона();

    bool Помощь_открыта() const { return помощь_открыта_; }

    QLabel* Изображение_формы_шаблон;
    QLabel* Надпись_таблица_рабочих_мест;
    ColorGrid* Таблица_рабочих_мест_формы_шаблон;
    QLabel* Надпись_таблица_недельной_потребности;
    ColorGrid* Таблица_потребности_в_сотрудниках_формы_шаблон;
    QPushButton* Кнопка_помощь;
    QPushButton* Кнопка_закрыть;
    QWidget* Панель_помощи_формы_шаблон;
    QTextBrowser* Область_вывода_помощи_формы_шаблон;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Показать_помощь(bool открыть);

    bool помощь_открыта_ = false;
};
