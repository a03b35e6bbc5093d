/*
 * Two modal Qt dialogs share one base: a picture, the current group's employee list, two two-digit
 * period edits, a set button and a help panel that the help button or F1 toggles. Each
 * non-spontaneous show reloads the picture and help text, refills the list from
 * Состояние_ядра.Данные_текущей_группы and clears the selection. Double-clicking a body row
 * selects the employee whose number equals the row and enables input. The set button then checks
 * the input and applies it through the availability edits; on success it marks the source data
 * unchecked and the tables changed and blocks the schedule. One derived dialog sets a vacation and
 * weekday refusals; the other sets or removes days under replacement. выбранный_ holds the chosen
 * employee, and 0 means none.
 */
#include "source_data/ui/availability_dialogs.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/data_files.h"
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
#include "source_data/source_data_state.h"

namespace {
// Fixed width of the help panel; showing the panel widens the whole form by this much.
constexpr int ШИРИНА_ПОМОЩИ = 260;
// The picture is scaled to this width in FormShow.
constexpr int ШИРИНА_КАРТИНКИ = 180;
}  // namespace

// ---- Common part ---------------------------------------------------------

TForma_sotrudnik_i_period::TForma_sotrudnik_i_period(const Оформление& оформление, QWidget* parent)
    : QDialog(parent), оформление_(оформление) {
    setWindowTitle(оформление.заголовок);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* слой = new QHBoxLayout(this);
    слой->setContentsMargins(8, 8, 8, 8);
    слой->setSpacing(10);
    Создать_картинку_и_таблицу(слой);
    Создать_панель_ввода(слой);
    Создать_панель_помощи(слой);
    // With SetFixedSize the dialog's size follows the layout, so hiding or showing the help panel
    // resizes the form.
    слой->setSizeConstraint(QLayout::SetFixedSize);
    Подключить_обработчики();
}

// The picture and the employee list.
void TForma_sotrudnik_i_period::Создать_картинку_и_таблицу(QHBoxLayout* слой) {
    Картинка = new QLabel(this);
    Картинка->setFixedWidth(ШИРИНА_КАРТИНКИ);
    Картинка->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Картинка->setWordWrap(true);
    слой->addWidget(Картинка);

    Таблица_с_сотрудниками = new ColorGrid(this);
    Таблица_с_сотрудниками->setDefaultRowHeight(20);
    Таблица_с_сотрудниками->setColumnWidth(0, 40);
    Таблица_с_сотрудниками->setColumnWidth(1, 170);
    Таблица_с_сотрудниками->setBodyTextIndent(8);
    // The grid's width is its two column widths plus 24 pixels.
    Таблица_с_сотрудниками->setFixedWidth(40 + 170 + 24);
    Таблица_с_сотрудниками->setMinimumHeight(360);
    слой->addWidget(Таблица_с_сотрудниками);
}

// The employee's name, the period fields, the dialog's own input and its buttons.
void TForma_sotrudnik_i_period::Создать_панель_ввода(QHBoxLayout* слой) {
    auto* правая = new QVBoxLayout;
    правая->setSpacing(8);
    Надпись_с_ФИО_сотрудника = new QLabel(this);
    QFont шрифт_имени = Жирный(Надпись_с_ФИО_сотрудника->font());
    шрифт_имени.setPixelSize(15);
    Надпись_с_ФИО_сотрудника->setFont(шрифт_имени);
    Надпись_с_ФИО_сотрудника->setMinimumHeight(24);
    правая->addWidget(Надпись_с_ФИО_сотрудника);

    // One validator serves both edits: zero to two digits. An empty edit is valid, so Число yields
    // 0..99.
    auto* validator = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), this);
    auto поле = [&](const QString& надпись) {
        auto* строка = new QHBoxLayout;
        auto* метка = new QLabel(надпись, this);
        метка->setMinimumWidth(110);
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(2);
        edit->setValidator(validator);
        edit->setFixedWidth(40);
        // Each edit is filtered, but eventFilter acts only on the help viewport and passes
        // everything else on.
        edit->installEventFilter(this);
        строка->addWidget(метка);
        строка->addWidget(edit);
        строка->addStretch(1);
        правая->addLayout(строка);
        return edit;
    };
    Область_ввода_начало_отпуска = поле(оформление_.надпись_начала);
    Область_ввода_конец_отпуска = поле(оформление_.надпись_конца);
    Кнопка_установить = new QPushButton(оформление_.кнопка, this);
    Кнопка_установить->setMinimumHeight(30);
    Кнопка_установить->setMinimumWidth(Кнопка_установить->sizeHint().width() + 24);
    // No button becomes the dialog's default on focus, so Enter in an edit presses nothing.
    Кнопка_установить->setAutoDefault(false);
    правая->addWidget(Кнопка_установить);
    // Slot under the set button; derived dialogs add their own controls here through
    // Панель_ввода().
    панель_ввода_ = new QVBoxLayout;
    правая->addLayout(панель_ввода_);
    правая->addStretch(1);
    auto* кнопки = new QHBoxLayout;
    Кнопка_помощь = new QPushButton("Помощь", this);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    for (auto* к : {Кнопка_помощь, Кнопка_закрыть}) {
        к->setAutoDefault(false);
        к->setMinimumWidth(110);
    }
    кнопки->addWidget(Кнопка_помощь);
    кнопки->addStretch(1);
    кнопки->addWidget(Кнопка_закрыть);
    правая->addLayout(кнопки);
    слой->addLayout(правая, 1);
}

