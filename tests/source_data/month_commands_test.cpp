#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include <QDir>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/merged_table.h"
#include "core/control_state.h"
#include "core/core_state.h"
#include "core/month_navigation.h"
#include "source_data/month_setup.h"
#include "core/startup_sequence.h"
#include "core/support_defaults.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

// A group whose first month is December 2025, opened as at start-up.
class MonthCommands : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2025, 11, 15);
        ASSERT_EQ(Состояние_ядра.Планируемый_год, 2025);
        ASSERT_EQ(Состояние_ядра.Планируемый_месяц, 12);
    }
    // Marks the open month as computed with a simple schedule.
    void Составить() {
        auto& м = Состояние_ядра.Данные_текущей_группы;
        for (int e = 1; e <= м.Количество_сотрудников; ++e)
            for (int d = 1; d <= м.Количество_дней_месяца; ++d) м.Матрица_номеров_смен[e][d] = (e + d) % 3 ? 1 : 0;
        м.График_составлен = 1;
        м.Счетчик_дней_расписания = 100;
        Сохранить_файл_с_данными_текущей_группы(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
    }
    std::string Группа() const { return Папка_текущей_группы(); }
};

// Months 01..06.2021, June open as the group's newest month.
class MonthSteps : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2020, 12, 15);
        for (int k = 0; k < 5; ++k) ASSERT_TRUE(Начать_новый_месяц({}));
        ASSERT_EQ(Состояние_ядра.Месяц_последнего_файла, 6);
        ASSERT_EQ(Состояние_ядра.Планируемый_месяц, 6);
        Состояние_ядра.Данные_изменены = 0;
    }
    static std::string Файл(int месяц) { return Путь_к_файлу_месяца(Папка_текущей_группы(), 2021, месяц); }
    // "Удалить последний", confirmed: what it told after its question.
    std::vector<std::string> Удалить_последний_и_сообщения() {
        диалоги().показы.clear();
        диалоги().ответить(1);
        Удалить_последний_месяц({});
        auto тексты = диалоги().тексты();
        EXPECT_FALSE(тексты.empty());
        if (!тексты.empty()) тексты.erase(тексты.begin());
        return тексты;
    }
};

// Counts the saves of each file (the writer's first step writes the
// temporary file of a save) and keeps the bytes each one wrote.
class Считающий_писатель : public Писатель_файлов {
public:
    void записать(const QString& путь, const QByteArray& данные) override {
        ++записи[путь];
        последние[путь] = данные;
        Писатель_файлов::записать(путь, данные);
    }
    std::map<QString, int> записи;
    std::map<QString, QByteArray> последние;
};

}  // namespace

TEST_F(MonthCommands, NewMonthAfterDecember) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    const int цепочка = м.Номер_месяца_в_цепочке;
    м.Матрица_отказов_по_дням_недели[3][2] = 1;  // employee 3 refuses Tuesdays
    Составить();
    ASSERT_TRUE(Начать_новый_месяц({}));
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2026);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
    EXPECT_EQ(Состояние_ядра.Год_последнего_файла, 2026);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 1);
    EXPECT_EQ(м.Количество_дней_месяца, 31);
    EXPECT_EQ(м.Номер_месяца_в_цепочке, цепочка + 1);
    EXPECT_EQ(м.График_составлен, 0);
    std::vector<int> выходные;
    for (int d = 1; d <= 31; ++d) {
        if (м.Вектор_календарных_выходных[d]) выходные.push_back(d);
        for (int e = 1; e <= м.Количество_сотрудников; ++e) ASSERT_EQ(м.Матрица_номеров_смен[e][d], 0);
    }
    EXPECT_EQ(выходные, (std::vector<int>{3, 4, 10, 11, 17, 18, 24, 25, 31}));
    EXPECT_EQ(м.Матрица_отказов_по_дням_недели[3][2], 1);  // carried: Переносить_дни_отказа = 1
    EXPECT_TRUE(std::filesystem::exists(Путь_к_файлу_месяца(Группа(), 2026, 1)));
    EXPECT_TRUE(std::filesystem::exists(Путь_к_журналу_изменений(Группа(), 2026, 1)));
    // The newest month's end vectors were computed before the new month began.
    auto декабрь = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Группа(), 2025, 12), *декабрь));
    EXPECT_EQ(декабрь->Вектор_с_рабочими_днями_подряд[1], 2);  // days 31 and 30 worked, 29 off
}

