/*
 * Builds the content widget of each five-two tab: the main-data editor, the availability table
 * with its vacation dialog, the five result views and the two print views. Every widget reads and
 * writes the shared Состояние_пять_два, mostly its schedule data through Г(), and sets
 * Данные_графика_52_изменены after an accepted edit. Создать_содержимое_вкладки_52 maps a tab to
 * its widget, a fill callback and, for the two editable tabs, an input-enable callback. Fill
 * callbacks rebuild each grid from the state as a whole ColorGridContent handed to setContent. Row
 * 0 holds headers, and employees 1..N and days 1..D line up with the data arrays, which are
 * indexed from 1.
 */
#include "five_two/ui/five_two_tabs.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include "core/dialogs.h"
#include "core/resources.h"
#include "five_two/five_two_months.h"
#include "five_two/five_two_state.h"
#include "five_two/five_two_views.h"
#include "platform/colors.h"
#include "platform/date.h"
#include "platform/exception_reporter.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/print_document.h"

namespace {

// The name column holds the full 20 characters of a name in the grid's own
// font; 136 pixels (the narrowest) cut longer names short.
int Ширина_столбца_ФИО(const QWidget* таблица) {
    // With an average character width of 6 the result is 132, which is below the minimum, so 136
    // is used; at 7 it is 152.
    return std::max(136, таблица->fontMetrics().averageCharWidth() * 20 + 12);
}

// The whole month is seen at once: the grid asks for the width of all its
// days, so the tab's picture gives way before the days scroll.
void Показывать_весь_месяц(ColorGrid* таблица) {
    // The frame on both sides and a vertical scroll bar are counted, so all day columns fit even
    // when the rows scroll vertically.
    int ширина = 2 * таблица->frameWidth() + таблица->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int k = 0; k < таблица->columnCount(); ++k) ширина += таблица->columnWidth(k);
    таблица->setMinimumWidth(ширина);
}

using platform::from_bgr;
// Г() returns a reference to the shared schedule data. N(), D() and W() read the counts on every
// call, so they follow changes such as a new number of employees.
auto& Г() { return Состояние_пять_два.Данные_графика_пять_два; }
int N() { return static_cast<int>(Г().Количество_сотрудников_графика_52); }
int D() { return static_cast<int>(Г().Количество_дней_в_месяце); }
int W() { return static_cast<int>(Г().Время_работы_в_получасах); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
// The names array is indexed from 1, like the rows, so Имя(e) is the name shown in row e.
QString Имя(int e) { return Q(Г().ФИО_сотрудников_графика_52[e].str()); }
QString Месяц() { return Q(Состояние_пять_два.Названия_месяцев[Состояние_пять_два.Месяц_графика_52]); }

// Number and name columns of employee rows 1..N.
void Строки_сотрудников(ColorGridContent& c) {
    for (int e = 1; e <= N(); ++e) {
        c.text(e, 0) = Q(Номер_строки_52(e));
        c.text(e, 1) = Имя(e);
    }
}

// Each radio button's id is its position in `пункты`, starting at 0. Stored choice values are used
// directly as ids (see button(значение)), so the list order must match the meaning of the stored
// values. The new group is returned through `группа`.
QGroupBox* Группа(const QString& заголовок, QButtonGroup*& группа, std::initializer_list<const char*> пункты,
                  QWidget* parent) {
    auto* рамка = new QGroupBox(заголовок, parent);
    auto* слой = new QVBoxLayout(рамка);
    группа = new QButtonGroup(рамка);
    int i = 0;
    for (const char* п : пункты) {
        auto* r = new QRadioButton(QString::fromUtf8(п), рамка);
        группа->addButton(r, i++);
        слой->addWidget(r);
    }
    return рамка;
}

QLabel* Жирная_надпись(QWidget* parent) {
    auto* н = new QLabel(parent);
    QFont f = н->font();
    f.setBold(true);
    н->setFont(f);
    return н;
}

// The day-choice table: dates and the choice column, the chosen day marked.
void Заполнить_таблицу_дат(ColorGrid* т, int выбранный, unsigned столбец, unsigned выбор) {
    ColorGridContent c(D() + 1, 2, 1, 1);
    c.text(0, 0) = "                  Дата";
    c.text(0, 1) = "  Выбор";
    for (int d = 1; d <= D(); ++d) {
        c.text(d, 0) =
            Q(Строка_выбора_даты_52(Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52, d));
        // The chosen day's choice cell gets the `выбор` colour and every other day gets `столбец`;
        // both are BGR values converted by from_bgr.
        c.setFill(d, 1, from_bgr(d == выбранный ? выбор : столбец));
    }
    т->setContent(std::move(c));
    // The cursor starts on the chosen day's choice cell, so Enter there selects that day again.
    т->setCurrentCell(выбранный, 1);
}

ColorGrid* Новая_таблица_дат(QWidget* parent) {
    auto* т = new ColorGrid(parent);
    // Wide enough for "dd.mm.yyyy   Воскресенье" in the program's font.
    т->setColumnWidth(0, 185);
    т->setDefaultColumnWidth(60);
    т->setFixedWidth(267);
    т->setBodyTextIndent(8);
    return т;
}

}  // namespace

// ---------------------------------------------------------------- main data

