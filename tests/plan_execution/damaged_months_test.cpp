// Damaged month files met by the reads beside the open month (the month
// before for carry-over, the time sheet, the replacement of day 1, a side
// buffer, another group's month) or deleted as the newest month, and a month
// save that fails after personnel numbers were issued to its employees.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/month_navigation.h"
#include "core/startup_sequence.h"
#include "core/core_state.h"
#include "core/personnel_numbers.h"
#include "plan_execution/parameter_changes.h"
#include "plan_execution/program_effects.h"
#include "plan_execution/replacement_tab.h"
#include "plan_execution/time_sheet.h"
#include "source_data/check_task.h"
#include "source_data/month_setup.h"
#include "support/test_env.h"

namespace {

std::string текст_повреждения(const std::string& путь, const std::string& поле) {
    return "Файл данных поврежден: " + QDir::toNativeSeparators(В_путь(путь)).toStdString() + " (" + поле + ")";
}

// January 2026 is the group's first month, February the open (newest) one.
class DamagedMonths : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2025, 12, 15);
        ASSERT_TRUE(Начать_новый_месяц({}));
        ASSERT_EQ(Состояние_ядра.Планируемый_месяц, 2);
        Состояние_ядра.Данные_изменены = 0;
        диалоги().показы.clear();
    }
    std::string январь() const { return Путь_к_файлу_месяца(Папка_текущей_группы(), 2026, 1); }
    std::string февраль() const { return Путь_к_файлу_месяца(Папка_текущей_группы(), 2026, 2); }

    // The month before the open one gets a shift count of 9.
    void испортить_январь() {
        QByteArray байты = Байты_файла(январь());
        ASSERT_EQ(байты.size(), static_cast<qsizetype>(sizeof(тип_Данные_группы_на_месяц)));
        reinterpret_cast<тип_Данные_группы_на_месяц*>(байты.data())->Количество_смен = 9;
        Записать_байты_файла(январь(), байты);
    }
};

// Every read of the damaged month before: it counts as missing, the planner is
// told once with the field named, and neither file nor open month changes.
TEST_F(DamagedMonths, DamagedPreviousMonthIsReportedOnceAndCountsAsMissing) {
    struct Случай {
        const char* имя;
        std::function<void()> прочитать;
    };
    const std::vector<Случай> случаи = {
        {"clearing the open month",
         [] {
             const auto отказ = Очистить_без_предупреждения();
             ASSERT_TRUE(отказ.has_value());
             Показать_предупреждение(*отказ);
         }},
        {"weekend carry of the time sheet",
         [] {
             const auto параметры = Параметры_табеля(Состояние_ядра.Запись_поддержки_каталога, 1);
             const auto перенос = Выходные_из_предыдущего_месяца(Состояние_ядра.Данные_текущей_группы, 2026, 2,
                                                                 2026, 1, параметры, Чтение_месяца_программы());
             EXPECT_TRUE(std::all_of(перенос.begin(), перенос.end(), [](i32 v) { return v == 0; }));
         }},
        {"time sheet over both months",
         [] {
             const тип_Месяц_табеля месяцы[] = {{2026, 1, true}, {2026, 2, true}};
             тип_Табель_за_несколько_месяцев табель;
             const auto пропущены = Заполнение_табеля_за_несколько_месяцев(
                 месяцы, Параметры_табеля(Состояние_ядра.Запись_поддержки_каталога, 1), 2026, 1,
                 Чтение_месяца_программы(), табель);
             EXPECT_EQ(пропущены, (std::vector<тип_Пропуск_табеля>{{2026, 1, "", true}}));
             EXPECT_FALSE(табель.Строки.empty());
         }},
        {"replacement on day 1",
         [] {
             auto предыдущий = std::make_unique<тип_Данные_группы_на_месяц>();
             auto следующий = std::make_unique<тип_Данные_группы_на_месяц>();
             EXPECT_TRUE(Подготовить_соседний_месяц(Состояние_ядра.Данные_текущей_группы, {2026, 2, 2026, 1}, 1,
                                                    *предыдущий, *следующий, Чтение_месяца_программы()));
             // The month before is one in which nobody worked.
             EXPECT_EQ(предыдущий->Количество_дней_месяца, 31);
             EXPECT_EQ(предыдущий->Количество_смен, 0);
             EXPECT_EQ(предыдущий->Матрица_номеров_смен[1][31], 0);
         }},
        {"side buffer of the month before",
         [] {
             Состояние_ядра.Расписание_на_предыдущий_месяц.Количество_сотрудников = 7;
             EXPECT_FALSE(Наличие_файла_с_данными_и_его_чтение(2026, 1,
                                                                Куда_читать_месяц::Расписание_на_предыдущий_месяц));
             EXPECT_EQ(Состояние_ядра.Расписание_на_предыдущий_месяц.Количество_сотрудников, 7);
         }},
    };
    испортить_январь();
    const QByteArray январь_до = Байты_файла(январь()), февраль_до = Байты_файла(февраль());
    const auto открытый = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    for (const Случай& случай : случаи) {
        SCOPED_TRACE(случай.имя);
        диалоги().показы.clear();
        EXPECT_NO_THROW(случай.прочитать());
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].текст.rfind(текст_повреждения(январь(), "Количество_смен = 9"), 0), 0u)
            << диалоги().показы[0].текст;
        EXPECT_EQ(Байты_файла(январь()), январь_до);
        EXPECT_EQ(Байты_файла(февраль()), февраль_до);
        EXPECT_EQ(std::memcmp(открытый.get(), &Состояние_ядра.Данные_текущей_группы, sizeof *открытый), 0);
    }
    // The clear says why it cannot be done.
    диалоги().показы.clear();
    ASSERT_TRUE(Очистить_без_предупреждения().has_value());
    EXPECT_NE(Очистить_без_предупреждения()->find("Очистить график невозможно."), std::string::npos);
}

