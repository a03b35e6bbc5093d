/*
 * Builds the three print tabs of the results: one employee's schedule, one shift of one day for
 * the manager, and the month's change journal. The employee and manager tabs pair a selection
 * ColorGrid with a read-only text area. A double click or Enter on a grid cell builds the print
 * text from the month record in Состояние_ядра, shows it and enables the Напечатать button, which
 * sends the text to platform::textPrinter. Each fill first clears the labels and text and disables
 * the button, so a new selection is needed before printing again. The journal tab instead loads
 * the month's change-log file and shows its text directly. Helpers in the anonymous namespace
 * share the layout, label font, print step and the recolouring that follows a grid's current cell.
 */
#include "results/ui/print_frames.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "core/row_labels.h"
#include "platform/exception_reporter.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/print_document.h"
#include "results/print_texts.h"
#include "results/result_summaries.h"
#include "results/ui/result_titles.h"

namespace {

namespace цвета_печати {
// Fills of the employee list: СПИСОК for ordinary rows, ВЫБРАННЫЙ_СОТРУДНИК for the employee whose
// text is shown, ТЕКУЩАЯ_СТРОКА for the cursor row.
inline constexpr unsigned СПИСОК = 0x9D9CA9;
inline constexpr unsigned ВЫБРАННЫЙ_СОТРУДНИК = 0x6B5756;
inline constexpr unsigned ТЕКУЩАЯ_СТРОКА = 0xAEA080;
// Fills of the day by shift table: ТАБЛИЦА for ordinary cells, ТЕКУЩАЯ_ЯЧЕЙКА for the cursor,
// ОТМЕЧЕННАЯ_ЯЧЕЙКА for the day and shift whose text is shown.
inline constexpr unsigned ТАБЛИЦА = 0xBFD4FF;
inline constexpr unsigned ТЕКУЩАЯ_ЯЧЕЙКА = 0xECBD12;
inline constexpr unsigned ОТМЕЧЕННАЯ_ЯЧЕЙКА = 0x9E1901;
}  // namespace цвета_печати

// Pixel widths for four uses: the text area and its column on the employee and manager tabs, and
// the journal's wider area and top bar. Also the fixed employee list, and the day table while it
// holds only the placeholder.
constexpr int ШИРИНА_ОБЛАСТИ_ПЕЧАТИ = 550;
constexpr int ШИРИНА_ОБЛАСТИ_ЖУРНАЛА = 870;
constexpr int ШИРИНА_СПИСКА = 189;
constexpr int ШИРИНА_ПУСТОЙ_ТАБЛИЦЫ = 103;

// Converts the UTF-8 strings of the text builders to QString.
QString q(const std::string& s) { return QString::fromStdString(s); }

QPlainTextEdit* Новая_область_печати(QWidget* parent, int ширина) {
    auto* область = new QPlainTextEdit(parent);
    область->setReadOnly(true);
    область->setFont(platform::printAreaFont());
    // No wrapping keeps each line of the print text on one screen line; long lines scroll
    // sideways.
    область->setLineWrapMode(QPlainTextEdit::NoWrap);
    // As wide as the text needs, narrower when the window has no room for it.
    область->setMaximumWidth(ширина);
    // The minimum never exceeds 300. With ширина 550 the area can range from 300 to 550 pixels,
    // and with 870 from 300 to 870.
    область->setMinimumWidth(std::min(ширина, 300));
    область->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return область;
}

// Bold 12-pixel Tahoma label used for the chosen employee's name and for the chosen date and
// shift.
QLabel* Новая_надпись_выбора(QWidget* parent) {
    auto* надпись = new QLabel(parent);
    QFont шрифт("Tahoma");
    шрифт.setPixelSize(12);
    шрифт.setBold(true);
    надпись->setFont(шрифт);
    return надпись;
}

// Without a month file the given title is replaced by the no-merged-schedule text. The month and
// year are appended in both cases.
std::string Заголовок_или_нет_файла(const std::string& заголовок) {
    const std::string месяц = Показ_текущего_месяца_и_года();
    return (Состояние_ядра.Нет_файла_данных_месяца != 0 ? std::string(ТЕКСТ_НЕТ_ОБЪЕДИНЕННОГО_ГРАФИКА) : заголовок) +
           месяц;
}

// Common outer layout of the three print tabs: no top margin, 8 pixels on the other sides.
QVBoxLayout* Разметка_вкладки_печати(QWidget* body) {
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(6);
    return layout;
}

// The column beside a list: the labels and the print button over the text area.
QWidget* Панель_текста_печати(QWidget* body, QHBoxLayout* над_текстом, QPlainTextEdit* область) {
    auto* панель = new QWidget(body);
    auto* правая = new QVBoxLayout(панель);
    правая->setContentsMargins(0, 0, 0, 0);
    правая->setSpacing(6);
    правая->addLayout(над_текстом);
    правая->addWidget(область, 1);
    // Caps the column at the text area's width, so the label and button stay above the text
    // instead of spreading across the tab.
    панель->setMaximumWidth(ШИРИНА_ОБЛАСТИ_ПЕЧАТИ);
    return панель;
}

// Sends the text area to the printer under the title; the button is
// disabled once the text went out (a cancelled print dialog keeps it).
void Напечатать_область(QWidget* вкладка, QPlainTextEdit* область, const std::string& заголовок, QPushButton* кнопка,
                        QWidget* фокус) {
    Защищенно("Кнопка_напечататьClick", [&] {
        // print reports whether the text went out; the title is handed to the printer with the
        // text.
        const bool напечатано = platform::textPrinter().print(область->toPlainText(), q(заголовок), вкладка);
        // Focus goes back to the selection grid when one is given; the journal tab passes none.
        if (фокус) фокус->setFocus();
        if (напечатано) кнопка->setEnabled(false);
    });
}

// Keeps the colours that follow the current cell up to date.
template <typename F>
void При_смене_текущей_ячейки(ColorGrid* таблица, QObject* контекст, F перекрасить) {
    // Connected to the body view's selection model, so moving the cursor by keys or mouse
    // repaints. The context object ends the connection when the frame is destroyed.
    QObject::connect(таблица->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, контекст,
                     [перекрасить] { перекрасить(); });
}

}  // namespace

