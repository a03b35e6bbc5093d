// The main window on a laptop screen. With every page shown and filled (the
// first start's month checked and composed by the real service, the time
// sheet built) the window asks for no more than 1280 x 700, and at 1280 x 720
// every grid's header texts fit their columns in the grid's own font.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QTabWidget>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "app/main_window.h"
#include "computation/exchange_client.h"
#include "computation/ui/seven_day_form.h"
#include "computation/ui/solve_form.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"
#include "core/ui/tab_frame.h"
#include "plan_execution/ui/time_sheet_frame.h"
#include "platform/clock.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/veto_tab_widget.h"
#include "support/service_fixture.h"
#include "source_data/ui/calendar_form.h"
#include "source_data/ui/check_frame.h"
#include "source_data/ui/optimal_count_form.h"
#include "support/test_env.h"

namespace {

// Runs each test beside a running service, with today fixed for the whole test.
class WindowLayout : public KorvanWithServiceTest {
protected:
    void SetUp() override {
        KorvanWithServiceTest::SetUp();
        platform::set_today([] { return platform::Date{2025, 12, 15}; });
    }
    void TearDown() override {
        // The fixed day set in SetUp is cleared before the base teardown, so it does not reach
        // later tests.
        platform::set_today({});
        KorvanWithServiceTest::TearDown();
    }

    // Checks the open month on the check page and composes it.
    static void Проверить_и_составить(TMainForm& окно) {
        // Page 1 of the main tab set holds the check frame.
        окно.Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(1);
        auto* проверка = окно.Frame_vkladki_proverka_ishodnih_dannih1;
        QTest::mouseClick(проверка->Кнопка_проверить_исходные_данные, Qt::LeftButton);
        проверка->Дождаться_окончания_проверки();
        ASSERT_TRUE(QTest::qWaitFor([] { return Состояние_ядра.Исходные_данные_проверены == 1; }, 10000));
        // Calling the button-control timer handler by hand lets the window act on the checked
        // state at once, without waiting for the timer before composing.
        окно.Таймер_управления_кнопкамиTimer();
        // The compose action opens the solve form modally, and trigger() does not return until it
        // closes. The queued lambda therefore runs inside that form's event loop and drives it: it
        // clicks solve, waits up to 30 s for the exchange to end, waits for the task and closes
        // the form. An ASSERT in the lambda only leaves the lambda, so the check after trigger()
        // is what catches a failed composition.
        QTimer::singleShot(0, [] {
            auto* форма = qobject_cast<TForm_problem*>(QApplication::activeModalWidget());
            ASSERT_TRUE(форма);
            QTest::mouseClick(форма->Кнопка_решить_задачу, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !форма->Идет_связь(); }, 30000));
            форма->Дождаться_задачи();
            форма->Кнопка_закрой_меняClick();
        });
        окно.Действие("Действие_составить_график")->trigger();
        ASSERT_EQ(Состояние_ядра.Данные_текущей_группы.График_составлен, 1);
    }

    // Every header text (header rows and header columns) of the grids on
    // show that its column cannot hold, as "page: column c: text".
    static QStringList Обрезанные_заголовки(QWidget* страница, const QString& где) {
        QStringList обрезанные;
        for (ColorGrid* g : страница->findChildren<ColorGrid*>()) {
            if (!g->isVisible()) continue;
            // The code relies on findChildren returning the grid's views in the order corner, top,
            // left, body; only the first two are used for widths.
            const QList<QTableView*> виды = g->findChildren<QTableView*>();  // corner, top, left, body
            const QFontMetrics fm(g->font());
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c) {
                    // Only header cells are measured, that is fixed rows and fixed columns; empty
                    // header texts are skipped.
                    const bool заголовок = r < g->fixedRows() || c < g->fixedColumns();
                    if (!заголовок || g->text(r, c).isEmpty()) continue;
                    const int fc = g->fixedColumns();
                    // Fixed columns are measured in the corner view; the others are measured in
                    // the top view shifted by the fixed count. For example, with fc = 2, column 5
                    // is column 3 of the top view.
                    const int ширина = c < fc ? виды[0]->columnWidth(c) : виды[1]->columnWidth(c - fc);
                    // The text starts 2 pixels in; a pixel stays free before the grid line.
                    const int нужно = 2 + fm.horizontalAdvance(g->text(r, c)) + 2;
                    // For example, a 60-pixel text needs 64 pixels; in a 63-pixel column it is
                    // reported as "page: столбец c (63 < 64): text".
                    if (нужно > ширина)
                        обрезанные << QString("%1: столбец %2 (%3 < %4): %5")
                                          .arg(где)
                                          .arg(c)
                                          .arg(ширина)
                                          .arg(нужно)
                                          .arg(g->text(r, c));
                }
        }
        return обрезанные;
    }

};

}  // namespace

