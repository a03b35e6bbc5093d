/*
 * Builds and drives the availability tab: a grid of the open month's employees by days, topped by
 * header rows that count available employees per day and, when the group has shift refusals, per
 * shift, with an optional "Ручная" column after the last day. All data is read from and written to
 * Состояние_ядра.Данные_текущей_группы. Double clicks on body cells change one day's code or
 * toggle hand placement for an employee; the buttons clear the table or open the two modal
 * dialogs, and the checkbox sets whether refusal days carry over. Each handler runs inside
 * Защищенно, and each accepted edit marks the source data changed and blocks the computed
 * schedule.
 */
#include "source_data/ui/availability_frame.h"
#include "core/ui/view_frame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/control_state.h"
#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "core/refresh.h"
#include "core/resources.h"
#include "platform/ui/color_grid.h"
#include "core/row_labels.h"
#include "platform/ui/ui_text.h"
#include "source_data/availability_edits.h"
#include "source_data/availability_rules.h"
#include "source_data/competence_columns.h"
#include "source_data/correction_cascade.h"
#include "source_data/ui/availability_dialogs.h"
#include "source_data/source_data_state.h"

namespace {

// Pixel width of every day column; ШИРИНА_РУЧНОЙ is the wider width of the manual column.
constexpr int ШИРИНА_ДНЯ = 25;
constexpr int ШИРИНА_РУЧНОЙ = 48;

}  // namespace

// Lays the tab out top to bottom: caption, grid, a row of three buttons, then the carry-over
// checkbox. Both dialogs are created once here, parented to the frame, and reused by each later
// button click.
TFrame_vkladki_tablisa_dostupnosti::TFrame_vkladki_tablisa_dostupnosti(QWidget* parent)
    : ViewFrame(Вкладка::Таблица_доступности, parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);

    Надпись_таблица_доступности = new QLabel(body());
    Надпись_таблица_доступности->setFont(Шрифт_заголовка_вкладки());
    layout->addWidget(Надпись_таблица_доступности);

    Таблица_доступности = new ColorGrid(body());
    // A compact face, so that the header captions fit their column.
    QFont шрифт_таблицы("Liberation Sans");
    шрифт_таблицы.setPixelSize(11);
    Таблица_доступности->setFont(шрифт_таблицы);
    Таблица_доступности->setDefaultRowHeight(24);
    Таблица_доступности->setDefaultColumnWidth(ШИРИНА_ДНЯ);
    // Column 0 holds the row label and column 1 the name; day columns start at 2.
    Таблица_доступности->setColumnWidth(0, 30);
    Таблица_доступности->setColumnWidth(1, 136);
    // Stretch factor 1 lets the grid take all the height the caption, buttons and checkbox leave.
    layout->addWidget(Таблица_доступности, 1);

    auto* кнопки = new QHBoxLayout;
    кнопки->setSpacing(8);
    Кнопка_установить_для_одного_сотрудника = new QPushButton("Установить отпуск для сотрудников", body());
    Кнопка_установить_сотрудников_под_замену =
        new QPushButton("Установить сотрудников под замену (условные отпуска)", body());
    Кнопка_очистить_таблицу_доступности = new QPushButton("Полностью очистить таблицу доступности", body());
    for (auto* к : {Кнопка_установить_для_одного_сотрудника, Кнопка_установить_сотрудников_под_замену,
                    Кнопка_очистить_таблицу_доступности}) {
        к->setMinimumHeight(30);
        кнопки->addWidget(к);
    }
    кнопки->addStretch(1);
    layout->addLayout(кнопки);
    Фдажок_переноса_дней_отказа_от_работы =
        new QCheckBox("Переносить дни отказа от работы из предыдущего месяца", body());
    layout->addWidget(Фдажок_переноса_дней_отказа_от_работы);

    Forma_ustanovit_dlya_sotrudnika = new TForma_ustanovit_dlya_sotrudnika(this);
    Forma_ustanovit_cotrudnikov_pod_zamenu = new TForma_ustanovit_cotrudnikov_pod_zamenu(this);
    // The replacement dialog redraws only the data section, through this frame, after it changes
    // the month.
    Forma_ustanovit_cotrudnikov_pod_zamenu->Вывести_раздел_доступности = [this] {
        Вывести_раздел_доступности_таблицы_доступности();
    };

    // Activation of a body cell (double click or Enter) hands its row and column to the edit
    // handler.
    connect(Таблица_доступности, &ColorGrid::bodyCellActivated, this,
            &TFrame_vkladki_tablisa_dostupnosti::Таблица_доступностиDblClick);
    connect(Кнопка_очистить_таблицу_доступности, &QPushButton::clicked, this,
            &TFrame_vkladki_tablisa_dostupnosti::Кнопка_очистить_таблицу_доступностиClick);
    connect(Фдажок_переноса_дней_отказа_от_работы, &QCheckBox::clicked, this,
            &TFrame_vkladki_tablisa_dostupnosti::Фдажок_переноса_дней_отказа_от_работыClick);
    connect(Кнопка_установить_для_одного_сотрудника, &QPushButton::clicked, this,
            &TFrame_vkladki_tablisa_dostupnosti::Кнопка_установить_для_одного_сотрудникаClick);
    connect(Кнопка_установить_сотрудников_под_замену, &QPushButton::clicked, this,
            &TFrame_vkladki_tablisa_dostupnosti::Кнопка_установить_сотрудников_под_заменуClick);
}

