/*
 * Tests main-workplace marks on a month whose loops cover 4 workplaces and 4 employees. A cell's
 * toggle steps from no mark to main (ГЛ), then second (ВТ), then back to none. It is refused on a
 * not-competent cell, in an already computed month, and when a new mark would break the count
 * limits. Removing marks resets those cells' priorities to a value scanned from the whole priority
 * matrix. Некомпетентен marks a cell not competent in all three matrices at once. код and
 * приоритет return references, so tests can both set and read cells.
 */
#include "source_data/main_workplaces.h"

#include <gtest/gtest.h>

#include <memory>

#include "month_fixture.h"
#include "support/test_env.h"

namespace {

constexpr i32 НК = 10000000;
constexpr i32 ГЛ = -99999;
constexpr i32 ВТ = -9999;

class ГлавныеМеста : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        м = Небольшой_месяц({4, 4, 2});
        м->Политика_замены_рабочих_мест = 2;
    }
    void Некомпетентен(int wp, int e) {
        м->Матрица_компетентности[wp][e] = НК;
        м->Матрица_приоритетов[wp][e] = НК;
        м->Матрица_главных_рабочих_мест[wp][e] = НК;
    }
    i32& код(int wp, int e) { return м->Матрица_главных_рабочих_мест[wp][e]; }
    i32& приоритет(int wp, int e) { return м->Матрица_приоритетов[wp][e]; }
    std::unique_ptr<тип_Данные_группы_на_месяц> м;
};

TEST_F(ГлавныеМеста, OneCellCyclesThroughMainSecondAndNone) {
    // Starting from 0, four toggles give ГЛ, ВТ, 0 and then ГЛ again, so the cycle has length
    // three. Every step reports a change and no refusal.
    for (i32 ожидается : {ГЛ, ВТ, 0, ГЛ}) {
        const auto итог = Переключить_главное_место(*м, 2, 3);
        EXPECT_TRUE(итог.изменено);
        EXPECT_FALSE(итог.отказ);
        EXPECT_EQ(код(2, 3), ожидается);
    }
    // After the fourth toggle the single cell is main again, so employee 3 and workplace 2 each
    // count one mark.
    EXPECT_EQ(Главных_мест_сотрудника(*м, 3), 1);
    EXPECT_EQ(Сотрудников_с_главным_местом(*м, 2), 1);
    EXPECT_TRUE(Есть_главные_рабочие_места(*м));
}

// The limits of a new mark: at most half of the workplaces, and at least one
// competent workplace left unmarked.
TEST_F(ГлавныеМеста, NewMarkLimits) {
    const std::string все = "Нельзя все из имеющихся рабочих мест назначить главными.";
    struct Случай {
        int мест;
        int отмечено;
        int некомпетентно;
        std::string отказ;  // empty: allowed
    };
    const std::vector<Случай> случаи = {
        {1, 0, 0, все},  // half 0: only the second limit
        {2, 0, 0, ""},
        {2, 1, 0, "Количество главных рабочих мест не должно превышать половины = 1  от всего количества рабочих мест."},
        {9, 4, 0, "Количество главных рабочих мест не должно превышать половины = 4  от всего количества рабочих мест."},
        {9, 3, 2, ""},  // 4 free competent workplaces: the fourth mark leaves 3
        {9, 3, 5, все},  // one free competent workplace
        {5, 1, 3, все},
    };
    // For each case, employee 1's cells are filled from workplace 1 upward: marks alternate ГЛ and
    // ВТ, then НК cells follow. This leaves wp at the first free cell, if any.
    for (const auto& с : случаи) {
        SCOPED_TRACE(testing::Message() << с.мест << " " << с.отмечено << " " << с.некомпетентно);
        auto месяц = Небольшой_месяц({3, с.мест, 2});
        int wp = 1;
        for (int i = 0; i < с.отмечено; ++i) месяц->Матрица_главных_рабочих_мест[wp++][1] = i % 2 ? ВТ : ГЛ;
        for (int i = 0; i < с.некомпетентно; ++i) месяц->Матрица_главных_рабочих_мест[wp++][1] = НК;
        // The refusal is asked for employee 1 alone, before any toggle.
        const auto отказ = Запрет_новой_главной_отметки(*месяц, 1);
        if (с.отказ.empty()) {
            EXPECT_FALSE(отказ);
            continue;
        }
        ASSERT_TRUE(отказ);
        EXPECT_EQ(отказ->вид, Вид_диалога::Информационное_сообщение);
        EXPECT_EQ(отказ->текст, с.отказ);
        // The toggle of a free cell is refused the same way and changes nothing.
        if (wp <= с.мест) {
            const auto итог = Переключить_главное_место(*месяц, wp, 1);
            EXPECT_FALSE(итог.изменено);
            EXPECT_EQ(итог.отказ, отказ);
            EXPECT_EQ(месяц->Матрица_главных_рабочих_мест[wp][1], 0);
        }
    }
}

