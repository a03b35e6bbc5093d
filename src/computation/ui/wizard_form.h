#pragma once
// "Мастер составления простеньких графиков работы персонала": a modal window
// of nine steps that builds a simple task for the open month of the current
// group from a few answers and has it computed. Every answer goes straight
// into the month (and the catalog support record), and the main window's
// visible tab is refreshed behind the wizard.
#include <QDialog>
#include <chrono>
#include <functional>

#include "computation/exchange_client.h"
#include "core/personnel_numbers.h"

class QCloseEvent;
class QShowEvent;
class QStackedWidget;
class TFrame_master_001;
class TFrame_master_002;
class TFrame_master_003;
class TFrame_master_004;
class TFrame_master_005;
class TFrame_master_006;
class TFrame_master_007;
class TFrame_master_008;
class TFrame_master_009;

class TForma_master_sostavleniia_grafikov : public QDialog {
    Q_OBJECT
public:
    explicit TForma_master_sostavleniia_grafikov(QWidget* parent = nullptr);
    ~TForma_master_sostavleniia_grafikov() override;

    // Hooks of the main window: its first pages, its results (set by the main window).
    std::function<void()> На_первые_страницы;
    std::function<void()> На_результаты;
    // Whether the service can be reached at all (tested on the solve click).
    std::function<bool()> Проверка_сети;
    // New personnel numbers, as many as asked at once (Выдать_табельные_номера
    // by default).
    тип_Выдача_табельных_номеров Табельные_номера;
    // The time allowed for the whole exchange.
    std::chrono::milliseconds Предел_связи = ПРЕДЕЛ_ОБМЕНА;

    void FormShow();
    // false while the exchange runs or while the employee-count field, typed
    // in, does not hold a valid value (its check runs here and shows its error).
    bool FormCloseQuery();
    void FormClose();
    void Frame_master_0091Кнопка_закрой_меняClick();

    // Hides the visible step and shows step шаг (1..9).
    void Показать_шаг(int шаг);
    int Текущий_шаг() const;
    // Refreshes the main window's visible tab.
    void Обновить_главное_окно();

    TFrame_master_001* Frame_master_0011;
    TFrame_master_002* Frame_master_0021;
    TFrame_master_003* Frame_master_0031;
    TFrame_master_004* Frame_master_0041;
    TFrame_master_005* Frame_master_0051;
    TFrame_master_006* Frame_master_0061;
    TFrame_master_007* Frame_master_0071;
    TFrame_master_008* Frame_master_0081;
    TFrame_master_009* Frame_master_0091;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QStackedWidget* шаги_;
};

// The main window's command "Мастер составления графиков": creates the
// window, shows it modally and frees it.
void Показать_мастер_составления_графиков(QWidget* parent, std::function<void()> на_первые_страницы,
                                          std::function<void()> на_результаты);
