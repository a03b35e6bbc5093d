/*
 * Tests the replacement tab's helpers on a month of three employees. It checks which cell may open
 * the replacement form and what text it shows. It checks how a neighbouring month is loaded into
 * the previous or next buffer before a replacement on the first or last day. It also checks how
 * selected days become marks and in what order cell colours are chosen. The fixture's reader logs
 * each requested month as year·100 + month and fills the buffer only for months listed in `файлы`,
 * so each test can check both the result and the reads that were made.
 */
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plan_execution/replacement_tab.h"
#include "support/test_env.h"

namespace {

class ReplacementTab : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        м = std::make_unique<тип_Данные_группы_на_месяц>();
        пред = std::make_unique<тип_Данные_группы_на_месяц>();
        след = std::make_unique<тип_Данные_группы_на_месяц>();
        // The month has 31 days, so day 31 counts as its last day whatever month `Подготовить`
        // names. Its employees carry personnel numbers 501–503.
        м->Количество_дней_месяца = 31;
        м->Количество_сотрудников = 3;
        for (int e = 1; e <= 3; ++e) м->Табельные_номера[e] = 500 + e;
    }
    // Reads a month from `файлы` by year·100 + month, noting every read.
    тип_Чтение_месяца читатель() {
        return [this](int год, int месяц, тип_Данные_группы_на_месяц& буфер) {
            прочитано.push_back(год * 100 + месяц);
            for (auto& [ключ, дней] : файлы)
                if (ключ == год * 100 + месяц) {
                    // Zeroing first means a read buffer holds only the file's day count and 99
                    // employees, which tests use to tell a read month from a built one.
                    std::memset(&буфер, 0, sizeof буфер);
                    буфер.Количество_дней_месяца = дней;
                    буфер.Количество_сотрудников = 99;
                    return true;
                }
            return false;
        };
    }
    bool Подготовить(int год, int месяц, int день) {
        // The group's first data month is March 2025 for every call.
        return Подготовить_соседний_месяц(*м, {год, месяц, 2025, 3}, день, *пред, *след, читатель());
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> м, пред, след;
    std::vector<std::pair<int, int>> файлы;  // year·100 + month, days
    std::vector<int> прочитано;
};

TEST_F(ReplacementTab, OnlyAWorkedDayThatIsNotYetCoveredOpensTheForm) {
    struct Случай {
        i16 смена;
        u16 доступность;
        bool открывает;
    };
    // The form opens only for a positive shift whose availability is neither ЗАМЕНЕН nor
    // ДОПОЛНИТЕЛЬНАЯ_СМЕНА. For example, shift 2 with ДОСТУПЕН shows " 2", while shift 0 or -1
    // shows nothing.
    const Случай случаи[] = {
        {2, коды::ЗАМЕНЕН, false},   {2, коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА, false},
        {0, коды::ДОСТУПЕН, false},  {-1, коды::ДОСТУПЕН, false},
        {2, коды::ДОСТУПЕН, true},   {1, коды::ПОД_ЗАМЕНУ, true},
    };
    for (const auto& с : случаи) {
        м->Матрица_номеров_смен[2][7] = с.смена;
        м->Матрица_доступности[2][7] = с.доступность;
        EXPECT_EQ(Ячейка_открывает_замену(*м, 2, 7), с.открывает) << с.смена << " " << с.доступность;
        EXPECT_EQ(Текст_ячейки_замены(*м, 2, 7), с.открывает ? " " + std::to_string(с.смена) : "");
    }
}

TEST_F(ReplacementTab, DayOneOfTheFirstDataMonthWarnsAndMakesAnEmptyMonth) {
    // Leftovers of an earlier read must not survive.
    пред->Количество_сотрудников = 40;
    for (int e = 1; e <= 40; ++e) пред->Матрица_номеров_смен[e][28] = 3;
    файлы = {{202502, 28}};

    // Nothing is read, yet the previous buffer gets 28 days and the month's personnel numbers.
    ASSERT_TRUE(Подготовить(2025, 3, 1));

    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(диалоги().показы[0].текст, ТЕКСТ_ПЕРВЫЙ_ДЕНЬ_ГРАФИКА);
    EXPECT_TRUE(прочитано.empty());
    EXPECT_EQ(пред->Количество_дней_месяца, 28);
    for (int e = 1; e <= МАКС_СОТРУДНИКОВ; ++e) ASSERT_EQ(пред->Матрица_номеров_смен[e][28], 0) << e;
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(пред->Табельные_номера[e], 500 + e);
    EXPECT_EQ(след->Количество_дней_месяца, 0);  // the other buffer is not touched
}

