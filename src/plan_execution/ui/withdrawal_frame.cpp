/*
 * The exclusion form lists the group's workplaces, with a lock picture on each one chosen as
 * absent, and on confirmation marks the month's matrix of employees left without a workplace over
 * the chosen range of days. The tab shows employees by day, coloured by Цвет_ячейки_изъятия, with
 * the current cell and the cell whose re-seating form is open highlighted. A double click lets
 * Действие_щелчка_по_ячейке_изъятия decide between opening the re-seating form and naming the
 * workplace. Both forms run modally. The tab's pointer to each form is set only while exec runs,
 * and the cells are redrawn after it returns.
 */
#include "plan_execution/ui/withdrawal_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dialogs.h"
#include "core/globals.h"
#include "core/month_defaults.h"
#include "core/data_files.h"
#include "core/resources.h"
#include "core/row_labels.h"
#include "plan_execution/replacement_tab.h"
#include "plan_execution/ui/reseating_form.h"
#include "plan_execution/withdrawal.h"
#include "platform/exception_reporter.h"
#include "platform/ui/color_grid.h"
#include "results/workplace_cells.h"

namespace {

QString Текст(const std::string& s) { return QString::fromStdString(s); }

// Colours of the exclusion form's table.
constexpr unsigned ЦВЕТ_НАЗВАНИЯ = 0xFCB382;
constexpr unsigned ЦВЕТ_ТЕКУЩЕГО_НАЗВАНИЯ = 0xFD707F;
constexpr unsigned ЦВЕТ_ОТМЕТКИ = 0xA9BEE9;

// Pads one-digit numbers with two spaces so they line up with two-digit ones in the number column:
// 7 gives "  7", 12 gives "12".
std::string Номер_рабочего_места(int w) { return (w < 10 ? "  " : "") + std::to_string(w); }

// Writes the open group's data file for the planned year and month; the tab calls it after marking
// and after clearing.
void Сохранить_месяц() { Сохранить_файл_с_данными_текущей_группы(Планируемый_год, Планируемый_месяц); }

}  // namespace

// ---- Exclusion form --------------------------------------------------------------

TForma_iskluchenie_rabochih_mest::TForma_iskluchenie_rabochih_mest(QWidget* parent)
    : MarkingForm("Выделение отсутствующих рабочих мест и чисел для замен", "Форма_исключение_рабочих_мест", 860, parent,
                  {25, 242}, 310 + 20, ТЕКСТ_НАЧАЛО_БОЛЬШЕ_КОНЦА, ТЕКСТ_КОНЕЦ_МЕНЬШЕ_НАЧАЛА),
      Таблица_выбора_рабочих_мест_для_исключения(Таблица_отметок()),
      Комбинированный_список_начало_пересчета(Список_начала()),
      Комбирированный_список_окончание_пересчета(Список_окончания()) {}

// The range's first and last day are kept in the group data, and MarkingForm reads and writes them
// through these references, so the chosen range stays with the month after the form closes.
int& TForma_iskluchenie_rabochih_mest::Первый_день() {
    return Данные_текущей_группы.Первый_день_замены_на_рабочих_местах;
}
int& TForma_iskluchenie_rabochih_mest::Последний_день() {
    return Данные_текущей_группы.Последний_день_замены_на_рабочих_местах;
}