TEST_F(MonthCommands, RefusalsDroppedWhenNotCarried) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.Матрица_отказов_по_дням_недели[3][2] = 1;
    м.Переносить_дни_отказа = 0;
    ASSERT_TRUE(Начать_новый_месяц({}));
    EXPECT_EQ(м.Матрица_отказов_по_дням_недели[3][2], 0);
}

TEST_F(MonthCommands, NoNewMonthFromAnOlderMonthOrAtChain120) {
    ASSERT_TRUE(Начать_новый_месяц({}));
    Состояние_ядра.Планируемый_год = 2025;
    Состояние_ядра.Планируемый_месяц = 12;
    Читать_файл_с_данными_текущей_группы(2025, 12);
    EXPECT_FALSE(Начать_новый_месяц({}));
    Перейти_к_последнему_месяцу({});
    Состояние_ядра.Данные_текущей_группы.Номер_месяца_в_цепочке = 120;
    EXPECT_FALSE(Начать_новый_месяц({}));
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 1);
}

TEST_F(MonthCommands, ClearingTheFirstMonth) {
    Составить();
    Отразить_в_индексном_файле(Режим_индексного_файла::Составлен_последний);
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.Вектор_накопления_сотрудников[1] = 7;
    диалоги().ответить(1);
    ASSERT_TRUE(Очистить_график({}));
    EXPECT_EQ(м.График_составлен, 0);
    EXPECT_EQ(м.Счетчик_дней_расписания, 100 - 31);
    EXPECT_EQ(м.Вектор_накопления_сотрудников[1], 0);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Год_последнего_составленного_графика[1], 0);
    EXPECT_EQ(диалоги().показы.at(0).текст, "График работы за последний месяц будет очищен от результатов расчета.");
}

TEST_F(MonthCommands, ClearingALaterMonthRestoresWhatItInherited) {
    auto& м = Состояние_ядра.Данные_текущей_группы;
    м.Вектор_накопления_сотрудников[1] = 11;
    м.Матрица_отработанных_смен[1][2] = 5;
    ASSERT_TRUE(Начать_новый_месяц({}));
    Составить();
    м.Вектор_накопления_сотрудников[1] = 99;  // as the service would have written
    м.Матрица_отработанных_смен[1][2] = 42;
    Сохранить_файл_с_данными_текущей_группы(2026, 1);
    диалоги().ответить(1);
    ASSERT_TRUE(Очистить_график({}));
    EXPECT_EQ(м.Вектор_накопления_сотрудников[1], 11);
    EXPECT_EQ(м.Матрица_отработанных_смен[1][2], 5);
    EXPECT_EQ(м.Счетчик_дней_расписания, 100 - 31);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Год_последнего_составленного_графика[1], 2025);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Месяц_последнего_составленного_графика[1], 12);
    auto сохраненный = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Группа(), 2026, 1), *сохраненный));
    EXPECT_EQ(сохраненный->График_составлен, 0);
    EXPECT_EQ(сохраненный->Вектор_накопления_сотрудников[1], 11);
}

TEST_F(MonthCommands, ClearingIsRefusedWithoutThePreviousFile) {
    ASSERT_TRUE(Начать_новый_месяц({}));
    Составить();
    std::filesystem::remove(Путь_к_файлу_месяца(Группа(), 2025, 12));
    диалоги().ответить(1);
    EXPECT_FALSE(Очистить_график({}));
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.График_составлен, 1);
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_NE(диалоги().показы[1].текст.find("202512.rspdat"), std::string::npos);
}

