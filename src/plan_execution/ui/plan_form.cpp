/*
 * Provides the modal plan-execution form, the marking form built on it, and helpers shared by the
 * plan-execution tabs and forms. The base form splits itself into a content widget and a help
 * panel that starts hidden. Toggling help widens the fixed width by 260, optionally moves the form
 * left, and gives the focus back to Цель_фокуса. On each non-spontaneous show it centres the form
 * and calls FormShow. MarkingForm lays out a picture, a grid and two day lists; Показать_строки
 * fills the grid and the lists, and the list handlers keep the start no later than the end while
 * writing 1-based days through Первый_день and Последний_день.
 */
#include "plan_execution/ui/plan_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "core/dialogs.h"
#include "core/resources.h"
#include "platform/ui/ui_text.h"
#include "core/row_labels.h"
#include "core/core_state.h"
#include "core/ui/view_frame.h"
#include "platform/exception_reporter.h"
#include "plan_execution/replacement_tab.h"
#include "platform/ui/color_grid.h"

namespace {
// Both the help panel's width and the amount the form widens by while the panel shows.
constexpr int ШИРИНА_ПОМОЩИ = 260;
}  // namespace

TForma_ispolneniya_plana::TForma_ispolneniya_plana(const QString& заголовок, std::string помощь, int ширина, int высота,
                                               QWidget* parent, int сдвиг)
    : QDialog(parent), помощь_(std::move(помощь)), ширина_(ширина), сдвиг_(сдвиг) {
    setWindowTitle(заголовок);
    // A fixed-size dialog with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* слой = new QHBoxLayout(this);
    слой->setContentsMargins(0, 0, 0, 0);
    слой->setSpacing(0);
    содержание_ = new QWidget(this);
    слой->addWidget(содержание_, 1);
    // The panel is built at the help width and stays hidden until the first toggle.
    панель_помощи_ = Новая_панель_помощи(this, ШИРИНА_ПОМОЩИ, {0, 4, 4, 4}, this, Область_вывода_помощи);
    панель_помощи_->hide();
    слой->addWidget(панель_помощи_);

    Кнопка_помощь = new QPushButton("Помощь", содержание_);
    Кнопка_закрыть = new QPushButton("Закрыть", содержание_);
    for (auto* к : {Кнопка_помощь, Кнопка_закрыть}) {
        // Not auto-default, so Enter, which activates grid rows, is not taken by these buttons as
        // the dialog's default button.
        к->setAutoDefault(false);
        к->setMinimumWidth(110);
    }
    connect(Кнопка_помощь, &QPushButton::clicked, this, &TForma_ispolneniya_plana::Кнопка_помощьClick);
    connect(Кнопка_закрыть, &QPushButton::clicked, this, &TForma_ispolneniya_plana::Кнопка_закрытьClick);
    // The size with help hidden; Кнопка_помощьClick changes only the width.
    setFixedSize(ширина_, высота);
}

void TForma_ispolneniya_plana::Загрузить_помощь() {
    Загрузить_текст_помощи(Область_вывода_помощи, помощь_);
    // If the panel is still shown, one toggle hides it and restores width and position, so each
    // load starts with help hidden.
    if (помощь_показана_) Кнопка_помощьClick();
    Кнопка_помощь->setText("Помощь");
}

