/*
 * Tests the check of the open month's source data. A run works on a snapshot made by
 * Подготовить_проверку and reports through тип_Вывод_проверки: a header, one block per check and a
 * verdict. It stops at the first failing check and sets the approval flags of Состояние_ядра only
 * when every check passes and nothing was edited meanwhile. Further cases cover the planning
 * horizon that blocks preparation, the normalising of the options of days in a row, the bands of
 * the recommended-count comparison, and the issuing of missing personnel numbers, whose saves and
 * file opens are counted through a substituted file writer and inotify.
 */
#include "source_data/check_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

#include "core/core_state.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "month_fixture.h"
#include "source_data/check_run.h"
#include "source_data/correction_cascade.h"
#include "source_data/need_edits.h"
#include "source_data/org_hours.h"
#include "source_data/staff_count.h"
#include "support/test_env.h"

namespace {

using Строки = std::vector<std::string>;

class CheckTaskTest : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        // Every test begins on the small month, opened as June 2026 of group 1.
        Открыть(*Небольшой_месяц());
    }

    // The month becomes the open month of June 2026 in group 1.
    void Открыть(const тип_Данные_группы_на_месяц& м) {
        Состояние_ядра.Данные_текущей_группы = м;
        Состояние_ядра.Планируемый_год = 2026;
        Состояние_ядра.Планируемый_месяц = 6;
        Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы = 1;
    }

    std::unique_ptr<тип_Снимок_проверки> Подготовить() {
        // Prepared as on 10 May 2026, inside the horizon for June; numbers are issued in order
        // from выдано_, which the issuer advances (the first one given out is 100001).
        return Подготовить_проверку(platform::Date{2026, 5, 10}, Номера_по_порядку(выдано_));
    }

    // A run on the open month, with every line collected; правка (when set)
    // runs after each reported line, as an edit on the main thread would.
    тип_Итог_прогона Прогнать(std::function<void()> правка = {}) {
        auto с = Подготовить();
        EXPECT_NE(с, nullptr);
        тип_Вывод_проверки вывод;
        // Each line is logged before правка runs, so a case can trigger its edit at a chosen
        // length of the log.
        вывод.строка = [&](const std::string& s) {
            журнал.push_back(s);
            if (правка) правка();
        };
        return Выполнить_проверку_снимка(*с, вывод);
    }

    // The log of a run stopped by check k (0: none failed), from the checks themselves.
    Строки Ожидаемый_журнал(int k) {
        const auto дп = Дни_планирования_месяца(Состояние_ядра.Данные_текущей_группы);
        Строки s = Строки_начала_проверки();
        // Runs checks 1 to k, or all of them when k is 0; every check but k must pass.
        for (int i = 1; i <= (k ? k : КОЛИЧЕСТВО_ПРОВЕРОК); ++i) {
            const auto итог = Проверка_исходных_данных(i, Состояние_ядра.Данные_текущей_группы, *дп);
            EXPECT_EQ(итог.пройдена, i != k) << "check " << i;
            s.insert(s.end(), итог.строки.begin(), итог.строки.end());
        }
        // The success lines are added only when no check failed.
        if (k == 0) {
            const Строки успех = Строки_успешной_проверки();
            s.insert(s.end(), успех.begin(), успех.end());
        }
        return s;
    }

    Строки журнал;
    // The last number issued; starting at 100000, the first issued number is 100001.
    i32 выдано_ = 100000;
};

TEST_F(CheckTaskTest, AGoodMonthPrintsEveryCheckAndIsApproved) {
    EXPECT_EQ(Прогнать(), тип_Итог_прогона::Одобрен);
    EXPECT_EQ(журнал, Ожидаемый_журнал(0));
    // Two header lines, one OK line per check and five lines of the verdict.
    EXPECT_EQ(журнал.size(), 2u + КОЛИЧЕСТВО_ПРОВЕРОК + 5u);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 1);
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 1);
    EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 0);
    EXPECT_TRUE(диалоги().показы.empty());
}

// A spoiling of the month and the number of the first check it must make fail.
struct Порча {
    int проверка;
    std::function<void(тип_Данные_группы_на_месяц&)> испортить;
};

class CheckTaskFailureTest : public CheckTaskTest, public ::testing::WithParamInterface<Порча> {};

