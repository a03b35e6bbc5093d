#include "core/ui/archive_windows.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QFontMetrics>
#include <QTextDocument>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "core/backup/restore.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/write.h"
#include "core/core_state.h"
#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/employee_groups.h"
#include "core/group_journal.h"
#include "core/file_io.h"
#include "core/personnel_numbers.h"
#include "core/resources.h"
#include "platform/exception_reporter.h"
#include "platform/ui/activity_indicator.h"
#include "platform/ui/aspect_picture.h"
#include "platform/ui/ui_text.h"

namespace {

constexpr int ШИРИНА_ОКНА = 730;
constexpr int ВЫСОТА_ОКНА = 298;
constexpr int ШИРИНА_КАРТИНКИ = 200;
// Mount points are longer than drive letters: fewer columns than the 16 letters would get.
constexpr int СТОЛБЦОВ_ТОМОВ = 3;

QString q(const std::string& s) { return QString::fromStdString(s); }

void Оформить_окно(QDialog* окно, const char* заголовок) {
    окно->setWindowTitle(QString::fromUtf8(заголовок));
    окно->setWindowFlag(Qt::WindowStaysOnTopHint);
    окно->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    окно->setModal(true);
    окно->setFixedSize(ШИРИНА_ОКНА, ВЫСОТА_ОКНА);
}

QLabel* Новая_надпись(QWidget* parent) {
    auto* надпись = new QLabel(parent);
    надпись->setWordWrap(true);
    надпись->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont шрифт("Tahoma");
    шрифт.setPixelSize(12);
    шрифт.setBold(true);
    надпись->setFont(шрифт);
    return надпись;
}

// How many times at most a window grows for its texts. Each step gives the
// column what it lacks; a text broken again for a narrower column, or the
// picture's text beside it, may ask for another.
constexpr int РАЗ_РОСТА = 8;

// Room the window manager's title bar and frame take above and around the
// window, while the window does not know them yet (before it is shown, or
// with no window manager).
constexpr int ЗАПАС_РАМКИ = 40;

// The gap between the column's texts and its scroll bar.
constexpr int ПРОСВЕТ_У_ПОЛОСЫ = 6;

// The height a widget's layout needs at that width for all it holds.
int Нужная_высота(const QWidget* w, int ширина) {
    int высота = w->minimumSizeHint().height();
    if (w->hasHeightForWidth()) высота = std::max(высота, w->heightForWidth(ширина));
    return высота;
}

// The lines the note's text takes at its width, one to spare: a line broken
// at a word takes more than its width.
int Строк_замечания(const QPlainTextEdit& замечание, int поля) {
    const QFontMetrics метрики(замечание.font());
    const int ширина = std::max(50, замечание.width() - поля - замечание.verticalScrollBar()->sizeHint().width());
    int строк = 0;
    for (const QString& строка : замечание.toPlainText().split('\n'))
        строк += std::max(1, (метрики.horizontalAdvance(строка) + ширина - 1) / ширина);
    return строк + 1;
}

// The note's height for as many of its lines as it shows at once, at most
// `наибольше_строк` (-1: all of them); more lines scroll.
int Высота_замечания(const QPlainTextEdit& замечание, int наибольше_строк = -1) {
    const int поля = замечание.frameWidth() * 2 + static_cast<int>(замечание.document()->documentMargin() * 2);
    int строк = Строк_замечания(замечание, поля);
    if (наибольше_строк >= 0) строк = std::min(строк, наибольше_строк);
    return строк * QFontMetrics(замечание.font()).lineSpacing() + поля;
}

}  // namespace

// ---- The common frame -----------------------------------------------------

ArchiveTaskDialog::ArchiveTaskDialog(const char* заголовок, const char* картинка, Настройки_архива настройки,
                                     QWidget* parent)
    : QDialog(parent), настройки_(std::move(настройки)), имя_картинки_(картинка) {
    Оформить_окно(this, заголовок);
    разметка_ = new QHBoxLayout(this);
    разметка_->setContentsMargins(0, 0, 8, 8);
    // The picture keeps its proportions, its caption with it, however high
    // the window grows: as large as its place lets it, in the window's top
    // left corner. The place is as high as the window and never asks it to
    // grow.
    картинка_ = new platform::AspectPicture(this);
    картинка_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    картинка_->setFixedWidth(ШИРИНА_КАРТИНКИ);
    картинка_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    картинка_->setWordWrap(true);
    разметка_->addWidget(картинка_);
    Замечание = new QPlainTextEdit(this);
    Замечание->setReadOnly(true);
    Замечание->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Замечание->setFocusPolicy(Qt::ClickFocus);
    Замечание->hide();
    connect(&задача_, &QFutureWatcherBase::finished, this, [this] {
        Защищенно("Задача_завершена", [&] { Задача_завершена(задача_.result()); });
    });
}