TEST_F(WindowLayout, EveryPageFitsALaptopScreenAndItsGridHeadersFitTheirColumns) {
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    TMainForm окно;
    // Starts at 1280 x 720, the size the window must still have at the end.
    окно.resize(1280, 720);
    окно.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&окно));
    Проверить_и_составить(окно);
    // A failed ASSERT inside the helper only leaves the helper, so the test stops here instead of
    // measuring an empty month.
    if (HasFatalFailure()) return;

    // The time sheet of the composed month.
    auto* главный = окно.Набор_страниц_с_вкладками_главной_формы;
    окно.Таймер_управления_кнопкамиTimer();
    // Page 3 holds the replacement frames, among them the time sheet, which is looked up by its
    // frame name.
    главный->setCurrentIndex(3);
    auto* табель = qobject_cast<TFrame_vkladki_tabel*>(окно.Frame_vkladki_zameni_i_obmeni1->frame("Табель"));
    ASSERT_TRUE(табель);

    QStringList обрезанные;
    // Walks every enabled page. A page without a container is scanned whole. A container page is
    // scanned through each inner tab that is both visible and enabled, because showing a tab is
    // what builds and lays out its grids.
    auto обойти = [&] {
        for (int i = 0; i < главный->count(); ++i) {
            if (!главный->isTabEnabled(i)) continue;
            главный->setCurrentIndex(i);
            QApplication::processEvents();
            auto* контейнер = qobject_cast<TabContainer*>(главный->widget(i));
            if (!контейнер) {
                обрезанные += Обрезанные_заголовки(главный->widget(i), главный->tabText(i));
                continue;
            }
            QTabWidget* страницы = контейнер->pages();
            for (int j = 0; j < страницы->count(); ++j) {
                if (!страницы->isTabVisible(j) || !страницы->isTabEnabled(j)) continue;
                страницы->setCurrentIndex(j);
                // The time sheet is only filled when its tab is reached: every month is marked and
                // the sheet is built, so its grid headers carry real texts when measured.
                if (страницы->widget(j) == табель) {
                    табель->Кнопка_отметить_все_месяцыClick();
                    табель->Кнопка_сформировать_табельClick();
                    EXPECT_FALSE(табель->Таблица_табеля_очищена);
                }
                QApplication::processEvents();
                обрезанные += Обрезанные_заголовки(страницы->widget(j), страницы->tabText(j));
                auto* рамка = qobject_cast<TabFrame*>(страницы->widget(j));
                // A help panel narrower than 180 pixels beside a page is reported like a cut
                // header.
                if (QWidget* помощь = рамка ? рамка->helpPanel() : nullptr; помощь && помощь->isVisible())
                    if (помощь->width() < 180)
                        обрезанные << QString("%1: помощь шириной %2").arg(страницы->tabText(j)).arg(помощь->width());
            }
        }
    };
    обойти();
    // Again with the help panel beside every page.
    окно.Действие("Действие_показать_окно_помощи")->trigger();
    // The second walk is done with the help panel shown, which takes width from every page, so
    // headers that fitted before can be cut now.
    обойти();
    EXPECT_TRUE(обрезанные.isEmpty()) << обрезанные.join('\n').toStdString();

    // Every page has been built and shown: the window still fits the screen.
    const QSize наименьший = окно.minimumSizeHint().expandedTo(окно.minimumSize());
    EXPECT_LE(наименьший.width(), 1280);
    EXPECT_LE(наименьший.height(), 700);
    // Showing every page must not have grown the window past the size it was given.
    EXPECT_EQ(окно.size(), QSize(1280, 720));
}

TEST_F(WindowLayout, TheMainWindowStaysWhileAnExchangeTaskRuns) {
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    TMainForm окно;
    окно.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&окно));
    {
        // While this object lives, an exchange task counts as running and close() is refused. Once
        // it goes out of scope the running count must be back to zero.
        const Задача_обмена_идет идет;
        EXPECT_FALSE(окно.close());
        EXPECT_TRUE(окно.isVisible());
    }
    EXPECT_EQ(Задач_обмена_выполняется(), 0);
}

