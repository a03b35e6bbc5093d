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
#include "core/file_io.h"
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
    std::vector<тип_Месяц_табеля> Месяцы_табеля() const {
        const auto& я = Состояние_ядра;
        return Список_месяцев_для_табеля(я.Год_первого_файла, я.Месяц_первого_файла, я.Год_последнего_файла,
                                         я.Месяц_последнего_файла, я.Последний_месяц_составлен != 0);
    }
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

}  // namespace
