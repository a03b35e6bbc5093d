#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "core/data_files.h"
#include "core/employee_groups.h"
#include "platform/exception_reporter.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/merged_table.h"
#include "core/personnel_numbers.h"
#include "core/support_defaults.h"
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
    EXPECT_EQ(Определение_номера_группы_по_идентификатору(9), 0);
    п.Количество_групп = 2;
    EXPECT_EQ(Определение_номера_группы_по_идентификатору(0), 0);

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
    EXPECT_EQ(Генератор_табельного_номера(путь), 100000);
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
    EXPECT_EQ(Генератор_табельного_номера(путь), 100009);
    EXPECT_EQ(вызовы, 5);
    // The next number is compared with the whole file again, the new one included.
    EXPECT_EQ(Генератор_табельного_номера(путь), 100011);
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

    // A month that cannot be read leaves its numbers unknown: no number is
    // issued, the refusal names the month, and the program goes on.
    const QString месяц_второй = В_путь(Путь_к_файлу_месяца(Папка_группы("Вторая"), 2026, 3));
    const QByteArray сохранен = Байты_файла(месяц_второй.toStdString());
    Записать_байты_файла(месяц_второй.toStdString(), сохранен.left(100));
    try {
        Генератор_табельного_номера();
        ADD_FAILURE() << "a number was issued";
    } catch (const Ошибка_файла_данных& e) {
        EXPECT_EQ(std::string(e.what()).find("Отсутствует файл с табельными номерами сотрудников: " + путь +
                                             ". Его нельзя восстановить"),
                  0u)
            << e.what();
        EXPECT_NE(std::string(e.what()).find(месяц_второй.toStdString()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Есть_на_диске(В_путь(путь)));
    EXPECT_TRUE(диалоги().показы.empty());

    // Readable again: the file is made from every number found, the planner is
    // told once, and the draws that meet them are drawn again.
    Записать_байты_файла(месяц_второй.toStdString(), сохранен);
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

TEST_F(SupportRecord, DamagedNumbersFileIsReportedAndLeftAlone) {
    QDir().mkpath(В_путь(Папка_данных()));
    QFile f(В_путь(Путь_к_файлу_табельных_номеров()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x3f\x42\x0f\x00\x01\x02", 6);
    f.close();
    // Raised to the caller, which reports that no number was issued and goes on.
    try {
        Генератор_табельного_номера();
        ADD_FAILURE();
    } catch (const Ошибка_файла_данных& e) {
        EXPECT_NE(std::string(e.what()).find("поврежден"), std::string::npos);
    }
    EXPECT_EQ(f.size(), 6);
}

}  // namespace
