#include <gtest/gtest.h>

#include <filesystem>

#include "core/data_files.h"
#include "core/globals.h"
#include "core/month_navigation.h"
#include "source_data/month_setup.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

// A group whose first month is December 2025, opened as at start-up.
class MonthCommands : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2025, 11, 15);
        ASSERT_EQ(Планируемый_год, 2025);
        ASSERT_EQ(Планируемый_месяц, 12);
    }
    // Marks the open month as computed with a simple schedule.
    void Составить() {
        auto& м = Данные_текущей_группы;
        for (int e = 1; e <= м.Количество_сотрудников; ++e)
            for (int d = 1; d <= м.Количество_дней_месяца; ++d) м.Матрица_номеров_смен[e][d] = (e + d) % 3 ? 1 : 0;
        м.График_составлен = 1;
        м.Счетчик_дней_расписания = 100;
        Сохранить_файл_с_данными_текущей_группы(Планируемый_год, Планируемый_месяц);
    }
    std::string Группа() const { return Папка_текущей_группы(); }
};

}  // namespace

TEST_F(MonthCommands, NewMonthAfterDecember) {
    auto& м = Данные_текущей_группы;
    const int цепочка = м.Номер_месяца_в_цепочке;
    м.Матрица_отказов_по_дням_недели[3][2] = 1;  // employee 3 refuses Tuesdays
    Составить();
    ASSERT_TRUE(Начать_новый_месяц({}));
    EXPECT_EQ(Планируемый_год, 2026);
    EXPECT_EQ(Планируемый_месяц, 1);
    EXPECT_EQ(Год_последнего_файла, 2026);
    EXPECT_EQ(Месяц_последнего_файла, 1);
    EXPECT_EQ(м.Количество_дней_месяца, 31);
    EXPECT_EQ(м.Номер_месяца_в_цепочке, цепочка + 1);
    EXPECT_EQ(м.График_составлен, 0);
    std::vector<int> выходные;
    for (int d = 1; d <= 31; ++d) {
        if (м.Вектор_календарных_выходных[d]) выходные.push_back(d);
        for (int e = 1; e <= м.Количество_сотрудников; ++e) ASSERT_EQ(м.Матрица_номеров_смен[e][d], 0);
    }
    EXPECT_EQ(выходные, (std::vector<int>{3, 4, 10, 11, 17, 18, 24, 25, 31}));
    EXPECT_EQ(м.Матрица_отказов_по_дням_недели[3][2], 1);  // carried: Переносить_дни_отказа = 1
    EXPECT_TRUE(std::filesystem::exists(Путь_к_файлу_месяца(Группа(), 2026, 1)));
    EXPECT_TRUE(std::filesystem::exists(Путь_к_журналу_изменений(Группа(), 2026, 1)));
    // The newest month's end vectors were computed before the new month began.
    auto декабрь = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Группа(), 2025, 12), *декабрь));
    EXPECT_EQ(декабрь->Вектор_с_рабочими_днями_подряд[1], 2);  // days 31 and 30 worked, 29 off
}

TEST_F(MonthCommands, RefusalsDroppedWhenNotCarried) {
    auto& м = Данные_текущей_группы;
    м.Матрица_отказов_по_дням_недели[3][2] = 1;
    м.Переносить_дни_отказа = 0;
    ASSERT_TRUE(Начать_новый_месяц({}));
    EXPECT_EQ(м.Матрица_отказов_по_дням_недели[3][2], 0);
}

TEST_F(MonthCommands, NoNewMonthFromAnOlderMonthOrAtChain120) {
    ASSERT_TRUE(Начать_новый_месяц({}));
    Планируемый_год = 2025;
    Планируемый_месяц = 12;
    Читать_файл_с_данными_текущей_группы(2025, 12);
    EXPECT_FALSE(Начать_новый_месяц({}));
    Перейти_к_последнему_месяцу({});
    Данные_текущей_группы.Номер_месяца_в_цепочке = 120;
    EXPECT_FALSE(Начать_новый_месяц({}));
    EXPECT_EQ(Месяц_последнего_файла, 1);
}

TEST_F(MonthCommands, ClearingTheFirstMonth) {
    Составить();
    Отразить_в_индексном_файле(Режим_индексного_файла::Составлен_последний);
    auto& м = Данные_текущей_группы;
    м.Вектор_накопления_сотрудников[1] = 7;
    диалоги().ответить(1);
    ASSERT_TRUE(Очистить_график({}));
    EXPECT_EQ(м.График_составлен, 0);
    EXPECT_EQ(м.Счетчик_дней_расписания, 100 - 31);
    EXPECT_EQ(м.Вектор_накопления_сотрудников[1], 0);
    EXPECT_EQ(Запись_поддержки_каталога.Год_последнего_составленного_графика[1], 0);
    EXPECT_EQ(диалоги().показы.at(0).текст, "График работы за последний месяц будет очищен от результатов расчета.");
}

