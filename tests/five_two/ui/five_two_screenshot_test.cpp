// Pictures of the five-two window for a look at its tabs on a 1366x768
// screen: KORVAN_SCREENSHOT_DIR names the folder (the test is skipped
// without it). The source-data tabs are shown with the help panel, the
// result tabs on a month composed by the service's own solver.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <cstdlib>

#include "five_two/composed_month.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_state.h"
#include "five_two/ui/five_two_window.h"
#include "support/test_env.h"

namespace {

class СнимкиПятьДва : public KorvanTest {};

TEST_F(СнимкиПятьДва, ВкладкиОкна) {
    const char* папка = std::getenv("KORVAN_SCREENSHOT_DIR");
    if (!папка) GTEST_SKIP() << "KORVAN_SCREENSHOT_DIR not set";
    TMainForm_grafik_piat_dva окно;
    окно.show();
    const char* имена[] = {"Иванова Анна",      "Петров Сергей",      "Сидорова Мария",  "Кузнецов Павел",
                           "Смирнова Ольга",    "Попов Дмитрий",      "Васильева Елена", "Новиков Андрей",
                           "Морозова Наталья",  "Волков Илья",        "Зайцева Ирина",   "Лебедев Максим",
                           "Соколова Татьяна",  "Козлов Николай",     "Павлова Светлана", "Семенов Артем",
                           "Голубева-Орлова Юлия"};
    auto& г = Состояние_пять_два.Данные_графика_пять_два;
    // Only the first 17 employees get a name, as the array holds 17. Rows are filled from index 1,
    // and any rows past 17 keep the names they had.
    for (int e = 1; e <= static_cast<int>(г.Количество_сотрудников_графика_52) && e <= 17; ++e)
        г.ФИО_сотрудников_графика_52[e].assign(имена[e - 1]);
    // Turns the help panel on for every shot up to the second trigger below, which turns it off
    // for the last two.
    окно.Действие("Действие_показать_убрать_помощь")->trigger();
    // Brings the page to the top and picks the tab. It then lets pending events run so the tab is
    // painted, and saves only the window into папка as fivetwo-<имя>.png.
    auto снять = [&](QTabWidget* набор, int i, const char* имя) {
        окно.Панель_с_верхними_вкладками_графика_пять_два->setCurrentWidget(набор);
        набор->setCurrentIndex(i);
        QApplication::processEvents();
        окно.grab().save(QDir(папка).filePath(QString("fivetwo-%1.png").arg(имя)));
    };
    // Moving to tab 1 first makes the next switch to tab 0 a real change of the current tab.
    окно.Набор_вкладок_исходных_данных->setCurrentIndex(1);
    снять(окно.Набор_вкладок_исходных_данных, 0, "main-data");
    снять(окно.Набор_вкладок_исходных_данных, 1, "availability");

    // The result and print tabs need a composed month, so the test stops unless the solver returns
    // 0.
    ASSERT_EQ(Составить_показанный_месяц_52(), 0);
    окно.На_результаты();
    Состояние_пять_два.Выбранный_день_графика_52 = 6;
    const char* результаты[] = {"summary", "daily", "occupancy", "queues", "worked-time"};
    // Taken from the last result tab back to the first, so the summary tab is current when this
    // loop ends.
    for (int i = 4; i >= 0; --i) снять(окно.Набор_вкладок_результатов, i, результаты[i]);
    снять(окно.Набор_вкладок_печати, 0, "print-manager");
    снять(окно.Набор_вкладок_печати, 1, "print-employees");
    окно.Действие("Действие_показать_убрать_помощь")->trigger();
    снять(окно.Набор_вкладок_результатов, 0, "summary-no-help");
    снять(окно.Набор_вкладок_исходных_данных, 1, "availability-no-help");
}

}  // namespace
