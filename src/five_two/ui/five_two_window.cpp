/*
 * Builds the modal, fixed-size schedule window: a toolbar of month and schedule commands, three
 * pages whose inner tab sets hold the frames listed in ТАБЛИЦА_ВКЛАДОК_52, and a status bar. Data
 * goes from the shared Состояние_пять_два to the current tab through the fill callback stored for
 * that tab; which tab is current is kept there as a key, and Счетчик_обновления_вкладки_графика_52
 * lets each tab change fill the tab once. A 100 ms timer recomputes which commands, pages and
 * inputs are enabled from that same state. The window must first open the module through FormShow;
 * only after that (показано_) do tab changes fill tabs and does closing run the closing step.
 */
#include "five_two/ui/five_two_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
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
#include "five_two/ui/five_two_frame.h"
#include "five_two/ui/five_two_tabs.h"
#include "platform/exception_reporter.h"

namespace {

// Passed to setFixedSize at the end of the constructor, so the window cannot be resized.
constexpr int ШИРИНА_ОКНА = 1250, ВЫСОТА_ОКНА = 650;
const char* const РУКОВОДСТВО = "user_manual_grafik_52/user_manual_Korvan_Vestaplan.pdf";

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

// Looks in the program's folder first and then in the current directory, and returns the first
// path where the manual exists; it returns an empty string when neither has it.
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
    // A null handler is passed here because this action is connected directly to close() below, so
    // it goes through done() like any other close.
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
    // setText runs after Добавить_действие has set the icon text, so the toolbar caption is
    // replaced with "Шпаргалка".
    connect(действия_.value("Действие_закрыть_окно"), &QAction::triggered, this, &QDialog::close);
    слой->addWidget(Панель_управления_графика_пять_два);

