#include "core/ui/archive_windows.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "core/data_files.h"
#include "core/resources.h"
#include "platform/exception_reporter.h"
#include "platform/ui/activity_indicator.h"

namespace {

constexpr int ШИРИНА_ОКНА = 730;
constexpr int ВЫСОТА_ОКНА = 298;
constexpr int ШИРИНА_КАРТИНКИ = 200;
// Mount points are longer than drive letters: fewer columns than the 16 letters would get.
constexpr int СТОЛБЦОВ_ТОМОВ = 3;

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* Новая_картинка(QWidget* parent, const char* имя) {
    auto* картинка = new QLabel(parent);
    картинка->setFixedWidth(ШИРИНА_КАРТИНКИ);
    картинка->setAlignment(Qt::AlignCenter);
    картинка->setWordWrap(true);
    картинка->setScaledContents(true);
    картинка->setProperty("korvanPicture", QString::fromUtf8(имя));
    return картинка;
}

void Загрузить_картинку(QLabel* картинка) {
    const std::string имя = картинка->property("korvanPicture").toString().toStdString();
    QPixmap pixmap(Путь_картинки(имя));
    if (pixmap.isNull())
        картинка->setText("Нет файла: " + Файл_картинки(имя));
    else
        картинка->setPixmap(pixmap);
}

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

}  // namespace

// ---- Archive window -------------------------------------------------------

TMainFofm_arhivirovanie::TMainFofm_arhivirovanie(QWidget* parent) : QDialog(parent) {
    Оформить_окно(this, "Архивирование данных для всех групп сотрудников за все время работы программы");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    картинка_ = Новая_картинка(this, "Картинка_формы_архивирование_данных");
    layout->addWidget(картинка_);

    auto* правая = new QVBoxLayout;
    правая->setContentsMargins(0, 12, 0, 0);
    Радиогруппа_установленных_дисков = new QGroupBox("Выбирите любой логический диск для архивирования", this);
    new QGridLayout(Радиогруппа_установленных_дисков);
    установленные_ = new QButtonGroup(this);
    правая->addWidget(Радиогруппа_установленных_дисков);
    auto* или = new QLabel("или", this);
    или->setAlignment(Qt::AlignCenter);
    правая->addWidget(или);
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

    auto* кнопки = new QHBoxLayout;
    кнопки->addStretch(1);
    Кнопка_архивировать_данные = new QPushButton("Архивировать данные", this);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    Кнопка_закрыть->setDefault(true);
    кнопки->addWidget(Кнопка_архивировать_данные);
    кнопки->addWidget(Кнопка_закрыть);
    правая->addLayout(кнопки);
    layout->addLayout(правая, 1);

    connect(установленные_, &QButtonGroup::idClicked, this, [this](int id) { Радиогруппа_установленных_дисковClick(id); });
    connect(съемные_, &QButtonGroup::idClicked, this, [this](int id) { Радиогруппа_съемных_дисковClick(id); });
    connect(Кнопка_архивировать_данные, &QPushButton::clicked, this, [this] { Кнопка_архивировать_данныеClick(); });
    connect(Кнопка_закрыть, &QPushButton::clicked, this, [this] { Кнопка_закрытьClick(); });
    connect(&задача_, &QFutureWatcherBase::finished, this, [this] { Задача_архивирования_завершена(); });
}

TMainFofm_arhivirovanie::~TMainFofm_arhivirovanie() { задача_.waitForFinished(); }

void TMainFofm_arhivirovanie::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (показано_) return;
    показано_ = true;
    FormShow();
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
        auto* кнопка = new QRadioButton(q(тома[static_cast<std::size_t>(i)].корень), группа);
        if (!тома[static_cast<std::size_t>(i)].название.empty())
            кнопка->setToolTip(q(тома[static_cast<std::size_t>(i)].название));
        кнопки->addButton(кнопка, i);
        сетка->addWidget(кнопка, i / столбцов, i % столбцов);
    }
}

void TMainFofm_arhivirovanie::FormShow() {
    Защищенно("FormShow", [&] {
        Загрузить_картинку(картинка_);
        Радиогруппа_установленных_дисков->setEnabled(true);
        Радиогруппа_съемных_дисков->setEnabled(true);
        Кнопка_архивировать_данные->setEnabled(false);
        Идет_архивирование = 0;
        Надпись_диск_выбранный_для_архивирования->clear();
        const auto тома = Список_томов();
        несъемные_тома_ = тома.несъемные;
        съемные_тома_ = тома.съемные;
        Заполнить_группу(Радиогруппа_установленных_дисков, установленные_, несъемные_тома_);
        Заполнить_группу(Радиогруппа_съемных_дисков, съемные_, съемные_тома_);
    });
}

void TMainFofm_arhivirovanie::Выбрать_диск(const std::string& корень) {
    Радиогруппа_установленных_дисков->setEnabled(false);
    Радиогруппа_съемных_дисков->setEnabled(false);
    Диск_для_архивирования = корень;
    Кнопка_архивировать_данные->setEnabled(true);
    Надпись_диск_выбранный_для_архивирования->setText(q("Диск выбранный для архивирования: " + корень));
}

void TMainFofm_arhivirovanie::Радиогруппа_установленных_дисковClick(int номер) {
    if (номер >= 0 && номер < static_cast<int>(несъемные_тома_.size()))
        Выбрать_диск(несъемные_тома_[static_cast<std::size_t>(номер)].корень);
}

void TMainFofm_arhivirovanie::Радиогруппа_съемных_дисковClick(int номер) {
    if (номер >= 0 && номер < static_cast<int>(съемные_тома_.size()))
        Выбрать_диск(съемные_тома_[static_cast<std::size_t>(номер)].корень);
}

