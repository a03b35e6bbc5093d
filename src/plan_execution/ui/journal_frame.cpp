/*
 * Shows the schedule-change journal of the open month as a tab. The display method sets the
 * caption and either fills the grid from Журнал_открытого_месяца or empties it when the month has
 * no data file. Each record's Отметка is kept per grid row, and a value of 1 shows the phone
 * picture in the last column. Space or a double click toggles that mark; Delete or the button
 * opens a confirm dialog that deletes the record, rewrites the journal and returns the row to
 * select. Every change re-reads the journal before writing it, and the grid is refilled
 * afterwards.
 */
#include "plan_execution/ui/journal_frame.h"
#include "core/ui/view_frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "core/resources.h"
#include "plan_execution/journal_rows.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/ui_text.h"

namespace {

// The current row's colour against the colour of every other body row.
constexpr unsigned ЦВЕТ_ВЫБРАННОЙ_СТРОКИ = 0x5D7C03;
constexpr unsigned ЦВЕТ_СТРОКИ = 0xBBCC5C;
// The date column is a little wider than the others' proportions so a four-digit year fits.
constexpr int ШИРИНЫ_СТОЛБЦОВ[СТОЛБЦОВ_ЖУРНАЛА] = {32, 84, 242, 71, 136, 242, 71, 136, 18};

}  // namespace

// ---- Delete form ---------------------------------------------------------------

TForma_udalit_zapis_v_gurnale::TForma_udalit_zapis_v_gurnale(const QString& строка, int k, QWidget* parent)
    : QDialog(parent), k_(k) {
    setWindowTitle("Удаление строки в таблице  журнала изменений графика");
    auto* layout = new QVBoxLayout(this);
    auto* верх = new QHBoxLayout;
    auto* картинка = new QLabel(this);
    // Scales the picture to 48×48 with its aspect ratio kept.
    картинка->setPixmap(QPixmap(Путь_картинки("document")).scaled(48, 48, Qt::KeepAspectRatio,
                                                                     Qt::SmoothTransformation));
    верх->addWidget(картинка);
    Надпись_удаляемая_строка = new QLabel(строка, this);
    Надпись_удаляемая_строка->setWordWrap(true);
    верх->addWidget(Надпись_удаляемая_строка, 1);
    layout->addLayout(верх);
    auto* кнопки = new QHBoxLayout;
    Кнопка_подтвердить_удаление = new QPushButton("Подтвердить удаление строки", this);
    Кнопка_отказаться = new QPushButton("Отказаться от удаления", this);
    кнопки->addStretch(1);
    кнопки->addWidget(Кнопка_подтвердить_удаление);
    кнопки->addWidget(Кнопка_отказаться);
    layout->addLayout(кнопки);
    resize(720, 140);
    // A deletion is never the answer Enter gives as the window opens.
    Кнопка_отказаться->setDefault(true);
    Кнопка_отказаться->setFocus(Qt::OtherFocusReason);
    connect(Кнопка_подтвердить_удаление, &QPushButton::clicked, this,
            &TForma_udalit_zapis_v_gurnale::Кнопка_подтвердить_удалениеClick);
    connect(Кнопка_отказаться, &QPushButton::clicked, this, &TForma_udalit_zapis_v_gurnale::Кнопка_отказатьсяClick);
}

// Re-reads the journal rather than trusting the grid. Удалить_запись_журнала returns the row the
// tab should select afterwards. accept() follows the guarded block even when that block fails.
void TForma_udalit_zapis_v_gurnale::Кнопка_подтвердить_удалениеClick() {
    Защищенно("Кнопка_подтвердить_удалениеClick", [&] {
        auto записи = Журнал_открытого_месяца();
        const std::size_t было = записи.size();
        Выбранная_строка_после_удаления = Удалить_запись_журнала(записи, k_, k_);
        // A journal that could not be read is never written over.
        if (записи.size() != было) Записать_журнал_открытого_месяца(записи);
    });
    accept();
}

void TForma_udalit_zapis_v_gurnale::Кнопка_отказатьсяClick() { reject(); }

// ---- Tab -------------------------------------------------------------------------

