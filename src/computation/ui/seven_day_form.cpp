/*
 * Builds the seven-day schedule form and its tables, and fills the results when the user asks. The
 * user types the need row; the calculate button clears earlier results, checks the need with
 * Проверка_потребности, runs Начальный_вывод_задачи and График_на_неделю, and writes their values
 * into the three result grids and the total field. A delegate paints each grid's cells with one
 * fill colour and, in the need grid, puts the result cells' leading blanks before the typed
 * values. The need row is never cleared here, so it survives between openings of the one kept
 * instance.
 */
#include "computation/ui/seven_day_form.h"

#include "core/resources.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "computation/seven_day_input.h"
#include "computation/seven_day_solver.h"
#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "platform/colors.h"
#include "platform/ui/aspect_picture.h"
#include "platform/ui/ui_text.h"
#include "source_data/source_data_state.h"

namespace {

constexpr std::uint32_t ЦВЕТ_ПОТРЕБНОСТИ = 0x2A00CC;  // $BBGGRR, a red
constexpr std::uint32_t ЦВЕТ_РЕЗУЛЬТАТОВ = 0xBDBEBD;  // $BBGGRR, a grey
constexpr int ШИРИНА_СТОЛБЦА = 80;
constexpr int ШИРИНА_СТОЛБЦА_ФИО = 110;
constexpr int ВЫСОТА_СТРОКИ = 24;
constexpr int СТРОК_ГРАФИКА_ПРИ_ПОКАЗЕ = 10;  // data rows below the header
// The banner picture as drawn; on the form it spans the form's width in these proportions.
constexpr int ШИРИНА_КАРТИНКИ = 699;
constexpr int ВЫСОТА_КАРТИНКИ = 72;

// Data cells: a fixed fill and the text 8 pixels from the left and 2 from
// the top, after `начало` (the need grid's values get the blanks the results
// are written after, so that every row's values line up). Columns before
// `первый_столбец` keep the grid's own look.
class Заливка_ячеек : public QStyledItemDelegate {
public:
    // первый_столбец selects which columns get the fill; начало is put before every non-empty
    // value.
    Заливка_ячеек(QColor цвет, int первый_столбец, QString начало, QObject* parent)
        : QStyledItemDelegate(parent), цвет_(цвет), первый_столбец_(первый_столбец), начало_(std::move(начало)) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Columns before первый_столбец, such as the name column of the weekly timetable, are
        // drawn by the default delegate.
        if (index.column() < первый_столбец_) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // save and restore keep the pen, font and fill from reaching the cells painted after this
        // one.
        p->save();
        p->fillRect(option.rect, цвет_);
        p->setFont(option.font);
        // Text on a dark fill is white, as in the colour grids.
        p->setPen(цвет_.lightness() < 110 ? QColor(Qt::white) : option.palette.color(QPalette::Text));
        const QString текст = index.data(Qt::DisplayRole).toString();
        p->drawText(option.rect.adjusted(8, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    текст.isEmpty() ? текст : начало_ + текст);
        p->restore();
    }

private:
    QColor цвет_;
    int первый_столбец_;
    QString начало_;
};

// The blanks a result cell's number is written after ("   5").
QString Начало_результата() {
    // Takes the result text for the value 0 and drops its last character, the digit, leaving only
    // the padding; if that text is "   0", the result is the three blanks.
    const QString образец = Текст(Текст_ячейки_результата(0));
    return образец.left(образец.size() - 1);
}

// Makes a one-row grid with fixed, unclickable headers and fixed-size sections, the fill delegate
// owned by the grid, and editing only when редактируемая is set.
QTableWidget* Новая_таблица(QWidget* parent, const QStringList& заголовки, int ширина, bool редактируемая,
                            std::uint32_t цвет_bgr, int первый_окрашенный_столбец = 0) {
    auto* t = new QTableWidget(1, заголовки.size(), parent);
    t->setHorizontalHeaderLabels(заголовки);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(ВЫСОТА_СТРОКИ);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setFixedHeight(ВЫСОТА_СТРОКИ);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setSectionsClickable(false);
    t->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < заголовки.size(); ++c) t->setColumnWidth(c, ШИРИНА_СТОЛБЦА);
    t->setFixedWidth(ширина);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // platform::from_bgr turns the $BBGGRR constant into a colour; only the editable grid gets the
    // result padding, so its typed values line up under the result grids' numbers.
    t->setItemDelegate(new Заливка_ячеек(QColor(platform::from_bgr(цвет_bgr)), первый_окрашенный_столбец,
                                         редактируемая ? Начало_результата() : QString(), t));
    if (редактируемая) {
        // Typing into a selected cell starts editing at once, and Tab walks the cells of the need
        // row.
        t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
        t->setSelectionMode(QAbstractItemView::ContiguousSelection);
        t->setTabKeyNavigation(true);
    } else {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    // The height fits the header plus exactly one data row, both ВЫСОТА_СТРОКИ high, plus the
    // frame on top and bottom.
    t->setFixedHeight(ВЫСОТА_СТРОКИ * 2 + 2 * t->frameWidth());
    return t;
}

// The day columns (from each table's first) as wide as the widest of their
// headers needs, and never narrower than ШИРИНА_СТОЛБЦА, alike in every table
// so the week lines up; a column before them as its own header needs; each
// table as wide as its columns.
void Столбцы_по_заголовкам(std::initializer_list<std::pair<QTableWidget*, int>> таблицы) {
    // First pass: one width for every day column of every table, the largest header size hint
    // seen, but at least ШИРИНА_СТОЛБЦА; if the hints are 70 and 95, every day column becomes 95.
    int ширина = ШИРИНА_СТОЛБЦА;
    for (auto [t, первый] : таблицы)
        for (int c = первый; c < t->columnCount(); ++c) ширина = std::max(ширина, t->horizontalHeader()->sectionSizeHint(c));
    for (auto [t, первый] : таблицы) {
        int всего = 2 * t->frameWidth();
        for (int c = 0; c < t->columnCount(); ++c) {
            // Columns before первый keep their width unless their header needs more; the name
            // column set to ШИРИНА_СТОЛБЦА_ФИО grows only when its header text is wider.
            t->setColumnWidth(c, c >= первый ? ширина
                                             : std::max(t->columnWidth(c), t->horizontalHeader()->sectionSizeHint(c)));
            всего += t->columnWidth(c);
        }
        // A scroll bar that is always shown takes room inside the frame, so its width is added or
        // the last column would be covered.
        if (t->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) всего += t->verticalScrollBar()->sizeHint().width();
        t->setFixedWidth(всего);
    }
}

void Записать(QTableWidget* t, int строка, int столбец, const QString& текст) {
    // A QTableWidget cell has no item until one is set, so the item is made on first write and
    // handed to the table.
    QTableWidgetItem* item = t->item(строка, столбец);
    if (!item) {
        item = new QTableWidgetItem;
        t->setItem(строка, столбец, item);
    }
    item->setText(текст);
}

void Очистить_строку(QTableWidget* t, int строка) {
    // Empty text is written into every column, creating items where needed, rather than removing
    // them.
    for (int c = 0; c < t->columnCount(); ++c) Записать(t, строка, c, QString());
}

QStringList Дни_недели() {
    QStringList дни;
    // Day names are read from indices 1 to ДНЕЙ_НЕДЕЛИ of Названия_дней_недели, in that order.
    for (int d = 1; d <= ДНЕЙ_НЕДЕЛИ; ++d) дни << Текст(Состояние_исходных_данных.Названия_дней_недели[d]);
    return дни;
}

QLabel* Надпись(const char* текст, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(текст), parent);
    l->setFont(Жирный(l->font()));
    return l;
}

}  // namespace

