/*
 * Shows the open month as a grid of days by shifts, next to a table of workplaces. A double click
 * on a day and shift fills the workplace table with that seating through Строка_рассадки. A press
 * on a duration cell that holds an employee opens two edit fields with that employee's worked
 * hours and minutes, and Изменить checks and writes a new duration. The handlers share день_,
 * смена_ and сотрудник_, where 0 means nothing chosen, and the edit fields are visible only while
 * an employee is chosen. Every rebuild ends in Сбросить_выбор, so no choice survives from a month
 * shown before.
 */
#include "plan_execution/ui/work_time_frame.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "core/dialogs.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "plan_execution/work_time.h"
#include "platform/exception_reporter.h"
#include "platform/ui/color_grid.h"

namespace {

QString Текст(const std::string& s) { return QString::fromStdString(s); }

constexpr unsigned ЦВЕТ_ДНЯ = 0xDB7CC2;
constexpr unsigned ЦВЕТ_ТЕКУЩЕГО_ДНЯ = 0x86608F;
constexpr unsigned ЦВЕТ_ВЫБРАННОГО_ДНЯ = 0x531955;
constexpr unsigned ЦВЕТ_РАССАДКИ = 0xDBC0E2;
constexpr unsigned ЦВЕТ_ТЕКУЩЕЙ_ПРОДОЛЖИТЕЛЬНОСТИ = 0x5F3998;
// The shift duration column of the workplace table; only its cells lead to the edit fields and get
// the highlight.
constexpr int СТОЛБЕЦ_ПРОДОЛЖИТЕЛЬНОСТИ = 3;

// Formats a number as at least two digits, for example 5 as "05"; it is used for the date label
// and the edit fields' starting values.
QString Две_цифры(int n) {
    char текст[8];
    std::snprintf(текст, sizeof текст, "%02d", n);
    return текст;
}

}  // namespace

TFrame_vkladki_uchet_rabochego_vremeni::TFrame_vkladki_uchet_rabochego_vremeni(QWidget* parent)
    : ViewFrame(Вкладка::Учет_рабочего_времени, parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    Надпись_таблица_дат_и_рабочих_смен = new QLabel(body());
    Надпись_таблица_дат_и_рабочих_смен->setFont(Шрифт_заголовка_вкладки());
    layout->addWidget(Надпись_таблица_дат_и_рабочих_смен);

    auto* ряд = new QHBoxLayout;
    ряд->setSpacing(12);
    layout->addLayout(ряд, 1);
    Таблица_дней_планирования_и_смен = new ColorGrid(body());
    auto* дни = Таблица_дней_планирования_и_смен;
    дни->setDefaultColumnWidth(43);
    дни->setColumnWidth(0, 37);
    дни->setDefaultRowHeight(43);
    ряд->addWidget(дни);

    auto* правая = new QVBoxLayout;
    правая->setSpacing(6);
    ряд->addLayout(правая, 1);
    auto* надписи = new QHBoxLayout;
    Надпись_дата = new QLabel(body());
    Надпись_смена = new QLabel(body());
    for (auto* н : {Надпись_дата, Надпись_смена}) {
        н->setFont(Шрифт_заголовка_вкладки());
        н->setMinimumWidth(180);
        надписи->addWidget(н);
    }
    надписи->addStretch(1);
    правая->addLayout(надписи);

    Таблица_рабочих_мест_и_сотрудников = new ColorGrid(body());
    auto* места = Таблица_рабочих_мест_и_сотрудников;
    const int ширины[4] = {40, 242, 136, 150};
    for (int c = 0; c < 4; ++c) места->setColumnWidth(c, ширины[c]);
    места->setBodyTextIndent(6);
    // Fixed to the four column widths plus 24, so the table keeps its width when the window grows.
    места->setFixedWidth(40 + 242 + 136 + 150 + 24);
    правая->addWidget(места, 1);

    auto* правка = new QHBoxLayout;
    Надпись_ФИО_сотрудника = new QLabel(body());
    Надпись_ФИО_сотрудника->setFont(Шрифт_заголовка_вкладки());
    правка->addWidget(Надпись_ФИО_сотрудника);
    правка->addSpacing(12);
    // Builds one edit field that takes at most two digits, followed by its label. The label is
    // returned through the reference so that Показать_поля can hide the field and label together.
    auto поле = [&](const QString& подпись, QLabel*& метка) {
        auto* п = new QLineEdit(body());
        п->setMaxLength(2);
        п->setFixedWidth(36);
        п->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), п));
        правка->addWidget(п);
        метка = new QLabel(подпись, body());
        правка->addWidget(метка);
        return п;
    };
    Поле_ввода_новое_количество_часов = поле("ч.", Надпись_часы);
    Поле_ввода_новое_количество_минут = поле("м.", Надпись_минуты);
    Кнопка_изменить = new QPushButton("Изменить", body());
    правка->addWidget(Кнопка_изменить);
    правка->addStretch(1);
    правая->addLayout(правка);

    connect(дни, &ColorGrid::bodyCellActivated, this,
            &TFrame_vkladki_uchet_rabochego_vremeni::Таблица_дней_планирования_и_сменDblClick);
    // A single press on the day grid drops the chosen employee but keeps the day and shift; only a
    // double click chooses a new day and shift.
    connect(дни, &ColorGrid::cellPressed, this, [this] { Таблица_дней_планирования_и_сменClick(); });
    // Any move of the current cell repaints the whole day grid.
    connect(дни->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Раскрасить_дни(); });
    connect(места, &ColorGrid::cellPressed, this,
            &TFrame_vkladki_uchet_rabochego_vremeni::Таблица_рабочих_мест_и_сотрудниковClick);
    connect(места->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Раскрасить_рассадку(); });
    connect(Кнопка_изменить, &QPushButton::clicked, this, &TFrame_vkladki_uchet_rabochego_vremeni::Кнопка_изменитьClick);
}