TFrame_vkladki_osnovnie_dannie_grafika_52::TFrame_vkladki_osnovnie_dannie_grafika_52(QWidget* parent)
    : QWidget(parent) {
    auto* слой = new QHBoxLayout(this);
    auto* левая = new QVBoxLayout;
    левая->addWidget(new QLabel("Таблица с сотрудниками", this));
    Таблица_с_сотрудниками_вкладки_основные_данные = new ColorGrid(this);
    auto* т = Таблица_с_сотрудниками_вкладки_основные_данные;
    т->setColumnWidth(0, 30);
    т->setColumnWidth(1, Ширина_столбца_ФИО(т));
    т->setFixedWidth(30 + Ширина_столбца_ФИО(т) + 23);
    т->setBodyTextIndent(8);
    // Only the name column can be edited, and the editor holds at most 20 characters, the width
    // the name column is sized for.
    т->setEditableColumn(1);
    т->setEditorConfigurator([](QLineEdit* ed) { ed->setMaxLength(20); });
    левая->addWidget(т, 1);
    слой->addLayout(левая);

    auto* средняя = new QVBoxLayout;
    auto список = [&](const QString& надпись, QComboBox*& c, QStringList пункты) {
        средняя->addWidget(new QLabel(надпись, this));
        c = new QComboBox(this);
        c->addItems(пункты);
        средняя->addWidget(c);
    };
    QStringList количество, начало, конец;
    // One-digit numbers and hours stand after two blanks, so the digits line up.
    for (int n = 5; n <= 50; ++n) количество << (n < 10 ? "  " : "") + QString::number(n);
    // The start list holds half-hour labels 13 to 23, so its index is Начало_работы minus 13. A
    // leading zero is replaced by two blanks to keep the columns aligned.
    for (int k = 13; k <= 23; ++k) {
        const QString метка = Q(Состояние_пять_два.Метки_получасов[k]);
        начало << (метка.startsWith('0') ? "  " + метка.mid(1) : метка);
    }
    for (int k = 39; k <= 49; ++k) конец << Q(Состояние_пять_два.Метки_получасов[k]);
    список("Количество сотрудников:", Выпадающий_список_количество_сотрудников, количество);
    список("Время начала работы:", Выпадающий_список_начало_работы, начало);
    список("Время окончания работы:", Выпадающий_список_время_окончания_работы, конец);
    средняя->addWidget(Группа("Выбор типа рабочей недели", Переключатель_выбор_типа_недели,
                              {"Воскресенье рабочий день", "Воскресенье выходной"}, this));
    средняя->addStretch(1);
    слой->addLayout(средняя);
    auto* правая = new QVBoxLayout;
    правая->addWidget(Группа("Выбор типа составляемого графика", Переключатель_выбор_типа_составляемого_графика,
                             {"Строгий по времени работы график", "Экономный для предприятия график",
                              "График без превышения нормы", "Точный по норме отработки график"},
                             this));
    правая->addWidget(Группа("Время обеденного перерыва", Переключатель_время_обеденного_перерыва,
                             {"Нет обеденного перерыва", "Обеденный перерыв 30 минут", "Обеденный перерыв один час",
                              "Обеденный перерыв полтора часа", "Обеденный перерыв два часа"},
                             this));
    правая->addStretch(1);
    слой->addLayout(правая);
    слой->addStretch(1);

    // Edits count only in the name column of employee rows. If Записать_имя_сотрудника_52 refuses
    // the name, the cell is reset to the stored name and nothing is marked changed.
    connect(т, &ColorGrid::cellTextEdited, this, [this](int row, int column, const QString& текст) {
        if (column != 1 || row < 1 || row > N()) return;
        if (Записать_имя_сотрудника_52(Г(), row, текст.toStdString()))
            Состояние_пять_два.Данные_графика_52_изменены = 1;
        else
            Таблица_с_сотрудниками_вкладки_основные_данные->setText(row, 1, Имя(row));
    });
    // `activated` fires only on a user choice, not on setCurrentIndex. The item index, not the
    // count, is passed on. The whole tab is redrawn afterwards because the number of rows changed.
    connect(Выпадающий_список_количество_сотрудников, &QComboBox::activated, this, [this](int i) {
        Защищенно("Выпадающий_список_количество_сотрудниковChange", [&] {
            Изменить_количество_сотрудников_52(Г(), Состояние_пять_два.Год_графика_52,
                                               Состояние_пять_два.Месяц_графика_52, i);
            Состояние_пять_два.Данные_графика_52_изменены = 1;
            Отображение_вкладки_основные_данные_для_графика_52();
        });
    });
    // Start and end changes go through Изменение_времени, which can refuse them and restore the
    // lists.
    connect(Выпадающий_список_начало_работы, &QComboBox::activated, this, [this](int i) { Изменение_времени(0, i); });
    connect(Выпадающий_список_время_окончания_работы, &QComboBox::activated, this,
            [this](int i) { Изменение_времени(1, i); });
    // Ignored before the first fill and while values are being restored; otherwise restoring the
    // lunch button would re-run the rule check.
    connect(Переключатель_время_обеденного_перерыва, &QButtonGroup::idClicked, this, [this](int i) {
        if (заполнено_ && !возврат_) Изменение_времени(2, i);
    });
    // The week type is not checked by a rule here; Изменить_тип_недели_52 is applied as soon as
    // the tab has been filled once.
    connect(Переключатель_выбор_типа_недели, &QButtonGroup::idClicked, this, [this](int i) {
        if (!заполнено_) return;
        Изменить_тип_недели_52(Г(), Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52, i);
        Состояние_пять_два.Данные_графика_52_изменены = 1;
    });
    connect(Переключатель_выбор_типа_составляемого_графика, &QButtonGroup::idClicked, this, [this](int i) {
        if (!заполнено_) return;
        // The stored value is the button's position in the list.
        Г().Выбор_типа_составляемого_графика = static_cast<u32>(i);
        Состояние_пять_два.Данные_графика_52_изменены = 1;
    });
}

