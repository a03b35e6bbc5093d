/*
 * Shows and edits the competence matrix of the open month's group as a coloured grid, and offers a
 * dialog that lists the competence check report. Workplace wp sits in grid row wp + 1 and employee
 * e in column e + 3, so a body cell (row, column) stands for Матрица_компетентности[row −
 * 1][column − 3]. A double click toggles one cell and updates only that cell and its two counts.
 * Painting a column or the whole table rebuilds the grid through refill. Each edit is recorded
 * with Отметить_правку_таблицы, and each of the two option boxes also clears
 * Исходные_данные_проверены.
 */
#include "source_data/ui/competence_frame.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/control_state.h"
#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "platform/ui/color_grid.h"
#include "core/row_labels.h"
#include "platform/ui/ui_text.h"
#include "source_data/competence_table.h"
#include "source_data/correction_cascade.h"
#include "source_data/ui/grid_tab_parts.h"

namespace {

// Row 0 holds the employee labels and row 1 the headings and per-employee counts; columns 0 to 3
// hold the workplace number, name, minimum (Мин.) and the count from Компетентных_на_месте (Нал.).
constexpr int ФИКСИРОВАННЫХ_СТРОК = 2;
constexpr int ФИКСИРОВАННЫХ_СТОЛБЦОВ = 4;
// A cell gets the second colour only when the matrix holds коды::НЕ_КОМПЕТЕНТЕН; any other code
// gets the first.
constexpr unsigned ЦВЕТ_КОМПЕТЕНТЕН = 0x01675A;
constexpr unsigned ЦВЕТ_НЕ_КОМПЕТЕНТЕН = 0xDA242C;
// Fill of the grid's current cell while no schedule has been made.
constexpr unsigned ЦВЕТ_ТЕКУЩЕЙ_ЯЧЕЙКИ = 0x809ED0;

// Employee heading: for e = 3 it is "3.  " followed by the name.
QString Метка_сотрудника(const тип_Данные_группы_на_месяц& м, int e) {
    return Текст(std::to_string(e) + ".  " + м.ФИО_сотрудников[e].str());
}

// The number from Мест_сотрудника placed after 21 spaces: n = 5 becomes 21 spaces and "5".
QString Количество_мест_сотрудника(int n) { return Текст(std::string(21, ' ') + std::to_string(n)); }

}  // namespace

TForma_proverka_tablici_kompetentnosti::TForma_proverka_tablici_kompetentnosti(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Проверка таблицы компетентности");
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    Область_вывода_проверки = new QTextEdit(this);
    Область_вывода_проверки->setReadOnly(true);
    Область_вывода_проверки->setLineWrapMode(QTextEdit::WidgetWidth);
    QFont шрифт("Tahoma");
    шрифт.setPixelSize(13);
    Область_вывода_проверки->setFont(шрифт);
    layout->addWidget(Область_вывода_проверки, 1);
    auto* низ = new QHBoxLayout;
    низ->addStretch(1);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    Кнопка_закрыть->setMinimumWidth(110);
    Кнопка_закрыть->setDefault(true);
    низ->addWidget(Кнопка_закрыть);
    layout->addLayout(низ);
    connect(Кнопка_закрыть, &QPushButton::clicked, this, &TForma_proverka_tablici_kompetentnosti::Кнопка_закрытьClick);
}

void TForma_proverka_tablici_kompetentnosti::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The report is rebuilt on every showing from the current group's data, its strings joined with
// newlines.
void TForma_proverka_tablici_kompetentnosti::FormShow() {
    Защищенно("FormShow", [&] {
        Область_вывода_проверки->clear();
        QStringList строки;
        for (const auto& s : Отчет_проверки_таблицы_компетентности(Состояние_ядра.Данные_текущей_группы))
            строки << Текст(s);
        Область_вывода_проверки->setPlainText(строки.join('\n'));
    });
}

void TForma_proverka_tablici_kompetentnosti::Кнопка_закрытьClick() { accept(); }

