/*
 * Builds and fills the tab of workplace names, the workplace count, the replacement policy and the
 * month's working days, and routes each edit into the workplace and cascade functions. The
 * constructor lays out four widget groups and connects their signals last, once every widget
 * exists. Отобразить_содержание_вкладки_рабочие_места_и_политика_замены refills all of them from
 * Состояние_ядра.Данные_текущей_группы, with the controls' signals blocked, so filling never
 * reaches the handlers. The handlers change the record through the edit functions and then repaint
 * only what they touched. Both the grid and the calendar toggle a day through Переключить_день, so
 * the two always show the same days.
 */
#include "source_data/ui/workplaces_frame.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "core/control_state.h"
#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "platform/cp1251.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/ui_text.h"
#include "source_data/correction_cascade.h"
#include "source_data/workplace_edits.h"
#include "source_data/ui/table_caption.h"
#include "source_data/source_data_state.h"

namespace {

constexpr unsigned ЦВЕТ_НАЗВАНИЯ = 0xCBDFFE;          // (203, 223, 254)
constexpr unsigned ЦВЕТ_ТЕКУЩЕГО_НАЗВАНИЯ = 0x96A9FD;  // (150, 169, 253)
constexpr unsigned ЦВЕТ_НЕРАБОЧЕГО_ДНЯ = 0xCD2122;     // (205, 33, 34)
constexpr unsigned ЦВЕТ_РАБОЧЕГО_ДНЯ = 0x197D61;       // (25, 125, 97)
constexpr unsigned ЦВЕТ_ТЕКУЩЕГО_РАБОЧЕГО_ДНЯ = 0x1D5715;  // (29, 87, 21)
constexpr int ШИРИНА_ПАНЕЛИ_НАЗВАНИЙ = 292;
constexpr int ШИРИНА_ТАБЛИЦЫ_РАБОЧИХ_ДНЕЙ = 151;

// Accepts only texts the data file can hold (code page 1251).
class Валидатор_кодовой_страницы : public QValidator {
public:
    using QValidator::QValidator;
    // The whole text is checked on every keystroke; returning Invalid rejects the key, so the
    // editor never holds a character the code page lacks. Intermediate is never returned.
    State validate(QString& input, int&) const override {
        return platform::cp1251::representable(input.toStdString()) ? Acceptable : Invalid;
    }
};

// The in-place editor of a name: at most 40 characters of the code page; each
// accepted key stores the name at once.
class Редактор_названий : public QStyledItemDelegate {
public:
    // frame_ is not owned; it receives every edit of the name column.
    Редактор_названий(TFrame_vkladki_raboshie_mesta_i_smeni* frame, QObject* parent)
        : QStyledItemDelegate(parent), frame_(frame) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* e = new QLineEdit(parent);
        e->setMaxLength(static_cast<int>(МАКС_ДЛИНА_НАЗВАНИЯ_РАБОЧЕГО_МЕСТА));
        e->setValidator(new Валидатор_кодовой_страницы(e));
        e->setFrame(false);
        // Rows are 0-based and workplace numbers 1-based: row 0 is workplace 1.
        const int wp = index.row() + 1;
        // textEdited fires only for the user's typing, not for text set by code, so each typed key
        // stores the name at once. The frame is the connection's context, so the connection ends
        // when the frame is destroyed.
        QObject::connect(e, &QLineEdit::textEdited, frame_, [f = frame_, wp](const QString& текст) {
            f->Таблица_названий_рабочих_мест_изменена(wp, текст);
        });
        return e;
    }

private:
    TFrame_vkladki_raboshie_mesta_i_smeni* frame_;
};

}  // namespace

TFrame_vkladki_raboshie_mesta_i_smeni::TFrame_vkladki_raboshie_mesta_i_smeni(QWidget* parent)
    : ViewFrame(Вкладка::Рабочие_места_и_политика_замены, parent) {
    // One row of columns: names, count and policy on the left, then working days, then the
    // calendar; the closing stretch keeps them packed to the left.
    auto* слой = new QHBoxLayout(body());
    слой->setContentsMargins(12, 8, 8, 8);
    слой->setSpacing(18);

    // Names, count and policy.
    auto* левая = new QVBoxLayout;
    левая->setSpacing(6);
    Создать_названия_рабочих_мест(левая);
    Создать_количество_и_политику(левая);
    слой->addLayout(левая);
    Создать_рабочие_дни(слой);
    Создать_календарь(слой);
    слой->addStretch(1);
    // Last, because the handlers reach every widget created above.
    Подключить_обработчики();
}