TForma_grafik_na_sem_dney::TForma_grafik_na_sem_dney(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Расчет классического графика  на 7 дней"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    QFont шрифт = font();
    // The whole form uses an 8-point font, which the header size hints and so the column widths
    // depend on.
    шрифт.setPointSize(8);
    setFont(шрифт);

    const QStringList дни = Дни_недели();
    const int ширина_недели = 571;

    Изображение_графика_семь_дней = new platform::AspectPicture(this);
    // The banner starts zero wide so it does not widen the layout before the real rows are
    // measured; its width is set at the end of the constructor.
    Изображение_графика_семь_дней->setFixedSize(0, ВЫСОТА_КАРТИНКИ);
    Изображение_графика_семь_дней->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    Таблица_потребности_в_официантах = Новая_таблица(this, дни, ширина_недели, true, ЦВЕТ_ПОТРЕБНОСТИ);
    Поле_вывода_минимального_количества = new QLineEdit(this);
    Поле_вывода_минимального_количества->setReadOnly(true);
    Поле_вывода_минимального_количества->setFixedWidth(ШИРИНА_СТОЛБЦА);
    Таблица_разделение_официантов = Новая_таблица(
        this,
        {QString::fromUtf8("Пон. - Втор."), QString::fromUtf8("Втор. - Сред."), QString::fromUtf8("Сред. - Четв."),
         QString::fromUtf8("Четв. - Пятн."), QString::fromUtf8("Пятн. - Субб."), QString::fromUtf8("Субб. - Воскр."),
         QString::fromUtf8("Воскр. - Пон.")},
        ширина_недели, false, ЦВЕТ_РЕЗУЛЬТАТОВ);
    Таблица_план_выхода_на_работу_по_дням_недели = Новая_таблица(this, дни, ширина_недели, false, ЦВЕТ_РЕЗУЛЬТАТОВ);

    Таблица_графика_рабоы_на_неделю =
        Новая_таблица(this, QStringList{QString::fromUtf8("Ф.И.О. сотрудника")} + дни, 699, false, ЦВЕТ_РЕЗУЛЬТАТОВ, 1);
    Таблица_графика_рабоы_на_неделю->setColumnWidth(0, ШИРИНА_СТОЛБЦА_ФИО);
    Таблица_графика_рабоы_на_неделю->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Nine rows of height: the header and eight data rows are visible, the rest reached through
    // the scroll bar that is always on.
    Таблица_графика_рабоы_на_неделю->setFixedHeight(ВЫСОТА_СТРОКИ * 9 +
                                                     2 * Таблица_графика_рабоы_на_неделю->frameWidth());
    // The name column of the timetable is excluded from the shared day width by passing 1 as its
    // first day column.
    Столбцы_по_заголовкам({{Таблица_потребности_в_официантах, 0},
                           {Таблица_разделение_официантов, 0},
                           {Таблица_план_выхода_на_работу_по_дням_недели, 0},
                           {Таблица_графика_рабоы_на_неделю, 1}});

    Кнопка_составить_график = new QPushButton(QString::fromUtf8("Рассчитать график"), this);
    Кнопка_закрой_меня = new QPushButton(QString::fromUtf8("Закрыть"), this);
    // With auto-default off, pressing Enter while editing the need row does not press either
    // button.
    Кнопка_составить_график->setAutoDefault(false);
    Кнопка_закрой_меня->setAutoDefault(false);
    connect(Кнопка_составить_график, &QPushButton::clicked, this,
            &TForma_grafik_na_sem_dney::Кнопка_составить_графикClick);
    connect(Кнопка_закрой_меня, &QPushButton::clicked, this, &TForma_grafik_na_sem_dney::Кнопка_закрой_меняClick);

    auto* слой = new QVBoxLayout(this);
    // SetFixedSize makes the dialog exactly as large as its layout's size hint, so the window
    // follows the table widths computed above.
    слой->setSizeConstraint(QLayout::SetFixedSize);
    слой->addWidget(Изображение_графика_семь_дней);
    слой->addWidget(Надпись("Потребность в сотрудниках по дням недели (заполните только эту строчку)", this));
    auto* строка_потребности = new QHBoxLayout;
    строка_потребности->addWidget(Таблица_потребности_в_официантах);
    строка_потребности->addStretch();
    строка_потребности->addWidget(Кнопка_составить_график, 0, Qt::AlignBottom);
    слой->addLayout(строка_потребности);
    auto* строка_итога = new QHBoxLayout;
    строка_итога->addWidget(Надпись("Минимальное количество сотрудников:", this));
    строка_итога->addWidget(Поле_вывода_минимального_количества);
    строка_итога->addStretch();
    слой->addLayout(строка_итога);
    слой->addWidget(Надпись("Разделение сотрудников по выходным дням", this));
    слой->addWidget(Таблица_разделение_официантов);
    слой->addWidget(Надпись("План выхода сотрудников по дням недели", this));
    слой->addWidget(Таблица_план_выхода_на_работу_по_дням_недели);
    слой->addWidget(Надпись("График работы сотрудников на одну неделю", this));
    слой->addWidget(Таблица_графика_рабоы_на_неделю);
    auto* строка_кнопок = new QHBoxLayout;
    строка_кнопок->addStretch();
    строка_кнопок->addWidget(Кнопка_закрой_меня);
    слой->addLayout(строка_кнопок);

    // The banner spans the form: as wide as the widest row below it, and as
    // high as the picture's proportions make it at that width (rounded up, so
    // the picture, kept in proportion, fills the width).
    слой->invalidate();
    const QMargins поля = слой->contentsMargins();
    const int ширина = слой->sizeHint().width() - поля.left() - поля.right();
    // Height is rounded up: at width 700, 700 × 72 = 50400, plus 698 gives 51098, divided by 699
    // gives 73, whereas plain division would give 72.
    Изображение_графика_семь_дней->setFixedSize(
        ширина, (ширина * ВЫСОТА_КАРТИНКИ + ШИРИНА_КАРТИНКИ - 1) / ШИРИНА_КАРТИНКИ);
}

