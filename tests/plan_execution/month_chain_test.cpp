// A group's months as the start takes them: a lone copy of a month years
// before the group's months is no month of the group (its first month, the
// time sheet's months and clearing the first month stay as they were), and a
// month kept aside inside the months does not split them.
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/data_files.h"
#include "core/control_state.h"
#include "core/file_io.h"
#include "core/month_navigation.h"
#include "core/startup_sequence.h"
#include "plan_execution/time_sheet_rows.h"
#include "source_data/month_setup.h"
#include "support/test_env.h"

namespace {

// January 2027 is the group's first month.
class MonthChain : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2026, 12, 10);
        ASSERT_EQ(Состояние_ядра.Планируемый_год, 2027);
        ASSERT_EQ(Состояние_ядра.Планируемый_месяц, 1);
    }
    std::string месяц(int год, int м) const { return Путь_к_файлу_месяца(Папка_текущей_группы(), год, м); }
    // The program started again on the same data folder; what it told.
    std::vector<std::string> Запустить_снова() {
        Освободить_единственный_экземпляр();
        Сбросить_состояние_связанных_модулей();
        диалоги().показы.clear();
        EXPECT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
        Показ_главного_окна();
        return диалоги().тексты();
    }
    std::vector<тип_Месяц_табеля> Месяцы_табеля() const { return Список_месяцев_для_табеля_текущей_группы(); }
};

TEST_F(MonthChain, ALoneCopyYearsBeforeTheGroupsMonthsIsToldOnceAndNeverCounted) {
    // The group's only month is composed; a copy of it stands under January 2019.
    Состояние_ядра.Данные_текущей_группы.График_составлен = 1;
    ASSERT_TRUE(Сохранить_файл_с_данными_текущей_группы(2027, 1));
    ASSERT_TRUE(QFile::copy(В_путь(месяц(2027, 1)), В_путь(месяц(2019, 1))));

    const auto тексты = Запустить_снова();
    ASSERT_EQ(тексты.size(), 1u);
    EXPECT_NE(тексты[0].find(месяц(2019, 1)), std::string::npos) << тексты[0];
    EXPECT_EQ(Состояние_ядра.Год_первого_файла, 2027);
    EXPECT_EQ(Состояние_ядра.Месяц_первого_файла, 1);
    EXPECT_EQ(Состояние_ядра.Год_последнего_файла, 2027);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 1);
    const auto табель = Месяцы_табеля();
    ASSERT_EQ(табель.size(), 1u);
    EXPECT_EQ(табель[0].Год, 2027);
    EXPECT_EQ(табель[0].Месяц, 1);

    // January is the first month: it clears without a month before it.
    диалоги().показы.clear();
    const auto отказ = Очистить_без_предупреждения();
    EXPECT_FALSE(отказ.has_value()) << *отказ;
    EXPECT_TRUE(QFile::exists(В_путь(месяц(2019, 1))));
    EXPECT_FALSE(QFile::exists(В_путь(месяц(2026, 12))));
}

TEST_F(MonthChain, AMonthKeptAsideInsideTheMonthsDoesNotSplitThem) {
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(Начать_новый_месяц({}));
    ASSERT_EQ(Состояние_ядра.Планируемый_месяц, 4);
    // February kept aside as a damaged month is.
    ASSERT_TRUE(QFile::rename(В_путь(месяц(2027, 2)), В_путь(месяц(2027, 2)) + ".2026-12-10"));

    EXPECT_TRUE(Запустить_снова().empty());
    EXPECT_EQ(Цепочка_месяцев_группы(Папка_текущей_группы()).месяцы, (std::vector<int>{202701, 202703, 202704}));
    EXPECT_EQ(Состояние_ядра.Год_первого_файла, 2027);
    EXPECT_EQ(Состояние_ядра.Месяц_первого_файла, 1);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 4);
}

