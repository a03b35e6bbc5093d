/*
 * Builds the program's own message windows and the backend that shows them. Окно_сообщения is a
 * modal frame with a fixed layout: subclasses add buttons that write their answer into
 * Состояние_ядра and close the window. Hooks (при_показе, при_Esc, кнопка_ответа) set the default
 * answer, the Esc answer and the default button. At each show the frame lays itself out from
 * Подогнать_диалог_к_тексту and grows downwards to fit the text, as far as the screen allows;
 * beyond that it splits the text between a label and a scrolling area. Qt_диалоги makes one window
 * per kind once and reuses it, so each show first resets what the last one left; three kinds go to
 * platform message boxes instead.
 */
#include "core/ui/message_dialogs.h"

#include "core/resources.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include "core/dialog_geometry.h"
#include "platform/exception_reporter.h"
#include "platform/ui/box_owner.h"
#include "platform/ui/platform_box.h"
#include "platform/ui/tall_text.h"
#include "platform/ui/ui_text.h"
#include "core/core_state.h"

namespace {
constexpr int ВЕРХ_НАДПИСИ = 25;
// The label's height before any text is measured; the growth worked out in показать is counted
// from it.
constexpr int ВЫСОТА_НАДПИСИ = 70;
constexpr int ПОД_КНОПКАМИ = 40;  // from the buttons' top to the window's bottom
}  // namespace

// ---- Common frame -------------------------------------------------------

Окно_сообщения::Окно_сообщения(Вид_диалога вид, const QString& заголовок) : вид_(вид) {
    setWindowTitle(заголовок);
    // A fixed-size dialog with only a title and a close button; closing by the frame goes to
    // reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // Tahoma 8 pt for every widget of the frame; the fixed positions below, such as the label at x
    // 125 and 480 wide, are in pixels and do not follow the font.
    QFont шрифт(QStringLiteral("Tahoma"));
    шрифт.setPointSize(8);
    setFont(шрифт);
    картинка_ = new QLabel(this);
    картинка_->setGeometry(30, 25, 64, 64);
    картинка_->setScaledContents(true);
    надпись_ = new QLabel(this);
    надпись_->setTextFormat(Qt::PlainText);
    надпись_->setWordWrap(true);
    надпись_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    надпись_->setGeometry(125, ВЕРХ_НАДПИСИ, 480, ВЫСОТА_НАДПИСИ);
    // Information is the icon unless the kind is an error, one of the two warning kinds or one of
    // the two question kinds.
    QStyle::StandardPixmap значок = QStyle::SP_MessageBoxInformation;
    if (вид == Вид_диалога::Сообщение_об_ошибке) значок = QStyle::SP_MessageBoxCritical;
    if (вид == Вид_диалога::Предупреждение || вид == Вид_диалога::Предупреждение_с_вариантами)
        значок = QStyle::SP_MessageBoxWarning;
    if (вид == Вид_диалога::Стандартный_вопрос_ДА_НЕТ || вид == Вид_диалога::Вопрос_с_вариантами)
        значок = QStyle::SP_MessageBoxQuestion;
    картинка_->setPixmap(style()->standardIcon(значок).pixmap(64, 64));
    // This scrolling area holds a text too tall for the screen; its inner widget is a QLabel,
    // which показать fills and clears.
    подробности_ = Новая_прокрутка_текста(this);
    надпись_подробностей_ = static_cast<QLabel*>(подробности_->widget());
    подробности_->hide();
    // The frame's base size; показать sets the final size at each show.
    setFixedSize(650, 145);
}

QPushButton* Окно_сообщения::добавить_кнопку(const QString& текст, int ширина, std::function<void()> действие) {
    auto* кнопка = new QPushButton(текст, this);
    // Every button is 27 pixels high; its width comes from the dialog kind.
    кнопка->resize(ширина, 27);
    // Any button closes the dialog as Accepted after its action runs, so the answer itself is the
    // one the action wrote into Состояние_ядра.
    connect(кнопка, &QPushButton::clicked, this, [this, действие] {
        if (действие) действие();
        done(QDialog::Accepted);
    });
    // кнопки_ keeps the order in which buttons are added, and that order matches the geometry's
    // left positions and the indexes the subclasses use.
    кнопки_.push_back(кнопка);
    // The button is registered at the current верх_кнопок_, so a subclass that changes
    // верх_кнопок_ must do so before adding buttons.
    под_текстом(кнопка, верх_кнопок_);
    return кнопка;
}