TEST_P(CheckTaskFailureTest, StopsAtTheFirstFailingCheckAndApprovesNothing) {
    GetParam().испортить(Состояние_ядра.Данные_текущей_группы);
    Состояние_ядра.Исходные_данные_проверены = 1;  // left from an earlier approval
    EXPECT_EQ(Прогнать(), тип_Итог_прогона::Ошибка);
    const int k = GetParam().проверка;
    EXPECT_EQ(журнал, Ожидаемый_журнал(k));
    // The header, k - 1 OK lines, then the error block.
    for (int i = 1; i < k; ++i) EXPECT_NE(журнал[1 + i].find(": OK!"), std::string::npos) << журнал[1 + i];
    // Check k's block begins with an empty line at index 1 + k, after the two header lines and k -
    // 1 OK lines; for k = 7 the OK lines fill indices 2 to 7 and the empty line is at 8.
    EXPECT_EQ(журнал[1 + k], "");
    EXPECT_EQ(журнал.back(), "ПОСТРОЕНИЕ ГРАФИКА НЕ МОЖЕТ БЫТЬ ВЫПОЛНЕНО ...");
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 0);
    EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 1);  // until the tab is shown again
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CheckTaskFailureTest,
    ::testing::Values(
        Порча{1, [](auto& м) { м.Количество_смен = 5; }},
        Порча{1, [](auto& м) { м.Количество_сотрудников = 600; }},
        Порча{7,
              [](auto& м) {
                  // Employee 3's competence on both workplaces is set to a value that check 7
                  // refuses.
                  for (int wp = 1; wp <= 2; ++wp) м.Матрица_компетентности[wp][3] = 10000000;
              }},
        Порча{10,
              [](auto& м) {
                  // The first four employees get a mark in Вектор_с_сокращенным that check 10
                  // refuses.
                  for (int e = 1; e <= 4; ++e) м.Вектор_с_сокращенным[e] = 1;
              }},
        Порча{20, [](auto& м) {
                  // Day 3: three available against a need of four.
                  for (int e = 4; e <= 10; ++e) м.Матрица_доступности[e][3] = 0;
              }}));

TEST_F(CheckTaskTest, AnEditDuringTheRunLeavesTheMonthUnapproved) {
    struct Случай {
        const char* что;
        std::function<void()> правка;
    };
    const Случай случаи[] = {
        // Real edits of the open month, each through the function its tab calls.
        {"a need cell toggled",
         [] {
             auto& м = Состояние_ядра.Данные_текущей_группы;
             // Finds the first day whose Вектор_рабочих_дней entry is 1, so the toggled need cell
             // lies on such a day.
             int d = 1;
             while (м.Вектор_рабочих_дней[d] != 1) ++d;
             auto дп = Дни_планирования_месяца(м);
             Переключение_потребности(м, *дп, 1, d, 1);
         }},
        {"a template cell toggled",
         [] { Переключение_шаблона_потребности(Состояние_ядра.Данные_текущей_группы, 1, 1, 1); }},
        {"the one-shift preset switched",
         [] {
             auto дп = Дни_планирования_месяца(Состояние_ядра.Данные_текущей_группы);
             Изменение_режима_одна_смена(Состояние_ядра.Данные_текущей_группы, Состояние_ядра.Запись_поддержки_каталога,
                                         *дп, {2026, 6, false}, 1, true);
         }},
        {"a status option switched",
         [] { Переключить_не_более_трех_дней_подряд(Состояние_ядра.Данные_текущей_группы); }},
        {"the recommended count applied",
         [] {
             Применить_рекомендованное_количество_сотрудников(
                 Состояние_ядра.Данные_текущей_группы, {2026, 6, true},
                 Состояние_ядра.Данные_текущей_группы.Количество_сотрудников + 1);
         }},
        {"another month opened", [] { Состояние_ядра.Планируемый_месяц = 7; }},
        {"another group opened", [] { Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы = 2; }},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        // Each case reopens a fresh month and clears the log, so no case inherits the previous
        // one's edit.
        Открыть(*Небольшой_месяц());
        журнал.clear();
        bool сделана = false;
        EXPECT_EQ(Прогнать([&] {
                      // The edit runs once, right after the fifth line; with the two header lines
                      // that is the line of check 3, so the run is stopped part way through.
                      if (!сделана && журнал.size() == 5) с.правка(), сделана = true;
                  }),
                  тип_Итог_прогона::Данные_изменены);
        ASSERT_GE(журнал.size(), 2u);
        // The log ends with an empty line and the changed-data text, and the success line at index
        // 2 of Строки_успешной_проверки never appears.
        EXPECT_EQ(журнал[журнал.size() - 2], "");
        EXPECT_EQ(журнал.back(), ТЕКСТ_ДАННЫЕ_ИЗМЕНЕНЫ_ВО_ВРЕМЯ_ПРОВЕРКИ);
        EXPECT_EQ(std::count(журнал.begin(), журнал.end(), Строки_успешной_проверки()[2]), 0);
        EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
        EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 0);
        EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 0);  // the check may be repeated at once
    }
}