// ---- Employee print -------------------------------------------------------

TFrame_vkladki_pechat_dlya_sotrudnikov::TFrame_vkladki_pechat_dlya_sotrudnikov(QWidget* parent)
    : ViewFrame(Вкладка::Печать_для_сотрудников, parent) {
    auto* layout = Разметка_вкладки_печати(body());
    Надпись_таблица_со_списком_сотрудников = Новая_надпись_вкладки_итогов(body());
    layout->addWidget(Надпись_таблица_со_списком_сотрудников);

    // Left: the employee list at a fixed width. Right: the selected name and print button over the
    // text area. A stretch after them leaves extra width empty.
    auto* ряд = new QHBoxLayout;
    ряд->setSpacing(12);
    Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников = new ColorGrid(body());
    auto* список = Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников;
    список->setColumnWidth(0, 30);
    список->setColumnWidth(1, 136);
    список->setBodyTextIndent(8);
    список->setFixedWidth(ШИРИНА_СПИСКА);
    ряд->addWidget(список);

    auto* над_текстом = new QHBoxLayout;
    Надпись_выбранный_сотрудник = Новая_надпись_выбора(body());
    над_текстом->addWidget(Надпись_выбранный_сотрудник, 1);
    Кнопка_напечатать = new QPushButton("Напечатать", body());
    над_текстом->addWidget(Кнопка_напечатать);
    Область_вывода_графика_для_выбранного_сотрудника = Новая_область_печати(body(), ШИРИНА_ОБЛАСТИ_ПЕЧАТИ);
    ряд->addWidget(Панель_текста_печати(body(), над_текстом, Область_вывода_графика_для_выбранного_сотрудника), 1);
    ряд->addStretch(0);
    layout->addLayout(ряд, 1);

    // Double click or Enter builds the text for the current row, and cursor moves repaint the list
    // so its colours follow the current row.
    connect(список, &ColorGrid::bodyCellActivated, this,
            [this] { Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудниковDblClick(); });
    connect(Кнопка_напечатать, &QPushButton::clicked, this, [this] { Кнопка_напечататьClick(); });
    При_смене_текущей_ячейки(список, this, [this] { Раскрасить_список(); });
}

void TFrame_vkladki_pechat_dlya_sotrudnikov::prepareActivation() {
    ViewFrame::prepareActivation();
    // Activation puts the remembered cell back on the first employee's name.
    Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников->setLastPressed(1, 1);
}

QWidget* TFrame_vkladki_pechat_dlya_sotrudnikov::focusTarget() {
    // No focus target while the list is disabled for a missing month file.
    if (Состояние_ядра.Нет_файла_данных_месяца != 0) return nullptr;
    return Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников->bodyView();
}