TEST_F(MonthCommands, ClearingALaterMonthRestoresWhatItInherited) {
    auto& м = Данные_текущей_группы;
    м.Вектор_накопления_сотрудников[1] = 11;
    м.Матрица_отработанных_смен[1][2] = 5;
    ASSERT_TRUE(Начать_новый_месяц({}));
    Составить();
    м.Вектор_накопления_сотрудников[1] = 99;  // as the service would have written
    м.Матрица_отработанных_смен[1][2] = 42;
    Сохранить_файл_с_данными_текущей_группы(2026, 1);
    диалоги().ответить(1);
    ASSERT_TRUE(Очистить_график({}));
    EXPECT_EQ(м.Вектор_накопления_сотрудников[1], 11);
    EXPECT_EQ(м.Матрица_отработанных_смен[1][2], 5);
    EXPECT_EQ(м.Счетчик_дней_расписания, 100 - 31);
    EXPECT_EQ(Запись_поддержки_каталога.Год_последнего_составленного_графика[1], 2025);
    EXPECT_EQ(Запись_поддержки_каталога.Месяц_последнего_составленного_графика[1], 12);
    auto сохраненный = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Группа(), 2026, 1), *сохраненный));
    EXPECT_EQ(сохраненный->График_составлен, 0);
    EXPECT_EQ(сохраненный->Вектор_накопления_сотрудников[1], 11);
}

TEST_F(MonthCommands, ClearingIsRefusedWithoutThePreviousFile) {
    ASSERT_TRUE(Начать_новый_месяц({}));
    Составить();
    std::filesystem::remove(Путь_к_файлу_месяца(Группа(), 2025, 12));
    диалоги().ответить(1);
    EXPECT_FALSE(Очистить_график({}));
    EXPECT_EQ(Данные_текущей_группы.График_составлен, 1);
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_NE(диалоги().показы[1].текст.find("202512.rspdat"), std::string::npos);
}

TEST_F(MonthCommands, PreviousOnTheFirstMonthSavesAndStays) {
    Данные_текущей_группы.Дни_отпуска = 17;
    Данные_изменены = 1;
    Перейти_к_предыдущему_месяцу({});
    EXPECT_EQ(Планируемый_месяц, 12);
    EXPECT_EQ(Данные_изменены, 0);
    auto сохраненный = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Группа(), 2025, 12), *сохраненный));
    EXPECT_EQ(сохраненный->Дни_отпуска, 17);
}

TEST_F(MonthCommands, DeletingTheNewestOfThreeOpensTheMiddleOne) {
    ASSERT_TRUE(Начать_новый_месяц({}));
    ASSERT_TRUE(Начать_новый_месяц({}));
    ASSERT_EQ(Месяц_последнего_файла, 2);
    // Open the first month: the newest is deleted all the same, and the
    // first month's edits are saved.
    Перейти_к_предыдущему_месяцу({});
    Перейти_к_предыдущему_месяцу({});
    ASSERT_EQ(Планируемый_месяц, 12);
    Данные_текущей_группы.Дни_отпуска = 19;
    Данные_изменены = 1;
    bool очищено = false;
    Действия_главного_окна окно;
    окно.очистить_вывод_проверки = [&] { очищено = true; };
    диалоги().ответить(1);
    Удалить_последний_месяц(окно);
    EXPECT_FALSE(std::filesystem::exists(Путь_к_файлу_месяца(Группа(), 2026, 2)));
    EXPECT_FALSE(std::filesystem::exists(Путь_к_журналу_изменений(Группа(), 2026, 2)));
    EXPECT_EQ(Планируемый_год, 2026);
    EXPECT_EQ(Планируемый_месяц, 1);
    EXPECT_EQ(Месяц_последнего_файла, 1);
    EXPECT_EQ(Последний_месяц_составлен, 1);
    EXPECT_EQ(Запись_поддержки_каталога.Год_последнего_составленного_графика[1], 2026);
    EXPECT_EQ(Запись_поддержки_каталога.Месяц_последнего_составленного_графика[1], 1);
    EXPECT_TRUE(очищено);
    EXPECT_EQ(Название_текущей_вкладки, "Время работы организации");
    auto декабрь = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Группа(), 2025, 12), *декабрь));
    EXPECT_EQ(декабрь->Дни_отпуска, 19);
}

TEST_F(MonthCommands, DeletingWithOneMonthOrRefusedChangesNothing) {
    Удалить_последний_месяц({});
    EXPECT_TRUE(диалоги().показы.empty());
    ASSERT_TRUE(Начать_новый_месяц({}));
    диалоги().ответить(0);
    Удалить_последний_месяц({});
    EXPECT_TRUE(std::filesystem::exists(Путь_к_файлу_месяца(Группа(), 2026, 1)));
    EXPECT_EQ(Месяц_последнего_файла, 1);
}