// A copy of a month put under a month years after the group's months is the
// group's newest month all the same: the start names it (its path) as the
// month the group opens and the group's own months as lying far from it, never
// the other way round. "Удалить последний" is offered, and deleting it opens
// the group's newest month again with its chain.
TEST_F(MonthChain, AStrayNewestMonthIsNamedAndCanBeDeleted) {
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(Начать_новый_месяц({}));
    ASSERT_EQ(Состояние_ядра.Месяц_последнего_файла, 6);
    ASSERT_TRUE(QFile::copy(В_путь(месяц(2027, 5)), В_путь(месяц(2030, 12))));

    const auto тексты = Запустить_снова();
    ASSERT_EQ(тексты.size(), 1u) << ::testing::PrintToString(тексты);
    const QStringList строки = QString::fromStdString(тексты[0]).split('\n');
    ASSERT_GE(строки.size(), 3);
    EXPECT_TRUE(строки[0].contains("(12.2030)")) << строки[0].toStdString();
    EXPECT_TRUE(строки[0].contains("группа открывается на этом месяце")) << строки[0].toStdString();
    EXPECT_EQ(строки[1].toStdString(), Путь_для_показа(месяц(2030, 12)));
    EXPECT_TRUE(строки[2].contains("«Удалить последний»")) << строки[2].toStdString();
    EXPECT_EQ(тексты[0].find("далеко от остальных месяцев"), std::string::npos) << тексты[0];
    const std::size_t далеко = тексты[0].find("лежащие далеко от него");
    ASSERT_NE(далеко, std::string::npos) << тексты[0];
    for (int м = 1; м <= 6; ++м) EXPECT_GT(тексты[0].find(Путь_для_показа(месяц(2027, м))), далеко) << м;
    EXPECT_EQ(Состояние_ядра.Год_последнего_файла, 2030);
    EXPECT_EQ(Состояние_ядра.Год_первого_файла, 2030);
    EXPECT_TRUE(Расчет_состояния_управления(Входы_из_глобального_состояния()).удалить_последний);

    диалоги().показы.clear();
    диалоги().ответить(1);
    Удалить_последний_месяц({});
    EXPECT_EQ(диалоги().показы.size(), 1u) << ::testing::PrintToString(диалоги().тексты());  // the question alone
    EXPECT_FALSE(QFile::exists(В_путь(месяц(2030, 12))));
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2027);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 6);
    EXPECT_EQ(Состояние_ядра.Год_первого_файла, 2027);
    EXPECT_EQ(Состояние_ядра.Месяц_первого_файла, 1);
    EXPECT_EQ(Состояние_ядра.Год_последнего_файла, 2027);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 6);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
    EXPECT_TRUE(Цепочка_месяцев_группы(Папка_текущей_группы()).вне_цепочки.empty());
    EXPECT_EQ(Месяцы_табеля().size(), 6u);
    EXPECT_TRUE(Запустить_снова().empty());
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 6);
}

// Several copies put after the group's months: the start names every one of
// them as a copy (the newest as the month the group opens) with the way to
// remove them, and the group's own months as lying far from them, never the
// other way round. Deleted one after another, they give the group its months
// back.
TEST_F(MonthChain, EveryStrayMonthAfterTheGroupsMonthsIsNamed) {
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(Начать_новый_месяц({}));
    ASSERT_EQ(Состояние_ядра.Месяц_последнего_файла, 6);
    struct Случай {
        const char* что;
        std::vector<std::pair<int, int>> копии;
        const char* месяцы;
    };
    const Случай случаи[] = {
        {"two", {{2030, 5}, {2030, 12}}, "(с 05.2030 по 12.2030)"},
        {"three", {{2030, 1}, {2030, 5}, {2030, 12}}, "(с 01.2030 по 12.2030)"},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.что);
        for (const auto& [год, м] : с.копии) ASSERT_TRUE(QFile::copy(В_путь(месяц(2027, 5)), В_путь(месяц(год, м))));

        const auto тексты = Запустить_снова();
        ASSERT_EQ(тексты.size(), 1u) << ::testing::PrintToString(тексты);
        const QStringList строки = QString::fromStdString(тексты[0]).split('\n');
        const int копий = static_cast<int>(с.копии.size());
        ASSERT_GE(строки.size(), копий + 2);
        EXPECT_TRUE(строки[0].contains(с.месяцы)) << строки[0].toStdString();
        EXPECT_TRUE(строки[0].contains("группа открывается на последнем из них")) << строки[0].toStdString();
        for (int i = 0; i < копий; ++i)
            EXPECT_EQ(строки[1 + i].toStdString(), Путь_для_показа(месяц(с.копии[i].first, с.копии[i].second)));
        EXPECT_TRUE(строки[1 + копий].contains("«Удалить последний»")) << строки[1 + копий].toStdString();
        EXPECT_EQ(тексты[0].find("далеко от остальных месяцев"), std::string::npos) << тексты[0];
        const std::size_t далеко = тексты[0].find("лежащие далеко от них");
        ASSERT_NE(далеко, std::string::npos) << тексты[0];
        for (int м = 1; м <= 6; ++м) EXPECT_GT(тексты[0].find(Путь_для_показа(месяц(2027, м))), далеко) << м;
        EXPECT_EQ(Состояние_ядра.Год_последнего_файла, 2030);
        EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 12);

        for (int i = 0; i < копий; ++i) {
            диалоги().ответить(1);
            Удалить_последний_месяц({});
        }
        EXPECT_EQ(Состояние_ядра.Планируемый_год, 2027);
        EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 6);
        EXPECT_EQ(Состояние_ядра.Год_первого_файла, 2027);
        EXPECT_EQ(Состояние_ядра.Месяц_первого_файла, 1);
        EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
        EXPECT_TRUE(Цепочка_месяцев_группы(Папка_текущей_группы()).вне_цепочки.empty());
    }
}

// A group of one month without other month files keeps its month: nothing
// to delete it for.
TEST_F(MonthChain, TheOnlyMonthFileIsNotOfferedForDeletion) {
    EXPECT_FALSE(Расчет_состояния_управления(Входы_из_глобального_состояния()).удалить_последний);
    Удалить_последний_месяц({});
    EXPECT_TRUE(диалоги().показы.empty());
    EXPECT_TRUE(QFile::exists(В_путь(месяц(2027, 1))));
}

}  // namespace