TFrame_vkladki_tablisa_kompetentnosti::TFrame_vkladki_tablisa_kompetentnosti(QWidget* parent)
    : ViewFrame(Вкладка::Таблица_компетентности, parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 0, 8, 6);
    layout->setSpacing(6);

    Надпись_таблица_компетентности = Надпись_на_верхней_панели(body(), layout);

    Таблица_компетентности = new ColorGrid(body());
    // Employee columns get the default width; the four fixed columns are sized one by one.
    Таблица_компетентности->setDefaultColumnWidth(158);
    for (auto [столбец, ширина] : {std::pair{0, 25}, {1, 242}, {2, 35}, {3, 35}})
        Таблица_компетентности->setColumnWidth(столбец, ширина);
    layout->addWidget(Таблица_компетентности, 1);

    // Below the grid: the buttons in one row, the options under them.
    auto* нижняя = new QWidget(body());
    auto* низ = new QVBoxLayout(нижняя);
    низ->setContentsMargins(0, 0, 0, 0);
    низ->setSpacing(6);
    auto* кнопки = new QHBoxLayout;
    кнопки->setSpacing(8);
    Кнопка_закрасить_все_зеленым = new QPushButton("Закрасить все зеленым", нижняя);
    Кнопка_закрасить_все_красным = new QPushButton("Закрасить все красным", нижняя);
    Кнопка_проверить_правильность_таблицы_компетентности =
        new QPushButton("Проверить правильность таблицы компетентности", нижняя);
    кнопки->addWidget(Кнопка_закрасить_все_зеленым);
    кнопки->addWidget(Кнопка_закрасить_все_красным);
    кнопки->addStretch(1);
    кнопки->addWidget(Кнопка_проверить_правильность_таблицы_компетентности);
    низ->addLayout(кнопки);
    Область_группирования_дополнительные_опции = new QGroupBox("Дополнительные опции", нижняя);
    auto* опции = new QVBoxLayout(Область_группирования_дополнительные_опции);
    опции->setContentsMargins(8, 4, 8, 4);
    Флажок_сократить_минимальное_количество_сотрудников = new QCheckBox(
        "Сократить минимальное количество сотрудников на одно рабочее место",
        Область_группирования_дополнительные_опции);
    Флажок_отмены_проверки_на_связность_графа = new QCheckBox(
        "Отменить проверку на связность графа таблицы компетентности", Область_группирования_дополнительные_опции);
    опции->addWidget(Флажок_сократить_минимальное_количество_сотрудников);
    опции->addWidget(Флажок_отмены_проверки_на_связность_графа);
    auto* строка_опций = new QHBoxLayout;
    строка_опций->addWidget(Область_группирования_дополнительные_опции);
    строка_опций->addStretch(1);
    низ->addLayout(строка_опций);
    layout->addWidget(нижняя);

    Контекстное_меню_таблицы_компетентности = new QMenu(this);
    Пункт_всплывающего_меню_закрасить_столбец_зеленым = Контекстное_меню_таблицы_компетентности->addAction(
        Значок_цвета(ЦВЕТ_КОМПЕТЕНТЕН), "Закрасить весь столбец зеленым");
    Пункт_всплывающего_меню_закрасить_столбец_красным = Контекстное_меню_таблицы_компетентности->addAction(
        Значок_цвета(ЦВЕТ_НЕ_КОМПЕТЕНТЕН), "Закрасить весь столбец красным");
    // The body view emits customContextMenuRequested instead of showing a menu of its own, so
    // Показать_контекстное_меню decides whether the menu opens.
    Таблица_компетентности->bodyView()->setContextMenuPolicy(Qt::CustomContextMenu);

    using F = TFrame_vkladki_tablisa_kompetentnosti;
    connect(Таблица_компетентности, &ColorGrid::bodyCellActivated, this, &F::Таблица_компетентностиDblClick);
    connect(Таблица_компетентности->bodyView(), &QWidget::customContextMenuRequested, this,
            &F::Показать_контекстное_меню);
    connect(Пункт_всплывающего_меню_закрасить_столбец_зеленым, &QAction::triggered, this,
            &F::Пункт_всплывающего_меню_закрасить_столбец_зеленымClick);
    connect(Пункт_всплывающего_меню_закрасить_столбец_красным, &QAction::triggered, this,
            &F::Пункт_всплывающего_меню_закрасить_столбец_краснымClick);
    connect(Кнопка_закрасить_все_зеленым, &QPushButton::clicked, this, &F::Кнопка_закрасить_все_зеленымClick);
    connect(Кнопка_закрасить_все_красным, &QPushButton::clicked, this, &F::Кнопка_закрасить_все_краснымClick);
    connect(Кнопка_проверить_правильность_таблицы_компетентности, &QPushButton::clicked, this,
            &F::Кнопка_проверить_правильность_таблицы_компетентностиClick);
    connect(Флажок_отмены_проверки_на_связность_графа, &QCheckBox::clicked, this,
            &F::Флажок_отмены_проверки_на_связность_графаClick);
    connect(Флажок_сократить_минимальное_количество_сотрудников, &QCheckBox::clicked, this,
            &F::Флажок_сократить_минимальное_количество_сотрудниковClick);
    // The callback recolours a cell from Цвет_ячейки, which gives the current cell the highlight
    // colour.
    Перекрашивать_при_перемещении_курсора(Таблица_компетентности, this, [this](int row, int column) {
        Перекрасить_ячейку(row, column);
    });
}

