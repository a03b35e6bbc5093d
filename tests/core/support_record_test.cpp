#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ostream>
#include <tuple>
#include <vector>
#include <zip.h>

#include "core/backup/places.h"
#include "core/backup/settings.h"
#include "core/backup/write.h"
#include "core/data_files.h"
#include "core/employee_groups.h"
#include "platform/exception_reporter.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/file_names.h"
#include "core/merged_table.h"
#include "core/personnel_numbers.h"
#include "core/personnel_numbers_draw.h"
#include "core/support_defaults.h"
#include "five_two/five_two_files.h"
#include "platform/random.h"
#include "support/test_env.h"

namespace {

class SupportRecord : public KorvanTest {
protected:
    void TearDown() override {
        platform::set_random(platform::make_clock_random());
        KorvanTest::TearDown();
    }
};

TEST_F(SupportRecord, DefaultsOfTheFirstDataSet) {
    тип_Запись_поддержки_каталога п;
    std::memset(&п, 0x77, sizeof п);
    Заполнить_запись_поддержки_по_умолчанию(п, 1920);
    EXPECT_EQ(п.Количество_групп, 1u);
    EXPECT_EQ(п.Название_текущей_группы.str(), "Первая группа сотрудников");
    EXPECT_EQ(п.Названия_групп[1].str(), "Первая группа сотрудников");
    EXPECT_EQ(п.Номер_текущей_группы, 1u);
    EXPECT_EQ(п.Идентификаторы_групп[1], 1u);
    EXPECT_EQ(п.Продолжительность_НРВ_групп[1], 26);
    EXPECT_EQ(п.Перерыв_для_отдыха_и_питания[1], 30);
    EXPECT_EQ(п.Количество_сотрудников_зафиксировано[1], 1);
    EXPECT_EQ(п.Ширина_панели_помощи, 260);
    EXPECT_EQ(п.Версия_файлов_данных, 20191116u);
    EXPECT_EQ(п.Ночное_время_начало_часы, 22);
    EXPECT_EQ(п.Ночное_время_окончание_часы, 6);
    EXPECT_EQ(п.резерв2.байты[79], 0);
    EXPECT_EQ(п.Объединенные_графики[2029][12].Участвует_группа[7], 0u);
    EXPECT_EQ(п.Времена_смен_групп[1].Начало_смены_часы[1], 0);
    // Help panels are shown by default only on screens wider than 1366 pixels.
    for (auto [ширина, показ] : std::vector<std::pair<int, int>>{{1366, 0}, {1367, 1}, {0, 0}}) {
        Заполнить_запись_поддержки_по_умолчанию(п, ширина);
        EXPECT_EQ(п.Показывать_помощь, показ) << ширина;
    }
}

TEST_F(SupportRecord, GroupSlotByIdentifierAndHelpWidth) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    п.Количество_групп = 3;
    п.Идентификаторы_групп[1] = 1;
    п.Идентификаторы_групп[2] = 4;
    п.Идентификаторы_групп[3] = 0;  // the merged pseudo-group
    п.Идентификаторы_групп[4] = 9;  // beyond the slots in use
    EXPECT_EQ(Определение_номера_группы_по_идентификатору(4), 2);
    EXPECT_EQ(Определение_номера_группы_по_идентификатору(0), 3);
    EXPECT_EQ(Определение_номера_группы_по_идентификатору(9), std::nullopt);
    п.Количество_групп = 2;
    EXPECT_EQ(Определение_номера_группы_по_идентификатору(0), std::nullopt);

    п.Ширина_панели_помощи = 8;
    EXPECT_EQ(Действующая_ширина_панели_помощи(п), 260);
    п.Ширина_панели_помощи = 9;
    EXPECT_EQ(Действующая_ширина_панели_помощи(п), 9);
}

TEST_F(SupportRecord, MergedTableCellsOnlyInsideTheirYears) {
    тип_Запись_поддержки_каталога п;
    std::memset(&п, 0x01, sizeof п);
    EXPECT_EQ(Ячейка_объединенного_графика(п, 2018, 12), nullptr);
    EXPECT_EQ(Ячейка_объединенного_графика(п, 2030, 1), nullptr);
    EXPECT_EQ(Ячейка_объединенного_графика(п, 2025, 0), nullptr);
    auto* ячейка = Ячейка_объединенного_графика(п, 2020, 3);
    ASSERT_NE(ячейка, nullptr);
    EXPECT_EQ(reinterpret_cast<char*>(ячейка) - reinterpret_cast<char*>(&п), 600 + 384 * 1 + 32 * 2);
    Обнуление_вектора_групп_объединенного_графика(п);
    for (int год = 2019; год <= 2029; ++год)
        for (int м = 1; м <= 12; ++м) {
            const auto* я = Ячейка_объединенного_графика(п, год, м);
            EXPECT_EQ(я->Сформирован + я->Устарел, 0);
            for (int g = 1; g <= 7; ++g) EXPECT_EQ(я->Участвует_группа[g], 0u);
        }
    EXPECT_EQ(п.Ночное_время_начало_часы, 0x01010101);
}

// ---- Personnel numbers ----

std::vector<i32> номера_файла(const std::string& путь) {
    QFile f(В_путь(путь));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    std::vector<i32> v(static_cast<std::size_t>(b.size()) / 4);
    std::memcpy(v.data(), b.constData(), v.size() * 4);
    return v;
}

void записать_номера(const std::string& путь, const std::vector<i32>& v) {
    Записать_файл_целиком(В_путь(путь), v.data(), v.size() * 4);
}

// Answers the given draws in turn.
std::shared_ptr<platform::FunctionRandom> очередь(std::deque<std::uint32_t> ответы, int* вызовы) {
    return std::make_shared<platform::FunctionRandom>([ответы, вызовы](std::uint32_t n) mutable {
        EXPECT_EQ(n, 900000u);
        ++*вызовы;
        std::uint32_t v = ответы.front();
        ответы.pop_front();
        return v;
    });
}

TEST_F(SupportRecord, FirstNumberFromAFreshFile) {
    const std::string путь = data_home() + "/Tabelnie_nomera.rspdat";
    Создать_файл_табельных_номеров(путь);
    EXPECT_EQ(номера_файла(путь), std::vector<i32>{999999});
    int вызовы = 0;
    platform::set_random(очередь({899999, 0}, &вызовы));
    // 899999 + 100000 = 999999 is already in the file: drawn again.
    EXPECT_EQ(Выдать_номер_сверив_только_с_файлом(путь), 100000);
    EXPECT_EQ(вызовы, 2);
    EXPECT_EQ(номера_файла(путь), (std::vector<i32>{999999, 100000}));
}

TEST_F(SupportRecord, RepeatsAreRejectedWhereverTheyStandAndSeedingHappensOnce) {
    const std::string путь = data_home() + "/Tabelnie_nomera.rspdat";
    std::vector<i32> выданные{999999, 100005};
    for (i32 n = 200000; n < 200500; ++n) выданные.push_back(n);
    выданные.push_back(100007);
    записать_номера(путь, выданные);

    int вызовы = 0;
    auto r = очередь({5, 7, 5, 100250, 9, 7, 9, 11}, &вызовы);
    platform::set_random(r);
    EXPECT_EQ(Выдать_номер_сверив_только_с_файлом(путь), 100009);
    EXPECT_EQ(вызовы, 5);
    // The next number is compared with the whole file again, the new one included.
    EXPECT_EQ(Выдать_номер_сверив_только_с_файлом(путь), 100011);
    EXPECT_EQ(вызовы, 8);
    EXPECT_LE(r->reseeds, 1);  // seeded once, not per number
    auto файл = номера_файла(путь);
    ASSERT_EQ(файл.size(), выданные.size() + 2);
    EXPECT_EQ(файл[файл.size() - 2], 100009);
    EXPECT_EQ(файл.back(), 100011);
}