void TFrame_vkladki_osnovnie_dannie_grafika_52::Отображение_вкладки_основные_данные_для_графика_52() {
    ColorGridContent c(N() + 1, 2, 1, 1);
    c.text(0, 1) = "    ФИО сотрудника";
    Строки_сотрудников(c);
    for (int e = 1; e <= N(); ++e) c.setFill(e, 1, from_bgr(0xEDBA85));
    Таблица_с_сотрудниками_вкладки_основные_данные->setContent(std::move(c));
    Выпадающий_список_количество_сотрудников->setCurrentIndex(N() - 5);
    // These last accepted indices are what Изменение_времени restores after a refused change.
    начало_ = static_cast<int>(Г().Начало_работы) - 13;
    конец_ = static_cast<int>(Г().Конец_работы) - 40;
    обед_ = static_cast<int>(Г().Время_обеденного_перерыва);
    Выпадающий_список_начало_работы->setCurrentIndex(начало_);
    Выпадающий_список_время_окончания_работы->setCurrentIndex(конец_);
    // While the radio buttons are set from the data, возврат_ keeps the lunch handler from
    // treating them as user changes.
    возврат_ = true;
    for (auto [группа, значение] : {std::pair{Переключатель_выбор_типа_недели, Г().Выбор_типа_недели},
                                    {Переключатель_выбор_типа_составляемого_графика, Г().Выбор_типа_составляемого_графика},
                                    {Переключатель_время_обеденного_перерыва, Г().Время_обеденного_перерыва}})
        if (auto* b = группа->button(static_cast<int>(значение))) b->setChecked(true);
    возврат_ = false;
    // From now on the week-type and schedule-type handlers take effect.
    заполнено_ = true;
}

void TFrame_vkladki_osnovnie_dannie_grafika_52::Изменение_времени(int поле, int пункт) {
    // The field is 0 for start, 1 for end and 2 for lunch. An empty message means the new item is
    // accepted; otherwise the message is the reason for the refusal.
    const std::string отказ = Правило_рабочего_дня_52(Г(), static_cast<Поле_времени_52>(поле), пункт);
    if (отказ.empty()) {
        Состояние_пять_два.Данные_графика_52_изменены = 1;
        (поле == 0 ? начало_ : поле == 1 ? конец_ : обед_) = пункт;
        return;
    }
    Показать_ошибку(отказ);
    возврат_ = true;
    // Signals are blocked so that restoring all three controls to their last accepted values fires
    // none of the handlers again.
    const QSignalBlocker b1(Выпадающий_список_начало_работы), b2(Выпадающий_список_время_окончания_работы),
        b3(Переключатель_время_обеденного_перерыва);
    Выпадающий_список_начало_работы->setCurrentIndex(начало_);
    Выпадающий_список_время_окончания_работы->setCurrentIndex(конец_);
    if (auto* b = Переключатель_время_обеденного_перерыва->button(обед_)) b->setChecked(true);
    возврат_ = false;
}

void TFrame_vkladki_osnovnie_dannie_grafika_52::Разрешить_ввод(bool да) {
    for (QWidget* w : std::initializer_list<QWidget*>{Выпадающий_список_количество_сотрудников,
                                                      Выпадающий_список_начало_работы,
                                                      Выпадающий_список_время_окончания_работы})
        w->setEnabled(да);
    // QButtonGroup is not a widget, so each button is enabled or disabled on its own.
    for (QButtonGroup* g : {Переключатель_выбор_типа_недели, Переключатель_выбор_типа_составляемого_графика,
                            Переключатель_время_обеденного_перерыва})
        for (auto* b : g->buttons()) b->setEnabled(да);
}

// ---------------------------------------------------------------- availability

TFrame_vkladki_tablica_dostupnosti_grafika_52::TFrame_vkladki_tablica_dostupnosti_grafika_52(QWidget* parent)
    : QWidget(parent) {
    auto* слой = new QVBoxLayout(this);
    Надпись = Жирная_надпись(this);
    слой->addWidget(Надпись);
    Таблица_доступности = new ColorGrid(this);
    Таблица_доступности->setDefaultColumnWidth(25);
    Таблица_доступности->setColumnWidth(0, 30);
    Таблица_доступности->setColumnWidth(1, Ширина_столбца_ФИО(Таблица_доступности));
    слой->addWidget(Таблица_доступности, 1);
    Кнопка_установить_для_одного_сотрудника = new QPushButton("Установить отпуск для сотрудников", this);
    слой->addWidget(Кнопка_установить_для_одного_сотрудника, 0, Qt::AlignLeft);
    // bodyCellActivated comes from a double click or Enter on a body cell; Защищенно runs the
    // handler under the given name.
    connect(Таблица_доступности, &ColorGrid::bodyCellActivated, this,
            [this](int r, int c) { Защищенно("Таблица_доступностиDblClick", [&] { Таблица_доступностиDblClick(r, c); }); });
    connect(Кнопка_установить_для_одного_сотрудника, &QPushButton::clicked, this, [this] {
        // The modal dialog redraws this table after each vacation it sets, through
        // После_установки, and the table is drawn once more after the dialog closes.
        TForma_ustanovit_dlya_sotrudnika_grafika_52 форма(this);
        форма.После_установки = [this] { Отображение_вкладки_таблица_доступности_графика_52(); };
        форма.exec();
        Отображение_вкладки_таблица_доступности_графика_52();
    });
}

namespace {
// The values 1, 0 and 65535 have their own colours; any other value gets the last colour.
unsigned Цвет_доступности(u16 v) { return from_bgr(v == 1 ? 0x107531 : v == 0 ? 0xCAA6FF : v == 65535 ? 0xB369FF : 0xFFFFFF); }
}  // namespace

