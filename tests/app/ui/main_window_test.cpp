/*
 * Tests the main window's toolbar, its timer-driven state, its guide command and the checks that
 * run when the user leaves a tab. Each test builds a TMainForm over the fixture's prepared state
 * and often calls Таймер_управления_кнопкамиTimer directly so the state is applied to actions and
 * tabs at once. Actions are then looked up by object name through Действие or findChild. Dialogs
 * never block: диалоги() records each showing with its kind and text in показы and answers from
 * what ответить queued. The Открыть_документ hook is replaced by a lambda, so no desktop viewer is
 * ever started.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>

#include "core/core_state.h"
#include "core/refresh.h"
#include "app/main_window.h"
#include "source_data/ui/need_frame.h"
#include "source_data/ui/staff_frame.h"
#include "platform/ui/veto_tab_widget.h"
#include "support/test_env.h"
#include "source_data/source_data_state.h"

// The window over a first start's data (December 2025 opened).
class MainWindow : public KorvanWindowTest {
protected:
    // The window on show with its state applied once.
    static void Показать(TMainForm& w) {
        // The window is sized and shown before the tick, so the tab bars have been laid out and
        // tabRect gives a real rectangle to click.
        w.resize(1400, 850);
        w.show();
        // Calling the timer slot directly applies the state now instead of waiting for the timer
        // to fire.
        w.Таймер_управления_кнопкамиTimer();
    }
    static void Щелкнуть_вкладку(QTabWidget* набор, int i) {
        // Clicks the centre of tab i on the tab bar, as a user would, so the change takes the
        // mouse path and any check attached to leaving the current tab.
        QTest::mouseClick(набор->tabBar(), Qt::LeftButton, {}, набор->tabBar()->tabRect(i).center());
    }
};

TEST_F(MainWindow, ToolbarOrderAndShortcuts) {
    TMainForm w;
    auto* bar = w.findChild<QToolBar*>("Панель_управления");
    ASSERT_TRUE(bar);
    QStringList texts;
    // Separators become "|" so the expected string fixes both the order of the commands and where
    // each group ends.
    for (auto* a : bar->actions()) texts << (a->isSeparator() ? "|" : a->iconText());
    EXPECT_EQ(texts.join(","),
              "Выход,|,Предыдущий,Следующий,Последний,Удалить последний,Новый,|,Составить график,Очистить,|,"
              "Календарь,|,Шпаргалка,Мастер,График 7(2),|,Отменить,Вернуть,|,Показать помощь");
    EXPECT_EQ(w.Действие("Действие_составить_график")->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(w.Действие("Действие_удалить_последний_файл_с_данными")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

// On a first start the wizard's button is shown too: at 1280 pixels every
// command stands on the toolbar itself, none behind the overflow arrow.
TEST_F(MainWindow, EveryToolbarCommandShowsAt1280PixelsWithTheWizard) {
    TMainForm w;
    // At 1280 by 720 the bar also carries the wizard's button, and the test expects every command
    // to still fit.
    w.resize(1280, 720);
    w.show();
    // Waiting for exposure gives the toolbar its real geometry before anything is measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Таймер_управления_кнопкамиTimer();
    // The wizard's command must be visible, or the width check would pass with one command fewer.
    ASSERT_TRUE(w.Действие("Действие_вызов_мастера_составления_графиков")->isVisible());
    auto* bar = w.findChild<QToolBar*>("Панель_управления");
    // Lets the toolbar lay itself out again after the tick changed which actions are visible.
    QApplication::processEvents();
    QStringList скрытые;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        QWidget* кнопка = bar->widgetForAction(a);
        // A command counts as hidden when it has no widget, its widget is hidden, or the widget's
        // geometry is not fully inside the bar's rectangle.
        if (!кнопка || !кнопка->isVisible() || !bar->rect().contains(кнопка->geometry())) скрытые << a->iconText();
    }
    // Comparing the joined names with an empty string makes a failure print which commands did not
    // fit.
    EXPECT_EQ(скрытые.join(", ").toStdString(), "");
    // qt_toolbar_ext_button is the object name Qt gives the toolbar's overflow arrow, which must
    // stay hidden.
    for (auto* стрелка : bar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
        EXPECT_FALSE(стрелка->isVisible());
    // Only when KORVAN_SHOTS names a folder is a screenshot saved there; the wait lets the resized
    // window repaint first.
    if (const char* снимки = std::getenv("KORVAN_SHOTS")) {
        w.resize(1366, 740);
        QTest::qWait(200);
        w.grab().save(QString::fromLocal8Bit(снимки) + "/main-window-toolbar.png");
    }
}

TEST_F(MainWindow, TimerTickAppliesTheStateAndStatusBar) {
    Заполнить_таблицы_меток();
    // Planned, first and last month are all the same month, so there is no month before the
    // planned one and no earlier file to fall back to.
    Состояние_ядра.Планируемый_год = Состояние_ядра.Год_первого_файла = Состояние_ядра.Год_последнего_файла = 2025;
    Состояние_ядра.Планируемый_месяц = Состояние_ядра.Месяц_первого_файла = Состояние_ядра.Месяц_последнего_файла = 3;
    Состояние_ядра.Данные_текущей_группы.Режим_два_через_два = 1;
    // Policy 2 is set together with two-through-two mode so the tick's handling of that pair can
    // be checked below.
    Состояние_ядра.Данные_текущей_группы.Политика_замены_рабочих_мест = 2;
    TMainForm w;
    w.Таймер_управления_кнопкамиTimer();
    // With a one-month chain the test expects both "previous month" and "delete last file" to be
    // off.
    EXPECT_FALSE(w.Действие("Действие_предыдущий_месяц")->isEnabled());
    EXPECT_FALSE(w.Действие("Действие_удалить_последний_файл_с_данными")->isEnabled());
    // Under these inputs the tick is expected to change the replacement policy from 2 to 1.
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Политика_замены_рабочих_мест, 1);
    // Source-data tab 6 is expected to be hidden and page 2 of the main set to be disabled.
    EXPECT_FALSE(w.Набор_с_вкладками_фрейма_подготовка_исходных_данных->isTabVisible(6));
    EXPECT_FALSE(w.Набор_страниц_с_вкладками_главной_формы->isTabEnabled(2));
}

TEST_F(MainWindow, AMissingGuideIsReported) {
    TMainForm w;
    // The guide's path points into a folder that does not exist.
    w.Файл_руководства = QString::fromStdString(home() + "/нет/schpora_Korvan_Scheduler.pdf");
    bool открывали = false;
    // The hook records any attempt to open; the assignment also yields true as its return value.
    w.Открыть_документ = [&](const QUrl&) { return открывали = true; };
    w.Действие("Действие_показать_руководство_пользователя")->trigger();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    // The message names only the file, not its folder.
    EXPECT_EQ(диалоги().показы[0].текст, "Нет файла: schpora_Korvan_Scheduler.pdf");
    // A missing file is reported before any attempt to open it.
    EXPECT_FALSE(открывали);
}

TEST_F(MainWindow, TheGuideIsABuiltPdfOpenedWithTheDesktopViewer) {
    TMainForm w;
    const QString путь = w.Путь_руководства();
    QFile файл(путь);
    // On failure the path is printed, so a guide missing from the build shows where it was looked
    // for.
    ASSERT_TRUE(файл.open(QIODevice::ReadOnly)) << путь.toStdString();
    const QByteArray pdf = файл.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // Page objects, not the page tree.
    const int страниц = pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
                        pdf.count("/Type /Page/") + pdf.count("/Type /Page>");
    EXPECT_GE(страниц, 2);

    // The toolbar button and the menu command both ask the desktop to open the file.
    std::vector<QUrl> открытые;
    w.Открыть_документ = [&](const QUrl& адрес) {
        открытые.push_back(адрес);
        return true;
    };
    w.Действие("Действие_показать_руководство_пользователя")->trigger();
    ASSERT_EQ(открытые.size(), 1u);
    // The hook receives a local-file URL built from the absolute path, and a successful open shows
    // no dialog.
    EXPECT_EQ(открытые[0], QUrl::fromLocalFile(QFileInfo(путь).absoluteFilePath()));
    EXPECT_TRUE(диалоги().показы.empty());

    // No viewer: the user is told what to install.
    w.Открыть_документ = [](const QUrl&) { return false; };
    w.Действие("Действие_показать_руководство_пользователя")->trigger();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст,
              "На Вашем компьютере не установлена программа для просмотра pdf-файлов. Установите бесплатную "
              "программу Adobe Reader X.");
}

TEST_F(MainWindow, PageChangesActivateTheShownTabOnce) {
    TMainForm w;
    w.show();
    w.Набор_с_вкладками_фрейма_подготовка_исходных_данных->setCurrentIndex(5);
    // Changing the source-data tab alone updates the name of the current tab.
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Таблица доступности");
    w.Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(5);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Печать для сотрудников");
    // Switching the main page makes its shown tab the current one and marks that tab as filled.
    EXPECT_EQ(Состояние_ядра.Вкладка_заполнена, 1);
}

TEST_F(MainWindow, TabChangeVetoKeepsThePage) {
    // Checked on its own, outside a main window: the callback gets the target index before the
    // change and decides whether it happens.
    platform::VetoTabWidget tabs;
    tabs.addTab(new QWidget, "a");
    tabs.addTab(new QWidget, "b");
    tabs.show();
    bool allow = false;
    int asked = 0;
    tabs.setAllowChange([&](int to) {
        ++asked;
        EXPECT_EQ(to, 1);
        return allow;
    });
    auto click = [&] {
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(1).center());
    };
    // The first click is refused, so the page stays at index 0.
    click();
    EXPECT_EQ(tabs.currentIndex(), 0);
    allow = true;
    click();
    EXPECT_EQ(tabs.currentIndex(), 1);
    // The callback is asked once per click, two clicks in all.
    EXPECT_EQ(asked, 2);
}

TEST_F(MainWindow, LeavingATabRunsItsAnalysisAndCanKeepTheUser) {
    Состояние_ядра.Данные_текущей_группы.Политика_замены_рабочих_мест = 2;  // no employee has a main workplace yet
    TMainForm w;
    w.resize(1400, 850);
    w.show();
    w.Таймер_управления_кнопкамиTimer();
    auto* набор = w.Набор_с_вкладками_фрейма_подготовка_исходных_данных;
    набор->setCurrentIndex(6);
    ASSERT_EQ(Состояние_ядра.Название_текущей_вкладки, "Таблица главных рабочих мест");
    auto нажать_первую = [&] {
        QTest::mouseClick(набор->tabBar(), Qt::LeftButton, {}, набор->tabBar()->tabRect(0).center());
    };
    // The answer is queued before the click; the analysis asks while leaving, and answer 1 keeps
    // the user on the tab.
    диалоги().ответить(1);  // "Приступить к исправлению"
    нажать_первую();
    // The analysis vetoed the change, and exactly one dialog with choices was shown.
    EXPECT_EQ(набор->currentIndex(), 6);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение_с_вариантами);
    // Answer 0 lets the user go, and the first tab becomes current.
    диалоги().ответить(0);  // "Оставить как есть"
    нажать_первую();
    EXPECT_EQ(набор->currentIndex(), 0);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Время работы организации");
}

TEST_F(MainWindow, LeavingTheStaffCountTabWithAnEmptyFieldShowsTheErrorAndKeepsTheTab) {
    TMainForm w;
    Показать(w);
    auto* набор = w.Набор_с_вкладками_фрейма_подготовка_исходных_данных;
    набор->setCurrentIndex(3);
    ASSERT_EQ(Состояние_ядра.Название_текущей_вкладки, "Количество сотрудников");
    // An empty vacation-duration field makes the staff-count tab's check fail when the user leaves
    // the tab.
    w.Frame_vkladki_kolichestvo_sotrudnikov1->Область_ввода_продолжительность_отпуска->clear();
    // Counting the earlier showings lets the assertions look only at what this click adds.
    const std::size_t показано = диалоги().показы.size();
    Щелкнуть_вкладку(набор, 0);
    EXPECT_EQ(набор->currentIndex(), 3);
    ASSERT_EQ(диалоги().показы.size(), показано + 1);
    EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы.back().текст, "Введите продолжительность отпуска.");
}

TEST_F(MainWindow, TheNeedAnalysisSendsTheUserBackWithTheMarkingButtonEnabled) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // Need already marked by template and no new template: the marking button starts out disabled.
    м.Потребность_размечена_по_шаблону = 1;
    Состояние_исходных_данных.Создан_новый_шаблон = 0;
    TMainForm w;
    Показать(w);
    auto* набор = w.Набор_с_вкладками_фрейма_подготовка_исходных_данных;
    набор->setCurrentIndex(2);
    ASSERT_EQ(Состояние_ядра.Название_текущей_вкладки, "Потребность в сотрудниках");
    auto* кнопка = w.Frame_vkladki_potrebnost_v_sotrudnikah1->Кнопка_разметить_таблицу_потребности_в_сотрудниках_по_шаблону;
    ASSERT_FALSE(кнопка->isEnabled());
    // Setting the flag after the fill makes the leaving analysis see a template that changed.
    Состояние_исходных_данных.Создан_новый_шаблон = 1;  // a template edited since the fill
    диалоги().ответить(1);    // "Приступить к исправлению"
    Щелкнуть_вкладку(набор, 0);
    EXPECT_EQ(набор->currentIndex(), 2);
    // The analysis clears the marked flag and keeps the tab; the button turns on only at the next
    // tick.
    EXPECT_EQ(м.Потребность_размечена_по_шаблону, 0);
    w.Таймер_управления_кнопкамиTimer();
    EXPECT_TRUE(кнопка->isEnabled());
}

TEST_F(MainWindow, LeavingTheShiftNumberTabWithDaysUnderReplacementWarnsBeforeThePageChanges) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.График_составлен = 1;
    Состояние_ядра.Последний_месяц_составлен = 1;
    // The group has days under replacement, and cell [1][3] holds shift number 1 with availability
    // 2.
    м.Есть_дни_под_замену = 1;
    м.Матрица_номеров_смен[1][3] = 1;
    м.Матрица_доступности[1][3] = 2;  // under replacement, nobody found yet
    TMainForm w;
    Показать(w);
    w.Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(2);
    auto* набор = w.Набор_с_вкладками_фрейма_результаты_расчета;
    набор->setCurrentIndex(0);
    ASSERT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами смен");
    // Records the page on show when each dialog shows.
    struct Запись_страницы : Сценарий_диалогов {
        QTabWidget* набор = nullptr;
        std::vector<int> страницы;
        // Records the current page at the moment each dialog shows, then calls the base so kind
        // and text are still recorded.
        void показать(Вид_диалога вид, Ответ_по_умолчанию по_умолчанию) override {
            страницы.push_back(набор->currentIndex());
            Сценарий_диалогов::показать(вид, по_умолчанию);
        }
    };
    auto запись = std::make_shared<Запись_страницы>();
    запись->набор = набор;
    // From here on, dialogs go to this recorder instead of the fixture's default.
    Установить_диалоги(запись);
    Щелкнуть_вкладку(набор, 1);
    ASSERT_EQ(запись->показы.size(), 1u);
    EXPECT_EQ(запись->показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(запись->показы[0].текст, "Еще остались сотрудники для которых не подобрана замена.");
    // Page 0 at showing time proves the warning came before the change, and index 1 afterwards
    // proves a plain warning does not veto it.
    EXPECT_EQ(запись->страницы, std::vector<int>{0}) << "asked before the change";
    EXPECT_EQ(набор->currentIndex(), 1) << "the warning does not keep the page";
}

TEST_F(MainWindow, AtTheChainsLastMonthOnlyTheToolbarButtonIsOffAndTheCommandExplains) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.График_составлен = 1;
    Состояние_ядра.Последний_месяц_составлен = 1;
    // Month 120 of the chain: the menu command stays enabled while the toolbar's own action is
    // turned off.
    м.Номер_месяца_в_цепочке = 120;
    TMainForm w;
    w.Таймер_управления_кнопкамиTimer();
    auto* команда = w.Действие("Действие_новый_месяц");
    // The toolbar button is a separate QAction, so the two can differ in being enabled.
    auto* кнопка = w.findChild<QAction*>("Кнопка_новый_месяц");
    ASSERT_TRUE(кнопка);
    EXPECT_TRUE(команда->isEnabled());
    EXPECT_FALSE(кнопка->isEnabled());
    const auto год = Состояние_ядра.Год_последнего_файла, месяц = Состояние_ядра.Месяц_последнего_файла;
    // Earlier showings are cleared, so the single expected showing is the command's own message.
    диалоги().показы.clear();
    команда->trigger();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
    // After the information message the last file's year and month are unchanged, so no new month
    // was made.
    EXPECT_EQ(Состояние_ядра.Год_последнего_файла, год);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, месяц);

    // At month 119 the next tick turns the toolbar button back on.
    м.Номер_месяца_в_цепочке = 119;
    w.Таймер_управления_кнопкамиTimer();
    EXPECT_TRUE(кнопка->isEnabled());
}
