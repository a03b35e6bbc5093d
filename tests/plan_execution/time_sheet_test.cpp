#include <cstring>
#include <ostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/file_io.h"
#include "plan_execution/time_sheet.h"
#include "support/test_env.h"

// Read in a failure as what it is.
void PrintTo(const тип_Пропуск_табеля& п, std::ostream* os) {
    *os << "{" << п.Год << ", " << п.Месяц << ", \"" << п.Повреждение << "\", " << (п.Отмечен ? "ticked" : "not ticked")
        << "}";
}

namespace {

struct Смена {
    int начало;  // minutes after the day's midnight
    int длительность;
};

// Shifts 1..n with the default night window 22:00-06:00.
тип_Параметры_табеля Параметры(std::initializer_list<Смена> смены, int перерыв = 0, int часы = 40) {
    тип_Параметры_табеля п;
    п.Начало_смены.fill(0);
    п.Окончание_смены.fill(0);
    int s = 1;
    for (const auto& с : смены) {
        п.Начало_смены[s] = с.начало;
        п.Окончание_смены[s] = с.начало + с.длительность;
        ++s;
    }
    п.Перерыв = перерыв;
    п.Недельные_часы = часы;
    return п;
}

constexpr int Ч = 60;

std::unique_ptr<тип_Данные_группы_на_месяц> Месяц(int дней, int смен, int сотрудников) {
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    м->Количество_дней_месяца = дней;
    м->Количество_смен = смен;
    м->Количество_сотрудников = сотрудников;
    for (auto& строка : м->Матрица_доступности) строка.fill(коды::ДОСТУПЕН);
    return м;
}

void Работа(тип_Данные_группы_на_месяц& м, int e, int d, int смена, int минуты, bool изменен = false) {
    м.Матрица_номеров_смен[e][d] = static_cast<i16>(смена);
    м.Отработано_часов[e][d] = static_cast<i16>(минуты / 60);
    м.Отработано_минут[e][d] = static_cast<i16>(минуты % 60);
    м.Отметки_измененных_дней[e][d] = изменен ? 1 : 0;
}

class TimeSheet : public KorvanTest {};

}  // namespace

TEST_F(TimeSheet, ParametersComeFromTheGroupsSupportRecord) {
    auto з = std::make_unique<тип_Запись_поддержки_каталога>();
    auto& т = з->Времена_смен_групп[3];
    т.Начало_смены_часы[2] = 20;
    т.Начало_смены_минуты[2] = 30;
    т.Продолжительность_смены_часы[2] = 11;
    т.Продолжительность_смены_минуты[2] = 30;
    з->Ночное_время_начало_часы = 22;
    з->Ночное_время_начало_минуты = 30;
    з->Ночное_время_окончание_часы = 5;
    з->Ночное_время_окончание_минуты = 30;
    з->Продолжительность_НРВ_групп[3] = 36;
    з->Перерыв_для_отдыха_и_питания[3] = 90;
    const auto п = Параметры_табеля(*з, 3);
    EXPECT_EQ(п.Начало_смены[2], 20 * Ч + 30);
    EXPECT_EQ(п.Окончание_смены[2], 32 * Ч);
    EXPECT_EQ(п.Начало_ночи, 22 * Ч + 30);
    EXPECT_EQ(п.Окончание_ночи, 29 * Ч + 30);
    EXPECT_EQ(п.Недельные_часы, 36);
    EXPECT_EQ(п.Перерыв, 90);
}