void TFrame_vkladki_tablisa_kompetentnosti::prepareActivation() {
    ViewFrame::prepareActivation();
    // Starts the last-pressed cell at the first body cell, row 2 column 4 (workplace 1, employee
    // 1), so column painting has a valid column before any click.
    Таблица_компетентности->setLastPressed(ФИКСИРОВАННЫХ_СТРОК, ФИКСИРОВАННЫХ_СТОЛБЦОВ);
}

QWidget* TFrame_vkladki_tablisa_kompetentnosti::focusTarget() { return Таблица_компетентности->bodyView(); }

void TFrame_vkladki_tablisa_kompetentnosti::Применить_состояние_управления(const Состояние_управления&) {}

// While no schedule has been made the current cell shows the highlight colour; otherwise the
// matrix decides: row 3, column 5 reads Матрица_компетентности[2][2].
unsigned TFrame_vkladki_tablisa_kompetentnosti::Цвет_ячейки(int row, int column) const {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    if (!м.График_составлен && row == Таблица_компетентности->currentRow() &&
        column == Таблица_компетентности->currentColumn())
        return ЦВЕТ_ТЕКУЩЕЙ_ЯЧЕЙКИ;
    return м.Матрица_компетентности[row - 1][column - 3] == коды::НЕ_КОМПЕТЕНТЕН ? ЦВЕТ_НЕ_КОМПЕТЕНТЕН
                                                                                : ЦВЕТ_КОМПЕТЕНТЕН;
}

void TFrame_vkladki_tablisa_kompetentnosti::Перекрасить_ячейку(int row, int column) {
    Таблица_компетентности->setFill(row, column, Цвет_ячейки(row, column));
}

void TFrame_vkladki_tablisa_kompetentnosti::Отобразить_содержание_вкладки_таблица_компетентности() {
    Защищенно("Отобразить_содержание_вкладки_таблица_компетентности", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        Надпись_таблица_компетентности->setText(Текст("Таблица компетентности" + Показ_текущего_месяца_и_года()));
        // The check button is shown only when Есть_отказы_от_смен is 1, and usable only before a
        // schedule is made.
        Кнопка_проверить_правильность_таблицы_компетентности->setVisible(м.Есть_отказы_от_смен == 1);
        const bool составлен = м.График_составлен != 0;
        const bool первый = Место_открытого_месяца().первый_месяц_группы;
        Кнопка_проверить_правильность_таблицы_компетентности->setEnabled(!составлен);
        // Both options are disabled once a schedule is made and while Режим_два_через_два is 1.
        for (auto* флажок :
             {Флажок_отмены_проверки_на_связность_графа, Флажок_сократить_минимальное_количество_сотрудников})
            флажок->setEnabled(!составлен && м.Режим_два_через_два != 1);
        // Painting the whole table is allowed only in the group's first month and before a
        // schedule is made; the context menu follows the same enabled state.
        for (auto* кнопка : {Кнопка_закрасить_все_зеленым, Кнопка_закрасить_все_красным})
            кнопка->setEnabled(!составлен && первый);
        Флажок_отмены_проверки_на_связность_графа->setChecked(м.Отменить_проверку_на_связность_графа != 0);
        Флажок_сократить_минимальное_количество_сотрудников->setChecked(
            м.Сократить_минимальное_количество_сотрудников != 0);

        const int мест = м.Количество_рабочих_мест;
        const int сотрудников = м.Количество_сотрудников;
        // Both sizes are checked before they size the grid and index the name and matrix arrays; a
        // value out of range throws instead.
        if (мест < 0 || мест > МАКС_РАБОЧИХ_МЕСТ) throw platform::IndexOutOfRange(мест, 0, МАКС_РАБОЧИХ_МЕСТ);
        if (сотрудников < 0 || сотрудников > МАКС_СОТРУДНИКОВ)
            throw platform::IndexOutOfRange(сотрудников, 0, МАКС_СОТРУДНИКОВ);
        // One minimum for all workplaces, kept so Обновить_столбцы_минимума can refresh it later.
        Минимум_на_место_ = Минимум_компетентных_на_место(м);

        // Two rows and four columns more than the data: 5 workplaces and 10 employees give a 7 by
        // 14 grid.
        ColorGridContent таблица(мест + 2, сотрудников + 4, ФИКСИРОВАННЫХ_СТРОК, ФИКСИРОВАННЫХ_СТОЛБЦОВ);
        таблица.text(1, 1) = Текст(std::string(16, ' ') + "Название рабочего места");
        таблица.text(1, 2) = " Мин.";
        таблица.text(1, 3) = " Нал.";
        for (int wp = 1; wp <= мест; ++wp) {
            // The workplace number is drawn with Метка_дня.
            таблица.text(wp + 1, 0) = Текст(Метка_дня(wp));
            таблица.text(wp + 1, 1) = Текст(м.Названия_рабочих_мест[wp].str());
            таблица.text(wp + 1, 2) = Текст(Метка_строки_сотрудника(Минимум_на_место_));
            таблица.text(wp + 1, 3) = Текст(Метка_строки_сотрудника(Компетентных_на_месте(м, wp)));
        }
        for (int e = 1; e <= сотрудников; ++e) {
            таблица.text(0, e + 3) = Метка_сотрудника(м, e);
            таблица.text(1, e + 3) = Количество_мест_сотрудника(Мест_сотрудника(м, e));
            for (int wp = 1; wp <= мест; ++wp)
                таблица.setFill(wp + 1, e + 3,
                                м.Матрица_компетентности[wp][e] == коды::НЕ_КОМПЕТЕНТЕН ? ЦВЕТ_НЕ_КОМПЕТЕНТЕН
                                                                                       : ЦВЕТ_КОМПЕТЕНТЕН);
        }
        Таблица_компетентности->setContent(std::move(таблица));
        // setContent replaces all fills, so the current cell's highlight is painted again.
        Перекрасить_текущую_ячейку(Таблица_компетентности,
                                   [this](int row, int column) { Перекрасить_ячейку(row, column); });
    });
}

