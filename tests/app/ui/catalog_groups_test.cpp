// A catalog whose group slot carries another id than the group's months: the
// month opens as it is, the planner is told once, naming the month file and
// the catalog, and every tab fills itself without a lookup of a group the
// catalog does not hold.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include "app/main_window.h"
#include "core/core_state.h"
#include "core/data_files.h"
#include "core/refresh.h"
#include "core/startup_sequence.h"
#include "core/ui/tab_frame.h"
#include "platform/date.h"
#include "platform/ui/veto_tab_widget.h"
#include "results/synthetic_month.h"
#include "results/workplace_month.h"
#include "support/main_window_pages.h"
#include "support/test_env.h"

namespace {

class CatalogSlotId : public KorvanStartedTest, public ::testing::WithParamInterface<u32> {
protected:
    void TearDown() override {
        Очистить_таблицу_вкладок();
        KorvanStartedTest::TearDown();
    }
};

TEST_P(CatalogSlotId, AComposedMonthOpensWithOneMessageAndEveryResultTabFills) {
    Запустить(2026, 2, 10);
    const u16 год = Состояние_ядра.Планируемый_год, месяц = Состояние_ядра.Планируемый_месяц;
    auto& м = Состояние_ядра.Данные_текущей_группы;
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    const i16 идентификатор_месяцев = м.Группы_сотрудников[1];
    ASSERT_EQ(static_cast<u32>(идентификатор_месяцев), п.Идентификаторы_групп[1]);

    // The group's newest month composed (20 employees on three shifts at four
    // workplaces, with additional shifts and replacements), then the
    // catalog's slot given another id than its months carry.
    Заполнить_синтетический_месяц(м, 20);
    м.Количество_дней_месяца = platform::days_in_month(год, месяц);
    Заполнить_рабочие_места(м);
    for (int e = 1; e <= 20; ++e) м.Группы_сотрудников[e] = идентификатор_месяцев;
    for (int w = 1; w <= 4; ++w) м.Группы_рабочих_мест[w] = идентификатор_месяцев;
    ASSERT_TRUE(Сохранить_файл_с_данными_текущей_группы(год, месяц));
    п.Идентификаторы_групп[1] = GetParam();
    Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
    const std::string файл_месяца = Путь_к_файлу_месяца(Папка_текущей_группы(), год, месяц);

    // The program started again on that folder.
    Освободить_единственный_экземпляр();
    Сбросить_состояние_связанных_модулей();
    диалоги().показы.clear();
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    Показ_главного_окна();
    ASSERT_EQ(Состояние_ядра.Планируемый_год, год);
    ASSERT_EQ(Состояние_ядра.Планируемый_месяц, месяц);
    ASSERT_EQ(Состояние_ядра.Данные_текущей_группы.График_составлен, 1);
    ASSERT_EQ(диалоги().показы.size(), 1u) << ::testing::PrintToString(диалоги().тексты());
    const std::string& текст = диалоги().показы[0].текст;
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_NE(текст.find("Файл месяца: " + файл_месяца), std::string::npos) << текст;
    EXPECT_NE(текст.find("Файл каталога: " + Путь_к_файлу_поддержки()), std::string::npos) << текст;
    EXPECT_NE(текст.find("\n" + std::to_string(идентификатор_месяцев) + " (сотрудников: 20, рабочих мест: 4)"), std::string::npos)
        << текст;
    диалоги().показы.clear();

    // Every page and every tab on it, the results' short breaks among them,
    // fills itself, and nothing more is told: the month is told once.
    TMainForm окно;
    окно.resize(1366, 768);
    окно.show();
    окно.Таймер_управления_кнопкамиTimer();
    auto* главный = окно.Набор_страниц_с_вкладками_главной_формы;
    int результаты = -1;
    for (int i = 0; i < главный->count(); ++i)
        if (главный->tabText(i) == "Результаты расчета") результаты = i;
    ASSERT_GE(результаты, 0);
    ASSERT_TRUE(главный->isTabEnabled(результаты));
    for (int круг = 0; круг < 2; ++круг) Открыть_все_вкладки(окно, диалоги());
    EXPECT_TRUE(диалоги().показы.empty());
}

INSTANTIATE_TEST_SUITE_P(ChangedIds, CatalogSlotId, ::testing::Values(0u, 8u, 4294967295u),
                         [](const auto& info) { return "id_" + std::to_string(info.param); });

}  // namespace
