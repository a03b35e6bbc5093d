/*
 * The program's main window builds its named commands, the menus and toolbar, and six pages of
 * tabs with their frames, and keeps them in step with the shared state in Состояние_ядра and
 * Состояние_исходных_данных. Every command runs through Защищенно under its own name. A 250 ms
 * timer recomputes, from global inputs, which commands, pages and status texts are enabled,
 * visible or shown, and applies the result. Page changes are guarded: before a page is left, the
 * tab analysis may refuse the change or send the user elsewhere, and a flag keeps that redirect
 * from being analysed again. After a change, the check and fill flags reset and the new page is
 * activated. Month, group, restore and schedule commands pass the work to free functions together
 * with Действия_главного_окна callbacks, which move the window to the first pages or to the
 * results.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/qt_russian.h"
#include "core/control_state.h"
#include "core/restore_data.h"
#include "core/ui/archive_windows.h"
#include "core/ui/groups_forms.h"
#include "source_data/planning_days.h"
#include "core/dialogs.h"
#include "platform/exception_reporter.h"
#include "core/refresh.h"
#include "core/resources.h"
#include "core/help_commands.h"
#include "platform/ui/ui_text.h"
#include "source_data/month_setup.h"
#include "core/remembered_schedule.h"
#include "core/ui/help_windows.h"
#include "core/ui/merge_form.h"
#include "core/startup_sequence.h"
#include "core/tabs.h"
#include "core/ui/placeholder_frame.h"
#include "core/ui/tab_frame.h"
#include "results/ui/result_containers.h"
#include "results/ui/shift_numbers_frame.h"
#include "plan_execution/ui/additional_shift_dialogs.h"
#include "plan_execution/ui/journal_frame.h"
#include "plan_execution/ui/replacement_frame.h"
#include "plan_execution/ui/time_sheet_frame.h"
#include "plan_execution/ui/withdrawal_frame.h"
#include "plan_execution/ui/work_time_frame.h"
#include "source_data/correction_cascade.h"
#include "source_data/tab_analyses.h"
#include "source_data/ui/availability_frame.h"
#include "source_data/ui/calendar_form.h"
#include "source_data/ui/check_frame.h"
#include "source_data/ui/competence_frame.h"
#include "source_data/ui/main_workplaces_frame.h"
#include "source_data/ui/need_frame.h"
#include "source_data/ui/workplaces_frame.h"
#include "source_data/ui/optimal_count_form.h"
#include "source_data/ui/org_hours_frame.h"
#include "source_data/ui/staff_frame.h"
#include "computation/exchange_client.h"
#include "computation/ui/seven_day_form.h"
#include "computation/ui/solve_form.h"
#include "computation/ui/wizard_form.h"
#include "five_two/ui/five_two_window.h"
#include "platform/ui/veto_tab_widget.h"
#include "plan_execution/ui/params_frames.h"
#include "core/core_state.h"
#include "source_data/source_data_state.h"

namespace {

const char* const kCaption =
    "Korvan: Scheduler ― Программа составления  нестандартных и оптимальных графиков работы персонала";
}  // namespace

// Actions are created first, because the menus, the toolbar and Применить_состояние look them up
// by name in действия_, and a missing name yields a null pointer. The tabs come after the toolbar.
TMainForm::TMainForm(Настройки_архива настройки_архивирования, QWidget* parent)
    : QMainWindow(parent), Настройки_архивирования(std::move(настройки_архивирования)) {
    setWindowTitle(QString::fromUtf8(kCaption));
    Создать_действия();
    Создать_меню_и_панель();
    Создать_вкладки();

    auto* строка = statusBar();
    // Three status panels with minimum widths; only the middle one, given stretch 1, grows with
    // the window.
    const int ширины[3] = {300, 440, 50};
    for (int i = 0; i < 3; ++i) {
        панель_состояния_[i] = new QLabel(this);
        панель_состояния_[i]->setMinimumWidth(ширины[i]);
        строка->addWidget(панель_состояния_[i], i == 1 ? 1 : 0);
    }
    // The third panel tells a stand-in from the planner's data.
    панель_состояния_[2]->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    панель_состояния_[2]->setContentsMargins(0, 0, 12, 0);

    // The timer runs for the window's whole life and first fires 250 ms after start. showEvent
    // also calls its handler once directly, before the group's pages are opened.
    Таймер_управления_кнопками = new QTimer(this);
    Таймер_управления_кнопками->setInterval(250);
    connect(Таймер_управления_кнопками, &QTimer::timeout, this, &TMainForm::Таймер_управления_кнопкамиTimer);
    Таймер_управления_кнопками->start();
}

TMainForm::~TMainForm() = default;

// Wraps the member handler in a lambda bound to this and passes it on to the std::function
// overload, so both overloads build actions the same way.
QAction* TMainForm::Добавить_действие(const QString& имя, const QString& текст, const QString& кнопка,
                                       const QKeySequence& клавиши, void (TMainForm::*обработчик)()) {
    return Добавить_действие(имя, текст, кнопка, клавиши, std::function<void()>([this, обработчик] {
                                 (this->*обработчик)();
                             }));
}

// Creates an action owned by the window and files it in действия_ under имя; a second action of
// the same name replaces the entry. The toolbar caption is кнопка, or the full текст when кнопка
// is empty, and the tooltip is always текст.
QAction* TMainForm::Добавить_действие(const QString& имя, const QString& текст, const QString& кнопка,
                                       const QKeySequence& клавиши, std::function<void()> обработчик) {
    auto* a = new QAction(текст, this);
    a->setObjectName(имя);
    if (!клавиши.isEmpty()) a->setShortcut(клавиши);
    a->setIconText(кнопка.isEmpty() ? текст : кнопка);
    a->setToolTip(текст);
    // The handler and the name are captured by value, so the label passed to Защищенно stays valid
    // after this function returns.
    connect(a, &QAction::triggered, this, [обработчик = std::move(обработчик), имя] {
        Защищенно(имя.toStdString().c_str(), [&] { обработчик(); });
    });
    действия_.insert(имя, a);
    return a;
}

// Each command gets a name, a menu text, a toolbar caption, a shortcut and a handler. The names
// are the keys that the menus, the toolbar, Применить_состояние and Обновить_надпись_помощи use,
// so renaming one means changing it everywhere. Icons come from the current style.
void TMainForm::Создать_действия() {
    using K = QKeySequence;
    auto* st = style();
    Добавить_действие("Действие_группы_сотрудников", "Группы сотрудников", {}, {},
                      &TMainForm::Действие_группы_сотрудниковExecute);
    Добавить_действие("Действие_предыдущий_месяц", "Перейти к предыдущему месяцу", "Предыдущий",
                      K(Qt::CTRL | Qt::Key_F9), &TMainForm::Действие_предыдущий_месяцExecute)
        ->setIcon(st->standardIcon(QStyle::SP_ArrowBack));
    Добавить_действие("Действие_следующий_месяц", "Перейти к следующему месяцу", "Следующий",
                      K(Qt::CTRL | Qt::Key_F12), &TMainForm::Действие_следующий_месяцExecute)
        ->setIcon(st->standardIcon(QStyle::SP_ArrowForward));
    Добавить_действие("Действие_последний_месяц", "Перейти к последнему месяцу", "Последний",
                      K(Qt::CTRL | Qt::Key_F5), &TMainForm::Действие_последний_месяцExecute)
        ->setIcon(st->standardIcon(QStyle::SP_MediaSkipForward));
    Добавить_действие("Действие_удалить_последний_файл_с_данными", "Удалить последний месяц", "Удалить последний",
                      K(Qt::CTRL | Qt::Key_Delete), &TMainForm::Действие_удалить_последний_файл_с_даннымиExecute)
        ->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    Добавить_действие("Действие_новый_месяц", "Начать новый месяц", "Новый", K(Qt::CTRL | Qt::Key_Insert),
                      &TMainForm::Действие_новый_месяцExecute)
        ->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    Добавить_действие("Действие_экспорт_данных", "Экспорт данных (XML)", {}, {}, &TMainForm::Действие_экспорт_данныхExecute);
    Добавить_действие("Действие_импорт_данных", "Импорт данных (XML)", {}, {}, &TMainForm::Действие_импорт_данныхExecute);
    Добавить_действие("Действие_архивация_данных", "Архивирование данных", {}, {},
                      &TMainForm::Действие_архивация_данныхExecute);
    Добавить_действие("Действие_восстановление_данных", "Восстановление данных", {}, {},
                      &TMainForm::Действие_восстановление_данныхExecute);
    Добавить_действие("Действие_выход_из_программы", "Выход", "Выход", K(Qt::ALT | Qt::Key_F4),
                      &TMainForm::Действие_выход_из_программыExecute)
        ->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
    Добавить_действие("Действие_составить_график", "Составить график", "Составить график", K(Qt::Key_F9),
                      &TMainForm::Действие_составить_графикExecute)
        ->setIcon(st->standardIcon(QStyle::SP_MediaPlay));
    Добавить_действие("Действие_очистить_график", "Очистить график", "Очистить", K(Qt::SHIFT | Qt::Key_F9),
                      &TMainForm::Действие_очистить_графикExecute)
        ->setIcon(st->standardIcon(QStyle::SP_DialogResetButton));
    Добавить_действие("Действие_запомнить_график", "Запомнить составленный график", {}, K(Qt::CTRL | Qt::Key_S),
                      &TMainForm::Действие_запомнить_графикExecute);
    Добавить_действие("Действие_вспомнить_грфик", "Вспомнить составленный график", {}, K(Qt::CTRL | Qt::Key_V),
                      &TMainForm::Действие_вспомнить_грфикExecute);
    // The merge form gets two callbacks: one moves the window to the results, the other disables
    // the source-data page.
    Добавить_действие("Действие_объединить_графики", "Объединить графики групп", {}, K(Qt::CTRL | Qt::Key_Return),
                      [this] {
                          Показать_форму_объединить_графики(
                              this, {[this] { На_результаты(); },
                                     [this] {
                                         Набор_страниц_с_вкладками_главной_формы->setTabEnabled(
                                             Номер_страницы(Страница_главного_окна::Подготовка_исходных_данных),
                                             false);
                                     }});
                      });
    Добавить_действие("Действие_календарь_на_планируемый_месяц", "Календарь на планируемый месяц", "Календарь",
                      K(Qt::Key_F4), &TMainForm::Действие_календарь_на_планируемый_месяцExecute)
        ->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    Добавить_действие("Действие_оптимальное_количество", "Оптимальное количество сотрудников", {}, {},
                      &TMainForm::Действие_оптимальное_количествоExecute);
    Добавить_действие("Действие_техническая_поддержка", "Техническая поддержка", {}, {},
                      [this] { Показать_форму_техническая_поддержка(this); });
    Добавить_действие("Действие_составить_график_на_7_дней", "Рассчитать классический график  на 7 дней", {}, {},
                      &TMainForm::Действие_составить_график_на_7_днейExecute);
    Добавить_действие("Действие_вызов_графика_пять_два", "Составить график 7[2] или 7[Вс+1]", "График 7(2)",
                      K(Qt::CTRL | Qt::Key_G), &TMainForm::Действие_вызов_графика_пять_дваExecute)
        ->setIcon(st->standardIcon(QStyle::SP_FileDialogListView));
    Добавить_действие("Действие_показать_окно_помощи", "Убрать / Показать помощь", "Показать помощь", K(Qt::Key_F1),
                      &TMainForm::Действие_показать_окно_помощиExecute)
        ->setIcon(st->standardIcon(QStyle::SP_DialogHelpButton));
    Добавить_действие("Действие_показать_руководство_пользователя", "Краткое руководство", "Шпаргалка",
                      K(Qt::CTRL | Qt::Key_F1), &TMainForm::Действие_показать_руководство_пользователяExecute)
        ->setIcon(st->standardIcon(QStyle::SP_FileDialogInfoView));
    Добавить_действие("Действие_показать_форму_советы", "Советы", {}, K(Qt::SHIFT | Qt::Key_F1),
                      [this] { Показать_форму_советы(this); });
    Добавить_действие("Действие_вызов_мастера_составления_графиков", "Мастер составления графиков", "Мастер",
                      K(Qt::ALT | Qt::Key_F1), &TMainForm::Действие_вызов_мастера_составления_графиковExecute)
        ->setIcon(st->standardIcon(QStyle::SP_FileDialogStart));
    Добавить_действие("Действие_о_программе", "О программе Korvan: Scheduler", {}, {},
                      [this] { Показать_форму_о_программе(this); });
    // Undo and redo call the module's functions directly, with no member handler.
    Добавить_действие("Действие_отменить", "Отменить", "Отменить", {}, [] { Модуль_действия_отменить(); })
        ->setIcon(st->standardIcon(QStyle::SP_ArrowLeft));
    Добавить_действие("Действие_вернуть", "Вернуть", "Вернуть", {}, [] { Модуль_действия_вернуть(); })
        ->setIcon(st->standardIcon(QStyle::SP_ArrowRight));
}

void TMainForm::Создать_меню_и_панель() {
    auto* меню = menuBar();
    // Adds the action filed under the name, looked up in действия_.
    auto add = [&](QMenu* m, const char* имя) { m->addAction(действия_.value(имя)); };
    auto* файл = меню->addMenu("Файл");
    add(файл, "Действие_группы_сотрудников");
    файл->addSeparator();
    for (const char* и : {"Действие_предыдущий_месяц", "Действие_следующий_месяц", "Действие_последний_месяц",
                          "Действие_удалить_последний_файл_с_данными", "Действие_новый_месяц"})
        add(файл, и);
    файл->addSeparator();
    add(файл, "Действие_экспорт_данных");
    add(файл, "Действие_импорт_данных");
    // Export and import stay in the File menu but hidden. Their handlers only show a message that
    // XML exchange is not supported.
    действия_.value("Действие_экспорт_данных")->setVisible(false);
    действия_.value("Действие_импорт_данных")->setVisible(false);
    add(файл, "Действие_архивация_данных");
    add(файл, "Действие_восстановление_данных");
    файл->addSeparator();
    add(файл, "Действие_выход_из_программы");

    auto* график = меню->addMenu("График");
    for (const char* и : {"Действие_составить_график", "Действие_очистить_график", "Действие_запомнить_график",
                          "Действие_вспомнить_грфик", "Действие_объединить_графики",
                          "Действие_календарь_на_планируемый_месяц", "Действие_оптимальное_количество"})
        add(график, и);
    auto* доп = меню->addMenu("Дополнительно");
    for (const char* и : {"Действие_техническая_поддержка", "Действие_составить_график_на_7_дней",
                          "Действие_вызов_графика_пять_два"})
        add(доп, и);
    auto* помощь = меню->addMenu("Помощь");
    for (const char* и : {"Действие_показать_окно_помощи", "Действие_показать_руководство_пользователя",
                          "Действие_показать_форму_советы", "Действие_вызов_мастера_составления_графиков",
                          "Действие_о_программе"})
        add(помощь, и);

    Панель_управления = addToolBar("Панель управления");
    Панель_управления->setObjectName("Панель_управления");
    Панель_управления->setMovable(false);
    Панель_управления->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const char* const кнопки[] = {"Действие_выход_из_программы", "|", "Действие_предыдущий_месяц",
                                  "Действие_следующий_месяц", "Действие_последний_месяц",
                                  "Действие_удалить_последний_файл_с_данными", "Действие_новый_месяц", "|",
                                  "Действие_составить_график", "Действие_очистить_график", "|",
                                  "Действие_календарь_на_планируемый_месяц", "|",
                                  "Действие_показать_руководство_пользователя",
                                  "Действие_вызов_мастера_составления_графиков", "Действие_вызов_графика_пять_два", "|",
                                  "Действие_отменить", "Действие_вернуть", "|", "Действие_показать_окно_помощи"};
    // Each "|" entry becomes a separator; the other entries are action names in toolbar order.
    for (const char* к : кнопки) {
        if (QString(к) == "|") {
            Панель_управления->addSeparator();
        } else if (QString(к) == "Действие_новый_месяц") {
            // The toolbar button has its own state: it is off at the chain's last month,
            // where the command itself explains why no new month can be started.
            QAction* команда = действия_.value(к);
            // The toolbar copy triggers the real command, so the command's own check, including
            // the chain-limit message, still runs. Применить_состояние finds the copy by its
            // object name and enables it by с.кнопка_новый, apart from the menu command.
            auto* кнопка = new QAction(команда->icon(), команда->text(), this);
            кнопка->setObjectName("Кнопка_новый_месяц");
            кнопка->setIconText(команда->iconText());
            connect(кнопка, &QAction::triggered, команда, &QAction::trigger);
            Панель_управления->addAction(кнопка);
        } else {
            Панель_управления->addAction(действия_.value(к));
        }
    }
    // Fitting comes after every button is on the toolbar, because it measures the toolbar's full
    // width.
    Уместить_панель_управления();
}

// Every command stands on the toolbar itself (none behind the overflow arrow)
// in a window 1280 pixels wide, the wizard's button included: a desktop font
// too wide for that makes the captions smaller, down to 7 points.
void TMainForm::Уместить_панель_управления() {
    // A picture smaller than the toolbar's gets a transparent margin for the
    // toolbar's size, so that its caption stands level with the others'.
    const QSize размер = Панель_управления->iconSize();
    // Icons that are null, or already at full size in width or height, are left alone. The others
    // get a padded pixmap of the toolbar's size added to them.
    for (QAction* a : Панель_управления->actions()) {
        QIcon значок = a->icon();
        const QSize есть = значок.actualSize(размер);
        if (значок.isNull() || есть.width() >= размер.width() || есть.height() >= размер.height()) continue;
        QPixmap с_полями(размер);
        с_полями.fill(Qt::transparent);
        QPainter p(&с_полями);
        p.drawPixmap((размер.width() - есть.width()) / 2, (размер.height() - есть.height()) / 2, значок.pixmap(есть));
        p.end();
        значок.addPixmap(с_полями);
        a->setIcon(значок);
    }

    constexpr int ШИРИНА = 1280 - 8;  // the window's frame and the toolbar area's margins
    QFont шрифт = Панель_управления->font();
    // The layout is invalidated before each sizeHint read, so the width reflects the font just
    // set.
    auto нужно = [this] {
        Панель_управления->layout()->invalidate();
        return Панель_управления->sizeHint().width();
    };
    // Shrinks the font by 0.5 point, or by 1 pixel for a pixel-sized font, until the toolbar fits
    // in 1272 pixels. At the floor of 7 points or 9 pixels the loop stops even if the toolbar
    // still does not fit. Example: a 9-point font tries 8.5, 8, 7.5 and 7, then stops.
    while (нужно() > ШИРИНА) {
        if (шрифт.pointSizeF() > 0) {
            if (шрифт.pointSizeF() <= 7) break;
            шрифт.setPointSizeF(шрифт.pointSizeF() - 0.5);
        } else {
            if (шрифт.pixelSize() <= 9) break;
            шрифт.setPixelSize(шрифт.pixelSize() - 1);
        }
        Панель_управления->setFont(шрифт);
    }
}

void TMainForm::Создать_вкладки() {
    // The main set of pages is a VetoTabWidget, whose changes the allow-change callback below can
    // refuse.
    auto* главный = new platform::VetoTabWidget(this);
    Набор_страниц_с_вкладками_главной_формы = главный;
    главный->setObjectName("Набор_страниц_с_вкладками_главной_формы");
    главный->setDocumentMode(true);
    setCentralWidget(главный);

    auto контейнер = [this](const char* имя) {
        auto* к = new TabContainer(this);
        к->pages()->setObjectName(имя);
        return к;
    };
    // Each container is filled with its frames right after it is made, before pages() is read
    // below and before Зарегистрировать_вкладки collects the frames.
    Frame_vkladki_podgotovka_ishodnih_dannih1 = контейнер("Набор_с_вкладками_фрейма_подготовка_исходных_данных");
    Установить_вкладки_исходных_данных();
    Frame_vkladki_proverka_ishodnih_dannih1 = new TFrame_vkladki_proverka_ishodnih_dannih(this);
    // The check page's request to delete the last month goes through the same handler as the
    // command.
    Frame_vkladki_proverka_ishodnih_dannih1->Удалить_последний_месяц = [this] {
        Действие_удалить_последний_файл_с_даннымиExecute();
    };
    Frame_vkladki_rezultati_rascheta1 = new TFrame_vkladki_rezultati_rascheta(this);
    // This must follow the creation of the results frame, because it reaches into that frame's
    // shift-number frame.
    Установить_диалоги_дополнительных_смен();
    Frame_vkladki_zameni_i_obmeni1 = контейнер("Набор_с_вкладками_фрейма_замены_и_обмены");
    Установить_вкладки_исполнения_плана();
    Frame_vkladki_izmenenie_parametrov1 = контейнер("Нобор_с_вкладками_фрейма_изменение_параметров");
    Установить_вкладки_изменения_параметров();
    Frame_vkladki_peshat_grafikov1 = new TFrame_vkladki_peshat_grafikov(this);

    Набор_с_вкладками_фрейма_подготовка_исходных_данных = Frame_vkladki_podgotovka_ishodnih_dannih1->pages();
    Набор_с_вкладками_фрейма_результаты_расчета = Frame_vkladki_rezultati_rascheta1->pages();
    Набор_с_вкладками_фрейма_замены_и_обмены = Frame_vkladki_zameni_i_obmeni1->pages();
    Нобор_с_вкладками_фрейма_изменение_параметров = Frame_vkladki_izmenenie_parametrov1->pages();
    Набор_с_вкладками_фрейма_печать_графиков = Frame_vkladki_peshat_grafikov1->pages();

    // The pages in the order of Страница_главного_окна, under its captions.
    const std::pair<QWidget*, QStyle::StandardPixmap> страницы[КОЛИЧЕСТВО_СТРАНИЦ] = {
        {Frame_vkladki_podgotovka_ishodnih_dannih1, QStyle::SP_FileDialogContentsView},
        {Frame_vkladki_proverka_ishodnih_dannih1, QStyle::SP_DialogApplyButton},
        {Frame_vkladki_rezultati_rascheta1, QStyle::SP_FileDialogDetailedView},
        {Frame_vkladki_zameni_i_obmeni1, QStyle::SP_BrowserReload},
        {Frame_vkladki_izmenenie_parametrov1, QStyle::SP_FileDialogNewFolder},
        {Frame_vkladki_peshat_grafikov1, QStyle::SP_DriveFDIcon}};
    // Entry i becomes tab i, so the array must keep the order of Страница_главного_окна, on which
    // Номер_страницы and Заголовок_страницы rely.
    for (int i = 0; i < КОЛИЧЕСТВО_СТРАНИЦ; ++i)
        главный->addTab(страницы[i].first, style()->standardIcon(страницы[i].second),
                        Заголовок_страницы(static_cast<Страница_главного_окна>(i)));

    главный->setAllowChange([this](int к) { return Главный_набор_перед_сменой(к); });
    // Leaving a source-data tab is analysed only for a group that is not merged, and only while
    // analysis is enabled (equal to 1). In every other case the change is allowed.
    Frame_vkladki_podgotovka_ishodnih_dannih1->setAllowChange([this](int) {
        return Состояние_ядра.Данные_текущей_группы.Объединенный_график || Состояние_ядра.Анализ_вкладок_разрешен != 1 || Анализ_при_уходе_с_вкладки();
    });
    Frame_vkladki_izmenenie_parametrov1->setAllowChange(
        [this](int) { return Состояние_ядра.Анализ_вкладок_разрешен != 1 || Анализ_при_уходе_с_вкладки(); });
    // Asked before the result page changes, while the tab being left is still the current one.
    Frame_vkladki_rezultati_rascheta1->setAllowChange([](int) {
        // Only a warning; the callback always returns true, so leaving the results tab is never
        // blocked.
        Защищенно("Набаор_с_вкладками_фрейма_результаты_расчетаChanging", [] { Предупреждение_о_незамененных(); });
        return true;
    });
    connect(главный, &QTabWidget::currentChanged, this, [this](int к) {
        Защищенно("Набор_страниц_с_вкладками_главной_формыChange", [&] { Главный_набор_после_смены(к); });
    });
    connect(Набор_с_вкладками_фрейма_результаты_расчета, &QTabWidget::currentChanged, this, [this] {
        Защищенно("Набаор_с_вкладками_фрейма_результаты_расчетаChange", [&] { Набор_результатов_после_смены(); });
    });
    // Changes within the other sets of tabs only refresh the help.
    for (auto* набор : {Набор_с_вкладками_фрейма_подготовка_исходных_данных, Набор_с_вкладками_фрейма_замены_и_обмены,
                        Нобор_с_вкладками_фрейма_изменение_параметров, Набор_с_вкладками_фрейма_печать_графиков})
        connect(набор, &QTabWidget::currentChanged, this, [] { Модуль_обновления_помощи(); });
    Зарегистрировать_вкладки();
}

// The source-data frames are added in tab order. The calendar form is made here as well, and the
// calendar's refresh hook reactivates it.
void TMainForm::Установить_вкладки_исходных_данных() {
    auto* к = Frame_vkladki_podgotovka_ishodnih_dannih1;
    Frame_vkladki_vremya_raboti_organizasii1 = new TFrame_vkladki_vremya_raboti_organizasii(к);
    к->addFrame(Frame_vkladki_vremya_raboti_organizasii1, Вкладка::Время_работы_организации);
    Frame_vkladki_raboshie_mesta_i_smeni1 = new TFrame_vkladki_raboshie_mesta_i_smeni(к);
    к->addFrame(Frame_vkladki_raboshie_mesta_i_smeni1, Вкладка::Рабочие_места_и_политика_замены);
    Frame_vkladki_potrebnost_v_sotrudnikah1 = new TFrame_vkladki_potrebnost_v_sotrudnikah(к);
    к->addFrame(Frame_vkladki_potrebnost_v_sotrudnikah1, Вкладка::Потребность_в_сотрудниках);
    Frame_vkladki_kolichestvo_sotrudnikov1 = new TFrame_vkladki_kolichestvo_sotrudnikov(к);
    к->addFrame(Frame_vkladki_kolichestvo_sotrudnikov1, Вкладка::Количество_сотрудников);
    Frame_vkladki_tablisa_kompetentnosti1 = new TFrame_vkladki_tablisa_kompetentnosti(к);
    к->addFrame(Frame_vkladki_tablisa_kompetentnosti1, Вкладка::Таблица_компетентности);
    Frame_vkladki_tablisa_dostupnosti1 = new TFrame_vkladki_tablisa_dostupnosti(к);
    к->addFrame(Frame_vkladki_tablisa_dostupnosti1, Вкладка::Таблица_доступности);
    Frame_vkladki_tablisa_glavnih_rabochih_mest1 = new TFrame_vkladki_tablisa_glavnih_rabochih_mest(к);
    к->addFrame(Frame_vkladki_tablisa_glavnih_rabochih_mest1, Вкладка::Таблица_главных_рабочих_мест);

    Forma_kalendar_na_planiruemiy_mesyac = new TForma_kalendar_na_planiruemiy_mesyac(this);
    Установить_обновление_календаря([this] { Forma_kalendar_na_planiruemiy_mesyac->FormActivate(); });
}

// The additional-shift dialogs behind the double click of the tab with shift numbers.
void TMainForm::Установить_диалоги_дополнительных_смен() {
    auto* с_номерами = Frame_vkladki_rezultati_rascheta1->Frame_vkladki_s_nomerami_smen1;
    // After either dialog, the shift-number frame is refilled so that it shows the changed shifts.
    auto обновить = [с_номерами] { с_номерами->refill(); };
    с_номерами->Диалог_поиска_замены = [this, обновить] { Показать_форму_сотрудники_под_замену(this, обновить); };
    с_номерами->Диалог_отмены_дополнительной_смены = [this, обновить] {
        Показать_форму_отменить_доп_смену(this, обновить);
    };
}

// The plan-execution pages. The exchange of shifts between employees is not
// part of the program: its page stays, hidden.
void TMainForm::Установить_вкладки_исполнения_плана() {
    auto* к = Frame_vkladki_zameni_i_obmeni1;
    к->addFrame(new TFrame_vkladki_zamena_zabolevshih_sotrudnikov(к), Вкладка::Замена_заболевших_сотрудников);
    const QString обмен = QStringLiteral("Поменяться сменами");
    // The placeholder takes a tab position between the sick-replacement page and the
    // workplace-replacement page, and is then hidden.
    auto* заготовка = new Заготовка_вкладки(обмен, к);
    к->addFrame(заготовка, обмен);
    к->pages()->setTabVisible(к->pages()->indexOf(заготовка), false);
    к->addFrame(new TFrame_vkladki_pereschet_grafika(к), Вкладка::Замены_на_рабочих_местах);
    к->addFrame(new TFrame_vkladki_uchet_rabochego_vremeni(к), Вкладка::Учет_рабочего_времени);
    к->addFrame(new TFrame_vkladki_tabel(к), Вкладка::Табель);
    к->addFrame(new TFrame_vkladki_gurnal_izmeneniy_grafika(к), Вкладка::Журнал_изменений_графика);
}

// The parameter-change pages.
void TMainForm::Установить_вкладки_изменения_параметров() {
    auto* к = Frame_vkladki_izmenenie_parametrov1;
    к->addFrame(new TFrame_vkladki_uvelichenie_rabochih_mest(к), Вкладка::Увеличение_рабочих_мест);
    к->addFrame(new TFrame_vkladki_umenshenie_rabochih_mest(к), Вкладка::Уменьшение_рабочих_мест);
    к->addFrame(new TFrame_vkladki_rasshirenie_shtata(к), Вкладка::Расширение_штатов);
    к->addFrame(new TFrame_vkladki_sokrashenie_shtata(к), Вкладка::Сокращение_штата);
}

// Every frame of the tab table in the refresh dispatcher: its fill (none for
// a tab that fills itself) and its help panel.
void TMainForm::Зарегистрировать_вкладки() {
    // The check frame is one TabFrame, and each container adds all of its frames; the results and
    // print frames are reached through their TabContainer base.
    QList<TabFrame*> рамки{static_cast<TabFrame*>(Frame_vkladki_proverka_ishodnih_dannih1)};
    for (auto* к : {Frame_vkladki_podgotovka_ishodnih_dannih1, static_cast<TabContainer*>(Frame_vkladki_rezultati_rascheta1),
                    Frame_vkladki_zameni_i_obmeni1, Frame_vkladki_izmenenie_parametrov1,
                    static_cast<TabContainer*>(Frame_vkladki_peshat_grafikov1)})
        рамки += к->frames();
    for (TabFrame* f : рамки) {
        const auto вкладка = Вкладка_по_ключу(f->tabName());
        // Frames whose tab name has no Вкладка are not registered.
        if (!вкладка) continue;
        std::function<void()> заполнить;
        // Tabs marked заполняется_сама get an empty fill function. The second callback shows or
        // hides the frame's help panel when the frame has one.
        if (!Описание_вкладки(*вкладка).заполняется_сама) заполнить = [f] { f->refill(); };
        Зарегистрировать_вкладку(*вкладка, заполнить, [f](bool on) {
            if (QWidget* п = f->helpPanel()) п->setVisible(on);
        });
    }
}

void TMainForm::Активировать_текущую_страницу() {
    QWidget* страница = Набор_страниц_с_вкладками_главной_формы->currentWidget();
    // Activates the container's current frame, or the frame itself when the page is a single
    // frame, then refreshes the help.
    if (auto* к = qobject_cast<TabContainer*>(страница))
        к->activateCurrent();
    else if (auto* f = qobject_cast<TabFrame*>(страница))
        f->activate();
    Модуль_обновления_помощи();
}

bool TMainForm::Главный_набор_перед_сменой(int) {
    // The first-paint counter is reset on every attempt to change the main page. The analysis runs
    // only when the change is not an analysis redirect (flag 0) and analysis is enabled.
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    if (Состояние_исходных_данных.Переход_по_анализу_вкладки == 0 && Состояние_ядра.Анализ_вкладок_разрешен == 1) return Анализ_при_уходе_с_вкладки();
    return true;
}

bool TMainForm::Анализ_при_уходе_с_вкладки() {
    bool разрешено = true;
    // When the analysis refuses and names a page, the window switches to that page, and to a frame
    // within it when one is named. The verdict returned still refuses the change that was first
    // asked for.
    Защищенно("Управление_анализом_вкладок", [&] {
        const auto итог = Управление_анализом_вкладок(Состояние_ядра.Название_текущей_вкладки, Окно_анализа_вкладок());
        разрешено = итог.разрешено;
        if (разрешено || !итог.страница) return;
        // The analysis sends the user to another page: the change it makes is not analysed again.
        Состояние_исходных_данных.Переход_по_анализу_вкладки = 1;
        auto* главный = Набор_страниц_с_вкладками_главной_формы;
        for (int i = 0; i < главный->count(); ++i)
            if (главный->tabText(i).toStdString() == *итог.страница) главный->setCurrentIndex(i);
        if (итог.вкладка)
            if (auto* к = qobject_cast<TabContainer*>(главный->currentWidget()))
                if (TabFrame* f = к->frame(*итог.вкладка)) к->pages()->setCurrentWidget(f);
    });
    return разрешено;
}

// The analyses reach the staff-count tab's edits and the need tab's marking button.
тип_Окно_анализа_вкладок TMainForm::Окно_анализа_вкладок() const {
    тип_Окно_анализа_вкладок окно;
    if (auto* ш = Frame_vkladki_kolichestvo_sotrudnikov1) {
        // The edits are read as text each time the analysis calls, so it sees their current
        // contents. A hook is left empty when its frame does not exist.
        окно.поля_количества = [ш]() -> std::optional<тип_Поля_количества_сотрудников> {
            return тип_Поля_количества_сотрудников{
                ш->Область_ввода_продолжительность_отпуска->text().toStdString(),
                ш->Область_предположительный_процент_сотрудников_на_больничном->text().toStdString(),
                ш->Область_процент_сотрудников_с_сокращенным_рабочим_временем->text().toStdString(),
                ш->Область_ввода_продолжительность_нормального_рабочего_времени->text().toStdString(),
                ш->Область_ввода_количество_сотрудников->text().toStdString()};
        };
        окно.показать_количество = [ш](const std::string& текст) {
            ш->Область_ввода_количество_сотрудников->setText(QString::fromStdString(текст));
        };
    }
    if (auto* п = Frame_vkladki_potrebnost_v_sotrudnikah1)
        окно.включить_разметку_по_шаблону = [п] { п->Включить_разметку_по_шаблону(); };
    return окно;
}

void TMainForm::Главный_набор_после_смены(int) {
    // After any change of main page, the checked, first-paint, filled and redirect flags reset
    // before the new page is activated.
    Состояние_ядра.Исходные_данные_проверены = 0;
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    Состояние_ядра.Вкладка_заполнена = 0;
    Состояние_исходных_данных.Переход_по_анализу_вкладки = 0;
    Активировать_текущую_страницу();
}

// Leaving the shift-number tab with days still under replacement only warns.
void TMainForm::Предупреждение_о_незамененных() {
    // Warns only for a group that is not merged and has days under replacement, while the current
    // tab is the shift-number tab and the availability table still holds twos.
    const auto& м = Состояние_ядра.Данные_текущей_группы;
    if (м.Есть_дни_под_замену && !м.Объединенный_график &&
        Состояние_ядра.Название_текущей_вкладки == Ключ_вкладки(Вкладка::С_номерами_смен) &&
        Еще_остались_двойки_в_таблице_доступности(м))
        Показать_предупреждение("Еще остались сотрудники для которых не подобрана замена.");
}

void TMainForm::Набор_результатов_после_смены() { Модуль_обновления_помощи(); }

void TMainForm::На_первые_страницы() {
    Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(
        Номер_страницы(Страница_главного_окна::Подготовка_исходных_данных));
    Набор_с_вкладками_фрейма_подготовка_исходных_данных->setCurrentIndex(0);
    // The current tab's name is set here explicitly, to the first source-data tab.
    Состояние_ядра.Название_текущей_вкладки = Ключ_вкладки(Вкладка::Время_работы_организации);
}

void TMainForm::На_результаты() {
    auto* главный = Набор_страниц_с_вкладками_главной_формы;
    const int результаты = Номер_страницы(Страница_главного_окна::Результаты_расчета);
    // The results page is enabled before the window moves to it.
    главный->setTabEnabled(результаты, true);
    Набор_с_вкладками_фрейма_результаты_расчета->setCurrentIndex(0);
    // When the results page is already current, setCurrentIndex would emit no change signal, so
    // the page is activated directly. Otherwise the change signal activates it through
    // Главный_набор_после_смены.
    if (главный->currentIndex() == результаты)
        Активировать_текущую_страницу();
    else
        главный->setCurrentIndex(результаты);
    Состояние_ядра.Название_текущей_вкладки = Ключ_вкладки(Вкладка::С_номерами_смен);
}

// Bundles the callbacks handed to the month and group functions. They capture this, so they must
// not outlive the window.
Действия_главного_окна TMainForm::Действия_окна() {
    Действия_главного_окна д;
    д.на_первые_страницы = [this] { На_первые_страницы(); };
    д.не_на_первой_странице = [this] { return Набор_страниц_с_вкладками_главной_формы->currentIndex() != 0; };
    д.очистить_вывод_проверки = [this] { Frame_vkladki_proverka_ishodnih_dannih1->Очистить_вывод(); };
    д.на_результаты = [this] { На_результаты(); };
    return д;
}

void TMainForm::Таймер_управления_кнопкамиTimer() {
    Защищенно("Таймер_управления_кнопкамиTimer", [&] {
        // On each tick the control state is computed from global inputs. It may reset the current
        // group's workplace replacement policy to 1 before the rest is applied.
        auto с = Расчет_состояния_управления(Входы_из_глобального_состояния());
        if (с.рм_сбросить_политику_в_1) Состояние_ядра.Данные_текущей_группы.Политика_замены_рабочих_мест = 1;
        Применить_состояние(с);
    });
}

void TMainForm::Применить_состояние(const Состояние_управления& с) {
    auto en = [&](const char* имя, bool on) {
        if (auto* a = действия_.value(имя)) a->setEnabled(on);
    };
    // The wizard command is hidden and disabled together.
    if (auto* a = действия_.value("Действие_вызов_мастера_составления_графиков")) a->setVisible(с.мастер_виден);
    en("Действие_вызов_мастера_составления_графиков", с.мастер_виден);
    en("Действие_предыдущий_месяц", с.предыдущий);
    en("Действие_следующий_месяц", с.следующий);
    en("Действие_последний_месяц", с.последний);
    en("Действие_импорт_данных", с.импорт_xml);
    en("Действие_экспорт_данных", с.экспорт_xml);
    en("Действие_запомнить_график", с.запомнить);
    en("Действие_вспомнить_грфик", с.вспомнить);
    en("Действие_составить_график", с.составить);
    en("Действие_новый_месяц", с.новый);
    // The toolbar copy of the new-month command is found by its object name and has its own
    // enabled state.
    if (auto* кнопка = findChild<QAction*>("Кнопка_новый_месяц")) кнопка->setEnabled(с.кнопка_новый);
    en("Действие_удалить_последний_файл_с_данными", с.удалить_последний);
    en("Действие_очистить_график", с.очистить);
    en("Действие_оптимальное_количество", с.оптимальное_количество);
    en("Действие_вызов_графика_пять_два", с.график_пять_два);
    en("Действие_архивация_данных", с.архивирование);
    en("Действие_восстановление_данных", с.восстановление);

    auto* главный = Набор_страниц_с_вкладками_главной_формы;
    using С = Страница_главного_окна;
    главный->setTabEnabled(Номер_страницы(С::Проверка_исходных_данных), с.вкладка_проверка);
    главный->setTabEnabled(Номер_страницы(С::Результаты_расчета), с.вкладка_результаты);
    главный->setTabEnabled(Номер_страницы(С::Исполнение_плана), с.вкладка_исполнение);
    главный->setTabEnabled(Номер_страницы(С::Изменение_параметров), с.вкладка_изменение_параметров);
    главный->setTabEnabled(Номер_страницы(С::Печать_графиков), с.вкладка_печать);
    // These tabs are hidden rather than only disabled.
    auto показать = [](QTabWidget* набор, QWidget* рамка, bool видна) {
        набор->setTabVisible(набор->indexOf(рамка), видна);
    };
    показать(Набор_с_вкладками_фрейма_подготовка_исходных_данных, Frame_vkladki_tablisa_kompetentnosti1,
             с.вкладка_компетентности_видна);
    показать(Набор_с_вкладками_фрейма_подготовка_исходных_данных, Frame_vkladki_tablisa_glavnih_rabochih_mest1,
             с.вкладка_главных_мест_видна);
    показать(Набор_с_вкладками_фрейма_результаты_расчета,
             Frame_vkladki_rezultati_rascheta1->Frame_grafik_s_nomerami_dopolnitelnih_smen1,
             с.вкладка_дополнительных_смен_видна);

    // Each source-data frame applies its own part of the same state.
    Frame_vkladki_proverka_ishodnih_dannih1->Кнопка_проверить_исходные_данные->setEnabled(с.кнопка_проверить);
    Frame_vkladki_vremya_raboti_organizasii1->Применить_состояние_управления(с);
    Frame_vkladki_raboshie_mesta_i_smeni1->Применить_состояние_управления(с);
    Frame_vkladki_potrebnost_v_sotrudnikah1->Применить_состояние_управления(с);
    Frame_vkladki_kolichestvo_sotrudnikov1->Применить_состояние_управления(с);
    Frame_vkladki_tablisa_kompetentnosti1->Применить_состояние_управления(с);
    Frame_vkladki_tablisa_dostupnosti1->Применить_состояние_управления(с);
    Frame_vkladki_tablisa_glavnih_rabochih_mest1->Применить_состояние_управления(с);

    панель_состояния_[0]->setText(Текст(с.строка_состояния_0));
    панель_состояния_[1]->setText(Текст(с.строка_состояния_1));
    панель_состояния_[2]->setText(Текст(с.строка_состояния_2));
}

void TMainForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Setup runs on the first show only; later shows call just the base handler.
    if (показано_) return;
    показано_ = true;
    // Order: reset the counter, apply the control state at once, open the group's pages by whether
    // Показ_главного_окна reports a merged group, then update the help caption.
    Защищенно("FormShow", [&] {
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        Таймер_управления_кнопкамиTimer();
        Открыть_страницы_группы(Показ_главного_окна());
        Обновить_надпись_помощи();
    });
}

void TMainForm::Открыть_страницы_группы(bool объединенная) {
    auto* главный = Набор_страниц_с_вкладками_главной_формы;
    if (объединенная) {
        // The merged pseudo-group has no source data of its own: it opens on the
        // results, shown before the pages before them are disabled so the
        // current page never passes through the check page.
        На_результаты();
        Закрыть_страницы_исходных_данных();
        return;
    }
    главный->setTabEnabled(Номер_страницы(Страница_главного_окна::Подготовка_исходных_данных), true);
    // The window moves to the first pages only when it is not already on the first source-data
    // tab. The tab name is then set and the page activated explicitly, because no change signal
    // may have fired.
    if (главный->currentIndex() != Номер_страницы(Страница_главного_окна::Подготовка_исходных_данных) ||
        Набор_с_вкладками_фрейма_подготовка_исходных_данных->currentIndex() != 0) {
        На_первые_страницы();
    }
    Состояние_ядра.Название_текущей_вкладки = Ключ_вкладки(Вкладка::Время_работы_организации);
    Активировать_текущую_страницу();
}

void TMainForm::Закрыть_страницы_исходных_данных() {
    auto* главный = Набор_страниц_с_вкладками_главной_формы;
    главный->setTabEnabled(Номер_страницы(Страница_главного_окна::Подготовка_исходных_данных), false);
    главный->setTabEnabled(Номер_страницы(Страница_главного_окна::Проверка_исходных_данных), false);
}

void TMainForm::closeEvent(QCloseEvent* e) {
    Защищенно("FormClose", [&] {
        // An exchange task still running keeps the program until it has ended.
        if (Задач_обмена_выполняется() > 0 || !Запрос_закрытия_главного_окна()) {
            e->ignore();
            return;
        }
        // A save that failed (told) may keep the program open at the planner's word.
        if (!Закрытие_главного_окна()) {
            e->ignore();
            return;
        }
        // The close is accepted only after the running-task check, the close request and the save
        // have all passed.
        e->accept();
    });
}

void TMainForm::Обновить_надпись_помощи() {
    if (auto* a = действия_.value("Действие_показать_окно_помощи")) {
        // The help command's caption depends on the support record, and the menu text follows the
        // toolbar caption.
        a->setIconText(Текст(Надпись_команды_помощи(Состояние_ядра.Запись_поддержки_каталога)));
        a->setText(a->iconText());
    }
}

void TMainForm::Не_готово() {}

void TMainForm::Действие_группы_сотрудниковExecute() {
    // Another group's month may replace the open one: a month whose save
    // failed (the reason was shown) keeps the planner in it.
    if (!Сохранить_перед_уходом_из_месяца()) return;
    // Filling and analysis stay off while the groups dialog is open, so page changes it causes are
    // not analysed. Afterwards both are set to 1, whatever they were before.
    Состояние_ядра.Вкладка_заполнена = 0;
    Состояние_ядра.Анализ_вкладок_разрешен = 0;
    auto* главный = Набор_страниц_с_вкладками_главной_формы;
    Действия_главного_окна д = Действия_окна();
    // This first-pages callback also re-enables the source-data page, which a merged group may
    // have disabled.
    д.на_первые_страницы = [this, главный] {
        главный->setTabEnabled(Номер_страницы(Страница_главного_окна::Подготовка_исходных_данных), true);
        На_первые_страницы();
    };
    // The merged pseudo-group has no source data of its own: it opens on the results.
    // The results page is shown first, so disabling the pages before it never
    // passes the current page through the check page (which would start a check).
    д.на_результаты = [this] {
        На_результаты();
        Закрыть_страницы_исходных_данных();
    };
    TForma_gruppi_sotrudnikov форма(std::move(д), this);
    форма.exec();
    Состояние_ядра.Анализ_вкладок_разрешен = 1;
    Состояние_ядра.Вкладка_заполнена = 1;
}

void TMainForm::Действие_архивация_данныхExecute() {
    TMainFofm_arhivirovanie окно(Настройки_архивирования, this);
    окно.exec();
}

void TMainForm::Действие_восстановление_данныхExecute() {
    // The dialog opens where an archive would be.
    QFileDialog поиск(this, "Окно поиска архивного файла", QString::fromStdString(Папка_поиска_архива(Настройки_архивирования)),
                      "Архивный файл (*.zip)");
    поиск.setFileMode(QFileDialog::ExistingFile);
    Настроить_диалог_выбора_файла(поиск);
    // An empty string when the dialog is cancelled or nothing is selected.
    const QString файл = поиск.exec() == QDialog::Accepted && !поиск.selectedFiles().isEmpty()
                             ? поиск.selectedFiles().constFirst()
                             : QString();
    // Called even with an empty name, so the version check runs after a cancelled dialog too.
    Восстановить_из_архива(файл);
}

void TMainForm::Восстановить_из_архива(const QString& файл) {
    // Only a file that passes the archive check opens the restore dialog, whose callback rereads
    // the data. When the dialog asks for the program to end, the event loop is told to exit.
    if (!файл.isEmpty() && Проверить_архив_для_восстановления(файл.toStdString(), Настройки_архивирования)) {
        TMainForm_vosstanovlenie окно(файл.toStdString(), [this] { return После_восстановления_данных(); },
                                      Настройки_архивирования, this);
        окно.exec();
        if (окно.Завершить_программу) {
            QCoreApplication::exit(0);
            return;
        }
    }
    // In every case the version check then decides: exit, refresh after data created anew, or
    // nothing.
    switch (Проверка_версии_после_восстановления()) {
        case Итог_проверки_версии::Завершить: QCoreApplication::exit(0); return;
        case Итог_проверки_версии::Данные_созданы_заново: После_чтения_новых_данных(); return;
        case Итог_проверки_версии::Версия_подходит: return;
    }
}

bool TMainForm::После_восстановления_данных() {
    // Returns false when the restored data cannot be read, so the restore dialog learns of it, and
    // skips the refresh.
    if (!Прочитать_данные_после_восстановления()) return false;
    После_чтения_новых_данных();
    return true;
}

void TMainForm::После_чтения_новых_данных() {
    Расчетное_КДП_и_расчетный_ТМПС();
    // The data read are new: the tab being left is not analysed against them.
    const u8 анализ = Состояние_ядра.Анализ_вкладок_разрешен;
    Состояние_ядра.Анализ_вкладок_разрешен = 0;
    Состояние_ядра.Вкладка_заполнена = 0;
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    Таймер_управления_кнопкамиTimer();
    Открыть_страницы_группы(Текущая_группа_объединенная());
    Обновить_надпись_помощи();
    Состояние_ядра.Вкладка_заполнена = 1;
    Состояние_ядра.Анализ_вкладок_разрешен = анализ;
}

void TMainForm::Действие_запомнить_графикExecute() {
    if (Запомнить_составленный_график()) Показать_информацию("Текущий составленный график успешно запомнен.");
}

void TMainForm::Действие_вспомнить_грфикExecute() {
    // The callback moves the window to the results. The restored flag is read and cleared here,
    // then the images are refreshed and the message is shown.
    Вспомнить_составленный_грфик([this] { На_результаты(); });
    if (Состояние_ядра.Запомненный_график_восстановлен) {
        Состояние_ядра.Запомненный_график_восстановлен = 0;
        Обновление_изображений();
        Показать_информацию("Ранее составленный график успешно восстановлен.");
    }
}

void TMainForm::Действие_календарь_на_планируемый_месяцExecute() {
    Forma_kalendar_na_planiruemiy_mesyac->show();
    Forma_kalendar_na_planiruemiy_mesyac->raise();
}

void TMainForm::Действие_оптимальное_количествоExecute() { Показать_форму_оптимального_количества_сотрудников(this); }

void TMainForm::Действие_экспорт_данныхExecute() {
    Показать_простое_сообщение("В данной версии программы Korvan: Scheduler экспорт данных в формат XML еще не поддерживается ...");
}

void TMainForm::Действие_импорт_данныхExecute() {
    Показать_простое_сообщение("В данной версии программы Korvan: Scheduler импорт данных из формата XML еще не поддерживается ...");
}

void TMainForm::Действие_выход_из_программыExecute() { close(); }

void TMainForm::Действие_показать_окно_помощиExecute() {
    Переключить_показ_помощи(Состояние_ядра.Запись_поддержки_каталога);
    Модуль_обновления_помощи();
    Обновить_надпись_помощи();
}

QString TMainForm::Путь_руководства() const {
    // A set Файл_руководства wins. Otherwise the manual beside the program is used, falling back
    // to the current directory's path even when that file is missing; the caller then reports it.
    if (!Файл_руководства.isEmpty()) return Файл_руководства;
    const QString файл = QStringLiteral("user_manual/schpora_Korvan_Scheduler.pdf");
    const QString рядом = QDir(Папка_программы()).filePath(файл);
    return QFile::exists(рядом) ? рядом : QDir::current().filePath(файл);
}

void TMainForm::Действие_показать_руководство_пользователяExecute() {
    const QString путь = Путь_руководства();
    if (!QFile::exists(путь)) {
        Показать_информацию("Нет файла: schpora_Korvan_Scheduler.pdf");
        return;
    }
    const QUrl адрес = QUrl::fromLocalFile(QFileInfo(путь).absoluteFilePath());
    // Открыть_документ, when set, opens the file instead of QDesktopServices::openUrl.
    const bool открыт = Открыть_документ ? Открыть_документ(адрес) : QDesktopServices::openUrl(адрес);
    if (!открыт)
        Показать_информацию("На Вашем компьютере не установлена программа для просмотра pdf-файлов. Установите "
                            "бесплатную программу Adobe Reader X.");
}

void TMainForm::Действие_предыдущий_месяцExecute() { Перейти_к_предыдущему_месяцу(Действия_окна()); }
void TMainForm::Действие_следующий_месяцExecute() { Перейти_к_следующему_месяцу(Действия_окна()); }
void TMainForm::Действие_последний_месяцExecute() { Перейти_к_последнему_месяцу(Действия_окна()); }
void TMainForm::Действие_удалить_последний_файл_с_даннымиExecute() { Удалить_последний_месяц(Действия_окна()); }

namespace {
Действия_установки_месяца Действия_установки(const Действия_главного_окна& д) {
    // Only the callbacks that clear the check output and move to the first pages are passed on.
    return Действия_установки_месяца{д.очистить_вывод_проверки, д.на_первые_страницы};
}
}  // namespace

void TMainForm::Действие_новый_месяцExecute() {
    // At or beyond МЕСЯЦЕВ_ЦЕПОЧКИ months in the chain, the command only explains and stops.
    if (Состояние_ядра.Данные_текущей_группы.Номер_месяца_в_цепочке >= МЕСЯЦЕВ_ЦЕПОЧКИ) {
        Показать_информацию("Для этой группы уже составлено предельное количество месяцев (" +
                            std::to_string(МЕСЯЦЕВ_ЦЕПОЧКИ) + "). Новый месяц начать нельзя.");
        return;
    }
    Начать_новый_месяц(Действия_установки(Действия_окна()));
}
void TMainForm::Действие_очистить_графикExecute() { Очистить_график(Действия_установки(Действия_окна())); }
void TMainForm::Действие_составить_графикExecute() {
    Показать_форму_решения(this, [this] { На_результаты(); });
    // The images are refreshed after the solve form returns, whatever it did.
    Обновление_изображений();
}
void TMainForm::Действие_составить_график_на_7_днейExecute() { Показать_форму_графика_на_7_дней(this); }
void TMainForm::Действие_вызов_графика_пять_дваExecute() { Показать_окно_графика_пять_два(this); }

void TMainForm::Действие_вызов_мастера_составления_графиковExecute() {
    Показать_мастер_составления_графиков(this, [this] { На_первые_страницы(); }, [this] { На_результаты(); });
    Обновление_изображений();
}

std::unique_ptr<QMainWindow> Создать_главное_окно(const Настройки_архива& настройки_архивирования) {
    // The window is made without a parent and returned as a QMainWindow. The constructor takes its
    // own copy of the archive settings.
    return std::make_unique<TMainForm>(настройки_архивирования);
}