// The started program with two groups whose months carry personnel numbers.
class MissingNumbersFile : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2026, 2, 10);
        Действия_главного_окна окно;
        ASSERT_TRUE(Добавить_группу_сотрудников("Вторая", окно));
    }
    void TearDown() override {
        platform::set_random(platform::make_clock_random());
        KorvanStartedTest::TearDown();
    }
    // Gives employee e of a group's month on disk the number.
    static void Дать_номер(const std::string& группа, int год, int месяц, int e, i32 номер) {
        const std::string путь = Путь_к_файлу_месяца(Папка_группы(группа), год, месяц);
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        if (!Читать_файл_месяца(путь, *м))
            ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Папка_группы(группа), 2026, 3), *м));
        м->Табельные_номера[e] = номер;
        Записать_файл_месяца(путь, *м);
    }
};

TEST_F(MissingNumbersFile, IsMadeAgainFromEveryMonthOfEveryGroupAndNoNumberOfThemIsIssuedAgain) {
    const std::string первая = "Первая группа сотрудников";
    Дать_номер(первая, 2026, 3, 1, 123456);
    Дать_номер(первая, 2026, 3, 2, 234567);
    Дать_номер(первая, 2026, 2, 1, 345678);  // an older month
    Дать_номер("Вторая", 2026, 3, 5, 456789);
    // The open month (the second group's) holds a number not saved yet.
    Состояние_ядра.Данные_текущей_группы.Табельные_номера[3] = 567890;
    const std::string путь = Путь_к_файлу_табельных_номеров();
    ASSERT_TRUE(QFile::remove(В_путь(путь)));

    // The file is made from every number found, the planner is told once, and
    // the draws that meet them are drawn again.
    int вызовы = 0;
    platform::set_random(очередь({23456, 134567, 245678, 356789, 467890, 100, 200}, &вызовы));
    EXPECT_EQ(Генератор_табельного_номера(), 100100);
    EXPECT_EQ(вызовы, 6);
    EXPECT_EQ(номера_файла(путь), (std::vector<i32>{999999, 123456, 234567, 345678, 456789, 567890, 100100}));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Отсутствует файл с табельными номерами сотрудников: " + путь +
                  ". Файл создан заново по табельным номерам всех месяцев всех групп (5); эти номера повторно "
                  "выданы не будут.");
    EXPECT_EQ(Генератор_табельного_номера(), 100200);
    EXPECT_EQ(диалоги().показы.size(), 1u);
}

// A month that cannot be read does not stop the number file's rebuild: the
// file is made from the months that were read, and the planner is told with
// the rebuild which month was passed over; the next number tells nothing more.

// The warning of a number file made again from the months of one group, all
// but what `непрочитано` names.
std::string Создан_заново_без(const std::string& путь, const std::string& непрочитано) {
    return "Отсутствует файл с табельными номерами сотрудников: " + путь +
           ". Файл создан заново по табельным номерам всех месяцев всех групп (1); эти номера повторно выданы не "
           "будут.\nНе прочитаны, и табельные номера в них не учтены:\n" + непрочитано;
}

TEST_F(MissingNumbersFile, IsMadeAgainPastAMonthThatCannotBeReadAndNamesIt) {
    const std::string первая = "Первая группа сотрудников";
    Дать_номер(первая, 2026, 3, 1, 123456);
    Дать_номер("Вторая", 2026, 3, 5, 456789);
    const std::string путь = Путь_к_файлу_табельных_номеров();
    ASSERT_TRUE(QFile::remove(В_путь(путь)));
    const std::string месяц_второй = Путь_к_файлу_месяца(Папка_группы("Вторая"), 2026, 3);
    Записать_байты_файла(месяц_второй, Байты_файла(месяц_второй).left(100));

    int вызовы = 0;
    platform::set_random(очередь({23456, 100, 200}, &вызовы));
    EXPECT_EQ(Генератор_табельного_номера(), 100100);
    EXPECT_EQ(номера_файла(путь), (std::vector<i32>{999999, 123456, 100100}));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(диалоги().показы[0].текст,
              Создан_заново_без(путь, "Файл данных поврежден: " + месяц_второй + " (размер 100 байт вместо 1105824)"));
    EXPECT_EQ(Генератор_табельного_номера(), 100200);
    EXPECT_EQ(диалоги().показы.size(), 1u);
}

// A disk mounted in the data folder holds no month of its: the numbers of a
// month there are not taken into the number file, and the planner is told
// that the folder was passed over.
TEST_F(MissingNumbersFile, IsMadeAgainWithoutTheMonthsOfADiskMountedInTheDataFolder) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    Дать_номер("Первая группа сотрудников", 2026, 3, 1, 123456);
    // Another disk holds a copy of the second group's month with a number of its own.
    const std::string месяц_второй = Путь_к_файлу_месяца(Папка_группы("Вторая"), 2026, 3);
    const QByteArray было = Байты_файла(месяц_второй);
    Дать_номер("Вторая", 2026, 3, 5, 456789);
    const QString снаружи = QString::fromStdString(home()) + "/снаружи";
    ASSERT_TRUE(QDir().mkpath(снаружи + "/Вторая"));
    Записать_байты_файла((снаружи + "/Вторая/202603.rspdat").toStdString(), Байты_файла(месяц_второй));
    Записать_байты_файла(месяц_второй, было);
    const QString точка = В_путь(Папка_данных()) + "/снимки";
    ASSERT_TRUE(QDir().mkpath(точка));
    if (::mount(QFile::encodeName(снаружи).constData(), QFile::encodeName(точка).constData(), nullptr, MS_BIND,
                nullptr) != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано смонтировано{точка};
    const std::string путь = Путь_к_файлу_табельных_номеров();
    ASSERT_TRUE(QFile::remove(В_путь(путь)));

    int вызовы = 0;
    platform::set_random(очередь({23456, 456789 - 100000, 100}, &вызовы));
    EXPECT_EQ(Генератор_табельного_номера(), 456789);
    EXPECT_EQ(номера_файла(путь), (std::vector<i32>{999999, 123456, 456789}));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(диалоги().показы[0].текст,
              Создан_заново_без(путь, "Папка не читается: " + точка.toStdString() +
                                          " (смонтирован другой диск или другая папка)"));
}

// ---- No number that stands in a month file is issued again ----

// The number an employee of a month has; the random source offers it first.
constexpr i32 НОМЕР_СОТРУДНИКА = 305503;
const std::string ПЕРВАЯ_ГРУППА = "Первая группа сотрудников";

