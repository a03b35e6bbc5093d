/*
 * Builds the employee-groups window and the three small windows it opens to add, rename and delete
 * a group. The big window lists the group names of Состояние_ядра.Запись_поддержки_каталога in a
 * grid with a number column and a name column. Each button or key runs a check such as
 * Можно_удалить_группу, opens a small window through Показать_окно, and then refills or patches
 * the grid. A small window passes the typed name to its Подтверждение hook and closes only when
 * the hook returns true, so the group operation runs while that window is still open. Showing help
 * widens the window and shifts it left; hiding help undoes both.
 */
#include "core/ui/groups_forms.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTextBrowser>
#include <QValidator>
#include <QVBoxLayout>

#include "core/employee_groups.h"
#include "core/core_state.h"
#include "core/ui/form_help.h"
#include "core/resources.h"
#include "platform/ui/aspect_picture.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/ui_text.h"

namespace {

// Fill of the name cell in the current row; every other data row gets ЦВЕТ_СТРОКИ.
constexpr unsigned ЦВЕТ_ВЫБРАННОЙ = 0x035EBE;  // RGB(3, 94, 190)
constexpr unsigned ЦВЕТ_СТРОКИ = 0x3F9EFD;     // RGB(63, 158, 253)
// The groups window keeps this height; its width changes with the help panel and with the grid's
// growth.
constexpr int ВЫСОТА = 440;

// The typing rule of a group name, character by character: a text with any
// other character is refused whole, so a typed or pasted Ё never gets in.
class Проверка_набора_названия : public QValidator {
public:
    using QValidator::QValidator;
    // The cursor position is ignored, and Intermediate is never returned. An empty text passes, so
    // whether an empty name is allowed is left to Подтверждение.
    State validate(QString& текст, int&) const override {
        // toUcs4 yields whole code points, so a character outside the basic plane is checked as
        // one character, not as two surrogate halves.
        for (char32_t с : текст.toUcs4())
            if (!Символ_названия_группы_допустим(с)) return Invalid;
        return Acceptable;
    }
};

// A missing picture leaves the name of its file in its place.
void Загрузить_картинку(QLabel* картинка, const char* имя) {
    // A null pixmap means the file could not be loaded; a loaded picture is shown at its own size.
    QPixmap pixmap(Путь_картинки(имя));
    if (pixmap.isNull())
        картинка->setText("Нет файла: " + Файл_картинки(имя));
    else
        картинка->setPixmap(pixmap);
}

QPushButton* Новая_кнопка(const QString& текст, QWidget* parent) {
    auto* кнопка = new QPushButton(текст, parent);
    // With autoDefault off, a focused button does not become the default, so Enter is left to the
    // windows' keyPressEvent.
    кнопка->setAutoDefault(false);
    кнопка->setMinimumHeight(28);
    return кнопка;
}

}  // namespace

// ---- The small windows ------------------------------------------------------