void TFrame_vkladki_tablica_dostupnosti_grafika_52::Отображение_вкладки_таблица_доступности_графика_52() {
    Надпись->setText("Таблица доступности на " + Месяц() + " месяц");
    // There are two header rows and two fixed columns. Row 0 holds day numbers and row 1 the
    // available count; employee e is in row e+1 and day d in column d+1.
    ColorGridContent c(N() + 2, D() + 2, 2, 2);
    c.text(1, 0) = "       Планируемые сутки:";
    c.text(1, 1) = " Доступно сотрудников:";
    for (int e = 1; e <= N(); ++e) {
        c.text(e + 1, 0) = Q(Номер_строки_52(e));
        c.text(e + 1, 1) = Имя(e);
    }
    for (int d = 1; d <= D(); ++d) {
        c.text(0, d + 1) = Q(Число_в_два_знака_52(d));
        c.text(1, d + 1) = Q(Число_в_два_знака_52(Доступно_сотрудников_52(Г(), d)));
        for (int e = 1; e <= N(); ++e) c.setFill(e + 1, d + 1, Цвет_доступности(Г().Матрица_доступности_графика_52[e][d]));
    }
    // Row 0 holds the day numbers, so its caption "Планируемые сутки:" stands in the name column beside
    // them, above row 1's "Доступно сотрудников:"; the number column of both header rows stays empty.
    c.text(0, 1) = c.text(1, 0).trimmed();
    c.text(1, 0).clear();
    Таблица_доступности->setContent(std::move(c));
    Показывать_весь_месяц(Таблица_доступности);
}

void TFrame_vkladki_tablica_dostupnosti_grafika_52::Таблица_доступностиDblClick(int row, int column) {
    if (row < 2 || column < 2) return;
    // Row 2 is employee 1 and column 2 is day 1; header cells are ignored.
    const int e = row - 1, d = column - 1;
    // Only an enabled day changes the grid. Just that cell and the day's count in row 1 are
    // updated, with no full redraw.
    switch (Включить_день_52(Г(), Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52, e, d)) {
        case Итог_включения_дня_52::включен:
            Состояние_пять_два.Данные_графика_52_изменены = 1;
            Таблица_доступности->setFill(row, column, Цвет_доступности(1));
            Таблица_доступности->setText(1, column, Q(Число_в_два_знака_52(Доступно_сотрудников_52(Г(), d))));
            break;
        case Итог_включения_дня_52::выходной_заблокирован: Показать_информацию(ОТКАЗ_ВЫХОДНОЙ_52); break;
        case Итог_включения_дня_52::месяц_рассчитан: Показать_информацию(ОТКАЗ_РАССЧИТАН_52); break;
        case Итог_включения_дня_52::без_изменений: break;
    }
}

void TFrame_vkladki_tablica_dostupnosti_grafika_52::Разрешить_ввод(bool да) {
    Кнопка_установить_для_одного_сотрудника->setEnabled(да);
}

// ---------------------------------------------------------------- vacation dialog

TForma_ustanovit_dlya_sotrudnika_grafika_52::TForma_ustanovit_dlya_sotrudnika_grafika_52(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Установить отпуск для сотрудников");
    auto* слой = new QHBoxLayout(this);
    // The form's picture; a missing file leaves its place with the file's name.
    Картинка_формы = new QLabel(this);
    Картинка_формы->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The relative path is resolved by Путь_картинки.
    const std::string картинка = "images_grafik_52\\Картинка_формы_установить_для_сотрудника.png";
    const QPixmap pixmap(Путь_картинки(картинка));
    if (pixmap.isNull()) {
        Картинка_формы->setWordWrap(true);
        Картинка_формы->setFixedWidth(141);
        Картинка_формы->setText("Нет файла: " + Файл_картинки(картинка));
    } else {
        Картинка_формы->setPixmap(pixmap);
        // The label takes the picture's own width, or 141 pixels for the missing-file text.
        Картинка_формы->setFixedWidth(pixmap.width());
    }
    слой->addWidget(Картинка_формы);
    auto* левая = new QVBoxLayout;
    левая->addWidget(new QLabel("Таблица для выбора сотрудника", this));
    Таблица_с_сотрудниками = new ColorGrid(this);
    Таблица_с_сотрудниками->setColumnWidth(0, 30);
    Таблица_с_сотрудниками->setColumnWidth(1, Ширина_столбца_ФИО(Таблица_с_сотрудниками));
    Таблица_с_сотрудниками->setColumnWidth(2, 60);
    Таблица_с_сотрудниками->setFixedWidth(30 + Ширина_столбца_ФИО(Таблица_с_сотрудниками) + 60 + 23);
    Таблица_с_сотрудниками->setBodyTextIndent(8);
    левая->addWidget(Таблица_с_сотрудниками, 1);
    слой->addLayout(левая);
    auto* правая = new QVBoxLayout;
    Надпись_с_ФИО_сотрудника = Жирная_надпись(this);
    правая->addWidget(Надпись_с_ФИО_сотрудника);
    auto поле = [&](const QString& надпись, QLineEdit*& ed) {
        правая->addWidget(new QLabel(надпись, this));
        ed = new QLineEdit(this);
        ed->setMaxLength(2);
        // Each field accepts nothing or one or two digits. Whether the days fall in the month is
        // left to Установить_отпуск_52.
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), ed));
        ed->setFixedWidth(60);
        правая->addWidget(ed);
    };
    поле("Начало отпуска:", Область_ввода_начало_отпуска);
    поле("Конец отпуска:", Область_ввода_конец_отпуска);
    Кнопка_установить = new QPushButton("Установить время отпуска", this);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    правая->addWidget(Кнопка_установить);
    правая->addStretch(1);
    правая->addWidget(Кнопка_закрыть);
    слой->addLayout(правая);
    // Neither button becomes the dialog's default, so Enter in a field or in the grid presses
    // neither of them.
    Кнопка_установить->setAutoDefault(false);
    Кнопка_закрыть->setAutoDefault(false);
    connect(Кнопка_закрыть, &QPushButton::clicked, this, &QDialog::reject);
    connect(Кнопка_установить, &QPushButton::clicked, this,
            [this] { Защищенно("Кнопка_установитьClick", [&] { Кнопка_установитьClick(); }); });
    connect(Таблица_с_сотрудниками, &ColorGrid::bodyCellActivated, this,
            [this](int, int) { Таблица_с_сотрудникамиDblClick(); });

    // The number is the one fixed column: a double click or Enter on the name
    // or on "Выбор" chooses the employee.
    ColorGridContent c(N() + 1, 3, 1, 1);
    c.text(0, 1) = "            ФИО";
    c.text(0, 2) = "  Выбор";
    Строки_сотрудников(c);
    Таблица_с_сотрудниками->setContent(std::move(c));
    // Each opening starts with no employee chosen (0), so no row is marked and the button and
    // fields stay disabled until a choice is made.
    Состояние_пять_два.Выбранный_сотрудник_графика_52 = 0;
    Раскрасить();
    Кнопка_установить->setEnabled(false);
    Область_ввода_начало_отпуска->setEnabled(false);
    Область_ввода_конец_отпуска->setEnabled(false);
    Таблица_с_сотрудниками->setFocus();
}