ArchiveTaskDialog::~ArchiveTaskDialog() { задача_.waitForFinished(); }

void ArchiveTaskDialog::Загрузить_картинку() {
    QPixmap pixmap(Путь_картинки(имя_картинки_));
    if (pixmap.isNull())
        Показать_текст(картинка_, "Нет файла: " + Файл_картинки(имя_картинки_));
    else
        картинка_->setPixmap(pixmap);
}

QPushButton* ArchiveTaskDialog::Завершить_разметку(QVBoxLayout* правая, const char* действие) {
    // What the column shows scrolls when the window, as high as its screen
    // lets it, is still too low for it; the buttons below never scroll away.
    auto* столбец_и_кнопки = new QVBoxLayout;
    столбец_и_кнопки->setContentsMargins(0, 0, 0, 0);
    столбец_и_кнопки->setSpacing(правая->spacing());
    auto* столбец = new QWidget;
    столбец->setLayout(правая);
    // As wide as the scroll area leaves it, never wider: its texts are broken
    // for that width, and it never scrolls sideways.
    столбец->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    прокрутка_ = new QScrollArea(this);
    прокрутка_->setFrameShape(QFrame::NoFrame);
    прокрутка_->setWidgetResizable(true);
    прокрутка_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    прокрутка_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The focus stays where it was (on "Закрыть"): the wheel and the scroll bar scroll.
    прокрутка_->setFocusPolicy(Qt::NoFocus);
    прокрутка_->setWidget(столбец);
    столбец_и_кнопки->addWidget(прокрутка_, 1);
    auto* кнопки = new QHBoxLayout;
    кнопки->addStretch(1);
    auto* кнопка = new QPushButton(QString::fromUtf8(действие), this);
    // Enter starts no task, not even with the focus on the task's button: a
    // button that is not auto-default leaves Enter to the default "Закрыть".
    кнопка->setAutoDefault(false);
    кнопка->setDefault(false);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    Кнопка_закрыть->setDefault(true);
    кнопки->addWidget(кнопка);
    кнопки->addWidget(Кнопка_закрыть);
    столбец_и_кнопки->addLayout(кнопки);
    разметка_->addLayout(столбец_и_кнопки, 1);
    connect(Кнопка_закрыть, &QPushButton::clicked, this, [this] { Кнопка_закрытьClick(); });
    return кнопка;
}

void ArchiveTaskDialog::Показать_замечание(const std::string& замечание) {
    if (замечание.empty()) {
        Замечание->clear();
        Замечание->hide();
        return;
    }
    Замечание->setPlainText(q(замечание));
    Замечание->show();
    Разложить();
    Дать_место_текстам();
}

void ArchiveTaskDialog::Разложить() {
    if (layout()) layout()->activate();
    if (прокрутка_) прокрутка_->widget()->layout()->activate();
}

void ArchiveTaskDialog::Перенести_текст(QLabel* надпись, std::function<QString(const QLabel&)> перенести) {
    Разложить();
    Перенос перенос{std::move(перенести), {}, надпись->contentsRect().width()};
    перенос.показано = перенос.перенести(*надпись);
    надпись->setText(перенос.показано);
    переносы_[надпись] = std::move(перенос);
}

void ArchiveTaskDialog::Поставить_текст(QLabel* надпись, const QString& текст) {
    Перенести_текст(надпись, [текст](const QLabel& н) {
        return Перенести_длинные_слова(текст, н.fontMetrics(), н.contentsRect().width());
    });
}

void ArchiveTaskDialog::Показать_текст(QLabel* надпись, const QString& текст) {
    Поставить_текст(надпись, текст);
    Дать_место_текстам();
    Прокрутить_к(надпись);
}

void ArchiveTaskDialog::Показать_подпись_и_путь(QLabel* надпись, const char* подпись, const std::string& путь) {
    Перенести_текст(надпись, [подпись = QString::fromUtf8(подпись), путь = q(путь)](const QLabel& н) {
        return подпись + QLatin1Char('\n') + Перенести_путь(путь, н.fontMetrics(), н.contentsRect().width());
    });
    Дать_место_текстам();
    Прокрутить_к(надпись);
}