QWidget* TFrame_vkladki_uchet_rabochego_vremeni::focusTarget() { return Таблица_дней_планирования_и_смен->bodyView(); }

void TFrame_vkladki_uchet_rabochego_vremeni::Отображение_вкладки_учет_рабочего_времени() {
    Защищенно("Отображение_вкладки_учет_рабочего_времени", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        const bool нет_файла = Состояние_ядра.Нет_файла_данных_месяца != 0;
        Надпись_таблица_дат_и_рабочих_смен->setText(
            Текст((нет_файла ? "Объединенный график разных групп на этот месяц еще не сформирован"
                             : "Таблица дат и рабочих смен") +
                  Показ_текущего_месяца_и_года()));
        auto* дни = Таблица_дней_планирования_и_смен;
        auto* места = Таблица_рабочих_мест_и_сотрудников;
        const int D = м.Количество_дней_месяца, S = м.Количество_смен, W = м.Количество_рабочих_мест;
        // Without a month file, and with a shift count that gives no day grid,
        // both grids shrink to one empty cell: nothing of a month shown before stays.
        const int ширина = нет_файла ? 0 : Ширина_таблицы_дней_планирования_и_смен(S);
        if (!нет_файла && ширина == 0) Показать_простое_сообщение(ТЕКСТ_НЕ_ОПРЕДЕЛЕНО_СМЕН);
        if (ширина == 0) {
            // Both grids become a single empty cell, and the day grid is disabled, which makes
            // Раскрасить_дни return at once and keeps the focus off it.
            дни->setContent(ColorGridContent(2, 2, 1, 1));
            места->setContent(ColorGridContent(2, 2, 1, 1));
            дни->setFixedWidth(37 + 43 + 4);
            дни->setEnabled(false);
        } else {
            // The day and workplace counts are range-checked only when a real grid is built.
            if (D < 1 || D > МАКС_ДНЕЙ) throw platform::IndexOutOfRange(D, 1, МАКС_ДНЕЙ);
            if (W < 0 || W > 84) throw platform::IndexOutOfRange(W, 0, 84);
            дни->setEnabled(true);
            // Rows are days 1..D and columns are shifts 1..S, with headers in row 0 and column 0;
            // a 30-day month with 3 shifts gives 31 rows by 4 columns.
            ColorGridContent таблица_дней(D + 1, S + 1, 1, 1);
            таблица_дней.text(0, 0) = "Дата";
            for (int s = 1; s <= S; ++s) таблица_дней.text(0, s) = QString::number(s) + "-я см.";
            // One-digit days get four leading spaces and two-digit days two, so the numbers line
            // up.
            for (int d = 1; d <= D; ++d) таблица_дней.text(d, 0) = (d < 10 ? "    " : "  ") + QString::number(d);
            дни->setContent(std::move(таблица_дней));
            // The grid's own width plus room for its scroll bar.
            дни->setFixedWidth(ширина + 20);

            // At least one body row is kept even with no workplaces, so setCurrentCell(1, 1) in
            // Сбросить_выбор has a body cell.
            ColorGridContent таблица_мест(std::max(W, 1) + 1, 4, 1, 1);
            const char* const заголовки[4] = {"Номер", "             Название рабочего места", "      ФИО сотрудника",
                                              "Продолжительность смены"};
            for (int c = 0; c < 4; ++c) таблица_мест.text(0, c) = заголовки[c];
            for (int w = 1; w <= W; ++w) таблица_мест.text(w, 0) = (w < 10 ? "    " : "   ") + QString::number(w);
            места->setContent(std::move(таблица_мест));
        }
        // Runs on both branches, so labels, fields and the old seating are cleared after every
        // rebuild.
        Сбросить_выбор();
        if (ширина != 0) дни->bodyView()->setFocus(Qt::OtherFocusReason);
    });
}

