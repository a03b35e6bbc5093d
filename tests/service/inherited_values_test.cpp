// A group's January composed by the service and written back as the program
// does, February begun from it and its staff changed on "Изменение
// параметров", February composed, cleared and composed again: the clear gives
// every employee his own running values of January whatever row he stands in
// now, and the second February keeps the rest after January's last shifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "computation/exchange_client.h"
#include "computation/solve_writeback.h"
#include "core/core_state.h"
#include "core/data_files.h"
#include "core/personnel_numbers.h"
#include "plan_execution/parameter_changes.h"
#include "protocol/schedule_validator.h"
#include "service/solver.h"
#include "source_data/month_setup.h"
#include "support/test_env.h"

namespace {

// What a month inherits of one employee from the month before.
struct Унаследованное {
    u16 желательная = 0, последний_день = 0, предпоследний_день = 0;
    i32 накопление = 0;
    std::array<i32, МАКС_СМЕН + 1> смены{};
    bool operator==(const Унаследованное&) const = default;
};

Унаследованное Унаследованное_сотрудника(const тип_Данные_группы_на_месяц& м, int e) {
    Унаследованное у{м.Вектор_желательной_смены[e], м.Отработавшие_последнюю_смену_в_последний_день[e],
                     м.Отработавшие_последнюю_смену_в_предпоследний_день[e], м.Вектор_накопления_сотрудников[e]};
    for (int s = 1; s <= м.Количество_смен; ++s) у.смены[s] = м.Матрица_отработанных_смен[e][s];
    return у;
}

void PrintTo(const Унаследованное& у, std::ostream* os) {
    *os << "желательная " << у.желательная << ", последняя смена " << у.последний_день << "/"
        << у.предпоследний_день << ", накопление " << у.накопление << ", смены";
    for (int s = 1; s <= МАКС_СМЕН; ++s) *os << ' ' << у.смены[s];
}

// The row of the employee with this number in м, 0 when there is none.
int Строка_номера(const тип_Данные_группы_на_месяц& м, i32 номер) {
    for (int e = 1; e <= м.Количество_сотрудников; ++e)
        if (м.Табельные_номера[e] == номер) return e;
    return 0;
}

// A change of the staff on "Изменение параметров": a removal or an addition
// before employee p (0: the last employee).
struct Изменение {
    bool добавить;
    int p;
};

struct Последовательность {
    const char* что;
    std::vector<Изменение> изменения;
};

void PrintTo(const Последовательность& п, std::ostream* os) { *os << п.что; }

class InheritedValues : public KorvanStartedTest, public testing::WithParamInterface<Последовательность> {
protected:
    // Composes the open month with the service's composer and writes it back
    // as the solve form does; the schedule it composed.
    тип_Результат_расчета Составить() {
        auto копия = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
        const тип_Задача_расчета з = Задача_из_месяца(*копия);
        тип_Параметры_составления п;
        п.улучшать = false;
        п.бюджет = std::chrono::seconds(60);
        const тип_Итог_составления итог = Составить_расписание(з, п);
        EXPECT_EQ(итог.код, 0);
        EXPECT_EQ(Проверка_расписания(з, итог.результат), "");
        const auto& каталог = Состояние_ядра.Запись_поддержки_каталога;
        Запись_результата_расчета(*копия, итог.результат, каталог.Времена_смен_групп[каталог.Номер_текущей_группы]);
        Записать_составленный_месяц(*копия);
        return итог.результат;
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> Прочитать(int год, int месяц) {
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        EXPECT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), год, месяц), *м));
        return м;
    }
};

}  // namespace

TEST_P(InheritedValues, ClearingGivesEveryEmployeeHisOwnValuesOfTheMonthBefore) {
    const Последовательность& последовательность = GetParam();
    Запустить(2026, 12, 15);  // January 2027, a month of the program's defaults
    auto& м = Состояние_ядра.Данные_текущей_группы;
    ASSERT_EQ(Состояние_ядра.Планируемый_месяц, 1);
    const int S = м.Количество_смен;
    ASSERT_EQ(м.Количество_обязательных_выходных, 2);
    for (int e = 1; e <= м.Количество_сотрудников; ++e) {
        м.Табельные_номера[e] = Генератор_табельного_номера();
        м.Вектор_желательной_смены[e] = static_cast<u16>(e % S + 1);
    }
    Составить();

    ASSERT_TRUE(Начать_новый_месяц({}));
    for (const auto& и : последовательность.изменения) {
        const int p = и.p == 0 ? м.Количество_сотрудников : и.p;
        const auto итог = и.добавить ? Добавить_сотрудника(p) : Удалить_сотрудника(p);
        ASSERT_TRUE(итог.выполнено) << итог.текст;
    }
    ASSERT_TRUE(Сохранить_файл_с_данными_текущей_группы(2027, 2));

    // Each February employee's own values of January; a newcomer's, those
    // his addition gave him.
    const auto январь = Прочитать(2027, 1);
    std::vector<Унаследованное> ожидаемые(1);
    for (int e = 1; e <= м.Количество_сотрудников; ++e) {
        const int j = Строка_номера(*январь, м.Табельные_номера[e]);
        ожидаемые.push_back(j ? Унаследованное_сотрудника(*январь, j) : Унаследованное_сотрудника(м, e));
    }

    Составить();
    диалоги().ответить(1);
    ASSERT_TRUE(Очистить_график({}));
    EXPECT_EQ(м.График_составлен, 0);
    for (int e = 1; e <= м.Количество_сотрудников; ++e)
        EXPECT_EQ(Унаследованное_сотрудника(м, e), ожидаемые[static_cast<std::size_t>(e)])
            << "employee " << e << " (" << м.ФИО_сотрудников[e].str() << ")";
    const auto сохраненный = Прочитать(2027, 2);
    for (int e = 1; e <= м.Количество_сотрудников; ++e)
        EXPECT_EQ(Унаследованное_сотрудника(*сохраненный, e), ожидаемые[static_cast<std::size_t>(e)]) << e;

    // Composed again: whoever worked the last shift on 31 January is off
    // on 1 and 2 February, on 30 January off on 1 February.
    const auto февраль = Составить();
    int отдыхающих = 0;
    for (int e = 1; e <= м.Количество_сотрудников; ++e) {
        const int j = Строка_номера(*январь, м.Табельные_номера[e]);
        if (j == 0) continue;
        const bool последний = январь->Матрица_номеров_смен[j][31] == S;
        const bool предпоследний = январь->Матрица_номеров_смен[j][30] == S;
        отдыхающих += последний || предпоследний;
        if (последний || предпоследний) EXPECT_EQ(февраль.Матрица_номеров_смен(e, 1), 0) << e;
        if (последний) EXPECT_EQ(февраль.Матрица_номеров_смен(e, 2), 0) << e;
    }
    EXPECT_GT(отдыхающих, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StaffChanges, InheritedValues,
    testing::Values(Последовательность{"no change", {}},
                    Последовательность{"an employee removed in the middle", {{false, 2}}},
                    Последовательность{"an employee added before the others", {{true, 1}}},
                    Последовательность{"the first and the last employee removed", {{false, 1}, {false, 0}}}));