// Pictures of every page and form for a person to look at: runs only when
// KORVAN_SHOTS names a folder (under a real X server, e.g. Xvfb at 1366 x 768).
TEST_F(WindowLayout, PicturesOfEveryPageAndForm) {
    const char* папка_env = std::getenv("KORVAN_SHOTS");
    // Pictures are only taken when the variable is set; otherwise the test is skipped, not failed.
    if (!папка_env) GTEST_SKIP() << "KORVAN_SHOTS is not set";
    const QString папка = QString::fromLocal8Bit(папка_env);
    QDir().mkpath(папка);
    auto снять = [&](QWidget* w, const QString& имя) {
        QApplication::processEvents();
        QTest::qWait(150);
        w->grab().save(папка + "/layout-" + имя + ".png");
    };
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    TMainForm окно;
    окно.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    окно.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&окно));
    auto* главный = окно.Набор_страниц_с_вкладками_главной_формы;
    auto обойти = [&](const QString& приставка) {
        for (int i = 0; i < главный->count(); ++i) {
            if (!главный->isTabEnabled(i)) continue;
            главный->setCurrentIndex(i);
            auto* контейнер = qobject_cast<TabContainer*>(главный->widget(i));
            if (!контейнер) {
                снять(&окно, QString("%1main%2").arg(приставка).arg(i));
                continue;
            }
            QTabWidget* страницы = контейнер->pages();
            for (int j = 0; j < страницы->count(); ++j) {
                if (!страницы->isTabVisible(j) || !страницы->isTabEnabled(j)) continue;
                страницы->setCurrentIndex(j);
                // Before the month is composed there is nothing to build, so the time sheet is
                // only formed after composition.
                if (auto* табель = qobject_cast<TFrame_vkladki_tabel*>(страницы->widget(j));
                    табель && Состояние_ядра.Данные_текущей_группы.График_составлен) {
                    табель->Кнопка_отметить_все_месяцыClick();
                    табель->Кнопка_сформировать_табельClick();
                }
                снять(&окно, QString("%1main%2-tab%3").arg(приставка).arg(i).arg(j));
            }
        }
    };
    обойти("before-");

    // The solve form in the middle of an exchange with a peer that never answers.
    {
        QTcpServer немой;
        // Port 0 lets the system pick a free port. The server accepts connections but never
        // replies, so the exchange stays open.
        ASSERT_TRUE(немой.listen(QHostAddress::LocalHost, 0));
        setenv("KORVAN_SERVICE_PORT", std::to_string(немой.serverPort()).c_str(), 1);
        TForm_problem форма(&окно);
        форма.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&форма));
        Состояние_ядра.Можно_составлять_график = 1;
        QTest::mouseClick(форма.Кнопка_решить_задачу, Qt::LeftButton);
        // Waits long enough for the form to show its exchange in progress before the picture is
        // taken.
        QTest::qWait(2300);
        снять(&форма, "solve-form-exchange");
        // The break-off timer's handler is called directly to end the exchange that would
        // otherwise never finish. The port is then pointed back at the fixture's service for the
        // later composition.
        форма.Таймер_прерывания_связи_по_времениTimer();
        форма.Дождаться_задачи();
        QTest::qWait(100);
        форма.close();
        setenv("KORVAN_SERVICE_PORT", std::to_string(служба_.порт()).c_str(), 1);
    }
    {
        TForma_grafik_na_sem_dney форма(&окно);
        форма.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&форма));
        снять(&форма, "seven-day-form");
        форма.Кнопка_составить_графикClick();
        снять(&форма, "seven-day-form-composed");
    }
    {
        TForma_optimalnoe_kolochestvo_sotrudnikov форма(&окно);
        форма.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&форма));
        снять(&форма, "optimal-count-form");
    }
    окно.Forma_kalendar_na_planiruemiy_mesyac->show();
    снять(окно.Forma_kalendar_na_planiruemiy_mesyac, "calendar");
    окно.Forma_kalendar_na_planiruemiy_mesyac->close();

    // After the forms, the month is checked and composed for real, and every page is taken again,
    // first plain and then with help.
    Проверить_и_составить(окно);
    if (HasFatalFailure()) return;
    окно.Таймер_управления_кнопкамиTimer();
    обойти("after-");
    // With the help panel shown.
    окно.Действие("Действие_показать_окно_помощи")->trigger();
    обойти("help-");
}