TEST_F(MonthCommands, PreviousOnTheFirstMonthSavesAndStays) {
    Состояние_ядра.Данные_текущей_группы.Дни_отпуска = 17;
    Состояние_ядра.Данные_изменены = 1;
    Перейти_к_предыдущему_месяцу({});
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 12);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
    auto сохраненный = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Группа(), 2025, 12), *сохраненный));
    EXPECT_EQ(сохраненный->Дни_отпуска, 17);
}

TEST_F(MonthCommands, DeletingTheNewestOfThreeOpensTheMiddleOne) {
    ASSERT_TRUE(Начать_новый_месяц({}));
    ASSERT_TRUE(Начать_новый_месяц({}));
    ASSERT_EQ(Состояние_ядра.Месяц_последнего_файла, 2);
    // Open the first month: the newest is deleted all the same, and the
    // first month's edits are saved.
    Перейти_к_предыдущему_месяцу({});
    Перейти_к_предыдущему_месяцу({});
    ASSERT_EQ(Состояние_ядра.Планируемый_месяц, 12);
    Состояние_ядра.Данные_текущей_группы.Дни_отпуска = 19;
    Состояние_ядра.Данные_изменены = 1;
    bool очищено = false;
    Действия_главного_окна окно;
    окно.очистить_вывод_проверки = [&] { очищено = true; };
    диалоги().ответить(1);
    Удалить_последний_месяц(окно);
    EXPECT_FALSE(std::filesystem::exists(Путь_к_файлу_месяца(Группа(), 2026, 2)));
    EXPECT_FALSE(std::filesystem::exists(Путь_к_журналу_изменений(Группа(), 2026, 2)));
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2026);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 1);
    EXPECT_EQ(Состояние_ядра.Последний_месяц_составлен, 1);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Год_последнего_составленного_графика[1], 2026);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Месяц_последнего_составленного_графика[1], 1);
    EXPECT_TRUE(очищено);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Время работы организации");
    auto декабрь = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Группа(), 2025, 12), *декабрь));
    EXPECT_EQ(декабрь->Дни_отпуска, 19);
}

// Months missing inside the group's months (kept aside, or removed by hand)
// are stepped over: "Предыдущий" and "Следующий" reach every month there is,
// and deleting the newest month opens the month before it that is there.
TEST_F(MonthCommands, MonthsMissingInsideTheMonthsAreSteppedOver) {
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(Начать_новый_месяц({}));
    ASSERT_EQ(Состояние_ядра.Месяц_последнего_файла, 3);
    for (const int м : {1, 2}) {
        std::filesystem::remove(Путь_к_файлу_месяца(Группа(), 2026, м));
        std::filesystem::remove(Путь_к_журналу_изменений(Группа(), 2026, м));
    }
    диалоги().показы.clear();
    Перейти_к_предыдущему_месяцу({});
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2025);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 12);
    Перейти_к_следующему_месяцу({});
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2026);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 3);
    EXPECT_TRUE(диалоги().тексты().empty()) << диалоги().тексты().front();

    диалоги().ответить(1);
    Удалить_последний_месяц({});
    EXPECT_FALSE(std::filesystem::exists(Путь_к_файлу_месяца(Группа(), 2026, 3)));
    EXPECT_EQ(Состояние_ядра.Год_последнего_файла, 2025);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 12);
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2025);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 12);
    EXPECT_EQ(диалоги().показы.size(), 1u);  // the question alone
}