void TForma_ustanovit_dlya_sotrudnika_grafika_52::Раскрасить() {
    for (int e = 1; e <= N(); ++e)
        Таблица_с_сотрудниками->setFill(
            e, 2,
            from_bgr(static_cast<int>(Состояние_пять_два.Выбранный_сотрудник_графика_52) == e ? 0x6E3FB4 : 0xFEC9FE));
}

void TForma_ustanovit_dlya_sotrudnika_grafika_52::Таблица_с_сотрудникамиDblClick() {
    // The grid's current row is the employee; the header row and rows past N are ignored.
    const int e = Таблица_с_сотрудниками->currentRow();
    if (e < 1 || e > N()) return;
    Состояние_пять_два.Выбранный_сотрудник_графика_52 = static_cast<u32>(e);
    Надпись_с_ФИО_сотрудника->setText(Имя(e));
    Раскрасить();
    Кнопка_установить->setEnabled(true);
    Область_ввода_начало_отпуска->setEnabled(true);
    Область_ввода_конец_отпуска->setEnabled(true);
    Область_ввода_начало_отпуска->setFocus();
}

void TForma_ustanovit_dlya_sotrudnika_grafika_52::Кнопка_установитьClick() {
    // The vacation goes to the employee named on the label, wherever the grid's cursor went since.
    const int e = static_cast<int>(Состояние_пять_два.Выбранный_сотрудник_графика_52);
    if (e < 1 || e > N()) return;
    const auto итог = Установить_отпуск_52(Г(), Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52,
                                           e, Область_ввода_начало_отпуска->text().toStdString(),
                                           Область_ввода_конец_отпуска->text().toStdString());
    const std::string текст = Сообщение_отпуска_52(итог);
    // After a refusal, the choice and the typed days stay as they are, and focus goes to the field
    // the message is about.
    switch (итог) {
        case Итог_отпуска_52::нет_конца:
            Показать_ошибку(текст);
            Область_ввода_конец_отпуска->setFocus();
            return;
        case Итог_отпуска_52::нет_начала:
        case Итог_отпуска_52::неверный_диапазон:
            Показать_ошибку(текст);
            Область_ввода_начало_отпуска->setFocus();
            return;
        // Any other outcome counts as applied: the data is marked changed, and the fields are
        // cleared and disabled until another employee is chosen. The chosen employee stays marked
        // in the grid.
        default: break;
    }
    Состояние_пять_два.Данные_графика_52_изменены = 1;
    Кнопка_установить->setEnabled(false);
    Надпись_с_ФИО_сотрудника->clear();
    for (QLineEdit* ed : {Область_ввода_начало_отпуска, Область_ввода_конец_отпуска}) {
        ed->clear();
        ed->setEnabled(false);
    }
    // The callback runs before the message box, so the availability table behind it is already
    // redrawn.
    if (После_установки) После_установки();
    // Only `установлен` is reported as information; the other applied outcomes are shown as
    // warnings.
    if (итог == Итог_отпуска_52::установлен)
        Показать_информацию(текст);
    else
        Показать_предупреждение(текст);
}

// ---------------------------------------------------------------- results

namespace {

struct Цвета_дат {
    unsigned столбец, выбор;
};
// A pair of colours for the date table per view. The default branch serves the queue view, the
// only other view that has a date table.
Цвета_дат Цвета_таблицы_дат(TFrame_rezultaty_grafika_52::Вид вид) {
    using В = TFrame_rezultaty_grafika_52::Вид;
    switch (вид) {
        case В::ежедневный: return {0x98E14C, 0x034AEE};
        case В::профиль: return {0xFDD3FD, 0x624CEE};
        default: return {0xBBFCFB, 0x0D4E3E};
    }
}

ColorGrid* Новая_таблица(QWidget* parent, std::initializer_list<int> ширины, int по_умолчанию, int отступ = 8) {
    auto* т = new ColorGrid(parent);
    т->setDefaultColumnWidth(по_умолчанию);
    int i = 0;
    for (int w : ширины) {  // column 1 is the name in every result table
        т->setColumnWidth(i, i == 1 ? Ширина_столбца_ФИО(т) : w);
        ++i;
    }
    т->setBodyTextIndent(отступ);
    return т;
}

}  // namespace