QString TForma_grafik_na_sem_dney::Путь_картинки() {
    return ::Путь_картинки("images_grafik_7_dney\\Картинка_для_графика_семь_дней");
}

bool TForma_grafik_na_sem_dney::Загрузить_картинку(const QString& путь) {
    QPixmap картинка;
    // The existence check comes first so a missing file is not handed to QPixmap::load; either
    // failure clears the frame.
    if (!QFileInfo::exists(путь) || !картинка.load(путь)) {
        Изображение_графика_семь_дней->clear();
        return false;
    }
    Изображение_графика_семь_дней->setPixmap(картинка);
    return true;
}

void TForma_grafik_na_sem_dney::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring a minimized window, do not reload the picture or clear
    // the results.
    if (!event->spontaneous()) FormShow();
}

void TForma_grafik_na_sem_dney::Очистить_результаты() {
    Поле_вывода_минимального_количества->clear();
    Очистить_строку(Таблица_разделение_официантов, 0);
    Очистить_строку(Таблица_план_выхода_на_работу_по_дням_недели, 0);
    // The timetable's contents are dropped and its row count set back to СТРОК_ГРАФИКА_ПРИ_ПОКАЗЕ
    // blank rows; the need row is left as typed.
    Таблица_графика_рабоы_на_неделю->clearContents();
    Таблица_графика_рабоы_на_неделю->setRowCount(СТРОК_ГРАФИКА_ПРИ_ПОКАЗЕ);
}