void TForma_sotrudnik_i_period::Создать_панель_помощи(QHBoxLayout* слой) {
    панель_помощи_ = new QWidget(this);
    панель_помощи_->setFixedWidth(ШИРИНА_ПОМОЩИ);
    auto* слой_помощи = new QVBoxLayout(панель_помощи_);
    слой_помощи->setContentsMargins(0, 0, 0, 0);
    Область_вывода_помощи = new QTextBrowser(панель_помощи_);
    // A mouse release in the help text sends the focus back to the employee grid (see
    // eventFilter).
    Область_вывода_помощи->viewport()->installEventFilter(this);
    слой_помощи->addWidget(Область_вывода_помощи);
    панель_помощи_->hide();
    слой->addWidget(панель_помощи_);
}

void TForma_sotrudnik_i_period::Подключить_обработчики() {
    connect(Таблица_с_сотрудниками, &ColorGrid::bodyCellActivated, this,
            &TForma_sotrudnik_i_period::Таблица_с_сотрудникамиDblClick);
    // Moving the current cell repaints the rows, so the highlight follows the keyboard and the
    // mouse.
    connect(Таблица_с_сотрудниками->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Перекрасить_строки(); });
    connect(Кнопка_установить, &QPushButton::clicked, this, [this] {
        // The set handler runs inside Защищенно under its name, like FormShow and the double-click
        // handler.
        Защищенно("Кнопка_установитьClick", [this] { Кнопка_установитьClick(); });
    });
    connect(Кнопка_помощь, &QPushButton::clicked, this, &TForma_sotrudnik_i_period::Кнопка_помощьClick);
    connect(Кнопка_закрыть, &QPushButton::clicked, this, &TForma_sotrudnik_i_period::Кнопка_закрытьClick);
}

void TForma_sotrudnik_i_period::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show the window system causes itself skips the centering and the refill; only a show the
    // program asks for reloads the form.
    if (event->spontaneous()) return;
    if (QScreen* экран = screen()) move(экран->availableGeometry().center() - rect().center());
    FormShow();
}

void TForma_sotrudnik_i_period::keyPressEvent(QKeyEvent* event) {
    // F1 in the grid, an edit or a box comes up here: the help toggles.
    if (event->key() == Qt::Key_F1) {
        Кнопка_помощьClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForma_sotrudnik_i_period::hideEvent(QHideEvent* event) {
    // hideEvent calls the same toggle, so each show starts with the help hidden.
    if (помощь_показана_) Кнопка_помощьClick();  // closing with the help shown narrows the form back
    QDialog::hideEvent(event);
}

bool TForma_sotrudnik_i_period::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Область_вывода_помощи->viewport() && event->type() == QEvent::MouseButtonRelease)
        Таблица_с_сотрудниками->bodyView()->setFocus(Qt::MouseFocusReason);
    return QDialog::eventFilter(watched, event);
}