// What the number file holds before the number is issued.
struct Файл_номеров {
    const char* имя;
    std::optional<QByteArray> байты;  // nullopt: no file
    // Why the file is damaged; empty: a whole file, taken as it stands.
    std::string повреждение;
    std::vector<i32> уцелевшие;  // the damaged file's records kept in the rebuilt one
};

void PrintTo(const Файл_номеров& файл, std::ostream* os) { *os << файл.имя; }

QByteArray Байты_номеров(const std::vector<i32>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size() * sizeof(i32)));
}

// 999999 and then two numbers over and over: a record more than a number
// file can hold, so no number file, though its records are whole.
std::vector<i32> Больше_записей_чем_номеров() {
    std::vector<i32> v{999999};
    while (v.size() < 900002) v.push_back(v.size() % 2 ? 123456 : 234567);
    return v;
}

std::vector<Файл_номеров> Файлы_номеров() {
    return {
        {"only_first_record", Байты_номеров({999999}), "", {}},
        {"empty", QByteArray(), "файл пуст", {}},
        {"three_bytes", QByteArray("\x3f\x42\x0f", 3), "размер 3 байт не кратен 4", {}},
        {"without_first_record", Байты_номеров({123456, 234567}), "первая запись 123456 вместо 999999",
         {123456, 234567}},
        {"more_records_than_numbers", Байты_номеров(Больше_записей_чем_номеров()),
         "записей 900002, а в файле табельных номеров их не бывает больше 900001", {123456, 234567}},
        // A text of at most 64 MiB: no number file at all.
        {"a_note", QByteArray("Заметки планировщика: 123456\n"), "первая запись -1328506928 вместо 999999", {}},
        {"missing", std::nullopt, "", {}},
    };
}

// Where in the data folder a month file holding the number stands (relative
// to the data folder); the first group's month 2027-01 holds it only in the
// first place.
std::vector<std::pair<const char*, std::string>> Места_месяца() {
    return {
        {"listed_group", ПЕРВАЯ_ГРУППА + "/202701.rspdat"},
        {"year_2031", ПЕРВАЯ_ГРУППА + "/203101.rspdat"},
        {"unlisted_folder", "Группа из другого архива/202701.rspdat"},
        {"kept_aside_folder", "Вторая группа.2026-11-30/202611.rspdat"},
        {"month_kept_aside_under_another_name", ПЕРВАЯ_ГРУППА + "/202612.rspdat.2026-12-01"},
        {"remembered_schedule", ПЕРВАЯ_ГРУППА + "/Zapomnenniy_grafik.rspdatzap"},
    };
}

std::string Заменить_путь(std::string текст, const std::string& путь) {
    const auto где = текст.find("%ПУТЬ%");
    if (где != std::string::npos) текст.replace(где, std::strlen("%ПУТЬ%"), путь);
    return текст;
}

class NumberInAMonthFile : public KorvanStartedTest,
                           public ::testing::WithParamInterface<std::tuple<Файл_номеров, std::pair<const char*, std::string>>> {
protected:
    void TearDown() override {
        platform::set_random(platform::make_clock_random());
        KorvanStartedTest::TearDown();
    }
};

TEST_P(NumberInAMonthFile, IsNeverIssuedAgain) {
    const auto& [файл, место] = GetParam();
    Запустить(2026, 12, 10);  // the first group's first month is January 2027
    const std::string путь = Путь_к_файлу_табельных_номеров();
    ASSERT_EQ(номера_файла(путь), std::vector<i32>{999999});

    // The month with the employee's number, at its place.
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Папка_группы(ПЕРВАЯ_ГРУППА), 2027, 1), *м));
    м->Табельные_номера[2] = НОМЕР_СОТРУДНИКА;
    const QString месяц = В_путь(Папка_данных() + "/" + место.second);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(месяц).absolutePath()));
    Записать_файл_месяца(месяц.toStdString(), *м);

    if (файл.байты)
        Записать_байты_файла(путь, *файл.байты);
    else
        ASSERT_TRUE(QFile::remove(В_путь(путь)));
    const std::size_t показов = диалоги().показы.size();

    int вызовы = 0;
    platform::set_random(очередь({НОМЕР_СОТРУДНИКА - 100000, 1, НОМЕР_СОТРУДНИКА - 100000, 2}, &вызовы));
    EXPECT_EQ(Генератор_табельного_номера(), 100001);
    EXPECT_EQ(вызовы, 2);
    // Told once: the second number finds the file whole.
    EXPECT_EQ(Генератор_табельного_номера(), 100002);
    EXPECT_EQ(вызовы, 4);

    std::vector<i32> ожидаемый{999999};
    // A damaged file is kept aside as it was, never written over.
    const std::string отложенный = путь + ".2026-12-10";
    if (!файл.байты || !файл.повреждение.empty()) {
        std::vector<i32> найденные = файл.уцелевшие;
        найденные.push_back(НОМЕР_СОТРУДНИКА);
        std::sort(найденные.begin(), найденные.end());
        ожидаемый.insert(ожидаемый.end(), найденные.begin(), найденные.end());
        const std::string что_с_файлом =
            !файл.байты ? "Отсутствует файл с табельными номерами сотрудников: " + путь
                        : "Файл с табельными номерами сотрудников поврежден: " + путь + " (" + файл.повреждение +
                              "; прежнее содержимое оставлено под именем " + отложенный + ")";
        ASSERT_EQ(диалоги().показы.size(), показов + 1);
        EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Информационное_сообщение);
        EXPECT_EQ(диалоги().показы.back().текст,
                  что_с_файлом + ". Файл создан заново по табельным номерам всех месяцев всех групп (" +
                      std::to_string(найденные.size()) + "); эти номера повторно выданы не будут.");
        if (файл.байты) EXPECT_EQ(Байты_файла(отложенный), *файл.байты);
    } else {
        EXPECT_EQ(диалоги().показы.size(), показов);
    }
    ожидаемый.push_back(100001);
    ожидаемый.push_back(100002);
    EXPECT_EQ(номера_файла(путь), ожидаемый);
}

INSTANTIATE_TEST_SUITE_P(
    NumberFilesAndPlaces, NumberInAMonthFile,
    ::testing::Combine(::testing::ValuesIn(Файлы_номеров()), ::testing::ValuesIn(Места_месяца())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).имя) + "_in_" + std::get<1>(info.param).first;
    });

// The walk over the data folder reads nothing through a link and passes over
// the five-two folder: a damaged month-named file behind a link out of the
// data folder, a link back to the data folder itself, and a five-two month
// too short for a group's month stop nothing; the link under a month's name
// is named as passed over.
TEST_F(MissingNumbersFile, LinksAndTheFiveTwoFolderArePassedOver) {
    const QString снаружи = В_путь(data_home() + "/снаружи");
    ASSERT_TRUE(QDir().mkpath(снаружи));
    Записать_байты_файла((снаружи + "/202701.rspdat").toStdString(), QByteArray(100, '\0'));
    const QString данные = В_путь(Папка_данных());
    ASSERT_TRUE(QFile::link(снаружи, данные + "/Ссылка наружу"));
    ASSERT_TRUE(QFile::link(снаружи + "/202701.rspdat", данные + "/Вторая/202101.rspdat"));
    ASSERT_TRUE(QFile::link(данные, данные + "/Вторая/Ссылка на папку данных"));
    ASSERT_TRUE(QDir().mkpath(данные + "/Grafik_52"));
    Записать_байты_файла((данные + "/Grafik_52/202701.rspdat").toStdString(), QByteArray(100, '\0'));

    int вызовы = 0;
    platform::set_random(очередь({5}, &вызовы));
    EXPECT_EQ(Генератор_табельного_номера(), 100005);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Новые табельные номера сотрудников сверены не со всеми месяцами групп. Не прочитаны, и табельные "
              "номера в них не учтены:\nФайл данных поврежден: " +
                  (данные + "/Вторая/202101.rspdat").toStdString() + " (ссылка, а не файл)");
}