TForma_nazvanie_gruppi::TForma_nazvanie_gruppi(const QString& заголовок, const char* картинка,
                                               const QString& надпись, const QString& подпись_поля,
                                               const QString& подтвердить, const QString& отмена, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(заголовок);
    // A fixed-size dialog that shows only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* слой = new QHBoxLayout(this);
    слой->setContentsMargins(14, 14, 14, 14);
    слой->setSpacing(16);
    Картинка = new QLabel(this);
    Картинка->setFixedSize(64, 64);
    Картинка->setAlignment(Qt::AlignCenter);
    // Word wrap lets a "Нет файла" text fit inside the 64×64 box.
    Картинка->setWordWrap(true);
    Загрузить_картинку(Картинка, картинка);
    слой->addWidget(Картинка, 0, Qt::AlignTop);

    auto* правая = new QVBoxLayout;
    правая->setSpacing(8);
    Надпись = new QLabel(надпись, this);
    Надпись->setWordWrap(true);
    Надпись->setFont(Жирный(Надпись->font()));
    правая->addWidget(Надпись);
    // Stays null when подпись_поля is a null QString, which is how the delete window asks for no
    // edit; every later use tests it.
    Поле_ввода = nullptr;
    // Null and empty differ here: a null caption means no edit at all, while an empty one (the add
    // window passes QString("")) gives an edit with no caption label.
    if (!подпись_поля.isNull()) {
        if (!подпись_поля.isEmpty()) правая->addWidget(new QLabel(подпись_поля, this));
        Поле_ввода = new QLineEdit(this);
        Поле_ввода->setMaxLength(НАИБОЛЬШАЯ_ДЛИНА_НАЗВАНИЯ_ГРУППЫ);
        // The validator is parented to the edit, so it is deleted with the edit.
        Поле_ввода->setValidator(new Проверка_набора_названия(Поле_ввода));
        Поле_ввода->setMinimumWidth(360);
        правая->addWidget(Поле_ввода);
    }
    правая->addSpacing(6);
    auto* кнопки = new QHBoxLayout;
    Кнопка_подтвердить = Новая_кнопка(подтвердить, this);
    Кнопка_отмена = Новая_кнопка(отмена, this);
    Кнопка_отмена->setMinimumWidth(100);
    кнопки->addWidget(Кнопка_подтвердить);
    кнопки->addStretch(1);
    кнопки->addWidget(Кнопка_отмена);
    правая->addLayout(кнопки);
    правая->addStretch(1);
    слой->addLayout(правая, 1);

    connect(Кнопка_подтвердить, &QPushButton::clicked, this, &TForma_nazvanie_gruppi::Кнопка_подтвердитьClick);
    // Cancel rejects at once, without calling Подтверждение.
    connect(Кнопка_отмена, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(500);
}

void TForma_nazvanie_gruppi::Кнопка_подтвердитьClick() {
    // After a success the button is disabled before accept, so a repeated Enter or a click queued
    // before the window closes does nothing.
    if (!Кнопка_подтвердить->isEnabled()) return;
    // The delete window has no edit, so its hook receives an empty string.
    const std::string название = Поле_ввода ? Поле_ввода->text().toStdString() : std::string();
    // With no hook set, confirming accepts straight away.
    if (Подтверждение && !Подтверждение(название)) {
        if (Поле_ввода) Поле_ввода->setFocus(Qt::OtherFocusReason);
        return;
    }
    Кнопка_подтвердить->setEnabled(false);
    accept();
}

void TForma_nazvanie_gruppi::keyPressEvent(QKeyEvent* event) {
    // Enter in the edit confirms whatever it holds (the edit's own signal
    // would skip a text its typing rule refuses; the check on confirm names
    // why); on a button it presses that button, so Enter on "Отмена" never
    // confirms.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (Поле_ввода && focusWidget() == Поле_ввода)
            Кнопка_подтвердитьClick();
        else if (auto* кнопка = qobject_cast<QPushButton*>(focusWidget()))
            кнопка->click();
        // Returning here keeps QDialog from handling Enter as well; Esc and every other key reach
        // the base handler below.
        return;
    }
    QDialog::keyPressEvent(event);
}

TForma_dobavit_gruppu_sotrudnikov::TForma_dobavit_gruppu_sotrudnikov(QWidget* parent)
    : TForma_nazvanie_gruppi("Добавить группу сотрудников", "user", "Название группы сотрудников:", QString(""),
                             "Добавить группу сотрудников", "Отмена", parent),
      Поле_ввода_добавить_группу_сотрудников(Поле_ввода) {
    Поле_ввода->clear();
    Поле_ввода->setFocus(Qt::OtherFocusReason);
}

TForma_izmenit_gruppu_sotrudnikov::TForma_izmenit_gruppu_sotrudnikov(const std::string& старое, QWidget* parent)
    : TForma_nazvanie_gruppi("Изменить название группы сотрудников", "draft",
                             "Старое название группы сотрудников:  " + Текст(старое),
                             "Новое название группы сотрудников:", "Изменить название группы сотрудников", "Отмена",
                             parent) {
    // The edit starts with the old name selected, so typing replaces it whole and Enter alone
    // confirms it unchanged.
    Поле_ввода->setText(Текст(старое));
    Поле_ввода->selectAll();
    Поле_ввода->setFocus(Qt::OtherFocusReason);
}

TForma_udalit_gruppu_sotrudnikov::TForma_udalit_gruppu_sotrudnikov(const std::string& название, QWidget* parent)
    : TForma_nazvanie_gruppi("Удаление группы сотрудников", "Del_grup",
                             "Удаляемая группа сотрудников:  " + Текст(название), QString(),
                             "Подтвердить удаление группы сотрудников", "Отменить", parent) {
    // A deletion is never the answer Enter gives as the window opens.
    Кнопка_отмена->setDefault(true);
    Кнопка_отмена->setFocus(Qt::OtherFocusReason);
}