void ArchiveTaskDialog::Прокрутить_к(QWidget* что) {
    if (!прокрутка_ || !прокрутка_->widget()->isAncestorOf(что)) return;
    QScrollBar* полоса = прокрутка_->verticalScrollBar();
    // Above it the room the column leaves above its first text.
    const int верх = что->mapTo(прокрутка_->widget(), QPoint(0, 0)).y() -
                     прокрутка_->widget()->layout()->contentsMargins().top();
    const int видно = прокрутка_->viewport()->height();
    const int низ = что->mapTo(прокрутка_->widget(), QPoint(0, что->height())).y();
    if (низ - верх > видно || верх < полоса->value())
        полоса->setValue(верх);
    else if (низ > полоса->value() + видно)
        полоса->setValue(низ - видно);
}

bool ArchiveTaskDialog::Перенести_тексты_заново() {
    bool перенесено = false;
    for (auto& [надпись, перенос] : переносы_) {
        const int ширина = надпись->contentsRect().width();
        if (надпись->isHidden() || надпись->text() != перенос.показано || ширина == перенос.ширина) continue;
        перенос.показано = перенос.перенести(*надпись);
        перенос.ширина = ширина;
        надпись->setText(перенос.показано);
        перенесено = true;
    }
    return перенесено;
}

int ArchiveTaskDialog::Наибольшая_высота() const {
    const QScreen* экран = screen();
    if (!экран) return QWIDGETSIZE_MAX;
    const int рамка = std::max(ЗАПАС_РАМКИ, frameGeometry().height() - height());
    return std::max(ВЫСОТА_ОКНА, экран->availableGeometry().height() - рамка);
}

void ArchiveTaskDialog::Уместить_на_экране() {
    const QScreen* экран = screen();
    if (!экран || !isVisible()) return;
    const QRect место = экран->availableGeometry();
    QRect рамка = frameGeometry();
    // A title bar and frame the window does not know yet are given their room.
    рамка.setHeight(std::max(рамка.height(), height() + ЗАПАС_РАМКИ));
    QPoint сдвиг;
    if (рамка.bottom() > место.bottom()) сдвиг.setY(место.bottom() - рамка.bottom());
    if (рамка.top() + сдвиг.y() < место.top()) сдвиг.setY(место.top() - рамка.top());
    if (рамка.right() > место.right()) сдвиг.setX(место.right() - рамка.right());
    if (рамка.left() + сдвиг.x() < место.left()) сдвиг.setX(место.left() - рамка.left());
    if (!сдвиг.isNull()) move(pos() + сдвиг);
}

void ArchiveTaskDialog::Дать_место_текстам() {
    if (!layout() || !прокрутка_) return;
    QWidget* столбец = прокрутка_->widget();
    const int наибольшая = Наибольшая_высота();
    const int была = height();
    // The note asks for as many lines as it holds, up to a height that keeps
    // the window within a small screen; more lines scroll in it.
    constexpr int НАИБОЛЬШЕ_СТРОК = 16;
    const bool с_замечанием = !Замечание->isHidden();
    if (с_замечанием) Замечание->setFixedHeight(Высота_замечания(*Замечание, НАИБОЛЬШЕ_СТРОК));
    for (int раз = 0; раз < РАЗ_РОСТА; ++раз) {
        layout()->invalidate();
        Разложить();
        // What the column lacks at the scroll area's whole width (no scroll
        // bar takes a part of it while all fits), and what the picture's text
        // lacks in its place.
        const int нехватка_столбца = Нужная_высота(столбец, прокрутка_->width()) - прокрутка_->height();
        int нехватка = нехватка_столбца;
        if (картинка_->pixmap().isNull())
            нехватка = std::max(нехватка, картинка_->heightForWidth(картинка_->width()) - картинка_->height());
        if (нехватка > 0 && height() < наибольшая) {
            setFixedSize(width(), std::min(height() + нехватка, наибольшая));
            continue;
        }
        // As high as it needs or as it may be: a column still longer scrolls,
        // its scroll bar beside the texts, which are broken again for the
        // width it leaves them (and for the whole width once it is gone).
        const bool прокручивать = нехватка_столбца > 0;
        прокрутка_->setVerticalScrollBarPolicy(прокручивать ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // The texts keep a gap from the scroll bar, as from any edge.
        QMargins поля = столбец->layout()->contentsMargins();
        поля.setRight(прокручивать ? ПРОСВЕТ_У_ПОЛОСЫ : 0);
        столбец->layout()->setContentsMargins(поля);
        const QSize место = прокрутка_->viewport()->size();
        столбец->resize(место.width(), std::max(место.height(), Нужная_высота(столбец, место.width())));
        Разложить();
        if (!Перенести_тексты_заново()) break;
    }
    // The room the window has beyond what the column needs (the window grew
    // for a text that has since become shorter) goes to the note, as far as
    // its lines ask: no blank band below it.
    if (с_замечанием) {
        const QSize место = прокрутка_->viewport()->size();
        const int лишнее = место.height() - Нужная_высота(столбец, место.width());
        const int вся = Высота_замечания(*Замечание);
        if (лишнее > 0 && Замечание->height() < вся) {
            Замечание->setFixedHeight(std::min(Замечание->height() + лишнее, вся));
            Разложить();
            столбец->resize(место.width(), std::max(место.height(), Нужная_высота(столбец, место.width())));
            Разложить();
        }
    }
    if (height() != была) Уместить_на_экране();
}

void ArchiveTaskDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (показано_) return;
    показано_ = true;
    FormShow();
    // The window opens with the focus on "Закрыть", never on its task's button.
    if (Кнопка_закрыть) Кнопка_закрыть->setFocus();
}

