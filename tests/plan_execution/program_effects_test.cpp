#include <gtest/gtest.h>

#include "core/data_files.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"
#include "plan_execution/program_effects.h"
#include "platform/clock.h"
#include "support/test_env.h"

class ProgramEffects : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2025, 11, 15);
    }
};

TEST_F(ProgramEffects, ReleaseSavesTheMonthAndJournalsIt) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.График_составлен = 1;
    м.Матрица_номеров_смен[5][10] = 2;
    м.Матрица_рабочих_мест[5][10] = 3;
    м.Расстановка_по_рабочим_местам[3][10][2] = 5;
    тип_Сторона_изменения освобожденный{1, 5, 1, 3, 1, 2};
    Освобождение_сотрудника_от_работы(м, Действия_плана_программы(), 2025, 12, 10, освобожденный);

    auto журнал = Читать_журнал_изменений(2025, 12);
    ASSERT_EQ(журнал.size(), 1u);
    EXPECT_EQ(журнал[0].Освобожденный, 5);
    EXPECT_EQ(журнал[0].Назначенный, 0);
    auto сохраненный = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), 2025, 12), *сохраненный));
    EXPECT_EQ(сохраненный->Матрица_номеров_смен[5][10], 0);
    EXPECT_EQ(сохраненный->Расстановка_по_рабочим_местам[3][10][2], 0);

    // Another month is read into a side buffer, never into the open month.
    auto буфер = std::make_unique<тип_Данные_группы_на_месяц>();
    EXPECT_TRUE(Чтение_месяца_программы()(2025, 12, *буфер));
    EXPECT_FALSE(Чтение_месяца_программы()(2024, 1, *буфер));
}