void TForma_iskluchenie_rabochih_mest::FormShow() {
    Защищенно("FormShow", [this] {
        Показать_картинку(Картинка_формы, "Картинка_формы_исключение_рабочих_мест", ШИРИНА_КАРТИНКИ);
        Загрузить_помощь();
        auto& м = Данные_текущей_группы;
        const int W = м.Количество_рабочих_мест;
        const int дней = м.Количество_дней_месяца;
        // Workplace counts above 84 throw before any table is built; the choice loop in
        // Кнопка_выделить_и_закрытьClick uses the same bound.
        if (W < 0 || W > 84) throw platform::IndexOutOfRange(W, 0, 84);
        if (дней < 1 || дней > МАКС_ДНЕЙ) throw platform::IndexOutOfRange(дней, 1, МАКС_ДНЕЙ);
        Картинка_замок = QPixmap(Путь_картинки("Замок"));

        // At least one body row is kept even with no workplaces, so setCurrentCell(1, 1) always
        // has a body cell. The three columns are number, name and mark picture; with W = 0 the one
        // body row stays empty.
        ColorGridContent таблица(std::max(W, 1) + 1, 3, 1, 1);
        таблица.text(0, 1) = "                Название рабочего места";
        for (int w = 1; w <= W; ++w) {
            таблица.text(w, 0) = Текст(Номер_рабочего_места(w));
            таблица.text(w, 1) = Текст(Название_рабочего_места_в_таблице(м, Запись_поддержки_каталога, w));
            // 1 means present (not chosen), so every showing of the form starts with no workplace
            // chosen.
            Отсутствующие_рабочие_места[w] = 1;
        }
        Таблица_выбора_рабочих_мест_для_исключения->setContent(std::move(таблица));
        Таблица_выбора_рабочих_мест_для_исключения->setCurrentCell(1, 1);
        Таблица_выбора_рабочих_мест_для_исключения->setLastPressed(1, 1);

        Заполнить_списки_дней(дней);
        Раскрасить_строки();
        Таблица_выбора_рабочих_мест_для_исключения->bodyView()->setFocus(Qt::OtherFocusReason);
    });
}

// Repaints every body row. The name cell takes the current-row colour or the plain one, the mark
// cell always the mark colour, with the lock only where the entry is 0. Rows past the workplace
// count, such as the placeholder row when W = 0, never get a lock.
void TForma_iskluchenie_rabochih_mest::Раскрасить_строки() {
    const auto& м = Данные_текущей_группы;
    auto* т = Таблица_выбора_рабочих_мест_для_исключения;
    const int текущая = т->currentRow();
    for (int r = 1; r < т->rowCount(); ++r) {
        т->setFill(r, 1, r == текущая ? ЦВЕТ_ТЕКУЩЕГО_НАЗВАНИЯ : ЦВЕТ_НАЗВАНИЯ);
        т->setFill(r, 2, ЦВЕТ_ОТМЕТКИ);
        const bool выбрано = r <= м.Количество_рабочих_мест && Отсутствующие_рабочие_места[r] == 0;
        т->setPicture(r, 2, выбрано ? Картинка_замок : QPixmap());
    }
}

void TForma_iskluchenie_rabochih_mest::Таблица_выбора_рабочих_мест_для_исключенияDblClick(int row, int) {
    Защищенно("Таблица_выбора_рабочих_мест_для_исключенияDblClick", [&] {
        // Header row 0 and rows past the workplace count are ignored, so the placeholder row
        // cannot be toggled.
        if (row < 1 || row > Данные_текущей_группы.Количество_рабочих_мест) return;
        // Flips between 1 (present) and 0 (chosen as absent); a second double click on the same
        // row undoes the first.
        Отсутствующие_рабочие_места[row] = Отсутствующие_рабочие_места[row] == 0 ? 1 : 0;
        Раскрасить_строки();
    });
}

void TForma_iskluchenie_rabochih_mest::Кнопка_выделить_и_закрытьClick() {
    // The day range is checked first, then that at least one workplace is chosen. Each failure
    // shows its message and leaves the form open.
    if (!Диапазон_принят()) {
        Показать_ошибку(ТЕКСТ_НЕ_ЗАДАНА_ДАТА);
        return;
    }
    auto& м = Данные_текущей_группы;
    bool выбрано = false;
    // The scan stops at 84 even if the count is larger, matching the bound FormShow enforces.
    for (int w = 1; w <= std::min(м.Количество_рабочих_мест, 84); ++w) выбрано = выбрано || Отсутствующие_рабочие_места[w] == 0;
    if (!выбрано) {
        Показать_ошибку(ТЕКСТ_НЕ_ВЫБРАНО_РАБОЧЕЕ_МЕСТО);
        return;
    }
    // готово stays false if marking throws inside Защищенно; the form then stays open and
    // Данные_изменены is left as it was.
    bool готово = false;
    Защищенно("Кнопка_выделить_и_закрытьClick", [&] {
        Разметка_матрицы_оставшихся_без_рабочих_мест(м, Отсутствующие_рабочие_места);
        готово = true;
    });
    if (!готово) return;
    // Flags the group data as changed and closes with accept; the tab redraws and saves the month
    // after exec returns.
    Данные_изменены = 1;
    accept();
}

