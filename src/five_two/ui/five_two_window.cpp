#include "five_two/ui/five_two_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "core/dialogs.h"
#include "core/file_io.h"
#include "core/resources.h"
#include "five_two/five_two_months.h"
#include "five_two/five_two_state.h"
#include "five_two/ui/calendar_form.h"
#include "five_two/ui/compose_form.h"
#include "five_two/ui/five_two_tabs.h"
#include "platform/exception_reporter.h"

namespace {

constexpr int ШИРИНА_ОКНА = 1250, ВЫСОТА_ОКНА = 650;
const char* const СВОЙСТВО_ВКЛАДКИ = "korvanTabName";
const char* const РУКОВОДСТВО = "user_manual_grafik_52/user_manual_Korvan_Vestaplan.pdf";

// A tab whose view is not part of the program yet: its caption on an empty page.
QWidget* Пустая_вкладка(const QString& заголовок, const char* название, QWidget* parent) {
    auto* вкладка = new QWidget(parent);
    вкладка->setProperty(СВОЙСТВО_ВКЛАДКИ, QString::fromUtf8(название));
    auto* слой = new QVBoxLayout(вкладка);
    auto* надпись = new QLabel(заголовок, вкладка);
    QFont шрифт = надпись->font();
    шрифт.setBold(true);
    шрифт.setPointSizeF(шрифт.pointSizeF() * 1.2);
    надпись->setFont(шрифт);
    надпись->setAlignment(Qt::AlignCenter);
    надпись->setStyleSheet("color: #7a869a;");
    слой->addWidget(надпись);
    return вкладка;
}

// The window's handlers: a file failure that a command did not handle itself
// is reported and the window goes on, so that nothing on disk ends the
// program; anything else reaches the exception reporter.
template <typename F>
void Защищенно_в_окне(const char* имя, F&& тело) {
    Защищенно(имя, [&] {
        try {
            тело();
        } catch (const Ошибка_файла_данных& e) {
            Показать_ошибку(e.what());
        }
    });
}

QString Найти_руководство() {
    for (const QString& папка : {Папка_программы(), QDir::currentPath()}) {
        const QString путь = QDir(папка).filePath(РУКОВОДСТВО);
        if (QFileInfo::exists(путь)) return путь;
    }
    return {};
}

}  // namespace