// "Удалить последний" on a damaged newest month, which the start does not
// open (January is opened instead): its file is kept aside under
// "202602.rspdat.2025-12-15" as it is, never erased, and its journal beside it
// under the same dated name ("202602.izmdat.2025-12-15"; both "-2" when the
// name is taken); the planner is told the damage and those names, and the
// group's months end at January. An undamaged newest month is still erased
// with its journal.
TEST_F(DamagedMonths, DeletingADamagedNewestMonthKeepsItsFileAndJournalAside) {
    struct Случай {
        const char* имя;
        std::function<void(QByteArray& байты)> испортить;
        std::string причина;
        const char* окончание;
    };
    const Случай случаи[] = {
        {"cut short", [](QByteArray& байты) { байты.truncate(1000); }, "размер 1000 байт вместо 1105824",
         ".2025-12-15"},
        {"a field out of its range, the dated name taken",
         [](QByteArray& байты) { reinterpret_cast<тип_Данные_группы_на_месяц*>(байты.data())->Количество_смен = 9; },
         "Количество_смен = 9", ".2025-12-15-2"},
    };
    const std::string журнал = Путь_к_журналу_изменений(Папка_текущей_группы(), 2026, 2);
    std::vector<QString> отложенные;
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.имя);
        if (Состояние_ядра.Месяц_последнего_файла == 1) ASSERT_TRUE(Начать_новый_месяц({}));
        QByteArray байты = Байты_файла(февраль());
        с.испортить(байты);
        Записать_байты_файла(февраль(), байты);
        const QByteArray записи(128, '\x01');
        Записать_байты_файла(журнал, записи);
        Освободить_единственный_экземпляр();
        Сбросить_состояние_связанных_модулей();
        Запустить(2025, 12, 15);
        ASSERT_EQ(Состояние_ядра.Месяц_последнего_файла, 2);
        ASSERT_EQ(Состояние_ядра.Планируемый_месяц, 1);

        диалоги().показы.clear();
        диалоги().ответить(1);
        Удалить_последний_месяц({});
        const QString отложен = В_путь(февраль()) + с.окончание;
        const QString журнал_отложен = В_путь(журнал) + с.окончание;
        ASSERT_EQ(диалоги().показы.size(), 2u) << ::testing::PrintToString(диалоги().тексты());
        EXPECT_EQ(диалоги().показы[1].вид, Вид_диалога::Предупреждение);
        EXPECT_EQ(диалоги().показы[1].текст,
                  текст_повреждения(февраль(), с.причина) +
                      "\nПоследний месяц удален, а его поврежденный файл оставлен под именем " +
                      Путь_для_показа(отложен.toStdString()) +
                      ". Журнал изменений этого месяца оставлен под именем " +
                      Путь_для_показа(журнал_отложен.toStdString()) + ".\nОткрыт месяц 01.2026.");
        EXPECT_FALSE(Есть_на_диске(В_путь(февраль())));
        EXPECT_FALSE(Есть_на_диске(В_путь(журнал)));
        EXPECT_EQ(Байты_файла(отложен.toStdString()), байты);
        EXPECT_EQ(Байты_файла(журнал_отложен.toStdString()), записи);
        EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 1);
        EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
        EXPECT_EQ(Месяцы_папки_группы(Папка_текущей_группы()), std::vector<int>{202601});
        отложенные.insert(отложенные.end(), {отложен, журнал_отложен});
    }
    // Out of the way: what is kept aside is the planner's.
    for (const QString& отложен : отложенные) ASSERT_TRUE(QFile::remove(отложен));
    ASSERT_TRUE(Начать_новый_месяц({}));
    диалоги().ответить(1);
    Удалить_последний_месяц({});
    EXPECT_FALSE(Есть_на_диске(В_путь(февраль())));
    EXPECT_FALSE(Есть_на_диске(В_путь(журнал)));
    EXPECT_TRUE(QDir(В_путь(Папка_текущей_группы())).entryList({"202602.*"}, QDir::AllEntries).isEmpty());
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 1);
}