// A month of the chain that cannot be opened (damaged) is stepped over as a
// missing one is: each press tells the months it stepped over (the file and
// the reason) in one message and opens the next month that reads, so every
// readable month is reached from any other.
TEST_F(MonthSteps, DamagedMonthsAreSteppedOverAndToldOnceAPress) {
    struct Случай {
        const char* что;
        std::vector<int> повреждены, удалены;
        // The months each press opens; beside each, the months it told as stepped over.
        std::vector<std::pair<int, std::vector<int>>> назад, вперед;
    };
    const Случай случаи[] = {
        {"04 cut short", {4}, {}, {{5, {}}, {3, {4}}, {2, {}}, {1, {}}}, {{2, {}}, {3, {}}, {5, {4}}, {6, {}}}},
        {"04 missing, 03 cut short", {3}, {4}, {{5, {}}, {2, {3}}, {1, {}}}, {{2, {}}, {5, {3}}, {6, {}}}},
        {"03 and 04 cut short", {3, 4}, {}, {{5, {}}, {2, {3, 4}}, {1, {}}}, {{2, {}}, {5, {3, 4}}, {6, {}}}},
        {"05 cut short", {5}, {}, {{4, {5}}, {3, {}}, {2, {}}, {1, {}}}, {{2, {}}, {3, {}}, {4, {}}, {6, {5}}}},
    };
    std::map<int, QByteArray> прежние;
    for (int м = 1; м <= 6; ++м) прежние[м] = Байты_файла(Файл(м));
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.что);
        for (int м : с.повреждены) Записать_байты_файла(Файл(м), прежние[м].left(1000));
        for (int м : с.удалены) std::filesystem::remove(Файл(м));
        const auto снимок = Снимок_папки(QString::fromStdString(Папка_данных()));

        const auto пройти = [&](void (*нажать)(const Действия_главного_окна&),
                                const std::vector<std::pair<int, std::vector<int>>>& шаги) {
            for (const auto& [куда, пропущены] : шаги) {
                SCOPED_TRACE(куда);
                диалоги().показы.clear();
                нажать({});
                EXPECT_EQ(Состояние_ядра.Планируемый_год, 2021);
                EXPECT_EQ(Состояние_ядра.Планируемый_месяц, куда);
                EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
                if (пропущены.empty()) {
                    EXPECT_TRUE(диалоги().показы.empty()) << ::testing::PrintToString(диалоги().тексты());
                    continue;
                }
                ASSERT_EQ(диалоги().показы.size(), 1u) << ::testing::PrintToString(диалоги().тексты());
                const std::string& текст = диалоги().показы[0].текст;
                for (int м : пропущены) {
                    const std::string файл = Путь_для_показа(Файл(м));
                    EXPECT_NE(текст.find(файл + " (размер 1000 байт"), std::string::npos) << текст;
                    EXPECT_EQ(текст.find(файл), текст.rfind(файл)) << текст;
                }
                EXPECT_NE(текст.find("Открыт месяц " + Месяц_точкой(2021, куда)), std::string::npos) << текст;
            }
        };
        пройти(&Перейти_к_предыдущему_месяцу, с.назад);
        // The first month stays open: there is nothing before it.
        диалоги().показы.clear();
        Перейти_к_предыдущему_месяцу({});
        EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
        EXPECT_TRUE(диалоги().показы.empty());
        пройти(&Перейти_к_следующему_месяцу, с.вперед);
        // The damaged files are left as they are.
        EXPECT_EQ(Снимок_папки(QString::fromStdString(Папка_данных())), снимок);
        for (const auto& [м, байты] : прежние) Записать_байты_файла(Файл(м), байты);
    }
}

