/*
 * Builds the page shared by the workplace and employee changes: a two-column list read from the
 * current group's month data, a label with the chosen entry and one action button. fill rebuilds
 * the list and clears the choice. Activating a name row calls Выбрать, which stores the row in
 * Выбранный and enables the button. The button hands that row to the subclass's Изменить, refills
 * the list when the change was carried out and shows the result's message. The four subclasses
 * differ only in captions, colours, the employee flag and which change Изменить performs.
 */
#include "plan_execution/ui/params_frames.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dialogs.h"
#include "core/core_state.h"
#include "core/row_labels.h"
#include "platform/exception_reporter.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/ui_text.h"

ParamsFrame::ParamsFrame(Вид вид, QWidget* parent)
    : ViewFrame(вид.вкладка, parent), вид_(std::move(вид)) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 6, 8, 6);
    Надпись_таблица = new QLabel(вид_.надпись_таблицы, body());
    Надпись_таблица->setFont(Шрифт_заголовка_вкладки());
    layout->addWidget(Надпись_таблица);

    auto* ряд = new QHBoxLayout;
    Таблица = new ColorGrid(body());
    // Employee lists use a wider number column and a narrower name column than workplace lists.
    const int ширина_номера = вид_.сотрудники ? 30 : 25;
    const int ширина_имени = вид_.сотрудники ? 136 : 242;
    Таблица->setColumnWidth(0, ширина_номера);
    Таблица->setColumnWidth(1, ширина_имени);
    Таблица->setFixedWidth(вид_.сотрудники ? 189 : 291);
    Таблица->setBodyTextIndent(6);
    // The spacing after the grid is 360 minus the margin 8 minus the grid's width: 163 pixels
    // beside the 189-pixel employee grid and 61 beside the 291-pixel workplace grid, never below
    // zero.
    ряд->addWidget(Таблица);
    // The chosen entry and the button stand 360 pixels from the frame's left edge.
    ряд->addSpacing(std::max(0, 360 - 8 - Таблица->width()));
    auto* справа = new QVBoxLayout;
    Надпись_выбора = new QLabel(вид_.надпись_выбора, body());
    Надпись_выбранного = new QLabel(body());
    QFont жирный = Надпись_выбранного->font();
    жирный.setBold(true);
    Надпись_выбранного->setFont(жирный);
    Кнопка = new QPushButton(вид_.кнопка, body());
    справа->addWidget(Надпись_выбора);
    справа->addWidget(Надпись_выбранного);
    справа->addSpacing(12);
    справа->addWidget(Кнопка, 0, Qt::AlignLeft);
    справа->addStretch(1);
    ряд->addLayout(справа);
    ряд->addStretch(1);
    layout->addLayout(ряд, 1);

    // Any activated body cell chooses its row; Выбрать itself rejects header presses and rows
    // beyond the count.
    connect(Таблица, &ColorGrid::bodyCellActivated, this, [this](int row, int) { Выбрать(row); });
    // Repaints on every current-row change, so the highlight follows both the keyboard and the
    // mouse.
    connect(Таблица->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Раскрасить(); });
    connect(Кнопка, &QPushButton::clicked, this, [this] { Кнопка_Click(); });
}

void ParamsFrame::prepareActivation() {
    ViewFrame::prepareActivation();
    // With cell (1,1) recorded as last pressed, the guard in Выбрать accepts an activation made
    // before any click on the page.
    Таблица->setLastPressed(1, 1);
}

QWidget* ParamsFrame::focusTarget() { return Таблица->bodyView(); }

// Clamped so that a negative count gives an empty list and an oversized one stops at the maximum;
// fill and Выбрать both rely on this range.
int ParamsFrame::Количество() const {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    return вид_.сотрудники ? std::clamp<int>(м.Количество_сотрудников, 0, МАКС_СОТРУДНИКОВ)
                           : std::clamp<int>(м.Количество_рабочих_мест, 0, МАКС_РАБОЧИХ_МЕСТ);
}

// r is 1-based, like the list rows; there is no bounds check, so callers keep r within
// 1..Количество().
std::string ParamsFrame::Имя(int r) const {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    return вид_.сотрудники ? м.ФИО_сотрудников[r].str() : м.Названия_рабочих_мест[r].str();
}