TEST_F(DamagedMonths, DamagedMonthOfAnotherGroupIsReportedAndTheRecordKept) {
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    п.Количество_групп = 2;
    п.Названия_групп[2].assign("Вторая");
    const std::string путь = Путь_к_файлу_месяца(Папка_группы("Вторая"), 2026, 2);
    ASSERT_TRUE(QDir().mkpath(В_путь(Папка_группы("Вторая"))));
    QByteArray байты = Байты_файла(февраль());
    reinterpret_cast<тип_Данные_группы_на_месяц*>(байты.data())->Матрица_номеров_смен[3][4] = 7;
    Записать_байты_файла(путь, байты);
    const auto открытый = std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);

    EXPECT_FALSE(Читать_файл_с_данными_по_номеру_группы(2));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст, текст_повреждения(путь, "Матрица_номеров_смен[3][4] = 7"));
    EXPECT_EQ(std::memcmp(открытый.get(), &Состояние_ядра.Данные_текущей_группы, sizeof *открытый), 0);
    EXPECT_EQ(Байты_файла(путь), байты);

    // The intact month of that group is read.
    Записать_байты_файла(путь, Байты_файла(февраль()));
    EXPECT_TRUE(Читать_файл_с_данными_по_номеру_группы(2));
}

std::vector<i32> выданные_номера() {
    const QByteArray байты = Байты_файла(Путь_к_файлу_табельных_номеров());
    std::vector<i32> номера(static_cast<std::size_t>(байты.size()) / sizeof(i32));
    std::memcpy(номера.data(), байты.constData(), номера.size() * sizeof(i32));
    return номера;
}

// The month's file cannot be written (its temporary file is a device that is
// always full) when personnel numbers are issued: the planner is told with the
// system's reason, the numbers stay with the employees and in the number file
// once each, and the next save that succeeds stores them.
TEST_F(DamagedMonths, NumbersIssuedForAMonthWhoseSaveFailsAreKeptAndReported) {
    struct Случай {
        const char* имя;
        std::function<void()> выдать;
        int без_номера;  // employees 1.. that have none yet
        int выдано;
    };
    const std::vector<Случай> случаи = {
        {"source-data check", [] { (void)Подготовить_проверку(); }, 3, 3},
        {"staff expansion", [] { EXPECT_TRUE(Добавить_сотрудника(1).выполнено); }, 0, 1},
    };
    for (const Случай& случай : случаи) {
        SCOPED_TRACE(случай.имя);
        auto& м = Состояние_ядра.Данные_текущей_группы;
        // Numbers below 100000 are never issued by the generator.
        for (int e = 1; e <= м.Количество_сотрудников; ++e)
            м.Табельные_номера[e] = e <= случай.без_номера ? 0 : 50 + e;
        Записать_файл_месяца(февраль(), м);
        const QByteArray файл_до = Байты_файла(февраль());
        const std::size_t было_выдано = выданные_номера().size();
        auto полный_диск = std::make_unique<Полный_диск_для_файла>(февраль());
        диалоги().показы.clear();
        Состояние_ядра.Данные_изменены = 0;

        EXPECT_NO_THROW(случай.выдать());
        Состояние_ядра.Идет_проверка_исходных_данных = 0;

        ASSERT_EQ(диалоги().показы.size(), 1u);
        const std::string& текст = диалоги().показы[0].текст;
        EXPECT_NE(текст.find(Файл_и_причина_полного_диска(февраль())), std::string::npos) << текст;
        EXPECT_NE(текст.find("табельные номера сотрудников (" + std::to_string(случай.выдано) + ") не сохранены"),
                  std::string::npos)
            << текст;
        EXPECT_EQ(Байты_файла(февраль()), файл_до);
        EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);

        // Each new number is with an employee and in the number file exactly once.
        const auto номера = выданные_номера();
        ASSERT_EQ(номера.size(), было_выдано + static_cast<std::size_t>(случай.выдано));
        std::vector<i32> новые(номера.end() - случай.выдано, номера.end());
        for (i32 н : новые) {
            EXPECT_EQ(std::count(номера.begin(), номера.end(), н), 1);
            int у_сотрудников = 0;
            for (int e = 1; e <= м.Количество_сотрудников; ++e) у_сотрудников += м.Табельные_номера[e] == н;
            EXPECT_EQ(у_сотрудников, 1) << н;
        }

        // The next save stores them; no employee is given another number.
        полный_диск.reset();
        диалоги().показы.clear();
        EXPECT_TRUE(Сохранить_файл_с_данными_текущей_группы(2026, 2));
        auto сохраненный = std::make_unique<тип_Данные_группы_на_месяц>();
        ASSERT_TRUE(Читать_файл_месяца(февраль(), *сохраненный));
        for (int e = 1; e <= м.Количество_сотрудников; ++e)
            EXPECT_EQ(сохраненный->Табельные_номера[e], м.Табельные_номера[e]) << e;
        (void)Подготовить_проверку();
        Состояние_ядра.Идет_проверка_исходных_данных = 0;
        EXPECT_EQ(выданные_номера().size(), номера.size());
        EXPECT_TRUE(диалоги().показы.empty());
    }
}