void TFrame_vkladki_uchet_rabochego_vremeni::Показать_поля(bool видны) {
    for (QWidget* w : std::initializer_list<QWidget*>{Поле_ввода_новое_количество_часов, Поле_ввода_новое_количество_минут,
                                                      Надпись_часы, Надпись_минуты, Кнопка_изменить})
        w->setVisible(видны);
}

// Empties every body column of the workplace table except the number column 0, and moves both
// grids' current cells to (1, 1) before the repaint.
void TFrame_vkladki_uchet_rabochego_vremeni::Сбросить_выбор() {
    день_ = смена_ = сотрудник_ = 0;
    for (auto* н : {Надпись_дата, Надпись_смена, Надпись_ФИО_сотрудника}) н->clear();
    Показать_поля(false);
    auto* места = Таблица_рабочих_мест_и_сотрудников;
    for (int r = 1; r < места->rowCount(); ++r)
        for (int c = 1; c < места->columnCount(); ++c) места->setText(r, c, {});
    места->setCurrentCell(1, 1);
    Таблица_дней_планирования_и_смен->setCurrentCell(1, 1);
    Раскрасить_дни();
    Раскрасить_рассадку();
}

void TFrame_vkladki_uchet_rabochego_vremeni::Раскрасить_дни() {
    auto* дни = Таблица_дней_планирования_и_смен;
    if (!дни->isEnabled()) return;
    const int тр = дни->currentRow(), тс = дни->currentColumn();
    // The chosen day and shift outrank the current cell, which outranks the plain colour; a fill
    // is set only when it differs.
    for (int r = 1; r < дни->rowCount(); ++r)
        for (int c = 1; c < дни->columnCount(); ++c) {
            unsigned цвет = ЦВЕТ_ДНЯ;
            if (r == тр && c == тс) цвет = ЦВЕТ_ТЕКУЩЕГО_ДНЯ;
            if (r == день_ && c == смена_) цвет = ЦВЕТ_ВЫБРАННОГО_ДНЯ;
            if (дни->fill(r, c) != цвет) дни->setFill(r, c, цвет);
        }
}

