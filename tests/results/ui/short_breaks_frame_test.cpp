/*
 * Tests the short-breaks tab. Its first grid lists rests between an employee's shifts on
 * neighbouring days that fall under the minimum. A second panel, shown only when the month has
 * hand-over days, lists rests between two shifts on the same day. The fixture builds a
 * twelve-employee month in which everyone works shift 1 except every third day, so only the
 * planted cases appear. Each test adjusts that month and calls показать, then reads labels and
 * grids through т.
 */
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <cstdlib>

#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "platform/ui/color_grid.h"
#include "results/synthetic_month.h"
#include "results/ui/short_breaks_frame.h"
#include "support/test_env.h"

namespace {

// The synthetic March in one group whose shifts are 07:00-15:00,
// 15:00-23:00 and 22:00-08:00; every employee's shifts reset to a quiet
// pattern so that only the breaks a test sets up are listed.
class ShortBreaksTab : public KorvanTest {
protected:
    // The catalog holds groups 100 and 200 with the same shift hours, and every employee starts in
    // group 100. A rest from shift 1 ending 15:00 to shift 1 next day at 07:00 is 16 hours, above
    // the 12:00 minimum, so the default pattern yields no rows.
    void SetUp() override {
        KorvanTest::SetUp();
        Открыть_синтетический_месяц(12);
        auto& м = Состояние_ядра.Данные_текущей_группы;
        auto& п = Состояние_ядра.Запись_поддержки_каталога;
        п.Количество_групп = 2;
        п.Идентификаторы_групп[1] = 100;
        п.Идентификаторы_групп[2] = 200;
        for (int g = 1; g <= 2; ++g) {
            время(g, 1, 7, 15);
            время(g, 2, 15, 23);
            // An end hour of 32 is 08:00 of the next day, so the night shift runs past midnight
            // into the following day's early shift.
            время(g, 3, 22, 32);
        }
        for (int e = 1; e <= 12; ++e) {
            м.Группы_сотрудников[e] = 100;
            for (int d = 1; d <= 31; ++d)
                м.Матрица_номеров_смен[e][d] = static_cast<i16>(d % 3 == 0 ? 0 : 1);
        }
        // Employee 2: late shift on day 4, early shift on day 5 (08:00).
        м.Матрица_номеров_смен[2][4] = 2;
        // The late shift ends 23:00 and the early shift starts 07:00, a rest of 8 hours: the
        // "08:00" row of the first test.
        м.Матрица_номеров_смен[2][5] = 1;
        // Employee 4: night shift on day 10, late shift taken over on day 11: overlap.
        м.Матрица_номеров_смен[4][10] = 3;
        // Day 11 is a planned day off, so only the taken-over shift 1 counts there. It starts
        // 07:00 while the night shift still runs until 08:00, giving the "Налож" row.
        м.Матрица_номеров_смен[4][11] = 0;
        м.Дополнительная_смена[4][11] = 1;
        // Employee 6: planned day shift and the late shift taken over on day 20.
        м.Дополнительная_смена[6][20] = 2;
        // Employee 7 has days off set by hand: not examined between days.
        м.Вектор_с_ручной_расстановкой[7] = 1;
        // The additional shift 1 on day 5 repeats the planned shift 1, which makes the same-day
        // overlap row for this employee.
        м.Матрица_номеров_смен[7][4] = 2;
        м.Матрица_номеров_смен[7][5] = 1;
        м.Дополнительная_смена[7][5] = 1;
    }
    // Writes the start and end hour of shift x in catalog group g. End hours above 24 fall on the
    // next day.
    static void время(int g, int x, int начало, int окончание) {
        auto& в = Состояние_ядра.Запись_поддержки_каталога.Времена_смен_групп[g];
        в.Начало_смены_часы[x] = static_cast<i16>(начало);
        в.Окончание_смены_часы[x] = static_cast<i16>(окончание);
    }
    // Opens the tab as its container does: sized, shown, the shared first-paint counter zeroed,
    // then activate. A failed ASSERT_TRUE here returns only from this helper, not from the test.
    void показать() {
        вкладка.resize(1400, 800);
        вкладка.show();
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        ASSERT_TRUE(вкладка.activate());
        QApplication::processEvents();
    }
    static std::string т(const ColorGrid* g, int r, int c) { return g->text(r, c).toStdString(); }
    TFrame_vkladki_ukorochennie_pererivi вкладка;
};

TEST_F(ShortBreaksTab, ListsBothKindsOfBreaks) {
    показать();
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Укороченные перерывы");
    EXPECT_EQ(вкладка.Надпись_таблица_укороченных_междусменных_перерывов->text().toStdString(),
              "Таблица укороченных междусменных перерывов\nв разные дни  (Март 2026)");
    EXPECT_EQ(вкладка.Надпись_минимальный_междусменный_перерыв->text().toStdString(),
              "Минимальнодопустимый междусменный перерыв = 12:00");
    auto* между = вкладка.Таблица_вкладки_укороченные_перерывы;
    // 362 as asked, grown by the columns widened to their texts.
    EXPECT_EQ(между->width(), 362 + между->widthGrowth());
    // Requested widths are kept apart from actual ones: column 2 may end up wider than 113 once
    // widened to its text.
    EXPECT_EQ(между->requestedColumnWidth(2), 113);
    EXPECT_EQ(между->requestedColumnWidth(3), 58);
    EXPECT_GE(между->columnWidth(2), 113);
    EXPECT_EQ(т(между, 0, 1), "     ФИО сотрудника");
    EXPECT_EQ(т(между, 0, 2), "Дени планирования");
    EXPECT_EQ(т(между, 0, 3), "Перерыв");
    // One header row plus the two between-day breaks, employee 2 before employee 4.
    ASSERT_EQ(между->rowCount(), 3);
    EXPECT_EQ(т(между, 1, 0), "    1");
    EXPECT_EQ(т(между, 1, 1), "Петров А.В.");
    EXPECT_EQ(т(между, 1, 2), "4 & 5");
    EXPECT_EQ(т(между, 1, 3), "08:00");
    EXPECT_EQ(т(между, 2, 1), "Кузнецов А.В.");
    EXPECT_EQ(т(между, 2, 2), "10 & 11");
    EXPECT_EQ(т(между, 2, 3), "Налож");
    EXPECT_EQ(между->fill(1, 2), 0x04DC3Bu);
    EXPECT_EQ(между->fill(1, 3), 0xEB9409u);

    ASSERT_TRUE(вкладка.Панель_перерывов_в_тот_же_день->isVisible());
    EXPECT_EQ(вкладка.Надпись_таблица_укороченных_в_тот_же_день->text().toStdString(),
              "Таблица укороченных междусменных перерывов\nв тот же день  (Март 2026)");
    auto* день = вкладка.Таблица_вкладки_укороченные_перерывы_в_тот_же_день;
    EXPECT_EQ(т(день, 0, 2), "День планирования");
    // Header plus two rows. Shift 1 ends at 15:00 and the taken-over shift 2 starts at 15:00, so
    // the rest reads 00:00.
    ASSERT_EQ(день->rowCount(), 3);
    EXPECT_EQ(т(день, 1, 1), "Попов А.В.");
    EXPECT_EQ(т(день, 1, 2), "20");
    EXPECT_EQ(т(день, 1, 3), "00:00");
    EXPECT_EQ(т(день, 2, 1), "Васильева А.В.");  // the same shift twice
    EXPECT_EQ(т(день, 2, 3), "Налож");
    EXPECT_EQ(день->fill(1, 2), 0xD6420Eu);
    EXPECT_EQ(день->fill(1, 3), 0x3E9D25u);
    // Keyboard focus lands on the body of the between-days grid, not on the same-day grid.
    EXPECT_EQ(вкладка.focusWidget(), между->bodyView());
    // The screenshot is written only when KORVAN_SCREENSHOT gives a path prefix.
    if (const char* путь = std::getenv("KORVAN_SCREENSHOT"))
        вкладка.grab().save(QString(путь) + ".breaks.png");
}

TEST_F(ShortBreaksTab, NoBreaksAndNoHandOver) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // With employees 2 and 4 back on shift 1 there are no between-day rows. The grid keeps its
    // header and one blank row, so rowCount is 2.
    м.Матрица_номеров_смен[2][4] = 1;
    м.Матрица_номеров_смен[4][10] = 1;
    // Without hand-over days the same-day panel is hidden, even though employees 6 and 7 still
    // hold additional shifts.
    м.Есть_дни_под_замену = 0;
    показать();
    auto* между = вкладка.Таблица_вкладки_укороченные_перерывы;
    ASSERT_EQ(между->rowCount(), 2);
    EXPECT_EQ(т(между, 0, 3), "Перерыв");
    for (int c = 0; c < 4; ++c) EXPECT_EQ(т(между, 1, c), "");
    EXPECT_FALSE(вкладка.Панель_перерывов_в_тот_же_день->isVisible());
}