// Deleting the newest month steps over the months before it that cannot be
// read as "Предыдущий" does: one message names them with the reason and the
// month that opened, never the month just deleted.
TEST_F(MonthSteps, DeletingPastADamagedMonthNamesTheMonthThatOpens) {
    Записать_байты_файла(Файл(4), Байты_файла(Файл(4)).left(1000));
    EXPECT_TRUE(Удалить_последний_и_сообщения().empty());
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 5);

    const auto тексты = Удалить_последний_и_сообщения();
    ASSERT_EQ(тексты.size(), 1u) << ::testing::PrintToString(тексты);
    const std::string& текст = тексты[0];
    EXPECT_EQ(текст.rfind("Месяц 04.2021 не может быть открыт.\n", 0), 0u) << текст;
    EXPECT_NE(текст.find(Путь_для_показа(Файл(4)) + " (размер 1000 байт"), std::string::npos) << текст;
    EXPECT_NE(текст.find("Открыт месяц 03.2021"), std::string::npos) << текст;
    EXPECT_EQ(текст.find("05.2021"), std::string::npos) << текст;
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2021);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 3);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
    // The damaged month stays the group's newest, as a start leaves it.
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 4);
    EXPECT_EQ(Байты_файла(Файл(4)).size(), 1000);
}

// Two copies put after the group's months, the older one damaged: deleting
// the newest names the damaged one as not opened and the stand-in opened in
// its place, never the month just deleted, and the status bar says the
// stand-in is not the planner's data. Deleting the damaged one too brings
// the group's months back.
TEST_F(MonthSteps, DeletingAStrayNewestMonthBeforeADamagedStrayOpensAMarkedStandIn) {
    const std::string папка = Папка_текущей_группы();
    const std::string январь = Путь_к_файлу_месяца(папка, 2050, 1), июнь = Путь_к_файлу_месяца(папка, 2050, 6);
    Записать_байты_файла(январь, Байты_файла(Файл(5)).left(1000));
    Записать_байты_файла(июнь, Байты_файла(Файл(6)));
    Освободить_единственный_экземпляр();
    Сбросить_состояние_связанных_модулей();
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    Показ_главного_окна();
    ASSERT_EQ(Состояние_ядра.Планируемый_год, 2050);
    ASSERT_EQ(Состояние_ядра.Планируемый_месяц, 6);

    const auto тексты = Удалить_последний_и_сообщения();
    ASSERT_EQ(тексты.size(), 1u) << ::testing::PrintToString(тексты);
    const std::string& текст = тексты[0];
    EXPECT_EQ(текст.rfind("Месяц 01.2050 не может быть открыт.\n", 0), 0u) << текст;
    EXPECT_NE(текст.find(Путь_для_показа(январь) + " (размер 1000 байт"), std::string::npos) << текст;
    EXPECT_NE(текст.find("Открыт месяц 01.2050 без его данных"), std::string::npos) << текст;
    EXPECT_EQ(текст.find("06.2050"), std::string::npos) << текст;
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2050);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 1);
    const auto состояние = Расчет_состояния_управления(Входы_из_глобального_состояния());
    EXPECT_EQ(состояние.строка_состояния_2,
              "   Пустая заготовка, не Ваши данные: файл месяца поврежден");
    EXPECT_TRUE(состояние.удалить_последний);

    // The damaged copy is kept aside; the group's newest month opens.
    диалоги().показы.clear();
    диалоги().ответить(1);
    Удалить_последний_месяц({});
    EXPECT_FALSE(Есть_на_диске(В_путь(январь)));
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2021);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 6);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
    EXPECT_TRUE(Расчет_состояния_управления(Входы_из_глобального_состояния()).строка_состояния_2.empty());
}