void TFrame_vkladki_tablisa_dostupnosti::prepareActivation() {
    ViewFrame::prepareActivation();
    // The hand picture is loaded on the first activation and then shared by every manual-placement
    // cell.
    if (картинка_руки_.isNull()) картинка_руки_ = QPixmap(Путь_картинки("Рука_широкая"));
    // Keeps the last pressed row but moves the pressed column to 2, the first day.
    Таблица_доступности->setLastPressed(Таблица_доступности->lastPressedRow(), 2);
}

QWidget* TFrame_vkladki_tablisa_dostupnosti::focusTarget() { return Таблица_доступности->bodyView(); }

void TFrame_vkladki_tablisa_dostupnosti::Фокус_на_таблицу() {
    Таблица_доступности->bodyView()->setFocus(Qt::OtherFocusReason);
}

void TFrame_vkladki_tablisa_dostupnosti::Обновить_вкладку() { Обновление_изображений(); }

// One extra header row per shift, but only when the group has shift refusals (flag 1); otherwise
// 0. Example: 3 shifts with refusals gives 3.
int TFrame_vkladki_tablisa_dostupnosti::Сдвиг_строк() const {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    return м.Есть_отказы_от_смен == 1 ? м.Количество_смен : 0;
}

// Inverse of the e computed in the double-click handler. Header rows are 2 + shift, so employee e
// sits at row 2 + shift + e - 1. Example: no shift rows and e = 1 give row 2.
int TFrame_vkladki_tablisa_dostupnosti::Строка_сотрудника(int e) const { return e + Сдвиг_строк() + 1; }

// 0 means no manual column; column 0 is the label column, so it never clashes with a real index.
// Outside two-through-two mode the column follows the last day column D+1. Example: D = 31 gives
// 32.
int TFrame_vkladki_tablisa_dostupnosti::Столбец_ручной() const {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    return м.Режим_два_через_два == 1 ? 0 : м.Количество_дней_месяца + 2;
}

// Syncs the checkbox from the model, redraws, puts the pressed cell on the first body row, and
// shows the replacement button only when there are at least two shifts.
void TFrame_vkladki_tablisa_dostupnosti::Отобразить_содержание_вкладки_таблица_доступности() {
    Защищенно("Отобразить_содержание_вкладки_таблица_доступности", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        Надпись_таблица_доступности->setText(Текст("Таблица доступности" + Показ_текущего_месяца_и_года()));
        Фдажок_переноса_дней_отказа_от_работы->setChecked(м.Переносить_дни_отказа == 1);
        Вывести_раздел_доступности_таблицы_доступности();
        Таблица_доступности->setLastPressed(Таблица_доступности->fixedRows(),
                                            Таблица_доступности->lastPressedColumn());
        Кнопка_установить_сотрудников_под_замену->setVisible(м.Количество_смен >= 2);
    });
}