TEST_F(TimeSheet, NightPartOfAShift) {
    struct Случай {
        int начало, длительность, ночь;
    } случаи[] = {
        {22 * Ч, 8 * Ч, 8 * Ч},  {20 * Ч, 8 * Ч, 6 * Ч},  {22 * Ч, 1 * Ч, 1 * Ч},  {23 * Ч, 7 * Ч, 7 * Ч},
        {1 * Ч, 8 * Ч, 5 * Ч},   // starts after midnight: 01:00-06:00 of the previous night's window
        {4 * Ч, 8 * Ч, 2 * Ч},   {8 * Ч, 12 * Ч, 0},      {24 * Ч, 8 * Ч, 6 * Ч},  // start stored as 24:00
        {26 * Ч, 6 * Ч, 4 * Ч},  {8 * Ч, 24 * Ч, 8 * Ч},  {6 * Ч, 16 * Ч, 0},      // touches both ends
    };
    for (const auto& к : случаи) {
        SCOPED_TRACE(testing::Message() << к.начало << "+" << к.длительность);
        const auto в = Найти_вектор_ночной_работы_для_смен(Параметры({{к.начало, к.длительность}}), 1);
        EXPECT_EQ(в[1], к.ночь);
    }
    // Shifts above the month's count keep 0.
    const auto в = Найти_вектор_ночной_работы_для_смен(Параметры({{8 * Ч, 8 * Ч}, {22 * Ч, 8 * Ч}}), 1);
    EXPECT_EQ(в[2], 0);
}

TEST_F(TimeSheet, WorkedTimeOfADay) {
    // 1: 08-20, 2: 20-08, 3: 10-14 (inside 1), 4: 14-20 (ends with 1).
    const auto п0 = Параметры({{8 * Ч, 12 * Ч}, {20 * Ч, 12 * Ч}, {10 * Ч, 4 * Ч}, {14 * Ч, 6 * Ч}});
    struct Случай {
        int минуты;
        bool изменен;
        int перерыв, смена, дополнительная, итог;
    } случаи[] = {
        {8 * Ч, false, 120, 1, 0, 8 * Ч},           // not more than four breaks: kept whole
        {8 * Ч, false, 30, 1, 0, 7 * Ч + 30},
        {8 * Ч, true, 120, 1, 0, 6 * Ч},             // a changed day always loses the break
        {8 * Ч, true, 30, 1, 0, 7 * Ч + 30},
        {20, true, 30, 1, 0, 0},                     // never below 0
        {12 * Ч, false, 0, 1, 3, 8 * Ч},             // nested additional shift: 4 hours shared
        {12 * Ч, false, 0, 1, 4, 6 * Ч},             // equal ends: 6 hours shared
        {12 * Ч, false, 0, 1, 2, 12 * Ч},            // shifts that only touch share nothing
        {4 * Ч, false, 0, 3, 1, 0},                  // planned shift inside the additional one
    };
    auto м = Месяц(30, 4, 1);
    for (const auto& к : случаи) {
        SCOPED_TRACE(testing::Message() << к.минуты << " " << к.изменен << " " << к.перерыв << " " << к.смена << "+"
                                        << к.дополнительная);
        auto п = п0;
        п.Перерыв = к.перерыв;
        Работа(*м, 1, 3, к.смена, к.минуты, к.изменен);
        м->Дополнительная_смена[1][3] = static_cast<i16>(к.дополнительная);
        EXPECT_EQ(Отработка_сотрудника_за_одну_смену(*м, 1, 3, п), к.итог);
    }
    EXPECT_EQ(Определение_добавки_за_доп_смену(п0, 1, 3), -240);
    EXPECT_EQ(Определение_добавки_за_доп_смену(п0, 3, 1), -240);
    EXPECT_EQ(Определение_добавки_за_доп_смену(п0, 0, 1), 0);
}

TEST_F(TimeSheet, MonthTotalsCountOnlyDaysWithAShift) {
    const auto п = Параметры({{8 * Ч, 8 * Ч}}, 30);
    auto м = Месяц(30, 1, 1);
    Работа(*м, 1, 1, 1, 8 * Ч);
    Работа(*м, 1, 2, 1, 9 * Ч);
    Работа(*м, 1, 3, -1, 8 * Ч);  // sick: hours left in the cell do not count
    Работа(*м, 1, 20, 1, 8 * Ч);
    EXPECT_EQ(Подсчет_общего_отработанного_времени(*м, 1, 15, п), 7 * Ч + 30 + 8 * Ч + 30);
    EXPECT_EQ(Подсчет_общего_отработанного_времени(*м, 1, 30, п), 3 * (7 * Ч + 30) + Ч);
}