// ---- The groups window ------------------------------------------------------

TForma_gruppi_sotrudnikov::TForma_gruppi_sotrudnikov(Действия_главного_окна окно, QWidget* parent)
    : QDialog(parent), окно_(std::move(окно)) {
    setWindowTitle("Изменение, добавление, удаление и выбор текущей группы сотрудников");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The grid takes the keys again once a small window closes (Insert,
    // Delete and Enter work on at once).
    Показать_окно = [this](TForma_nazvanie_gruppi& w) {
        // exec blocks until the small window closes and returns Accepted or Rejected.
        const int итог = w.exec();
        // The groups window is made active again before it takes the focus, or the grid would not
        // get the keys.
        activateWindow();
        Таблица_с_группами_сотрудников->bodyView()->setFocus(Qt::OtherFocusReason);
        return итог;
    };

    auto* слой = new QHBoxLayout(this);
    слой->setContentsMargins(10, 10, 10, 10);
    слой->setSpacing(10);

    auto* картинка = new platform::AspectPicture(this);
    картинка->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    картинка->setWordWrap(true);
    // The picture column keeps 170 pixels and takes the window's full height.
    картинка->setFixedWidth(170);
    картинка->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    Картинка_формы = картинка;
    слой->addWidget(Картинка_формы);

    Таблица_с_группами_сотрудников = new ColorGrid(this);
    Таблица_с_группами_сотрудников->setFixedWidth(280);
    Таблица_с_группами_сотрудников->setColumnWidth(0, 26);
    // Number column 26 plus name column 250 makes 276, which fits the grid's fixed 280.
    Таблица_с_группами_сотрудников->setColumnWidth(1, 250);
    Таблица_с_группами_сотрудников->setDefaultRowHeight(24);
    слой->addWidget(Таблица_с_группами_сотрудников);

    auto* кнопки = new QVBoxLayout;
    кнопки->setSpacing(8);
    Кнопка_выбрать = Новая_кнопка("Выбрать текущую группу сотрудников", this);
    Кнопка_изменить = Новая_кнопка("Изменить", this);
    Кнопка_добавить = Новая_кнопка("Добавить", this);
    Кнопка_удалить = Новая_кнопка("Удалить", this);
    Кнопка_помощь = Новая_кнопка("Помощь", this);
    Кнопка_закрыть = Новая_кнопка("Закрыть", this);
    Кнопка_выбрать->setMinimumHeight(36);
    кнопки->addWidget(Кнопка_выбрать);
    кнопки->addSpacing(10);
    for (auto* к : {Кнопка_изменить, Кнопка_добавить, Кнопка_удалить}) кнопки->addWidget(к);
    кнопки->addStretch(1);
    кнопки->addWidget(Кнопка_помощь);
    кнопки->addWidget(Кнопка_закрыть);
    слой->addLayout(кнопки, 1);

    // The panel gets no margins and takes this window as its filter, so eventFilter below sees
    // clicks in the help text; it starts hidden.
    панель_помощи_ = Новая_панель_помощи(this, ШИРИНА_ПОМОЩИ, {}, this, Область_вывода_помощи);
    панель_помощи_->hide();
    слой->addWidget(панель_помощи_);

    connect(Кнопка_выбрать, &QPushButton::clicked, this, &TForma_gruppi_sotrudnikov::Кнопка_выбратьClick);
    connect(Кнопка_изменить, &QPushButton::clicked, this, &TForma_gruppi_sotrudnikov::Кнопка_изменитьClick);
    connect(Кнопка_добавить, &QPushButton::clicked, this, &TForma_gruppi_sotrudnikov::Кнопка_добавитьClick);
    connect(Кнопка_удалить, &QPushButton::clicked, this, &TForma_gruppi_sotrudnikov::Кнопка_удалитьClick);
    connect(Кнопка_помощь, &QPushButton::clicked, this, &TForma_gruppi_sotrudnikov::Кнопка_помощьClick);
    connect(Кнопка_закрыть, &QPushButton::clicked, this, &TForma_gruppi_sotrudnikov::Кнопка_закрытьClick);
    // Activating a body cell selects the group, just as the select button does.
    connect(Таблица_с_группами_сотрудников, &ColorGrid::bodyCellActivated, this,
            [this] { Кнопка_выбратьClick(); });
    // The row colours follow the current cell as it moves.
    connect(Таблица_с_группами_сотрудников->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Раскрасить_строки(); });
    setFixedSize(ШИРИНА, ВЫСОТА);
}

