/*
 * Implements the replacement tab and its marking dialog. The marking form shows every employee
 * marked and lets rows be toggled. It keeps the chosen day range directly in the current group's
 * data, and Выделить_дни_для_замены turns the marks into replacement days. The tab grid has a row
 * per employee and a column per day. Activating a cell that Ячейка_открывает_замену accepts
 * records the absent employee and day in shared state, loads the neighbouring month if needed and
 * runs the candidate dialog modally. The candidate dialog's callback redraws the cells after its
 * action. The flags Диалог_замены_открыт and Замена_выполнена reach the cell colouring through
 * Состояние_таблицы.
 */
#include "plan_execution/ui/replacement_frame.h"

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
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "core/resources.h"
#include "core/row_labels.h"
#include "plan_execution/program_effects.h"
#include "plan_execution/replacement_tab.h"
#include "plan_execution/ui/replacement_candidates_form.h"
#include "platform/exception_reporter.h"
#include "platform/ui/color_grid.h"
#include "results/results_state.h"
#include "plan_execution/plan_execution_state.h"

namespace {

QString Текст(const std::string& s) { return QString::fromStdString(s); }

// Colours of the marking form's table.
constexpr unsigned ЦВЕТ_ИМЕНИ = 0xD09E79;
constexpr unsigned ЦВЕТ_ТЕКУЩЕГО_ИМЕНИ = 0xDE4519;
constexpr unsigned ЦВЕТ_ОТМЕТКИ = 0x675348;

// Sets a cell's text and colour only when they change, so that a redraw of
// the whole table repaints only what moved.
void Обновить_ячейку(ColorGrid* т, int row, int column, const QString& текст, unsigned цвет) {
    if (т->content().text(row, column) != текст) т->setText(row, column, текст);
    if (т->fill(row, column) != цвет) т->setFill(row, column, цвет);
}

}  // namespace

// ---- Marking form ----------------------------------------------------------------

TForma_vibor_sotrudnikov_dlia_perescheta::TForma_vibor_sotrudnikov_dlia_perescheta(QWidget* parent)
    : MarkingForm("Выделение сотрудников и чисел для замен", "Форма_выбор_сотрудников_для_пересчета", 760, parent,
                  {30, 136}, 208, ТЕКСТ_НАЧАЛО_БОЛЬШЕ_ОКОНЧАНИЯ, ТЕКСТ_ОКОНЧАНИЕ_МЕНЬШЕ_НАЧАЛА),
      Таблица_с_сотрудниками(Таблица_отметок()),
      Комбинированный_список_начало_выделения(Список_начала()),
      Комбирированный_список_окончание_выделения(Список_окончания()) {}

// Returns a reference into the current group's data, so writing through it changes the stored
// selection start directly.
int& TForma_vibor_sotrudnikov_dlia_perescheta::Первый_день() {
    return Состояние_ядра.Данные_текущей_группы.Первый_день_выделения;
}
// Same for the selection end, Последний_день_выделения.
int& TForma_vibor_sotrudnikov_dlia_perescheta::Последний_день() {
    return Состояние_ядра.Данные_текущей_группы.Последний_день_выделения;
}

void TForma_vibor_sotrudnikov_dlia_perescheta::FormShow() {
    Защищенно("FormShow", [this] {
        Показать_картинку(Картинка_формы, "Картинка_формы_выбор_сотрудников_для_пересчета", ШИРИНА_КАРТИНКИ);
        Загрузить_помощь();
        auto& м = Состояние_ядра.Данные_текущей_группы;
        const int n = м.Количество_сотрудников;
        const int дней = м.Количество_дней_месяца;
        // Checks both counts against their limits before Выделение_сотрудников is indexed by
        // employee number, and throws IndexOutOfRange otherwise.
        if (n < 0 || n > МАКС_СОТРУДНИКОВ) throw platform::IndexOutOfRange(n, 0, МАКС_СОТРУДНИКОВ);
        if (дней < 1 || дней > МАКС_ДНЕЙ) throw platform::IndexOutOfRange(дней, 1, МАКС_ДНЕЙ);
        Картинка_кирпич = QPixmap(Путь_картинки("Кирпич"));

        // Keeps at least one body row below the header even for a group with no employees.
        ColorGridContent таблица(std::max(n, 1) + 1, 3, 1, 1);
        таблица.text(0, 1) = "      ФИО сотрудника";
        for (int e = 1; e <= n; ++e) {
            таблица.text(e, 0) = Текст(Метка_строки_сотрудника(e));
            таблица.text(e, 1) = Текст(Имя_сотрудника_в_таблице(м, Состояние_ядра.Запись_поддержки_каталога, e));
            // Every employee is re-marked each time the form is shown, so marks from an earlier
            // run do not carry over.
            м.Выделение_сотрудников[e] = 1;
        }
        Показать_строки(std::move(таблица), дней);
    });
}