TEST_F(CheckTaskTest, AnEditAfterAFailureIsReportedToo) {
    // Check 1 fails; the edit only advances Счетчик_изменений_данных, which is enough for the run
    // to report changed data rather than the failure.
    Состояние_ядра.Данные_текущей_группы.Количество_смен = 5;
    EXPECT_EQ(Прогнать([] { Состояние_ядра.Счетчик_изменений_данных.fetch_add(1); }),
              тип_Итог_прогона::Данные_изменены);
    EXPECT_EQ(журнал.back(), ТЕКСТ_ДАННЫЕ_ИЗМЕНЕНЫ_ВО_ВРЕМЯ_ПРОВЕРКИ);
    EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 0);
}

TEST_F(CheckTaskTest, EveryReportAndTheApprovalHappenInsideAMainThreadCall) {
    // This option makes the run end with the warning dialog about «не более трех дней».
    Состояние_ядра.Данные_текущей_группы.Не_более_трех_дней_подряд = 1;
    auto с = Подготовить();
    int вызовов = 0;
    bool на_главном = false, одобрен_на_главном = false;
    тип_Вывод_проверки вывод;
    вывод.строка = [&](const std::string&) { EXPECT_TRUE(на_главном); };
    // Every report and the approval go through на_главном_потоке: the flag proves the line
    // callback runs only inside it, and approval is checked never to appear between two calls.
    вывод.на_главном_потоке = [&](const std::function<void()>& f) {
        ++вызовов;
        if (!одобрен_на_главном) {
            EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);  // nothing approved between calls
        }
        на_главном = true;
        f();
        на_главном = false;
        одобрен_на_главном |= Состояние_ядра.Исходные_данные_проверены == 1;
    };
    EXPECT_EQ(Выполнить_проверку_снимка(*с, вывод), тип_Итог_прогона::Одобрен);
    EXPECT_TRUE(одобрен_на_главном);
    // The header, twenty checks, the verdict and the warning on «не более трех дней».
    EXPECT_EQ(вызовов, 1 + КОЛИЧЕСТВО_ПРОВЕРОК + 1 + 1);
    EXPECT_EQ(диалоги().тексты(), Строки{ТЕКСТ_НЕ_БОЛЕЕ_ТРЕХ_ДНЕЙ});
}

TEST_F(CheckTaskTest, TheRunChecksTheSnapshotNotTheOpenMonth) {
    auto с = Подготовить();
    // Spoiled afterwards without going through the edit counter: the snapshot is still good.
    Состояние_ядра.Данные_текущей_группы.Количество_смен = 5;
    EXPECT_EQ(Выполнить_проверку_снимка(*с, {}), тип_Итог_прогона::Одобрен);
}