// A month whose employees carry a group id the catalog does not hold:
// marking a record as the open month checks nothing; opening the month (a
// step, the newest month as a start opens it) tells the planner, naming the
// month file, once a session.
TEST_F(MonthSteps, AMonthWithAGroupTheCatalogDoesNotHoldIsToldOnceByWhatOpensIt) {
    const i16 чужая = 30000;
    ASSERT_FALSE(Определение_номера_группы_по_идентификатору(Состояние_ядра.Запись_поддержки_каталога, чужая));
    Состояние_ядра.Данные_текущей_группы.Группы_сотрудников[1] = чужая;
    Отметить_месяц_открытой_записи(2021, 6);
    EXPECT_TRUE(диалоги().показы.empty()) << ::testing::PrintToString(диалоги().тексты());
    ASSERT_TRUE(Сохранить_файл_с_данными_текущей_группы(2021, 6));
    auto май = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(Файл(5), *май));
    май->Группы_сотрудников[2] = чужая;
    Записать_файл_месяца(Файл(5), *май);

    struct Шаг {
        const char* что;
        void (*нажать)(const Действия_главного_окна&);
        int месяц;
    };
    const Шаг шаги[] = {
        {"a step back", &Перейти_к_предыдущему_месяцу, 5},
        {"the newest month", &Перейти_к_последнему_месяцу, 6},
    };
    for (int круг = 0; круг < 2; ++круг) {
        for (const Шаг& шаг : шаги) {
            SCOPED_TRACE(std::string(шаг.что) + (круг == 0 ? "" : ", again"));
            диалоги().показы.clear();
            шаг.нажать({});
            EXPECT_EQ(Состояние_ядра.Планируемый_месяц, шаг.месяц);
            if (круг > 0) {
                EXPECT_TRUE(диалоги().показы.empty()) << ::testing::PrintToString(диалоги().тексты());
                continue;
            }
            ASSERT_EQ(диалоги().показы.size(), 1u) << ::testing::PrintToString(диалоги().тексты());
            EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
            EXPECT_NE(диалоги().показы[0].текст.find("Файл месяца: " + Путь_для_показа(Файл(шаг.месяц))),
                      std::string::npos)
                << диалоги().показы[0].текст;
        }
    }
}

TEST_F(MonthCommands, DeletingWithOneMonthOrRefusedChangesNothing) {
    Удалить_последний_месяц({});
    EXPECT_TRUE(диалоги().показы.empty());
    ASSERT_TRUE(Начать_новый_месяц({}));
    диалоги().ответить(0);
    Удалить_последний_месяц({});
    EXPECT_TRUE(std::filesystem::exists(Путь_к_файлу_месяца(Группа(), 2026, 1)));
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 1);
}

// A month that cannot be read (damaged, or without its file) is never opened
// as an editable stand-in: moving to it tells its file and the reason, and the
// planner stays in the month he was in, its record as it was, nothing written.
TEST_F(MonthCommands, AMonthThatCannotBeReadIsToldAndThePlannerStaysWhereHeWas) {
    ASSERT_TRUE(Начать_новый_месяц({}));
    ASSERT_TRUE(Начать_новый_месяц({}));
    Перейти_к_предыдущему_месяцу({});
    ASSERT_EQ(Состояние_ядра.Планируемый_месяц, 1);
    ASSERT_TRUE(Сохранить_месяц_и_запись_поддержки());
    struct Случай {
        const char* что;
        Год_и_месяц куда;
        bool удалить;
        void (*перейти)(const Действия_главного_окна&);
        const char* причина;
    };
    const Случай случаи[] = {
        {"damaged month before", {2025, 12}, false, &Перейти_к_предыдущему_месяцу, "поврежден"},
        {"month before without its file", {2025, 12}, true, &Перейти_к_предыдущему_месяцу, "Нет файла"},
        {"damaged month after", {2026, 2}, false, &Перейти_к_следующему_месяцу, "поврежден"},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        const std::string путь = Путь_к_файлу_месяца(Группа(), с.куда.год, с.куда.месяц);
        const QByteArray прежний = Байты_файла(путь);
        if (с.удалить)
            std::filesystem::remove(путь);
        else
            Записать_байты_файла(путь, QByteArray(1000, 'x'));
        const auto снимок = Снимок_папки(QString::fromStdString(Папка_данных()));
        const auto открытый = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
        диалоги().показы.clear();

        с.перейти({});

        EXPECT_EQ(Состояние_ядра.Планируемый_год, 2026);
        EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
        EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
        EXPECT_EQ(std::memcmp(открытый.get(), &Состояние_ядра.Данные_текущей_группы, sizeof *открытый), 0);
        ASSERT_EQ(диалоги().показы.size(), 1u);
        const std::string& текст = диалоги().показы[0].текст;
        EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
        EXPECT_NE(текст.find(QDir::toNativeSeparators(QString::fromStdString(путь)).toStdString()), std::string::npos)
            << текст;
        EXPECT_NE(текст.find(с.причина), std::string::npos) << текст;
        EXPECT_NE(текст.find("Открытым остается месяц 01.2026"), std::string::npos) << текст;
        // The month the planner is in saves into its own file, as before.
        Состояние_ядра.Данные_изменены = 1;
        EXPECT_TRUE(Сохранить_месяц_и_запись_поддержки());
        EXPECT_EQ(Снимок_папки(QString::fromStdString(Папка_данных())), снимок);
        Записать_байты_файла(путь, прежний);
    }
    // A month that reads opens.
    Перейти_к_предыдущему_месяцу({});
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 12);
}