TFrame_vkladki_gurnal_izmeneniy_grafika::TFrame_vkladki_gurnal_izmeneniy_grafika(QWidget* parent)
    : ViewFrame(Вкладка::Журнал_изменений_графика, parent) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);

    Надпись_таблица_журнала_изменений_графика = new QLabel(body());
    Надпись_таблица_журнала_изменений_графика->setFont(Шрифт_заголовка_вкладки());
    layout->addWidget(Надпись_таблица_журнала_изменений_графика);

    Таблица_журнала_изменений_графика = new ColorGrid(body());
    for (int c = 0; c < СТОЛБЦОВ_ЖУРНАЛА; ++c)
        Таблица_журнала_изменений_графика->setColumnWidth(c, ШИРИНЫ_СТОЛБЦОВ[c]);
    Таблица_журнала_изменений_графика->setBodyTextIndent(8);
    layout->addWidget(Таблица_журнала_изменений_графика, 1);

    auto* низ = new QHBoxLayout;
    Кнопка_удалить_строку_из_жулнала = new QPushButton("Удалить строку из журлала", body());
    низ->addWidget(Кнопка_удалить_строку_из_жулнала);
    низ->addStretch(1);
    layout->addLayout(низ);

    Картинка_телефон = QPixmap(Путь_картинки("Телефон"));

    Таблица_журнала_изменений_графика->bodyView()->installEventFilter(this);
    Таблица_журнала_изменений_графика->bodyView()->viewport()->installEventFilter(this);
    connect(Таблица_журнала_изменений_графика, &ColorGrid::bodyCellActivated, this,
            [this](int row, int) { Таблица_журнала_изменений_графикаDblClick(row); });
    connect(Кнопка_удалить_строку_из_жулнала, &QPushButton::clicked, this,
            &TFrame_vkladki_gurnal_izmeneniy_grafika::Кнопка_удалить_строку_из_жулналаClick);
}

// After the base preparation, the chosen row is clamped again against the rows currently present.
void TFrame_vkladki_gurnal_izmeneniy_grafika::prepareActivation() {
    ViewFrame::prepareActivation();
    Выбрать_строку_в_таблице();
}

// The chosen row follows every fill: the grid's current row, kept within the
// rows the journal now has.
void TFrame_vkladki_gurnal_izmeneniy_grafika::Выбрать_строку_в_таблице() {
    // The last body row is rowCount − 1, and never less than 1. For example, 5 records give 6 rows
    // and a range of 1..5, while an empty grid has 2 rows and gives 1.
    const int последняя = std::max(1, Таблица_журнала_изменений_графика->rowCount() - 1);
    // The current row may be the header (0) or none (−1). The clamp turns either into 1.
    Выбранная_строка_журнала = std::clamp(Таблица_журнала_изменений_графика->currentRow(), 1, последняя);
}

// Focus goes to the body view, whose key presses the event filter watches.
QWidget* TFrame_vkladki_gurnal_izmeneniy_grafika::focusTarget() {
    return Таблица_журнала_изменений_графика->bodyView();
}

void TFrame_vkladki_gurnal_izmeneniy_grafika::Отображение_вкладки_журнала_изменений_графика() {
    Защищенно("Отображение_вкладки_журнала_изменений_графика", [&] {
        // A nonzero Нет_файла_данных_месяца switches the caption to the not-yet-formed merged
        // schedule and empties the grid.
        const bool нет_файла = Состояние_ядра.Нет_файла_данных_месяца != 0;
        Надпись_таблица_журнала_изменений_графика->setText(
            Текст((нет_файла ? "Объединенный график разных групп на этот месяц еще не сформирован"
                             : "Таблица журнала изменений графика") +
                  Показ_текущего_месяца_и_года()));
        if (нет_файла)
            Очистка_таблицы_журнала();
        else
            Заполнение_таблицы_журнала();
        Выбрать_строку_в_таблице();
    });
}

void TFrame_vkladki_gurnal_izmeneniy_grafika::Очистка_таблицы_журнала() {
    Кнопка_удалить_строку_из_жулнала->setEnabled(false);
    // Two zero marks match the empty grid's two rows, header and one blank body row. The marks are
    // indexed by grid row.
    Отметки_строк_журнала.assign(2, 0);
    Таблица_журнала_изменений_графика->setContent(ColorGridContent(2, СТОЛБЦОВ_ЖУРНАЛА, 1, 1));
    Раскрасить_строки();
}

void TFrame_vkladki_gurnal_izmeneniy_grafika::Заполнение_таблицы_журнала() {
    const auto записи = Журнал_открытого_месяца();
    const int n = static_cast<int>(записи.size());
    // With no records, deletion is off. The Delete key goes through the same check in
    // Удалить_выбранную_строку.
    Кнопка_удалить_строку_из_жулнала->setEnabled(n > 0);
    ColorGridContent таблица(std::max(n, 1) + 1, СТОЛБЦОВ_ЖУРНАЛА, 1, 1);
    const auto заголовки = Заголовки_таблицы_журнала();
    for (int c = 0; c < СТОЛБЦОВ_ЖУРНАЛА; ++c) таблица.text(0, c) = Текст(заголовки[static_cast<std::size_t>(c)]);
    // Sized like the grid's rows, so mark r belongs to grid row r and record r − 1. Entry 0 is the
    // unused header slot.
    Отметки_строк_журнала.assign(static_cast<std::size_t>(std::max(n, 1) + 1), 0);
    for (int r = 1; r <= n; ++r) {
        const auto& з = записи[static_cast<std::size_t>(r - 1)];
        Отметки_строк_журнала[static_cast<std::size_t>(r)] = з.Отметка;
        const auto тексты = Тексты_строки_журнала(Состояние_ядра.Данные_текущей_группы, з, r);
        // Only the first 8 columns hold text; the last column is reserved for the phone picture.
        for (int c = 0; c < 8; ++c) таблица.text(r, c) = Текст(тексты[static_cast<std::size_t>(c)]);
    }
    Таблица_журнала_изменений_графика->setContent(std::move(таблица));
    Раскрасить_строки();
}