// Rebuilds the whole grid from the model. D, N and S are range-checked first, and an out-of-range
// value throws before anything is drawn. Example: D = 30, N = 10, two shifts with refusals: header
// 4 rows, 14 rows in all, 32 columns, or 33 with the manual column.
void TFrame_vkladki_tablisa_dostupnosti::Вывести_раздел_доступности_таблицы_доступности() {
    Защищенно("Вывести_раздел_доступности_таблицы_доступности", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        const int D = м.Количество_дней_месяца;
        const int N = м.Количество_сотрудников;
        const int S = м.Количество_смен;
        if (D < 1 || D > МАКС_ДНЕЙ) throw platform::IndexOutOfRange(D, 1, МАКС_ДНЕЙ);
        if (N < 0 || N > МАКС_СОТРУДНИКОВ) throw platform::IndexOutOfRange(N, 0, МАКС_СОТРУДНИКОВ);
        if (S < 1 || S > МАКС_СМЕН) throw platform::IndexOutOfRange(S, 1, МАКС_СМЕН);
        const int сдвиг = Сдвиг_строк();
        const int шапка = 2 + сдвиг;
        const int ручная = Столбец_ручной();
        const bool показывать = Состояние_исходных_данных.Показывать_ручные_выходные != 0;

        ColorGridContent т(шапка + N, D + 2 + (ручная ? 1 : 0), шапка, 2);
        т.text(0, 1) = "       Планируемые сутки:";
        т.text(1, 1) = " Доступно сотрудников:";
        for (int s = 1; s <= сдвиг; ++s)
            т.text(1 + s, 1) = Текст("        Доступно в смену " + std::to_string(s) + ":");
        for (int d = 1; d <= D; ++d) {
            т.text(0, d + 1) = Текст(Метка_дня(d));
            // Day d goes in column d+1. Row 1 counts all available employees; rows 2..1+shift
            // count them per shift.
            т.text(1, d + 1) = Текст(Метка_количества(Доступно_сотрудников(м, d)));
            for (int s = 1; s <= сдвиг; ++s) т.text(1 + s, d + 1) = Текст(Метка_количества(Доступно_в_смену(м, d, s)));
        }
        // The manual column's caption goes on the last header row, right above the first employee.
        if (ручная) т.text(шапка - 1, ручная) = "Ручная";
        for (int e = 1; e <= N; ++e) {
            const int r = шапка + e - 1;
            т.text(r, 0) = Текст(Метка_строки_сотрудника(e));
            т.text(r, 1) = Текст(Имя_сотрудника_в_таблице(м, Состояние_ядра.Запись_поддержки_каталога, e));
            for (int d = 1; d <= D; ++d)
                if (const u32 цвет = Цвет_дня_доступности(м, e, d, показывать)) т.setFill(r, d + 1, цвет);
            if (ручная) {
                т.setFill(r, ручная, цвета_доступности::СТОЛБЕЦ_РУЧНАЯ);
                if (м.Вектор_с_ручной_расстановкой[e] == 1) т.setPicture(r, ручная, картинка_руки_);
            }
        }
        // Every column from 2 is reset to day width, so a column that was manual in an earlier
        // layout shrinks back. The manual column is then widened.
        for (int c = 2; c < т.columns; ++c) Таблица_доступности->setColumnWidth(c, ШИРИНА_ДНЯ);
        if (ручная) Таблица_доступности->setColumnWidth(ручная, ШИРИНА_РУЧНОЙ);
        Таблица_доступности->setContent(std::move(т));
    });
}

// The three editing controls follow дост_редактирование; the replacement button follows
// дост_под_замену alone.
void TFrame_vkladki_tablisa_dostupnosti::Применить_состояние_управления(const Состояние_управления& с) {
    Кнопка_установить_для_одного_сотрудника->setEnabled(с.дост_редактирование);
    Кнопка_очистить_таблицу_доступности->setEnabled(с.дост_редактирование);
    Фдажок_переноса_дней_отказа_от_работы->setEnabled(с.дост_редактирование);
    Кнопка_установить_сотрудников_под_замену->setEnabled(с.дост_под_замену);
}