// Whatever stands at the number file's name in place of a file (a folder, a
// FIFO, a link to a whole number file elsewhere), never opened nor followed,
// and a file larger than any file of records the program reads (sparse: only
// its first part is read, and its numbers kept), is kept aside under its dated
// name as it is, and named to the planner with the reason; the file is made
// again from the months and the number issued. The same before an archive is
// made.
TEST_F(MissingNumbersFile, WhatIsNoNumberFileAtItsNameIsKeptAsideAndTheFileMadeAgain) {
    Дать_номер("Первая группа сотрудников", 2026, 3, 1, 123456);
    const std::string путь = Путь_к_файлу_табельных_номеров();
    const QString файл = В_путь(путь), отложенный = файл + ".2026-02-10";
    const QString снаружи = В_путь(data_home() + "/Tabelnie_nomera.rspdat");
    Записать_байты_файла(снаружи.toStdString(), Байты_номеров({999999, 777777}));
    struct Случай {
        const char* причина;
        std::function<void()> поставить;
        std::function<bool(const QFileInfo&)> тот_же;  // what was kept aside is what was put
        bool перед_архивом;
        std::vector<i32> уцелевшие = {};  // the numbers kept of what was there
    };
    // 70 MB whose first record is 999999: whole records, but more than 64 MiB.
    constexpr qint64 БОЛЬШОЙ = 70LL * 1024 * 1024;
    const auto большой = [&] {
        Записать_байты_файла(путь, Байты_номеров({999999, 777777}));
        ASSERT_EQ(::truncate(QFile::encodeName(файл).constData(), БОЛЬШОЙ), 0);
    };
    const auto тот_же_большой = [](const QFileInfo& о) {
        return о.isFile() && !о.isSymLink() && о.size() == БОЛЬШОЙ;
    };
    const auto fifo = [](const QFileInfo& о) {
        struct stat св {};
        return ::lstat(QFile::encodeName(о.filePath()).constData(), &св) == 0 && S_ISFIFO(св.st_mode);
    };
    const std::string слишком_большой =
        "размер " + std::to_string(БОЛЬШОЙ) + " байт, а файл табельных номеров не бывает больше 3600004 байт";
    const Случай случаи[] = {
        {"папка, а не файл",
         [&] {
             ASSERT_TRUE(QDir().mkpath(файл));
             Записать_байты_файла((файл + "/записка.txt").toStdString(), "x");
         },
         [](const QFileInfo& о) { return о.isDir() && QFile::exists(о.filePath() + "/записка.txt"); }, false},
        {"именованный канал, а не файл", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(файл).constData(), 0600), 0); },
         fifo, false},
        {"ссылка, а не файл", [&] { ASSERT_TRUE(QFile::link(снаружи, файл)); },
         [&](const QFileInfo& о) { return о.isSymLink() && о.symLinkTarget() == снаружи; }, false},
        {"именованный канал, а не файл", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(файл).constData(), 0600), 0); },
         fifo, true},
        {слишком_большой.c_str(), большой, тот_же_большой, false, {777777}},
        {слишком_большой.c_str(), большой, тот_же_большой, true, {777777}},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(std::string(с.причина) + (с.перед_архивом ? " before an archive" : ""));
        QFile::remove(файл);
        с.поставить();
        диалоги().показы.clear();
        int вызовы = 0;
        platform::set_random(очередь({23456, 100}, &вызовы));
        if (с.перед_архивом)
            EXPECT_NO_THROW(Восстановить_поврежденный_файл_табельных_номеров());
        else
            EXPECT_EQ(Генератор_табельного_номера(), 100100);
        std::vector<i32> ожидаемый{999999, 123456};
        ожидаемый.insert(ожидаемый.end(), с.уцелевшие.begin(), с.уцелевшие.end());
        if (!с.перед_архивом) ожидаемый.push_back(100100);
        EXPECT_TRUE(QFileInfo(файл).isFile() && !QFileInfo(файл).isSymLink());
        EXPECT_EQ(номера_файла(путь), ожидаемый);
        const QFileInfo отложено(отложенный);
        EXPECT_TRUE(с.тот_же(отложено));
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
        EXPECT_EQ(диалоги().показы[0].текст,
                  "Файл с табельными номерами сотрудников поврежден: " + путь + " (" + с.причина +
                      "; прежнее содержимое оставлено под именем " + отложенный.toStdString() +
                      "). Файл создан заново по табельным номерам всех месяцев всех групп (" +
                      std::to_string(1 + с.уцелевшие.size()) + "); эти номера повторно выданы не будут.");
        // What was kept aside is the planner's: out of the way for the next case.
        if (отложено.isDir() && !отложено.isSymLink())
            QDir(отложенный).removeRecursively();
        else
            QFile::remove(отложенный);
    }
    EXPECT_EQ(Байты_файла(снаружи.toStdString()), Байты_номеров({999999, 777777}));
}

// Numbers the program issued stay issued when their file grows past any size
// the program reads: the file padded to 70 MB (sparse) is kept aside, and the
// numbers of its first part go into the rebuilt file, so the same draws give
// a new number. The archive makes the file again by the same function.
TEST_F(MissingNumbersFile, NumbersOfAFileTooLargeToReadAreNeverIssuedAgain) {
    const std::string путь = Путь_к_файлу_табельных_номеров();
    const QString отложенный = В_путь(путь) + ".2026-02-10";
    for (const bool перед_архивом : {false, true}) {
        SCOPED_TRACE(перед_архивом ? "before an archive" : "issuing a number");
        Создать_файл_табельных_номеров(путь);
        QFile::remove(отложенный);
        // Draws 555555, 555556 and then, offered them again, 100007.
        const auto тот_же_источник = [] {
            int вызовы = 0;
            return std::make_shared<platform::FunctionRandom>([вызовы](std::uint32_t) mutable {
                static constexpr std::uint32_t ответы[] = {455555, 455556, 7};
                return ответы[std::min(вызовы++, 2)];
            });
        };
        platform::set_random(тот_же_источник());
        EXPECT_EQ(Выдать_табельные_номера(2), (std::vector<i32>{555555, 555556}));
        ASSERT_EQ(::truncate(QFile::encodeName(В_путь(путь)).constData(), 70'000'000), 0);
        диалоги().показы.clear();

        platform::set_random(тот_же_источник());
        if (перед_архивом) Восстановить_поврежденный_файл_табельных_номеров();
        const i32 следующий = Генератор_табельного_номера();
        EXPECT_NE(следующий, 555555);
        EXPECT_NE(следующий, 555556);
        EXPECT_EQ(номера_файла(путь), (std::vector<i32>{999999, 555555, 555556, следующий}));
        EXPECT_EQ(QFileInfo(отложенный).size(), 70'000'000);
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_NE(диалоги().показы[0].текст.find("прежнее содержимое оставлено под именем " + отложенный.toStdString()),
                  std::string::npos);
    }
}