void TFrame_vkladki_uchet_rabochego_vremeni::Раскрасить_рассадку() {
    auto* места = Таблица_рабочих_мест_и_сотрудников;
    const int тр = места->currentRow(), тс = места->currentColumn();
    for (int r = 1; r < места->rowCount(); ++r)
        for (int c = 1; c < места->columnCount(); ++c) {
            // At most one cell is highlighted: the current cell, and only when a day is chosen,
            // the cell is in the duration column and it holds text. After a double click on day 5,
            // shift 2, a press on row 3, column 3 with a duration highlights it, while a press on
            // column 2 highlights nothing.
            const bool выделена = день_ != 0 && r == тр && c == тс && c == СТОЛБЕЦ_ПРОДОЛЖИТЕЛЬНОСТИ &&
                                  !места->text(r, c).isEmpty();
            const unsigned цвет = выделена ? ЦВЕТ_ТЕКУЩЕЙ_ПРОДОЛЖИТЕЛЬНОСТИ : ЦВЕТ_РАССАДКИ;
            if (места->fill(r, c) != цвет) места->setFill(r, c, цвет);
        }
}

void TFrame_vkladki_uchet_rabochego_vremeni::Таблица_дней_планирования_и_сменDblClick(int row, int column) {
    Защищенно("Таблица_дней_планирования_и_сменDblClick", [&] {
        auto* дни = Таблица_дней_планирования_и_смен;
        // Ignored without a month file, on the disabled placeholder grid and outside the body.
        if (Состояние_ядра.Нет_файла_данных_месяца != 0 || !дни->isEnabled() || !дни->isBodyCell(row, column)) return;
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        день_ = row;
        смена_ = column;
        // Choosing a new day and shift drops any employee chosen before and hides the edit fields.
        сотрудник_ = 0;
        Надпись_дата->setText("Дата: " + Две_цифры(день_) + "." + Две_цифры(Состояние_ядра.Планируемый_месяц) + "." +
                              QString::number(Состояние_ядра.Планируемый_год));
        Надпись_смена->setText("Смена: " + QString::number(смена_) + "-я");
        Надпись_ФИО_сотрудника->clear();
        Показать_поля(false);
        auto* места = Таблица_рабочих_мест_и_сотрудников;
        // Bounded by the table's rows as well, in case the table was built for fewer workplaces.
        const int W = std::min(м.Количество_рабочих_мест, места->rowCount() - 1);
        for (int w = 1; w <= W; ++w) {
            const auto строка = Строка_рассадки(м, Состояние_ядра.Запись_поддержки_каталога, w, день_, смена_);
            места->setText(w, 1, Текст(строка.рабочее_место));
            места->setText(w, 2, Текст(строка.сотрудник));
            места->setText(w, 3, Текст(строка.продолжительность));
        }
        Раскрасить_дни();
        Раскрасить_рассадку();
    });
}

void TFrame_vkladki_uchet_rabochego_vremeni::Таблица_дней_планирования_и_сменClick() {
    сотрудник_ = 0;
    Надпись_ФИО_сотрудника->clear();
    Показать_поля(false);
    // Moves the current cell back to (1, 1); if it was elsewhere, currentChanged repaints and
    // removes the duration highlight.
    Таблица_рабочих_мест_и_сотрудников->setCurrentCell(1, 1);
}

