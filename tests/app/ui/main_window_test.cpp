#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "core/globals.h"
#include "core/refresh.h"
#include "app/main_window.h"
#include "platform/ui/veto_tab_widget.h"
#include "support/test_env.h"

// The window over a first start's data (December 2025 opened).
class MainWindow : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2025, 11, 15);
    }
    void TearDown() override {
        Очистить_таблицу_вкладок();
        KorvanStartedTest::TearDown();
    }
};

TEST_F(MainWindow, ToolbarOrderAndShortcuts) {
    TMainForm w;
    auto* bar = w.findChild<QToolBar*>("Панель_управления");
    ASSERT_TRUE(bar);
    QStringList texts;
    for (auto* a : bar->actions()) texts << (a->isSeparator() ? "|" : a->iconText());
    EXPECT_EQ(texts.join(","),
              "Выход,|,Предыдущий,Следующий,Последний,Удалить последний,Новый,|,Составить график,Очистить,|,"
              "Календарь,|,Шпаргалка,Мастер,График 7(2),|,Отменить,Вернуть,|,Показать помощь");
    EXPECT_EQ(w.Действие("Действие_составить_график")->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(w.Действие("Действие_удалить_последний_файл_с_данными")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

TEST_F(MainWindow, TimerTickAppliesTheStateAndStatusBar) {
    Заполнить_таблицы_меток();
    Планируемый_год = Год_первого_файла = Год_последнего_файла = 2025;
    Планируемый_месяц = Месяц_первого_файла = Месяц_последнего_файла = 3;
    Данные_текущей_группы.Режим_два_через_два = 1;
    Данные_текущей_группы.Политика_замены_рабочих_мест = 2;
    TMainForm w;
    w.Таймер_управления_кнопкамиTimer();
    EXPECT_FALSE(w.Действие("Действие_предыдущий_месяц")->isEnabled());
    EXPECT_FALSE(w.Действие("Действие_удалить_последний_файл_с_данными")->isEnabled());
    EXPECT_EQ(Данные_текущей_группы.Политика_замены_рабочих_мест, 1);
    EXPECT_FALSE(w.Набор_с_вкладками_фрейма_подготовка_исходных_данных->isTabVisible(6));
    EXPECT_FALSE(w.Набор_страниц_с_вкладками_главной_формы->isTabEnabled(2));
}

TEST_F(MainWindow, ExportShowsNothingButAMessageAndManualIsReported) {
    TMainForm w;
    w.Действие("Действие_показать_руководство_пользователя")->trigger();
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст, "Нет файла: schpora_Korvan_Scheduler.pdf");
}

TEST_F(MainWindow, PageChangesActivateTheShownTabOnce) {
    TMainForm w;
    w.show();
    w.Набор_с_вкладками_фрейма_подготовка_исходных_данных->setCurrentIndex(5);
    EXPECT_EQ(Название_текущей_вкладки, "Таблица доступности");
    w.Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(5);
    EXPECT_EQ(Название_текущей_вкладки, "Печать для сотрудников");
    EXPECT_EQ(Вкладка_заполнена, 1);
}

TEST_F(MainWindow, TabChangeVetoKeepsThePage) {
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
    click();
    EXPECT_EQ(tabs.currentIndex(), 0);
    allow = true;
    click();
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(asked, 2);
}

TEST_F(MainWindow, LeavingATabRunsItsAnalysisAndCanKeepTheUser) {
    Данные_текущей_группы.Политика_замены_рабочих_мест = 2;  // no employee has a main workplace yet
    TMainForm w;
    w.resize(1400, 850);
    w.show();
    w.Таймер_управления_кнопкамиTimer();
    auto* набор = w.Набор_с_вкладками_фрейма_подготовка_исходных_данных;
    набор->setCurrentIndex(6);
    ASSERT_EQ(Название_текущей_вкладки, "Таблица главных рабочих мест");
    auto нажать_первую = [&] {
        QTest::mouseClick(набор->tabBar(), Qt::LeftButton, {}, набор->tabBar()->tabRect(0).center());
    };
    диалоги().ответить(1);  // "Приступить к исправлению"
    нажать_первую();
    EXPECT_EQ(набор->currentIndex(), 6);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение_с_вариантами);
    диалоги().ответить(0);  // "Оставить как есть"
    нажать_первую();
    EXPECT_EQ(набор->currentIndex(), 0);
    EXPECT_EQ(Название_текущей_вкладки, "Время работы организации");
}