// The bytes the archive holds under the name; nullopt when it holds none.
std::optional<QByteArray> Файл_в_архиве(const std::string& архив, const char* имя) {
    int код = 0;
    zip_t* za = zip_open(архив.c_str(), ZIP_RDONLY, &код);
    if (!za) return std::nullopt;
    std::optional<QByteArray> байты;
    zip_stat_t сведения;
    if (zip_stat(za, имя, 0, &сведения) == 0)
        if (zip_file_t* f = zip_fopen(za, имя, 0)) {
            байты = QByteArray(static_cast<qsizetype>(сведения.size), '\0');
            if (zip_fread(f, байты->data(), сведения.size) != static_cast<zip_int64_t>(сведения.size)) байты.reset();
            zip_fclose(f);
        }
    zip_close(za);
    return байты;
}

// A writer whose step of putting the file in place fails: before the rename
// or after it (the folder then not synced).
class Писатель_с_отказом_замены : public Писатель_файлов {
public:
    explicit Писатель_с_отказом_замены(bool после_переименования) : после_(после_переименования) {}
    void заменить(const QString& временный, const QString& целевой) override {
        if (!после_)
            throw Ошибка_файла_данных("Не удалось заменить файл: " + целевой.toStdString() + " (нет доступа)");
        Писатель_файлов::заменить(временный, целевой);
        throw Ошибка_файла_данных("Не удалось записать папку: " + QFileInfo(целевой).absolutePath().toStdString() +
                                  " (ошибка ввода-вывода)");
    }

private:
    bool после_;
};

// A writer that sees what stands at the file's name and at its dated name
// when the rebuilt file is about to take the name.
class Писатель_с_наблюдением : public Писатель_файлов {
public:
    void заменить(const QString& временный, const QString& целевой) override {
        if (!заменено++) {
            на_месте = Байты_файла(целевой.toStdString());
            под_датой = Байты_файла(Имя_с_датой(целевой).toStdString());
        }
        Писатель_файлов::заменить(временный, целевой);
    }
    int заменено = 0;
    QByteArray на_месте, под_датой;  // at the first replace
};

// A damaged number file holds a number no month has. Its rebuilt file cannot
// be written or cannot take the name (a full disk, a data folder the planner
// may not write, a refused rename, a folder not synced after it): the damaged file stays at its name byte for byte,
// nothing is kept under its dated name, no number is issued and the planner
// is told the file and the reason; an archive made meanwhile takes the
// damaged file as it is. With room again the rebuilt file takes the name only
// once the damaged one stands under its dated name as well, and the number it
// held is never issued again.
TEST_F(MissingNumbersFile, ADamagedFileStaysAtItsNameUntilItsRebuiltFileTakesIt) {
    if (Выполнен_без_прав_root()) return;
    const std::string путь = Путь_к_файлу_табельных_номеров();
    const QString отложенный = В_путь(путь) + ".2026-02-10";
    // Draws 555555 and, offered it again, 100007.
    const auto тот_же_источник = [] {
        int вызовы = 0;
        return std::make_shared<platform::FunctionRandom>([вызовы](std::uint32_t) mutable {
            return вызовы++ == 0 ? 455555u : 7u;
        });
    };
    platform::set_random(тот_же_источник());
    ASSERT_EQ(Генератор_табельного_номера(), 555555);
    const QByteArray поврежденный = Байты_файла(путь) + QByteArray("\x01\x02", 2);
    Записать_байты_файла(путь, поврежденный);
    const std::string повреждение =
        "Файл с табельными номерами сотрудников поврежден: " + путь + " (размер 10 байт не кратен 4";

    const std::string том = home() + "/volume";
    ASSERT_TRUE(QDir().mkpath(В_путь(том)));
    const std::string архив = Имя_архивного_файла_тома(том);
    Настройки_архива настройки;
    настройки.проверка_модуля = Проверка_файлов_графика_52();

    struct Отказ {
        const char* что;
        std::function<std::shared_ptr<void>()> поставить;  // the failure, while the result lives
        std::string причина;
    };
    const auto писатель = [](bool после) {
        return [после] {
            Установить_писатель_файлов(std::make_shared<Писатель_с_отказом_замены>(после));
            return std::shared_ptr<void>(nullptr, [](void*) { Установить_писатель_файлов(nullptr); });
        };
    };
    const Отказ отказы[] = {
        {"full disk", [&] { return std::shared_ptr<void>(std::make_shared<Полный_диск_для_файла>(путь)); },
         "Не удалось записать файл: " + Файл_и_причина_полного_диска(путь)},
        {"data folder not writable",
         [] {
             const QByteArray папка = QFile::encodeName(В_путь(Папка_данных()));
             EXPECT_EQ(::chmod(папка.constData(), 0555), 0);
             return std::shared_ptr<void>(nullptr, [папка](void*) { ::chmod(папка.constData(), 0755); });
         },
         "Не удалось записать файл: " + Файл_и_причина_без_доступа(путь)},
        {"rename refused", писатель(false), "Не удалось заменить файл: " + путь + " (нет доступа)"},
        {"folder not synced after the rename", писатель(true),
         "Не удалось записать папку: " + Папка_данных() + " (ошибка ввода-вывода)"},
    };
    for (const Отказ& отказ : отказы) {
        SCOPED_TRACE(отказ.что);
        диалоги().показы.clear();
        QFile::remove(В_путь(архив));
        const auto пока_отказ = отказ.поставить();
        const std::string текст = "Табельный номер сотрудника не выдан.\n" + повреждение +
                                  "). Файл не создан заново и оставлен как есть.\n" + отказ.причина;
        try {
            Генератор_табельного_номера();
            ADD_FAILURE() << "a number was issued";
        } catch (const Ошибка_файла_данных& e) {
            EXPECT_EQ(Табельный_номер_не_выдан(e), текст);
        }
        EXPECT_EQ(Байты_файла(путь), поврежденный);
        EXPECT_FALSE(Есть_на_диске(отложенный));
        EXPECT_FALSE(Есть_на_диске(Временный_файл(В_путь(путь))));
        EXPECT_TRUE(диалоги().показы.empty());

        // An archive meanwhile, as the archive window makes it: the number
        // file cannot be made again, and goes in as it is.
        std::string не_восстановлен;
        try {
            Восстановить_поврежденный_файл_табельных_номеров();
        } catch (const Ошибка_файла_данных& e) {
            не_восстановлен = e.what();
        }
        EXPECT_EQ(не_восстановлен, текст.substr(текст.find('\n') + 1));
        const auto итог = Архивировать_папку(Папка_данных(), архив, настройки);
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        EXPECT_NE(итог.замечание.find("Tabelnie_nomera.rspdat (размер 10 байт не кратен 4)"), std::string::npos)
            << итог.замечание;
        EXPECT_EQ(Файл_в_архиве(архив, "Korvan_Lab/Korvan_Scheduler_059_Vesk/Tabelnie_nomera.rspdat"), поврежденный);
        EXPECT_EQ(Байты_файла(путь), поврежденный);
        EXPECT_FALSE(Есть_на_диске(отложенный));
    }

    // Room again.
    диалоги().показы.clear();
    const auto наблюдение = std::make_shared<Писатель_с_наблюдением>();
    Установить_писатель_файлов(наблюдение);
    platform::set_random(тот_же_источник());
    const i32 следующий = Генератор_табельного_номера();
    Установить_писатель_файлов(nullptr);
    EXPECT_EQ(следующий, 100007);
    EXPECT_EQ(номера_файла(путь), (std::vector<i32>{999999, 555555, 100007}));
    EXPECT_EQ(Байты_файла(отложенный.toStdString()), поврежденный);
    // The rebuilt file took the name from the damaged one, already kept.
    EXPECT_EQ(наблюдение->на_месте, поврежденный);
    EXPECT_EQ(наблюдение->под_датой, поврежденный);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст, повреждение + "; прежнее содержимое оставлено под именем " +
                                             отложенный.toStdString() +
                                             "). Файл создан заново по табельным номерам всех месяцев всех групп "
                                             "(1); эти номера повторно выданы не будут.");
}