// Ignores clicks until the tab is filled, and clicks on label columns, header rows or non-body
// cells. Once the schedule is computed it only informs. e undoes Строка_сотрудника and d = column
// - 1. Example: no shift rows, row 2, column 5 gives e 1, day 4. Columns beyond D+1 matter only
// when they are the manual column.
void TFrame_vkladki_tablisa_dostupnosti::Таблица_доступностиDblClick(int row, int column) {
    Защищенно("Таблица_доступностиDblClick", [&] {
        if (Состояние_ядра.Вкладка_заполнена != 1) return;
        auto& м = Состояние_ядра.Данные_текущей_группы;
        const int сдвиг = Сдвиг_строк();
        if (column < 2 || row < сдвиг + 2 || !Таблица_доступности->isBodyCell(row, column)) return;
        if (м.График_составлен == 1) {
            Показать_информацию(ТЕКСТ_ГРАФИК_РАССЧИТАН);
            return;
        }
        const int e = row - сдвиг - 1;
        const int D = м.Количество_дней_месяца;
        if (column <= D + 1) {
            const int d = column - 1;
            // Days marked 0 in Вектор_рабочих_дней cannot be edited.
            if (м.Вектор_рабочих_дней[d] == 0) {
                Показать_информацию(ТЕКСТ_НЕРАБОЧИЙ_ДЕНЬ);
                return;
            }
            Изменить_день(e, d, row, column);
        } else if (column == Столбец_ручной()) {
            Переключить_ручную_расстановку(e);
        }
    });
}

// Turning hand placement off restores the employee's column and re-runs his availability
// correction. Turning it on first asks two checks, status changes for the open month and hand
// placement for e, and a refusal from either returns before anything changes. Only the branches
// that complete reach the change mark and the schedule block at the end.
void TFrame_vkladki_tablisa_dostupnosti::Переключить_ручную_расстановку(int e) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    if (м.Вектор_с_ручной_расстановкой[e] == 1) {
        м.Вектор_с_ручной_расстановкой[e] = 0;
        Привести_столбец_в_обычное_состояние(м, e);
        Коррекция_таблицы_доступности_для_одного(м, e);
        Обновить_вкладку();
    } else {
        if (const auto отказ =
                Запрет_изменения_статусов(м, Состояние_ядра.Запись_поддержки_каталога, Место_открытого_месяца())) {
            Показать_отказ(отказ);
            return;
        }
        if (const auto отказ = Запрет_ручной_расстановки(м, e)) {
            Показать_отказ(отказ);
            return;
        }
        м.Вектор_с_ручной_расстановкой[e] = 1;
        Коррекция_таблицы_доступности_для_одного(м, e);
        Обновить_вкладку();
        // A substitute with days off set by hand: offer to drop the substitute status.
        if (м.Вектор_с_пониженным[e] == 1 && Спросить_да_нет(Текст_снять_статус_подменного(e), Ответ_по_умолчанию::Нет)) {
            м.Вектор_с_пониженным[e] = 0;
            Привести_столбец_МК_при_повышении_статуса(м, e);
        }
    }
    Отметить_изменение_исходных_данных();
    Блокировать_составленный_график(м);
}

