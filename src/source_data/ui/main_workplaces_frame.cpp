/*
 * Shows and edits each employee's main and second workplace marks as a colour grid of workplaces
 * by employees, reading and writing Состояние_ядра.Данные_текущей_группы. The fill draws the whole
 * grid from Матрица_главных_рабочих_мест, and each later edit goes through a source_data helper
 * (toggle, clear a column, clear all) and then Отметить_правку_таблицы. After that, either one
 * cell and its two count texts are repainted or the tab is refilled. The cursor hook and
 * Цвет_ячейки work together: while the month is not computed, the current cell carries its own
 * colour, which is repainted whenever the cursor moves.
 */
#include "source_data/ui/main_workplaces_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/control_state.h"
#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "platform/colors.h"
#include "platform/ui/color_grid.h"
#include "core/row_labels.h"
#include "platform/ui/ui_text.h"
#include "source_data/main_workplaces.h"
#include "source_data/ui/grid_tab_parts.h"

namespace {

// Two fixed rows (employee names, then the header and per-employee counts) and three fixed columns
// (label, workplace name, count), so body cell (row, column) is workplace row - 1, employee column
// - 2; for example, (2, 3) is workplace 1, employee 1.
constexpr int ФИКСИРОВАННЫХ_СТРОК = 2;
constexpr int ФИКСИРОВАННЫХ_СТОЛБЦОВ = 3;
constexpr unsigned ЦВЕТ_БЕЗ_ОТМЕТКИ = platform::from_bgr(632749);
constexpr unsigned ЦВЕТ_НЕ_КОМПЕТЕНТЕН = platform::from_bgr(2893018);
constexpr unsigned ЦВЕТ_ГЛАВНОГО = platform::from_bgr(1078577);
constexpr unsigned ЦВЕТ_ВТОРОЙ_ОТМЕТКИ = platform::from_bgr(3860991);
// Used only for the cursor cell of a month whose schedule is not yet computed.
constexpr unsigned ЦВЕТ_ТЕКУЩЕЙ_ЯЧЕЙКИ = platform::from_bgr(1346433);

// The colour of a code; 0 (the grid's default) for a damaged one.
unsigned Цвет_кода(i32 код) {
    // The codes are the values of Матрица_главных_рабочих_мест; both callers treat a 0 result as
    // "leave the cell unfilled".
    switch (код) {
        case 0: return ЦВЕТ_БЕЗ_ОТМЕТКИ;
        case коды::НЕ_КОМПЕТЕНТЕН: return ЦВЕТ_НЕ_КОМПЕТЕНТЕН;
        case коды::ГЛАВНОЕ_МЕСТО: return ЦВЕТ_ГЛАВНОГО;
        case коды::ВТОРАЯ_ОТМЕТКА: return ЦВЕТ_ВТОРОЙ_ОТМЕТКИ;
        default: return 0;
    }
}

}  // namespace