// ---- A damaged number file that can get no second name ----

// A damaged number file of root's (0644) stands at the number file's name of
// the user's data folder: the system gives the user no second name for it
// (fs.protected_hardlinks = 1), as a file system without hard links gives
// none to any file. It holds 555555, which no month holds.
class UnlinkableNumbersFile : public MissingNumbersFile {
protected:
    static constexpr const char* ИМЯ = "Tabelnie_nomera.rspdat";
    static QByteArray Поврежденный() { return Байты_номеров({999999, 555555}) + QByteArray("\x01\x02", 2); }

    // Why the case cannot be made on this system; nullopt when it can.
    static std::optional<std::string> Причина_пропуска() {
        QFile защита("/proc/sys/fs/protected_hardlinks");
        if (!защита.open(QIODevice::ReadOnly) || защита.readAll().trimmed() != "1")
            return "/proc/sys/fs/protected_hardlinks is not 1: another user's file can be linked here";
        return std::nullopt;
    }
    // Root's part of the run as nobody: the damaged file, root's, in the
    // user's temporary folder.
    static void Файл_root(const QString& папка) {
        Записать_байты_файла((папка + "/" + ИМЯ).toStdString(), Поврежденный());
        ASSERT_EQ(::chmod(QFile::encodeName(папка + "/" + ИМЯ).constData(), 0644), 0);
    }
    // Puts root's file at the number file's name; false when there is none
    // (the test is not run by root).
    static bool Поставить_файл_root(const std::string& путь) {
        const QString чужой = QDir::tempPath() + "/" + ИМЯ;
        return QFileInfo::exists(чужой) && Переименовать(чужой, В_путь(путь));
    }
    // Draws 555555 and, offered it again, 100007, 100008 …
    static std::shared_ptr<platform::FunctionRandom> тот_же_источник() {
        std::uint32_t вызовы = 0;
        return std::make_shared<platform::FunctionRandom>(
            [вызовы](std::uint32_t) mutable { return вызовы++ == 0 ? 455555u : 6u + вызовы - 1; });
    }
    static std::string Повреждение(const std::string& путь) {
        return "Файл с табельными номерами сотрудников поврежден: " + путь + " (размер 10 байт не кратен 4";
    }
};

// A program killed as its rebuilt file is about to take the name.
constexpr int УБИТА = 77;

// A child process issues a number with the writer given, which kills it
// (exit УБИТА) at its step, drawing from `источник`; the test goes on as the
// next run.
void Выдать_номер_и_быть_убитой(std::shared_ptr<Писатель_файлов> писатель,
                                std::shared_ptr<platform::FunctionRandom> источник) {
    std::fflush(nullptr);
    const pid_t дитя = ::fork();
    ASSERT_GE(дитя, 0);
    if (дитя == 0) {
        Установить_писатель_файлов(std::move(писатель));
        platform::set_random(std::move(источник));
        try {
            Генератор_табельного_номера();
        } catch (...) {
        }
        ::_exit(1);
    }
    int статус = 0;
    ASSERT_EQ(::waitpid(дитя, &статус, 0), дитя);
    ASSERT_TRUE(WIFEXITED(статус) && WEXITSTATUS(статус) == УБИТА) << "status " << статус;
}
class Писатель_убитый_при_замене : public Писатель_файлов {
public:
    void заменить(const QString&, const QString&) override { ::_exit(УБИТА); }
};

// The disk is full when the damaged file is to be copied.
class Писатель_без_места_для_копии : public Писатель_файлов {
public:
    void скопировать(const QString&, const QString&) override { throw Отказ_записи(ENOSPC); }
};

// The program killed just before the rebuilt file takes the name leaves the
// damaged file at its name (its copy under the dated name), never an empty
// name; the next run rebuilds the file from it and the months, and 555555 is
// not issued again.
TEST_F(UnlinkableNumbersFile, StaysAtItsNameWhenTheProgramIsKilledBeforeItsRebuiltFileTakesIt) {
    if (const auto причина = Причина_пропуска()) GTEST_SKIP() << *причина;
    if (Выполнен_без_прав_root(Файл_root)) return;
    const std::string путь = Путь_к_файлу_табельных_номеров();
    const QString отложенный = В_путь(путь) + ".2026-02-10";
    if (!Поставить_файл_root(путь)) GTEST_SKIP() << "run by another user than root: no file of root's to put in place";
    const QByteArray пробная = QFile::encodeName(В_путь(путь) + ".проба");
    ASSERT_NE(::link(QFile::encodeName(В_путь(путь)).constData(), пробная.constData()), 0);
    ASSERT_EQ(errno, EPERM);

    Выдать_номер_и_быть_убитой(std::make_shared<Писатель_убитый_при_замене>(), тот_же_источник());
    if (HasFatalFailure()) return;
    EXPECT_EQ(Байты_файла(путь), Поврежденный());
    EXPECT_EQ(Байты_файла(отложенный.toStdString()), Поврежденный());

    // The next run.
    диалоги().показы.clear();
    platform::set_random(тот_же_источник());
    EXPECT_EQ(Генератор_табельного_номера(), 100007);
    EXPECT_EQ(номера_файла(путь), (std::vector<i32>{999999, 555555, 100007}));
    EXPECT_EQ(Байты_файла((отложенный + "-2").toStdString()), Поврежденный());
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст, Повреждение(путь) + "; прежнее содержимое оставлено под именем " +
                                             отложенный.toStdString() +
                                             "-2). Файл создан заново по табельным номерам всех месяцев всех групп "
                                             "(1); эти номера повторно выданы не будут.");
}

// A program killed while it copies the damaged file: the copy made and its
// first bytes written when the kill comes.
class Писатель_убитый_при_копии : public Писатель_файлов {
public:
    void скопировать(const QString& откуда, const QString& куда) override {
        QFile исходный(откуда), копия(куда);
        if (исходный.open(QIODevice::ReadOnly) && копия.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            копия.write(исходный.read(3));
            копия.flush();
        }
        ::_exit(УБИТА);
    }
};