// Records a widget with its base top; показать moves it down by the text's growth at each show,
// always from this base, so growth does not add up across shows.
void Окно_сообщения::под_текстом(QWidget* w, int верх) { под_текстом_.emplace_back(w, верх); }

void Окно_сообщения::показать(Ответ_по_умолчанию по_умолчанию) {
    // The window is the backend's: the window it comes from is only its
    // transient parent, never its parent.
    const Окно_над_владельцем над_владельцем(*this, Владелец_окна_сообщения(this));
    // A null default button leaves the buttons' default flags as they are.
    кнопка_по_умолчанию_ = кнопка_ответа(по_умолчанию);
    if (кнопка_по_умолчанию_)
        for (QPushButton* кнопка : кнопки_) кнопка->setDefault(кнопка == кнопка_по_умолчанию_);
    const std::string& текст = Текст_диалога(вид_);
    const QString q = Строки_текста(Текст(текст));
    // The geometry is derived from the text's width on one line, in pixels, and from whether the
    // text is empty.
    const Геометрия_диалога г =
        Подогнать_диалог_к_тексту(вид_, QFontMetrics(font()).horizontalAdvance(q), текст.empty());
    const auto& левые = г.левые_кнопок;
    // Buttons take the computed left edges by index; surplus positions or surplus buttons are
    // ignored.
    for (std::size_t i = 0; i < левые.size() && i < кнопки_.size(); ++i) кнопки_[i]->move(левые[i], верх_кнопок_);
    int ширина_окна = width();
    if (!левые.empty()) {
        ширина_окна = г.ширина_окна;
        // The text's width is rounded to whole pixels: a label narrowed to
        // it gets the fraction rounded away, or its last word would take a
        // line of its own.
        const int доля_пикселя = г.ширина_надписи < Геометрия_диалога{}.ширина_надписи ? 1 : 0;
        надпись_->setGeometry(г.левая_надписи, г.верх_надписи, г.ширина_надписи + доля_пикселя, ВЫСОТА_НАДПИСИ);
    } else {
        // Without computed positions the window and label keep their width, but the label's height
        // goes back to 70, since an earlier show may have grown it.
        надпись_->resize(надпись_->width(), ВЫСОТА_НАДПИСИ);
    }
    // The kind's hook sets its default answer before the text is placed and the window is shown.
    при_показе();
    // A path longer than the label's line is broken where the label would
    // let it run past its edge.
    надпись_->setText(Перенести_длинные_слова(q, надпись_->fontMetrics(), надпись_->contentsRect().width()));
    // The message as given, unbroken and whole, for a screen reader: the
    // labels hold it broken to fit, and part of it in the scrolling area.
    setAccessibleDescription(q);
    // A long text (or a font wider than Tahoma) grows the window downwards,
    // as far as the screen lets it, its frame and title bar with it.
    int прибавка = std::max(0, Высота_надписи(*надпись_, надпись_->width()) - ВЫСОТА_НАДПИСИ);
    // The room left for growth is the tallest window allowed minus the base height down to 40 px
    // below the buttons' top.
    const int наибольшая = std::max(0, Наибольшая_высота_окна(*this) - (верх_кнопок_ + ПОД_КНОПКАМИ));
    // The scrolling area from an earlier show is hidden and emptied before the fit is decided.
    подробности_->hide();
    надпись_подробностей_->clear();
    надпись_->show();
    if (прибавка <= наибольшая) {
        надпись_->resize(надпись_->width(), ВЫСОТА_НАДПИСИ + прибавка);
    } else {
        // A taller text scrolls in the room the label would take, below the
        // first lines the label keeps.
        const int всего = ВЫСОТА_НАДПИСИ + наибольшая;
        // The label keeps the first lines, in the returned height, which may be 0; the rest goes
        // into the scrolling area.
        const int высота_надписи = Разделить_высокий_текст(q, надпись_->width(), всего, *надпись_, *подробности_);
        int верх_прокрутки = надпись_->y();
        if (высота_надписи > 0) {
            надпись_->resize(надпись_->width(), высота_надписи);
            // A 6 px gap separates the label from the scrolling area.
            верх_прокрутки += высота_надписи + 6;
        }
        // The area ends where a label of height всего would end: e.g. a label top of 25, всего 400
        // and a label height of 100 put its top at 131 and give it 25 + 400 − 131 = 294 px.
        подробности_->setGeometry(надпись_->x(), верх_прокрутки, надпись_->width(),
                                  надпись_->y() + всего - верх_прокрутки);
        подробности_->show();
        // The window then grows by the full room and no further.
        прибавка = наибольшая;
    }
    for (const auto& [w, верх] : под_текстом_) w->move(w->x(), верх + прибавка);
    // Height is the buttons' top plus 40 plus the growth; for the question with variants and no
    // growth, 130 + 40 = 170, the size its constructor sets.
    setFixedSize(ширина_окна, верх_кнопок_ + ПОД_КНОПКАМИ + прибавка);
    Поставить_посередине_экрана(*this);
    exec();
}