TMainForm_grafik_piat_dva::TMainForm_grafik_piat_dva(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Составление графика работы 7(2) или 7(воскресенье + 1)");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    auto* слой = new QVBoxLayout(this);
    слой->setContentsMargins(0, 0, 0, 0);
    слой->setSpacing(0);

    Панель_управления_графика_пять_два = new QToolBar(this);
    Панель_управления_графика_пять_два->setObjectName("Панель_управления_графика_пять_два");
    Панель_управления_графика_пять_два->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Панель_управления_графика_пять_два->setIconSize(QSize(24, 24));
    using S = QStyle;
    using Ф = TMainForm_grafik_piat_dva;
    Добавить_действие("Действие_закрыть_окно", "Закрыть окно", S::SP_DialogCloseButton, nullptr);
    Панель_управления_графика_пять_два->addSeparator();
    Добавить_действие("Действие_предыдущий_месяц", "Предыдущий", S::SP_ArrowBack, &Ф::Действие_предыдущий_месяцExecute);
    Добавить_действие("Действие_следующий_месяц", "Следующий", S::SP_ArrowForward, &Ф::Действие_следующий_месяцExecute);
    Добавить_действие("Действие_последний_месяц", "Последний", S::SP_MediaSkipForward, &Ф::Действие_последний_месяцExecute);
    Добавить_действие("Действие_удалить_последний_месяц", "Удалить последний", S::SP_TrashIcon,
                      &Ф::Действие_удалить_последний_месяцExecute);
    Добавить_действие("Действие_новый_месяц", "Новый", S::SP_FileIcon, &Ф::Действие_новый_месяцExecute);
    Панель_управления_графика_пять_два->addSeparator();
    Добавить_действие("Действие_составить_график", "Составить график", S::SP_MediaPlay, &Ф::Действие_составить_графикExecute);
    Добавить_действие("Действие_очистить_график", "Очистить", S::SP_DialogResetButton, &Ф::Действие_очистить_графикExecute);
    Панель_управления_графика_пять_два->addSeparator();
    Добавить_действие("Действие_календарь", "Календарь", S::SP_FileDialogDetailedView, &Ф::Действие_календарьExecute);
    Добавить_действие("Действие_показать_руководство", "Руководство", S::SP_FileDialogInfoView,
                      &Ф::Действие_показать_руководствоExecute)
        ->setText("Шпаргалка");
    Добавить_действие("Действие_показать_убрать_помощь", "Показать помощь", S::SP_DialogHelpButton,
                      &Ф::Действие_показать_убрать_помощьExecute);
    connect(действия_.value("Действие_закрыть_окно"), &QAction::triggered, this, &QDialog::close);
    слой->addWidget(Панель_управления_графика_пять_два);

    Панель_с_верхними_вкладками_графика_пять_два = new QTabWidget(this);
    Панель_с_верхними_вкладками_графика_пять_два->setObjectName("Панель_с_верхними_вкладками_графика_пять_два");
    Набор_вкладок_исходных_данных =
        Добавить_страницу("Подготовка исходных данных", {{"Основные данные для графика 7(2)", ВКЛАДКА_ОСНОВНЫЕ_ДАННЫЕ_52},
                                                        {"Таблица доступности сотрудников", "Таблица доступности для графика 5/2"}});
    Набор_вкладок_результатов = Добавить_страницу(
        "Результаты расчета", {{"Сводный график 7(2) на месяц", ВКЛАДКА_СВОДНЫЙ_ГРАФИК_52},
                               {"Ежедневные графики 7(2)", "Ежедневные графики 5/2"},
                               {"Ежедневные профили занятости", "Ежедневные профили занятости"},
                               {"Ежедневные очереди прихода и ухода сотрудников", "Ежедневные очереди прихода и ухода"},
                               {"Рабочие, выходные, отработанные, сверхурочные", "Рабочие выходные отработанные"}});
    Набор_вкладок_печати = Добавить_страницу("Печать графиков",
                                             {{"Печать для руководителя", "Печать для руководителя графиков 5/2"},
                                              {"Печать для сотрудников", "Печать для сотрудников графиков 5/2"}});
    слой->addWidget(Панель_с_верхними_вкладками_графика_пять_два, 1);
    for (QTabWidget* набор : {Панель_с_верхними_вкладками_графика_пять_два, Набор_вкладок_исходных_данных,
                              Набор_вкладок_результатов, Набор_вкладок_печати})
        connect(набор, &QTabWidget::currentChanged, this, [this] {
            Состояние_пять_два.Счетчик_обновления_вкладки_графика_52 = 0;
            if (показано_)
                Защищенно_в_окне("Панель_с_верхними_вкладками_графика_пять_дваChange", [&] { Активировать_текущую_вкладку(); });
        });

    Строка_состояния_графика_пять_два = new QStatusBar(this);
    Строка_состояния_графика_пять_два->setSizeGripEnabled(false);
    Панель_строки_состояния = new QLabel(this);
    Панель_строки_состояния->setMinimumWidth(350);
    Строка_состояния_графика_пять_два->addWidget(Панель_строки_состояния);
    слой->addWidget(Строка_состояния_графика_пять_два);

    Таймер_управления_кнопками_и_вкладками = new QTimer(this);
    Таймер_управления_кнопками_и_вкладками->setInterval(100);
    connect(Таймер_управления_кнопками_и_вкладками, &QTimer::timeout, this,
            &TMainForm_grafik_piat_dva::Таймер_управления_кнопками_и_вкладкамиTimer);
    setFixedSize(ШИРИНА_ОКНА, ВЫСОТА_ОКНА);
    Создать_вкладки_графика_52(*this);
}

void TMainForm_grafik_piat_dva::Установить_вкладку(const std::string& название, QWidget* вкладка,
                                                    std::function<void()> заполнить,
                                                    std::function<void(bool)> показать_помощь) {
    const QString имя = QString::fromStdString(название);
    for (QTabWidget* набор : {Набор_вкладок_исходных_данных, Набор_вкладок_результатов, Набор_вкладок_печати})
        for (int i = 0; i < набор->count(); ++i) {
            QWidget* старая = набор->widget(i);
            if (старая->property(СВОЙСТВО_ВКЛАДКИ).toString() != имя) continue;
            вкладка->setProperty(СВОЙСТВО_ВКЛАДКИ, имя);
            const QSignalBlocker тихо(набор);
            const QString подпись = набор->tabText(i);
            набор->removeTab(i);
            набор->insertTab(i, вкладка, подпись);
            набор->setCurrentIndex(0);
            старая->deleteLater();
            заполнения_[название] = std::move(заполнить);
            if (показать_помощь) панели_помощи_[название] = std::move(показать_помощь);
            return;
        }
}

TMainForm_grafik_piat_dva::~TMainForm_grafik_piat_dva() = default;

QAction* TMainForm_grafik_piat_dva::Добавить_действие(const QString& имя, const QString& текст, int значок,
                                                       void (TMainForm_grafik_piat_dva::*обработчик)()) {
    auto* a = new QAction(style()->standardIcon(static_cast<QStyle::StandardPixmap>(значок)), текст, this);
    a->setObjectName(имя);
    a->setIconText(текст);
    if (обработчик)
        connect(a, &QAction::triggered, this, [this, обработчик, имя] {
            Защищенно_в_окне(имя.toStdString().c_str(), [&] { (this->*обработчик)(); });
        });
    Панель_управления_графика_пять_два->addAction(a);
    действия_.insert(имя, a);
    return a;
}