void TForma_sotrudnik_i_period::FormShow() {
    Защищенно("FormShow", [this] {
        // The picture is loaded again on every show; a missing file puts a text naming the file in
        // its place.
        const QPixmap картинка(Путь_картинки(оформление_.картинка.toStdString()));
        if (картинка.isNull())
            Картинка->setText("Нет файла: " + Файл_картинки(оформление_.картинка.toStdString()));
        else
            Картинка->setPixmap(картинка.scaledToWidth(ШИРИНА_КАРТИНКИ, Qt::SmoothTransformation));
        if (auto текст = Текст_помощи(оформление_.помощь.toStdString()))
            Область_вывода_помощи->setHtml(*текст);
        else
            Область_вывода_помощи->setPlainText("Нет файла: " + Файл_помощи(оформление_.помощь.toStdString()));
        // The panel is normally already hidden by hideEvent; this toggles it off if it is still
        // shown.
        if (помощь_показана_) Кнопка_помощьClick();
        // The steps run in order: fill the grid, drop any selection (which disables input), then
        // give the grid the focus.
        Заполнить_таблицу();
        Снять_выбор();
        Таблица_с_сотрудниками->bodyView()->setFocus(Qt::OtherFocusReason);
    });
}

void TForma_sotrudnik_i_period::Заполнить_таблицу() {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    const int n = м.Количество_сотрудников;
    // A count outside 0..МАКС_СОТРУДНИКОВ throws before any grid content is built.
    if (n < 0 || n > МАКС_СОТРУДНИКОВ) throw platform::IndexOutOfRange(n, 0, МАКС_СОТРУДНИКОВ);
    // Row 0 is the header and rows 1..n hold employees 1..n, so a row number is an employee
    // number; Таблица_с_сотрудникамиDblClick passes the row straight on as e.
    ColorGridContent таблица(n + 1, 2, 1, 1);
    таблица.text(0, 1) = "      ФИО сотрудника";
    for (int e = 1; e <= n; ++e) {
        таблица.text(e, 0) = Текст(Метка_строки_сотрудника(e));
        таблица.text(e, 1) = Текст(Имя_сотрудника_в_таблице(м, Состояние_ядра.Запись_поддержки_каталога, e));
    }
    Таблица_с_сотрудниками->setContent(std::move(таблица));
    Таблица_с_сотрудниками->setCurrentCell(1, 1);
    Перекрасить_строки();
}

void TForma_sotrudnik_i_period::Перекрасить_строки() {
    auto* т = Таблица_с_сотрудниками;
    const int текущая = т->currentRow();
    // Only column 1 (the name) is filled; the current row gets цвет_текущей_строки and every other
    // body row gets цвет_строки.
    for (int r = 1; r < т->rowCount(); ++r)
        т->setFill(r, 1, r == текущая ? оформление_.цвет_текущей_строки : оформление_.цвет_строки);
}

void TForma_sotrudnik_i_period::Таблица_с_сотрудникамиDblClick(int row, int column) {
    Защищенно("Таблица_с_сотрудникамиDblClick", [&] {
        // Activations on the header row or column are ignored.
        if (!Таблица_с_сотрудниками->isBodyCell(row, column)) return;
        Выбрать_сотрудника(row);
    });
}

void TForma_sotrudnik_i_period::Кнопка_помощьClick() {
    помощь_показана_ = !помощь_показана_;
    панель_помощи_->setVisible(помощь_показана_);
    Кнопка_помощь->setText(помощь_показана_ ? "Убрать помощь" : "Помощь");
}

void TForma_sotrudnik_i_period::Кнопка_закрытьClick() { reject(); }

// Takes the trimmed text's integer value; an empty or unparsable text gives 0. The validator
// limits it to 0..99.
int TForma_sotrudnik_i_period::Число(const QLineEdit* edit) { return edit->text().trimmed().toInt(); }

bool TForma_sotrudnik_i_period::Пусто(const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); }