// Spontaneous show events come from the window system, for example when a minimised window comes
// back. Only a show started by the program re-centres the window and reloads it, so a restored
// window keeps its place and state.
void TForma_gruppi_sotrudnikov::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    В_центр_экрана(this);
    FormShow();
}

// Runs on each program-started show: reloads the picture and help text, closes help if it was left
// open, rebuilds the grid and resets two fields of Состояние_ядра.
void TForma_gruppi_sotrudnikov::FormShow() {
    Загрузить_картинку(Картинка_формы, "Картинка_формы_группы_сотрудников");
    Загрузить_текст_помощи(Область_вывода_помощи, "Форма_группы_сотрудников");
    // Кнопка_помощьClick toggles, so it is called only while help is shown; it then hides the
    // panel and moves the window back.
    if (помощь_показана_) Кнопка_помощьClick();
    Кнопка_помощь->setText("Помощь");
    Заполнить_таблицу_групп();
    Состояние_ядра.Минимальное_количество_сотрудников_в_группе = 1;
    Состояние_ядра.Вкладка_заполнена = 0;
    Таблица_с_группами_сотрудников->bodyView()->setFocus(Qt::OtherFocusReason);
}

void TForma_gruppi_sotrudnikov::Заполнить_таблицу_групп() {
    const auto& п = Состояние_ядра.Запись_поддержки_каталога;
    // Расчет_таблицы_групп gives the number of group rows and the slot to select (0 or less when
    // none).
    const auto строки = Расчет_таблицы_групп(п, Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц,
                                             Состояние_ядра.Данные_текущей_группы.Объединенный_график != 0);
    // Row 0 is the header. At least one body row is kept, so 3 groups give 4 rows and 0 groups
    // give 2, with one blank body row.
    ColorGridContent c(std::max(строки.строк, 1) + 1, 2, 1, 1);
    c.text(0, 1) = "                   Группа сотрудников";
    for (int g = 1; g <= строки.строк; ++g) {
        // Numbers below 10 get two leading spaces so they line up with two-digit ones: 7 becomes "
        // 7", 12 stays "12".
        c.text(g, 0) = (g < 10 ? "  " : "") + QString::number(g);
        // Названия_групп is indexed from 1, the same as the grid's body rows.
        c.text(g, 1) = Текст(п.Названия_групп[g].str());
    }
    Таблица_с_группами_сотрудников->setContent(std::move(c));
    // A long name widens its column; the window grows by as much, so the
    // buttons keep their room.
    прирост_ = Таблица_с_группами_сотрудников->widthGrowth();
    // The width always includes прирост_, so a widened name column never squeezes the buttons.
    setFixedWidth((помощь_показана_ ? ШИРИНА_С_ПОМОЩЬЮ : ШИРИНА) + прирост_);
    if (строки.выбранная >= 1) Таблица_с_группами_сотрудников->setCurrentCell(строки.выбранная, 1);
    // Colours are applied here too, since new content may not move the current cell and so may not
    // emit currentChanged.
    Раскрасить_строки();
}

void TForma_gruppi_sotrudnikov::Раскрасить_строки() {
    auto* т = Таблица_с_группами_сотрудников;
    // The header row is skipped, and only the name column is coloured.
    for (int r = 1; r < т->rowCount(); ++r) т->setFill(r, 1, r == т->currentRow() ? ЦВЕТ_ВЫБРАННОЙ : ЦВЕТ_СТРОКИ);
}

int TForma_gruppi_sotrudnikov::Выбранный_слот() const {
    const int r = Таблица_с_группами_сотрудников->currentRow();
    // Returns 0 for the header, for no current row and for a blank row (the placeholder shown when
    // there are no groups); 0 means nothing is selected.
    return r >= 1 && !Таблица_с_группами_сотрудников->text(r, 1).isEmpty() ? r : 0;
}

void TForma_gruppi_sotrudnikov::Кнопка_выбратьClick() {
    // The groups window closes only when Выбрать_текущую_группу succeeds.
    if (const int слот = Выбранный_слот(); слот && Выбрать_текущую_группу(слот, окно_)) accept();
}