void TFrame_vkladki_gurnal_izmeneniy_grafika::Раскрасить_строки() {
    auto* т = Таблица_журнала_изменений_графика;
    const int текущая = т->currentRow();
    for (int r = 1; r < т->rowCount(); ++r) {
        for (int c = 1; c < СТОЛБЦОВ_ЖУРНАЛА; ++c)
            т->setFill(r, c, r == текущая ? ЦВЕТ_ВЫБРАННОЙ_СТРОКИ : ЦВЕТ_СТРОКИ);
        // The bounds check keeps painting safe if the grid has more rows than marks.
        const bool отмечена = r < static_cast<int>(Отметки_строк_журнала.size()) &&
                              Отметки_строк_журнала[static_cast<std::size_t>(r)] == 1;
        т->setPicture(r, СТОЛБЦОВ_ЖУРНАЛА - 1, отмечена ? Картинка_телефон : QPixmap());
    }
}

// r is a grid row and its record is r − 1. Nothing is written when the month has no file or
// Переключить_отметку_журнала reports no change. Otherwise the journal is saved and the row's mark
// is taken from the toggled record.
void TFrame_vkladki_gurnal_izmeneniy_grafika::Таблица_журнала_изменений_графикаDblClick(int r) {
    Защищенно("Таблица_журнала_изменений_графикаDblClick", [&] {
        if (Состояние_ядра.Нет_файла_данных_месяца != 0) return;
        auto записи = Журнал_открытого_месяца();
        if (!Переключить_отметку_журнала(записи, r)) return;
        Записать_журнал_открытого_месяца(записи);
        Отметки_строк_журнала[static_cast<std::size_t>(r)] = записи[static_cast<std::size_t>(r - 1)].Отметка;
        Раскрасить_строки();
    });
}

void TFrame_vkladki_gurnal_izmeneniy_grafika::Кнопка_удалить_строку_из_жулналаClick() {
    Защищенно("Кнопка_удалить_строку_из_жулналаClick", [&] { Удалить_выбранную_строку(); });
}

void TFrame_vkladki_gurnal_izmeneniy_grafika::Удалить_выбранную_строку() {
    // Gated on the button, so Delete on an empty or fileless journal does nothing.
    if (!Кнопка_удалить_строку_из_жулнала->isEnabled()) return;
    auto* т = Таблица_журнала_изменений_графика;
    // Only a row of the table on show can be deleted.
    if (!т->isBodyCell(Выбранная_строка_журнала, 1)) Выбрать_строку_в_таблице();
    // The first 8 cell texts of the chosen row make up the description shown in the confirm
    // dialog.
    std::array<std::string, 8> ячейки;
    for (int c = 0; c < 8; ++c)
        ячейки[static_cast<std::size_t>(c)] =
            Таблица_журнала_изменений_графика->text(Выбранная_строка_журнала, c).toStdString();
    TForma_udalit_zapis_v_gurnale форма(Текст(Текст_удаляемой_строки(ячейки)), Выбранная_строка_журнала, this);
    // Points at the dialog only while exec runs, and is reset to null right after.
    Forma_udalit_zapis_v_gurnale = &форма;
    // A refusal leaves the chosen row unchanged. The grid is refilled either way, and the current
    // cell is restored only if that row still exists.
    if (форма.exec() == QDialog::Accepted) Выбранная_строка_журнала = форма.Выбранная_строка_после_удаления;
    Forma_udalit_zapis_v_gurnale = nullptr;
    Заполнение_таблицы_журнала();
    if (т->isBodyCell(Выбранная_строка_журнала, 1)) т->setCurrentCell(Выбранная_строка_журнала, 1);
    Раскрасить_строки();
    т->bodyView()->setFocus();
}

// Filters both the body view and its viewport. Space toggles the current row's mark and Delete
// starts a deletion, and both key presses are consumed. Any key or mouse release adopts the
// current row when it is a body row, then repaints so the highlight follows. All events also reach
// the base filter unless consumed.
bool TFrame_vkladki_gurnal_izmeneniy_grafika::eventFilter(QObject* watched, QEvent* event) {
    auto* т = Таблица_журнала_изменений_графика;
    if (watched == т->bodyView() || watched == т->bodyView()->viewport()) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Space) {
                    Таблица_журнала_изменений_графикаDblClick(т->currentRow());
                    return true;
                }
                if (key == Qt::Key_Delete) {
                    Кнопка_удалить_строку_из_жулналаClick();
                    return true;
                }
                break;
            }
            case QEvent::KeyRelease:
            case QEvent::MouseButtonRelease:
                if (т->currentRow() >= 1) Выбранная_строка_журнала = т->currentRow();
                Раскрасить_строки();
                break;
            default:
                break;
        }
    }
    return ViewFrame::eventFilter(watched, event);
}
