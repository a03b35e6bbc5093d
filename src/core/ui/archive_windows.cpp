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
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "core/backup/restore.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/write.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/personnel_numbers.h"
#include "core/resources.h"
#include "platform/exception_reporter.h"
#include "platform/ui/activity_indicator.h"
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

// How many times at most a window grows for its texts. Each time the layout
// shares what the window gained among its rows, so a text gets part of it and
// the gap closes in a few steps; a window that can grow no more (at the
// screen's limit) stops sooner.
constexpr int РАЗ_РОСТА = 32;

// The window grows downwards when a label's text (a long path broken into
// many lines) needs more room than the window's fixed height leaves it.
void Дать_место_тексту(QLabel* надпись) {
    QWidget* окно = надпись->window();
    for (int раз = 0; раз < РАЗ_РОСТА && окно->layout(); ++раз) {
        окно->layout()->activate();
        const int нехватка = надпись->heightForWidth(надпись->width()) - надпись->height();
        const int было = окно->height();
        if (нехватка <= 0) return;
        окно->setFixedSize(окно->width(), было + нехватка);
        if (окно->height() == было) return;
    }
}

// The caption with the path on the lines below it, broken after its
// separators (and inside a name too long for a line) where the label is too
// narrow for it whole.
void Показать_подпись_и_путь(QLabel* надпись, const char* подпись, const std::string& путь) {
    надпись->setText(QString::fromUtf8(подпись) + QLatin1Char('\n') +
                     Перенести_путь(q(путь), надпись->fontMetrics(), надпись->contentsRect().width()));
    Дать_место_тексту(надпись);
}

// A text that may name files: a path in it is broken where the label would
// let it run past its edge.
void Показать_текст(QLabel* надпись, const QString& текст) {
    надпись->setText(Перенести_длинные_слова(текст, надпись->fontMetrics(), надпись->contentsRect().width()));
    Дать_место_тексту(надпись);
}

}  // namespace

// ---- The common frame -----------------------------------------------------

ArchiveTaskDialog::ArchiveTaskDialog(const char* заголовок, const char* картинка, Настройки_архива настройки,
                                     QWidget* parent)
    : QDialog(parent), настройки_(std::move(настройки)), имя_картинки_(картинка) {
    Оформить_окно(this, заголовок);
    разметка_ = new QHBoxLayout(this);
    разметка_->setContentsMargins(0, 0, 8, 8);
    картинка_ = new QLabel(this);
    картинка_->setFixedWidth(ШИРИНА_КАРТИНКИ);
    картинка_->setAlignment(Qt::AlignCenter);
    картинка_->setWordWrap(true);
    картинка_->setScaledContents(true);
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
    правая->addLayout(кнопки);
    разметка_->addLayout(правая, 1);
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
    if (layout()) layout()->activate();
    // As many lines as it holds at the width it is given, up to a height that
    // keeps the window within a small screen; more lines scroll.
    constexpr int НАИБОЛЬШЕ_СТРОК = 16;
    const QFontMetrics метрики(Замечание->font());
    const int поля = Замечание->frameWidth() * 2 + static_cast<int>(Замечание->document()->documentMargin() * 2);
    const int ширина = std::max(50, Замечание->width() - поля - Замечание->verticalScrollBar()->sizeHint().width());
    int видимых = 0;
    for (const QString& строка : q(замечание).split('\n'))
        видимых += std::max(1, (метрики.horizontalAdvance(строка) + ширина - 1) / ширина);
    // A line broken at a word takes more than its width: one line to spare.
    видимых = std::min(видимых + 1, НАИБОЛЬШЕ_СТРОК);
    Замечание->setFixedHeight(видимых * метрики.lineSpacing() + поля);
    Дать_место_текстам();
}

void ArchiveTaskDialog::Дать_место_текстам() {
    for (int раз = 0; раз < РАЗ_РОСТА && layout(); ++раз) {
        layout()->invalidate();
        layout()->activate();
        int нехватка = 0;
        for (QLabel* надпись : findChildren<QLabel*>())
            if (надпись != картинка_ && надпись->isVisible() && надпись->wordWrap())
                нехватка = std::max(нехватка, надпись->heightForWidth(надпись->width()) - надпись->height());
        // Whatever the column shows (the list, the indicator) stands above the buttons.
        if (Кнопка_закрыть)
            for (QWidget* часть : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (часть != картинка_ && часть->isVisible() && !qobject_cast<QPushButton*>(часть))
                    нехватка = std::max(нехватка, часть->geometry().bottom() + 8 - Кнопка_закрыть->y());
        const int было = height();
        if (нехватка <= 0) break;
        setFixedSize(width(), было + нехватка);
        if (height() == было) break;
    }
}

void ArchiveTaskDialog::Дать_место_столбцу() {
    разметка_->activate();
    const QMargins поля = разметка_->contentsMargins();
    for (int i = 0; i < разметка_->count(); ++i) {
        QLayoutItem* часть = разметка_->itemAt(i);
        if (часть->widget() == картинка_) continue;  // the picture is scaled to the window
        const int наименьшая = часть->minimumSize().height() + поля.top() + поля.bottom();
        if (наименьшая > height()) setFixedSize(width(), наименьшая);
    }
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
    правая->addLayout(низ, 1);
    правая->addWidget(Замечание);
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
    // A radio button does not wrap its text: a long place is broken into
    // lines as wide as a column of the group leaves beside the circle.
    const int промежуток = std::max(0, сетка->horizontalSpacing());
    const int ширина_столбца = (сетка->contentsRect().width() - промежуток * (столбцов - 1)) / столбцов;
    for (int i = 0; i < static_cast<int>(тома.size()); ++i) {
        const auto& том = тома[static_cast<std::size_t>(i)];
        auto* кнопка = new QRadioButton(группа);
        QStyleOptionButton вид;
        вид.initFrom(кнопка);
        вид.rect = QRect(0, 0, ширина_столбца, кнопка->sizeHint().height());
        const int ширина_текста = кнопка->style()->subElementRect(QStyle::SE_RadioButtonContents, &вид, кнопка).width();
        кнопка->setText(Перенести_путь(q(Место_тома(том)), кнопка->fontMetrics(), ширина_текста));
        QString подсказка = q(том.название);
        if (!том.место.empty()) подсказка += (подсказка.isEmpty() ? "" : ", ") + QString("диск ") + q(том.корень);
        кнопка->setToolTip(подсказка);
        кнопки->addButton(кнопка, i);
        сетка->addWidget(кнопка, i / столбцов, i % столбцов);
    }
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
        Дать_место_столбцу();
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
        if (QLayout* l = layout()) l->activate();
    }
    Показать_замечание(итог.замечание);
}

// The result takes the room of the place choices (disabled by then) when it
// needs it, and the window grows for what still does not fit.
void TMainFofm_arhivirovanie::Показать_итог(const QString& текст) {
    QLabel* надпись = Надпись_диск_выбранный_для_архивирования;
    надпись->setText(Перенести_длинные_слова(текст, надпись->fontMetrics(), надпись->contentsRect().width()));
    if (надпись->heightForWidth(надпись->width()) > надпись->height()) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{Радиогруппа_установленных_дисков, или_, Радиогруппа_съемных_дисков})
            w->hide();
        if (QLayout* l = layout()) l->activate();
    }
    Дать_место_тексту(надпись);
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