void TFrame_vkladki_pechat_dlya_sotrudnikov::Отображение_вкладки_печать_для_сотрудников() {
    Защищенно("Отображение_вкладки_печать_для_сотрудников", [&] {
        Показать_надпись_вкладки_итогов(Надпись_таблица_со_списком_сотрудников,
                                        Заголовок_или_нет_файла("Таблица со списком сотрудников"), НАДПИСЬ_СВЕРХУ);
        // Everything shown for a former selection is cleared and the button disabled, so a new
        // fill never leaves text of an earlier month or group printable.
        Надпись_выбранный_сотрудник->clear();
        Область_вывода_графика_для_выбранного_сотрудника->clear();
        Кнопка_напечатать->setEnabled(false);
        // 0 matches no list row, so no row takes the selected colour until a double click.
        Выбранный_сотрудник_для_печати = 0;
        имя_для_печати_.clear();
        auto* список = Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников;
        if (Состояние_ядра.Нет_файла_данных_месяца != 0) {
            // Placeholder of one header row and one empty body row, disabled so it cannot be
            // activated.
            список->setContent(ColorGridContent(2, 2, 1, 1));
            список->setEnabled(false);
            return;
        }
        // The record's sizes go through Проверить_размеры_месяца before the list reads names by
        // index.
        Проверить_размеры_месяца(Состояние_ядра.Данные_текущей_группы);
        список->setEnabled(true);
        Заполнение_списка_сотрудников_для_печати();
        // The cursor starts on the first employee, and the paint after it gives that row the
        // current-row colour.
        список->setCurrentCell(1, 1);
        Раскрасить_список();
        список->bodyView()->setFocus();
    });
}

void TFrame_vkladki_pechat_dlya_sotrudnikov::Заполнение_списка_сотрудников_для_печати() {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    const int сотрудников = std::max<int>(м.Количество_сотрудников, 1);
    auto* список = Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников;
    // The current row is read before the content is replaced and restored afterwards if it still
    // names an employee. A rebuild after a double click therefore keeps the cursor on the clicked
    // row.
    const int строка = список->currentRow();
    // At least one body row, so with no employees the list shows one empty row under the header.
    ColorGridContent к(сотрудников + 1, 2, 1, 1);
    к.text(0, 1) = "    ФИО сотрудника";
    for (int e = 1; e <= м.Количество_сотрудников; ++e) {
        к.text(e, 0) = q(Метка_строки_сотрудника(e));
        к.text(e, 1) = q(Имя_сотрудника_в_таблице(м, Состояние_ядра.Запись_поддержки_каталога, e));
    }
    список->setContent(std::move(к));
    if (строка >= 1 && строка <= сотрудников) список->setCurrentCell(строка, 1);
}

void TFrame_vkladki_pechat_dlya_sotrudnikov::Раскрасить_список() {
    auto* список = Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников;
    const int текущая = список->currentRow();
    // Row 0 is the header and keeps its own fill. Later rules win: the current row's colour
    // overrides the selected employee's, so the selected colour shows only once the cursor moves
    // away.
    for (int r = 1; r < список->rowCount(); ++r) {
        unsigned цвет = цвета_печати::СПИСОК;
        if (r == Выбранный_сотрудник_для_печати) цвет = цвета_печати::ВЫБРАННЫЙ_СОТРУДНИК;
        if (r == текущая) цвет = цвета_печати::ТЕКУЩАЯ_СТРОКА;
        // Only changed fills are written, since this runs on every cursor move.
        if (список->fill(r, 1) != цвет) список->setFill(r, 1, цвет);
    }
}

void TFrame_vkladki_pechat_dlya_sotrudnikov::Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудниковDblClick() {
    Защищенно("Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудниковDblClick", [&] {
        if (Состояние_ядра.Нет_файла_данных_месяца != 0) return;
        auto* список = Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников;
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        const int e = список->currentRow();
        // Rows outside 1..Количество_сотрудников, such as the empty row of an empty list, are
        // ignored.
        if (e < 1 || e > м.Количество_сотрудников) return;
        Область_вывода_графика_для_выбранного_сотрудника->clear();
        Выбранный_сотрудник_для_печати = e;
        // The trimmed name is both shown in the label and kept for the print title.
        имя_для_печати_ = Обрезать_пробелы(м.ФИО_сотрудников[e].str());
        Надпись_выбранный_сотрудник->setText(q(имя_для_печати_));
        // The month's name comes from Названия_месяцев_шедулера, indexed by Планируемый_месяц.
        Область_вывода_графика_для_выбранного_сотрудника->setPlainText(
            q(Текст_печати_для_сотрудника(м, e, Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц,
                                          Состояние_ядра.Названия_месяцев_шедулера[Состояние_ядра.Планируемый_месяц])));
        // Rebuilding the list and repainting gives the chosen row the selected colour. The
        // restored cursor keeps the current-row colour on it until the cursor moves.
        Заполнение_списка_сотрудников_для_печати();
        Раскрасить_список();
        Кнопка_напечатать->setEnabled(true);
    });
}