void TFrame_vkladki_raboshie_mesta_i_smeni::Создать_названия_рабочих_мест(QVBoxLayout* левая) {
    Надпись_таблица_названий_рабочих_мест = new QLabel(body());
    Надпись_таблица_названий_рабочих_мест->setFont(Шрифт_надписи_таблицы());
    левая->addWidget(Надпись_таблица_названий_рабочих_мест);

    Таблица_названий_рабочих_мест = new QTableWidget(body());
    auto* имена = Таблица_названий_рабочих_мест;
    // Column 0 holds the workplace label and column 1 the editable name.
    имена->setColumnCount(2);
    имена->verticalHeader()->hide();
    имена->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    имена->horizontalHeader()->setHighlightSections(false);
    имена->verticalHeader()->setDefaultSectionSize(22);
    имена->setColumnWidth(0, 25);
    // The two columns take 267 of the panel's fixed 292 pixels.
    имена->setColumnWidth(1, 242);
    имена->setSelectionMode(QAbstractItemView::SingleSelection);
    имена->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    имена->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The delegate is set for column 1 only; column 0 items are made non-editable when filled.
    имена->setItemDelegateForColumn(1, new Редактор_названий(this, имена));
    имена->setFixedWidth(ШИРИНА_ПАНЕЛИ_НАЗВАНИЙ);
    // The current row keeps its own colour under the selection.
    имена->setStyleSheet("QTableWidget::item:selected { background: rgb(150, 169, 253); color: black; }");
    имена->setMinimumHeight(120);
    левая->addWidget(имена, 1);
}

void TFrame_vkladki_raboshie_mesta_i_smeni::Создать_количество_и_политику(QVBoxLayout* левая) {
    Надпись_количество_рабочих_мест =
        new QLabel("Максимальное количество одновременно работающих в смене:", body());
    левая->addWidget(Надпись_количество_рабочих_мест);
    Комбинированный_список_количество_рабочих_мест_предприятия = new QComboBox(body());
    Комбинированный_список_количество_рабочих_мест_предприятия->setFixedWidth(80);
    левая->addWidget(Комбинированный_список_количество_рабочих_мест_предприятия);
    Надпись_не_путать = new QLabel("(Не путать с общим количеством сотрудников !!!)", body());
    левая->addWidget(Надпись_не_путать);
    левая->addSpacing(8);

    Выбор_политики_замены_рабочего_места = new QGroupBox("Политика замены рабочих мест для сотрудников", body());
    auto* политика = new QVBoxLayout(Выбор_политики_замены_рабочего_места);
    Политика_1 = new QRadioButton("Поработать на всех допустимых рабочих местах");
    Политика_2 = new QRadioButton("Работать преимущественно на главных рабочих местах");
    // Button ids 0 and 1 are what idClicked passes to Выбор_политики_замены_рабочего_местаClick as
    // пункт.
    группа_политики_ = new QButtonGroup(this);
    группа_политики_->addButton(Политика_1, 0);
    группа_политики_->addButton(Политика_2, 1);
    политика->addWidget(Политика_1);
    политика->addWidget(Политика_2);
    Выбор_политики_замены_рабочего_места->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    левая->addWidget(Выбор_политики_замены_рабочего_места);
}

// Working days.
void TFrame_vkladki_raboshie_mesta_i_smeni::Создать_рабочие_дни(QHBoxLayout* слой) {
    auto* средняя = new QVBoxLayout;
    Надпись_таблица_рабочих_дней = new QLabel(body());
    Надпись_таблица_рабочих_дней->setFont(Шрифт_надписи_таблицы());
    Надпись_таблица_рабочих_дней->setWordWrap(true);
    Надпись_таблица_рабочих_дней->setFixedWidth(ШИРИНА_ТАБЛИЦЫ_РАБОЧИХ_ДНЕЙ + 30);
    средняя->addWidget(Надпись_таблица_рабочих_дней);
    Таблица_рабочих_дней = new ColorGrid(body());
    Таблица_рабочих_дней->setColumnWidth(0, 29);
    Таблица_рабочих_дней->setColumnWidth(1, 100);
    Таблица_рабочих_дней->setDefaultRowHeight(16);
    Таблица_рабочих_дней->setFixedWidth(ШИРИНА_ТАБЛИЦЫ_РАБОЧИХ_ДНЕЙ);
    средняя->addWidget(Таблица_рабочих_дней, 1);
    слой->addLayout(средняя);
}