TFrame_rezultaty_grafika_52::TFrame_rezultaty_grafika_52(Вид в, QWidget* parent) : QWidget(parent), вид(в) {
    auto* слой = new QHBoxLayout(this);
    // Only the three per-day views get a date table; the other views leave Таблица_с_датами null,
    // which Заполнить tests.
    if (вид == Вид::ежедневный || вид == Вид::профиль || вид == Вид::очереди) {
        auto* колонка = new QVBoxLayout;
        Надпись_дат = Жирная_надпись(this);
        колонка->addWidget(Надпись_дат);
        Таблица_с_датами = Новая_таблица_дат(this);
        колонка->addWidget(Таблица_с_датами, 1);
        слой->addLayout(колонка);
        connect(Таблица_с_датами, &ColorGrid::bodyCellActivated, this, [this](int r, int) {
            Защищенно("Таблица_с_датамиDblClick", [&] { Выбрать_день(r); });
        });
    }
    auto* правая = new QVBoxLayout;
    Надпись = Жирная_надпись(this);
    правая->addWidget(Надпись);
    switch (вид) {
        case Вид::сводный: Таблица = Новая_таблица(this, {30, 136}, 25, 4); break;
        case Вид::ежедневный: Таблица = Новая_таблица(this, {30, 136, 48}, 12, 4); break;
        case Вид::профиль: Таблица = Новая_таблица(this, {25, 96}, 18, 2); break;
        case Вид::очереди: {
            auto* пара = new QHBoxLayout;
            // The queue view shows arrivals and departures as two fixed-width tables side by side.
            Таблица = Новая_таблица(this, {25, 121}, 70);
            Таблица_ухода = Новая_таблица(this, {25, 121}, 70);
            for (ColorGrid* т : {Таблица, Таблица_ухода}) {
                т->setFixedWidth(240);
                пара->addWidget(т);
            }
            пара->addStretch(1);
            правая->addLayout(пара, 1);
            break;
        }
        case Вид::отработанное:
            // The headers need more than the classic widths in the program's font.
            Таблица = Новая_таблица(this, {30, 136, 100, 110, 110, 110}, 64);
            Таблица->setFixedWidth(620);
            break;
    }
    // A table of a fixed width keeps to the left, under its title.
    if (вид == Вид::отработанное) правая->addWidget(Таблица, 1, Qt::AlignLeft);
    else if (вид != Вид::очереди) правая->addWidget(Таблица, 1);
    слой->addLayout(правая, 1);
}

void TFrame_rezultaty_grafika_52::Выбрать_день(int row) {
    // A date table row is the day number.
    if (row < 1 || row > D()) return;
    Состояние_пять_два.Выбранный_день_графика_52 = static_cast<u32>(row);
    Заполнить();
}

