// Tasks with a schedule by construction, in the hard shapes: the service
// refuses none of them, and its answers keep every rule.
#include <gtest/gtest.h>

#include "planted_tasks.h"
#include "protocol/schedule_validator.h"
#include "service/solver.h"
#include "service/task_checks.h"

namespace {

struct Вид {
    Вид_посадки вид;
    const char* имя;
};
const Вид ВИДЫ[] = {
    {Вид_посадки::Впритык, "впритык"},
    {Вид_посадки::Редкая_компетентность, "редкая компетентность"},
    {Вид_посадки::Предел_подряд, "предел дней подряд"},
    {Вид_посадки::Два_через_два, "два через два"},
    {Вид_посадки::Выходные_парами, "выходные парами"},
    {Вид_посадки::Три_смены_с_отдыхом, "три смены с отдыхом"},
};
constexpr int ЗАДАЧ_ВИДА = 60;

TEST(Посаженные_задачи, ПосадкаСамаПроходитПроверкуРасписания) {
    for (const Вид& в : ВИДЫ)
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const Посаженная_задача п = Посадить_задачу(в.вид, seed);
            EXPECT_EQ(Проверка_расписания(п.задача, Посаженный_ответ(п)), "") << в.имя << " " << seed;
        }
}

TEST(Посаженные_задачи, НиОднаНеПолучаетОтказа) {
    for (const Вид& в : ВИДЫ) {
        int взято = 0;
        for (unsigned seed = 1; взято < ЗАДАЧ_ВИДА && seed < 20 * ЗАДАЧ_ВИДА; ++seed) {
            const Посаженная_задача п = Посадить_задачу(в.вид, seed);
            // The necessary conditions are the gate, as for a task from the program.
            if (Проверка_задачи(п.задача) != 0) continue;
            ++взято;
            // A short cap: the answers of composing and of the improvement
            // with its polish are checked, not how far the search gets.
            тип_Параметры_составления параметры;
            параметры.предел_с_улучшением = std::chrono::milliseconds(100);
            const тип_Итог_составления итог = Составить_расписание(п.задача, параметры);
            if (итог.код != 0) {
                ADD_FAILURE() << в.имя << " seed " << seed << ": отказ " << итог.код;
                continue;
            }
            EXPECT_EQ(Проверка_расписания(п.задача, итог.результат), "") << в.имя << " seed " << seed;
        }
        EXPECT_EQ(взято, ЗАДАЧ_ВИДА) << в.имя << ": the generator must give enough tasks that pass the gate";
    }
}

}  // namespace