TEST_F(CheckTaskTest, PersonnelNumbersAreIssuedBeforeTheRunEvenWhenACheckFails) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    // A number already held is kept and not reissued.
    м.Табельные_номера[2] = 555555;
    м.Количество_смен = 5;  // check 1 fails
    auto с = Подготовить();
    ASSERT_NE(с, nullptr);
    // Numbers go in row order to the employees without one, skipping row 2: rows 1 and 3 get
    // 100001 and 100002, row 10 gets 100009, and row 11, past the ten employees, stays 0.
    EXPECT_EQ(м.Табельные_номера[1], 100001);
    EXPECT_EQ(м.Табельные_номера[2], 555555);
    EXPECT_EQ(м.Табельные_номера[3], 100002);
    EXPECT_EQ(м.Табельные_номера[10], 100009);
    EXPECT_EQ(м.Табельные_номера[11], 0);
    // The snapshot already carries the issued numbers.
    EXPECT_EQ(с->месяц->Табельные_номера[10], 100009);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);  // saved with the month
    EXPECT_EQ(Выполнить_проверку_снимка(*с, {}), тип_Итог_прогона::Ошибка);

    // A second preparation has nothing to issue, so Данные_изменены stays 0 and the counter stays
    // at the ninth number, 100009.
    Состояние_ядра.Данные_изменены = 0;
    Подготовить();
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);  // nothing new to issue
    EXPECT_EQ(выдано_, 100009);
}

TEST_F(CheckTaskTest, PlanningHorizonIsTwoCalendarMonths) {
    struct Случай {
        platform::Date сегодня;
        int год, месяц;
        bool за_горизонтом;
    };
    // Each row is today, the planned year and month, and whether that month lies beyond the
    // horizon; June 2026 is within reach from 1 April but not from 31 March.
    const Случай случаи[] = {
        {{2026, 4, 1}, 2026, 6, false},
        {{2026, 3, 31}, 2026, 6, true},
        {{2026, 7, 31}, 2026, 9, false},  // moved to 30 September, not before the 1st
        {{2026, 12, 31}, 2027, 2, false}, // moved to 28 February
        {{2026, 11, 15}, 2027, 2, true},
        {{2026, 6, 20}, 2026, 5, false},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(std::to_string(с.сегодня.year) + "-" + std::to_string(с.сегодня.month) + "-" +
                     std::to_string(с.сегодня.day));
        EXPECT_EQ(Месяц_за_горизонтом_планирования(с.сегодня, с.год, с.месяц), с.за_горизонтом);
    }
}

TEST_F(CheckTaskTest, BeyondTheHorizonNothingStarts) {
    Состояние_ядра.Исходные_данные_проверены = 1;
    Состояние_ядра.Можно_составлять_график = 1;
    // On 1 March 2026 June is beyond the horizon: nothing is returned, the approval flags are
    // kept, no number is issued and no change is marked.
    auto с = Подготовить_проверку(platform::Date{2026, 3, 1}, Номера_по_порядку(выдано_));
    EXPECT_EQ(с, nullptr);
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 1);
    EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 1);
    EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 0);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Табельные_номера[1], 0);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
}

TEST_F(CheckTaskTest, TheClickNormalisesTheOptionsOfDaysInARow) {
    struct Случай {
        u8 два_через_два;
        i32 выходных;
        bool отключены;
        u8 без_двух;
    };
    // Each case gives the two-through-two mode, the required days off, whether the options of days
    // in a row are switched off (maximum reset to 6), and the expected
    // Без_двух_через_два_и_обязательных_выходных; only with neither mode are the options kept, the
    // maximum staying 4.
    for (const Случай с : {Случай{1, 0, true, 0}, Случай{0, 1, true, 0}, Случай{0, 2, true, 0}, Случай{0, 0, false, 1}}) {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        м.Режим_два_через_два = с.два_через_два;
        м.Количество_обязательных_выходных = с.выходных;
        м.Не_более_трех_дней_подряд = 1;
        м.Сократить_дни_непрерывной_работы = 1;
        м.Максимум_дней_непрерывной_работы = 4;
        // Preset to 7 so each case shows the value being overwritten.
        м.Без_двух_через_два_и_обязательных_выходных = 7;
        Нормализовать_опции_проверки(м);
        EXPECT_EQ(м.Не_более_трех_дней_подряд, с.отключены ? 0 : 1);
        EXPECT_EQ(м.Сократить_дни_непрерывной_работы, с.отключены ? 0 : 1);
        EXPECT_EQ(м.Максимум_дней_непрерывной_работы, с.отключены ? 6 : 4);
        EXPECT_EQ(м.Без_двух_через_два_и_обязательных_выходных, с.без_двух);
    }
}