// ---- Tab -------------------------------------------------------------------------

TFrame_vkladki_pereschet_grafika::TFrame_vkladki_pereschet_grafika(QWidget* parent)
    : ViewFrame("Картинка_вкладки_замены_на_рабочих_местах", "Вкладка_замены_на_рабочих_местах", parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);

    Надпись_таблица_замен_на_рабочих_местах = new QLabel(body());
    Надпись_таблица_замен_на_рабочих_местах->setFont(Шрифт_заголовка_вкладки());
    layout->addWidget(Надпись_таблица_замен_на_рабочих_местах);

    Таблица_выбора_параметров_пересчета_графика = new ColorGrid(body());
    auto* т = Таблица_выбора_параметров_пересчета_графика;
    // Day columns take the default width of 25; columns 0 and 1, left of day 1, get their own
    // widths.
    т->setDefaultColumnWidth(25);
    т->setColumnWidth(0, 30);
    т->setColumnWidth(1, 136);
    т->setBodyTextIndent(6);
    layout->addWidget(т, 1);

    auto* низ = new QHBoxLayout;
    Кнопка_выделение_рабочих_мест_и_чисел =
        new QPushButton("Выделить ячейки с отсутствующими рабочими местами и числа для замен", body());
    Кнопка_очистить_таблицу = new QPushButton("Очистить таблицу от выделений", body());
    Флажок_отмены_критерия_продолжительности_смен = new QCheckBox("Отменить критерий продолжительности смен", body());
    низ->addWidget(Кнопка_выделение_рабочих_мест_и_чисел);
    низ->addWidget(Кнопка_очистить_таблицу);
    низ->addSpacing(12);
    низ->addWidget(Флажок_отмены_критерия_продолжительности_смен);
    низ->addStretch(1);
    layout->addLayout(низ);

    connect(т, &ColorGrid::bodyCellActivated, this,
            &TFrame_vkladki_pereschet_grafika::Таблица_выбора_параметров_пересчета_графикаDblClick);
    // Only the old and new current cells are repainted, not the whole grid. The previous position
    // is copied into e and d before the members take the new one, so the old cell loses its
    // highlight. Column c maps to day c - 1.
    connect(т->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        Защищенно("Таблица_выбора_параметров_пересчета_графикаDrawCell", [&] {
            const int e = текущий_сотрудник_, d = текущий_день_;
            текущий_сотрудник_ = Таблица_выбора_параметров_пересчета_графика->currentRow();
            текущий_день_ = Таблица_выбора_параметров_пересчета_графика->currentColumn() - 1;
            Раскрасить_ячейку(e, d);
            Раскрасить_ячейку(текущий_сотрудник_, текущий_день_);
        });
    });
    connect(Кнопка_выделение_рабочих_мест_и_чисел, &QPushButton::clicked, this,
            &TFrame_vkladki_pereschet_grafika::Кнопка_выделение_рабочих_мест_и_чиселClick);
    connect(Кнопка_очистить_таблицу, &QPushButton::clicked, this,
            &TFrame_vkladki_pereschet_grafika::Кнопка_очистить_таблицуClick);
    connect(Флажок_отмены_критерия_продолжительности_смен, &QCheckBox::clicked, this,
            &TFrame_vkladki_pereschet_grafika::Флажок_отмены_критерия_продолжительности_сменClick);
}

void TFrame_vkladki_pereschet_grafika::prepareActivation() {
    ViewFrame::prepareActivation();
    // Each activation resets the last pressed cell to the first employee on day 1, which is column
    // 2.
    Таблица_выбора_параметров_пересчета_графика->setLastPressed(1, 2);
}

QWidget* TFrame_vkladki_pereschet_grafika::focusTarget() {
    return Таблица_выбора_параметров_пересчета_графика->bodyView();
}