// The calendar of the planned month.
void TFrame_vkladki_raboshie_mesta_i_smeni::Создать_календарь(QHBoxLayout* слой) {
    auto* правая = new QVBoxLayout;
    Надпись_календарь_на_планируемый_месяц = new QLabel(body());
    Надпись_календарь_на_планируемый_месяц->setFont(Шрифт_надписи_таблицы());
    правая->addWidget(Надпись_календарь_на_планируемый_месяц);
    Календарь_на_планируемый_месяц = new QCalendarWidget(body());
    Календарь_на_планируемый_месяц->setFirstDayOfWeek(Qt::Monday);
    Календарь_на_планируемый_месяц->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Календарь_на_планируемый_месяц->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    Календарь_на_планируемый_месяц->setFixedSize(300, 210);
    правая->addWidget(Календарь_на_планируемый_месяц);
    правая->addStretch(1);
    слой->addLayout(правая);
}

// The handlers that change the record also check Вкладка_заполнена, so they do nothing until the
// tab has been filled.
void TFrame_vkladki_raboshie_mesta_i_smeni::Подключить_обработчики() {
    auto* имена = Таблица_названий_рабочих_мест;
    // Moving the current cell only recolours the rows; nothing is stored.
    connect(имена, &QTableWidget::currentCellChanged, this, [this] { Раскрасить_строки_названий(); });
    connect(имена, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged also fires for the number column and for background changes, so only column
        // 1 is stored. The fill and colour code block this signal, so only the user's edits get
        // here.
        if (item->column() == 1) Таблица_названий_рабочих_мест_изменена(item->row() + 1, item->text());
    });
    connect(Комбинированный_список_количество_рабочих_мест_предприятия, &QComboBox::currentIndexChanged, this,
            [this] { Комбинированный_список_количество_рабочих_мест_предприятияChange(); });
    connect(группа_политики_, &QButtonGroup::idClicked, this,
            &TFrame_vkladki_raboshie_mesta_i_smeni::Выбор_политики_замены_рабочего_местаClick);
    connect(Таблица_рабочих_дней, &ColorGrid::bodyCellActivated, this,
            &TFrame_vkladki_raboshie_mesta_i_smeni::Таблица_рабочих_днейDblClick);
    // Both the old and the new current row are repainted, so at most one working day shows the
    // darker current colour.
    connect(Таблица_рабочих_дней->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& текущий, const QModelIndex& прежний) {
                if (прежний.isValid()) Раскрасить_день(прежний.row() + 1);
                if (текущий.isValid()) Раскрасить_день(текущий.row() + 1);
            });
    // activated fires on a double click or Enter in the calendar.
    connect(Календарь_на_планируемый_месяц, &QCalendarWidget::activated, this,
            &TFrame_vkladki_raboshie_mesta_i_smeni::Календарь_на_планируемый_месяцDblClick);
}

QWidget* TFrame_vkladki_raboshie_mesta_i_smeni::focusTarget() { return Таблица_названий_рабочих_мест; }

void TFrame_vkladki_raboshie_mesta_i_smeni::Отобразить_содержание_вкладки_рабочие_места_и_политика_замены() {
    Защищенно("Отобразить_содержание_вкладки_рабочие_места_и_политика_замены", [&] {
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        const QString месяц = Текст(Показ_текущего_месяца_и_года());
        Надпись_таблица_названий_рабочих_мест->setText("Таблица названий рабочих мест" + месяц);
        Заполнить_таблицу_названий();

        auto* список = Комбинированный_список_количество_рабочих_мест_предприятия;
        // Blocked so that clearing and refilling the list does not run its change handler and
        // rewrite the record.
        const QSignalBlocker блок(список);
        список->clear();
        for (int n = 1; n <= 12; ++n) список->addItem(Текст("  " + Состояние_исходных_данных.Номера_от_1_до_12[n]));
        // Item n-1 shows n, so a count of 5 selects index 4.
        список->setCurrentIndex(м.Количество_рабочих_мест - 1);
        Показать_политику();

        Надпись_таблица_рабочих_дней->setText("Таблица рабочих дней" + месяц);
        Заполнить_таблицу_рабочих_дней();

        Надпись_календарь_на_планируемый_месяц->setText(
            Текст(Надпись_планируемого_месяца(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц)));
        // The calendar stays on the planned month: its days are the month's days.
        const QDate первый(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц, 1);
        // With the range limited to the month's first and last days, only its days can be picked
        // or activated.
        Календарь_на_планируемый_месяц->setDateRange(первый, первый.addDays(первый.daysInMonth() - 1));
        Календарь_на_планируемый_месяц->setSelectedDate(первый);
        Календарь_на_планируемый_месяц->setCurrentPage(первый.year(), первый.month());
    });
}

