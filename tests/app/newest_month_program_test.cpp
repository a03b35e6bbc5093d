// The program itself, run as a process, on a group whose months have a gap of
// three months in a row: an older run of six months and a newer run of four.
// It opens the newest month file as the group's newest month, with no word of
// months lying apart.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <string>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/month_defaults.h"
#include "core/support_record.h"
#include "support/program_run.h"
#include "support/test_env.h"

namespace {

class NewestMonthProgram : public KorvanTest {};

// The first start in December 2020 makes January 2021 the group's first
// month; February to June 2021 are written after it.
void Начать_с_месяцами_2021(const std::string& группа) {
    const auto первый = Запустить_программу({}, QStringList{}, "2020-12-15 12:00:00");
    ASSERT_EQ(первый.код, 0) << первый.вывод.toStdString();
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), *п));
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    for (int месяц = 2; месяц <= 6; ++месяц) {
        Первоначальная_инициализация_расписания(*м, *п, 2021, static_cast<u16>(месяц), 0);
        Записать_файл_месяца(Путь_к_файлу_месяца(Папка_группы(группа), 2021, месяц), *м);
    }
}

TEST_F(NewestMonthProgram, OpensTheNewestMonthFileBehindAnOlderLongerRun) {
    const std::string группа = "Первая группа сотрудников";
    // The first start makes January 2026 the group's first month.
    const auto первый = Запустить_программу({}, QStringList{}, "2025-12-15 12:00:00");
    ASSERT_EQ(первый.код, 0) << первый.вывод.toStdString();
    ASSERT_TRUE(QFile::exists(В_путь(Путь_к_файлу_месяца(Папка_группы(группа), 2026, 1))));

    // 01..06.2026 and 10.2026..01.2027.
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), *п));
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    for (const auto& [год, месяц] : {std::pair{2026, 2}, {2026, 3}, {2026, 4}, {2026, 5}, {2026, 6}, {2026, 10},
                                    {2026, 11}, {2026, 12}, {2027, 1}}) {
        Первоначальная_инициализация_расписания(*м, *п, static_cast<u16>(год), static_cast<u16>(месяц), 0);
        Записать_файл_месяца(Путь_к_файлу_месяца(Папка_группы(группа), год, месяц), *м);
    }

    const auto итог = Запустить_программу({}, QStringList{}, "2026-12-14 12:00:00");
    EXPECT_EQ(итог.код, 0) << итог.вывод.toStdString();
    EXPECT_EQ(итог.показано,
              (QStringList{"main window", "status: Год и месяц графика:  2027.1  ( 2027  Январь ) / Текущая гуппа "
                                          "сотрудников:   " + QString::fromStdString(группа)}))
        << итог.вывод.toStdString();
}

// 01..06.2021 and a copy of May under December 2026: the first message
// names 202612.rspdat as the month the group opens; "Удалить последний",
// confirmed, removes it and the group opens on June 2021 again.
TEST_F(NewestMonthProgram, AStrayNewestMonthIsNamedAndDeletedInTheProgram) {
    const std::string группа = "Первая группа сотрудников";
    Начать_с_месяцами_2021(группа);
    if (HasFatalFailure()) return;
    const QString копия = В_путь(Путь_к_файлу_месяца(Папка_группы(группа), 2026, 12));
    ASSERT_TRUE(QFile::copy(В_путь(Путь_к_файлу_месяца(Папка_группы(группа), 2021, 5)), копия));

    const auto итог = Запустить_программу({"Закрыть", "Подтвердить операцию"},
                                          QStringList{"Действие_удалить_последний_файл_с_данными"},
                                          "2021-06-20 12:00:00");
    EXPECT_EQ(итог.код, 0) << итог.вывод.toStdString();
    ASSERT_FALSE(итог.показано.isEmpty()) << итог.вывод.toStdString();
    EXPECT_TRUE(итог.показано[0].startsWith("dialog: ")) << итог.показано[0].toStdString();
    EXPECT_TRUE(итог.показано[0].contains(QDir::toNativeSeparators(копия))) << итог.показано[0].toStdString();
    EXPECT_TRUE(итог.показано.last().startsWith("status: Год и месяц графика:  2021.6 "))
        << итог.вывод.toStdString();
    EXPECT_FALSE(QFile::exists(копия));
    EXPECT_TRUE(QFile::exists(В_путь(Путь_к_файлу_месяца(Папка_группы(группа), 2021, 5))));
}

// 01..06.2021 and a damaged file under January 2050: the start names it as
// the month the group opens and tells in one message that it cannot be
// opened and that its stand-in opened; the status bar marks the stand-in as
// not the planner's data, and the damaged file is left as it is.
TEST_F(NewestMonthProgram, ADamagedStrayNewestMonthOpensAsAMarkedStandIn) {
    const std::string группа = "Первая группа сотрудников";
    Начать_с_месяцами_2021(группа);
    if (HasFatalFailure()) return;
    const std::string поврежденный = Путь_к_файлу_месяца(Папка_группы(группа), 2050, 1);
    const QByteArray байты(1000, 'x');
    Записать_байты_файла(поврежденный, байты);

    const auto итог = Запустить_программу({"Закрыть", "Закрыть"}, QStringList{}, "2021-06-20 12:00:00");
    EXPECT_EQ(итог.код, 0) << итог.вывод.toStdString();
    ASSERT_EQ(итог.показано.size(), 4) << итог.вывод.toStdString();
    EXPECT_TRUE(итог.показано[0].contains("(01.2050)")) << итог.показано[0].toStdString();
    EXPECT_TRUE(итог.показано[1].startsWith("dialog: Месяц 01.2050 не может быть открыт. Файл данных поврежден: "))
        << итог.показано[1].toStdString();
    EXPECT_TRUE(итог.показано[1].contains(" Открыт месяц 01.2050 без его данных")) << итог.показано[1].toStdString();
    EXPECT_EQ(итог.показано[3],
              "status: Год и месяц графика:  2050.1  ( 2050  Январь ) / Текущая гуппа сотрудников:   " +
                  QString::fromStdString(группа) +
                  " / Пустая заготовка, не Ваши данные: файл месяца поврежден");
    EXPECT_EQ(Байты_файла(поврежденный), байты);
}

}  // namespace
