/*
 * Checks how the refresh calls the tab table. A picture refresh runs only the fill of the tab
 * named current: the filled flag is 0 while that fill runs and 1 afterwards, even for a tab with
 * no fill. A help refresh passes the help flag only to the current tab's help callback. TearDown
 * empties the table so no test's callbacks carry over.
 */
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "core/refresh.h"
#include "support/test_env.h"

class Refresh : public KorvanTest {
protected:
    // The table is emptied before the base TearDown because the registered lambdas capture this
    // test's locals by reference.
    void TearDown() override {
        Очистить_таблицу_вкладок();
        KorvanTest::TearDown();
    }
};

TEST_F(Refresh, FillsOnlyTheVisibleTab) {
    std::vector<std::string> calls;
    for (const auto& name : Названия_вкладок())
        Зарегистрировать_вкладку(name, [&calls, name] {
            // Seeing 0 here shows the refresh clears the flag before it calls the fill.
            EXPECT_EQ(Состояние_ядра.Вкладка_заполнена, 0);
            calls.push_back(name);
        });
    Состояние_ядра.Название_текущей_вкладки = "С номерами смен";
    Обновление_изображений();
    EXPECT_EQ(calls, std::vector<std::string>{"С номерами смен"});
    EXPECT_EQ(Состояние_ядра.Вкладка_заполнена, 1);
}

TEST_F(Refresh, TabWithoutFillStillEndsFilled) {
    Зарегистрировать_вкладку("Табель", {});
    Состояние_ядра.Название_текущей_вкладки = "Табель";
    Состояние_ядра.Вкладка_заполнена = 1;
    Обновление_изображений();
    EXPECT_EQ(Состояние_ядра.Вкладка_заполнена, 1);
    EXPECT_EQ(Названия_вкладок().size(), 27u);
}

TEST_F(Refresh, HelpTouchesOnlyTheCurrentTab) {
    // -1 means the callback was never called, so `other` staying -1 shows the other tab was left
    // alone.
    int shown = -1, other = -1;
    Зарегистрировать_вкладку("Расширение штатов", {}, [&](bool on) { shown = on; });
    Зарегистрировать_вкладку("Сокращение штата", {}, [&](bool on) { other = on; });
    Состояние_ядра.Название_текущей_вкладки = "Расширение штатов";
    Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 1;
    Модуль_обновления_помощи();
    EXPECT_EQ(shown, 1);
    Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 0;
    Модуль_обновления_помощи();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(other, -1);
}