// Rewrites the cell, the employee's count in row 1 and the workplace's Нал. value in place of a
// full rebuild.
void TFrame_vkladki_tablisa_kompetentnosti::Обновить_ячейку(int wp, int e) {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    Перекрасить_ячейку(wp + 1, e + 3);
    Таблица_компетентности->setText(1, e + 3, Количество_мест_сотрудника(Мест_сотрудника(м, e)));
    Таблица_компетентности->setText(wp + 1, 3, Текст(Метка_строки_сотрудника(Компетентных_на_месте(м, wp))));
}

// Used after the reducing option changes: recomputes the shared minimum and rewrites Мин. and Нал.
// for every workplace row.
void TFrame_vkladki_tablisa_kompetentnosti::Обновить_столбцы_минимума() {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    Минимум_на_место_ = Минимум_компетентных_на_место(м);
    for (int wp = 1; wp <= м.Количество_рабочих_мест; ++wp) {
        Таблица_компетентности->setText(wp + 1, 2, Текст(Метка_строки_сотрудника(Минимум_на_место_)));
        Таблица_компетентности->setText(wp + 1, 3, Текст(Метка_строки_сотрудника(Компетентных_на_месте(м, wp))));
    }
}

void TFrame_vkladki_tablisa_kompetentnosti::Таблица_компетентностиDblClick(int row, int column) {
    Защищенно("Таблица_компетентностиDblClick", [&] {
        // Ignored until the tab has been filled, and on fixed cells.
        if (Состояние_ядра.Вкладка_заполнена != 1 || !Таблица_компетентности->isBodyCell(row, column)) return;
        const int wp = row - 1;
        const int e = column - 3;
        auto& м = Состояние_ядра.Данные_текущей_группы;
        // Переключить_компетентность decides on the change; a refusal is shown even when nothing
        // changed, and without a change nothing is recorded or repainted.
        const тип_Итог_правки итог = Переключить_компетентность(м, wp, e);
        Показать_отказ(итог.отказ);
        if (!итог.изменено) return;
        // The edit is recorded before the grid shows it.
        Отметить_правку_таблицы(м);
        Обновить_ячейку(wp, e);
    });
}

// Column painting goes with the paint-all buttons: nothing while they are disabled.
bool TFrame_vkladki_tablisa_kompetentnosti::Контекстное_меню_таблицы_компетентностиPopup() {
    return Меню_ячейки_разрешено(Таблица_компетентности, Кнопка_закрасить_все_зеленым->isEnabled());
}

// pos arrives in viewport coordinates and is mapped to the screen for exec.
void TFrame_vkladki_tablisa_kompetentnosti::Показать_контекстное_меню(const QPoint& pos) {
    if (Контекстное_меню_таблицы_компетентностиPopup())
        Контекстное_меню_таблицы_компетентности->exec(Таблица_компетентности->bodyView()->viewport()->mapToGlobal(pos));
}

