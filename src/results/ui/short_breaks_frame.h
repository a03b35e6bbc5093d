#pragma once
// The result tab "Укороченные перерывы": the places of the open month's
// schedule where an employee rests less than 12 hours between two shifts,
// from one day to the next and, when shifts were handed over, within a day.
#include <memory>
#include <string>

#include "core/ui/view_frame.h"
#include "results/short_breaks.h"

class ColorGrid;
class QLabel;
class QWidget;

class TFrame_vkladki_ukorochennie_pererivi : public ViewFrame {
    Q_OBJECT
public:
    explicit TFrame_vkladki_ukorochennie_pererivi(QWidget* parent = nullptr);
    ~TFrame_vkladki_ukorochennie_pererivi() override;

    void fill() override { Отобразить_содержание_вкладки_укороченные_перерывы(); }

    void Отобразить_содержание_вкладки_укороченные_перерывы();

    QLabel* Надпись_таблица_укороченных_междусменных_перерывов;
    QLabel* Надпись_минимальный_междусменный_перерыв;
    ColorGrid* Таблица_вкладки_укороченные_перерывы;
    // The same-day title and grid.
    QWidget* Панель_перерывов_в_тот_же_день;
    QLabel* Надпись_таблица_укороченных_в_тот_же_день;
    ColorGrid* Таблица_вкладки_укороченные_перерывы_в_тот_же_день;

protected:
    QWidget* focusTarget() override;

private:
    // The lists, sized once for the largest month.
    std::unique_ptr<тип_Список_укороченных_перерывов> Перерывы_между_днями_;
    std::unique_ptr<тип_Список_укороченных_перерывов> Перерывы_в_тот_же_день_;
};