void TForma_gruppi_sotrudnikov::Кнопка_добавитьClick() {
    if (!Можно_добавить_группу()) return;
    // The add window's exec result is not checked; a change in the group count is what triggers
    // the refill.
    const u32 было = Состояние_ядра.Запись_поддержки_каталога.Количество_групп;
    TForma_dobavit_gruppu_sotrudnikov форма(this);
    // Добавить_группу_сотрудников runs inside the add window, and its false keeps that window
    // open.
    форма.Подтверждение = [this](const std::string& название) {
        return Добавить_группу_сотрудников(название, окно_);
    };
    Показать_окно(форма);
    if (Состояние_ядра.Запись_поддержки_каталога.Количество_групп != было) Заполнить_таблицу_групп();
}

void TForma_gruppi_sotrudnikov::Кнопка_изменитьClick() {
    const int слот = Выбранный_слот();
    if (!слот || !Можно_изменить_группу(слот)) return;
    TForma_izmenit_gruppu_sotrudnikov форма(Состояние_ядра.Запись_поддержки_каталога.Названия_групп[слот].str(), this);
    форма.Подтверждение = [](const std::string& название) { return Изменить_название_группы(название); };
    // Only the renamed cell is updated, and its text is read back from the catalogue rather than
    // from the edit.
    if (Показать_окно(форма) == QDialog::Accepted)
        Таблица_с_группами_сотрудников->setText(
            слот, 1, Текст(Состояние_ядра.Запись_поддержки_каталога.Названия_групп[слот].str()));
}

void TForma_gruppi_sotrudnikov::Кнопка_удалитьClick() {
    const int слот = Выбранный_слот();
    if (!слот || !Можно_удалить_группу(слот)) return;
    TForma_udalit_gruppu_sotrudnikov форма(Состояние_ядра.Запись_поддержки_каталога.Названия_групп[слот].str(), this);
    // The delete window has no edit, so the hook ignores its empty argument.
    форма.Подтверждение = [this](const std::string&) { return Удалить_группу_сотрудников(окно_); };
    // An accepted deletion rebuilds the whole grid.
    if (Показать_окно(форма) == QDialog::Accepted) Заполнить_таблицу_групп();
}

void TForma_gruppi_sotrudnikov::Кнопка_помощьClick() {
    помощь_показана_ = !помощь_показана_;
    панель_помощи_->setVisible(помощь_показана_);
    // Showing help makes the window 1020 − 766 = 254 pixels wider and moves it 110 to the left, so
    // it grows 110 on the left and 144 on the right; hiding help reverses both.
    setFixedWidth((помощь_показана_ ? ШИРИНА_С_ПОМОЩЬЮ : ШИРИНА) + прирост_);
    move(x() + (помощь_показана_ ? -СДВИГ_С_ПОМОЩЬЮ : СДВИГ_С_ПОМОЩЬЮ), y());
    Кнопка_помощь->setText(помощь_показана_ ? "Убрать помощь" : "Помощь");
    // The focus goes back to the grid so Insert, Delete and Enter keep working after the button is
    // pressed.
    Таблица_с_группами_сотрудников->bodyView()->setFocus(Qt::OtherFocusReason);
}

void TForma_gruppi_sotrudnikov::Кнопка_закрытьClick() { reject(); }

void TForma_gruppi_sotrudnikov::done(int result) {
    // The window opens narrow the next time too.
    if (помощь_показана_) Кнопка_помощьClick();
    // Every close goes through done, whether by the Закрыть button, Esc, the title bar or a
    // successful select.
    QDialog::done(result);
}

void TForma_gruppi_sotrudnikov::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F1: Кнопка_помощьClick(); return;
        case Qt::Key_Insert: Кнопка_добавитьClick(); return;
        case Qt::Key_Delete: Кнопка_удалитьClick(); return;
        case Qt::Key_Return:
        // Enter selects the group and is not passed on, so it never presses a default button.
        case Qt::Key_Enter: Кнопка_выбратьClick(); return;
        default: QDialog::keyPressEvent(event);
    }
}

bool TForma_gruppi_sotrudnikov::eventFilter(QObject* watched, QEvent* event) {
    // A click released in the help text gives the focus back to the grid. The event is still
    // passed on, so selecting and scrolling the text work as usual.
    if (watched == Область_вывода_помощи->viewport() && event->type() == QEvent::MouseButtonRelease)
        Таблица_с_группами_сотрудников->bodyView()->setFocus(Qt::MouseFocusReason);
    return QDialog::eventFilter(watched, event);
}