// Many cells change at once, so the whole tab is rebuilt through refill and focus goes back to the
// grid.
void TFrame_vkladki_tablisa_kompetentnosti::После_закраски() {
    Отметить_правку_таблицы(Состояние_ядра.Данные_текущей_группы);
    refill();
    Таблица_компетентности->bodyView()->setFocus();
}

void TFrame_vkladki_tablisa_kompetentnosti::Закрасить_столбец(bool зеленым) {
    Защищенно(зеленым ? "Пункт_всплывающего_меню_закрасить_столбец_зеленымClick"
                      : "Пункт_всплывающего_меню_закрасить_столбец_краснымClick",
              [&] {
                  // The column is the last one pressed: column 4 gives e = 1, while a fixed column
                  // or one past the last employee paints nothing.
                  const int e = Таблица_компетентности->lastPressedColumn() - 3;
                  if (e < 1 || e > Состояние_ядра.Данные_текущей_группы.Количество_сотрудников) return;
                  // The question defaults to No.
                  if (!Спросить_да_нет("Вы действительно хотите закрасить весь столбец под номером: " +
                                       std::to_string(e) + (зеленым ? "  зеленым цветом?" : "  красным цветом?"),
                                       Ответ_по_умолчанию::Нет))
                      return;
                  // Only green painting is told whether this is the group's first month.
                  if (зеленым)
                      Закрасить_столбец_зеленым(Состояние_ядра.Данные_текущей_группы, e,
                                                Место_открытого_месяца().первый_месяц_группы);
                  else
                      Закрасить_столбец_красным(Состояние_ядра.Данные_текущей_группы, e);
                  После_закраски();
              });
}

void TFrame_vkladki_tablisa_kompetentnosti::Пункт_всплывающего_меню_закрасить_столбец_зеленымClick() {
    Закрасить_столбец(true);
}

void TFrame_vkladki_tablisa_kompetentnosti::Пункт_всплывающего_меню_закрасить_столбец_краснымClick() {
    Закрасить_столбец(false);
}

void TFrame_vkladki_tablisa_kompetentnosti::Кнопка_закрасить_все_зеленымClick() {
    Защищенно("Кнопка_закрасить_все_зеленымClick", [&] {
        if (!Спросить_да_нет("Вы действительно хотите закрасить всю таблицу зеленым цветом?", Ответ_по_умолчанию::Нет))
            return;
        Закрасить_все_зеленым(Состояние_ядра.Данные_текущей_группы);
        После_закраски();
    });
}

void TFrame_vkladki_tablisa_kompetentnosti::Кнопка_закрасить_все_краснымClick() {
    Защищенно("Кнопка_закрасить_все_краснымClick", [&] {
        if (!Спросить_да_нет("Вы действительно хотите закрасить всю таблицу красным цветом?", Ответ_по_умолчанию::Нет))
            return;
        Закрасить_все_красным(Состояние_ядра.Данные_текущей_группы);
        После_закраски();
    });
}

void TFrame_vkladki_tablisa_kompetentnosti::Кнопка_проверить_правильность_таблицы_компетентностиClick() {
    // Modal: the report is built when the dialog shows, and focus returns to the grid once it
    // closes.
    TForma_proverka_tablici_kompetentnosti форма(this);
    форма.exec();
    Таблица_компетентности->bodyView()->setFocus();
}

void TFrame_vkladki_tablisa_kompetentnosti::Флажок_отмены_проверки_на_связность_графаClick() {
    // Clicks before the tab has been filled do not reach the data.
    if (Состояние_ядра.Вкладка_заполнена != 1) return;
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.Отменить_проверку_на_связность_графа = Флажок_отмены_проверки_на_связность_графа->isChecked() ? 1 : 0;
    // The option changes what the checks accept: the data must be checked again.
    Состояние_ядра.Исходные_данные_проверены = 0;
    Блокировать_составленный_график(м);
    Таблица_компетентности->bodyView()->setFocus();
}

void TFrame_vkladki_tablisa_kompetentnosti::Флажок_сократить_минимальное_количество_сотрудниковClick() {
    if (Состояние_ядра.Вкладка_заполнена != 1) return;
    Защищенно("Флажок_сократить_минимальное_количество_сотрудниковClick", [&] {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        м.Сократить_минимальное_количество_сотрудников =
            Флажок_сократить_минимальное_количество_сотрудников->isChecked() ? 1 : 0;
        Состояние_ядра.Исходные_данные_проверены = 0;
        Блокировать_составленный_график(м);
        // Мин. and Нал. are recomputed from the changed data.
        Обновить_столбцы_минимума();
        Таблица_компетентности->bodyView()->setFocus();
    });
}
