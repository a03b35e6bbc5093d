#pragma once
// The plan-execution tab "Журнал изменений графика": the open month's change
// journal, one row per record in file order. A double click or Space marks a
// row (the mark is stored in the record at once); "Удалить строку из журлала"
// or Delete removes the selected record after confirmation.
#include <QDialog>
#include <QPixmap>
#include <string>
#include <vector>

#include "core/ui/view_frame.h"

class ColorGrid;
class QLabel;
class QPushButton;

// The confirmation form of a deletion.
class TForma_udalit_zapis_v_gurnale : public QDialog {
    Q_OBJECT
public:
    // k: the row to delete (1-based, its record's position in the file).
    TForma_udalit_zapis_v_gurnale(const QString& строка, int k, QWidget* parent = nullptr);

    void Кнопка_подтвердить_удалениеClick();
    void Кнопка_отказатьсяClick();

    QLabel* Надпись_удаляемая_строка;
    QPushButton* Кнопка_подтвердить_удаление;
    QPushButton* Кнопка_отказаться;
    // Set by the confirmation: the row to select afterwards.
    int Выбранная_строка_после_удаления = 0;

private:
    int k_;
};

class TFrame_vkladki_gurnal_izmeneniy_grafika : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_gurnal_izmeneniy_grafika(QWidget* parent = nullptr);

    void fill() override { Отображение_вкладки_журнала_изменений_графика(); }

    void Отображение_вкладки_журнала_изменений_графика();
    // Sets Выбранная_строка_журнала from the grid after a fill.
    void Выбрать_строку_в_таблице();
    void Кнопка_удалить_строку_из_жулналаClick();
    // Toggles the mark of row r (double click, Space).
    void Таблица_журнала_изменений_графикаDblClick(int r);

    int Выбранная_строка_журнала = 1;
    std::vector<unsigned char> Отметки_строк_журнала;

    QLabel* Надпись_таблица_журнала_изменений_графика;
    ColorGrid* Таблица_журнала_изменений_графика;
    QPushButton* Кнопка_удалить_строку_из_жулнала;
    // The delete form of the last deletion (only while it is open).
    TForma_udalit_zapis_v_gurnale* Forma_udalit_zapis_v_gurnale = nullptr;

protected:
    void prepareActivation() override;
    QWidget* focusTarget() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Очистка_таблицы_журнала();
    void Заполнение_таблицы_журнала();
    void Удалить_выбранную_строку();
    // Row colours: the selected row dark, the others light; column 8 the mark.
    void Раскрасить_строки();

    QPixmap Картинка_телефон;
};
