#include "five_two/five_two_tabs_table.h"

#include <gtest/gtest.h>

#include <set>

#include "core/resources.h"
#include "support/test_env.h"

namespace {

class ВкладкиПятьДва : public KorvanTest {};

// The shipped file of a stem in the module's folder; empty when none is shipped.
QString Файл_модуля(тип_Вид_ресурса вид, const char* папка, const char* имя) {
    for (const auto& р : Таблица_ресурсов())
        if (р.вид == вид && std::string(р.папка) == папка && std::string(р.имя) == имя)
            return QString::fromUtf8(р.файл);
    return {};
}

// Every tab is found by its key alone and names its own shipped picture and
// help text in the module's folder, never the main window's file of the same stem.
TEST_F(ВкладкиПятьДва, EveryTabHasItsOwnKeyPictureAndHelpText) {
    std::set<std::string> ключи, заголовки, картинки, помощь;
    for (const auto& о : ТАБЛИЦА_ВКЛАДОК_52) {
        SCOPED_TRACE(о.ключ);
        EXPECT_TRUE(ключи.insert(о.ключ).second);
        EXPECT_TRUE(заголовки.insert(о.заголовок).second);
        EXPECT_TRUE(картинки.insert(о.картинка).second);
        EXPECT_TRUE(помощь.insert(о.помощь).second);
        EXPECT_EQ(Вкладка_52_по_ключу(о.ключ), о.вкладка);
        EXPECT_EQ(Ключ_вкладки_52(о.вкладка), о.ключ);

        const QString картинка = Файл_модуля(тип_Вид_ресурса::Картинка, ПАПКА_КАРТИНОК_52, о.картинка);
        const QString текст = Файл_модуля(тип_Вид_ресурса::Помощь, ПАПКА_ПОМОЩИ_52, о.помощь);
        EXPECT_FALSE(картинка.isEmpty());
        EXPECT_FALSE(текст.isEmpty());
        EXPECT_EQ(Файл_картинки(Картинка_вкладки_52(о.вкладка)), картинка);
        EXPECT_EQ(Файл_помощи(Помощь_вкладки_52(о.вкладка)), текст);
    }
    // A caption that differs from its key names no tab.
    EXPECT_FALSE(Вкладка_52_по_ключу(Описание_вкладки_52(Вкладка_52::Основные_данные).заголовок));
    EXPECT_FALSE(Вкладка_52_по_ключу(""));
}

}  // namespace