    Панель_с_верхними_вкладками_графика_пять_два = new QTabWidget(this);
    Панель_с_верхними_вкладками_графика_пять_два->setObjectName("Панель_с_верхними_вкладками_графика_пять_два");
    Набор_вкладок_исходных_данных = Добавить_страницу(Страница_окна_52::Подготовка_исходных_данных);
    Набор_вкладок_результатов = Добавить_страницу(Страница_окна_52::Результаты_расчета);
    Набор_вкладок_печати = Добавить_страницу(Страница_окна_52::Печать_графиков);
    Добавить_вкладки();
    слой->addWidget(Панель_с_верхними_вкладками_графика_пять_два, 1);
    // Every level of tabs, the outer pages and the three inner sets alike, resets the counter and
    // reactivates. A change anywhere therefore fills the tab that is now visible once.
    for (QTabWidget* набор : {Панель_с_верхними_вкладками_графика_пять_два, Набор_вкладок_исходных_данных,
                              Набор_вкладок_результатов, Набор_вкладок_печати})
        connect(набор, &QTabWidget::currentChanged, this, [this] {
            // Resetting to 0 is what allows the next Активировать_текущую_вкладку to run. Before
            // the window is shown the reset happens but nothing is filled.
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

    // On each tick the window recomputes its enabled state from Состояние_пять_два. It is started
    // only in FormShow and stopped in done().
    Таймер_управления_кнопками_и_вкладками = new QTimer(this);
    Таймер_управления_кнопками_и_вкладками->setInterval(100);
    connect(Таймер_управления_кнопками_и_вкладками, &QTimer::timeout, this,
            &TMainForm_grafik_piat_dva::Таймер_управления_кнопками_и_вкладкамиTimer);
    setFixedSize(ШИРИНА_ОКНА, ВЫСОТА_ОКНА);
}

TMainForm_grafik_piat_dva::~TMainForm_grafik_piat_dva() = default;

QAction* TMainForm_grafik_piat_dva::Добавить_действие(const QString& имя, const QString& текст, int значок,
                                                       void (TMainForm_grafik_piat_dva::*обработчик)()) {
    // The int is the QStyle::StandardPixmap the caller passed in, cast back to get the standard
    // icon.
    auto* a = new QAction(style()->standardIcon(static_cast<QStyle::StandardPixmap>(значок)), текст, this);
    a->setObjectName(имя);
    a->setIconText(текст);
    if (обработчик)
        connect(a, &QAction::triggered, this, [this, обработчик, имя] {
            Защищенно_в_окне(имя.toStdString().c_str(), [&] { (this->*обработчик)(); });
        });
    Панель_управления_графика_пять_два->addAction(a);
    // Добавить_действие stores each action under its object name. Применить_состояние and
    // Обновить_надпись_помощи find actions through these names, so the name strings must match.
    действия_.insert(имя, a);
    return a;
}

QTabWidget* TMainForm_grafik_piat_dva::Добавить_страницу(Страница_окна_52 страница) {
    auto* набор = new QTabWidget(Панель_с_верхними_вкладками_графика_пять_два);
    // The five result captions fit the window's width side by side only in a slightly smaller font.
    QFont шрифт = набор->tabBar()->font();
    шрифт.setPointSizeF(шрифт.pointSizeF() * 0.9);
    набор->tabBar()->setFont(шрифт);
    Панель_с_верхними_вкладками_графика_пять_два->addTab(набор, Заголовок_страницы_52(страница));
    return набор;
}

QTabWidget* TMainForm_grafik_piat_dva::Набор_вкладок(Страница_окна_52 с) const {
    // Returns null if the page at that number is not a QTabWidget.
    return qobject_cast<QTabWidget*>(Панель_с_верхними_вкладками_графика_пять_два->widget(Номер_страницы_52(с)));
}

// Every tab of the table in its frame on its page, in the table's order, with
// its fill, its help panel and its inputs.
void TMainForm_grafik_piat_dva::Добавить_вкладки() {
    // The tab's number is the index into заполнения_ and панели_помощи_. Only tabs that supply
    // разрешить_ввод get an entry in вводы_, so that list is not indexed by tab.
    for (const auto& о : ТАБЛИЦА_ВКЛАДОК_52) {
        Содержимое_вкладки_52 содержимое = Создать_содержимое_вкладки_52(о.вкладка);
        auto* рамка = new Рамка_вкладки_графика_52(о.вкладка, содержимое.виджет);
        Набор_вкладок(о.страница)->addTab(рамка, QString::fromUtf8(о.заголовок));
        заполнения_[Номер_вкладки_52(о.вкладка)] = std::move(содержимое.заполнить);
        панели_помощи_[Номер_вкладки_52(о.вкладка)] = [рамка](bool показать) { рамка->Показать_помощь(показать); };
        if (содержимое.разрешить_ввод) вводы_.push_back(std::move(содержимое.разрешить_ввод));
    }
}

// Counter 0 means activation is pending; the increment at the end makes later calls do nothing
// until a tab change resets it. Example: in На_результаты, when the page switch emits
// currentChanged, the explicit call after it finds 1 and returns, so the tab is filled once. If no
// signal fires, it finds 0 and fills.
void TMainForm_grafik_piat_dva::Активировать_текущую_вкладку() {
    if (Состояние_пять_два.Счетчик_обновления_вкладки_графика_52 != 0) return;
    auto* набор = qobject_cast<QTabWidget*>(Панель_с_верхними_вкладками_графика_пять_два->currentWidget());
    if (!набор) return;
    auto* рамка = dynamic_cast<Рамка_вкладки_графика_52*>(набор->currentWidget());
    if (!рамка) return;
    // The key stored here is what Обновление_изображений_графика_52 and
    // Модуль_обновления_помощи_графика_52 use later to find this tab's callbacks.
    Состояние_пять_два.Название_текущей_вкладки_графика_52 = Ключ_вкладки_52(рамка->Вкладка_рамки());
    ++Состояние_пять_два.Счетчик_обновления_вкладки_графика_52;
    Обновление_изображений_графика_52();
    Модуль_обновления_помощи_графика_52();
}

void TMainForm_grafik_piat_dva::Обновление_изображений_графика_52() {
    // If the stored key names no known tab, or the tab has no fill callback, nothing happens.
    const auto вкладка = Вкладка_52_по_ключу(Состояние_пять_два.Название_текущей_вкладки_графика_52);
    if (вкладка && заполнения_[Номер_вкладки_52(*вкладка)]) заполнения_[Номер_вкладки_52(*вкладка)]();
}

void TMainForm_grafik_piat_dva::Модуль_обновления_помощи_графика_52() {
    const auto вкладка = Вкладка_52_по_ключу(Состояние_пять_два.Название_текущей_вкладки_графика_52);
    // The panel is shown only when the setting is exactly 1.
    if (вкладка && панели_помощи_[Номер_вкладки_52(*вкладка)])
        панели_помощи_[Номер_вкладки_52(*вкладка)](
            Состояние_пять_два.Настройки_графика_пять_два.Показывать_помощь_графика_52 == 1);
}

void TMainForm_grafik_piat_dva::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events, such as a restore from minimized, are skipped, and so is any show
    // after the first. Centring and opening therefore happen once per exec.
    if (показано_ || event->spontaneous()) return;
    if (const QScreen* экран = screen()) move(экран->availableGeometry().center() - rect().center());
    // Uses the plain guard because FormShow catches the file error itself to decide whether the
    // window can stay open.
    Защищенно("FormShow", [&] { FormShow(); });
}

void TMainForm_grafik_piat_dva::FormShow() {
    bool открыто = false;
    try {
        открыто = Открытие_окна_графика_52();
    } catch (const Ошибка_файла_данных& e) {
        Показать_ошибку(e.what());
    }
    // The reject is queued with singleShot so that it runs after the show event has returned.
    // Because показано_ stays false, done() skips the closing step.
    if (!открыто) {
        // The module's folder cannot be used (that was reported): the window
        // closes at once, nothing is shown or saved, and the program goes on.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    Обновить_надпись_помощи();
    показано_ = true;
    // Called once directly so the buttons and pages are right before the first tick, which comes
    // 100 ms later.
    Таймер_управления_кнопками_и_вкладкамиTimer();
    Таймер_управления_кнопками_и_вкладками->start();
    На_первые_страницы();
    // Resetting the counter here makes the call below fill the first tab even if the page switch
    // emitted no signal.
    Состояние_пять_два.Счетчик_обновления_вкладки_графика_52 = 0;
    Активировать_текущую_вкладку();
}

// Every way of closing goes through done(), including accept, reject and the close action.
void TMainForm_grafik_piat_dva::done(int r) {
    Таймер_управления_кнопками_и_вкладками->stop();
    // Runs the closing step only if the window really opened. A file error there is shown, and the
    // window still closes.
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
    // The result page and the print page are enabled or disabled together by one flag.
    for (auto страница : {Страница_окна_52::Результаты_расчета, Страница_окна_52::Печать_графиков})
        Панель_с_верхними_вкладками_графика_пять_два->setTabEnabled(Номер_страницы_52(страница),
                                                                     с.страницы_результатов);
    Панель_строки_состояния->setText(QString::fromStdString(с.строка_состояния));
    // The same flag enables or disables the inputs of every source-data tab.
    for (const auto& разрешить : вводы_) разрешить(с.ввод_исходных_данных);
}

void TMainForm_grafik_piat_dva::На_первые_страницы() {
    Состояние_пять_два.Счетчик_обновления_вкладки_графика_52 = 0;
    Панель_с_верхними_вкладками_графика_пять_два->setCurrentIndex(0);
    Набор_вкладок_исходных_данных->setCurrentIndex(0);
}

void TMainForm_grafik_piat_dva::На_результаты() {
    // The counter is reset first so that the explicit activation below works even when neither
    // setCurrentIndex changes anything.
    Состояние_пять_два.Счетчик_обновления_вкладки_графика_52 = 0;
    const int результаты = Номер_страницы_52(Страница_окна_52::Результаты_расчета);
    // The page is enabled at once so it can be selected before the next timer tick does it.
    Панель_с_верхними_вкладками_графика_пять_два->setTabEnabled(результаты, true);
    Набор_вкладок_результатов->setCurrentIndex(0);
    Панель_с_верхними_вкладками_графика_пять_два->setCurrentIndex(результаты);
    Активировать_текущую_вкладку();
}

void TMainForm_grafik_piat_dva::Действие_предыдущий_месяцExecute() {
    // Only the current tab is refilled for the new month. The counter is left alone, and so is the
    // help panel.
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
// The callback returned here sends the window back to its first pages. The struct holds a
// reference to the window, so it is valid only during the command it is passed to.
Действия_окна_графика_52 Действия(TMainForm_grafik_piat_dva& окно) { return {[&окно] { окно.На_первые_страницы(); }}; }
}  // namespace

void TMainForm_grafik_piat_dva::Действие_новый_месяцExecute() {
    // The current tab is activated only when the command reports success. If the callback has
    // switched pages, that switch may already have filled the tab.
    if (Новый_месяц_графика_52(Действия(*this))) Активировать_текущую_вкладку();
}

void TMainForm_grafik_piat_dva::Действие_очистить_графикExecute() {
    if (Очистить_график_52(Действия(*this))) Активировать_текущую_вкладку();
}

void TMainForm_grafik_piat_dva::Действие_удалить_последний_месяцExecute() {
    if (Удалить_последний_месяц_графика_52(Действия(*this))) Активировать_текущую_вкладку();
}

void TMainForm_grafik_piat_dva::Действие_составить_графикExecute() {
    // If an external hook is set, it replaces the built-in compose dialog. The built-in dialog is
    // given На_результаты so it can jump to the results.
    if (Показать_форму_составления) {
        Показать_форму_составления(*this);
    } else {
        TForma_sostavit_grafik_52 форма(this);
        форма.На_результаты = [this] { На_результаты(); };
        форма.exec();
    }
    // Recomputes the enabled state right away, so that commands reflect the new schedule without
    // waiting for the next tick.
    Таймер_управления_кнопками_и_вкладкамиTimer();
}

void TMainForm_grafik_piat_dva::Действие_календарьExecute() {
    TForma_kalendar_grafika календарь(this);
    календарь.exec();
}

void TMainForm_grafik_piat_dva::Действие_показать_руководствоExecute() {
    // An empty Файл_руководства means the manual is searched for; a set one is used only if that
    // file exists. Otherwise the path is empty and the "no file" message is shown.
    const QString путь = Файл_руководства.isEmpty()                ? Найти_руководство()
                         : QFileInfo::exists(Файл_руководства) ? Файл_руководства
                                                               : QString();
    if (путь.isEmpty()) {
        Показать_информацию("Нет файла: schpora_Korvan_Grafik_52.pdf");
        return;
    }
    // openUrl returns false when the system cannot open the PDF, and this message is shown in that
    // case.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(путь)))
        Показать_информацию("На Вашем компьютере не установлена программа для просмотра pdf-файлов. Установите "
                            "бесплатную программу Adobe Reader X.");
}

void TMainForm_grafik_piat_dva::Действие_показать_убрать_помощьExecute() {
    auto& показывать = Состояние_пять_два.Настройки_графика_пять_два.Показывать_помощь_графика_52;
    // Any nonzero value is set to 0 and 0 is set to 1, so the setting ends up as exactly 0 or 1.
    показывать = показывать ? 0 : 1;
    // Marks the settings as changed after the toggle.
    Состояние_пять_два.Настройки_графика_52_изменены = 1;
    Обновить_надпись_помощи();
    Модуль_обновления_помощи_графика_52();
}

void TMainForm_grafik_piat_dva::Обновить_надпись_помощи() {
    // The caption names the action the button will perform next, so it is the opposite of the
    // current setting.
    if (QAction* a = действия_.value("Действие_показать_убрать_помощь"))
        a->setIconText(Состояние_пять_два.Настройки_графика_пять_два.Показывать_помощь_графика_52 ? "Убрать помощь"
                                                                                                  : "Показать помощь");
}

void Показать_окно_графика_пять_два(QWidget* parent) {
    // The window lives on the stack for the duration of exec(), and the return value of exec() is
    // not used.
    TMainForm_grafik_piat_dva окно(parent);
    окно.exec();
}