void ArchiveTaskDialog::Запустить_задачу(std::function<Итог_работы_с_архивом()> работа) {
    задача_запускалась_ = true;
    задача_.setFuture(QtConcurrent::run(std::move(работа)));
}

void ArchiveTaskDialog::Дождаться_задачи() {
    if (!задача_.isRunning() && FormCloseQuery()) return;
    задача_.waitForFinished();
    QCoreApplication::sendPostedEvents(&задача_);
    QCoreApplication::processEvents();
}

void ArchiveTaskDialog::Кнопка_закрытьClick() {
    if (FormCloseQuery()) accept();
}

void ArchiveTaskDialog::reject() {
    if (FormCloseQuery()) QDialog::reject();
}

void ArchiveTaskDialog::closeEvent(QCloseEvent* e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// ---- Archive window -------------------------------------------------------

TMainFofm_arhivirovanie::TMainFofm_arhivirovanie(Настройки_архива настройки, QWidget* parent)
    : ArchiveTaskDialog("Архивирование данных для всех групп сотрудников за все время работы программы",
                        "Картинка_формы_архивирование_данных", std::move(настройки), parent) {
    auto* правая = new QVBoxLayout;
    правая->setContentsMargins(0, 12, 0, 0);
    Радиогруппа_установленных_дисков = new QGroupBox("Выбирите любой логический диск для архивирования", this);
    new QGridLayout(Радиогруппа_установленных_дисков);
    установленные_ = new QButtonGroup(this);
    правая->addWidget(Радиогруппа_установленных_дисков);
    или_ = new QLabel("или", this);
    или_->setAlignment(Qt::AlignCenter);
    правая->addWidget(или_);
    Радиогруппа_съемных_дисков = new QGroupBox("Выбирите флешку для архивирования", this);
    new QGridLayout(Радиогруппа_съемных_дисков);
    съемные_ = new QButtonGroup(this);
    правая->addWidget(Радиогруппа_съемных_дисков);

    auto* низ = new QHBoxLayout;
    Надпись_диск_выбранный_для_архивирования = Новая_надпись(this);
    Надпись_диск_выбранный_для_архивирования->setMinimumHeight(48);
    низ->addWidget(Надпись_диск_выбранный_для_архивирования, 1);
    Индикатор = new platform::ActivityIndicator(this);
    низ->addWidget(Индикатор);
    правая->addLayout(низ);
    // The note follows the result it belongs to; the room left is below it.
    правая->addWidget(Замечание);
    правая->addStretch(1);
    Кнопка_архивировать_данные = Завершить_разметку(правая, "Архивировать данные");

    connect(установленные_, &QButtonGroup::idClicked, this, [this](int id) { Радиогруппа_установленных_дисковClick(id); });
    connect(съемные_, &QButtonGroup::idClicked, this, [this](int id) { Радиогруппа_съемных_дисковClick(id); });
    connect(Кнопка_архивировать_данные, &QPushButton::clicked, this, [this] { Кнопка_архивировать_данныеClick(); });
}

void TMainFofm_arhivirovanie::Заполнить_группу(QGroupBox* группа, QButtonGroup* кнопки,
                                                 const std::vector<Том_для_архивирования>& тома) {
    auto* сетка = static_cast<QGridLayout*>(группа->layout());
    for (QAbstractButton* b : кнопки->buttons()) {
        кнопки->removeButton(b);
        delete b;
    }
    const int столбцов = std::clamp(static_cast<int>(тома.size()), 1, СТОЛБЦОВ_ТОМОВ);
    for (int i = 0; i < static_cast<int>(тома.size()); ++i) {
        const auto& том = тома[static_cast<std::size_t>(i)];
        auto* кнопка = new QRadioButton(группа);
        QString подсказка = q(том.название);
        if (!том.место.empty()) подсказка += (подсказка.isEmpty() ? "" : ", ") + QString("диск ") + q(том.корень);
        кнопка->setToolTip(подсказка);
        кнопки->addButton(кнопка, i);
        сетка->addWidget(кнопка, i / столбцов, i % столбцов);
        // Shown now, not once the events are handled: the window gives the
        // places their room before it shows them.
        кнопка->show();
    }
    ширина_мест_.erase(группа);
    Перенести_места(группа, кнопки, тома);
}

bool TMainFofm_arhivirovanie::Перенести_места(QGroupBox* группа, QButtonGroup* кнопки,
                                                const std::vector<Том_для_архивирования>& тома) {
    if (группа->isHidden()) return false;
    auto* сетка = static_cast<QGridLayout*>(группа->layout());
    // The grid as wide as its group is now.
    сетка->activate();
    const int столбцов = std::clamp(static_cast<int>(тома.size()), 1, СТОЛБЦОВ_ТОМОВ);
    // A radio button does not wrap its text: a long place is broken into
    // lines as wide as a column of the group leaves beside the circle.
    const int промежуток = std::max(0, сетка->horizontalSpacing());
    const int ширина_столбца = (сетка->contentsRect().width() - промежуток * (столбцов - 1)) / столбцов;
    const auto [было, впервые] = ширина_мест_.try_emplace(группа, ширина_столбца);
    if (!впервые && было->second == ширина_столбца) return false;
    было->second = ширина_столбца;
    for (int i = 0; i < static_cast<int>(тома.size()); ++i) {
        QAbstractButton* кнопка = кнопки->button(i);
        QStyleOptionButton вид;
        вид.initFrom(кнопка);
        вид.rect = QRect(0, 0, ширина_столбца, кнопка->sizeHint().height());
        const int ширина_текста = кнопка->style()->subElementRect(QStyle::SE_RadioButtonContents, &вид, кнопка).width();
        кнопка->setText(Перенести_путь(q(Место_тома(тома[static_cast<std::size_t>(i)])), кнопка->fontMetrics(),
                                       ширина_текста));
    }
    // The group asks the column for the room its places take now.
    сетка->activate();
    return true;
}

bool TMainFofm_arhivirovanie::Перенести_тексты_заново() {
    const bool надписи = ArchiveTaskDialog::Перенести_тексты_заново();
    const bool установленные = Перенести_места(Радиогруппа_установленных_дисков, установленные_, несъемные_тома_);
    const bool съемные = Перенести_места(Радиогруппа_съемных_дисков, съемные_, съемные_тома_);
    return надписи || установленные || съемные;
}

void TMainFofm_arhivirovanie::FormShow() {
    Защищенно("FormShow", [&] {
        Загрузить_картинку();
        Радиогруппа_установленных_дисков->setEnabled(true);
        Радиогруппа_съемных_дисков->setEnabled(true);
        Кнопка_архивировать_данные->setEnabled(false);
        Идет_архивирование = 0;
        Надпись_диск_выбранный_для_архивирования->clear();
        const auto тома = Места_для_архивирования(настройки_);
        несъемные_тома_ = тома.несъемные;
        съемные_тома_ = тома.съемные;
        Заполнить_группу(Радиогруппа_установленных_дисков, установленные_, несъемные_тома_);
        Заполнить_группу(Радиогруппа_съемных_дисков, съемные_, съемные_тома_);
        Дать_место_текстам();
    });
}

void TMainFofm_arhivirovanie::Выбрать_диск(const std::string& место) {
    Радиогруппа_установленных_дисков->setEnabled(false);
    Радиогруппа_съемных_дисков->setEnabled(false);
    Диск_для_архивирования = место;
    Кнопка_архивировать_данные->setEnabled(true);
    Показать_подпись_и_путь(Надпись_диск_выбранный_для_архивирования, ТЕКСТ_ПАПКА_ДЛЯ_АРХИВИРОВАНИЯ, место);
}

void TMainFofm_arhivirovanie::Радиогруппа_установленных_дисковClick(int номер) {
    if (номер >= 0 && номер < static_cast<int>(несъемные_тома_.size()))
        Выбрать_диск(Место_тома(несъемные_тома_[static_cast<std::size_t>(номер)]));
}

void TMainFofm_arhivirovanie::Радиогруппа_съемных_дисковClick(int номер) {
    if (номер >= 0 && номер < static_cast<int>(съемные_тома_.size()))
        Выбрать_диск(Место_тома(съемные_тома_[static_cast<std::size_t>(номер)]));
}

void TMainFofm_arhivirovanie::Кнопка_архивировать_данныеClick() {
    Защищенно("Кнопка_архивировать_данныеClick", [&] {
        // One archive an opening, from the place chosen.
        if (Задача_запускалась() || Диск_для_архивирования.empty()) return;
        if (!Есть_папка_с_данными()) {
            Надпись_диск_выбранный_для_архивирования->setText(ТЕКСТ_НЕТ_ПАПКИ_ДЛЯ_АРХИВИРОВАНИЯ);
            Кнопка_архивировать_данные->setEnabled(false);
            return;
        }
        // A group operation that waits (a deleted group's folder not yet
        // removed) is tried first; while one stands the planner is told
        // what to do, and may archive again once it is done.
        if (const std::string отказ =
                Завершить_операции_с_группами_перед_архивированием(Состояние_ядра.Запись_поддержки_каталога);
            !отказ.empty()) {
            Показать_ошибку(отказ);
            return;
        }
        Надпись_диск_выбранный_для_архивирования->setText(ТЕКСТ_ИДЕТ_АРХИВИРОВАНИЕ);
        Идет_архивирование = 1;
        Индикатор->start();
        Кнопка_архивировать_данные->setEnabled(false);
        Кнопка_закрыть->setEnabled(false);
        // The restore needs the number file: a missing or damaged one is made
        // again first, as issuing a number would (the planner is told once).
        // One that cannot be made goes into the archive as it is.
        std::string номера_не_восстановлены;
        try {
            Восстановить_поврежденный_файл_табельных_номеров();
        } catch (const Ошибка_файла_данных& e) {
            номера_не_восстановлены = e.what();
        }
        const std::string папка = Папка_данных();
        const std::string архив = Имя_архивного_файла_тома(Диск_для_архивирования);
        Запустить_задачу([папка, архив, номера_не_восстановлены, настройки = настройки_] {
            Итог_работы_с_архивом итог = Архивировать_папку(папка, архив, настройки);
            if (!номера_не_восстановлены.empty()) {
                std::string замечание = номера_не_восстановлены;
                Добавить_абзац(замечание, итог.замечание);
                итог.замечание = std::move(замечание);
            }
            return итог;
        });
    });
}

void TMainFofm_arhivirovanie::Задача_завершена(const Итог_работы_с_архивом& итог) {
    Идет_архивирование = 0;
    Индикатор->stop();
    // The place stays chosen and "Архивировать данные" disabled: another
    // archive is made from the window opened again.
    Кнопка_закрыть->setEnabled(true);
    Кнопка_закрыть->setFocus();
    QString текст;
    if (итог.успех)
        текст = QString::fromUtf8(ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО) + QLatin1Char('\n') + q(итог.файл);
    else if (итог.данные_не_восстановятся)
        // Another place would not help: the planner learns which file (or link)
        // keeps the archive from being whole and restorable.
        текст = QString(ТЕКСТ_ДАННЫЕ_НЕ_АРХИВИРОВАНЫ) + q(итог.ошибка) + ".";
    else
        текст = итог.ошибка.empty() ? QString(ТЕКСТ_АРХИВИРОВАНИЕ_НЕ_УДАЛОСЬ)
                                    : QString(ТЕКСТ_АРХИВИРОВАНИЕ_НЕ_УДАЛОСЬ) + "\nПричина: " + q(итог.ошибка) + ".";
    Показать_итог(текст);
    // What went in damaged, what was left out, what was kept aside.
    if (!итог.замечание.empty()) {
        // The place is chosen and final: its choice gives the list its room.
        for (QWidget* w :
             std::initializer_list<QWidget*>{Радиогруппа_установленных_дисков, или_, Радиогруппа_съемных_дисков})
            w->hide();
        Разложить();
    }
    Показать_замечание(итог.замечание);
}

// The result takes the room of the place choices (disabled by then) when it
// needs it, and the window grows for what still does not fit.
void TMainFofm_arhivirovanie::Показать_итог(const QString& текст) {
    QLabel* надпись = Надпись_диск_выбранный_для_архивирования;
    Поставить_текст(надпись, текст);
    if (надпись->heightForWidth(надпись->width()) > надпись->height())
        for (QWidget* w :
             std::initializer_list<QWidget*>{Радиогруппа_установленных_дисков, или_, Радиогруппа_съемных_дисков})
            w->hide();
    Дать_место_текстам();
    Прокрутить_к(надпись);
}

// ---- Restore window -------------------------------------------------------

TMainForm_vosstanovlenie::TMainForm_vosstanovlenie(std::string имя_архивного_файла,
                                                   std::function<bool()> после_восстановления,
                                                   Настройки_архива настройки, QWidget* parent,
                                                   Удаление_прежних_данных убрать_прежние)
    : ArchiveTaskDialog("Восстановление данных программы Korvan_Scheduler из архивного файла",
                        "Картинка_формы_восстановление_данных", std::move(настройки), parent),
      Имя_архивного_файла(std::move(имя_архивного_файла)),
      после_восстановления_(std::move(после_восстановления)),
      убрать_прежние_(std::move(убрать_прежние)) {
    if (!убрать_прежние_)
        убрать_прежние_ = [](const std::string& путь) { return Убрать_прежние_данные(путь); };
    auto* правая = new QVBoxLayout;
    правая->setContentsMargins(0, 12, 0, 0);
    правая->setSpacing(12);
    Надпись_полное_имя_архивного_файла = Новая_надпись(this);
    правая->addWidget(Надпись_полное_имя_архивного_файла);
    Надпись_предупреждение = Новая_надпись(this);
    Надпись_предупреждение->setText(
        "Все имеющиеся сейчас на жестном диске Вашего компьютера данные для программы Korvan: Scheduler будут "
        "безвозвратно утрачены и заменены на архивные!");
    Надпись_предупреждение->setStyleSheet("color: #FF0000;");
    правая->addWidget(Надпись_предупреждение);
    правая->addWidget(Замечание);
    // The indicator turns while the restore runs and while the old data are
    // removed; the line beside it says the latter.
    auto* работа = new QHBoxLayout;
    работа->setSpacing(12);
    Индикатор = new platform::ActivityIndicator(this);
    работа->addWidget(Индикатор, 0, Qt::AlignVCenter);
    Надпись_удаление_прежних_данных = Новая_надпись(this);
    Надпись_удаление_прежних_данных->setText(ТЕКСТ_УДАЛЯЮТСЯ_ПРЕЖНИЕ_ДАННЫЕ);
    Надпись_удаление_прежних_данных->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Надпись_удаление_прежних_данных->hide();
    работа->addWidget(Надпись_удаление_прежних_данных, 1);
    правая->addLayout(работа);
    правая->addStretch(1);
    Кнопка_восстановить_данные = Завершить_разметку(правая, "Восстановить данные");

    connect(Кнопка_восстановить_данные, &QPushButton::clicked, this, [this] { Кнопка_восстановить_данныеClick(); });
    connect(&удаление_, &QFutureWatcherBase::finished, this,
            [this] { Защищенно("Прежние_данные_убраны", [&] { Прежние_данные_убраны(); }); });
}

TMainForm_vosstanovlenie::~TMainForm_vosstanovlenie() { удаление_.waitForFinished(); }

void TMainForm_vosstanovlenie::done(int r) {
    удаление_.waitForFinished();
    ArchiveTaskDialog::done(r);
}

void TMainForm_vosstanovlenie::Убрать_прежние(const std::string& путь) {
    if (путь.empty()) {
        Восстановление_закончено();
        return;
    }
    // "Закрыть" stays disabled (as since the restore began) until the removal ends.
    Удаляются_прежние_данные = true;
    Надпись_удаление_прежних_данных->show();
    Индикатор->start();
    Дать_место_текстам();
    удаление_.setFuture(QtConcurrent::run([путь, убрать = убрать_прежние_] { return убрать(путь); }));
}

void TMainForm_vosstanovlenie::Прежние_данные_убраны() {
    Удаляются_прежние_данные = false;
    Индикатор->stop();
    Надпись_удаление_прежних_данных->hide();
    if (const std::string сказано = удаление_.result(); !сказано.empty()) {
        Добавить_абзац(замечание_, сказано);
        Показать_замечание(замечание_);
    }
    Восстановление_закончено();
}

void TMainForm_vosstanovlenie::Восстановление_закончено() {
    // A second click would restore the same archive over the data just
    // restored, or be refused as the first was: the window restores once.
    Кнопка_восстановить_данные->setEnabled(false);
    Кнопка_закрыть->setEnabled(true);
    Кнопка_закрыть->setFocus();
    Дать_место_текстам();
}

void TMainForm_vosstanovlenie::Дождаться_задачи() {
    Дождаться_восстановления();
    Дождаться_удаления_прежних_данных();
}

void TMainForm_vosstanovlenie::Дождаться_удаления_прежних_данных() {
    if (!Удаляются_прежние_данные) return;
    удаление_.waitForFinished();
    QCoreApplication::sendPostedEvents(&удаление_);
    QCoreApplication::processEvents();
}

void TMainForm_vosstanovlenie::FormShow() {
    Загрузить_картинку();
    Показать_подпись_и_путь(Надпись_полное_имя_архивного_файла,
                            "Полное имя выбранного архивного файла для восстановления данных: ",
                            Имя_архивного_файла);
}

void TMainForm_vosstanovlenie::Кнопка_восстановить_данныеClick() {
    Защищенно("Кнопка_восстановить_данныеClick", [&] {
        // One restore an opening: never again while it runs, while the old
        // data are removed, or after it.
        if (Задача_запускалась()) return;
        Надпись_полное_имя_архивного_файла->setText(ТЕКСТ_ИДЕТ_ВОССТАНОВЛЕНИЕ);
        Идет_восстановление = 1;
        Индикатор->start();
        Дать_место_текстам();
        Кнопка_восстановить_данные->setEnabled(false);
        Кнопка_закрыть->setEnabled(false);
        const std::string архив = Имя_архивного_файла;
        const std::string папка = Папка_данных();
        Запустить_задачу([архив, папка, настройки = настройки_] { return Восстановить_папку(архив, папка, настройки); });
    });
}

void TMainForm_vosstanovlenie::Задача_завершена(const Итог_работы_с_архивом& итог) {
    Идет_восстановление = 0;
    Индикатор->stop();
    замечание_ = итог.замечание;
    // Whatever the end, no restore starts from this window again: the
    // warning that the data will be lost no longer holds.
    Надпись_предупреждение->hide();
    if (!итог.успех) {
        // What was refused: the planner knows which file of the archive is at
        // fault, or, when the archive is not, what is and nothing else first.
        QString текст;
        const bool причина_вне_архива = итог.причина_не_в_архиве && !итог.ошибка.empty();
        if (причина_вне_архива) {
            текст = ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ_ПРИЧИНА + q(итог.ошибка) + ". Прежние данные сохранены.\n" +
                    ТЕКСТ_ВОССТАНОВИТЬ_ПОСЛЕ_ИСПРАВЛЕНИЯ;
        } else {
            текст = ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ;
            if (!итог.ошибка.empty()) текст += "\nПричина: " + q(итог.ошибка) + ". Прежние данные сохранены.";
        }
        // A cause outside the archive (the place, the archive file's access,
        // a disk mounted on the data folder) stays until the planner changes
        // something outside the program: the planner is told to fix it and
        // then choose the archive again, in the window opened again.
        Показать_текст(Надпись_полное_имя_архивного_файла, текст);
        Показать_замечание(итог.замечание);
        Восстановление_закончено();
        return;
    }
    if (после_восстановления_ && !после_восстановления_()) {
        // The program cannot go on with what it restored: the old data stay
        // where the failed read kept them aside and named them to the planner.
        Завершить_программу = true;
        accept();
        return;
    }
    Показать_текст(Надпись_полное_имя_архивного_файла, ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО);
    Показать_замечание(итог.замечание);
    // The planner is told: the old data go now, while the window stays open.
    Убрать_прежние(итог.прежние_данные);
}