TEST_F(ShortBreaksTab, MergedMonthMeasuresWithEachEmployeesGroup) {
    Состояние_ядра.Данные_текущей_группы.Объединенный_график = 1;
    Состояние_ядра.Данные_текущей_группы.Группы_сотрудников[2] = 200;
    // Employee 2's late shift ends 23:00 and group 2's shift 1 now starts 09:00: 10 hours, still
    // under 12. In the merged month the name gains the group's catalog index in brackets.
    время(2, 1, 9, 17);  // group 2 starts at 09:00: 10 hours of rest
    показать();
    auto* между = вкладка.Таблица_вкладки_укороченные_перерывы;
    EXPECT_EQ(т(между, 1, 1), "Петров А.В.[2]");
    EXPECT_EQ(т(между, 1, 3), "10:00");
}

TEST_F(ShortBreaksTab, WithoutAMonthFile) {
    // Without the month file the title reports the missing merged schedule, the minimum label is
    // cleared and the grid holds two blank rows.
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    показать();
    EXPECT_EQ(вкладка.Надпись_таблица_укороченных_междусменных_перерывов->text().toStdString(),
              "Объединенный график разных групп на этот месяц еще не сформирован (Март 2026)");
    EXPECT_TRUE(вкладка.Надпись_минимальный_междусменный_перерыв->text().isEmpty());
    auto* между = вкладка.Таблица_вкладки_укороченные_перерывы;
    ASSERT_EQ(между->rowCount(), 2);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(т(между, 0, c), "");
    EXPECT_FALSE(вкладка.Панель_перерывов_в_тот_же_день->isVisible());
}

// An employee whose group the catalog does not hold is passed over: the tab
// lists the others' breaks.
TEST_F(ShortBreaksTab, AnEmployeeWhoseGroupTheCatalogDoesNotHoldIsPassedOver) {
    // Group id 999 is not among the catalog's ids, so employee 2 drops out and only employee 4's
    // row follows the header.
    Состояние_ядра.Данные_текущей_группы.Группы_сотрудников[2] = 999;
    показать();
    auto* между = вкладка.Таблица_вкладки_укороченные_перерывы;
    ASSERT_EQ(между->rowCount(), 2);
    EXPECT_EQ(т(между, 1, 1), "Кузнецов А.В.");
}

}  // namespace