TEST_F(ГлавныеМеста, RefusedOnANotCompetentCellAndInAComputedMonth) {
    Некомпетентен(1, 2);
    auto итог = Переключить_главное_место(*м, 1, 2);
    EXPECT_FALSE(итог.изменено);
    ASSERT_TRUE(итог.отказ);
    // A not-competent cell gives an error dialog, not an information message, and keeps its НК
    // code.
    EXPECT_EQ(итог.отказ->вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(итог.отказ->текст,
              "Нельзя сотруднику назначить рабочее место главным, если он не компетентен трудиться на этом рабочем "
              "месте.");
    EXPECT_EQ(код(1, 2), НК);

    // Once the month is marked computed, even a free competent cell is refused and stays 0.
    м->График_составлен = 1;
    итог = Переключить_главное_место(*м, 2, 2);
    EXPECT_FALSE(итог.изменено);
    ASSERT_TRUE(итог.отказ);
    EXPECT_EQ(итог.отказ->текст, "График за этот месяц уже рассчитан. Редактирование этих данных невозможно.");
    EXPECT_EQ(код(2, 2), 0);
}

TEST_F(ГлавныеМеста, BackToNoMarkResetsTheEmployeesUnmarkedPriorities) {
    // Priorities: employee 4 has reduced time and the smallest priority, left out.
    for (int wp = 1; wp <= 4; ++wp)
        for (int e = 1; e <= 4; ++e) приоритет(wp, e) = 10 + wp + e;
    приоритет(1, 4) = 1;
    м->Вектор_с_сокращенным[4] = 1;
    приоритет(3, 2) = 5;  // the smallest of the others
    Некомпетентен(4, 1);
    код(2, 1) = ГЛ;
    код(3, 1) = ВТ;
    код(1, 1) = ВТ;
    const auto итог = Переключить_главное_место(*м, 1, 1);
    EXPECT_TRUE(итог.изменено);
    EXPECT_EQ(код(1, 1), 0);
    EXPECT_EQ(приоритет(1, 1), 5);
    EXPECT_EQ(приоритет(2, 1), 13);  // still marked
    EXPECT_EQ(приоритет(3, 1), 14);
    EXPECT_EQ(приоритет(4, 1), НК);  // not competent: keeps its mark
    EXPECT_EQ(приоритет(1, 2), 13);  // other employees untouched
}

TEST_F(ГлавныеМеста, ResetPriorityIsNeutralWhenTheScanFindsNothing) {
    for (int e = 1; e <= 4; ++e) м->Вектор_с_сокращенным[e] = 1;
    // Every employee has reduced time, so the scan finds nothing and the reset priority is 0.
    EXPECT_EQ(Приоритет_после_снятия_отметок(*м), 0);
    м->Вектор_с_сокращенным[2] = 0;
    for (int wp = 1; wp <= 4; ++wp) приоритет(wp, 2) = 7;
    // Only employee 2 is scanned, and all his priorities are 7.
    EXPECT_EQ(Приоритет_после_снятия_отметок(*м), 7);
}

TEST_F(ГлавныеМеста, ClearColumnAndWholeTable) {
    for (int wp = 1; wp <= 4; ++wp)
        for (int e = 1; e <= 4; ++e) приоритет(wp, e) = 3 + wp;
    код(1, 1) = ГЛ;
    код(2, 1) = ВТ;
    код(2, 3) = ВТ;
    Некомпетентен(3, 1);
    // Worked example: priorities are 3+wp, so the reset value is 4, taken from workplace 1.
    // Clearing column 1 sets codes ГЛ and ВТ to 0 and gives those cells priority 4. The НК cell
    // and the never-marked cell at workplace 4 (priority 7) are left alone, as is employee 3's
    // column.
    Очистить_столбец_главных_рабочих_мест(*м, 1);
    EXPECT_EQ(код(1, 1), 0);
    EXPECT_EQ(код(2, 1), 0);
    EXPECT_EQ(код(3, 1), НК);
    EXPECT_EQ(приоритет(1, 1), 4);
    EXPECT_EQ(приоритет(2, 1), 4);
    EXPECT_EQ(приоритет(4, 1), 7);  // was not marked: unchanged
    EXPECT_EQ(код(2, 3), ВТ);

    // The whole-table clear resets employee 3's marked cell (2,3) from priority 5 to 4. It leaves
    // unmarked cells and НК codes unchanged.
    Очистить_таблицу_главных_рабочих_мест(*м);
    EXPECT_FALSE(Есть_главные_рабочие_места(*м));
    EXPECT_EQ(приоритет(2, 3), 4);
    EXPECT_EQ(приоритет(3, 3), 6);  // never marked: unchanged
    EXPECT_EQ(код(3, 1), НК);
}

}  // namespace