TEST_F(TimeSheet, NightTimeOfAnEmployee) {
    // 1: 08-20, 2: 22-06, 3: 20-04, 4: 18-02.
    const auto п = Параметры({{8 * Ч, 12 * Ч}, {22 * Ч, 8 * Ч}, {20 * Ч, 8 * Ч}, {18 * Ч, 8 * Ч}});
    const auto ночь = Найти_вектор_ночной_работы_для_смен(п, 4);
    struct Случай {
        int смена, минуты;
        bool изменен;
        int дополнительная, итог;
    } случаи[] = {
        {2, 8 * Ч, false, 0, 8 * Ч},
        {2, 3 * Ч, false, 0, 3 * Ч},  // the recorded duration caps the night part
        {2, 3 * Ч, true, 0, 8 * Ч},   // a changed day counts the shift's night part
        {1, 12 * Ч, false, 3, 6 * Ч},  // additional night shift after a day shift
        {4, 8 * Ч, false, 3, 6 * Ч},   // 18-02 and 20-04 worked: night 22-04, shared hours once
        {0, 0, false, 2, 8 * Ч},
    };
    auto м = Месяц(30, 4, 1);
    for (const auto& к : случаи) {
        SCOPED_TRACE(testing::Message() << к.смена << "+" << к.дополнительная);
        Работа(*м, 1, 5, к.смена, к.минуты, к.изменен);
        м->Дополнительная_смена[1][5] = static_cast<i16>(к.дополнительная);
        EXPECT_EQ(Отработано_в_ночное_время(*м, 1, 30, п, ночь), к.итог);
    }
    EXPECT_EQ(Отработано_в_дневное_время(5 * Ч, 6 * Ч), 0);
    EXPECT_EQ(Отработано_в_дневное_время(12 * Ч, 6 * Ч), 6 * Ч);
}