TFrame_vkladki_tablisa_glavnih_rabochih_mest::TFrame_vkladki_tablisa_glavnih_rabochih_mest(QWidget* parent)
    : ViewFrame(Вкладка::Таблица_главных_рабочих_мест, parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);

    Надпись_таблица_главных_рабочих_мест_для_сотрудников = Надпись_на_верхней_панели(body(), layout);

    Таблица_главных_рабочих_мест = new ColorGrid(body());
    Таблица_главных_рабочих_мест->setDefaultColumnWidth(158);
    // Widths of the three fixed columns; every employee column takes the default of 158.
    for (auto [столбец, ширина] : {std::pair{0, 25}, {1, 242}, {2, 30}})
        Таблица_главных_рабочих_мест->setColumnWidth(столбец, ширина);
    layout->addWidget(Таблица_главных_рабочих_мест, 1);

    auto* нижняя = new QWidget(body());
    нижняя->setFixedHeight(60);
    auto* низ = new QHBoxLayout(нижняя);
    низ->setContentsMargins(0, 0, 0, 0);
    Кнопка_очистить_всю_таблицу = new QPushButton("Очистить всю таблицу главных рабочих мест", нижняя);
    Кнопка_очистить_всю_таблицу->setMinimumHeight(30);
    низ->addWidget(Кнопка_очистить_всю_таблицу);
    низ->addStretch(1);
    layout->addWidget(нижняя);

    Контекстное_меню_таблицы_главных_рабочих_мест = new QMenu(this);
    Пункт_контекстного_меню_очистить_столбец = Контекстное_меню_таблицы_главных_рабочих_мест->addAction(
        Значок_цвета(ЦВЕТ_БЕЗ_ОТМЕТКИ), "Очистить весь столбец от главных рабочих мест");
    // With a custom policy, the menu opens only through Показать_контекстное_меню, which checks
    // the guards first.
    Таблица_главных_рабочих_мест->bodyView()->setContextMenuPolicy(Qt::CustomContextMenu);

    using F = TFrame_vkladki_tablisa_glavnih_rabochih_mest;
    connect(Таблица_главных_рабочих_мест, &ColorGrid::bodyCellActivated, this, &F::Таблица_главных_рабочих_местDblClick);
    connect(Таблица_главных_рабочих_мест->bodyView(), &QWidget::customContextMenuRequested, this,
            &F::Показать_контекстное_меню);
    connect(Пункт_контекстного_меню_очистить_столбец, &QAction::triggered, this,
            &F::Пункт_контекстного_меню_очистить_столбецClick);
    connect(Кнопка_очистить_всю_таблицу, &QPushButton::clicked, this, &F::Кнопка_очистить_всю_таблицуClick);
    // Repaints both the cell the cursor leaves and the cell it reaches, so the current-cell colour
    // follows the cursor and the old cell gets its code colour back.
    Перекрашивать_при_перемещении_курсора(Таблица_главных_рабочих_мест, this, [this](int row, int column) {
        Перекрасить_ячейку(row, column);
    });
}

void TFrame_vkladki_tablisa_glavnih_rabochih_mest::prepareActivation() {
    ViewFrame::prepareActivation();
    // Points the last pressed cell at the first body cell, workplace 1 and employee 1, so the
    // column actions have a valid target before any press.
    Таблица_главных_рабочих_мест->setLastPressed(ФИКСИРОВАННЫХ_СТРОК, ФИКСИРОВАННЫХ_СТОЛБЦОВ);
}

QWidget* TFrame_vkladki_tablisa_glavnih_rabochih_mest::focusTarget() { return Таблица_главных_рабочих_мест->bodyView(); }

void TFrame_vkladki_tablisa_glavnih_rabochih_mest::Применить_состояние_управления(const Состояние_управления&) {}

unsigned TFrame_vkladki_tablisa_glavnih_rabochih_mest::Цвет_ячейки(int row, int column) const {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    // In a computed month the cursor cell shows its code colour like any other cell.
    if (!м.График_составлен && row == Таблица_главных_рабочих_мест->currentRow() &&
        column == Таблица_главных_рабочих_мест->currentColumn())
        return ЦВЕТ_ТЕКУЩЕЙ_ЯЧЕЙКИ;
    // Matrix indices are 1-based: row 2 gives workplace 1, column 3 gives employee 1.
    return Цвет_кода(м.Матрица_главных_рабочих_мест[row - 1][column - 2]);
}

// A damaged code keeps the grid's default colour.
void TFrame_vkladki_tablisa_glavnih_rabochih_mest::Перекрасить_ячейку(int row, int column) {
    if (const unsigned цвет = Цвет_ячейки(row, column))
        Таблица_главных_рабочих_мест->setFill(row, column, цвет);
    else
        Таблица_главных_рабочих_мест->clearFill(row, column);
}