// Clearing a month writes it once, when it is wholly cleared (the merged
// schedule marked outdated, the day counter taken back, the replaced days
// under replacement again), and the support record after it.
TEST_F(MonthCommands, ClearingWritesTheMonthOnceWhenItIsCleared) {
    struct Случай {
        const char* что;
        bool спросить;  // "Очистить график" (asks first), or the clear without a warning
    };
    for (const Случай с : {Случай{"Очистить график", true}, Случай{"without a warning", false}}) {
        SCOPED_TRACE(с.что);
        if (Состояние_ядра.Месяц_последнего_файла != 1) ASSERT_TRUE(Начать_новый_месяц({}));
        Составить();
        auto& м = Состояние_ядра.Данные_текущей_группы;
        м.Матрица_доступности[1][5] = коды::ЗАМЕНЕН;
        auto& п = Состояние_ядра.Запись_поддержки_каталога;
        Обнуление_вектора_групп_объединенного_графика(п);
        auto* ячейка = Ячейка_объединенного_графика(п, 2026, 1);
        ASSERT_NE(ячейка, nullptr);
        ячейка->Сформирован = 1;
        ячейка->Участвует_группа[п.Номер_текущей_группы] = 1;
        ASSERT_TRUE(Сохранить_месяц_и_запись_поддержки(Сохранение_месяца::Всегда));

        auto писатель = std::make_shared<Считающий_писатель>();
        Установить_писатель_файлов(писатель);
        if (с.спросить) {
            диалоги().ответить(1);
            EXPECT_TRUE(Очистить_график({}));
        } else {
            EXPECT_FALSE(Очистить_без_предупреждения().has_value());
        }
        Установить_писатель_файлов(nullptr);

        const QString январь = Временный_файл(В_путь(Путь_к_файлу_месяца(Группа(), 2026, 1)));
        const QString поддержка = Временный_файл(В_путь(Путь_к_файлу_поддержки()));
        EXPECT_EQ(писатель->записи[январь], 1);
        EXPECT_EQ(писатель->записи[поддержка], 1);
        auto записанный = std::make_unique<тип_Данные_группы_на_месяц>();
        ASSERT_EQ(static_cast<std::size_t>(писатель->последние[январь].size()), sizeof *записанный);
        std::memcpy(записанный.get(), писатель->последние[январь].constData(), sizeof *записанный);
        EXPECT_EQ(std::memcmp(записанный.get(), &м, sizeof м), 0);
        EXPECT_EQ(записанный->График_составлен, 0);
        EXPECT_EQ(записанный->Счетчик_дней_расписания, 100 - 31);
        if (с.спросить) EXPECT_EQ(записанный->Матрица_доступности[1][5], коды::ПОД_ЗАМЕНУ);
        EXPECT_EQ(Ячейка_объединенного_графика(п, 2026, 1)->Устарел, 1);
        EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
        EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 0);
    }
}