void Окно_сообщения::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // At each show, focus goes to the default button chosen in показать, if there is one.
    if (кнопка_по_умолчанию_) кнопка_по_умолчанию_->setFocus(Qt::ActiveWindowFocusReason);
}

void Окно_сообщения::keyPressEvent(QKeyEvent* e) {
    // Esc runs the kind's hook, which sets the Esc answer, and then closes as Rejected, bypassing
    // QDialog's own Esc handling.
    if (e->key() == Qt::Key_Escape) {
        при_Esc();
        done(QDialog::Rejected);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Closing by the frame: the answer stays as it was set at show.
void Окно_сообщения::reject() { done(QDialog::Rejected); }

// ---- The seven dialogs ----------------------------------------------------

TForma_soobschenie_ob_oschibke::TForma_soobschenie_ob_oschibke()
    : Окно_сообщения(Вид_диалога::Сообщение_об_ошибке, QStringLiteral("Сообщение об ошибке")) {
    // 455 + 150 = 605, the label's right edge (125 + 480); показать may later move the button to
    // the computed geometry.
    добавить_кнопку(QStringLiteral("Закрыть"), 150, {})->move(455, верх_кнопок_);
}

TForma_predupregdeniia::TForma_predupregdeniia()
    : Окно_сообщения(Вид_диалога::Предупреждение, QStringLiteral("Предупреждение")) {
    добавить_кнопку(QStringLiteral("Закрыть"), 150, {})->move(455, верх_кнопок_);
}

TForma_informacionnogo_soobscheniia::TForma_informacionnogo_soobscheniia()
    : Окно_сообщения(Вид_диалога::Информационное_сообщение, QStringLiteral("Информационное сообщение")) {
    добавить_кнопку(QStringLiteral("Закрыть"), 150, {})->move(455, верх_кнопок_);
}

TForma_standartniy_vopros_da_net::TForma_standartniy_vopros_da_net()
    : Окно_сообщения(Вид_диалога::Стандартный_вопрос_ДА_НЕТ, QStringLiteral("Вопрос")) {
    // Да writes 0 and Нет writes 1 into the shared answer.
    добавить_кнопку(QStringLiteral("Да"), 140, [] {
        Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 0;
    })->move(331, верх_кнопок_);
    добавить_кнопку(QStringLiteral("Нет"), 140, [] {
        Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 1;
    })->move(481, верх_кнопок_);
}
// No is the answer before any click, so Esc and closing by the frame both answer no.
void TForma_standartniy_vopros_da_net::при_показе() { Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 1; }
void TForma_standartniy_vopros_da_net::при_Esc() { Состояние_ядра.Ответ_на_стандартный_вопрос_ДА_НЕТ = 1; }
QPushButton* TForma_standartniy_vopros_da_net::кнопка_ответа(Ответ_по_умолчанию ответ) const {
    // Button 0 is Да and button 1 is Нет, by the order in which they were added.
    return кнопки_[ответ == Ответ_по_умолчанию::Да ? 0 : 1];
}

TForma_voprosa_s_variantami::TForma_voprosa_s_variantami()
    : Окно_сообщения(Вид_диалога::Вопрос_с_вариантами, QStringLiteral("Вопрос с выбором варианта")) {
    // The buttons sit lower here to make room for the check box at top 100, and the base height
    // grows from 145 to 170 with them.
    верх_кнопок_ = 130;
    setFixedSize(650, 170);
    флажок_ = new QCheckBox(QStringLiteral("Больше не спрашивать (всегда отказ от замены)"), this);
    флажок_->setGeometry(125, 100, 480, 22);
    // The check box moves down with the text's growth, as the buttons do.
    под_текстом(флажок_, 100);
    добавить_кнопку(QStringLiteral("Заменить опцию"), 180, [] {
        Состояние_ядра.Ответ_на_вопрос_с_вариантами = 1;
    })->move(232, верх_кнопок_);
    добавить_кнопку(QStringLiteral("Отказаться от замены"), 180, [] {
        Состояние_ядра.Ответ_на_вопрос_с_вариантами = 0;
    })->move(432, верх_кнопок_);
    connect(флажок_, &QCheckBox::clicked, this, [this] { ФлажокClick(); });
}
// Each show starts with replacing as the answer, asking switched on, the box unticked and the
// replace button enabled again, since a previous show of the reused window may have changed them.
void TForma_voprosa_s_variantami::при_показе() {
    Состояние_ядра.Ответ_на_вопрос_с_вариантами = 1;
    Состояние_ядра.Спрашивать_о_замене_опции = 1;
    флажок_->setChecked(false);
    кнопки_[0]->setEnabled(true);
}
void TForma_voprosa_s_variantami::при_Esc() { Состояние_ядра.Ответ_на_вопрос_с_вариантами = 0; }
// Runs on every click of the box, whether it ticks or unticks: asking stops, the answer becomes a
// refusal and only the refusal button stays usable.
void TForma_voprosa_s_variantami::ФлажокClick() {
    Состояние_ядра.Спрашивать_о_замене_опции = 0;
    Состояние_ядра.Ответ_на_вопрос_с_вариантами = 0;
    кнопки_[0]->setEnabled(false);
    кнопки_[1]->setFocus();
}

TForma_podtvergdenie_operacii::TForma_podtvergdenie_operacii()
    : Окно_сообщения(Вид_диалога::Подтверждение_операции, QStringLiteral("Подтвержнение выполняемой операции")) {
    // This kind has no standard icon; при_показе may set a picture matched to the text.
    картинка_->clear();
    добавить_кнопку(QStringLiteral("Подтвердить операцию"), 185, [] {
        Состояние_ядра.Ответ_на_подтверждение_операции = 1;
    })->move(250, верх_кнопок_);
    auto* отказ = добавить_кнопку(QStringLiteral("Отказаться от операции"), 185,
                                  [] { Состояние_ядра.Ответ_на_подтверждение_операции = 0; });
    отказ->move(445, верх_кнопок_);
    // Refusal is the default button from the start.
    отказ->setDefault(true);
}

// Only these exact texts have pictures; any other text, even one differing by a single character,
// gets none.
QString TForma_podtvergdenie_operacii::Картинка_для_текста(const std::string& т) {
    if (т == "График работы за последний месяц будет очищен от результатов расчета.") return Путь_картинки("document");
    if (т == "Все данные для графика работы за последний месяц будут полностью удалены c жесткого диска Вашего "
             "компьютера. Все сделанные Вами настройки и изменения для этого месяца пропадут!")
        return Путь_картинки("delete");
    if (т == "Продолжительность смены выбранного сотрудника будет изменена. Подтвердите выполнение операции или "
             "откажитесь от нее.")
        return Путь_картинки("clock");
    if (т == "Начало и окончание ночного времени определено законодательно. Подтвердите выполнение операции, если "
             "Вы недовольны законом или откажитесь от нее.")
        return Путь_картинки("weather");
    return {};
}

// Closing the window by its frame never confirms: the answer starts at "not confirmed".
void TForma_podtvergdenie_operacii::при_показе() {
    Состояние_ядра.Ответ_на_подтверждение_операции = 0;
    const QString файл = Картинка_для_текста(Состояние_ядра.Текст_подтверждения_операции);
    // The picture is set only when a path was matched and the file exists.
    if (!файл.isEmpty() && QFile::exists(файл)) картинка_->setPixmap(QPixmap(файл));
}
void TForma_podtvergdenie_operacii::при_Esc() { Состояние_ядра.Ответ_на_подтверждение_операции = 0; }
void TForma_podtvergdenie_operacii::showEvent(QShowEvent* e) {
    Окно_сообщения::showEvent(e);
    // Focus lands on the refusal button after the base show, whatever default button the base
    // chose.
    кнопки_[1]->setFocus();
}

TForma_predupregdeniia_s_variantami::TForma_predupregdeniia_s_variantami()
    : Окно_сообщения(Вид_диалога::Предупреждение_с_вариантами, QStringLiteral("Предупреждение с выбором варианта")) {
    // Added first, so it is button 0, even though at these positions it sits to the right of the
    // second button at x 120.
    добавить_кнопку(QStringLiteral("Приступить к исправлению"), 200, [] {
        Состояние_ядра.Ответ_на_предупреждение_с_вариантами = 1;
    })->move(300, верх_кнопок_);
    добавить_кнопку(QStringLiteral("Оставить как есть"), 170, [] {
        Состояние_ядра.Ответ_на_предупреждение_с_вариантами = 0;
    })->move(120, верх_кнопок_);
}
// The fix is the answer before any click, so Esc and closing by the frame both answer with it too.
void TForma_predupregdeniia_s_variantami::при_показе() { Состояние_ядра.Ответ_на_предупреждение_с_вариантами = 1; }
void TForma_predupregdeniia_s_variantami::при_Esc() { Состояние_ядра.Ответ_на_предупреждение_с_вариантами = 1; }

// ---- Backend ----------------------------------------------------------------

Qt_диалоги::Qt_диалоги() {
    // One window per kind, built once and reused for the backend's lifetime; окно finds each by
    // its kind.
    окна_.push_back(std::make_unique<TForma_soobschenie_ob_oschibke>());
    окна_.push_back(std::make_unique<TForma_informacionnogo_soobscheniia>());
    окна_.push_back(std::make_unique<TForma_predupregdeniia>());
    окна_.push_back(std::make_unique<TForma_predupregdeniia_s_variantami>());
    окна_.push_back(std::make_unique<TForma_podtvergdenie_operacii>());
    окна_.push_back(std::make_unique<TForma_voprosa_s_variantami>());
    окна_.push_back(std::make_unique<TForma_standartniy_vopros_da_net>());
}

Qt_диалоги::~Qt_диалоги() = default;

Окно_сообщения* Qt_диалоги::окно(Вид_диалога вид) const {
    // A linear search by kind; a kind with no window gives null.
    for (const auto& w : окна_)
        if (w->вид() == вид) return w.get();
    return nullptr;
}

void Qt_диалоги::показать(Вид_диалога вид, Ответ_по_умолчанию по_умолчанию) {
    // Plain messages and stops go to a platform box with only Ok, and no answer is recorded.
    if (вид == Вид_диалога::Простое_сообщение || вид == Вид_диалога::Остановка) {
        Показать_окно_платформы(вид == Вид_диалога::Остановка ? QMessageBox::Critical : QMessageBox::Information,
                                Текст(Состояние_ядра.Текст_простого_сообщения), QMessageBox::Ok);
        return;
    }
    if (вид == Вид_диалога::Вопрос_да_прервать) {
        // The answer starts at 0, so any close other than Yes counts as abort; the box's default
        // button is Abort.
        Состояние_ядра.Ответ_на_вопрос_да_прервать = 0;
        const auto кнопка = Показать_окно_платформы(QMessageBox::Question, Текст(Состояние_ядра.Текст_вопроса_да_прервать),
                                    QMessageBox::Yes | QMessageBox::Abort, QMessageBox::Abort);
        Состояние_ядра.Ответ_на_вопрос_да_прервать = кнопка == QMessageBox::Yes ? 1 : 0;
        return;
    }
    // A kind with no window here is not shown at all.
    if (Окно_сообщения* w = окно(вид)) w->показать(по_умолчанию);
}

void Установить_Qt_обработчик_исключений() {
    Установить_обработчик_исключений([](const std::string& текст) {
        Показать_окно_платформы(QMessageBox::Critical, Текст(текст), QMessageBox::Ok);
        // std::_Exit ends the process at once with status 1 after the box is closed, running no
        // atexit handlers or static destructors.
        std::_Exit(1);
    });
}