void TFrame_vkladki_tablisa_glavnih_rabochih_mest::Отобразить_содержание_вкладки_таблица_главных_рабочих_мест() {
    Защищенно("Отобразить_содержание_вкладки_таблица_главных_рабочих_мест", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        // Only policy 2 uses this table; with any other policy, the grid and the button are hidden
        // and only the caption is set.
        const bool используется = м.Политика_замены_рабочих_мест == 2;
        Таблица_главных_рабочих_мест->setVisible(используется);
        Кнопка_очистить_всю_таблицу->setVisible(используется);
        if (!используется) {
            Надпись_таблица_главных_рабочих_мест_для_сотрудников->setText(
                Текст("В этом месяце таблица главных рабочих мест не использовалась" + Показ_текущего_месяца_и_года()));
            return;
        }
        Надпись_таблица_главных_рабочих_мест_для_сотрудников->setText(
            Текст("Таблица главных рабочих мест для сотрудников" + Показ_текущего_месяца_и_года()));
        Кнопка_очистить_всю_таблицу->setEnabled(!м.График_составлен);

        const int мест = м.Количество_рабочих_мест;
        const int сотрудников = м.Количество_сотрудников;
        // An out-of-range count throws before any grid is sized from it.
        if (мест < 0 || мест > МАКС_РАБОЧИХ_МЕСТ) throw platform::IndexOutOfRange(мест, 0, МАКС_РАБОЧИХ_МЕСТ);
        if (сотрудников < 0 || сотрудников > МАКС_СОТРУДНИКОВ)
            throw platform::IndexOutOfRange(сотрудников, 0, МАКС_СОТРУДНИКОВ);
        // Grid size is counts plus fixed lines, for example 5 workplaces and 10 employees give 7
        // rows by 13 columns.
        ColorGridContent таблица(мест + 2, сотрудников + 3, ФИКСИРОВАННЫХ_СТРОК, ФИКСИРОВАННЫХ_СТОЛБЦОВ);
        таблица.text(1, 1) = Текст(std::string(16, ' ') + "Название рабочего места");
        таблица.text(1, 2) = "Глв";
        for (int wp = 1; wp <= мест; ++wp) {
            таблица.text(wp + 1, 0) = Текст(Метка_дня(wp));
            таблица.text(wp + 1, 1) = Текст(м.Названия_рабочих_мест[wp].str());
            таблица.text(wp + 1, 2) = Текст(Метка_строки_сотрудника(Сотрудников_с_главным_местом(м, wp)));
        }
        for (int e = 1; e <= сотрудников; ++e) {
            таблица.text(0, e + 2) = Текст(std::to_string(e) + ".  " + м.ФИО_сотрудников[e].str());
            // The 21-space padding must match the text written by
            // Таблица_главных_рабочих_местDblClick, so a single-cell update looks the same as a
            // full fill.
            таблица.text(1, e + 2) = Текст(std::string(21, ' ') + std::to_string(Главных_мест_сотрудника(м, e)));
            for (int wp = 1; wp <= мест; ++wp)
                if (const unsigned цвет = Цвет_кода(м.Матрица_главных_рабочих_мест[wp][e]))
                    таблица.setFill(wp + 1, e + 2, цвет);
        }
        // setContent paints every cell with its code colour, so the current cell is repainted
        // afterwards to take the cursor colour again.
        Таблица_главных_рабочих_мест->setContent(std::move(таблица));
        Перекрасить_текущую_ячейку(Таблица_главных_рабочих_мест,
                                   [this](int row, int column) { Перекрасить_ячейку(row, column); });
    });
}