void TFrame_vkladki_pechat_dlya_sotrudnikov::Кнопка_напечататьClick() {
    // Prints the shown text under a title built from the chosen name; focus returns to the list.
    Напечатать_область(this, Область_вывода_графика_для_выбранного_сотрудника,
                       Заголовок_печати_для_сотрудника(имя_для_печати_), Кнопка_напечатать,
                       Таблица_со_списком_сотрудников_вкладки_печать_для_сотрудников->bodyView());
}

// ---- Manager print --------------------------------------------------------

TFrame_vkladki_pechat_dlya_rukovoditelya::TFrame_vkladki_pechat_dlya_rukovoditelya(QWidget* parent)
    : ViewFrame(Вкладка::Печать_для_руководителя, parent) {
    auto* layout = Разметка_вкладки_печати(body());
    Надпись_таблица_дат_и_рабочих_смен = Новая_надпись_вкладки_итогов(body());
    layout->addWidget(Надпись_таблица_дат_и_рабочих_смен);

    auto* ряд = new QHBoxLayout;
    ряд->setSpacing(12);
    Таблица_дней_планирования_и_смен = new ColorGrid(body());
    // The date column is 37 pixels wide and each shift column 43.
    Таблица_дней_планирования_и_смен->setDefaultColumnWidth(43);
    Таблица_дней_планирования_и_смен->setColumnWidth(0, 37);
    ряд->addWidget(Таблица_дней_планирования_и_смен);

    // Date and shift labels side by side, a stretch, then the print button at the right.
    auto* над_текстом = new QHBoxLayout;
    над_текстом->setSpacing(24);
    Надпись_дата = Новая_надпись_выбора(body());
    Надпись_смена = Новая_надпись_выбора(body());
    над_текстом->addWidget(Надпись_дата);
    над_текстом->addWidget(Надпись_смена);
    над_текстом->addStretch(1);
    Кнопка_напечатать = new QPushButton("Напечатать", body());
    над_текстом->addWidget(Кнопка_напечатать);
    Область_вывода_графика_для_руководителя = Новая_область_печати(body(), ШИРИНА_ОБЛАСТИ_ПЕЧАТИ);
    ряд->addWidget(Панель_текста_печати(body(), над_текстом, Область_вывода_графика_для_руководителя), 1);
    ряд->addStretch(0);
    layout->addLayout(ряд, 1);

    // Same wiring as the employee tab: activation builds the text for the current cell, and cursor
    // moves repaint the table.
    connect(Таблица_дней_планирования_и_смен, &ColorGrid::bodyCellActivated, this,
            [this] { Таблица_дней_планирования_и_сменDblClick(); });
    connect(Кнопка_напечатать, &QPushButton::clicked, this, [this] { Кнопка_напечататьClick(); });
    При_смене_текущей_ячейки(Таблица_дней_планирования_и_смен, this, [this] { Раскрасить_таблицу(); });
}

void TFrame_vkladki_pechat_dlya_rukovoditelya::prepareActivation() {
    ViewFrame::prepareActivation();
    // Activation puts the remembered cell back on day 1, shift 1.
    Таблица_дней_планирования_и_смен->setLastPressed(1, 1);
}

QWidget* TFrame_vkladki_pechat_dlya_rukovoditelya::focusTarget() {
    if (Состояние_ядра.Нет_файла_данных_месяца != 0) return nullptr;
    return Таблица_дней_планирования_и_смен->bodyView();
}