TEST_F(TimeSheet, WeekendTime) {
    // September 2025: the 7th is a Sunday, the 8th a Monday.
    const auto п = Параметры({{20 * Ч, 8 * Ч}, {26 * Ч, 6 * Ч}});
    const auto выходные = Найти_вектор_работы_по_выходным_для_смен(п, 2);
    EXPECT_EQ(выходные.До_полуночи[1], 4 * Ч);
    EXPECT_EQ(выходные.После_полуночи[1], 4 * Ч);
    EXPECT_EQ(выходные.До_полуночи[2], 0);
    EXPECT_EQ(выходные.После_полуночи[2], 6 * Ч);

    auto м = Месяц(30, 2, 1);
    Работа(*м, 1, 7, 1, 8 * Ч);
    Работа(*м, 1, 8, 1, 8 * Ч);  // Monday: not weekend time
    EXPECT_EQ(Отработано_по_выходным_дням(*м, 1, 30, выходные, 2025, 9, 0), 8 * Ч);
    EXPECT_EQ(Отработано_по_выходным_дням(*м, 1, 7, выходные, 2025, 9, 0), 4 * Ч);  // the 7th is the last counted
    EXPECT_EQ(Отработано_по_выходным_дням(*м, 1, 30, выходные, 2025, 9, 90), 8 * Ч + 90);

    const auto о = Отметки_выходных_дней_месяца(2025, 9, 30);
    EXPECT_EQ((std::vector<int>{о[5], о[6], о[7], о[8]}), (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(TimeSheet, WeekendCarriedInFromTheLastSundayOfThePreviousMonth) {
    // August 2025 ends on a Sunday; September begins on a Monday.
    const auto п = Параметры({{8 * Ч, 12 * Ч}, {20 * Ч, 12 * Ч}});
    auto август = Месяц(31, 2, 3);
    Работа(*август, 1, 31, 2, 12 * Ч);
    Работа(*август, 2, 31, 1, 12 * Ч);
    std::vector<std::pair<int, int>> прочитаны;
    тип_Чтение_месяца читать = [&](int год, int месяц, тип_Данные_группы_на_месяц& буфер) {
        EXPECT_NE(&буфер, &Состояние_ядра.Данные_текущей_группы);
        прочитаны.emplace_back(год, месяц);
        if (год != 2025 || месяц != 8) return false;
        std::memcpy(&буфер, август.get(), sizeof буфер);
        return true;
    };
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 123;
    const auto сентябрь = Месяц(30, 2, 3);

    const auto перенос = Выходные_из_предыдущего_месяца(*сентябрь, 2025, 9, 2025, 1, п, читать);
    EXPECT_EQ(перенос[1], 8 * Ч);
    EXPECT_EQ(перенос[2], 0);
    EXPECT_EQ(перенос[3], 0);
    EXPECT_EQ(прочитаны, (std::vector<std::pair<int, int>>{{2025, 8}}));

    // The group's first data month carries nothing and reads nothing; nor does a
    // month after a weekday; a missing previous month carries nothing.
    прочитаны.clear();
    // The carry of employee 1 into (год, месяц) of a group whose first month is (2025, первый).
    auto первому = [&](int год, int месяц, int первый) {
        return Выходные_из_предыдущего_месяца(*сентябрь, год, месяц, 2025, первый, п, читать)[1];
    };
    EXPECT_EQ(первому(2025, 9, 9), 0);
    EXPECT_EQ(первому(2025, 10, 1), 0);  // 30 September: Tuesday
    EXPECT_TRUE(прочитаны.empty());
    EXPECT_EQ(первому(2025, 7, 1), 0);   // 30 June: Monday
    EXPECT_EQ(первому(2025, 12, 1), 0);  // 30 November: Sunday, no file
    EXPECT_EQ(прочитаны, (std::vector<std::pair<int, int>>{{2025, 11}}));
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 123);
}

// January 2027 ends on a Sunday. In February Петрова (row 2 in January) is gone
// and a newcomer stands before Сидоров: the weekend hours after midnight of
// the Sunday night shift go with whoever worked it, on the month's sheet and in
// the several-months sheet; Иванов, now in Петрова's row, has none of hers.
TEST_F(TimeSheet, WeekendCarryFollowsTheEmployeeAcrossParameterChanges) {
    const auto п = Параметры({{8 * Ч, 8 * Ч}, {20 * Ч, 12 * Ч}});
    auto январь = Месяц(31, 2, 4);
    auto февраль = Месяц(28, 2, 4);
    const i32 в_январе[] = {101, 102, 103, 104};  // Кузнецова, Петрова, Иванов, Сидоров
    const i32 в_феврале[] = {101, 103, 200, 104};  // without Петрова, a newcomer before Сидоров
    for (int e = 1; e <= 4; ++e) {
        январь->Табельные_номера[e] = в_январе[e - 1];
        февраль->Табельные_номера[e] = в_феврале[e - 1];
    }
    Работа(*январь, 2, 31, 2, 12 * Ч);  // Петрова: Sunday night, 8:00 after midnight
    Работа(*январь, 4, 31, 2, 12 * Ч);  // Сидоров likewise
    for (int d : {6, 7, 13, 14, 20}) Работа(*февраль, 2, d, 1, 8 * Ч);  // Иванов: five weekend days
    тип_Чтение_месяца читать = [&](int год, int месяц, тип_Данные_группы_на_месяц& буфер) {
        const auto* м = год == 2027 && месяц == 1 ? январь.get() : год == 2027 && месяц == 2 ? февраль.get() : nullptr;
        if (м) std::memcpy(&буфер, м, sizeof буфер);
        return м != nullptr;
    };

    const auto перенос = Выходные_из_предыдущего_месяца(*февраль, 2027, 2, 2027, 1, п, читать);
    EXPECT_EQ((std::vector<i32>{перенос[1], перенос[2], перенос[3], перенос[4]}),
              (std::vector<i32>{0, 0, 0, 8 * Ч}));
    const auto векторы = Векторы_смен_табеля(п, 2);
    const auto иванов = Итоги_сотрудника(*февраль, 2, 28, 2027, 2, п, векторы, перенос[2]);
    EXPECT_EQ(Текст_за_месяц(иванов.По_выходным), " 40:00");

    const тип_Месяц_табеля месяцы[] = {{2027, 2, true}};
    тип_Табель_за_несколько_месяцев табель;
    Заполнение_табеля_за_несколько_месяцев(месяцы, п, 2027, 1, читать, табель);
    std::map<i32, i32> по_выходным;
    for (const auto& строка : табель.Строки) по_выходным[строка.Табельный_номер] = строка.По_выходным;
    EXPECT_EQ(по_выходным, (std::map<i32, i32>{{200, 0}, {101, 0}, {103, 40 * Ч}, {104, 8 * Ч}}));
}

TEST_F(TimeSheet, MonthNorm) {
    struct Случай {
        int год, месяц, часы, минуты;
        const char* текст;
    } случаи[] = {
        {2025, 9, 40, 10560, "176:00"},
        {2025, 2, 40, 9600, "160:00"},
        {2025, 9, 26, 22 * 26 * 12, "114:24"},
        {2024, 2, 16, 21 * 16 * 12, "67:12"},
    };
    for (const auto& к : случаи) {
        SCOPED_TRACE(testing::Message() << к.год << "-" << к.месяц);
        EXPECT_EQ(Минутная_норма_выработки_за_текущий_месяц(к.год, к.месяц, к.часы), к.минуты);
        EXPECT_EQ(Текст_нормы_выработки_на_текущий_месяц(к.год, к.месяц, к.часы), к.текст);
    }
}

TEST_F(TimeSheet, EmployeeNorm) {
    // September 2025: 22 weekdays; the 3rd is a Wednesday, the 10th too.
    auto м = Месяц(30, 1, 1);
    EXPECT_EQ(Минутная_норма_выработки_для_сотрудника_за_тек_месяц(*м, 2025, 9, 1, 40), 22 * 8 * Ч);
    м->Матрица_доступности[1][10] = коды::ОТПУСК;
    EXPECT_EQ(Минутная_норма_выработки_для_сотрудника_за_тек_месяц(*м, 2025, 9, 1, 40), 21 * 8 * Ч);
    // An additional-shift day takes itself and the days off within two days of it.
    м->Матрица_доступности[1][3] = коды::ДОПОЛНИТЕЛЬНАЯ_СМЕНА;
    EXPECT_FALSE(День_входит_в_норму(*м, 1, 1));
    EXPECT_FALSE(День_входит_в_норму(*м, 1, 5));
    EXPECT_TRUE(День_входит_в_норму(*м, 1, 6));
    EXPECT_EQ(Минутная_норма_выработки_для_сотрудника_за_тек_месяц(*м, 2025, 9, 1, 40), 16 * 8 * Ч);
    Работа(*м, 1, 2, 1, 8 * Ч);  // a worked day next to it still counts
    EXPECT_TRUE(День_входит_в_норму(*м, 1, 2));
    EXPECT_EQ(Минутная_норма_выработки_для_сотрудника_за_тек_месяц(*м, 2025, 9, 1, 40), 17 * 8 * Ч);
}

TEST_F(TimeSheet, Texts) {
    struct Случай {
        int минуты, ширина;
        const char* текст;
    } случаи[] = {
        {-30, 4, "  -0:30"},  {305, 4, "   5:05"},    {0, 4, "   0:00"},     {-605, 4, " -10:05"},
        {-6000, 4, "-100:00"}, {8 * Ч, 3, "  8:00"},  {0, 3, "  0:00"},      {-30, 5, "   -0:30"},
        {0, 5, "    0:00"},   {1234 * Ч + 1, 5, " 1234:01"}, {10560, 0, "176:00"}, {12345 * Ч, 3, "12345:00"},
    };
    for (const auto& к : случаи) EXPECT_EQ(Текст_времени(к.минуты, к.ширина), к.текст) << к.минуты;
    EXPECT_EQ(Текст_за_месяц(7 * Ч + 30), "  7:30");
    EXPECT_EQ(Текст_отработанного_сверхурочного_за_месяц(-30), "  -0:30");
    EXPECT_EQ(Текст_отработанного_сверхурочного_за_месяц(305), "   5:05");
}

TEST_F(TimeSheet, FirstTickedMonth) {
    const std::vector<тип_Месяц_табеля> месяцы{{2025, 7, false}, {2025, 8, true}, {2025, 9, true}};
    EXPECT_EQ(Год_и_месяц_составления_табеля(месяцы), (std::pair<int, int>{2025, 8}));
    EXPECT_EQ(Год_и_месяц_составления_табеля(std::span(месяцы).first(1)), (std::pair<int, int>{0, 0}));
}

TEST_F(TimeSheet, SeveralMonthsSheet) {
    // Shift 1: 08-16, shift 2: 22-06.
    const auto п = Параметры({{8 * Ч, 8 * Ч}, {22 * Ч, 8 * Ч}});
    std::map<int, std::unique_ptr<тип_Данные_группы_на_месяц>> файлы;
    auto& август = файлы[8] = Месяц(31, 2, 2);
    auto& сентябрь = файлы[9] = Месяц(30, 2, 3);
    for (auto* м : {август.get(), сентябрь.get()})
        for (auto& строка : м->Матрица_доступности) строка.fill(коды::ОТПУСК);
    август->ФИО_сотрудников[1].assign("Иванов");
    август->Табельные_номера[1] = 111111;
    август->Группы_сотрудников[1] = 1;
    for (int d : {1, 4, 5}) август->Матрица_доступности[1][d] = коды::ДОСТУПЕН;  // norm 24:00
    Работа(*август, 1, 1, 1, 7 * Ч + 30);
    Работа(*август, 1, 31, 2, 8 * Ч);  // Sunday, the month's last day: 2:00 now, 6:00 carried
    август->ФИО_сотрудников[2].assign("Без номера");

    сентябрь->ФИО_сотрудников[1].assign("Иванов");
    сентябрь->Табельные_номера[1] = 111111;
    Работа(*сентябрь, 1, 1, 1, 5 * Ч + 5);
    сентябрь->ФИО_сотрудников[2].assign("Петров");
    сентябрь->Табельные_номера[2] = 222222;
    Работа(*сентябрь, 2, 7, 2, 8 * Ч);
    сентябрь->ФИО_сотрудников[3].assign("Без номера");

    тип_Чтение_месяца читать = [&](int год, int месяц, тип_Данные_группы_на_месяц& буфер) {
        EXPECT_NE(&буфер, &Состояние_ядра.Данные_текущей_группы);
        auto it = файлы.find(месяц);
        if (год != 2025 || it == файлы.end()) return false;
        std::memcpy(&буфер, it->second.get(), sizeof буфер);
        return true;
    };
    const std::vector<тип_Месяц_табеля> месяцы{
        {2025, 7, false}, {2025, 8, true}, {2025, 9, true}, {2025, 10, true}};
    тип_Табель_за_несколько_месяцев т;
    т.Строки.resize(2);  // left from an earlier build
    const auto пропущены = Заполнение_табеля_за_несколько_месяцев(месяцы, п, 2025, 8, читать, т);

    EXPECT_EQ(пропущены, (std::vector<тип_Пропуск_табеля>{{2025, 10, "", true}}));
    ASSERT_EQ(т.Строки.size(), 4u);
    EXPECT_EQ(т.Строки[0].ФИО, "Иванов");
    EXPECT_EQ(т.Строки[1].ФИО, "Без номера");
    EXPECT_EQ(т.Строки[2].ФИО, "Петров");  // a new line, not the numberless one
    EXPECT_EQ(т.Строки[3].ФИО, "Без номера");  // nothing ties it to August's

    const auto& и = т.Строки[0];
    EXPECT_EQ(и.Табельный_номер, 111111);
    EXPECT_EQ(и.Идентификатор_группы, 0);  // as in September, the month added last
    EXPECT_EQ(и.Включено_месяцев, 2);
    EXPECT_EQ(и.За_месяц, 5 * Ч + 5);
    EXPECT_EQ(Текст_всего_отработано_за_несколько_месяцев(и), "  20:35");
    EXPECT_EQ(Текст_ночное_время_за_несколько_месяцев(и), "   8:00");
    EXPECT_EQ(Текст_дневного_времени_за_несколько_месяцев(и), "  12:35");
    EXPECT_EQ(Текст_по_выходным_за_несколько_месяцев(и), "   8:00");
    // August -8:30 and September +5:05 make -3:25.
    EXPECT_EQ(Текст_сверхурочное_время_за_несколько_месяцев(и), "   -3:25");

    const auto& пет = т.Строки[2];
    EXPECT_EQ(пет.Включено_месяцев, 1);
    EXPECT_EQ(Текст_по_выходным_за_несколько_месяцев(пет), "   8:00");
    EXPECT_EQ(Текст_сверхурочное_время_за_несколько_месяцев(пет), "    8:00");

    Очистка_табеля_за_несколько_месяцев(т);
    EXPECT_TRUE(т.Строки.empty());
}

// A damaged month (its reader raises) is read once, however often the sheet
// meets it, and comes back with what its read said: a ticked one is left
// out; one met only as the month before a ticked one (for the weekend time
// it carries in) follows the ticked months left out.
TEST_F(TimeSheet, DamagedMonthsComeBackOnceWithWhatTheirReadSaid) {
    const auto п = Параметры({{8 * Ч, 8 * Ч}});
    // August 2025 ends on a Sunday: September reads it for the carry.
    auto сентябрь = Месяц(30, 1, 1);
    сентябрь->Табельные_номера[1] = 111111;
    Работа(*сентябрь, 1, 2, 1, 8 * Ч);
    const std::string август = "Файл данных поврежден: /данные/202508.rspdat (размер 100 байт вместо 1105824)";
    std::map<int, int> чтений;
    const тип_Чтение_месяца читать = [&](int год, int месяц, тип_Данные_группы_на_месяц& буфер) {
        ++чтений[месяц];
        if (год == 2025 && месяц == 8) throw Ошибка_файла_данных(август);
        if (год != 2025 || месяц != 9) return false;
        std::memcpy(&буфер, сентябрь.get(), sizeof буфер);
        return true;
    };
    struct Случай {
        const char* имя;
        std::vector<тип_Месяц_табеля> месяцы;
        std::vector<тип_Пропуск_табеля> пропуски;
    };
    const Случай случаи[] = {
        {"ticked", {{2025, 8, true}, {2025, 9, true}, {2025, 10, true}}, {{2025, 8, август, true}, {2025, 10, "", true}}},
        {"only the month before", {{2025, 8, false}, {2025, 9, true}}, {{2025, 8, август, false}}},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.имя);
        чтений.clear();
        тип_Табель_за_несколько_месяцев т;
        EXPECT_EQ(Заполнение_табеля_за_несколько_месяцев(с.месяцы, п, 2025, 1, читать, т), с.пропуски);
        EXPECT_EQ(чтений[8], 1);
        ASSERT_EQ(т.Строки.size(), 1u);
        EXPECT_EQ(т.Строки[0].Включено_месяцев, 1);
    }
}

TEST_F(TimeSheet, EmployeeTotalsOfAMonth) {
    // September 2025, 40 hours: shift 1 08-20 on the first five weekdays, one night shift on Sunday the 7th.
    const auto п = Параметры({{8 * Ч, 12 * Ч}, {20 * Ч, 12 * Ч}}, 60);
    const auto векторы = Векторы_смен_табеля(п, 2);
    auto м = Месяц(30, 2, 1);
    for (int d = 1; d <= 5; ++d) Работа(*м, 1, d, 1, 12 * Ч);
    Работа(*м, 1, 7, 2, 12 * Ч);
    const auto и = Итоги_сотрудника(*м, 1, 30, 2025, 9, п, векторы, 30);
    EXPECT_EQ(и.Отработано, 6 * 11 * Ч);
    EXPECT_EQ(и.Ночное, 8 * Ч);
    EXPECT_EQ(и.Дневное, 58 * Ч);
    EXPECT_EQ(и.По_выходным, 12 * Ч + 30);
    EXPECT_EQ(и.Норма, 10560);
    EXPECT_EQ(и.Сверхурочное, 66 * Ч - 10560);
}