void TFrame_vkladki_tablisa_glavnih_rabochih_mest::Таблица_главных_рабочих_местDblClick(int row, int column) {
    Защищенно("Таблица_главных_рабочих_местDblClick", [&] {
        // Ignores activation before the tab has been filled and on the fixed rows or columns.
        if (Состояние_ядра.Вкладка_заполнена != 1 || !Таблица_главных_рабочих_мест->isBodyCell(row, column)) return;
        const int wp = row - 1;
        const int e = column - 2;
        auto& м = Состояние_ядра.Данные_текущей_группы;
        // The helper decides whether the cycle is allowed; its refusal is shown before the change
        // is checked, so a refused toggle still informs the user.
        const тип_Итог_правки итог = Переключить_главное_место(м, wp, e);
        Показать_отказ(итог.отказ);
        if (!итог.изменено) return;
        Отметить_правку_таблицы(м);
        if (м.Матрица_главных_рабочих_мест[wp][e] == 0) {
            // The incremental path below updates only this cell, this employee's count and this
            // workplace's count.
            refill();  // priorities were reset: the whole tab anew
            return;
        }
        Перекрасить_ячейку(row, column);
        // Row 1 of the column holds the employee's number of main places, and column 2 of the row
        // holds the workplace's employee label.
        Таблица_главных_рабочих_мест->setText(1, column,
                                             Текст(std::string(21, ' ') + std::to_string(Главных_мест_сотрудника(м, e))));
        Таблица_главных_рабочих_мест->setText(row, 2, Текст(Метка_строки_сотрудника(Сотрудников_с_главным_местом(м, wp))));
    });
}

bool TFrame_vkladki_tablisa_glavnih_rabochih_mest::Контекстное_меню_таблицы_главных_рабочих_местPopup() {
    return Меню_ячейки_разрешено(Таблица_главных_рабочих_мест, true);
}

void TFrame_vkladki_tablisa_glavnih_rabochih_mest::Показать_контекстное_меню(const QPoint& pos) {
    // customContextMenuRequested gives pos in viewport coordinates, so the position is mapped from
    // the viewport to global coordinates.
    if (Контекстное_меню_таблицы_главных_рабочих_местPopup())
        Контекстное_меню_таблицы_главных_рабочих_мест->exec(
            Таблица_главных_рабочих_мест->bodyView()->viewport()->mapToGlobal(pos));
}

void TFrame_vkladki_tablisa_glavnih_rabochih_mest::Пункт_контекстного_меню_очистить_столбецClick() {
    Защищенно("Пункт_контекстного_меню_очистить_столбецClick", [&] {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        // The last pressed column minus the two leading columns gives the employee; the guard
        // rejects a fixed column and a computed month.
        const int e = Таблица_главных_рабочих_мест->lastPressedColumn() - 2;
        if (e < 1 || e > м.Количество_сотрудников || м.График_составлен) return;
        if (!Спросить_да_нет("Вы действительно хотите очистить столбец " + std::to_string(e) +
                             "  от всех главных рабочих мест?",
                             Ответ_по_умолчанию::Нет))
            return;
        Очистить_столбец_главных_рабочих_мест(м, e);
        Отметить_правку_таблицы(м);
        refill();
    });
}

void TFrame_vkladki_tablisa_glavnih_rabochih_mest::Кнопка_очистить_всю_таблицуClick() {
    Защищенно("Кнопка_очистить_всю_таблицуClick", [&] {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        if (м.График_составлен) return;
        // When nothing is marked, the user is told so and no question is asked.
        if (!Есть_главные_рабочие_места(м)) {
            Таблица_главных_рабочих_мест->bodyView()->setFocus();
            Показать_информацию("Таблица главных рабочих мест уже полностью очищена.");
            return;
        }
        if (!Спросить_да_нет("Вы действительно хотите очистить всю таблицу от главных рабочих мест?",
                             Ответ_по_умолчанию::Нет)) return;
        Очистить_таблицу_главных_рабочих_мест(м);
        Отметить_правку_таблицы(м);
        refill();
        // Focus returns to the grid after the confirmation dialog and the refill.
        Таблица_главных_рабочих_мест->bodyView()->setFocus();
    });
}
