/*
 * Checks the search for rests shorter than twelve hours, both from one day to the next and between
 * the planned and the additional shift of the same day. Shift times come from the catalog per
 * group slot. End hours past 24 mark shifts that end after midnight. Each finding lists the
 * employee, the day and the break in minutes, negative when the shifts overlap. The fixture keeps
 * the month, the catalog and the result list on the heap. Its helpers run one search over days 1
 * to 5 for N employees and read back entries 1 to количество.
 */
#include <memory>
#include <vector>

#include "platform/exception_reporter.h"
#include "core/month_record.h"
#include "core/support_record.h"
#include "results/short_breaks.h"
#include "support/test_env.h"

namespace {

// Keeps only the fields the tests compare; the defaulted == lets whole result vectors be compared.
struct Запись {
    int e, d, перерыв;
    bool operator==(const Запись&) const = default;
};

// One group (identifier 1) with the shifts 07:00-15:00, 15:00-23:00,
// 22:00-06:00 (30:00) and 08:00-20:00; days 1..5.
class ShortBreaks : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        м = std::make_unique<тип_Данные_группы_на_месяц>();
        п = std::make_unique<тип_Запись_поддержки_каталога>();
        список = std::make_unique<тип_Список_укороченных_перерывов>();
        п->Количество_групп = 2;
        п->Идентификаторы_групп[1] = 1;
        п->Идентификаторы_групп[2] = 2;
        // Both group slots start with the same four shifts, so a test can change one group's times
        // and tell the groups apart.
        for (int g = 1; g <= 2; ++g) {
            время(g, 1, 7, 0, 15, 0);
            время(g, 2, 15, 0, 23, 0);
            время(g, 3, 22, 0, 30, 0);
            время(g, 4, 8, 0, 20, 0);
        }
        // All three employees start in group identifier 1, which is slot 1.
        for (int e = 1; e <= 3; ++e) м->Группы_сотрудников[e] = 1;
    }
    // Sets start and end of shift x in group slot g. An end hour above 24, as in 30:00, lies on
    // the next day.
    void время(int g, int x, int нч, int нм, int кч, int км) {
        auto& в = п->Времена_смен_групп[g];
        в.Начало_смены_часы[x] = static_cast<i16>(нч);
        в.Начало_смены_минуты[x] = static_cast<i16>(нм);
        в.Окончание_смены_часы[x] = static_cast<i16>(кч);
        в.Окончание_смены_минуты[x] = static_cast<i16>(км);
    }
    std::vector<Запись> между_днями(int N) {
        Укороченне_перерывы_в_следующую_смену(*п, м->Группы_сотрудников, N, 5,
                                              м->Матрица_номеров_смен, м->Дополнительная_смена,
                                              м->Вектор_с_ручной_расстановкой, количество, *список);
        return записи();
    }
    std::vector<Запись> в_тот_же_день(int N) {
        Укороченные_перерывы_в_тот_же_день(*п, м->Группы_сотрудников, N, 5, м->Матрица_номеров_смен,
                                           м->Дополнительная_смена, количество, *список);
        return записи();
    }
    // The result list is read from index 1, as far as the count the search wrote.
    std::vector<Запись> записи() const {
        std::vector<Запись> r;
        for (int i = 1; i <= количество; ++i)
            r.push_back({(*список)[i].Сотрудник, (*список)[i].День, (*список)[i].Перерыв});
        return r;
    }
    void дни(int e, int d, i16 план, i16 доп) {
        м->Матрица_номеров_смен[e][d] = план;
        м->Дополнительная_смена[e][d] = доп;
    }
    std::unique_ptr<тип_Данные_группы_на_месяц> м;
    std::unique_ptr<тип_Запись_поддержки_каталога> п;
    std::unique_ptr<тип_Список_укороченных_перерывов> список;
    int количество = -1;
};

struct Случай_между_днями {
    const char* что;
    i16 план4, доп4, план5, доп5;
    std::vector<Запись> ожидаемо;
};

// Trace: shift 2 ends 23:00 and shift 1 starts 07:00, giving 480. Night shift 3 ends at 30:00,
// i.e. 06:00, and shift 4 starts at 08:00, giving 120. With two shifts on a day, the later-ending
// one of the first day and the earlier-starting one of the next day count. A day off or sickness
// on either day gives nothing.
TEST_F(ShortBreaks, DayToNextDay) {
    const Случай_между_днями случаи[] = {
        {"late shift, then early shift", 2, 0, 1, 0, {{1, 5, 480}}},
        {"night shift ending at 06:00, then 08:00", 3, 0, 4, 0, {{1, 5, 120}}},
        {"the later-ending shift of the first day counts", 1, 2, 0, 1, {{1, 5, 480}}},
        {"the earlier-starting shift of the next day counts", 2, 0, 2, 1, {{1, 5, 480}}},
        {"an additional shift alone", 0, 2, 1, 0, {{1, 5, 480}}},
        {"the same shift both days rests long enough", 1, 0, 1, 0, {}},
        {"next day off", 2, 0, 0, 0, {}},
        {"next day sick", 2, 0, -1, 0, {}},
        {"first day sick", -1, 0, 1, 0, {}},
    };
    for (const auto& с : случаи) {
        // Days 1 to 5 are cleared for each case, so shifts from the case before cannot add
        // entries.
        for (int d = 1; d <= 5; ++d) дни(1, d, 0, 0);
        дни(1, 4, с.план4, с.доп4);
        дни(1, 5, с.план5, с.доп5);
        EXPECT_EQ(между_днями(1), с.ожидаемо) << с.что;
    }
}

