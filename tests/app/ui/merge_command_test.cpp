// "Объединить графики групп" from the main window: the window merges two
// groups' months, the main window goes to the results, and every page that a
// merged month opens on fills itself from it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "app/main_window.h"
#include "core/core_state.h"
#include "core/merged_groups.h"
#include "core/merged_table.h"
#include "core/refresh.h"
#include "core/ui/merge_form.h"
#include "core/ui/tab_frame.h"
#include "platform/ui/veto_tab_widget.h"
#include "support/main_window_pages.h"

namespace {

class MergeCommand : public MergeGroupsTest {
protected:
    void TearDown() override {
        Очистить_таблицу_вкладок();
        MergeGroupsTest::TearDown();
    }
};

TEST_F(MergeCommand, MergesAndShowsTheMergedMonthOnEveryPage) {
    Записать_группы({{"Первая группа сотрудников", 3, 10, 2}, {"Вторая группа", 2, 8, 3}}, 2025, 3);
    TMainForm окно;
    окно.resize(1366, 768);
    окно.show();
    окно.Таймер_управления_кнопкамиTimer();
    QAction* объединить = окно.Действие("Действие_объединить_графики");
    EXPECT_EQ(объединить->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    ASSERT_TRUE(объединить->isEnabled());

    // The window is modal: it is driven from inside its own loop.
    u8 анализ_в_окне = 1;
    QTimer::singleShot(0, [&] {
        auto* форма = qobject_cast<TForma_obedenit_grafiki*>(QApplication::activeModalWidget());
        ASSERT_TRUE(форма);
        анализ_в_окне = Состояние_ядра.Анализ_вкладок_разрешен;
        форма->Кнопка_выделить_все->click();
        форма->Кнопка_объединить_отмеченные_графики->click();
        EXPECT_EQ(форма->Последний_итог(), Итог_объединения::Объединено);
        форма->Кнопка_закрыть->click();
    });
    объединить->trigger();

    EXPECT_EQ(анализ_в_окне, 0);
    EXPECT_EQ(Состояние_ядра.Анализ_вкладок_разрешен, 1);
    EXPECT_TRUE(диалоги().показы.empty());
    auto* главный = окно.Набор_страниц_с_вкладками_главной_формы;
    EXPECT_EQ(главный->currentIndex(), 2);
    EXPECT_FALSE(главный->isTabEnabled(0));
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами смен");
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.str(), НАЗВАНИЕ_ОБЪЕДИНЕННОЙ_ГРУППЫ);
    окно.Таймер_управления_кнопкамиTimer();
    EXPECT_FALSE(окно.Действие("Действие_новый_месяц")->isEnabled());
    EXPECT_FALSE(окно.Действие("Действие_очистить_график")->isEnabled());
    EXPECT_FALSE(главный->isTabEnabled(0));
    if (const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR"))
        окно.grab().save(QString(папка) + "/merged-main-window.png");

    // Every enabled page and every tab on it fills itself from the merged month.
    Открыть_все_вкладки(окно, диалоги(), 1);
}

}  // namespace
