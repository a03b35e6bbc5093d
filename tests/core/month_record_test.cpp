/*
 * Tests the month record through its file and default routines: a raw write and read of random
 * bytes, rejection of a file of the wrong length, the defaults a new month gets along with the
 * current group's slot of the support record, the placeholder for a missing month, and the caption
 * and lock helpers. Records start filled with one byte value, so any field a routine leaves alone
 * still holds that byte and can be checked.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cstring>
#include <memory>
#include <random>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "platform/date.h"
#include "platform/random.h"
#include "support/test_env.h"

namespace {

using Месяц = тип_Данные_группы_на_месяц;

// Fills the whole record, padding included, with байт, so a field that nothing wrote still reads
// back as that byte repeated.
std::unique_ptr<Месяц> запись_с_байтом(u8 байт) {
    auto м = std::make_unique<Месяц>();
    std::memset(м.get(), байт, sizeof(Месяц));
    return м;
}

class MonthRecord : public KorvanTest {};

TEST_F(MonthRecord, WrittenAndReadBackIsByteIdenticalPadsIncluded) {
    auto исходная = std::make_unique<Месяц>();
    // A fixed seed gives the same bytes on every run, and random padding bytes show whether
    // padding also goes to disk.
    std::mt19937 gen(7);
    auto* байты = reinterpret_cast<unsigned char*>(исходная.get());
    for (std::size_t i = 0; i < sizeof(Месяц); ++i) байты[i] = static_cast<unsigned char>(gen());
    const std::string путь = data_home() + "/202501.rspdat";
    Записать_файл_месяца(путь, *исходная);
    EXPECT_EQ(QFile(В_путь(путь)).size(), 1105824);
    // Random fields fail the month reader's checks: the bytes are read as they are.
    auto прочитанная = запись_с_байтом(0);
    ASSERT_TRUE(Прочитать_запись(В_путь(путь), прочитанная.get(), sizeof(Месяц)));
    // Comparing the whole object, not field by field, is what checks that the padding survives the
    // write and the read.
    EXPECT_EQ(std::memcmp(исходная.get(), прочитанная.get(), sizeof(Месяц)), 0);
}

TEST_F(MonthRecord, FileOfAnyOtherLengthIsDamagedAndNothingIsTaken) {
    const std::string путь = data_home() + "/202501.rspdat";
    // Zero, one byte short, one byte long and exactly twice the record length are all rejected.
    // Only the exact length is accepted.
    for (qint64 размер : {qint64{0}, qint64{1105823}, qint64{1105825}, qint64{2 * 1105824}}) {
        QFile f(В_путь(путь));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(размер, '\x11'));
        f.close();
        // 0x5A in every byte lets the later check show that a rejected file copies nothing into
        // the record.
        auto м = запись_с_байтом(0x5A);
        try {
            Читать_файл_месяца(путь, *м);
            ADD_FAILURE() << "size " << размер << " accepted";
        } catch (const Ошибка_файла_данных& e) {
            EXPECT_NE(std::string(e.what()).find("Файл данных поврежден"), std::string::npos);
        }
        EXPECT_EQ(м->Количество_сотрудников, 0x5A5A5A5A) << размер;
        // A damaged file is left on disk at its size: the reader neither truncates nor deletes it.
        EXPECT_EQ(QFile(В_путь(путь)).size(), размер);
    }
}

TEST_F(MonthRecord, DefaultsFillEveryEmployeeAndKeepWorkplacesBeyondTwelve) {
    auto м = запись_с_байтом(0xAB);
    тип_Запись_поддержки_каталога п{};
    п.Номер_текущей_группы = 2;
    // Group identifier argument 4 shows up below as group 5 for employees and workplaces, so the
    // written identifier is the argument plus one.
    Первоначальная_инициализация_расписания(*м, п, 2025, 3, 4);

    EXPECT_EQ(м->Количество_дней_месяца, 31);
    EXPECT_EQ(м->Количество_сотрудников, 66);
    EXPECT_EQ(м->Количество_смен, 4);
    EXPECT_EQ(м->Количество_рабочих_мест, 9);
    EXPECT_EQ(м->ФИО_сотрудников[562].str(), "ФИО сотрудника 562");
    EXPECT_EQ(м->Группы_сотрудников[562], 5);
    // Employee 562 gets competence 2 at every one of 72 workplaces, while employee 561 has 1 at
    // workplace 72.
    for (int wp = 1; wp <= 72; ++wp) EXPECT_EQ(м->Матрица_компетентности[wp][562], 2) << wp;
    EXPECT_EQ(м->Матрица_компетентности[72][561], 1);
    for (int d = 1; d <= 31; ++d) EXPECT_EQ(м->Матрица_доступности[562][d], 1) << d;
    EXPECT_EQ(м->Названия_рабочих_мест[12].str(), "Название рабочего места 12");
    EXPECT_EQ(м->Группы_рабочих_мест[12], 5);
    // Workplace 13 keeps its name and group identifier.
    EXPECT_EQ(м->Названия_рабочих_мест[13].length, 0xAB);
    EXPECT_EQ(static_cast<u16>(м->Группы_рабочих_мест[13]), 0xABAB);
    EXPECT_EQ(м->Массив_потребности[13][1][1], 0xABAB);
    EXPECT_EQ(м->Массив_потребности[12][31][4], 1);
    EXPECT_EQ(м->Отметки_измененных_дней[562][31], 1);
    EXPECT_EQ(м->Матрица_номеров_смен[562][31], 0);
    EXPECT_EQ(м->Обязательные_выходные_сотрудников[562], 2);
    EXPECT_EQ(м->Номер_месяца_в_цепочке, 1);
    EXPECT_EQ(м->Счетчик_дней_расписания, 1);
    EXPECT_EQ(м->Пропустить_анализ_штата_и_рабочих_мест, 1);
    EXPECT_EQ(м->Фильтр_кандидатов_по_времени_смены, 1);
    EXPECT_EQ(м->Объединенный_график, 0);
    EXPECT_EQ(м->резерв.байты[0], 0xAB);  // the reserve is never written
    for (int e = 1; e <= 562; ++e) {
        EXPECT_GE(м->Вектор_желательной_смены[e], 1);
        EXPECT_LE(м->Вектор_желательной_смены[e], 4);
    }
    // The current group slot of the support record.
    EXPECT_EQ(п.Продолжительность_НРВ_групп[2], 26);
    // Only the current group's slot (2) of the support record gets a standard working time and
    // shift times. Slot 1 stays at the zero it started with.
    EXPECT_EQ(п.Времена_смен_групп[2].Продолжительность_смены_часы[1], 6);
    EXPECT_EQ(п.Продолжительность_НРВ_групп[1], 0);
}

TEST_F(MonthRecord, DefaultsForLeapFebruaryMarkOnlyItsWeekends) {
    auto м = запись_с_байтом(0xAB);
    тип_Запись_поддержки_каталога п{};
    п.Номер_текущей_группы = 1;
    Первоначальная_инициализация_расписания(*м, п, 2024, 2, 0);
    EXPECT_EQ(м->Количество_дней_месяца, 29);
    for (int d = 1; d <= 29; ++d) {
        const bool выходной = platform::weekday(2024, 2, d) >= 6;
        EXPECT_EQ(м->Вектор_календарных_выходных[d], выходной ? 1 : 0) << d;
    }
    EXPECT_EQ(м->Вектор_календарных_выходных[3], 1);  // Saturday 3 February 2024
    // Days 30 and 31 keep the fill value, so only the 29 days of February 2024 are written.
    EXPECT_EQ(м->Вектор_календарных_выходных[30], 0xABAB);
    EXPECT_EQ(м->Вектор_календарных_выходных[31], 0xABAB);
}

TEST_F(MonthRecord, GlobalDefaultsUseTheGroupIdentifierBase) {
    Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы = 1;
    // With the largest identifier at 3, the global overload gives the new month group 4, one above
    // any existing group.
    Состояние_ядра.Наибольший_идентификатор_группы = 3;
    Первоначальная_инициализация_расписания(2026, 1);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Группы_сотрудников[1], 4);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Группы_рабочих_мест[1], 4);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Продолжительность_НРВ_групп[1], 26);
}

TEST_F(MonthRecord, PlaceholderIsOneComposedEmployeeWorkingShiftOneEveryDay) {
    auto м = запись_с_байтом(0x22);
    // The last argument goes unchanged into the workplace group (6). The employee group stays 0,
    // unlike the plus-one rule of the normal defaults.
    Инициализация_отсутствующего_расписания(*м, 2025, 4, 6);
    EXPECT_EQ(м->Объединенный_график, 1);
    EXPECT_EQ(м->График_составлен, 1);
    EXPECT_EQ(м->Количество_дней_месяца, 30);
    EXPECT_EQ(м->Количество_смен, 1);
    EXPECT_EQ(м->Количество_рабочих_мест, 1);
    EXPECT_EQ(м->Количество_сотрудников, 1);
    EXPECT_TRUE(м->ФИО_сотрудников[1].empty());
    EXPECT_TRUE(м->Названия_рабочих_мест[1].empty());
    EXPECT_EQ(м->Группы_рабочих_мест[1], 6);
    EXPECT_EQ(м->Группы_сотрудников[1], 0);
    for (int d = 1; d <= 30; ++d) EXPECT_EQ(м->Матрица_номеров_смен[1][d], 1) << d;
    EXPECT_EQ(м->Матрица_номеров_смен[2][1], 0);
    // The changed-day marks are set over the full 562 by 31 range, not only the single employee
    // and 30 days.
    EXPECT_EQ(м->Отметки_измененных_дней[562][31], 1);
    EXPECT_EQ(м->Пропустить_анализ_штата_и_рабочих_мест, 0);
    EXPECT_EQ(м->Дни_отпуска, 0x22222222);  // not named: kept
}

TEST_F(MonthRecord, CaptionSuffixAndLock) {
    EXPECT_EQ(Показ_текущего_месяца_и_года(2025, 12), " (Декабрь 2025)");
    Состояние_ядра.Планируемый_год = 2026;
    Состояние_ядра.Планируемый_месяц = 1;
    // Without arguments the suffix comes from the planned year and month in the core state.
    EXPECT_EQ(Показ_текущего_месяца_и_года(), " (Январь 2026)");

    Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен = 1;
    // Locking clears the remembered flag and also raises the modified flag, so the change counts
    // as unsaved.
    Блокировать_составленный_график();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен, 0);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
}

}  // namespace
