// The program's boxes stand above the window they come from: a window
// manager stacks a box that belongs to no window among the rest, below the
// windows that stay on top, where the planner cannot reach it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "computation/ui/wizard_form.h"
#include "core/dialogs.h"
#include "core/ui/archive_windows.h"
#include "core/ui/groups_forms.h"
#include "core/ui/message_dialogs.h"
#include "five_two/ui/calendar_form.h"
#include "platform/ui/box_owner.h"
#include "source_data/ui/calendar_form.h"
#include "support/test_env.h"

namespace {

class BoxOwner : public KorvanWindowTest {
protected:
    void SetUp() override {
        KorvanWindowTest::SetUp();
        Установить_диалоги(std::make_shared<Qt_диалоги>());
        const std::string том = home();
        настройки.источник_томов = [том] { return Тома_для_архивирования{{{том, "Данные", {}}}, {}}; };
        настройки.можно_писать = [](const std::string&) { return true; };
    }
    Настройки_архива настройки;
};

// What a box stood above while it was up: its window's transient parent, and
// whether it stayed on top.
struct Показ_окна {
    bool показано = false;
    QWindow* над = nullptr;
    bool поверх = false;
};

Показ_окна Показать(const std::function<void()>& показать) {
    Показ_окна итог;
    QTimer::singleShot(0, [&итог] {
        auto* окно = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(окно);
        итог.показано = true;
        итог.над = окно->windowHandle() ? окно->windowHandle()->transientParent() : nullptr;
        итог.поверх = окно->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        окно->reject();
    });
    показать();
    return итог;
}

// The program's own message window and the platform's box.
const std::pair<const char*, std::function<void()>> ОКНА_СООБЩЕНИЙ[] = {
    {"предупреждение", [] { Показать_предупреждение("Данные прочитаны не полностью."); }},
    {"окно платформы", [] { Показать_простое_сообщение("Отсутствует файл с запомненным расписанием."); }},
};

using Окна = std::vector<std::unique_ptr<QWidget>>;
template <typename... Окно>
Окна Открыть(std::unique_ptr<Окно>... окна) {
    Окна все;
    (все.push_back(std::move(окна)), ...);
    return все;
}

}  // namespace

// A box shown while a window is open (modal or on top) is that window's
// transient child, and stays on top where a window of the program does: the
// owner, or a calendar left open beside the window the box comes from.
TEST_F(BoxOwner, ABoxStandsAboveTheWindowItComesFrom) {
    struct Случай {
        const char* имя;
        // Opened in turn; the box comes from the last.
        std::function<Окна()> открыть;
        bool поверх;
    };
    const Случай случаи[] = {
        {"архивирование", [&] { return Открыть(std::make_unique<TMainFofm_arhivirovanie>(настройки)); }, true},
        {"восстановление",
         [&] {
             return Открыть(std::make_unique<TMainForm_vosstanovlenie>(home() + "/Korvan_Scheduler_059_Vesk.zip",
                                                                      [] { return true; }, настройки));
         },
         true},
        {"календарь", [] { return Открыть(std::make_unique<TForma_kalendar_na_planiruemiy_mesyac>()); }, true},
        {"календарь пять-два", [] { return Открыть(std::make_unique<TForma_kalendar_grafika>()); }, true},
        {"группы", [] { return Открыть(std::make_unique<TForma_gruppi_sotrudnikov>(Действия_главного_окна{})); },
         false},
        {"мастер", [] { return Открыть(std::make_unique<TForma_master_sostavleniia_grafikov>()); }, false},
        {"окно при открытом календаре",
         [] {
             return Открыть(std::make_unique<TForma_kalendar_na_planiruemiy_mesyac>(), std::make_unique<QMainWindow>());
         },
         true},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.имя);
        const Окна окна = с.открыть();
        for (const auto& окно : окна) {
            окно->show();
            окно->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(окно.get()));
        }
        QWidget* откуда = окна.back().get();
        for (const auto& [имя, показать] : ОКНА_СООБЩЕНИЙ) {
            SCOPED_TRACE(имя);
            const Показ_окна п = Показать(показать);
            ASSERT_TRUE(п.показано);
            EXPECT_EQ(п.над, откуда->windowHandle());
            EXPECT_EQ(п.поверх, с.поверх);
        }
    }
    // With no window open a box belongs to none and stays where others
    // stand; the message window the backend keeps is a window of its own
    // again after each showing.
    for (const auto& [имя, показать] : ОКНА_СООБЩЕНИЙ) {
        SCOPED_TRACE(имя);
        const Показ_окна п = Показать(показать);
        ASSERT_TRUE(п.показано);
        EXPECT_EQ(п.над, nullptr);
        EXPECT_FALSE(п.поверх);
    }
}

// With no window of the program active (the planner is in another program)
// a box stands above the main window while it is shown.
TEST_F(BoxOwner, WithNoWindowActiveTheBoxBelongsToTheMainWindow) {
    QMainWindow главное;
    EXPECT_EQ(Владелец_окна_сообщения(nullptr, &главное), nullptr);
    главное.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&главное));
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(Владелец_окна_сообщения(nullptr, &главное), &главное);
    EXPECT_EQ(Владелец_окна_сообщения(nullptr, nullptr), nullptr);
    // Never the box itself.
    EXPECT_EQ(Владелец_окна_сообщения(&главное, &главное), nullptr);
}