// The personnel-number file cannot be written: no number is issued, the
// planner is told why, and the program goes on with the month as it was.
TEST_F(DamagedMonths, NumberFileThatCannotBeWrittenIssuesNothing) {
    struct Случай {
        const char* имя;
        std::function<void()> выдать;
    };
    const std::vector<Случай> случаи = {
        {"source-data check", [] { EXPECT_EQ(Подготовить_проверку(), nullptr); }},
        {"staff expansion", [] {
             const auto итог = Добавить_сотрудника(1);
             EXPECT_FALSE(итог.выполнено);
             Показать_ошибку(итог.текст);
         }},
    };
    auto& м = Состояние_ядра.Данные_текущей_группы;
    for (int e = 1; e <= м.Количество_сотрудников; ++e) м.Табельные_номера[e] = 0;
    const QByteArray номера_до = Байты_файла(Путь_к_файлу_табельных_номеров());
    for (const Случай& случай : случаи) {
        SCOPED_TRACE(случай.имя);
        const Полный_диск_для_файла полный_диск(Путь_к_файлу_табельных_номеров());
        const auto до = std::make_unique<тип_Данные_группы_на_месяц>(м);
        const QByteArray файл_до = Байты_файла(февраль());
        диалоги().показы.clear();

        EXPECT_NO_THROW(случай.выдать());
        ASSERT_EQ(диалоги().показы.size(), 1u);
        const std::string& текст = диалоги().показы[0].текст;
        EXPECT_EQ(текст.rfind("Табельный номер сотрудника не выдан.\n", 0), 0u) << текст;
        EXPECT_NE(текст.find(Файл_и_причина_полного_диска(Путь_к_файлу_табельных_номеров())), std::string::npos)
            << текст;
        EXPECT_EQ(Состояние_ядра.Идет_проверка_исходных_данных, 0);
        EXPECT_EQ(м.Количество_сотрудников, до->Количество_сотрудников);
        EXPECT_EQ(м.Табельные_номера[1], 0);
        EXPECT_EQ(Байты_файла(Путь_к_файлу_табельных_номеров()), номера_до);
        EXPECT_EQ(Байты_файла(февраль()), файл_до);
    }
}

// A month opened without a readable file (the placeholder) is never saved:
// a number issued there is reported as not saved.
TEST_F(DamagedMonths, NumberIssuedInThePlaceholderIsReportedAsNotSaved) {
    const QByteArray февраль_до = Байты_файла(февраль());
    Состояние_ядра.Нет_файла_данных_месяца = 1;
    EXPECT_TRUE(Добавить_сотрудника(1).выполнено);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_NE(диалоги().показы[0].текст.find("табельные номера сотрудников (1) не сохранены"), std::string::npos)
        << диалоги().показы[0].текст;
    EXPECT_EQ(Байты_файла(февраль()), февраль_до);
}

// The newest month cannot be saved when a new month is begun: the planner is
// told why and the new month is not made from a month that is not on disk.
TEST_F(DamagedMonths, FailedSaveOfTheNewestMonthStopsTheNewMonth) {
    const QByteArray февраль_до = Байты_файла(февраль());
    auto полный_диск = std::make_unique<Полный_диск_для_файла>(февраль());
    Состояние_ядра.Данные_изменены = 1;

    EXPECT_FALSE(Начать_новый_месяц({}));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_NE(диалоги().показы[0].текст.find(Файл_и_причина_полного_диска(февраль())), std::string::npos)
        << диалоги().показы[0].текст;
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 2);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 2);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_FALSE(QFile::exists(В_путь(Путь_к_файлу_месяца(Папка_текущей_группы(), 2026, 3))));
    EXPECT_EQ(Байты_файла(февраль()), февраль_до);

    // The save works again: the new month is made.
    полный_диск.reset();
    EXPECT_TRUE(Начать_новый_месяц({}));
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 3);
}

}  // namespace
