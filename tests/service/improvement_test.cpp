// The improvement after composing never answers a schedule of higher Ц than
// the composed one, however little time it gets, and for the same task and
// seed it answers the same schedule when its time cap is not reached.
#include <gtest/gtest.h>

#include "largest_month.h"
#include "planted_tasks.h"
#include "protocol/schedule_validator.h"
#include "service/solver.h"
#include "service/task_checks.h"

namespace {

// A task with two rest days after a last shift, where the search has most to do.
тип_Задача_расчета Задача_с_отдыхом() {
    for (unsigned seed = 1;; ++seed) {
        const Посаженная_задача п = Посадить_задачу(Вид_посадки::Редкая_компетентность, seed, 20, 2, 2, 2);
        if (Проверка_задачи(п.задача) == 0) return п.задача;
    }
}

// The answer's Ц is not above the composed one for caps from one spent
// before the improvement starts to one it never reaches; the short ones
// break the search off early, as a loaded machine does.
void Проверить_не_хуже(const тип_Задача_расчета& з, std::initializer_list<int> пределы_мс) {
    тип_Параметры_составления п;
    п.улучшать = false;
    const тип_Итог_составления составлено = Составить_расписание(з, п);
    ASSERT_EQ(составлено.код, 0);
    const long long ц_составлено = Оценить_расписание(з, составлено.результат).Ц();
    п.улучшать = true;
    for (const int мс : пределы_мс) {
        п.предел_с_улучшением = std::chrono::milliseconds(мс);
        п.бюджет = std::chrono::milliseconds(std::max(мс, 2500));
        const тип_Итог_составления итог = Составить_расписание(з, п);
        ASSERT_EQ(итог.код, 0) << мс;
        EXPECT_EQ(Проверка_расписания(з, итог.результат), "") << мс;
        EXPECT_LE(Оценить_расписание(з, итог.результат).Ц(), ц_составлено) << "cap " << мс << " ms";
    }
}

TEST(Улучшение, НеПовышаетЦСоставленногоРасписания) {
    Проверить_не_хуже(Задача_с_отдыхом(), {0, 1, 2, 3, 5, 8, 12, 20, 35, 60, 100, 60000});
    // The largest month takes some 50 ms to compose on a quiet machine.
    Проверить_не_хуже(Задача_из_месяца(*Наибольший_месяц(2)), {0, 40, 50, 55, 60, 70, 90, 150});
}

// A tight month of three shifts with two rest days after the last one (36
// employees, 4 workplaces): its least Ц, proved by the exact model of
// bench/solver_quality_bench, is 611. Given the time to end on its own, the
// search ends within 5 % of it instead of in the trap of the desired shifts.
TEST(Улучшение, ТесныйМесяцТрехСменБлизокКНаименьшемуЦ) {
    constexpr long long НАИМЕНЬШИЙ_Ц = 611;
    for (unsigned seed = 11;; ++seed) {
        const Посаженная_задача посадка = Посадить_задачу(Вид_посадки::Три_смены_с_отдыхом, seed, 36, 4, 3, 2);
        if (Проверка_задачи(посадка.задача) != 0) continue;
        тип_Параметры_составления п;
        п.бюджет = п.предел_с_улучшением = std::chrono::milliseconds(60000);
        const тип_Итог_составления итог = Составить_расписание(посадка.задача, п);
        ASSERT_EQ(итог.код, 0);
        EXPECT_EQ(Проверка_расписания(посадка.задача, итог.результат), "");
        EXPECT_LE(Оценить_расписание(посадка.задача, итог.результат).Ц() * 100, НАИМЕНЬШИЙ_Ц * 105);
        break;
    }
}

TEST(Улучшение, ТаЖеЗадачаИЗерноДаютТотЖеОтвет) {
    const тип_Задача_расчета з = Задача_с_отдыхом();
    тип_Параметры_составления п;
    п.бюджет = п.предел_с_улучшением = std::chrono::milliseconds(60000);  // ends by finding nothing better
    const тип_Итог_составления первый = Составить_расписание(з, п);
    const тип_Итог_составления второй = Составить_расписание(з, п);
    ASSERT_EQ(первый.код, 0);
    ASSERT_EQ(второй.код, 0);
    EXPECT_LT(первый.время_улучшения, std::chrono::seconds(30)) << "the search must end before its cap";
    EXPECT_EQ(первый.результат.Матрица_номеров_смен, второй.результат.Матрица_номеров_смен);
    EXPECT_EQ(первый.результат.Матрица_рабочих_мест, второй.результат.Матрица_рабочих_мест);
}

}  // namespace
