/*
 * Checks that the five-two window lays out its tabs as ТАБЛИЦА_ВКЛАДОК_52 describes. The top panel
 * must hold КОЛИЧЕСТВО_СТРАНИЦ_52 pages under their Заголовок_страницы_52 captions, and their tab
 * sets together must hold КОЛИЧЕСТВО_ВКЛАДОК_52 frames. Each table row must find its frame at the
 * next free place of its page's set. The captions are then compared with fixed texts, and
 * Набор_вкладок is matched against the three named members.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QTabWidget>

#include "five_two/five_two_tabs_table.h"
#include "five_two/ui/five_two_frame.h"
#include "five_two/ui/five_two_window.h"
#include "support/test_env.h"

namespace {

class СтраницыПятьДва : public KorvanTest {};

// The window holds one frame for every tab of the table, on the tab's page,
// in the table's order, under its caption; the pages stand in their order
// under theirs.
TEST_F(СтраницыПятьДва, EveryTabOfTheTableStandsOnItsPageUnderItsCaption) {
    TMainForm_grafik_piat_dva окно;
    auto* верхние = окно.Панель_с_верхними_вкладками_графика_пять_два;
    ASSERT_EQ(верхние->count(), КОЛИЧЕСТВО_СТРАНИЦ_52);
    int всего = 0;
    for (int i = 0; i < КОЛИЧЕСТВО_СТРАНИЦ_52; ++i) {
        // Page i is the enum value i, so the enum's order must be the top panel's order.
        const auto с = static_cast<Страница_окна_52>(i);
        EXPECT_EQ(верхние->tabText(i), Заголовок_страницы_52(с));
        ASSERT_TRUE(окно.Набор_вкладок(с));
        всего += окно.Набор_вкладок(с)->count();
    }
    EXPECT_EQ(всего, КОЛИЧЕСТВО_ВКЛАДОК_52);

    int места[КОЛИЧЕСТВО_СТРАНИЦ_52] = {};
    for (const auto& о : ТАБЛИЦА_ВКЛАДОК_52) {
        SCOPED_TRACE(о.ключ);
        QTabWidget* набор = окно.Набор_вкладок(о.страница);
        // The post-increment hands out 0, 1, 2 and so on per page, so the n-th row of a page must
        // be that set's n-th tab.
        const int место = места[Номер_страницы_52(о.страница)]++;
        // A widget that is not a Рамка_вкладки_графика_52 casts to null and stops the test here.
        auto* рамка = dynamic_cast<Рамка_вкладки_графика_52*>(набор->widget(место));
        ASSERT_TRUE(рамка);
        EXPECT_EQ(рамка->Вкладка_рамки(), о.вкладка);
        EXPECT_EQ(набор->tabText(место), QString::fromUtf8(о.заголовок));
    }
    // What the user reads, page by page.
    const auto подписи = [](QTabWidget* набор) {
        QStringList с;
        for (int i = 0; i < набор->count(); ++i) с << набор->tabText(i);
        return с;
    };
    // These literal lists fail if a caption or the tab order changes, even when the table and the
    // window change together.
    EXPECT_EQ(подписи(верхние), QStringList({"Подготовка исходных данных", "Результаты расчета", "Печать графиков"}));
    EXPECT_EQ(подписи(окно.Набор_вкладок_исходных_данных),
              QStringList({"Основные данные для графика 7(2)", "Таблица доступности сотрудников"}));
    EXPECT_EQ(подписи(окно.Набор_вкладок_результатов),
              QStringList({"Сводный график 7(2) на месяц", "Ежедневные графики 7(2)", "Ежедневные профили занятости",
                           "Ежедневные очереди прихода и ухода сотрудников",
                           "Рабочие, выходные, отработанные, сверхурочные"}));
    EXPECT_EQ(подписи(окно.Набор_вкладок_печати), QStringList({"Печать для руководителя", "Печать для сотрудников"}));
    EXPECT_EQ(окно.Набор_вкладок(Страница_окна_52::Подготовка_исходных_данных), окно.Набор_вкладок_исходных_данных);
    EXPECT_EQ(окно.Набор_вкладок(Страница_окна_52::Результаты_расчета), окно.Набор_вкладок_результатов);
    EXPECT_EQ(окно.Набор_вкладок(Страница_окна_52::Печать_графиков), окно.Набор_вкладок_печати);
}

}  // namespace