void TFrame_rezultaty_grafika_52::Заполнить() {
    const auto& г = Г();
    // The stored day is fitted to this month's D() days, and it is stored back only by views that
    // show a date table.
    const int день = Выбранный_день_в_месяце_52(Состояние_пять_два.Выбранный_день_графика_52, D());
    if (Таблица_с_датами) {
        Состояние_пять_два.Выбранный_день_графика_52 = static_cast<u32>(день);
        Надпись_дат->setText("Таблица выбора даты (" + Месяц() + " месяц)");
        const auto ц = Цвета_таблицы_дат(вид);
        Заполнить_таблицу_дат(Таблица_с_датами, день, ц.столбец, ц.выбор);
    }
    const QString дата =
        Q(Строка_выбора_даты_52(Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52, день));
    switch (вид) {
        case Вид::сводный: {
            Надпись->setText("Сводный график на " + Месяц() + " месяц");
            // Column 0 is the number, column 1 the name, and day d is in column d+1.
            ColorGridContent c(N() + 1, D() + 2, 1, 2);
            c.text(0, 1) = "        ФИО / Дата";
            Строки_сотрудников(c);
            const auto полосы =
                Полосы_недель_52(Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52, D());
            for (int d = 1; d <= D(); ++d) {
                c.text(0, d + 1) = Q(Число_в_два_знака_52(d));
                for (int e = 1; e <= N(); ++e) {
                    const u16 v = г.Матрица_видов_дней_графика_52[e][d];
                    c.text(e, d + 1) = Q(Текст_вида_дня_52(v));
                    // Values 0 and 65535 keep their own colours; every other cell takes one of two
                    // colours by the week stripe of its day, полосы[d-1].
                    c.setFill(e, d + 1,
                              from_bgr(v == 0       ? 0xCAA6FF
                                       : v == 65535 ? 0xB369FF
                                       : полосы[static_cast<std::size_t>(d - 1)] ? 0xD7B29D
                                                                                 : 0xB36F7F));
                }
            }
            Таблица->setContent(std::move(c));
            Показывать_весь_месяц(Таблица);
            break;
        }
        case Вид::ежедневный: {
            Надпись->setText("График на " + дата);
            // Column 2 holds the day's hours as text, and half-hour s is in column s+2.
            ColorGridContent c(N() + 1, W() + 3, 1, 3);
            c.text(0, 1) = "            ФИО";
            c.text(0, 2) = "Раб.вр.";
            Строки_сотрудников(c);
            for (int e = 1; e <= N(); ++e) {
                c.text(e, 2) = Q(Часы_дня_текстом_52(г, e, день));
                for (int s = 1; s <= W(); ++s)
                    c.setFill(e, s + 2, from_bgr(г.Рабочие_получасы[e][s][день] == 1 ? 0x3A9D11 : 0x07B4D5));
            }
            for (int s = 1; s <= W(); ++s)
                if (s % 2 == 1) c.text(0, s + 2) = Q(Время_прихода_52(г, s)).left(2);
            Таблица->setContent(std::move(c));
            break;
        }
        case Вид::профиль: {
            Надпись->setText("Профиль занятости на " + дата);
            const auto профиль = Профиль_занятости_52(г, день);
            const int столбцов = Столбцов_профиля_52(профиль);
            ColorGridContent c(W() + 1, столбцов, 1, 2);
            c.text(0, 1) = "      Время";
            for (int s = 1; s <= W(); ++s) {
                c.text(s, 0) = Q(Число_в_два_знака_52(s));
                c.text(s, 1) = Q(Время_получаса_52(г, s));
                const int n = профиль[static_cast<std::size_t>(s - 1)];
                // The first n cells of the row are filled: with n = 3, columns 2, 3 and 4 take the
                // first colour and the rest take the second.
                for (int k = 2; k < столбцов; ++k) c.setFill(s, k, from_bgr(k <= n + 1 ? 0x9A411F : 0xFFF072));
            }
            // Header k-1 counts the people in that column, so column 2 is person 1.
            for (int k = 2; k < столбцов; ++k) c.text(0, k) = QString::number(k - 1);
            Таблица->setContent(std::move(c));
            break;
        }
        case Вид::очереди: {
            Надпись->setText("Очереди прихода и ухода на " + дата);
            const Очереди_дня_52 о = Очереди_на_день_52(г, день);
            auto заполнить = [&](ColorGrid* т, const std::vector<Строка_очереди_52>& строки, const char* время,
                                 unsigned цвет) {
                const int k = static_cast<int>(строки.size());
                // An empty queue still gets one body row, so the grid keeps its header and shape.
                ColorGridContent c(std::max(k, 1) + 1, 3, 1, 2);
                c.text(0, 1) = "            ФИО";
                c.text(0, 2) = время;
                for (int p = 1; p <= k; ++p) {
                    const auto& с = строки[static_cast<std::size_t>(p - 1)];
                    c.text(p, 0) = Q(с.номер);
                    c.text(p, 1) = Имя(с.сотрудник);
                    c.text(p, 2) = "    " + Q(с.время);
                    c.setFill(p, 2, from_bgr(цвет));
                }
                т->setContent(std::move(c));
            };
            заполнить(Таблица, о.приход, "   Начало", 0x7CDCD1);
            заполнить(Таблица_ухода, о.уход, "    Конец", 0x1D9279);
            break;
        }
        case Вид::отработанное: {
            int норма = 0;
            // The norm comes back in half-hours; the title shows whole hours, so 335 shows as 167.
            Модуль_нормы_получасов_на_текущий_месяц(D(), Состояние_пять_два.Год_графика_52,
                                                    Состояние_пять_два.Месяц_графика_52, норма);
            Надпись->setText("Таблица рабочего времени за " + Месяц() + " месяц (Норма " + QString::number(норма / 2) +
                             " ч.)");
            ColorGridContent c(N() + 1, 6, 1, 2);
            const char* заголовки[] = {"", "            ФИО", "Рабочие дни", "Выходные дни", "Рабочие часы",
                                       "Сверхурочные"};
            for (int k = 1; k < 6; ++k) c.text(0, k) = заголовки[k];
            Строки_сотрудников(c);
            const unsigned цвета[] = {0x4EAFC7, 0xE2DEF3, 0x64849A, 0xA7DEE8};
            for (int e = 1; e <= N(); ++e) {
                const int дни = Рабочих_дней_52(г, e);
                // Days off are the month's days minus the working days.
                const std::string т[] = {
                    std::to_string(дни), std::to_string(D() - дни), Текст_числа_52(Отработанные_часы_52(г, e)),
                    Текст_числа_52(Сверхурочные_часы_сотрудника_52(г, Состояние_пять_два.Год_графика_52,
                                                                   Состояние_пять_два.Месяц_графика_52, e))};
                for (int k = 0; k < 4; ++k) {
                    // Centred by padding: the grid draws body text from a fixed indent.
                    const int ширина = (k == 0 ? 100 : 110) / 7;
                    const QString текст = Q(т[k]);
                    c.text(e, k + 2) = QString((ширина - текст.size()) / 2, ' ') + текст;
                    c.setFill(e, k + 2, from_bgr(цвета[k]));
                }
            }
            Таблица->setContent(std::move(c));
            break;
        }
    }
}

// ---------------------------------------------------------------- printing

TFrame_pechat_grafika_52::TFrame_pechat_grafika_52(bool р, QWidget* parent) : QWidget(parent), руководитель(р) {
    auto* слой = new QHBoxLayout(this);
    auto* левая = new QVBoxLayout;
    Надпись = Жирная_надпись(this);
    левая->addWidget(Надпись);
    if (руководитель) {
        Таблица = Новая_таблица_дат(this);
    } else {
        Таблица = Новая_таблица(this, {30, 136, 60}, 60);
        Таблица->setFixedWidth(249);
    }
    левая->addWidget(Таблица, 1);
    слой->addLayout(левая);
    auto* правая = new QVBoxLayout;
    Область_вывода = new QPlainTextEdit(this);
    Область_вывода->setReadOnly(true);
    Область_вывода->setFont(platform::printAreaFont());
    Область_вывода->setLineWrapMode(QPlainTextEdit::NoWrap);
    Область_вывода->setFixedWidth(руководитель ? 400 : 510);
    правая->addWidget(Область_вывода, 1);
    Кнопка_напечатать = new QPushButton("Напечатать", this);
    правая->addWidget(Кнопка_напечатать, 0, Qt::AlignLeft);
    слой->addLayout(правая);
    слой->addStretch(1);
    connect(Таблица, &ColorGrid::bodyCellActivated, this,
            [this](int r, int c) {
                // In the employee list only the choice column selects; in the date list any column
                // does.
                if (!руководитель && c < 2) return;
                Защищенно("Таблица_с_датамиDblClick", [&] { DblClick(r); });
            });
    connect(Кнопка_напечатать, &QPushButton::clicked, this,
            [this] { Защищенно("Кнопка_напечататьClick", [&] { Кнопка_напечататьClick(); }); });
}