// The program killed while it copies the damaged file leaves nothing under a
// dated name, the damaged file at its own: the next run keeps it under the
// plain dated name, clears what the cut copy left, and 555555 is not issued.
TEST_F(UnlinkableNumbersFile, AKillDuringTheCopyLeavesNoDatedFile) {
    if (const auto причина = Причина_пропуска()) GTEST_SKIP() << *причина;
    if (Выполнен_без_прав_root(Файл_root)) return;
    const std::string путь = Путь_к_файлу_табельных_номеров();
    const QString отложенный = В_путь(путь) + ".2026-02-10";
    if (!Поставить_файл_root(путь)) GTEST_SKIP() << "run by another user than root: no file of root's to put in place";

    Выдать_номер_и_быть_убитой(std::make_shared<Писатель_убитый_при_копии>(), тот_же_источник());
    if (HasFatalFailure()) return;
    EXPECT_EQ(Байты_файла(путь), Поврежденный());
    EXPECT_FALSE(Есть_на_диске(отложенный));

    // The next run.
    диалоги().показы.clear();
    platform::set_random(тот_же_источник());
    EXPECT_EQ(Генератор_табельного_номера(), 100007);
    EXPECT_EQ(номера_файла(путь), (std::vector<i32>{999999, 555555, 100007}));
    EXPECT_EQ(Байты_файла(отложенный.toStdString()), Поврежденный());
    QStringList имена = QDir(В_путь(Папка_данных())).entryList({QString(ИМЯ) + "*"}, QDir::AllEntries | QDir::System);
    имена.sort();
    EXPECT_EQ(имена, (QStringList{ИМЯ, QFileInfo(отложенный).fileName()}));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст, Повреждение(путь) + "; прежнее содержимое оставлено под именем " +
                                             отложенный.toStdString() +
                                             "). Файл создан заново по табельным номерам всех месяцев всех групп "
                                             "(1); эти номера повторно выданы не будут.");
}

// A full disk when the damaged file is to be copied, or a failure of a later
// step (the rename refused, the folder not synced after it), changes nothing:
// the damaged file stays at its name byte for byte, nothing stands under its
// dated name nor its temporary one, no number is issued and the planner is
// told the file and the reason.
TEST_F(UnlinkableNumbersFile, AFailureOfAnyStepChangesNothingAndIssuesNoNumber) {
    if (const auto причина = Причина_пропуска()) GTEST_SKIP() << *причина;
    if (Выполнен_без_прав_root(Файл_root)) return;
    const std::string путь = Путь_к_файлу_табельных_номеров();
    if (!Поставить_файл_root(путь)) GTEST_SKIP() << "run by another user than root: no file of root's to put in place";
    const std::pair<std::shared_ptr<Писатель_файлов>, std::string> отказы[] = {
        {std::make_shared<Писатель_без_места_для_копии>(),
         "Не удалось записать файл: " + Файл_и_причина_полного_диска(путь)},
        {std::make_shared<Писатель_с_отказом_замены>(false), "Не удалось заменить файл: " + путь + " (нет доступа)"},
        // Last: put back, the file at the name is the user's copy of root's.
        {std::make_shared<Писатель_с_отказом_замены>(true),
         "Не удалось записать папку: " + Папка_данных() + " (ошибка ввода-вывода)"},
    };
    for (const auto& [писатель, причина] : отказы) {
        SCOPED_TRACE(причина);
        Установить_писатель_файлов(писатель);
        const std::shared_ptr<void> пока_отказ(nullptr, [](void*) { Установить_писатель_файлов(nullptr); });
        platform::set_random(тот_же_источник());
        try {
            Генератор_табельного_номера();
            ADD_FAILURE() << "a number was issued";
        } catch (const Ошибка_файла_данных& e) {
            EXPECT_EQ(Табельный_номер_не_выдан(e), "Табельный номер сотрудника не выдан.\n" + Повреждение(путь) +
                                                       "). Файл не создан заново и оставлен как есть.\n" + причина);
        }
        EXPECT_EQ(Байты_файла(путь), Поврежденный());
        EXPECT_EQ(QDir(В_путь(Папка_данных())).entryList({QString(ИМЯ) + "*"}, QDir::AllEntries | QDir::System),
                  QStringList{ИМЯ});
        EXPECT_TRUE(диалоги().показы.empty());
    }
}

// A file named as a month cut short inside its numbers' field: the numbers it
// still holds whole count, and the planner is told that it was passed over.
// Cut after the field, its numbers are all known and nothing is told.
TEST_F(MissingNumbersFile, AMonthCutShortCountsTheNumbersItHolds) {
    const std::string путь = Путь_к_файлу_табельных_номеров();
    const std::string месяц = Папка_данных() + "/Группа из другого архива/203105.rspdat";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(В_путь(месяц)).absolutePath()));
    QByteArray поле(41200 + 2247, '\0');
    const i32 номер = 100005;
    std::memcpy(поле.data() + 41200 + 4 * 10, &номер, 4);
    Записать_байты_файла(месяц, поле);
    int вызовы = 0;
    platform::set_random(очередь({5, 6}, &вызовы));
    EXPECT_EQ(Генератор_табельного_номера(), 100006);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Новые табельные номера сотрудников сверены не со всеми месяцами групп. Не прочитаны, и табельные "
              "номера в них не учтены:\nФайл данных поврежден: " +
                  месяц + " (размер 43447 байт вместо 1105824)");

    Записать_байты_файла(месяц, поле + QByteArray(1, '\0'));
    диалоги().показы.clear();
    platform::set_random(очередь({5, 7}, &вызовы));
    EXPECT_EQ(Генератор_табельного_номера(), 100007);
    EXPECT_TRUE(диалоги().показы.empty());
    EXPECT_EQ(номера_файла(путь), (std::vector<i32>{999999, 100006, 100007}));
}

// ---- What cannot be read never stops a number ----

// Something in the data folder whose numbers cannot be read, and the lines the
// planner is told (%ПУТЬ% for the data folder; none when nothing that holds
// personnel numbers was passed over).
struct Непрочитанное {
    const char* имя;
    bool без_прав;  // mode bits bind the user nobody only
    // Makes it in the data folder; the folders and files it closed.
    std::function<QStringList(const QString& данные)> устроить;
    std::vector<std::string> строки;
};

void PrintTo(const Непрочитанное& н, std::ostream* os) { *os << н.имя; }

// A folder with a month file in it (of `байт` bytes, or a whole month); the month's path.
QString Месяц_в_папке(const QString& папка, const QString& имя, qsizetype байт = 0) {
    EXPECT_TRUE(QDir().mkpath(папка));
    const QString месяц = папка + "/" + имя;
    Записать_байты_файла(месяц.toStdString(),
                         QByteArray(байт ? байт : static_cast<qsizetype>(sizeof(тип_Данные_группы_на_месяц)), '\0'));
    return месяц;
}

QStringList Закрыть(const QString& путь) {
    EXPECT_TRUE(QFile::setPermissions(путь, {}));
    return {путь};
}