void TFrame_vkladki_pechat_dlya_rukovoditelya::Отображение_вкладки_печать_для_руководителя() {
    Защищенно("Отображение_вкладки_печать_для_руководителя", [&] {
        Показать_надпись_вкладки_итогов(Надпись_таблица_дат_и_рабочих_смен,
                                        Заголовок_или_нет_файла("Таблица дат и рабочих смен"), НАДПИСЬ_СВЕРХУ);
        Надпись_дата->clear();
        Надпись_смена->clear();
        Область_вывода_графика_для_руководителя->clear();
        Кнопка_напечатать->setEnabled(false);
        // No cell is marked until a double click.
        отмеченный_день_ = отмеченная_смена_ = 0;
        auto* таблица = Таблица_дней_планирования_и_смен;
        if (Состояние_ядра.Нет_файла_данных_месяца != 0) {
            // Placeholder grid at the narrow fixed width, disabled so it cannot be activated.
            таблица->setContent(ColorGridContent(2, 2, 1, 1));
            таблица->setFixedWidth(ШИРИНА_ПУСТОЙ_ТАБЛИЦЫ);
            таблица->setEnabled(false);
            return;
        }
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        Проверить_размеры_месяца(м);
        const int смен = м.Количество_смен;
        const int дней = м.Количество_дней_месяца;
        таблица->setEnabled(true);
        // The header row plus one row per day, and the date column plus one column per shift. A
        // 30-day month with 3 shifts gives 31 by 4.
        ColorGridContent к(дней + 1, смен + 1, 1, 1);
        к.text(0, 0) = "Дата";
        for (int s = 1; s <= смен; ++s) к.text(0, s) = q(std::to_string(s) + "-я см.");
        // Day numbers below 10 get four leading spaces, others two: "    5" and "  15".
        for (int d = 1; d <= дней; ++d) к.text(d, 0) = q(std::string(d < 10 ? "    " : "  ") + std::to_string(d));
        таблица->setContent(std::move(к));
        // A width of 0 means no width is known for this shift count. The user is told, and the
        // table keeps its previous width.
        const int ширина = Ширина_таблицы_дней_и_смен(смен);
        if (ширина == 0)
            Показать_простое_сообщение(ТЕКСТ_НЕ_ОПРЕДЕЛЕНО_КОЛИЧЕСТВО_СМЕН_ПЕЧАТИ);
        else
            таблица->setFixedWidth(ширина);
        Раскрасить_таблицу();
        таблица->bodyView()->setFocus();
    });
}

void TFrame_vkladki_pechat_dlya_rukovoditelya::Раскрасить_таблицу() {
    auto* таблица = Таблица_дней_планирования_и_смен;
    // Read once per paint. If the cursor cell and the marked cell are the same, the marked colour
    // wins because its rule comes later.
    const int r0 = таблица->currentRow(), c0 = таблица->currentColumn();
    for (int d = 1; d < таблица->rowCount(); ++d)
        for (int s = 1; s < таблица->columnCount(); ++s) {
            unsigned цвет = цвета_печати::ТАБЛИЦА;
            if (d == r0 && s == c0) цвет = цвета_печати::ТЕКУЩАЯ_ЯЧЕЙКА;
            if (d == отмеченный_день_ && s == отмеченная_смена_) цвет = цвета_печати::ОТМЕЧЕННАЯ_ЯЧЕЙКА;
            // Only changed fills are written, since this runs on every cursor move.
            if (таблица->fill(d, s) != цвет) таблица->setFill(d, s, цвет);
        }
}

void TFrame_vkladki_pechat_dlya_rukovoditelya::Таблица_дней_планирования_и_сменDblClick() {
    Защищенно("Таблица_дней_планирования_и_сменDblClick", [&] {
        if (Состояние_ядра.Нет_файла_данных_месяца != 0) return;
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        const int d = Таблица_дней_планирования_и_смен->currentRow();
        const int s = Таблица_дней_планирования_и_смен->currentColumn();
        // Cells outside the month's days or outside shifts 1..min(Количество_смен, 4) are ignored.
        // With 5 shifts in the record the table has 5 shift columns, but only columns 1 to 4 can
        // be chosen.
        if (d < 1 || d > м.Количество_дней_месяца || s < 1 || s > std::min<int>(м.Количество_смен, 4)) return;
        отмеченный_день_ = d;
        отмеченная_смена_ = s;
        Раскрасить_таблицу();
        Надпись_дата->setText(
            q(Надпись_даты_печати(d, Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц)));
        Надпись_смена->setText(q(Надпись_смены_печати(s)));
        // Print text for day d and shift s of the month record, dated with the planned year and
        // month.
        Область_вывода_графика_для_руководителя->setPlainText(q(
            Текст_печати_для_руководителя(м, d, s, Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц)));
        Кнопка_напечатать->setEnabled(true);
    });
}