// A count outside 1..МАКС_РАБОЧИХ_МЕСТ raises before the table is touched.
void TFrame_vkladki_raboshie_mesta_i_smeni::Заполнить_таблицу_названий() {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    const int мест = м.Количество_рабочих_мест;
    if (мест < 1 || мест > МАКС_РАБОЧИХ_МЕСТ) throw platform::IndexOutOfRange(мест, 1, МАКС_РАБОЧИХ_МЕСТ);
    auto* имена = Таблица_названий_рабочих_мест;
    // Blocks itemChanged while items are set, so filling does not store every name back;
    // currentCellChanged is blocked too, hence the explicit recolour at the end.
    const QSignalBlocker блок(имена);
    // The row is read before clearing so the same workplace stays current across refills.
    const int строка = имена->currentRow();
    имена->clearContents();
    имена->setRowCount(мест);
    имена->setHorizontalHeaderLabels({"", QString(16, ' ') + "Название рабочего места"});
    for (int wp = 1; wp <= мест; ++wp) {
        auto* номер = new QTableWidgetItem(Текст(Метка_рабочего_места(wp)));
        // Enabled only: the number cell can be neither edited nor selected.
        номер->setFlags(Qt::ItemIsEnabled);
        номер->setBackground(palette().color(QPalette::Button));
        имена->setItem(wp - 1, 0, номер);
        имена->setItem(wp - 1, 1, new QTableWidgetItem(Текст(м.Названия_рабочих_мест[wp].str())));
    }
    // Keeps the row when it still exists: a current row 7 with 5 workplaces becomes row 4, and no
    // current row (-1) becomes row 0.
    имена->setCurrentCell(std::clamp(строка, 0, мест - 1), 1);
    Раскрасить_строки_названий();
}

void TFrame_vkladki_raboshie_mesta_i_smeni::Раскрасить_строки_названий() {
    auto* имена = Таблица_названий_рабочих_мест;
    // setBackground emits itemChanged, which would store the names again without this block.
    const QSignalBlocker блок(имена);
    for (int r = 0; r < имена->rowCount(); ++r)
        if (auto* item = имена->item(r, 1))
            item->setBackground(QColor::fromRgb(r == имена->currentRow() ? ЦВЕТ_ТЕКУЩЕГО_НАЗВАНИЯ : ЦВЕТ_НАЗВАНИЯ));
}

void TFrame_vkladki_raboshie_mesta_i_smeni::Заполнить_таблицу_рабочих_дней() {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    const int дней = м.Количество_дней_месяца;
    if (дней < 1 || дней > МАКС_ДНЕЙ) throw platform::IndexOutOfRange(дней, 1, МАКС_ДНЕЙ);
    // Only the first column is given text; the second shows a day's state by its colour alone.
    ColorGridContent таблица(дней, 2, 0, 1);
    for (int d = 1; d <= дней; ++d) таблица.text(d - 1, 0) = Текст(Метка_рабочего_дня(d));
    Таблица_рабочих_дней->setContent(std::move(таблица));
    // Every day is painted here because setContent sets the texts only.
    for (int d = 1; d <= дней; ++d) Раскрасить_день(d);
}

void TFrame_vkladki_raboshie_mesta_i_smeni::Раскрасить_день(int d) {
    // Day numbers outside the grid's rows are ignored, so callers need not check them.
    if (d < 1 || d > Таблица_рабочих_дней->rowCount()) return;
    // Вектор_рабочих_дней is indexed by the 1-based day; only the value 1 counts as a working day.
    const bool рабочий = Состояние_ядра.Данные_текущей_группы.Вектор_рабочих_дней[d] == 1;
    const bool текущий = Таблица_рабочих_дней->currentRow() == d - 1;
    // Non-working days are always red, whether current or not; only a working day gets the darker
    // green when it is the current row.
    Таблица_рабочих_дней->setFill(d - 1, 1,
                                   !рабочий ? ЦВЕТ_НЕРАБОЧЕГО_ДНЯ
                                   : текущий ? ЦВЕТ_ТЕКУЩЕГО_РАБОЧЕГО_ДНЯ
                                             : ЦВЕТ_РАБОЧЕГО_ДНЯ);
}

