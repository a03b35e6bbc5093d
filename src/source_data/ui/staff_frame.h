#pragma once
// The source-data tab "Количество сотрудников". Left: the employee grid with
// number, name (edited in place) and the status columns (substitute, two days
// off only in a row, reduced time, one column per refused shift), toggled by
// a double click or Enter. Right: the vacation, sick-leave and reduced-time
// percentages, the group's normal weekly hours, the recommended count, the
// employee count with its fix button and the work-run and refusal options.
#include <QPixmap>
#include <string>

#include "core/ui/view_frame.h"
#include "source_data/staff_count.h"
#include "source_data/staff_statuses.h"

class ColorGrid;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
struct Состояние_управления;

class TFrame_vkladki_kolichestvo_sotrudnikov : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_kolichestvo_sotrudnikov(QWidget* parent = nullptr);

    void fill() override { Отобразить_содержание_вкладки_количество_сотрудников(); }

    // Refills the whole tab from the open month.
    void Отобразить_содержание_вкладки_количество_сотрудников();
    // The enabled state of the tab's controls from the main window's tick.
    void Применить_состояние_управления(const Состояние_управления& с);

    // Double click or Enter on a body cell of the employee grid.
    void Таблица_с_сотрудникамиDblClick(int row, int column);
    void Кнопка_всем_два_выходных_только_подрядClick();
    void Кнопка_подсчитать_рекомендованное_количество_сотрудниковClick();
    void Кнопка_зафиксировать_количество_сотрудниковClick();
    void Область_ввода_количество_сотрудниковChange();
    // The exit check of an edit; false when the focus must go back to it.
    bool Выход_из_поля(QLineEdit* поле);
    void Комбинированный_список_для_начального_значенияChange(int индекс);
    void Включатель_сократить_максимальное_количество_дней_НРClick();
    void Включатель_не_более_трех_дней_подрядClick();
    void Включатель_изменения_ограничений_отказов_от_сменClick();

    QLabel* Надпись_таблица_с_сотрудниками;
    ColorGrid* Таблица_с_сотрудниками;
    QPushButton* Кнопка_всем_два_выходных_только_подряд;

    QLabel* Надпись_продолжительность_отпуска;
    QLineEdit* Область_ввода_продолжительность_отпуска;
    QLabel* Надпись_процент_на_больничном;
    QLineEdit* Область_предположительный_процент_сотрудников_на_больничном;
    QLabel* Надпись_процент_сокращенных;
    QLineEdit* Область_процент_сотрудников_с_сокращенным_рабочим_временем;
    QLabel* Надпись_продолжительность_НРВ;
    QLineEdit* Область_ввода_продолжительность_нормального_рабочего_времени;
    QPushButton* Кнопка_подсчитать_рекомендованное_количество_сотрудников;
    QLabel* Надпись_минимум;
    QLabel* Надпись_рекомендовано;
    QLabel* Надпись_количество_сотрудников;
    QLineEdit* Область_ввода_количество_сотрудников;
    QPushButton* Кнопка_зафиксировать_количество_сотрудников;
    QLabel* Label1;

    QCheckBox* Включатель_сократить_максимальное_количество_дней_НР;
    QComboBox* Комбинированный_список_для_начального_значения;
    QCheckBox* Включатель_не_более_трех_дней_подряд;
    QCheckBox* Включатель_изменения_ограничений_отказов_от_смен;

    // The count at the first paint (what the fix button compares with).
    int Количество_при_первой_отрисовке() const { return количество_при_отрисовке_; }

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's parts, in the order of the tab.
    void Создать_таблицу_сотрудников(QHBoxLayout* layout);
    void Создать_правую_половину(QHBoxLayout* layout);
    void Создать_параметры_количества(QVBoxLayout* правая);
    void Создать_подсчет_количества(QVBoxLayout* правая);
    void Создать_опции_непрерывной_работы(QVBoxLayout* правая);
    void Подключить_обработчики();

    // Number and name columns, and the status cells, of every row.
    void Заполнить_номера_и_ФИО();
    void Перерисовать_строку(int e);
    void Перерисовать_все_строки();
    void Показать_опции_непрерывной_работы();
    void Сохранить_ФИО(int row, int column, const QString& text);
    тип_Параметры_количества Значения_полей() const;
    void Загрузить_картинки();

    тип_Столбцы_таблицы_сотрудников столбцы_;
    тип_Состояние_статусов состояние_статусов_;
    bool реакция_флажков_ = false;
    bool первая_отрисовка_ = false;
    int количество_при_отрисовке_ = 0;
    int счетчик_изменений_количества_ = 0;

    QPixmap Картинка_рожеца;
    QPixmap Картинка_сцепка_выходных;
    QPixmap Картинка_галочка;
    QPixmap Картинка_крестик;
    QPixmap Картинка_сцепка_с_отказом;
};