TEST(RecommendedCountComparison, BandsAndTexts) {
    using Д = тип_Действие_рекомендации;
    struct Случай {
        int сотрудников, рекомендовано;
        bool зафиксировано, объединенный;
        Д действие;
        int процент;
    };
    // Each row is the staff count, the recommended count, whether the count is fixed, whether the
    // group is combined, the action and the percent; 66 against 60 differs by 6 of 60, 10 %, and
    // 70 by 10 of 60, shown as 17 %.
    const Случай случаи[] = {
        {66, 60, true, false, Д::Предупредить, 10}, {66, 60, false, false, Д::Применить, 10},
        {63, 60, true, false, Д::Ничего, 5},        {57, 60, false, false, Д::Ничего, 5},
        {69, 60, true, false, Д::Ничего, 15},       {51, 60, false, false, Д::Ничего, 15},
        {70, 60, true, false, Д::Предупредить, 17}, {70, 60, false, false, Д::Применить, 17},
        {70, 60, true, true, Д::Ничего, 17},        {5, 0, false, false, Д::Ничего, 0},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(std::to_string(с.сотрудников) + " vs " + std::to_string(с.рекомендовано));
        const auto итог =
            Сравнить_с_рекомендованным_количеством(с.сотрудников, с.рекомендовано, с.зафиксировано, с.объединенный);
        EXPECT_EQ(итог.действие, с.действие);
        EXPECT_EQ(итог.процент, с.процент);
    }
    // The fixed count gets a recommendation whose wording grows at 17 %; an unfixed one states the
    // value it will be changed to.
    EXPECT_EQ(Сравнить_с_рекомендованным_количеством(66, 60, true, false).текст,
              "Заданное Вами количество сотрудников отличается от оптимального значения на 10 %. Рекомендуем "
              "возвратиться во вкладку «Количество сотрудников» и рассчитать их оптимальное значение.");
    EXPECT_EQ(Сравнить_с_рекомендованным_количеством(70, 60, true, false).текст,
              "Заданное Вами количество сотрудников отличается от оптимального значения на 17 %. Вводя нелепые даные "
              "Вы получите нелепые результаты (абсурдный график работы). Рекомендуем возвратиться во вкладку "
              "«Количество сотрудников» и рассчитать их оптимальное значение.");
    EXPECT_EQ(Сравнить_с_рекомендованным_количеством(66, 60, false, false).текст,
              "Заданное Вами количество сотрудников отличается от оптимального значения на 10 %. Количество "
              "сотрудников будет изменено на рекомендованное значение = 60.");
}

// ---- The month's missing personnel numbers ----

// Counts the saves of each file (the writer's first step writes and syncs the
// temporary file of a save).
class Считающий_писатель : public Писатель_файлов {
public:
    // Counts the path, then delegates, so the file is still written as usual.
    void записать(const QString& путь, const QByteArray& данные) override {
        ++записи[путь];
        Писатель_файлов::записать(путь, данные);
    }
    std::map<QString, int> записи;
};

// The opens of the files in the watched folders as the system reports them
// (inotify), by path: every open of the program, through whatever call.
class Открытия_файлов {
public:
    // Non-blocking, so the read loop of собрать ends once the queue is empty instead of waiting.
    explicit Открытия_файлов(const QStringList& папки) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << std::strerror(errno);
        for (const QString& папка : папки) {
            // Only opens are watched; each watch descriptor is mapped to its folder so full paths
            // can be rebuilt from the events.
            const int wd = ::inotify_add_watch(fd_, QFile::encodeName(папка).constData(), IN_OPEN);
            EXPECT_GE(wd, 0) << папка.toStdString() << ": " << std::strerror(errno);
            папки_[wd] = папка;
        }
    }
    ~Открытия_файлов() { ::close(fd_); }
    Открытия_файлов(const Открытия_файлов&) = delete;
    Открытия_файлов& operator=(const Открытия_файлов&) = delete;

    // The files opened since the watch began (folders left out), and how often.
    std::map<QString, int> собрать() {
        alignas(inotify_event) char буфер[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd_, буфер, sizeof буфер);
            if (n <= 0) break;
            // Events vary in length: a fixed header followed by len bytes of name, so i advances
            // by both.
            for (ssize_t i = 0; i < n;) {
                const auto* с = reinterpret_cast<const inotify_event*>(буфер + i);
                // An overflow would lose events and make the counts below too low.
                EXPECT_FALSE(с->mask & IN_Q_OVERFLOW);
                // An event without a name concerns the watched folder itself; counts accumulate
                // across calls in открытия_.
                if (с->len > 0 && !(с->mask & IN_ISDIR)) ++открытия_[папки_[с->wd] + "/" + QFile::decodeName(с->name)];
                i += static_cast<ssize_t>(sizeof(inotify_event) + с->len);
            }
        }
        return открытия_;
    }