TEST_F(ReplacementTab, NeighbourMonthsOfLaterMonths) {
    файлы = {{202503, 31}, {202505, 31}};
    // Day 1 of April reads March into the previous buffer, silently.
    ASSERT_TRUE(Подготовить(2025, 4, 1));
    EXPECT_EQ(прочитано, std::vector<int>{202503});
    EXPECT_EQ(пред->Количество_сотрудников, 99);
    // Day 1 of January 2026 whose December file is missing: nobody worked before.
    ASSERT_TRUE(Подготовить(2026, 1, 1));
    EXPECT_EQ(прочитано.back(), 202512);
    EXPECT_EQ(пред->Количество_дней_месяца, 31);
    EXPECT_EQ(пред->Количество_сотрудников, 3);
    // The last day reads the next month.
    ASSERT_TRUE(Подготовить(2025, 4, 31));
    EXPECT_EQ(прочитано.back(), 202505);
    EXPECT_EQ(след->Количество_сотрудников, 99);
    // A day inside the month needs nothing.
    const auto чтений = прочитано.size();
    EXPECT_TRUE(Подготовить(2025, 4, 15));
    EXPECT_EQ(прочитано.size(), чтений);
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(ReplacementTab, LastDayWithoutTheNextMonthRefuses) {
    // Unlike a missing previous month, a missing next month fails with an error dialog.
    EXPECT_FALSE(Подготовить(2025, 4, 31));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст, ТЕКСТ_НЕТ_СЛЕДУЮЩЕГО_МЕСЯЦА);
    EXPECT_EQ(прочитано, std::vector<int>{202505});
}

TEST_F(ReplacementTab, MarkingReplacesEveryMarkByTheChosenWorkingDays) {
    // Employee 2's days 1–4 hold shifts 0, 2, -1, 1. Only days 2–4 end up marked, so any nonzero
    // shift in the range is marked.
    const i16 смены[4] = {0, 2, -1, 1};
    for (int d = 1; d <= 4; ++d) м->Матрица_номеров_смен[2][d] = смены[d - 1];
    м->Матрица_номеров_смен[3][2] = 1;  // not chosen
    м->Отмечен_для_замены[1][9] = 1;    // old marks
    м->Отмечен_для_замены[2][6] = 1;
    for (int e = 1; e <= 3; ++e) м->Выделение_сотрудников[e] = 1;
    м->Первый_день_выделения = 1;
    м->Последний_день_выделения = 4;
    EXPECT_FALSE(Выделить_дни_для_замены(*м));  // nobody chosen: nothing changes
    EXPECT_EQ(м->Отмечен_для_замены[1][9], 1);

    // With this flag at 0 the call succeeds, clears both old marks and marks only employee 2.
    // Employee 3's day 2 stays unmarked.
    м->Выделение_сотрудников[2] = 0;
    ASSERT_TRUE(Выделить_дни_для_замены(*м));
    std::vector<int> отмечены;
    for (int e = 1; e <= 3; ++e)
        for (int d = 1; d <= 31; ++d)
            if (м->Отмечен_для_замены[e][d]) отмечены.push_back(e * 100 + d);
    EXPECT_EQ(отмечены, (std::vector<int>{202, 203, 204}));
    EXPECT_TRUE(Есть_отметки_для_замены(*м));
    Очистить_отметки_для_замены(*м);
    EXPECT_FALSE(Есть_отметки_для_замены(*м));
}

TEST_F(ReplacementTab, CellColoursFollowTheRulesInOrder) {
    // Employee 1 on day 5: marked and under replacement (code 2).
    м->Отмечен_для_замены[1][5] = 1;
    м->Отмечен_для_замены[1][6] = 1;
    м->Матрица_доступности[1][5] = коды::ПОД_ЗАМЕНУ;
    м->Матрица_доступности[1][7] = коды::ДОСТУПЕН;
    struct Случай {
        тип_Состояние_таблицы_замены с;
        int d;
        u32 цвет;
    };
    // ПОД_ЗАМЕНУ beats a mark, and a state naming the cell gives ТЕКУЩАЯ. A true fifth value gives
    // ДИАЛОГ_ОТКРЫТ to the cell named by the third and fourth values: day 6 in the last case. A
    // true sixth value returns the cell's own colour.
    const Случай случаи[] = {
        {{}, 7, цвета_замены::ОБЫЧНАЯ},
        {{}, 6, цвета_замены::ОТМЕЧЕНА},
        {{}, 5, цвета_замены::ПОД_ЗАМЕНУ},
        {{1, 5}, 5, цвета_замены::ТЕКУЩАЯ},
        {{1, 5, 1, 5, true}, 5, цвета_замены::ДИАЛОГ_ОТКРЫТ},
        {{1, 5, 1, 5, false, true}, 5, цвета_замены::ПОД_ЗАМЕНУ},
        {{1, 7, 1, 7, true, true}, 7, цвета_замены::ОБЫЧНАЯ},
        {{1, 7, 1, 6, true}, 6, цвета_замены::ДИАЛОГ_ОТКРЫТ},
    };
    for (const auto& с : случаи) EXPECT_EQ(Цвет_ячейки_замены(*м, с.с, 1, с.d), с.цвет) << с.d;
}

TEST(ReplacementTabTexts, DayListItems) {
    // Padding widths differ: 3 gets five spaces, 31 gets three.
    EXPECT_EQ(Текст_дня_списка(3), "     3");
    EXPECT_EQ(Текст_дня_списка(31), "   31");
}

}  // namespace