TEST_F(ShortBreaks, ThresholdOverlapAndOrder) {
    время(1, 4, 11, 0, 20, 0);  // 23:00 -> 11:00 is exactly 12 hours
    время(1, 3, 22, 0, 32, 0);
    // Shift 3 now ends 32:00 (08:00 next day) and shift 1 starts 06:00. So employee 2 overlaps by
    // 120 minutes, and employee 1's 23:00 to 06:00 gives 420.
    время(1, 1, 6, 0, 14, 0);
    дни(1, 1, 2, 0), дни(1, 2, 4, 0);  // 720: not listed
    дни(2, 3, 3, 0), дни(2, 4, 1, 0);  // ends 32:00, starts 06:00: overlap
    дни(1, 4, 2, 0), дни(1, 5, 1, 0);  // 420
    // Exactly 720 is not listed. Entries come ordered by employee, then by day.
    EXPECT_EQ(между_днями(2), (std::vector<Запись>{{1, 5, 420}, {2, 4, -120}}));
    // One minute earlier makes the day-2 break 719, which is listed.
    время(1, 4, 10, 59, 20, 0);
    EXPECT_EQ(между_днями(2), (std::vector<Запись>{{1, 2, 719}, {1, 5, 420}, {2, 4, -120}}));
    // Employees with days off set by hand are not examined.
    м->Вектор_с_ручной_расстановкой[1] = 1;
    EXPECT_EQ(между_днями(2), (std::vector<Запись>{{2, 4, -120}}));
    // A new search starts from an empty list.
    EXPECT_EQ(между_днями(1), std::vector<Запись>{});
    // Slot 1 holds no employee after the empty search, so old entries are not left at the front of
    // the list.
    EXPECT_EQ((*список)[1].Сотрудник, 0);
}

// Employee 2's group starts shift 1 at 09:00, so 23:00 to 09:00 gives 600, while employee 1 keeps
// 480 under group 1.
TEST_F(ShortBreaks, EachEmployeeUsesTheTimesOfHisGroup) {
    время(2, 1, 9, 0, 17, 0);
    м->Группы_сотрудников[2] = 2;
    дни(1, 1, 2, 0), дни(1, 2, 1, 0);
    дни(2, 1, 2, 0), дни(2, 2, 1, 0);
    EXPECT_EQ(между_днями(2), (std::vector<Запись>{{1, 2, 480}, {2, 2, 600}}));
}

struct Случай_того_же_дня {
    const char* что;
    i16 план, доп;
    std::vector<Запись> ожидаемо;
};

// Trace: shift 1 ends 15:00 and shift 2 starts 15:00, giving 0 in either order. The same 8-hour
// shift twice overlaps fully, giving −480. Shift 1 ends 15:00 before the 22:00 night shift, giving
// 420.
TEST_F(ShortBreaks, SameDay) {
    const Случай_того_же_дня случаи[] = {
        {"day shift, then the late shift", 1, 2, {{1, 3, 0}}},
        {"the late shift, then the day shift handed over", 2, 1, {{1, 3, 0}}},
        {"the same shift twice overlaps", 1, 1, {{1, 3, -480}}},
        {"day shift, then the night shift", 1, 3, {{1, 3, 420}}},
        {"no additional shift", 1, 0, {}},
        {"sick with an additional shift", -1, 2, {}},
    };
    м->Вектор_с_ручной_расстановкой[1] = 1;  // no exclusion within a day
    for (const auto& с : случаи) {
        дни(1, 3, с.план, с.доп);
        EXPECT_EQ(в_тот_же_день(1), с.ожидаемо) << с.что;
    }
}

// An employee whose group the catalog does not hold has no shift times: his
// breaks are not looked for, the others' are. A bad shift number still
// reaches the reporter.
TEST_F(ShortBreaks, AGroupTheCatalogDoesNotHoldIsPassedOverAndABadShiftReachesTheReporter) {
    дни(1, 1, 2, 0), дни(1, 2, 1, 0);
    дни(2, 1, 2, 0), дни(2, 2, 1, 0);
    дни(1, 3, 1, 2), дни(2, 3, 1, 2);
    // Only employee 2 is reported in either search; employee 1 is passed over without an error.
    м->Группы_сотрудников[1] = 9;  // no such group
    EXPECT_EQ(между_днями(2), (std::vector<Запись>{{2, 2, 480}}));
    EXPECT_EQ(в_тот_же_день(2), (std::vector<Запись>{{2, 3, 0}}));
    м->Группы_сотрудников[1] = 1;
    // Only shifts 1 to 4 have times, so shift 5 makes the search throw.
    дни(1, 2, 5, 0);
    EXPECT_THROW(между_днями(1), Сообщенное_исключение);
}

// Any negative break prints as "Налож"; otherwise minutes become two-digit hours and minutes, for
// example 330 gives "05:30".
TEST(ShortBreakText, HoursAndMinutes) {
    const std::pair<int, const char*> случаи[] = {
        {-1, "Налож"}, {-480, "Налож"}, {0, "00:00"}, {330, "05:30"}, {600, "10:00"}, {719, "11:59"}};
    for (const auto& [минут, текст] : случаи) EXPECT_EQ(Текст_перерыва(минут), текст) << минут;
}

}  // namespace