private:
    int fd_;
    std::map<int, QString> папки_;
    std::map<QString, int> открытия_;
};

class MissingNumbersOfAMonth : public KorvanStartedTest {
protected:
    void TearDown() override {
        // The counting writer is removed so it does not outlive the test.
        Установить_писатель_файлов(nullptr);
        KorvanStartedTest::TearDown();
    }
};

// The check of a new month, none of whose employees has a number yet, issues
// their numbers in one go: the number file is read and saved once, every
// month file of the data folder opened once, and the employees hold distinct
// numbers that all stand in the number file.
TEST_F(MissingNumbersOfAMonth, AreIssuedInOneWalkAndOneSaveOfTheNumberFile) {
    Запустить(2025, 11, 15);  // December 2025 open
    const QString данные = В_путь(Папка_данных());
    const QString группа = В_путь(Папка_текущей_группы());
    const QByteArray месяц = Байты_файла(Путь_к_файлу_месяца(Папка_текущей_группы(), 2025, 12));
    QStringList папки{данные, группа};
    // Two more group folders, each holding six copies of December's month file, give the walk more
    // files to open.
    for (const char* другая : {"Вторая", "Третья"}) {
        const QString папка = данные + "/" + другая;
        ASSERT_TRUE(QDir().mkpath(папка));
        папки << папка;
        for (int m = 1; m <= 6; ++m) Записать_байты_файла(Путь_к_файлу_месяца(папка.toStdString(), 2025, m), месяц);
    }
    auto& м = Состояние_ядра.Данные_текущей_группы;
    ASSERT_GE(м.Количество_сотрудников, 5);
    for (int e = 1; e <= м.Количество_сотрудников; ++e) м.Табельные_номера[e] = 0;
    const QString файл_номеров = В_путь(Путь_к_файлу_табельных_номеров());
    const auto писатель = std::make_shared<Считающий_писатель>();
    Установить_писатель_файлов(писатель);
    // The watch begins only after these writes, so only the opens made during preparation are
    // counted.
    Открытия_файлов открытия(папки);

    ASSERT_NE(Подготовить_проверку(), nullptr);
    const std::map<QString, int> открыто = открытия.собрать();

    // One write of the temporary file means the number file was saved once.
    EXPECT_EQ(писатель->записи[Временный_файл(файл_номеров)], 1);
    EXPECT_EQ(открыто.count(файл_номеров) ? открыто.at(файл_номеров) : 0, 1);
    int месяцев = 0;
    for (const QString& папка : папки)
        for (const QFileInfo& файл : QDir(папка).entryInfoList({"??????.rspdat"}, QDir::Files)) {
            ++месяцев;
            const QString путь = файл.absoluteFilePath();
            EXPECT_EQ(открыто.count(путь) ? открыто.at(путь) : 0, 1) << путь.toStdString();
        }
    // At least 13 month files: two folders of six copies plus December's own.
    EXPECT_GE(месяцев, 13);

    QFile f(файл_номеров);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray байты = f.readAll();
    std::set<i32> в_файле;
    // Reads the file as 4-byte numbers in the machine's byte order; trailing bytes short of 4 are
    // ignored.
    for (qsizetype i = 0; i + 4 <= байты.size(); i += 4) {
        i32 н;
        std::memcpy(&н, байты.constData() + i, 4);
        в_файле.insert(н);
    }
    std::set<i32> новые;
    for (int e = 1; e <= м.Количество_сотрудников; ++e) {
        EXPECT_GE(м.Табельные_номера[e], 100000);
        EXPECT_TRUE(в_файле.count(м.Табельные_номера[e])) << e;
        новые.insert(м.Табельные_номера[e]);
    }
    // Equal sizes mean every employee holds a different number.
    EXPECT_EQ(новые.size(), static_cast<std::size_t>(м.Количество_сотрудников));
    Состояние_ядра.Идет_проверка_исходных_данных = 0;
}


}  // namespace