// For a hand-placed employee a click flips a day: available becomes a manual day off, capped at
// МАКС_РУЧНЫХ_ВЫХОДНЫХ, and Изменение_таблицы_доступности may still decline it. Any other code
// goes back to available. Otherwise only codes below 1 (signed) are reset, and employees with a
// shortened vacation are refused. The cell is painted at once, before the redraw. The end sets the
// check and change flags directly.
void TFrame_vkladki_tablisa_dostupnosti::Изменить_день(int e, int d, int row, int column) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // A reference, so the assignments below write straight into the matrix.
    u16& код = м.Матрица_доступности[e][d];
    if (м.Вектор_с_ручной_расстановкой[e] == 1) {
        if (код == коды::ДОСТУПЕН) {
            if (Количество_ручных_выходных(м, e) >= МАКС_РУЧНЫХ_ВЫХОДНЫХ) {
                Показать_ошибку(Текст_предела_ручных_выходных());
                return;
            }
            if (!Изменение_таблицы_доступности(e, d, тип_Режим_изменения_доступности::Ручная_расстановка_выходных))
                return;
            Таблица_доступности->setFill(row, column, цвета_доступности::НОВЫЙ_РУЧНОЙ_ВЫХОДНОЙ);
        } else {
            код = коды::ДОСТУПЕН;
            Таблица_доступности->setFill(row, column, цвета_доступности::ДОСТУПЕН);
        }
        // The hand-placed branch refreshes the whole tab; the other branch redraws only the data
        // section.
        Обновить_вкладку();
    } else {
        if (Знаковый_код(код) >= 1) return;  // codes 1..4 are left alone
        if (м.Вектор_с_сокращенным[e] == 1) {
            Показать_ошибку(ТЕКСТ_СОКРАЩЕННЫЙ_ОТПУСК);
            return;
        }
        код = коды::ДОСТУПЕН;
        Таблица_доступности->setFill(row, column, цвета_доступности::ДОСТУПЕН);
        Вывести_раздел_доступности_таблицы_доступности();
    }
    Состояние_ядра.Исходные_данные_проверены = 0;
    Состояние_ядра.Данные_таблиц_изменены = 1;
    Блокировать_составленный_график(м);
}

// Focus returns to the grid on every path. An already clear table only informs, and the question
// defaults to No. After clearing, the weekday refusals are annulled as well, and a message says
// so.
void TFrame_vkladki_tablisa_dostupnosti::Кнопка_очистить_таблицу_доступностиClick() {
    Защищенно("Кнопка_очистить_таблицу_доступностиClick", [&] {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        if (Таблица_доступности_очищена(м)) {
            Фокус_на_таблицу();
            Показать_информацию(ТЕКСТ_ТАБЛИЦА_УЖЕ_ОЧИЩЕНА);
            return;
        }
        if (!Спросить_да_нет(ТЕКСТ_ОЧИСТИТЬ_ТАБЛИЦУ, Ответ_по_умолчанию::Нет)) {
            Фокус_на_таблицу();
            return;
        }
        Очистить_таблицу_доступности(м);
        // An edit of the source data like any other: unchecked, and the edit counter moves on.
        Блокировать_составленный_график(м);
        Отметить_изменение_исходных_данных();
        Обновить_вкладку();
        Фокус_на_таблицу();
        Аннулировать_отказы_по_дням_недели(м);
        Показать_информацию(ТЕКСТ_ОТКАЗЫ_АННУЛИРОВАНЫ);
    });
}

// Before the tab is filled the model is left as is. Because Qt toggles the box before emitting
// clicked, the box can briefly disagree with the model until the next display resyncs it.
// Unticking also annuls the weekday refusals.
void TFrame_vkladki_tablisa_dostupnosti::Фдажок_переноса_дней_отказа_от_работыClick() {
    Защищенно("Фдажок_переноса_дней_отказа_от_работыClick", [&] {
        if (Состояние_ядра.Вкладка_заполнена != 1) return;
        auto& м = Состояние_ядра.Данные_текущей_группы;
        if (Фдажок_переноса_дней_отказа_от_работы->isChecked()) {
            м.Переносить_дни_отказа = 1;
        } else {
            м.Переносить_дни_отказа = 0;
            Аннулировать_отказы_по_дням_недели(м);
            Показать_информацию(ТЕКСТ_ОТКАЗЫ_АННУЛИРОВАНЫ);
        }
        Отметить_изменение_исходных_данных();
    });
}

// exec blocks until the modal dialog closes; focus then returns to the grid.
void TFrame_vkladki_tablisa_dostupnosti::Кнопка_установить_для_одного_сотрудникаClick() {
    Forma_ustanovit_dlya_sotrudnika->exec();
    Фокус_на_таблицу();
}

void TFrame_vkladki_tablisa_dostupnosti::Кнопка_установить_сотрудников_под_заменуClick() {
    Forma_ustanovit_cotrudnikov_pod_zamenu->exec();
    Фокус_на_таблицу();
}
