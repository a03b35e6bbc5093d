/*
 * Checks that toggling the help display flips the menu caption and marks the support data changed,
 * and that the version caption is built from a number.
 */
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "core/help_commands.h"
#include "support/test_env.h"

namespace {

class HelpCommands : public KorvanTest {};

TEST_F(HelpCommands, HelpToggleTwiceRestoresTheCaptionAndKeepsTheSupportFileDue) {
    for (u8 было : {0, 1}) {
        auto& п = Состояние_ядра.Запись_поддержки_каталога;
        п.Показывать_помощь = было;
        // Cleared first, so the check at the end shows that the toggles set it.
        Состояние_ядра.Данные_поддержки_изменены = 0;
        const std::string надпись = Надпись_команды_помощи(п);
        EXPECT_EQ(надпись, было ? "Убрать помощь" : "Показать помощь");
        Переключить_показ_помощи(п);
        EXPECT_EQ(п.Показывать_помощь, 1 - было);
        EXPECT_NE(Надпись_команды_помощи(п), надпись);
        Переключить_показ_помощи(п);
        EXPECT_EQ(Надпись_команды_помощи(п), надпись);
        // Still 1 after two toggles: the flag records that a write is due, not that the value now
        // differs.
        EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);
    }
}

TEST_F(HelpCommands, VersionLabel) {
    // The number fills the three digits after "1.": 59 gives "059", 100 gives "100".
    EXPECT_EQ(Надпись_версии_программы(59), "Версия 1.059.4 Vesk x64 (от 29.09.2023)");
    EXPECT_EQ(Надпись_версии_программы(99), "Версия 1.099.4 Vesk x64 (от 29.09.2023)");
    EXPECT_EQ(Надпись_версии_программы(100), "Версия 1.100.4 Vesk x64 (от 29.09.2023)");
}

}  // namespace