QTabWidget* TMainForm_grafik_piat_dva::Добавить_страницу(
    const QString& заголовок, std::initializer_list<std::pair<const char*, const char*>> вкладки) {
    auto* набор = new QTabWidget(Панель_с_верхними_вкладками_графика_пять_два);
    // The five result captions fit the window's width side by side only in a slightly smaller font.
    QFont шрифт = набор->tabBar()->font();
    шрифт.setPointSizeF(шрифт.pointSizeF() * 0.9);
    набор->tabBar()->setFont(шрифт);
    for (const auto& [подпись, название] : вкладки)
        набор->addTab(Пустая_вкладка(QString::fromUtf8(подпись), название, набор), QString::fromUtf8(подпись));
    Панель_с_верхними_вкладками_графика_пять_два->addTab(набор, заголовок);
    return набор;
}

void TMainForm_grafik_piat_dva::Зарегистрировать_вкладку(const std::string& название, std::function<void()> заполнить,
                                                          std::function<void(bool)> показать_помощь) {
    заполнения_[название] = std::move(заполнить);
    панели_помощи_[название] = std::move(показать_помощь);
}

void TMainForm_grafik_piat_dva::Активировать_текущую_вкладку() {
    if (Состояние_пять_два.Счетчик_обновления_вкладки_графика_52 != 0) return;
    auto* набор = qobject_cast<QTabWidget*>(Панель_с_верхними_вкладками_графика_пять_два->currentWidget());
    if (!набор || !набор->currentWidget()) return;
    Состояние_пять_два.Название_текущей_вкладки_графика_52 =
        набор->currentWidget()->property(СВОЙСТВО_ВКЛАДКИ).toString().toStdString();
    ++Состояние_пять_два.Счетчик_обновления_вкладки_графика_52;
    Обновление_изображений_графика_52();
    Модуль_обновления_помощи_графика_52();
}

void TMainForm_grafik_piat_dva::Обновление_изображений_графика_52() {
    const auto it = заполнения_.find(Состояние_пять_два.Название_текущей_вкладки_графика_52);
    if (it != заполнения_.end() && it->second) it->second();
}

void TMainForm_grafik_piat_dva::Модуль_обновления_помощи_графика_52() {
    const auto it = панели_помощи_.find(Состояние_пять_два.Название_текущей_вкладки_графика_52);
    if (it != панели_помощи_.end() && it->second)
        it->second(Состояние_пять_два.Настройки_графика_пять_два.Показывать_помощь_графика_52 == 1);
}

void TMainForm_grafik_piat_dva::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (показано_ || event->spontaneous()) return;
    if (const QScreen* экран = screen()) move(экран->availableGeometry().center() - rect().center());
    Защищенно("FormShow", [&] { FormShow(); });
}