void TForma_grafik_na_sem_dney::FormShow() {
    // Exceptions inside are reported by Защищенно under the given name instead of leaving the show
    // handler.
    Защищенно("TForma_grafik_na_sem_dney.FormShow", [&] {
        Загрузить_картинку(Путь_картинки());
        Очистить_результаты();
    });
}

void TForma_grafik_na_sem_dney::Кнопка_составить_графикClick() {
    Защищенно("TForma_grafik_na_sem_dney.Кнопка_составить_графикClick", [&] {
        // Results are cleared before checking, so a refused need leaves no numbers from an earlier
        // run on screen.
        Очистить_результаты();

        std::array<std::string, ДНЕЙ_НЕДЕЛИ> тексты;
        for (int d = 1; d <= ДНЕЙ_НЕДЕЛИ; ++d) {
            const QTableWidgetItem* item = Таблица_потребности_в_официантах->item(0, d - 1);
            // A need cell the user never touched has no item and is read as an empty string.
            тексты[d - 1] = item ? item->text().toStdString() : std::string();
        }
        тип_Недельный_вектор потребность{};
        // Проверка_потребности fills потребность when the texts pass; a returned remark is shown
        // in a dialog and nothing is computed.
        if (auto замечание = Проверка_потребности(тексты, потребность)) {
            Показать_диалог(замечание->вид, замечание->текст);
            Таблица_потребности_в_официантах->setFocus();
            return;
        }

        i32 итого = 0;
        тип_Недельный_вектор x{}, план{};
        // Начальный_вывод_задачи fills the total staff and the x and план vectors, which are then
        // read at indices 1 to ДНЕЙ_НЕДЕЛИ.
        Начальный_вывод_задачи(потребность, итого, x, план);

        Поле_вывода_минимального_количества->setText(QString::number(итого));
        for (int k = 1; k <= ДНЕЙ_НЕДЕЛИ; ++k) {
            // Column k − 1 of both result grids takes entry k of x and план, so the first day's
            // values go to the first column.
            Записать(Таблица_разделение_официантов, 0, k - 1, Текст(Текст_ячейки_результата(x[k])));
            Записать(Таблица_план_выхода_на_работу_по_дням_недели, 0, k - 1, Текст(Текст_ячейки_результата(план[k])));
        }
        const auto график = График_на_неделю(итого, x);
        Таблица_графика_рабоы_на_неделю->clearContents();
        // The row count becomes the number of timetable rows returned, replacing the blank rows of
        // the show; each row is written over ДНЕЙ_НЕДЕЛИ + 1 columns, the name first.
        Таблица_графика_рабоы_на_неделю->setRowCount(static_cast<int>(график.size()));
        for (int k = 0; k < static_cast<int>(график.size()); ++k)
            for (int c = 0; c <= ДНЕЙ_НЕДЕЛИ; ++c) Записать(Таблица_графика_рабоы_на_неделю, k, c, Текст(график[k][c]));

        Таблица_потребности_в_официантах->setFocus();
    });
}

// close() ends the exec loop of Показать_форму_графика_на_7_дней; the form is hidden, not deleted.
void TForma_grafik_na_sem_dney::Кнопка_закрой_меняClick() { close(); }

void Показать_форму_графика_на_7_дней(QWidget* parent) {
    // Made once and kept by the main window, as its child.
    auto* форма = parent ? parent->findChild<TForma_grafik_na_sem_dney*>({}, Qt::FindDirectChildrenOnly) : nullptr;
    if (!форма) форма = new TForma_grafik_na_sem_dney(parent);
    форма->exec();
}