std::vector<Непрочитанное> Непрочитанные() {
    using Устроить = std::function<QStringList(const QString& данные)>;
    const Устроить отложенный_короткий = [](const QString& данные) {
        Месяц_в_папке(данные + "/" + В_путь(ПЕРВАЯ_ГРУППА), "202612.rspdat.2026-12-01", 5000);
        return QStringList{};
    };
    const Устроить короткий_другой_группы = [](const QString& данные) {
        Месяц_в_папке(данные + "/Вторая", "202701.rspdat", 5000);
        return QStringList{};
    };
    const Устроить пять_два = [](const QString& данные) {
        const QString папка = данные + "/Grafik_52.поврежден-20261201-101010";
        Месяц_в_папке(папка, "202612.rspdat", 5000);
        return Закрыть(папка);
    };
    const Устроить папка_группы = [](const QString& данные) {
        Месяц_в_папке(данные + "/Третья", "202701.rspdat");
        return Закрыть(данные + "/Третья");
    };
    const Устроить месяц = [](const QString& данные) { return Закрыть(Месяц_в_папке(данные + "/Четвертая", "202701.rspdat")); };
    const Устроить lost_found = [](const QString& данные) {
        EXPECT_TRUE(QDir().mkpath(данные + "/lost+found"));
        return Закрыть(данные + "/lost+found");
    };
    // A month that is a link (to a whole month outside the data folder) and
    // one that is a FIFO: neither is followed nor opened.
    const Устроить ссылка_и_канал = [](const QString& данные) {
        const QString снаружи = Месяц_в_папке(данные + "/../Снаружи", "202701.rspdat");
        EXPECT_TRUE(QDir().mkpath(данные + "/Пятая"));
        EXPECT_TRUE(QFile::link(снаружи, данные + "/Пятая/202701.rspdat"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(данные + "/Пятая/202702.rspdat").constData(), 0600), 0);
        return QStringList{};
    };
    // A group folder that can be listed but not entered: the folder is named,
    // not each file in it, and its journal (no numbers in it) not at all.
    const Устроить не_входится = [](const QString& данные) {
        Месяц_в_папке(данные + "/Шестая", "202701.rspdat");
        Записать_байты_файла((данные + "/Шестая/202701.izmdat").toStdString(), QByteArray());
        EXPECT_TRUE(QFile::setPermissions(данные + "/Шестая", QFileDevice::ReadOwner));
        return QStringList{данные + "/Шестая"};
    };
    const std::string строка_отложенного = "Файл данных поврежден: %ПУТЬ%/" + ПЕРВАЯ_ГРУППА +
                                           "/202612.rspdat.2026-12-01 (размер 5000 байт вместо 1105824)";
    const std::string строка_другой_группы =
        "Файл данных поврежден: %ПУТЬ%/Вторая/202701.rspdat (размер 5000 байт вместо 1105824)";
    const std::string строка_папки = "Папка не читается: %ПУТЬ%/Третья (нет доступа)";
    const std::string строка_месяца = "Файл не читается: %ПУТЬ%/Четвертая/202701.rspdat (нет доступа)";
    const std::string строка_lost_found = "Папка не читается: %ПУТЬ%/lost+found (нет доступа)";
    const std::string строка_ссылки = "Файл данных поврежден: %ПУТЬ%/Пятая/202701.rspdat (ссылка, а не файл)";
    const std::string строка_канала =
        "Файл данных поврежден: %ПУТЬ%/Пятая/202702.rspdat (именованный канал, а не файл)";
    const std::string строка_не_входится = "Папка не читается: %ПУТЬ%/Шестая (нет доступа)";
    return {
        {"short_month_kept_aside", false, отложенный_короткий, {строка_отложенного}},
        {"short_month_of_another_group", false, короткий_другой_группы, {строка_другой_группы}},
        // The five-two months carry no personnel numbers: nothing to tell.
        {"damaged_five_two_folder_of_mode_000", true, пять_два, {}},
        {"unreadable_group_folder", true, папка_группы, {строка_папки}},
        {"unreadable_month", true, месяц, {строка_месяца}},
        {"unreadable_lost_and_found", true, lost_found, {строка_lost_found}},
        {"months_that_are_a_link_and_a_fifo", false, ссылка_и_канал, {строка_ссылки, строка_канала}},
        {"group_folder_listed_but_not_entered", true, не_входится, {строка_не_входится}},
        {"all_at_once", true,
         [=](const QString& данные) {
             QStringList закрытые;
             for (const auto& устроить : {отложенный_короткий, короткий_другой_группы, пять_два, папка_группы, месяц,
                                          lost_found, ссылка_и_канал, не_входится})
                 закрытые += устроить(данные);
             return закрытые;
         },
         {строка_отложенного, строка_другой_группы, строка_папки, строка_месяца, строка_lost_found, строка_ссылки,
          строка_канала, строка_не_входится}},
    };
}

class WhatCannotBeRead : public KorvanStartedTest, public ::testing::WithParamInterface<Непрочитанное> {
protected:
    void TearDown() override {
        platform::set_random(platform::make_clock_random());
        for (const QString& путь : закрытые_)
            QFile::setPermissions(путь, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        KorvanStartedTest::TearDown();
    }
    QStringList закрытые_;
};

TEST_P(WhatCannotBeRead, NeverStopsANumberAndIsToldOnce) {
    const Непрочитанное& н = GetParam();
    if (н.без_прав && Выполнен_без_прав_root()) return;
    Запустить(2026, 12, 10);  // the first group's first month is January 2027
    const std::string путь = Путь_к_файлу_табельных_номеров();

    // A month that is read holds the number the random source offers first.
    const std::string январь = Путь_к_файлу_месяца(Папка_группы(ПЕРВАЯ_ГРУППА), 2027, 1);
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(январь, *м));
    м->Табельные_номера[2] = НОМЕР_СОТРУДНИКА;
    Записать_файл_месяца(январь, *м);
    закрытые_ = н.устроить(В_путь(Папка_данных()));
    const std::size_t показов = диалоги().показы.size();

    int вызовы = 0;
    platform::set_random(
        очередь({НОМЕР_СОТРУДНИКА - 100000, 1, НОМЕР_СОТРУДНИКА - 100000, 2, 1, 3}, &вызовы));
    EXPECT_EQ(Генератор_табельного_номера(), 100001);
    if (н.строки.empty()) {
        EXPECT_EQ(диалоги().показы.size(), показов);
    } else {
        std::vector<std::string> строки;
        for (const std::string& с : н.строки) строки.push_back(Заменить_путь(с, Папка_данных()));
        std::sort(строки.begin(), строки.end());
        std::string текст =
            "Новые табельные номера сотрудников сверены не со всеми месяцами групп. Не прочитаны, и табельные "
            "номера в них не учтены:";
        for (const std::string& с : строки) текст += "\n" + с;
        ASSERT_EQ(диалоги().показы.size(), показов + 1);
        EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Предупреждение);
        EXPECT_EQ(диалоги().показы.back().текст, текст);
    }

    // A month's new numbers at once: distinct, none a month holds, and the
    // same passed-over files are not told again in this run.
    const std::size_t после_первого = диалоги().показы.size();
    EXPECT_EQ(Выдать_табельные_номера(2), (std::vector<i32>{100002, 100003}));
    EXPECT_EQ(диалоги().показы.size(), после_первого);
    EXPECT_EQ(номера_файла(путь), (std::vector<i32>{999999, 100001, 100002, 100003}));
}

INSTANTIATE_TEST_SUITE_P(PassedOver, WhatCannotBeRead, ::testing::ValuesIn(Непрочитанные()),
                         [](const auto& info) { return std::string(info.param.имя); });

}  // namespace
