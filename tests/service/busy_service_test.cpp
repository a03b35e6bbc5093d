// A service with fewer computing threads than months arriving at once, as on
// a machine busy with other work: 32 largest months without any schedule are
// all answered before the client's time-out, and the service logs no exchange
// that ran out of time. A month that got a computing thread is refused with
// the code that names why there is no schedule; one that found no thread free
// in time gets code 5, itself an answer in time (on a slow machine, or in a
// sanitizer build, some do).
#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <vector>

#include "largest_month.h"
#include "protocol/refusal_codes.h"
#include "service/server.h"
#include "service/task_checks.h"

namespace {

TEST(Служба_под_нагрузкой, НаибольшиеМесяцыБезРасписанияПолучаютОтказВоВремя) {
    const auto месяц = Наибольший_месяц_без_расписания();
    ASSERT_EQ(Проверка_задачи(Задача_из_месяца(*месяц)), 0) << "no necessary condition may give the month away";
    std::ostringstream журнал;
    тип_Настройки_службы н;
    н.порт = 0;
    н.потоков_расчета = 2;
    н.журнал = &журнал;
    Служба_расчета служба;
    ASSERT_TRUE(служба.запустить(н)) << служба.ошибка();

    constexpr int МЕСЯЦЕВ = 32;
    std::vector<std::future<тип_Итог_обмена>> обмены;
    for (int i = 0; i < МЕСЯЦЕВ; ++i)
        обмены.push_back(std::async(std::launch::async, [&] {
            тип_Параметры_обмена п;  // the client's own 15 s
            п.хост = "127.0.0.1";
            п.порт = служба.порт();
            return Обмен_с_облаком_расчета(*месяц, п);
        }));
    int рассчитано = 0;
    for (auto& о : обмены) {
        const тип_Итог_обмена итог = о.get();
        EXPECT_EQ(итог.исход, Исход_обмена::Отказ);
        const i32 код = итог.Код_возврата;
        const bool нет_расписания = код == 1500 || код == 1700 || код == 1800;
        EXPECT_TRUE(нет_расписания || код == Значение(Код_отказа::Неверная_работа_облака)) << код;
        рассчитано += нет_расписания;
    }
    // The first months to arrive find the threads free.
    EXPECT_GE(рассчитано, н.потоков_расчета);
    служба.остановить();
    std::istringstream строки(журнал.str());
    int строк = 0;
    for (std::string строка; std::getline(строки, строка); ++строк)
        EXPECT_EQ(строка.find("сбой"), std::string::npos) << строка;
    EXPECT_EQ(строк, МЕСЯЦЕВ);
}

}  // namespace