// Any stored value other than 2 shows policy 1.
void TFrame_vkladki_raboshie_mesta_i_smeni::Показать_политику() {
    const QSignalBlocker блок(группа_политики_);
    (Состояние_ядра.Данные_текущей_группы.Политика_замены_рабочих_мест == 2 ? Политика_2 : Политика_1)
        ->setChecked(true);
}

// The timer calls this repeatedly, so it changes nothing when the state is already shown.
void TFrame_vkladki_raboshie_mesta_i_smeni::Применить_состояние_управления(const Состояние_управления& с) {
    Надпись_количество_рабочих_мест->setEnabled(с.рм_количество_рабочих_мест);
    Комбинированный_список_количество_рабочих_мест_предприятия->setEnabled(с.рм_количество_рабочих_мест);
    Выбор_политики_замены_рабочего_места->setEnabled(с.рм_политика_замены);
    // In one-shift mode the timer keeps the record's policy at 1; the group shows it.
    if (с.рм_сбросить_политику_в_1 && !Политика_1->isChecked()) {
        const QSignalBlocker блок(группа_политики_);
        Политика_1->setChecked(true);
    }
}

// wp is the 1-based workplace number; the data is marked as changed only when the stored name was
// accepted.
void TFrame_vkladki_raboshie_mesta_i_smeni::Таблица_названий_рабочих_мест_изменена(int wp, const QString& текст) {
    Защищенно("Таблица_названий_рабочих_местKeyUp", [&] {
        if (Изменить_название_рабочего_места(Состояние_ядра.Данные_текущей_группы, wp, текст.toStdString()))
            Отметить_изменение_исходных_данных();
    });
}

// Ignored while the tab is being filled, since setting the list's items changes its index.
void TFrame_vkladki_raboshie_mesta_i_smeni::Комбинированный_список_количество_рабочих_мест_предприятияChange() {
    if (Состояние_ядра.Вкладка_заполнена != 1) return;
    Защищенно("Комбинированный_список_количество_рабочих_мест_предприятияChange", [&] {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        auto* список = Комбинированный_список_количество_рабочих_мест_предприятия;
        // Raises when the item's text is not a valid count.
        const int количество = Количество_рабочих_мест_из_текста(список->currentText().toStdString());
        // On false the list goes back to the record's count without a signal, and the names table
        // is not refilled; on true the table is refilled for the new number of rows.
        if (!Изменить_количество_рабочих_мест(м, Состояние_ядра.Запись_поддержки_каталога, Место_открытого_месяца(),
                                              количество)) {
            // A computed month keeps its count (the state timer locks the list there).
            const QSignalBlocker блок(список);
            список->setCurrentIndex(м.Количество_рабочих_мест - 1);
            return;
        }
        Заполнить_таблицу_названий();
    });
}

// пункт is the button id: 0 for Политика_1 and 1 for Политика_2.
void TFrame_vkladki_raboshie_mesta_i_smeni::Выбор_политики_замены_рабочего_местаClick(int пункт) {
    if (Состояние_ядра.Вкладка_заполнена != 1) return;
    Защищенно("Выбор_политики_замены_рабочего_местаClick", [&] {
        if (const auto предупреждение =
                Изменить_политику_замены(Состояние_ядра.Данные_текущей_группы, Место_открытого_месяца(), пункт))
            Показать_предупреждение(*предупреждение);
    });
}

// из_сетки tells the cascade whether the grid or the calendar asked. Any refusal it returns goes
// to Показать_отказ, and the cell is repainted either way, so it shows the stored state whether or
// not the toggle was made.
void TFrame_vkladki_raboshie_mesta_i_smeni::Переключить_день(int d, bool из_сетки) {
    Показать_отказ(
        Переключение_рабочего_дня(Состояние_ядра.Данные_текущей_группы, Место_открытого_месяца(), d, из_сетки));
    Раскрасить_день(d);
}

void TFrame_vkladki_raboshie_mesta_i_smeni::Таблица_рабочих_днейDblClick(int row, int) {
    Защищенно("Таблица_рабочих_днейDblClick", [&] { Переключить_день(row + 1, true); });
}

void TFrame_vkladki_raboshie_mesta_i_smeni::Календарь_на_планируемый_месяцDblClick(const QDate& дата) {
    Защищенно("Календарь_на_планируемый_месяцDblClick", [&] {
        // The calendar's range already holds only the planned month; this check makes sure no
        // other date can toggle a day.
        if (дата.year() != Состояние_ядра.Планируемый_год || дата.month() != Состояние_ядра.Планируемый_месяц) return;
        Переключить_день(дата.day(), false);
    });
}