void TFrame_vkladki_pereschet_grafika::Отображение_вкладки_замены_на_рабочих_местах() {
    Защищенно("Отображение_вкладки_замены_на_рабочих_местах", [&] {
        const auto& м = Данные_текущей_группы;
        // A month without a data file gets a placeholder table and its own heading, and the day
        // cells are neither texted nor coloured.
        const bool нет_файла = Нет_файла_данных_месяца != 0;
        Надпись_таблица_замен_на_рабочих_местах->setText(
            Текст((нет_файла ? "Объединенный график разных групп на этот месяц еще не сформирован"
                             : "Таблица замены сотрудников при отсутствующих рабочих местах") +
                  Показ_текущего_месяца_и_года()));
        Флажок_отмены_критерия_продолжительности_смен->setChecked(м.Отменить_критерий_продолжительности_смен == 1);

        ColorGridContent таблица = Таблица_сотрудников_по_дням(м, нет_файла);
        Таблица_выбора_параметров_пересчета_графика->setContent(std::move(таблица));
        // The current cell is read after setContent, so the next repaint compares against the cell
        // the new grid actually has.
        текущий_сотрудник_ = Таблица_выбора_параметров_пересчета_графика->currentRow();
        текущий_день_ = Таблица_выбора_параметров_пересчета_графика->currentColumn() - 1;
        if (!нет_файла) Заполнение_ячеек_таблицы_замен_на_рабочих_местах();

        const bool объединенный = м.Объединенный_график == 1;
        // The buttons are disabled only for a combined schedule with no file yet, while the flag
        // needs a combined schedule with a file. For example, a single-group month without a file
        // keeps both buttons enabled and the flag disabled.
        const bool кнопки = !(объединенный && нет_файла);
        Кнопка_выделение_рабочих_мест_и_чисел->setEnabled(кнопки);
        Кнопка_очистить_таблицу->setEnabled(кнопки);
        Флажок_отмены_критерия_продолжительности_смен->setEnabled(объединенный && !нет_файла);
        // Clearing Выбранный_день makes sure no cell counts as the one whose re-seating form is
        // open.
        Выбранный_день = 0;
    });
}

void TFrame_vkladki_pereschet_grafika::Раскрасить_ячейку(int e, int d) {
    auto* т = Таблица_выбора_параметров_пересчета_графика;
    // Nothing is painted without a month file or outside the body; d + 1 converts the day to its
    // column.
    if (Нет_файла_данных_месяца != 0 || !т->isBodyCell(e, d + 1)) return;
    const bool текущая = e == текущий_сотрудник_ && d == текущий_день_;
    // A cell counts as open only while форма_открыта_ is set and it matches the employee and day
    // stored by the last double click.
    const bool открыта = форма_открыта_ && e == Сотрудник_без_рабочего_места && d == Выбранный_день;
    т->setFill(e, d + 1, Цвет_ячейки_изъятия(Данные_текущей_группы, e, d, текущая, открыта));
}

void TFrame_vkladki_pereschet_grafika::Заполнение_ячеек_таблицы_замен_на_рабочих_местах() {
    Защищенно("Заполнение_ячеек_таблицы_замен_на_рабочих_местах", [&] {
        const auto& м = Данные_текущей_группы;
        auto* т = Таблица_выбора_параметров_пересчета_графика;
        if (Нет_файла_данных_месяца != 0) return;
        // The loops are bounded by the group counts and by the grid size (minus the header row and
        // the two columns before day 1), so a smaller grid is never written past its end.
        const int сотрудников = std::min(м.Количество_сотрудников, т->rowCount() - 1);
        const int дней = std::min(м.Количество_дней_месяца, т->columnCount() - 2);
        for (int e = 1; e <= сотрудников; ++e)
            for (int d = 1; d <= дней; ++d) {
                const QString текст = Текст(Текст_ячейки_замены(м, e, d));
                // The text is set only when it differs, so unchanged cells are not rewritten.
                if (т->text(e, d + 1) != текст) т->setText(e, d + 1, текст);
                Раскрасить_ячейку(e, d);
            }
    });
}