void TFrame_vkladki_pechat_dlya_rukovoditelya::Кнопка_напечататьClick() {
    // The manager print uses one fixed title, and focus returns to the day table.
    Напечатать_область(this, Область_вывода_графика_для_руководителя, ЗАГОЛОВОК_ПЕЧАТИ_ДЛЯ_РУКОВОДИТЕЛЯ,
                       Кнопка_напечатать, Таблица_дней_планирования_и_смен->bodyView());
}

// ---- Journal print --------------------------------------------------------

TFrame_vkladki_pechat_gurnala_izmeneniy::TFrame_vkladki_pechat_gurnala_izmeneniy(QWidget* parent)
    : ViewFrame(Вкладка::Печать_журнала_изменений, parent) {
    auto* layout = Разметка_вкладки_печати(body());
    // Top bar: the heading takes the spare width and the print button sits at its bottom right.
    // The bar is capped at the journal area's width.
    auto* верх = new QHBoxLayout;
    Надпись_текстовая_форма_журнала_изменений = Новая_надпись_вкладки_итогов(body());
    верх->addWidget(Надпись_текстовая_форма_журнала_изменений, 1);
    Кнопка_напечатать = new QPushButton("Напечатать", body());
    верх->addWidget(Кнопка_напечатать, 0, Qt::AlignBottom);
    auto* верх_панель = new QWidget(body());
    верх_панель->setLayout(верх);
    верх->setContentsMargins(0, 0, 0, 0);
    верх_панель->setMaximumWidth(ШИРИНА_ОБЛАСТИ_ЖУРНАЛА);
    layout->addWidget(верх_панель);
    Область_вывода_для_журнала_изменений = Новая_область_печати(body(), ШИРИНА_ОБЛАСТИ_ЖУРНАЛА);
    layout->addWidget(Область_вывода_для_журнала_изменений, 1);
    connect(Кнопка_напечатать, &QPushButton::clicked, this, [this] { Кнопка_напечататьClick(); });
}

// The read-only text area takes the focus, even when it is empty.
QWidget* TFrame_vkladki_pechat_gurnala_izmeneniy::focusTarget() { return Область_вывода_для_журнала_изменений; }

void TFrame_vkladki_pechat_gurnala_izmeneniy::Отображение_вкладки_печать_журнала_изменений() {
    Защищенно("Отображение_вкладки_печать_журнала_изменений", [&] {
        const std::string месяц = Показ_текущего_месяца_и_года();
        Показать_надпись_вкладки_итогов(Надпись_текстовая_форма_журнала_изменений,
                                        "Текстовая форма журнала изменений" + месяц, НАДПИСЬ_СВЕРХУ);
        Область_вывода_для_журнала_изменений->clear();
        Кнопка_напечатать->setEnabled(false);
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        // The log path comes from the current group's folder and the planned year and month.
        const QString путь = q(Путь_к_журналу_изменений(Папка_текущей_группы(), Состояние_ядра.Планируемый_год,
                                                        Состояние_ядра.Планируемый_месяц));
        // For a merged schedule without its log file, the heading is replaced by the
        // no-merged-schedule text and nothing else is shown.
        if (м.Объединенный_график == 1 && !QFileInfo::exists(путь)) {
            Надпись_текстовая_форма_журнала_изменений->setText(q(ТЕКСТ_НЕТ_ОБЪЕДИНЕННОГО_ГРАФИКА + месяц));
            return;
        }
        // Without a month file the heading stays and the area stays empty.
        if (Состояние_ядра.Нет_файла_данных_месяца != 0) return;
        const auto записи = Журнал_изменений_для_показа(путь.toStdString());
        // An empty journal leaves the area empty and the print button disabled.
        if (записи.empty()) return;
        Область_вывода_для_журнала_изменений->setPlainText(
            q(Текст_печати_журнала(м, записи, Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц)));
        Кнопка_напечатать->setEnabled(true);
    });
}

void TFrame_vkladki_pechat_gurnala_izmeneniy::Кнопка_напечататьClick() {
    // The title is built from the planned year and month; there is no grid to return focus to.
    Напечатать_область(this, Область_вывода_для_журнала_изменений,
                       Заголовок_печати_журнала(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц),
                       Кнопка_напечатать, nullptr);
}