void TForma_vibor_sotrudnikov_dlia_perescheta::Раскрасить_строки() {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    // The predicate holds only for real employee rows whose mark is 0. Rows past the employee
    // count, such as the placeholder row, never match.
    Раскрасить_строки_отметок(ЦВЕТ_ИМЕНИ, ЦВЕТ_ТЕКУЩЕГО_ИМЕНИ, ЦВЕТ_ОТМЕТКИ, Картинка_кирпич, [&м](int r) {
        return r <= м.Количество_сотрудников && м.Выделение_сотрудников[r] == 0;
    });
}

void TForma_vibor_sotrudnikov_dlia_perescheta::Таблица_с_сотрудникамиDblClick(int row, int) {
    Защищенно("Таблица_с_сотрудникамиDblClick", [&] {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        // Header and placeholder rows are not toggled.
        if (row < 1 || row > м.Количество_сотрудников) return;
        м.Выделение_сотрудников[row] = м.Выделение_сотрудников[row] == 0 ? 1 : 0;
        Раскрасить_строки();
    });
}

void TForma_vibor_sotrudnikov_dlia_perescheta::Кнопка_выделить_и_закрытьClick() {
    bool выделено = false;
    // выделено becomes true only if the call returns true. Any other outcome shows the "nobody
    // selected" message and keeps the dialog open.
    Защищенно("Кнопка_выделить_и_закрытьClick",
              [&] { выделено = Выделить_дни_для_замены(Состояние_ядра.Данные_текущей_группы); });
    if (!выделено) {
        Показать_ошибку(ТЕКСТ_НИКТО_НЕ_ВЫДЕЛЕН);
        return;
    }
    // The data is flagged as changed only after a successful marking, just before the dialog
    // closes.
    Состояние_ядра.Данные_изменены = 1;
    accept();
}

// ---- Tab -------------------------------------------------------------------------

TFrame_vkladki_zamena_zabolevshih_sotrudnikov::TFrame_vkladki_zamena_zabolevshih_sotrudnikov(QWidget* parent)
    : ViewFrame(Вкладка::Замена_заболевших_сотрудников, parent) {
    const Вкладка_по_дням в = Построить_вкладку_по_дням(
        body(), "Выделить отсутствующих сотрудников и числа для замен", "Отменить критерий компетентности");
    Надпись_таблица_замены_заболевших_сотрудников = в.надпись;
    Таблица_вкладки_замена_заболевших_сотрудников = в.таблица;
    Кнопка_выделить_сотрудников_и_числа_для_замен = в.кнопка_выделения;
    Кнопка_очистить_таблицу = в.кнопка_очистки;
    Флажок_отмены_критерия_компетентности = в.флажок;
    auto* т = Таблица_вкладки_замена_заболевших_сотрудников;

    connect(т, &ColorGrid::bodyCellActivated, this,
            &TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Таблица_вкладки_замена_заболевших_сотрудниковDblClick);
    // A body-cell press after a replacement clears Замена_выполнена and recolours the last
    // activated cell. The "done" colouring therefore lasts only until the next press.
    connect(т, &ColorGrid::cellPressed, this, [this](int row, int column) {
        if (!Таблица_вкладки_замена_заболевших_сотрудников->isBodyCell(row, column) ||
            Состояние_исполнения_плана.Замена_выполнена == 0)
            return;
        Состояние_исполнения_плана.Замена_выполнена = 0;
        Защищенно("Таблица_вкладки_замена_заболевших_сотрудниковClick",
                  [&] { Раскрасить_ячейку(сотрудник_щелчка_, день_щелчка_); });
    });
    // Keeps текущий_сотрудник_ and текущий_день_ in step with the grid cursor and recolours the
    // cells it leaves and enters.
    Следить_за_текущей_ячейкой(т, this, "Таблица_вкладки_замена_заболевших_сотрудниковDrawCell", текущий_сотрудник_,
                               текущий_день_, [this](int e, int d) { Раскрасить_ячейку(e, d); });
    connect(Кнопка_выделить_сотрудников_и_числа_для_замен, &QPushButton::clicked, this,
            &TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Кнопка_выделить_сотрудников_и_числа_для_заменClick);
    connect(Кнопка_очистить_таблицу, &QPushButton::clicked, this,
            &TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Кнопка_очистить_таблицуClick);
    connect(Флажок_отмены_критерия_компетентности, &QCheckBox::clicked, this,
            &TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Флажок_отмены_критерия_компетентностиClick);
}