void TFrame_vkladki_pereschet_grafika::Таблица_выбора_параметров_пересчета_графикаDblClick(int row, int column) {
    Защищенно("Таблица_выбора_параметров_пересчета_графикаDblClick", [&] {
        // The placeholder of a month without a file has a shift, but no workplace.
        if (Нет_файла_данных_месяца != 0) return;
        if (!Таблица_выбора_параметров_пересчета_графика->isBodyCell(row, column)) return;
        const int e = row, d = column - 1;
        const auto& м = Данные_текущей_группы;
        // The clicked employee and day go into the globals before the choice is made; the
        // re-seating form and Раскрасить_ячейку read them from there.
        Сотрудник_без_рабочего_места = e;
        Выбранный_день = d;
        switch (Действие_щелчка_по_ячейке_изъятия(м, e, d)) {
            case Действие_щелчка_изъятия::Форма_переселения:
                Показать_форму_переселения(e, d);
                break;
            case Действие_щелчка_изъятия::Показать_рабочее_место:
                Показать_информацию("Рабочее место: " +
                                    Название_рабочего_места_в_таблице(м, Запись_поддержки_каталога,
                                                                      м.Матрица_рабочих_мест[e][d]));
                break;
            case Действие_щелчка_изъятия::Ничего:
                break;
        }
    });
}

void TFrame_vkladki_pereschet_grafika::Показать_форму_переселения(int e, int d) {
    // The form lives on the stack only for the length of exec, and the pointer to it is cleared
    // before it is destroyed. Перерисовать_вкладку lets the form refresh every cell after an
    // action.
    TForma_iziatiia_rabochih_mest форма(this);
    форма.Перерисовать_вкладку = [this] { Заполнение_ячеек_таблицы_замен_на_рабочих_местах(); };
    Forma_iziatiia_rabochih_mest = &форма;
    // The flag is raised before the first repaint and lowered before the second, so the cell shows
    // the open colour only while the form runs.
    форма_открыта_ = true;
    Раскрасить_ячейку(e, d);
    форма.exec();
    форма_открыта_ = false;
    Forma_iziatiia_rabochih_mest = nullptr;
    Раскрасить_ячейку(e, d);
    Таблица_выбора_параметров_пересчета_графика->bodyView()->setFocus(Qt::OtherFocusReason);
}

void TFrame_vkladki_pereschet_grafika::Кнопка_выделение_рабочих_мест_и_чиселClick() {
    TForma_iskluchenie_rabochih_mest форма(this);
    Forma_iskluchenie_rabochih_mest = &форма;
    форма.exec();
    Forma_iskluchenie_rabochih_mest = nullptr;
    // Cells are redrawn and the month saved whether the form was accepted or cancelled.
    Заполнение_ячеек_таблицы_замен_на_рабочих_местах();
    Защищенно("Кнопка_выделение_рабочих_мест_и_чиселClick", [] { Сохранить_месяц(); });
    Таблица_выбора_параметров_пересчета_графика->bodyView()->setFocus(Qt::OtherFocusReason);
}

void TFrame_vkladki_pereschet_grafika::Кнопка_очистить_таблицуClick() {
    Защищенно("Кнопка_очистить_таблицуClick", [&] {
        auto& м = Данные_текущей_группы;
        // With nothing marked, only a message is shown; otherwise clearing asks for confirmation,
        // then re-enables the marking button, saves and redraws.
        if (!Есть_оставшиеся_без_рабочего_места(м)) {
            Показать_информацию(ТЕКСТ_ТАБЛИЦА_РАБОЧИХ_МЕСТ_ОЧИЩЕНА);
            return;
        }
        if (!Спросить_да_нет(ТЕКСТ_ОЧИСТИТЬ_ТАБЛИЦУ)) return;
        Очистить_оставшихся_без_рабочего_места(м);
        Кнопка_выделение_рабочих_мест_и_чисел->setEnabled(true);
        Сохранить_месяц();
        Заполнение_ячеек_таблицы_замен_на_рабочих_местах();
        Таблица_выбора_параметров_пересчета_графика->bodyView()->setFocus(Qt::OtherFocusReason);
    });
}

void TFrame_vkladki_pereschet_grafika::Флажок_отмены_критерия_продолжительности_сменClick() {
    // A click before the tab has been filled changes nothing.
    if (Вкладка_заполнена != 1) return;
    // The choice is stored as 1 or 0 and the data flagged as changed; no cell is redrawn here.
    Данные_текущей_группы.Отменить_критерий_продолжительности_смен =
        Флажок_отмены_критерия_продолжительности_смен->isChecked() ? 1 : 0;
    Данные_изменены = 1;
    Таблица_выбора_параметров_пересчета_графика->bodyView()->setFocus(Qt::OtherFocusReason);
}
