// The program itself, run as a process with its clock set by faketime to a
// day after the merged-schedule table's years (2019..2029): it starts, begins
// a new month and adds a group as in any year.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>
#include <string>

#include "core/data_files.h"
#include "core/file_io.h"
#include "support/program_run.h"
#include "support/test_env.h"

namespace {

const QString ГРУППЫ = "Действие_группы_сотрудников";
const QString НОВЫЙ_МЕСЯЦ = "Действие_новый_месяц";
const std::string ПЕРВАЯ = "Первая группа сотрудников";

QString Строка_состояния(const QString& группа, int год, int месяц, const char* название) {
    return "status: Год и месяц графика:  " + QString::number(год) + "." + QString::number(месяц) + "  ( " +
           QString::number(год) + "  " + название + " ) / Текущая гуппа сотрудников:   " + группа;
}

struct День {
    const char* сегодня;      // faketime's start
    const char* завтра;
    int год, месяц;           // the month after today
    const char* название;
};

class LaterYearsProgram : public KorvanTest, public ::testing::WithParamInterface<День> {};

// A fresh start, and every start after it, opens the month after today with
// no message; a group added then opens on that month, and so it does at the
// next start.
TEST_P(LaterYearsProgram, StartsAndAddsAGroupWithoutAMessage) {
    const День д = GetParam();
    const QString первая = QString::fromStdString(ПЕРВАЯ);
    for (const char* когда : {д.сегодня, д.завтра}) {
        SCOPED_TRACE(когда);
        const auto итог = Запустить_программу({}, QStringList{}, когда);
        EXPECT_EQ(итог.код, 0) << итог.вывод.toStdString();
        EXPECT_EQ(итог.показано,
                  (QStringList{"main window", Строка_состояния(первая, д.год, д.месяц, д.название)}))
            << итог.вывод.toStdString();
    }
    EXPECT_TRUE(QFile::exists(В_путь(Путь_к_файлу_месяца(Папка_группы(ПЕРВАЯ), д.год, д.месяц))));

    const auto добавлена = Запустить_программу({"Добавить", "=Склад", "Добавить группу сотрудников", "Закрыть"},
                                                QStringList{ГРУППЫ}, д.завтра);
    EXPECT_EQ(добавлена.код, 0) << добавлена.вывод.toStdString();
    ASSERT_EQ(добавлена.показано.size(), 6) << добавлена.вывод.toStdString();
    EXPECT_EQ(добавлена.показано.constLast(), Строка_состояния("Склад", д.год, д.месяц, д.название))
        << добавлена.вывод.toStdString();
    EXPECT_TRUE(QFile::exists(В_путь(Путь_к_файлу_месяца(Папка_группы("Склад"), д.год, д.месяц))));

    const auto потом = Запустить_программу({}, QStringList{}, д.завтра);
    EXPECT_EQ(потом.код, 0) << потом.вывод.toStdString();
    EXPECT_EQ(потом.показано, (QStringList{"main window", Строка_состояния("Склад", д.год, д.месяц, д.название)}))
        << потом.вывод.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Days, LaterYearsProgram,
                         ::testing::Values(День{"2029-12-15 12:00:00", "2029-12-16 12:00:00", 2030, 1, "Январь"},
                                           День{"2031-06-01 12:00:00", "2031-06-02 12:00:00", 2031, 7, "Июль"}),
                         [](const ::testing::TestParamInfo<День>& i) { return std::to_string(i.param.год); });

// "Начать новый месяц" on December 2029 opens January 2030, and the next start
// opens it again as the newest month.
TEST_F(LaterYearsProgram, ANewMonthAfterDecember2029IsJanuary2030) {
    const QString первая = QString::fromStdString(ПЕРВАЯ);
    const auto первый = Запустить_программу({}, QStringList{}, "2029-11-15 12:00:00");
    ASSERT_EQ(первый.показано, (QStringList{"main window", Строка_состояния(первая, 2029, 12, "Декабрь")}))
        << первый.вывод.toStdString();
    // December 2029 is composed, as "Начать новый месяц" needs.
    const std::string декабрь = Путь_к_файлу_месяца(Папка_группы(ПЕРВАЯ), 2029, 12);
    auto месяц = std::make_unique<тип_Данные_группы_на_месяц>();
    ASSERT_TRUE(Читать_файл_месяца(декабрь, *месяц));
    месяц->График_составлен = 1;
    Записать_файл_месяца(декабрь, *месяц);

    const auto новый = Запустить_программу({}, QStringList{НОВЫЙ_МЕСЯЦ}, "2029-12-15 12:00:00");
    EXPECT_EQ(новый.код, 0) << новый.вывод.toStdString();
    EXPECT_EQ(новый.показано, (QStringList{"main window", "command: " + НОВЫЙ_МЕСЯЦ,
                                           Строка_состояния(первая, 2030, 1, "Январь")}))
        << новый.вывод.toStdString();

    const auto потом = Запустить_программу({}, QStringList{}, "2029-12-16 12:00:00");
    EXPECT_EQ(потом.код, 0) << потом.вывод.toStdString();
    EXPECT_EQ(потом.показано, (QStringList{"main window", Строка_состояния(первая, 2030, 1, "Январь")}))
        << потом.вывод.toStdString();
}

}  // namespace
