/*
 * Exercises the plan-execution effects bound to the started program's core state. A release
 * through Действия_плана_программы changes the open month, saves its file and writes one journal
 * record, and the program's month reader fills a separate buffer. The second test makes the
 * month's save fail on a simulated full disk. It checks that neither the month file nor the
 * support file changes on disk, while the in-memory outdated and changed marks stay set so that a
 * later save can write both.
 */
#include <gtest/gtest.h>

#include "core/data_files.h"
#include "core/core_state.h"
#include "core/merged_table.h"
#include "core/startup_sequence.h"
#include "plan_execution/program_effects.h"
#include "platform/clock.h"
#include "support/test_env.h"

class ProgramEffects : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        // Both tests then act on month 12 of 2025 of the current group.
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
    // Placement is indexed by workplace, day and shift, so employee 5 is placed at workplace 3 on
    // shift 2 of day 10. The checks below expect that shift and slot cleared in the saved file,
    // and a journal record with 5 released and nobody assigned.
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
    // December reads back because its file was just saved; no file was written for January 2024,
    // so that read returns false.
    EXPECT_TRUE(Чтение_месяца_программы()(2025, 12, *буфер));
    EXPECT_FALSE(Чтение_месяца_программы()(2024, 1, *буфер));
}

// A release in a month whose merged schedule is formed marks it outdated; on
// a full disk the month is not saved, and the support file is not written
// either (it would mark a change the disk lacks). The next save writes the
// month, then the record.
TEST_F(ProgramEffects, AMonthThatCannotBeSavedKeepsTheOutdatedMarkOffTheDisk) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    м.График_составлен = 1;
    м.Матрица_номеров_смен[5][10] = 2;
    м.Матрица_рабочих_мест[5][10] = 3;
    м.Расстановка_по_рабочим_местам[3][10][2] = 5;
    // The merged-schedule cell for December 2025 is marked formed with the current group taking
    // part and written to disk. This gives the release a formed cell to mark outdated and gives
    // the byte snapshots a baseline.
    auto* ячейка = Ячейка_объединенного_графика(п, 2025, 12);
    ASSERT_NE(ячейка, nullptr);
    ячейка->Сформирован = 1;
    ячейка->Участвует_группа[п.Номер_текущей_группы] = 1;
    Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
    const std::string месяц = Путь_к_файлу_месяца(Папка_текущей_группы(), 2025, 12);
    const QByteArray поддержка_до = Байты_файла(Путь_к_файлу_поддержки()), месяц_до = Байты_файла(месяц);
    {
        // The simulated full disk lasts only to the closing brace, so the save after it goes
        // through.
        Полный_диск_для_файла диск(месяц);
        Освобождение_сотрудника_от_работы(м, Действия_плана_программы(), 2025, 12, 10, {1, 5, 1, 3, 1, 2});
        ASSERT_FALSE(диалоги().показы.empty());
        EXPECT_NE(диалоги().показы[0].текст.find(месяц), std::string::npos) << диалоги().показы[0].текст;
        EXPECT_EQ(Байты_файла(месяц), месяц_до);
        EXPECT_EQ(Байты_файла(Путь_к_файлу_поддержки()), поддержка_до);
        // The marks stay set in memory although nothing reached disk.
        EXPECT_EQ(ячейка->Устарел, 1);
        EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
        EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);
    }
    EXPECT_TRUE(Сохранить_месяц_и_запись_поддержки());
    auto сохраненный = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(месяц, *сохраненный));
    EXPECT_EQ(сохраненный->Матрица_номеров_смен[5][10], 0);
    тип_Запись_поддержки_каталога с_диска;
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), с_диска));
    // The outdated mark reaches the support file only with this later save.
    EXPECT_EQ(Ячейка_объединенного_графика(с_диска, 2025, 12)->Устарел, 1);
}
