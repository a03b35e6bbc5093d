// The program in the years after the merged-schedule table (2019..2029): a
// start, a new month, a new group and the time sheet's months go on as in any
// year; only a merge is refused, with its own message.
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/data_files.h"
#include "core/employee_groups.h"
#include "core/file_io.h"
#include "core/merged_schedules.h"
#include "core/month_navigation.h"
#include "core/startup_sequence.h"
#include "plan_execution/time_sheet_rows.h"
#include "platform/clock.h"
#include "source_data/month_setup.h"
#include "support/test_env.h"

namespace {

struct День {
    int год, месяц, день;
};

Год_и_месяц Открытый() { return {Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц}; }
Год_и_месяц Последний() { return {Состояние_ядра.Год_последнего_файла, Состояние_ядра.Месяц_последнего_файла}; }

class LaterYears : public KorvanStartedTest, public ::testing::WithParamInterface<День> {
protected:
    // A later start of the program on the data folder this test made.
    void Перезапустить(День д) {
        Освободить_единственный_экземпляр();
        Сбросить_состояние_связанных_модулей();
        Запустить(д.год, д.месяц, д.день);
    }
    static Год_и_месяц После(День д) { return Год_и_месяц_следующего_файла_с_данными(д.год, д.месяц); }
    Действия_главного_окна окно;
};

// A fresh start opens the month after today without a word, and so does every
// later start; a group added then opens with its first month, and a merge of
// that month is refused with the merge's own message.
TEST_P(LaterYears, TheStartANewGroupAndTheMergeRefusal) {
    const День сегодня = GetParam();
    const Год_и_месяц первый = После(сегодня);
    Запустить(сегодня.год, сегодня.месяц, сегодня.день);
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{});
    EXPECT_EQ(Открытый(), первый);
    EXPECT_EQ(Последний(), первый);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
    EXPECT_EQ(Месяцы_папки_группы(Папка_текущей_группы()), std::vector<int>{первый.год * 100 + первый.месяц});

    Перезапустить({сегодня.год, сегодня.месяц, сегодня.день + 1});
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{});
    EXPECT_EQ(Открытый(), первый);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);

    ASSERT_TRUE(Добавить_группу_сотрудников("Склад", окно));
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы, 2u);
    EXPECT_EQ(Открытый(), первый);
    ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
    ASSERT_TRUE(Выбрать_текущую_группу(2, окно));
    EXPECT_EQ(Открытый(), первый);
    EXPECT_EQ(Последний(), первый);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{});
    Перезапустить({сегодня.год, сегодня.месяц, сегодня.день + 1});
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{});
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.str(), "Склад");
    EXPECT_EQ(Открытый(), первый);

    тип_Выбор_групп обе{};
    обе[1] = обе[2] = 1;
    EXPECT_EQ(Объединить_отмеченные_графики(обе, {}, {}), Итог_объединения::Отказ);
    EXPECT_EQ(диалоги().тексты(),
              std::vector<std::string>{"Объединенный график можно составить только для месяцев с 2019 по 2029 год. "
                                       "Для месяца " +
                                       std::to_string(первый.месяц) + "." + std::to_string(первый.год) +
                                       " объединение невозможно."});
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 2u);
    EXPECT_EQ(Открытый(), первый);
}

INSTANTIATE_TEST_SUITE_P(Days, LaterYears, ::testing::Values(День{2029, 12, 15}, День{2031, 6, 1}),
                         [](const ::testing::TestParamInfo<День>& i) {
                             return std::to_string(i.param.год) + "_" + std::to_string(i.param.месяц) + "_" +
                                    std::to_string(i.param.день);
                         });

// "Новый месяц" on December 2029 opens January 2030, which every later start
// finds as the newest month; the time sheet offers both months.
TEST_F(LaterYears, ANewMonthAfterDecember2029IsJanuary2030) {
    Запустить(2029, 11, 15);
    ASSERT_EQ(Открытый(), (Год_и_месяц{2029, 12}));
    Состояние_ядра.Данные_текущей_группы.График_составлен = 1;
    ASSERT_TRUE(Начать_новый_месяц({}));
    EXPECT_EQ(Открытый(), (Год_и_месяц{2030, 1}));
    EXPECT_EQ(Последний(), (Год_и_месяц{2030, 1}));
    EXPECT_TRUE(QFile::exists(В_путь(Путь_к_файлу_месяца(Папка_текущей_группы(), 2030, 1))));

    for (const День д : {День{2029, 12, 15}, День{2031, 6, 1}}) {
        Перезапустить(д);
        EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{});
        EXPECT_EQ(Открытый(), (Год_и_месяц{2030, 1}));
        EXPECT_EQ(Последний(), (Год_и_месяц{2030, 1}));
        EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
        Перейти_к_предыдущему_месяцу(окно);
        EXPECT_EQ(Открытый(), (Год_и_месяц{2029, 12}));
        Перейти_к_последнему_месяцу(окно);
        EXPECT_EQ(Открытый(), (Год_и_месяц{2030, 1}));
        const auto месяцы =
            Список_месяцев_для_табеля(Цепочка_месяцев_группы(Папка_текущей_группы()).месяцы, true);
        ASSERT_EQ(месяцы.size(), 2u);
        EXPECT_EQ(месяцы[1].Год, 2030);
        EXPECT_EQ(месяцы[1].Месяц, 1);
    }
}

// The last month there can be is December 9999: no new month follows it.
TEST_F(LaterYears, NoNewMonthAfterDecember9999) {
    Запустить(9999, 10, 15);
    ASSERT_EQ(Открытый(), (Год_и_месяц{9999, 11}));
    ASSERT_TRUE(Начать_новый_месяц({}));
    EXPECT_EQ(Последний(), (Год_и_месяц{9999, 12}));
    EXPECT_FALSE(Начать_новый_месяц({}));
    EXPECT_EQ(Последний(), (Год_и_месяц{9999, 12}));
    EXPECT_EQ(Месяцы_папки_группы(Папка_текущей_группы()), (std::vector<int>{999911, 999912}));
}

}  // namespace