void TMainForm_grafik_piat_dva::FormShow() {
    bool открыто = false;
    try {
        открыто = Открытие_окна_графика_52();
    } catch (const Ошибка_файла_данных& e) {
        Показать_ошибку(e.what());
    }
    if (!открыто) {
        // The module's folder cannot be used (that was reported): the window
        // closes at once, nothing is shown or saved, and the program goes on.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    Обновить_надпись_помощи();
    показано_ = true;
    Таймер_управления_кнопками_и_вкладкамиTimer();
    Таймер_управления_кнопками_и_вкладками->start();
    На_первые_страницы();
    Состояние_пять_два.Счетчик_обновления_вкладки_графика_52 = 0;
    Активировать_текущую_вкладку();
}

void TMainForm_grafik_piat_dva::done(int r) {
    Таймер_управления_кнопками_и_вкладками->stop();
    if (показано_) Защищенно_в_окне("FormClose", [] { Закрытие_окна_графика_52(); });
    показано_ = false;
    QDialog::done(r);
}

void TMainForm_grafik_piat_dva::Таймер_управления_кнопками_и_вкладкамиTimer() {
    Защищенно("Таймер_управления_кнопками_и_вкладкамиTimer",
              [&] { Применить_состояние(Расчет_состояния_графика_52(Входы_графика_52_из_глобального_состояния())); });
}

void TMainForm_grafik_piat_dva::Применить_состояние(const Состояние_графика_52& с) {
    auto en = [&](const char* имя, bool on) {
        if (QAction* a = действия_.value(имя)) a->setEnabled(on);
    };
    en("Действие_предыдущий_месяц", с.предыдущий);
    en("Действие_следующий_месяц", с.следующий);
    en("Действие_последний_месяц", с.последний);
    en("Действие_составить_график", с.составить);
    en("Действие_новый_месяц", с.новый);
    en("Действие_удалить_последний_месяц", с.удалить_последний);
    en("Действие_очистить_график", с.очистить);
    Панель_с_верхними_вкладками_графика_пять_два->setTabEnabled(1, с.страницы_результатов);
    Панель_с_верхними_вкладками_графика_пять_два->setTabEnabled(2, с.страницы_результатов);
    Панель_строки_состояния->setText(QString::fromStdString(с.строка_состояния));
    for (const auto& разрешить : вводы_) разрешить(с.ввод_исходных_данных);
}

void TMainForm_grafik_piat_dva::На_первые_страницы() {
    Состояние_пять_два.Счетчик_обновления_вкладки_графика_52 = 0;
    Панель_с_верхними_вкладками_графика_пять_два->setCurrentIndex(0);
    Набор_вкладок_исходных_данных->setCurrentIndex(0);
}

void TMainForm_grafik_piat_dva::На_результаты() {
    Состояние_пять_два.Счетчик_обновления_вкладки_графика_52 = 0;
    Панель_с_верхними_вкладками_графика_пять_два->setTabEnabled(1, true);
    Набор_вкладок_результатов->setCurrentIndex(0);
    Панель_с_верхними_вкладками_графика_пять_два->setCurrentIndex(1);
    Активировать_текущую_вкладку();
}

void TMainForm_grafik_piat_dva::Действие_предыдущий_месяцExecute() {
    Предыдущий_месяц_графика_52();
    Обновление_изображений_графика_52();
}

void TMainForm_grafik_piat_dva::Действие_следующий_месяцExecute() {
    Следующий_месяц_графика_52();
    Обновление_изображений_графика_52();
}

void TMainForm_grafik_piat_dva::Действие_последний_месяцExecute() {
    Последний_месяц_графика_52();
    Обновление_изображений_графика_52();
}

namespace {
Действия_окна_графика_52 Действия(TMainForm_grafik_piat_dva& окно) { return {[&окно] { окно.На_первые_страницы(); }}; }
}  // namespace

void TMainForm_grafik_piat_dva::Действие_новый_месяцExecute() {
    if (Новый_месяц_графика_52(Действия(*this))) Активировать_текущую_вкладку();
}

void TMainForm_grafik_piat_dva::Действие_очистить_графикExecute() {
    if (Очистить_график_52(Действия(*this))) Активировать_текущую_вкладку();
}

void TMainForm_grafik_piat_dva::Действие_удалить_последний_месяцExecute() {
    if (Удалить_последний_месяц_графика_52(Действия(*this))) Активировать_текущую_вкладку();
}

void TMainForm_grafik_piat_dva::Действие_составить_графикExecute() {
    if (Показать_форму_составления) {
        Показать_форму_составления(*this);
    } else {
        TForma_sostavit_grafik_52 форма(this);
        форма.На_результаты = [this] { На_результаты(); };
        форма.exec();
    }
    Таймер_управления_кнопками_и_вкладкамиTimer();
}

void TMainForm_grafik_piat_dva::Действие_календарьExecute() {
    TForma_kalendar_grafika календарь(this);
    календарь.exec();
}

void TMainForm_grafik_piat_dva::Действие_показать_руководствоExecute() {
    const QString путь = Файл_руководства.isEmpty()                ? Найти_руководство()
                         : QFileInfo::exists(Файл_руководства) ? Файл_руководства
                                                               : QString();
    if (путь.isEmpty()) {
        Показать_информацию("Нет файла: schpora_Korvan_Grafik_52.pdf");
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(путь)))
        Показать_информацию("На Вашем компьютере не установлена программа для просмотра pdf-файлов. Установите "
                            "бесплатную программу Adobe Reader X.");
}

void TMainForm_grafik_piat_dva::Действие_показать_убрать_помощьExecute() {
    auto& показывать = Состояние_пять_два.Настройки_графика_пять_два.Показывать_помощь_графика_52;
    показывать = показывать ? 0 : 1;
    Состояние_пять_два.Настройки_графика_52_изменены = 1;
    Обновить_надпись_помощи();
    Модуль_обновления_помощи_графика_52();
}

void TMainForm_grafik_piat_dva::Обновить_надпись_помощи() {
    if (QAction* a = действия_.value("Действие_показать_убрать_помощь"))
        a->setIconText(Состояние_пять_два.Настройки_графика_пять_два.Показывать_помощь_графика_52 ? "Убрать помощь"
                                                                                                  : "Показать помощь");
}

void Показать_окно_графика_пять_два(QWidget* parent) {
    TMainForm_grafik_piat_dva окно(parent);
    окно.exec();
}