void TFrame_pechat_grafika_52::Заполнить() {
    if (руководитель) {
        const int день = Выбранный_день_в_месяце_52(Состояние_пять_два.Выбранный_день_графика_52, D());
        Состояние_пять_два.Выбранный_день_графика_52 = static_cast<u32>(день);
        Надпись->setText("Таблица выбора даты (" + Месяц() + " месяц)");
        Заполнить_таблицу_дат(Таблица, день, 0xF8DFBA, 0xC3994C);
    } else {
        Надпись->setText("Таблица выбора сотрудника (" + Месяц() + " месяц)");
        ColorGridContent c(N() + 1, 3, 1, 2);
        c.text(0, 1) = "            ФИО";
        c.text(0, 2) = "  Выбор";
        Строки_сотрудников(c);
        const int выбран = static_cast<int>(Состояние_пять_два.Выбранный_сотрудник_графика_52);
        for (int e = 1; e <= N(); ++e) c.setFill(e, 2, from_bgr(e == выбран ? 0x1650B9 : 0x27A9F4));
        Таблица->setContent(std::move(c));
    }
    // Every fill clears the text and disables printing, so printing becomes possible only after a
    // new choice.
    Область_вывода->clear();
    Кнопка_напечатать->setEnabled(false);
}

void TFrame_pechat_grafika_52::DblClick(int row) {
    if (руководитель) {
        if (row < 1 || row > D()) return;
        Состояние_пять_два.Выбранный_день_графика_52 = static_cast<u32>(row);
        // Заполнить clears the output area, so the text is set after the redraw.
        const auto т =
            Текст_для_руководителя_52(Г(), Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52, row);
        Заполнить();
        Область_вывода->setPlainText(Q(т.текст));
        // Whether this day's text can be printed is decided by Текст_для_руководителя_52.
        Кнопка_напечатать->setEnabled(т.можно_печатать);
    } else {
        if (row < 1 || row > N()) return;
        Состояние_пять_два.Выбранный_сотрудник_графика_52 = static_cast<u32>(row);
        Заполнить();
        Область_вывода->setPlainText(Q(
            Текст_для_сотрудника_52(Г(), Состояние_пять_два.Год_графика_52, Состояние_пять_два.Месяц_графика_52, row)));
        Кнопка_напечатать->setEnabled(true);
    }
}

void TFrame_pechat_grafika_52::Кнопка_напечататьClick() {
    const QString заголовок =
        руководитель ? QString(ЗАГОЛОВОК_ПЕЧАТИ_РУКОВОДИТЕЛЯ_52)
                     : Q(Заголовок_печати_сотрудника_52(
                           Имя(static_cast<int>(Состояние_пять_два.Выбранный_сотрудник_графика_52)).toStdString()));
    // A cancelled dialog leaves the text ready for another try.
    if (platform::textPrinter().print(Область_вывода->toPlainText(), заголовок, this))
        Кнопка_напечатать->setEnabled(false);
}

// ---------------------------------------------------------------- set-up

Содержимое_вкладки_52 Создать_содержимое_вкладки_52(Вкладка_52 вкладка) {
    using В = TFrame_rezultaty_grafika_52::Вид;
    // A result or print tab gets its widget and a fill callback; its input-enable callback is
    // empty because these tabs take no data input.
    auto результат = [](В вид) -> Содержимое_вкладки_52 {
        auto* f = new TFrame_rezultaty_grafika_52(вид);
        return {f, [f] { f->Заполнить(); }, {}};
    };
    auto печать = [](bool руководитель) -> Содержимое_вкладки_52 {
        auto* f = new TFrame_pechat_grafika_52(руководитель);
        return {f, [f] { f->Заполнить(); }, {}};
    };
    switch (вкладка) {
        // The two editable tabs also pass Разрешить_ввод, so the window can lock their input.
        case Вкладка_52::Основные_данные: {
            auto* f = new TFrame_vkladki_osnovnie_dannie_grafika_52;
            return {f, [f] { f->Отображение_вкладки_основные_данные_для_графика_52(); },
                    [f](bool да) { f->Разрешить_ввод(да); }};
        }
        case Вкладка_52::Таблица_доступности: {
            auto* f = new TFrame_vkladki_tablica_dostupnosti_grafika_52;
            return {f, [f] { f->Отображение_вкладки_таблица_доступности_графика_52(); },
                    [f](bool да) { f->Разрешить_ввод(да); }};
        }
        case Вкладка_52::Сводный_график: return результат(В::сводный);
        case Вкладка_52::Ежедневные_графики: return результат(В::ежедневный);
        case Вкладка_52::Профили_занятости: return результат(В::профиль);
        case Вкладка_52::Очереди_прихода_и_ухода: return результат(В::очереди);
        case Вкладка_52::Рабочие_выходные_отработанные: return результат(В::отработанное);
        case Вкладка_52::Печать_для_руководителя: return печать(true);
        case Вкладка_52::Печать_для_сотрудников: return печать(false);
    }
    // Reached only for a value of Вкладка_52 that none of the cases names.
    throw std::logic_error("Нет вкладки графика 5/2 с номером " + std::to_string(Номер_вкладки_52(вкладка)));
}
