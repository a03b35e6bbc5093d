/*
 * Checks the tab table: every entry's key, picture and help text are unique, each key maps to its
 * tab and back, each picture and help text is a shipped resource, and the dispatcher's names
 * follow the enum order. Registering under a text that is not a key throws, and a refresh runs a
 * registered filler only when the current tab name is that tab's exact key.
 */
#include "core/tabs.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/refresh.h"
#include "core/resources.h"
#include "support/test_env.h"

namespace {

class Tabs : public KorvanTest {
protected:
    // The tab registry is cleared before the base teardown, so a filler registered here, which
    // captures this test's locals, never runs in a later test.
    void TearDown() override {
        Очистить_таблицу_вкладок();
        KorvanTest::TearDown();
    }
};

// Matches kind, folder and name together: pictures must sit in "images", anything else in "help".
bool Известный_ресурс(тип_Вид_ресурса вид, const char* имя) {
    for (const auto& р : Таблица_ресурсов())
        if (р.вид == вид && std::string(р.папка) == (вид == тип_Вид_ресурса::Картинка ? "images" : "help") &&
            std::string(р.имя) == имя)
            return true;
    return false;
}

// Every tab is found by its key alone, names its own shipped picture and help
// text, and the dispatcher knows the keys in the table's order.
TEST_F(Tabs, EveryTabHasItsOwnKeyPictureAndHelpText) {
    std::set<std::string> ключи, картинки, помощь;
    for (const auto& о : ТАБЛИЦА_ВКЛАДОК) {
        SCOPED_TRACE(о.ключ);
        // `insert(...).second` is false when the value is already present, so each of these checks
        // fails on a duplicate.
        EXPECT_TRUE(ключи.insert(о.ключ).second);
        EXPECT_TRUE(картинки.insert(о.картинка).second);
        EXPECT_TRUE(помощь.insert(о.помощь).second);
        EXPECT_EQ(Вкладка_по_ключу(о.ключ), о.вкладка);
        EXPECT_EQ(Ключ_вкладки(о.вкладка), о.ключ);
        EXPECT_TRUE(Известный_ресурс(тип_Вид_ресурса::Картинка, о.картинка));
        EXPECT_TRUE(Известный_ресурс(тип_Вид_ресурса::Помощь, о.помощь));
        EXPECT_EQ(Названия_вкладок()[static_cast<int>(о.вкладка)], о.ключ);
    }
    // A caption that differs from its key names no tab.
    EXPECT_FALSE(Вкладка_по_ключу(Описание_вкладки(Вкладка::Расширение_штатов).заголовок));
    EXPECT_FALSE(Вкладка_по_ключу(""));
}

TEST_F(Tabs, RegisteringByATextThatIsNoKeyIsRefused) {
    EXPECT_THROW(Зарегистрировать_вкладку("Таблица доступнсти", [] {}), std::invalid_argument);
    int заполнений = 0;
    Зарегистрировать_вкладку(Вкладка::Таблица_доступности, [&] { ++заполнений; });
    // A one-letter misspelling of the key must not reach the filler: the count stays 0 until the
    // exact key is set.
    Состояние_ядра.Название_текущей_вкладки = "Таблица доступнсти";
    Обновление_изображений();
    EXPECT_EQ(заполнений, 0);
    Состояние_ядра.Название_текущей_вкладки = Ключ_вкладки(Вкладка::Таблица_доступности);
    Обновление_изображений();
    EXPECT_EQ(заполнений, 1);
}

}  // namespace