void ParamsFrame::fill() {
    Защищенно("Отображение_вкладки_изменения_параметров", [&] {
        const int n = Количество();
        // At least one body row plus the header, so an empty group still shows a grid: 0 entries
        // give 2 rows.
        ColorGridContent таблица(std::max(n, 1) + 1, 2, 1, 1);
        таблица.text(0, 1) = вид_.заголовок_имени;
        for (int r = 1; r <= n; ++r) {
            // Workplace numbers below 10 get two leading spaces so they line up with two-digit
            // ones: 7 becomes "  7", 12 stays "12".
            таблица.text(r, 0) = Текст(вид_.сотрудники ? Метка_строки_сотрудника(r)
                                                        : (r < 10 ? "  " : "") + std::to_string(r));
            таблица.text(r, 1) = Текст(Имя(r));
        }
        Таблица->setContent(std::move(таблица));
        // The choice is dropped on every refill because a row number may now point at another
        // entry.
        Очистить_выбор();
        Раскрасить();
    });
}

void ParamsFrame::Очистить_выбор() {
    Выбранный = 0;
    Надпись_выбранного->clear();
    Кнопка->setEnabled(false);
}

void ParamsFrame::Раскрасить() {
    const int текущая = Таблица->currentRow();
    // Row 0 is the header; only the name column of body rows is coloured.
    for (int r = 1; r < Таблица->rowCount(); ++r) Таблица->setFill(r, 1, r == текущая ? вид_.цвет_текущей : вид_.цвет);
}

void ParamsFrame::Выбрать(int r) {
    if (Таблица->lastPressedRow() < 1 || Таблица->lastPressedColumn() < 1) return;
    if (r < 1 || r > Количество()) return;
    Выбранный = r;
    Надпись_выбранного->setText(Текст(Имя(r)));
    Кнопка->setEnabled(true);
}

void ParamsFrame::Кнопка_Click() {
    if (Выбранный == 0) return;
    const int p = Выбранный;
    Защищенно("Кнопка_изменения_параметровClick", [&] {
        // The list is refilled only when the result reports the change done; the choice is cleared
        // either way, then the message of the result's kind is shown.
        const auto итог = Изменить(p);
        if (итог.выполнено) fill();
        Очистить_выбор();
        switch (итог.вид) {
            case Вид_сообщения_изменения::ошибка: Показать_ошибку(итог.текст); break;
            case Вид_сообщения_изменения::предупреждение: Показать_предупреждение(итог.текст); break;
            case Вид_сообщения_изменения::информация: Показать_информацию(итог.текст); break;
        }
    });
    // Focus returns to the list so the next choice can be made from the keyboard.
    Таблица->bodyView()->setFocus();
}

// The two colours are 0xRRGGBB values for the name column and the current row; false selects the
// workplace data.
TFrame_vkladki_uvelichenie_rabochih_mest::TFrame_vkladki_uvelichenie_rabochih_mest(QWidget* parent)
    : ParamsFrame({Вкладка::Увеличение_рабочих_мест, "Таблица со списком рабочих мест",
                                  QString(16, ' ') + "Название рабочего места",
                                  "Рабочее место перед которым будет добавлено новое:", "Добавить рабочее место",
                                  0xC9A6AC, 0x8A576D, false},
                                 parent) {}

TFrame_vkladki_umenshenie_rabochih_mest::TFrame_vkladki_umenshenie_rabochih_mest(QWidget* parent)
    : ParamsFrame({Вкладка::Уменьшение_рабочих_мест, "Таблица со списком рабочих мест",
                                  QString(16, ' ') + "Название рабочего места",
                                  "Рабочее место, выбранное для удаления:", "Удалить рабочее место", 0x40DA7F,
                                  0x448D34, false},
                                 parent) {}

// true selects the employee data, their row labels and the narrower name column.
TFrame_vkladki_rasshirenie_shtata::TFrame_vkladki_rasshirenie_shtata(QWidget* parent)
    : ParamsFrame({Вкладка::Расширение_штатов, "Таблица со списком сотрудников",
                                  "      ФИО сотрудника", "Выбранный сотрудник перед которым будет добавлен новый:",
                                  "Добавить сотрудника", 0x8BBD00, 0x369606, true},
                                 parent) {}

TFrame_vkladki_sokrashenie_shtata::TFrame_vkladki_sokrashenie_shtata(QWidget* parent)
    : ParamsFrame({Вкладка::Сокращение_штата, "Таблица со списком сотрудников",
                                  "      ФИО сотрудника", "Сотрудник, выбранный для удаления:", "Удалить сотрудника",
                                  0xFC9A09, 0xDE5402, true},
                                 parent) {}