void TMainFofm_arhivirovanie::Кнопка_архивировать_данныеClick() {
    Защищенно("Кнопка_архивировать_данныеClick", [&] {
        if (Идет_архивирование || Диск_для_архивирования.empty()) return;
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
        const std::string папка = Папка_данных();
        const std::string архив = Имя_архивного_файла_тома(Диск_для_архивирования);
        задача_.setFuture(QtConcurrent::run([папка, архив] { return Архивировать_папку(папка, архив); }));
    });
}

void TMainFofm_arhivirovanie::Задача_архивирования_завершена() {
    const Итог_работы_с_архивом итог = задача_.result();
    Идет_архивирование = 0;
    Индикатор->stop();
    Кнопка_закрыть->setEnabled(true);
    Надпись_диск_выбранный_для_архивирования->setText(итог.успех ? ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО + q(итог.файл)
                                                                   : QString(ТЕКСТ_АРХИВИРОВАНИЕ_НЕ_УДАЛОСЬ));
}

void TMainFofm_arhivirovanie::Дождаться_задачи() {
    if (!задача_.isRunning() && !Идет_архивирование) return;
    задача_.waitForFinished();
    QCoreApplication::sendPostedEvents(&задача_);
    QCoreApplication::processEvents();
}

void TMainFofm_arhivirovanie::Кнопка_закрытьClick() {
    if (FormCloseQuery()) accept();
}

void TMainFofm_arhivirovanie::reject() {
    if (FormCloseQuery()) QDialog::reject();
}

void TMainFofm_arhivirovanie::closeEvent(QCloseEvent* e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// ---- Restore window -------------------------------------------------------

TMainForm_vosstanovlenie::TMainForm_vosstanovlenie(std::string имя_архивного_файла,
                                                   std::function<bool()> после_восстановления, QWidget* parent)
    : QDialog(parent),
      Имя_архивного_файла(std::move(имя_архивного_файла)),
      после_восстановления_(std::move(после_восстановления)) {
    Оформить_окно(this, "Восстановление данных программы Korvan_Scheduler из архивного файла");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    картинка_ = Новая_картинка(this, "Картинка_формы_восстановление_данных");
    layout->addWidget(картинка_);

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
    Индикатор = new platform::ActivityIndicator(this);
    правая->addWidget(Индикатор, 0, Qt::AlignHCenter);
    правая->addStretch(1);
    auto* кнопки = new QHBoxLayout;
    кнопки->addStretch(1);
    Кнопка_восстановить_данные = new QPushButton("Восстановить данные", this);
    Кнопка_закрыть = new QPushButton("Закрыть", this);
    Кнопка_закрыть->setDefault(true);
    кнопки->addWidget(Кнопка_восстановить_данные);
    кнопки->addWidget(Кнопка_закрыть);
    правая->addLayout(кнопки);
    layout->addLayout(правая, 1);

    connect(Кнопка_восстановить_данные, &QPushButton::clicked, this, [this] { Кнопка_восстановить_данныеClick(); });
    connect(Кнопка_закрыть, &QPushButton::clicked, this, [this] { Кнопка_закрытьClick(); });
    connect(&задача_, &QFutureWatcherBase::finished, this, [this] { Задача_восстановления_завершена(); });
}

TMainForm_vosstanovlenie::~TMainForm_vosstanovlenie() { задача_.waitForFinished(); }

void TMainForm_vosstanovlenie::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (показано_) return;
    показано_ = true;
    FormShow();
}

void TMainForm_vosstanovlenie::FormShow() {
    Загрузить_картинку(картинка_);
    Надпись_полное_имя_архивного_файла->setText(
        q("Полное имя выбранного архивного файла для восстановления данных: " + Имя_архивного_файла));
}

void TMainForm_vosstanovlenie::Кнопка_восстановить_данныеClick() {
    Защищенно("Кнопка_восстановить_данныеClick", [&] {
        if (Идет_восстановление) return;
        Надпись_полное_имя_архивного_файла->setText(ТЕКСТ_ИДЕТ_ВОССТАНОВЛЕНИЕ);
        Идет_восстановление = 1;
        Индикатор->start();
        Кнопка_восстановить_данные->setEnabled(false);
        Кнопка_закрыть->setEnabled(false);
        const std::string архив = Имя_архивного_файла;
        const std::string папка = Папка_данных();
        задача_.setFuture(QtConcurrent::run([архив, папка] { return Восстановить_папку(архив, папка); }));
    });
}

void TMainForm_vosstanovlenie::Задача_восстановления_завершена() {
    Защищенно("Задача_восстановления", [&] {
        const Итог_работы_с_архивом итог = задача_.result();
        Идет_восстановление = 0;
        Индикатор->stop();
        Кнопка_закрыть->setEnabled(true);
        if (!итог.успех) {
            Надпись_полное_имя_архивного_файла->setText(ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ);
            return;
        }
        if (после_восстановления_ && !после_восстановления_()) {
            Завершить_программу = true;
            accept();
            return;
        }
        Надпись_полное_имя_архивного_файла->setText(ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО);
    });
}

void TMainForm_vosstanovlenie::Дождаться_задачи() {
    if (!задача_.isRunning() && !Идет_восстановление) return;
    задача_.waitForFinished();
    QCoreApplication::sendPostedEvents(&задача_);
    QCoreApplication::processEvents();
}

void TMainForm_vosstanovlenie::Кнопка_закрытьClick() {
    if (FormCloseQuery()) accept();
}

void TMainForm_vosstanovlenie::reject() {
    if (FormCloseQuery()) QDialog::reject();
}

void TMainForm_vosstanovlenie::closeEvent(QCloseEvent* e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
