/*
 * Checks the main window's pages against the tab table. The page count and captions must follow
 * the page order, and every tab name may appear only once across all pages. Each table entry must
 * stand on its page under its caption. On a container page the caption is in the container's inner
 * tab widget; on a single-frame page it is on the main tab bar.
 */
#include <gtest/gtest.h>

#include <QTabWidget>
#include <set>

#include "app/main_window.h"
#include "core/refresh.h"
#include "core/tabs.h"
#include "core/ui/tab_frame.h"
#include "platform/ui/veto_tab_widget.h"
#include "support/test_env.h"

namespace {

class TabPages : public KorvanWindowTest {
protected:
    void TearDown() override {
        // The tab table is emptied before the base teardown, so the next test that builds a main
        // window starts from an empty table.
        Очистить_таблицу_вкладок();
        KorvanWindowTest::TearDown();
    }
};

// The main window holds one frame for every tab of the table, on the tab's
// page, under its caption; the pages stand in their order under theirs.
TEST_F(TabPages, EveryTabOfTheTableStandsOnItsPageUnderItsCaption) {
    TMainForm w;
    auto* главный = w.Набор_страниц_с_вкладками_главной_формы;
    ASSERT_EQ(главный->count(), КОЛИЧЕСТВО_СТРАНИЦ);
    for (int i = 0; i < КОЛИЧЕСТВО_СТРАНИЦ; ++i)
        EXPECT_EQ(главный->tabText(i), Заголовок_страницы(static_cast<Страница_главного_окна>(i)));

    std::set<std::string> названия;
    for (int i = 0; i < главный->count(); ++i) {
        // A container page holds several frames. Frames with an empty name are not counted, and a
        // name already in the set makes insert() report false, which fails with that name.
        if (auto* к = qobject_cast<TabContainer*>(главный->widget(i))) {
            for (TabFrame* f : к->frames())
                if (!f->tabName().empty()) EXPECT_TRUE(названия.insert(f->tabName()).second) << f->tabName();
        } else if (auto* f = qobject_cast<TabFrame*>(главный->widget(i))) {
            // A page that is itself a frame adds its name without the duplicate check that
            // container frames get.
            названия.insert(f->tabName());
        }
    }
    // The set only reaches the tab count if every tab of the table was found under a distinct name
    // on some page.
    EXPECT_EQ(названия.size(), static_cast<size_t>(КОЛИЧЕСТВО_ВКЛАДОК));

    for (const auto& о : ТАБЛИЦА_ВКЛАДОК) {
        // Failures inside the loop are tagged with the entry's key, so a mismatch names the tab it
        // belongs to.
        SCOPED_TRACE(о.ключ);
        QWidget* страница = главный->widget(Номер_страницы(о.страница));
        if (auto* к = qobject_cast<TabContainer*>(страница)) {
            TabFrame* f = к->frame(о.ключ);
            ASSERT_TRUE(f);
            // The caption is read from the container's inner tab widget, at the index where the
            // frame stands there.
            EXPECT_EQ(к->pages()->tabText(к->pages()->indexOf(f)), QString::fromUtf8(о.заголовок));
        } else {
            auto* f = qobject_cast<TabFrame*>(страница);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->tabName(), о.ключ);
            EXPECT_EQ(главный->tabText(Номер_страницы(о.страница)), QString::fromUtf8(о.заголовок));
        }
    }
}

}  // namespace