// True when both edges are filled or both are empty. When exactly one is filled, the matching text
// is shown and the focus goes to the empty edge.
bool TForma_sotrudnik_i_period::Оба_края_или_ни_одного(const char* нет_конца, const char* нет_начала) {
    const bool без_начала = Пусто(Область_ввода_начало_отпуска);
    const bool без_конца = Пусто(Область_ввода_конец_отпуска);
    if (!без_начала && без_конца) {
        Показать_ошибку(нет_конца);
        Область_ввода_конец_отпуска->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (без_начала && !без_конца) {
        Показать_ошибку(нет_начала);
        Область_ввода_начало_отпуска->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TForma_sotrudnik_i_period::Снять_выбор() {
    // With выбранный_ at 0 both set handlers return at once, so the set button cannot act after
    // the selection is dropped.
    выбранный_ = 0;
    Надпись_с_ФИО_сотрудника->clear();
    Область_ввода_начало_отпуска->clear();
    Область_ввода_конец_отпуска->clear();
    Разрешить_ввод(false);
}

void TForma_sotrudnik_i_period::Разрешить_ввод(bool можно) {
    Кнопка_установить->setEnabled(можно);
    Область_ввода_начало_отпуска->setEnabled(можно);
    Область_ввода_конец_отпуска->setEnabled(можно);
}

// ---- Vacations and weekday refusals --------------------------------------

TForma_ustanovit_dlya_sotrudnika::TForma_ustanovit_dlya_sotrudnika(QWidget* parent)
    : TForma_sotrudnik_i_period({"Установка для сотрудников времени недоступности",
                                 "Картинка_формы_установить_для_сотрудника", "Форма_установить_для_сотрудника",
                                 "Начало отпуска", "Конец отпуска", "Установить время недоступности", 0xFE76CF,
                                 0xCC497E},
                                parent) {
    // Seven weekday boxes, Monday to Sunday. Флажки is indexed by weekday 1..7, and index 0 is
    // never used.
    Панель_группирования_дней_отказов_от_работы = new QGroupBox("Дни отказа от работы", this);
    auto* слой = new QVBoxLayout(Панель_группирования_дней_отказов_от_работы);
    const char* имена[] = {"Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье"};
    for (int w = 1; w <= 7; ++w) {
        auto* флажок = new QCheckBox(имена[w - 1], Панель_группирования_дней_отказов_от_работы);
        Флажки[static_cast<std::size_t>(w)] = флажок;
        слой->addWidget(флажок);
        // The weekday is captured, so each box reports its own day to the click handler.
        connect(флажок, &QCheckBox::clicked, this, [this, w] { Флажок_дня_недели_Click(w); });
    }
    // The named members point at the same boxes as Флажки[1..7].
    Флажок_понедельник = Флажки[1];
    Флажок_вторник = Флажки[2];
    Флажок_среда = Флажки[3];
    Флажок_четверг = Флажки[4];
    Флажок_пятница = Флажки[5];
    Флажок_суббота = Флажки[6];
    Флажок_воскресенье = Флажки[7];
    // The weekday group sits in the base's input slot, below the set button.
    Панель_ввода()->addWidget(Панель_группирования_дней_отказов_от_работы);
}

void TForma_ustanovit_dlya_sotrudnika::FormShow() {
    TForma_sotrudnik_i_period::FormShow();
    // The base FormShow has already dropped the selection; this also unchecks and disables every
    // weekday box.
    Сбросить_форму();
    // Read after the reset on each show. This is the group's count of non-working weekdays, which
    // the refusal limit is added to.
    нерабочих_дней_недели_ = Нерабочих_дней_недели(Состояние_ядра.Данные_текущей_группы);
}

void TForma_ustanovit_dlya_sotrudnika::Сбросить_форму() {
    // Nothing is left to set without a selected employee: the edits and the
    // set button go off with the selection.
    Снять_выбор();
    // The boxes stay unchecked and disabled until an employee is chosen.
    for (int w = 1; w <= 7; ++w) {
        Флажки[static_cast<std::size_t>(w)]->setChecked(false);
        Флажки[static_cast<std::size_t>(w)]->setEnabled(false);
    }
    Панель_группирования_дней_отказов_от_работы->setEnabled(false);
    // отмечено_ is the running count of checked boxes that Флажок_дня_недели_Click keeps.
    отмечено_ = 0;
}

// Counts the boxes afresh rather than trusting отмечено_. The set handler uses this count.
int TForma_ustanovit_dlya_sotrudnika::Отмеченных_дней() const {
    int n = 0;
    for (int w = 1; w <= 7; ++w) n += Флажки[static_cast<std::size_t>(w)]->isChecked();
    return n;
}

void TForma_ustanovit_dlya_sotrudnika::Выбрать_сотрудника(int e) {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    выбранный_ = e;
    Панель_группирования_дней_отказов_от_работы->setEnabled(true);
    for (int w = 1; w <= 7; ++w) {
        QCheckBox* флажок = Флажки[static_cast<std::size_t>(w)];
        флажок->setChecked(false);
        // Monday to Friday can always be checked; Saturday and Sunday only when the group's
        // Рабочие_дни_недели entry for that day is nonzero.
        флажок->setEnabled(w <= 5 || м.Рабочие_дни_недели[w] != 0);
    }
    Надпись_с_ФИО_сотрудника->setText(Текст(м.ФИО_сотрудников[e].str()));
    Разрешить_ввод(true);
    Область_ввода_начало_отпуска->setFocus(Qt::OtherFocusReason);
    // A new employee starts with no box checked, so the counter restarts at 0.
    отмечено_ = 0;
}

void TForma_ustanovit_dlya_sotrudnika::Флажок_дня_недели_Click(int w) {
    QCheckBox* флажок = Флажки[static_cast<std::size_t>(w)];
    // Unchecking always succeeds and only lowers the counter.
    if (!флажок->isChecked()) {
        --отмечено_;
        return;
    }
    ++отмечено_;
    // A check that would take the group's non-working weekdays plus the checked boxes above
    // МАКС_НЕРАБОЧИХ_ДНЕЙ_НЕДЕЛИ is refused: the box is unchecked again and the counter restored.
    if (нерабочих_дней_недели_ + отмечено_ > МАКС_НЕРАБОЧИХ_ДНЕЙ_НЕДЕЛИ) {
        Показать_ошибку(ТЕКСТ_ШЕСТЬ_НЕРАБОЧИХ_ДНЕЙ);
        флажок->setChecked(false);
        --отмечено_;
    }
}

void TForma_ustanovit_dlya_sotrudnika::Кнопка_установитьClick() {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    const int e = выбранный_;
    // Nothing happens while no employee is selected.
    if (e < 1) return;
    const bool нет_начала = Пусто(Область_ввода_начало_отпуска);
    тип_Дни_отказа дни{};
    // тип_Дни_отказа is indexed by weekday 1..7, like Флажки.
    for (int w = 1; w <= 7; ++w) дни[static_cast<std::size_t>(w)] = Флажки[static_cast<std::size_t>(w)]->isChecked();
    const int отмечено = Отмеченных_дней();

    // 1. Input checks.
    if (!Оба_края_или_ни_одного(ТЕКСТ_НЕ_ЗАДАН_КОНЕЦ_ОТПУСКА, ТЕКСТ_НЕ_ЗАДАНО_НАЧАЛО_ОТПУСКА)) return;
    // An employee whose Вектор_желающих entry is 1 may take no weekday refusal; a vacation alone
    // is still accepted.
    if (м.Вектор_желающих[e] == 1 && отмечено > 0) {
        Показать_ошибку(ТЕКСТ_ОТКАЗЫ_ПРИ_ДВУХ_ПОДРЯД);
        return;
    }
    // The limit is checked again at set time on the recounted boxes.
    if (нерабочих_дней_недели_ + отмечено > МАКС_НЕРАБОЧИХ_ДНЕЙ_НЕДЕЛИ) {
        Показать_ошибку(ТЕКСТ_ШЕСТЬ_НЕРАБОЧИХ_ДНЕЙ);
        return;
    }

    // 2. Nothing entered: every planned day of his becomes a working day.
    if (нет_начала && отмечено == 0) {
        Панель_группирования_дней_отказов_от_работы->setEnabled(false);
        // If every planned day is already available, nothing changes: the form resets and only a
        // notice is shown.
        if (Все_плановые_дни_доступны(м, e)) {
            Сбросить_форму();
            Показать_информацию(ТЕКСТ_ИТАК_ВСЕ_ДНИ_РАБОЧИЕ);
            return;
        }
        Сбросить_доступность_сотрудника(м, e);
        Состояние_ядра.Исходные_данные_проверены = 0;
        Состояние_ядра.Данные_таблиц_изменены = 1;
        // The order is availability reset, source data unchecked, tables changed, schedule
        // blocked, then the pictures are redrawn.
        Блокировать_составленный_график(м);
        Обновление_изображений();
        Сбросить_форму();
        // The warning text depends on whether the month is in the one-shift mode.
        Показать_предупреждение(м.Режим_два_через_два == 1 ? ТЕКСТ_ВСЕ_ДНИ_РАБОЧИЕ : ТЕКСТ_ВСЕ_ДНИ_РАБОЧИЕ_С_ОТКАЗАМИ);
        Таблица_с_сотрудниками->bodyView()->setFocus(Qt::OtherFocusReason);
        return;
    }

    // 3. A vacation and/or weekday refusals, tested against the month.
    std::optional<std::pair<int, int>> отпуск;
    if (!нет_начала) {
        const int начало = Число(Область_ввода_начало_отпуска);
        const int конец = Число(Область_ввода_конец_отпуска);
        // A period that fails Период_верен against the month's day count shows an error and resets
        // the whole form, including the weekday boxes.
        if (!Период_верен(начало, конец, м.Количество_дней_месяца)) {
            Показать_ошибку(ТЕКСТ_НЕВЕРНЫЙ_ОТПУСК);
            Сбросить_форму();
            Таблица_с_сотрудниками->bodyView()->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Left empty when no start was entered; only the weekday refusals are then applied.
        отпуск = std::pair{начало, конец};
    }
    // The edit writes both the month and the module state's planning days. On false the form is
    // reset and nothing is marked.
    if (!Установить_недоступность(м, Состояние_исходных_данных.Дни_планирования, Состояние_ядра.Планируемый_год,
                                  Состояние_ядра.Планируемый_месяц, e, отпуск, дни)) {
        Сбросить_форму();
        Таблица_с_сотрудниками->bodyView()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The source data is marked unchecked before the redraw, so the redraw already shows the new
    // availability.
    Состояние_ядра.Исходные_данные_проверены = 0;
    Обновление_изображений();
    // This runs once for each kind that was set. With a vacation 5..12 and Monday checked, it
    // marks the tables, blocks the schedule and resets the form twice, showing
    // ТЕКСТ_ОТПУСК_УСТАНОВЛЕН and then ТЕКСТ_ОТКАЗЫ_УСТАНОВЛЕНЫ.
    auto отметить = [&](const char* текст) {
        Состояние_ядра.Данные_таблиц_изменены = 1;
        Блокировать_составленный_график(м);
        Сбросить_форму();
        Показать_информацию(текст);
    };
    if (отпуск) отметить(ТЕКСТ_ОТПУСК_УСТАНОВЛЕН);
    // отмечено was counted before the first reset unchecked the boxes, so this test still sees the
    // refusals.
    if (отмечено > 0) отметить(ТЕКСТ_ОТКАЗЫ_УСТАНОВЛЕНЫ);
    Таблица_с_сотрудниками->bodyView()->setFocus(Qt::OtherFocusReason);
}

// ---- Days under replacement ----------------------------------------------

TForma_ustanovit_cotrudnikov_pod_zamenu::TForma_ustanovit_cotrudnikov_pod_zamenu(QWidget* parent)
    : TForma_sotrudnik_i_period({"Установка сотрудников под замену (условные отпуска)",
                                 "Картинка_формы_установить_под_замену", "Форма_установить_под_замену",
                                 "Начало периода", "Конец периода", "Установить дни под замену", 0x6BA6FB, 0x1F5AA5},
                                parent) {}

void TForma_ustanovit_cotrudnikov_pod_zamenu::FormShow() {
    TForma_sotrudnik_i_period::FormShow();
    // Cleared on every show; it records whether the last removal found days under replacement.
    были_дни_под_замену_ = false;
}

void TForma_ustanovit_cotrudnikov_pod_zamenu::Выбрать_сотрудника(int e) {
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    // An employee with Вектор_с_ручной_расстановкой equal to 1 cannot be chosen. The error is
    // shown and выбранный_ keeps its previous value.
    if (м.Вектор_с_ручной_расстановкой[e] == 1) {
        Показать_ошибку(ТЕКСТ_РУЧНОЙ_БЕЗ_УСЛОВНЫХ_ОТПУСКОВ);
        Таблица_с_сотрудниками->bodyView()->setFocus(Qt::OtherFocusReason);
        return;
    }
    выбранный_ = e;
    Надпись_с_ФИО_сотрудника->setText(Текст(м.ФИО_сотрудников[e].str()));
    Разрешить_ввод(true);
    Область_ввода_начало_отпуска->setFocus(Qt::OtherFocusReason);
}

void TForma_ustanovit_cotrudnikov_pod_zamenu::Кнопка_установитьClick() {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    const int e = выбранный_;
    if (e < 1) return;
    if (!Оба_края_или_ни_одного(ТЕКСТ_НЕ_ЗАДАН_КОНЕЦ_ПЕРИОДА, ТЕКСТ_НЕ_ЗАДАНО_НАЧАЛО_ПЕРИОДА)) return;
    const bool нет_начала = Пусто(Область_ввода_начало_отпуска);
    bool установлено = false;
    // Both edges empty means removal. The result tells whether the employee had any days under
    // replacement.
    if (нет_начала) {
        были_дни_под_замену_ = Снять_дни_под_замену(м, e);
    } else {
        const int начало = Число(Область_ввода_начало_отпуска);
        const int конец = Число(Область_ввода_конец_отпуска);
        // Unlike the vacation dialog, a wrong period keeps the input and only moves the focus to
        // the start edit.
        if (!Период_верен(начало, конец, м.Количество_дней_месяца)) {
            Показать_ошибку(ТЕКСТ_НЕВЕРНЫЙ_ПЕРИОД_ЗАМЕНЫ);
            Область_ввода_начало_отпуска->setFocus(Qt::OtherFocusReason);
            return;
        }
        // False means the period contained no day that could be set under replacement; nothing is
        // marked.
        if (!Установить_дни_под_замену(м, e, начало, конец)) {
            Показать_ошибку(ТЕКСТ_НЕТ_ДНЕЙ_ДЛЯ_ЗАМЕНЫ);
            Область_ввода_начало_отпуска->setFocus(Qt::OtherFocusReason);
            return;
        }
        установлено = true;
    }
    Состояние_ядра.Исходные_данные_проверены = 0;
    // The availability section is redrawn only when the hook is set.
    if (Вывести_раздел_доступности) Вывести_раздел_доступности();

    Снять_выбор();
    Состояние_ядра.Данные_таблиц_изменены = 1;
    // The flag follows the table: a period that found no available day sets nothing.
    Обновить_признак_дней_под_замену(м);
    Блокировать_составленный_график(м);
    // The result picks between the two texts of each pair below: true selects the first text.
    const bool без_замен = Проверка_уже_осущетвленных_замен_ДПЗ(м);
    // A set period gets a notice and a removal gets a warning; both are followed by the
    // merged-schedule check. When there was nothing to remove, only a notice is shown and no check
    // runs.
    if (установлено) {
        Показать_информацию(ТЕКСТ_ВРЕМЯ_ПОД_ЗАМЕНУ_УСТАНОВЛЕНО);
        Проверка_устаревания_объединенного_графика();
    } else if (были_дни_под_замену_) {
        Показать_предупреждение(без_замен ? ТЕКСТ_ДНИ_ПОД_ЗАМЕНУ_СНЯТЫ : ТЕКСТ_ДНИ_ПОД_ЗАМЕНУ_СНЯТЫ_КРОМЕ_ЗАМЕНЕННЫХ);
        Проверка_устаревания_объединенного_графика();
    } else {
        Показать_информацию(без_замен ? ТЕКСТ_НЕТ_УСЛОВНЫХ_ОТПУСКОВ : ТЕКСТ_НЕТ_УСЛОВНЫХ_ОТПУСКОВ_КРОМЕ_ЗАМЕНЕННЫХ);
    }
    // Cleared after the message, so the next click starts with no remembered removal.
    были_дни_под_замену_ = false;
    Таблица_с_сотрудниками->bodyView()->setFocus(Qt::OtherFocusReason);
}