void TForma_ispolneniya_plana::Кнопка_помощьClick() {
    помощь_показана_ = !помощь_показана_;
    панель_помощи_->setVisible(помощь_показана_);
    // A form 700 pixels wide becomes 960 pixels wide while the help shows.
    setFixedWidth(ширина_ + (помощь_показана_ ? ШИРИНА_ПОМОЩИ : 0));
    // Moves left by сдвиг on showing and back on hiding; MarkingForm passes 130, so its form grows
    // by 260 and stays centred.
    if (сдвиг_ != 0) move(x() + (помощь_показана_ ? -сдвиг_ : сдвиг_), y());
    Кнопка_помощь->setText(помощь_показана_ ? "Убрать помощь" : "Помощь");
    // A disabled target would refuse the focus, so it is skipped.
    if (QWidget* w = Цель_фокуса(); w && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

void TForma_ispolneniya_plana::Кнопка_закрытьClick() { reject(); }

void TForma_ispolneniya_plana::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example on restore; only a show made by
    // code recentres the form and reruns FormShow.
    if (event->spontaneous()) return;
    В_центр_экрана(this);
    FormShow();
}

QWidget* TForma_ispolneniya_plana::Цель_фокуса() {
    // The base choice: the candidate grid's body when one was set, else null.
    return таблица_кандидатов_ ? таблица_кандидатов_->bodyView() : nullptr;
}

void TForma_ispolneniya_plana::Добавить_кнопки_помощи_и_закрытия(QVBoxLayout* слой) {
    слой->addStretch(1);
    auto* кнопки = new QHBoxLayout;
    кнопки->addWidget(Кнопка_помощь);
    кнопки->addStretch(1);
    кнопки->addWidget(Кнопка_закрыть);
    слой->addLayout(кнопки);
}

void TForma_ispolneniya_plana::Установить_таблицу_кандидатов(ColorGrid* таблица) {
    таблица_кандидатов_ = таблица;
    // A name stands clear of the focus frame of its cell, with as much room
    // after it as before it.
    таблица->setBodyTextRoom(таблица->bodyTextIndent());
    // The filter lets eventFilter swallow the Right arrow on this grid.
    таблица->bodyView()->installEventFilter(this);
    // A press on any body cell moves the current cell to column 1 of that row, keeping the choice
    // in the name column.
    connect(таблица, &ColorGrid::cellPressed, this, [таблица](int row, int column) {
        if (таблица->isBodyCell(row, column)) таблица->setCurrentCell(row, 1);
    });
}

void TForma_ispolneniya_plana::keyPressEvent(QKeyEvent* event) {
    // F1 toggles help from any control of the form; other keys go to QDialog, which closes the
    // form on Esc.
    if (event->key() == Qt::Key_F1) {
        Кнопка_помощьClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForma_ispolneniya_plana::eventFilter(QObject* watched, QEvent* event) {
    // The Right arrow would leave the name column the choice lives in.
    if (таблица_кандидатов_ && watched == таблица_кандидатов_->bodyView() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Right)
        return true;
    // A mouse release in the help text sends the focus back to the grid; the event itself still
    // passes on.
    if (watched == Область_вывода_помощи->viewport() && event->type() == QEvent::MouseButtonRelease)
        if (QWidget* w = Цель_фокуса(); w && w->isEnabled()) w->setFocus(Qt::MouseFocusReason);
    return QDialog::eventFilter(watched, event);
}

MarkingForm::MarkingForm(const QString& заголовок, std::string помощь, int ширина, QWidget* parent,
                         std::initializer_list<int> ширины_столбцов, int ширина_таблицы, const char* ошибка_начала,
                         const char* ошибка_окончания)
    : TForma_ispolneniya_plana(заголовок, std::move(помощь), ширина, 560, parent, 130),
      ошибка_начала_(ошибка_начала),
      ошибка_окончания_(ошибка_окончания) {
    auto* слой = new QHBoxLayout(Содержание());
    слой->setContentsMargins(8, 8, 8, 8);
    слой->setSpacing(10);

    Картинка_формы = new QLabel(Содержание());
    Картинка_формы->setFixedWidth(ШИРИНА_КАРТИНКИ);
    Картинка_формы->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    слой->addWidget(Картинка_формы);

    // The listed widths apply to the first columns in order; every other column is 18 pixels wide.
    таблица_ = Добавить_таблицу(Содержание(), слой, ширины_столбцов, 18, ширина_таблицы);

    auto* правая = new QVBoxLayout;
    правая->setSpacing(8);
    // Each list is a caption over a 110-pixel combo box that shows up to 20 days at once.
    auto список = [&](const QString& надпись) {
        правая->addWidget(new QLabel(надпись, Содержание()));
        auto* c = new QComboBox(Содержание());
        c->setMaxVisibleItems(20);
        c->setFixedWidth(110);
        правая->addWidget(c);
        return c;
    };
    список_начала_ = список("Начало выделения:");
    список_окончания_ = список("Окончание выделения:");
    правая->addSpacing(12);
    Кнопка_выделить_и_закрыть = new QPushButton("Выделить и закрыть", Содержание());
    Кнопка_выделить_и_закрыть->setAutoDefault(false);
    Кнопка_выделить_и_закрыть->setMinimumHeight(30);
    правая->addWidget(Кнопка_выделить_и_закрыть);
    Добавить_кнопки_помощи_и_закрытия(правая);
    слой->addLayout(правая, 1);

    connect(таблица_, &ColorGrid::bodyCellActivated, this,
            [this](int row, int column) { Строка_активирована(row, column); });
    connect(таблица_->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Раскрасить_строки(); });
    // activated is emitted only for the user's choices, so the handlers' own setCurrentIndex calls
    // do not re-enter them.
    connect(список_начала_, &QComboBox::activated, this, &MarkingForm::Выбрать_начало);
    connect(список_окончания_, &QComboBox::activated, this, &MarkingForm::Выбрать_окончание);
    connect(Кнопка_выделить_и_закрыть, &QPushButton::clicked, this, [this] { Кнопка_выделить_и_закрытьClick(); });
}

QWidget* MarkingForm::Цель_фокуса() { return таблица_->bodyView(); }

// Combo index i stands for day i + 1: for 30 days the items are 0..29, the end index is 29 and
// Последний_день becomes 30.
void MarkingForm::Заполнить_списки_дней(int дней) {
    for (auto* список : {список_начала_, список_окончания_}) {
        список->clear();
        for (int d = 1; d <= дней; ++d) список->addItem(QString::fromStdString(Текст_дня_списка(d)));
    }
    элемент_начала_ = 0;
    элемент_окончания_ = дней - 1;
    список_начала_->setCurrentIndex(элемент_начала_);
    список_окончания_->setCurrentIndex(элемент_окончания_);
    Первый_день() = 1;
    Последний_день() = дней;
    // The default whole month does not count as an accepted range; only a list choice sets it.
    диапазон_принят_ = false;
}

void MarkingForm::Показать_строки(ColorGridContent строки, int дней) {
    таблица_->setContent(std::move(строки));
    // The first body row becomes current, in the name column.
    таблица_->setCurrentCell(1, 1);
    Заполнить_списки_дней(дней);
    Раскрасить_строки();
    таблица_->bodyView()->setFocus(Qt::OtherFocusReason);
}

void MarkingForm::Раскрасить_строки_отметок(unsigned цвет_имени, unsigned цвет_текущего, unsigned цвет_отметки,
                                            const QPixmap& картинка, const std::function<bool(int)>& выбрана) {
    const int текущая = таблица_->currentRow();
    // Row 0 is the header and is left unpainted.
    for (int r = 1; r < таблица_->rowCount(); ++r) {
        таблица_->setFill(r, 1, r == текущая ? цвет_текущего : цвет_имени);
        таблица_->setFill(r, 2, цвет_отметки);
        // An empty pixmap clears the picture from rows that are not marked.
        таблица_->setPicture(r, 2, выбрана(r) ? картинка : QPixmap());
    }
}

void MarkingForm::Выбрать_начало(int item) {
    // A start after the end is refused: with the end at day 10 (index 9), choosing day 15 (index
    // 14) restores the previous start in the list and in Первый_день and shows the form's error.
    if (item > элемент_окончания_) {
        список_начала_->setCurrentIndex(элемент_начала_);
        Первый_день() = элемент_начала_ + 1;
        диапазон_принят_ = false;
        Показать_ошибку(ошибка_начала_);
        return;
    }
    элемент_начала_ = item;
    // The index is turned into a 1-based day.
    Первый_день() = item + 1;
    диапазон_принят_ = true;
}

void MarkingForm::Выбрать_окончание(int item) {
    // Mirrors Выбрать_начало: an end before the start restores the previous end and reports the
    // form's end error.
    if (item < элемент_начала_) {
        список_окончания_->setCurrentIndex(элемент_окончания_);
        Последний_день() = элемент_окончания_ + 1;
        диапазон_принят_ = false;
        Показать_ошибку(ошибка_окончания_);
        return;
    }
    элемент_окончания_ = item;
    Последний_день() = item + 1;
    диапазон_принят_ = true;
}

ColorGrid* Добавить_таблицу(QWidget* parent, QHBoxLayout* слой, std::initializer_list<int> ширины_столбцов,
                            int ширина_по_умолчанию, int ширина_таблицы) {
    auto* т = new ColorGrid(parent);
    т->setDefaultColumnWidth(ширина_по_умолчанию);
    int c = 0;
    // Widths are given to columns 0, 1, 2 and so on in the order they are listed.
    for (int ширина : ширины_столбцов) т->setColumnWidth(c++, ширина);
    т->setBodyTextIndent(6);
    т->setFixedWidth(ширина_таблицы);
    слой->addWidget(т);
    return т;
}

void Показать_картинку(QLabel* label, const std::string& имя, int ширина) {
    const QPixmap картинка(Путь_картинки(имя));
    // A picture that does not load leaves the file's name in the label, wrapped to fit the label's
    // width.
    if (картинка.isNull()) {
        label->setWordWrap(true);
        label->setText("Нет файла: " + Файл_картинки(имя));
    } else {
        // Scaled to the width with its proportions kept.
        label->setPixmap(картинка.scaledToWidth(ширина, Qt::SmoothTransformation));
    }
}

QFont Шрифт_значения() {
    QFont шрифт("Tahoma");
    шрифт.setPixelSize(13);
    шрифт.setBold(true);
    return шрифт;
}

QString Текст_даты_замены(int день, int месяц, int год) {
    char текст[16];
    // %02d pads day and month to two digits: (7, 3, 2025) gives "07.03.2025"; snprintf truncates
    // anything longer than the buffer.
    std::snprintf(текст, sizeof текст, "%02d.%02d.%d", день, месяц, год);
    return текст;
}

QLabel* Подпись(const QString& текст, QWidget* parent, QVBoxLayout* слой) {
    auto* метка = new QLabel(текст, parent);
    слой->addWidget(метка);
    return метка;
}

QLabel* Значение(QWidget* parent, QVBoxLayout* слой) {
    auto* метка = new QLabel(parent);
    метка->setFont(Шрифт_значения());
    // Keeps the value line's height while its text is empty.
    метка->setMinimumHeight(20);
    слой->addWidget(метка);
    return метка;
}

Вкладка_по_дням Построить_вкладку_по_дням(QWidget* body, const QString& текст_выделения, const QString& текст_флажка) {
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);

    Вкладка_по_дням в{};
    в.надпись = new QLabel(body);
    в.надпись->setFont(Шрифт_заголовка_вкладки());
    layout->addWidget(в.надпись);

    в.таблица = new ColorGrid(body);
    в.таблица->setDefaultColumnWidth(25);
    // Column 0 holds the row numbers and column 1 the names; every day column uses the default
    // width of 25.
    в.таблица->setColumnWidth(0, 30);
    в.таблица->setColumnWidth(1, 136);
    в.таблица->setBodyTextIndent(6);
    layout->addWidget(в.таблица, 1);

    auto* низ = new QHBoxLayout;
    в.кнопка_выделения = new QPushButton(текст_выделения, body);
    в.кнопка_очистки = new QPushButton("Очистить таблицу от выделений", body);
    в.флажок = new QCheckBox(текст_флажка, body);
    низ->addWidget(в.кнопка_выделения);
    низ->addWidget(в.кнопка_очистки);
    низ->addSpacing(12);
    низ->addWidget(в.флажок);
    низ->addStretch(1);
    layout->addLayout(низ);
    return в;
}

void Следить_за_текущей_ячейкой(ColorGrid* т, QObject* владелец, const char* имя, int& сотрудник, int& день,
                                std::function<void(int, int)> раскрасить) {
    // The lambda holds references to сотрудник and день, so both must outlive the connection;
    // владелец ends the connection when it is destroyed.
    QObject::connect(т->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, владелец,
                     [т, имя, &сотрудник, &день, раскрасить = std::move(раскрасить)] {
                         Защищенно(имя, [&] {
                             // The old cell is saved first so that both it and the new one are
                             // repainted: a move from row 3, column 6 to row 4, column 7 calls
                             // раскрасить(3, 5), then раскрасить(4, 6).
                             const int e = сотрудник, d = день;
                             сотрудник = т->currentRow();
                             // Day d sits in column d + 1, so column - 1 is the day; the name
                             // column gives 0.
                             день = т->currentColumn() - 1;
                             раскрасить(e, d);
                             раскрасить(сотрудник, день);
                         });
                     });
}

ColorGridContent Таблица_сотрудников_по_дням(const тип_Данные_группы_на_месяц& м, bool нет_файла) {
    const int дней = м.Количество_дней_месяца;
    const int сотрудников = м.Количество_сотрудников;
    // The counts are checked before use so a bad month record throws instead of sizing the grid
    // wrongly.
    if (дней < 1 || дней > МАКС_ДНЕЙ) throw platform::IndexOutOfRange(дней, 1, МАКС_ДНЕЙ);
    if (сотрудников < 0 || сотрудников > МАКС_СОТРУДНИКОВ)
        throw platform::IndexOutOfRange(сотрудников, 0, МАКС_СОТРУДНИКОВ);
    // One header row plus at least one body row; columns for the number, the name and each day, so
    // 31 days give 33 columns.
    ColorGridContent таблица(std::max(сотрудников, 1) + 1, дней + 2, 1, 2);
    // Without a month file the grid keeps its size but stays empty.
    if (!нет_файла) {
        таблица.text(0, 1) = "     ФИО сотрудника";
        // Day d's header goes into column d + 1.
        for (int d = 1; d <= дней; ++d) таблица.text(0, d + 1) = Текст(Метка_дня(d));
        for (int e = 1; e <= сотрудников; ++e) {
            таблица.text(e, 0) = Текст(Метка_строки_сотрудника(e));
            таблица.text(e, 1) = Текст(Имя_сотрудника_в_таблице(м, Состояние_ядра.Запись_поддержки_каталога, e));
        }
    }
    return таблица;
}