void TFrame_vkladki_zamena_zabolevshih_sotrudnikov::prepareActivation() {
    ViewFrame::prepareActivation();
    // Row 1, column 2 is the first employee's first day, since day d sits in column d + 1.
    Таблица_вкладки_замена_заболевших_сотрудников->setLastPressed(1, 2);
    // A new visit to the tab starts without the "done" state left over from an earlier
    // replacement.
    Состояние_исполнения_плана.Замена_выполнена = 0;
}

QWidget* TFrame_vkladki_zamena_zabolevshih_sotrudnikov::focusTarget() {
    return Таблица_вкладки_замена_заболевших_сотрудников->bodyView();
}

void TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Отобразить_содержание_вкладки_замена_заболевших_сотрудников() {
    Защищенно("Отобразить_содержание_вкладки_замена_заболевших_сотрудников", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        const bool нет_файла = Состояние_ядра.Нет_файла_данных_месяца != 0;
        Надпись_таблица_замены_заболевших_сотрудников->setText(
            Текст((нет_файла ? "Объединенный график разных групп на этот месяц еще не сформирован"
                             : "Таблица замены отсутствующих сотрудников") +
                  Показ_текущего_месяца_и_года()));
        Флажок_отмены_критерия_компетентности->setChecked(м.Отменить_критерий_компетентности == 1);

        ColorGridContent таблица = Таблица_сотрудников_по_дням(м, нет_файла);
        Таблица_вкладки_замена_заболевших_сотрудников->setContent(std::move(таблица));
        текущий_сотрудник_ = Таблица_вкладки_замена_заболевших_сотрудников->currentRow();
        // Columns 0 and 1 hold the row label and the name, so column 2 is day 1.
        текущий_день_ = Таблица_вкладки_замена_заболевших_сотрудников->currentColumn() - 1;
        // A month without a data file keeps the placeholder content and skips the per-cell fill.
        if (!нет_файла) Заполнение_ячеек_таблицы_замены();

        // The controls are disabled only for a combined schedule whose month file is missing.
        const bool можно = !(м.Объединенный_график == 1 && нет_файла);
        Кнопка_выделить_сотрудников_и_числа_для_замен->setEnabled(можно);
        Кнопка_очистить_таблицу->setEnabled(можно);
        Флажок_отмены_критерия_компетентности->setEnabled(можно);
    });
}

void TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Раскрасить_ячейку(int e, int d) {
    auto* т = Таблица_вкладки_замена_заболевших_сотрудников;
    // A position outside the body, such as an earlier activated cell that no longer fits the grid,
    // is ignored, as is any colouring when there is no month file.
    if (Состояние_ядра.Нет_файла_данных_месяца != 0 || !т->isBodyCell(e, d + 1)) return;
    т->setFill(e, d + 1, Цвет_ячейки_замены(Состояние_ядра.Данные_текущей_группы, Состояние_таблицы(), e, d));
}

тип_Состояние_таблицы_замены TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Состояние_таблицы() const {
    // Gathers both tracked positions and the two shared flags so that Цвет_ячейки_замены can
    // colour a cell without reading the frame.
    return {текущий_сотрудник_,
            текущий_день_,
            сотрудник_щелчка_,
            день_щелчка_,
            Состояние_исполнения_плана.Диалог_замены_открыт == 1,
            Состояние_исполнения_плана.Замена_выполнена == 1};
}

void TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Заполнение_ячеек_таблицы_замены() {
    Защищенно("Заполнение_ячеек_таблицы_замены", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        auto* т = Таблица_вкладки_замена_заболевших_сотрудников;
        const тип_Состояние_таблицы_замены с = Состояние_таблицы();
        // Clamps to the grid size so that a grid smaller than the group's data is not indexed past
        // its end. Two columns precede the days, so 33 columns allow 31 days.
        const int сотрудников = std::min(м.Количество_сотрудников, т->rowCount() - 1);
        const int дней = std::min(м.Количество_дней_месяца, т->columnCount() - 2);
        for (int e = 1; e <= сотрудников; ++e)
            for (int d = 1; d <= дней; ++d)
                Обновить_ячейку(т, e, d + 1, Текст(Текст_ячейки_замены(м, e, d)), Цвет_ячейки_замены(м, с, e, d));
    });
}

void TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Таблица_вкладки_замена_заболевших_сотрудниковDblClick(int row,
                                                                                                         int column) {
    Защищенно("Таблица_вкладки_замена_заболевших_сотрудниковDblClick", [&] {
        // The placeholder of a month without a file has a shift, but nothing to replace.
        if (Состояние_ядра.Нет_файла_данных_месяца != 0) return;
        if (!Таблица_вкладки_замена_заболевших_сотрудников->isBodyCell(row, column)) return;
        const int e = row, d = column - 1;
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        // Only cells that Ячейка_открывает_замену accepts start a replacement; other activations
        // do nothing.
        if (!Ячейка_открывает_замену(м, e, d)) return;
        // The flag is raised before the cells are recoloured so that they show the open dialog. It
        // is lowered again once the form returns, and the cell is then recoloured.
        Состояние_исполнения_плана.Диалог_замены_открыт = 1;
        Состояние_исполнения_плана.Отсутствующий_сотрудник = e;
        Состояние_результатов.Выбранный_день = d;
        // The previous activated cell is remembered so that its highlight can be removed after the
        // new position is stored.
        const int прежний_сотрудник = сотрудник_щелчка_, прежний_день = день_щелчка_;
        сотрудник_щелчка_ = e;
        день_щелчка_ = d;
        Раскрасить_ячейку(прежний_сотрудник, прежний_день);
        Раскрасить_ячейку(e, d);
        const тип_Месяц_замены где{Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц,
                                   Состояние_ядра.Год_первого_файла, Состояние_ядра.Месяц_первого_файла};
        // The candidate form is shown only when Подготовить_соседний_месяц returns true. The
        // neighbouring-month schedules it fills are the ones FormShow reads.
        if (Подготовить_соседний_месяц(м, где, d, Состояние_ядра.Расписание_на_предыдущий_месяц,
                                       Состояние_ядра.Расписание_на_следующий_месяц, Чтение_месяца_программы()))
            Показать_форму_кандидатов();
        Состояние_исполнения_плана.Диалог_замены_открыт = 0;
        Раскрасить_ячейку(e, d);
    });
}

void TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Показать_форму_кандидатов() {
    // The form lives on the stack, so Forma_sotrudniki_dlya_zameni points to it only while exec()
    // runs and is reset to nullptr right after.
    TForma_sotrudniki_dlya_zameni форма(this);
    // Lets the form redraw the tab's cells right after its action, while the dialog is still open.
    форма.Перерисовать_вкладку = [this] { Заполнение_ячеек_таблицы_замены(); };
    Forma_sotrudniki_dlya_zameni = &форма;
    форма.exec();
    Forma_sotrudniki_dlya_zameni = nullptr;
    Таблица_вкладки_замена_заболевших_сотрудников->bodyView()->setFocus(Qt::OtherFocusReason);
}

void TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Кнопка_выделить_сотрудников_и_числа_для_заменClick() {
    TForma_vibor_sotrudnikov_dlia_perescheta форма(this);
    Forma_vibor_sotrudnikov_dlia_perescheta = &форма;
    форма.exec();
    Forma_vibor_sotrudnikov_dlia_perescheta = nullptr;
    // Cells are refreshed whether the marking form was accepted or closed.
    Заполнение_ячеек_таблицы_замены();
    Таблица_вкладки_замена_заболевших_сотрудников->bodyView()->setFocus(Qt::OtherFocusReason);
}

void TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Кнопка_очистить_таблицуClick() {
    Защищенно("Кнопка_очистить_таблицуClick", [&] {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        // When nothing is marked, the user is told the table is already clear and no question is
        // asked.
        if (!Есть_отметки_для_замены(м)) {
            Показать_информацию(ТЕКСТ_ТАБЛИЦА_УЖЕ_ОЧИЩЕНА);
            return;
        }
        // Ответ_по_умолчанию::Нет makes "No" the default answer to the confirmation.
        if (!Спросить_да_нет(ТЕКСТ_ОЧИСТИТЬ_ТАБЛИЦУ, Ответ_по_умолчанию::Нет)) return;
        Очистить_отметки_для_замены(м);
        Состояние_ядра.Данные_изменены = 1;
        Заполнение_ячеек_таблицы_замены();
    });
}

void TFrame_vkladki_zamena_zabolevshih_sotrudnikov::Флажок_отмены_критерия_компетентностиClick() {
    // The flag is stored only when Вкладка_заполнена is 1. Otherwise the click changes the
    // checkbox but not the group's data.
    if (Состояние_ядра.Вкладка_заполнена != 1) return;
    Состояние_ядра.Данные_текущей_группы.Отменить_критерий_компетентности =
        Флажок_отмены_критерия_компетентности->isChecked() ? 1 : 0;
    Состояние_ядра.Данные_изменены = 1;
    Таблица_вкладки_замена_заболевших_сотрудников->bodyView()->setFocus(Qt::OtherFocusReason);
}