void TFrame_vkladki_uchet_rabochego_vremeni::Таблица_рабочих_мест_и_сотрудниковClick(int row, int column) {
    Защищенно("Таблица_рабочих_мест_и_сотрудниковClick", [&] {
        // Presses do nothing until a day and shift have been chosen by a double click.
        if (день_ == 0) return;
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        auto* места = Таблица_рабочих_мест_и_сотрудников;
        if (места->isBodyCell(row, column)) места->setCurrentCell(row, column);
        // The employee is read from Расстановка_по_рабочим_местам for this workplace, day and
        // shift, but only for a press on the duration column within the workplace count; every
        // other press gives 0. A result outside 1..Количество_сотрудников, such as an empty seat,
        // hides the fields.
        const int e = места->isBodyCell(row, column) && column == СТОЛБЕЦ_ПРОДОЛЖИТЕЛЬНОСТИ &&
                              row <= м.Количество_рабочих_мест
                          ? м.Расстановка_по_рабочим_местам[row][день_][смена_]
                          : 0;
        if (e < 1 || e > м.Количество_сотрудников) {
            сотрудник_ = 0;
            Надпись_ФИО_сотрудника->clear();
            Показать_поля(false);
            return;
        }
        сотрудник_ = e;
        Надпись_ФИО_сотрудника->setText("Сотрудник: " + места->text(row, 2));
        // The previous values are kept as two-digit text to restore on cancel and to pass to
        // Проверить_продолжительность for comparison.
        прежние_часы_ = Две_цифры(м.Отработано_часов[e][день_]);
        прежние_минуты_ = Две_цифры(м.Отработано_минут[e][день_]);
        Поле_ввода_новое_количество_часов->setText(прежние_часы_);
        Поле_ввода_новое_количество_минут->setText(прежние_минуты_);
        Показать_поля(true);
        Раскрасить_рассадку();
    });
}

void TFrame_vkladki_uchet_rabochego_vremeni::Кнопка_изменитьClick() {
    Защищенно("Кнопка_изменитьClick", [&] {
        // Several outcomes are possible. An unchanged value brings a warning and restores the
        // fields. A rejected value shows the error and moves the focus to the field named by
        // в_минуты, keeping the input for correction. A declined confirmation restores the fields.
        // Only an accepted and confirmed value is written.
        if (сотрудник_ == 0 || день_ == 0) return;
        auto* часы = Поле_ввода_новое_количество_часов;
        auto* минуты = Поле_ввода_новое_количество_минут;
        const auto и = Проверить_продолжительность(часы->text().toStdString(), минуты->text().toStdString(),
                                                   прежние_часы_.toStdString(), прежние_минуты_.toStdString());
        auto вернуть_прежние = [&] {
            часы->setText(прежние_часы_);
            минуты->setText(прежние_минуты_);
        };
        if (и.итог == Проверка_продолжительности::Без_изменения) {
            Показать_предупреждение(ТЕКСТ_БЕЗ_ИЗМЕНЕНИЯ);
            вернуть_прежние();
            return;
        }
        if (и.итог != Проверка_продолжительности::Принята) {
            Показать_ошибку(и.сообщение);
            (и.в_минуты ? минуты : часы)->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!Подтвердить_операцию(ТЕКСТ_ПОДТВЕРДИТЬ_ИЗМЕНЕНИЕ)) {
            вернуть_прежние();
            return;
        }
        Записать_продолжительность(Состояние_ядра.Данные_текущей_группы, сотрудник_, день_, и.часы, и.минуты);
        Состояние_ядра.Данные_изменены = 1;
        // After writing, the data is flagged as changed, Блокировать_составленный_график is called
        // and the current row's duration cell gets the new text.
        Блокировать_составленный_график();
        const int строка = Таблица_рабочих_мест_и_сотрудников->currentRow();
        if (Таблица_рабочих_мест_и_сотрудников->isBodyCell(строка, СТОЛБЕЦ_ПРОДОЛЖИТЕЛЬНОСТИ))
            Таблица_рабочих_мест_и_сотрудников->setText(строка, СТОЛБЕЦ_ПРОДОЛЖИТЕЛЬНОСТИ,
                                                        Текст(Текст_продолжительности(и.часы, и.минуты)));
        // The accepted texts become the new baseline, so pressing Изменить again without editing
        // reports no change.
        прежние_часы_ = часы->text();
        прежние_минуты_ = минуты->text();
    });
}
