/*
 * Checks how the program's checked readers, its start sequence, the archiver and the month writer
 * handle damaged data files. The fixture runs one full start to create a data folder and keeps the
 * intact January month bytes and support record bytes. Each test corrupts a copy and writes it as
 * the newest month (March), as January, or as the support file. The readers must throw
 * Ошибка_файла_данных naming the file and field and leave the target record untouched; a restart
 * must report the damage in one dialog and open an earlier month or end the start; an archive
 * round trip must keep the damaged bytes as they are.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <tuple>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/write.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/control_state.h"
#include "core/core_state.h"
#include "core/personnel_numbers.h"
#include "core/record_validation.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "five_two/five_two_files.h"
#include "platform/exception_reporter.h"
#include "support/test_env.h"

namespace {

// First line of the dialog a start shows when the support record is refused; the test matches it
// as a prefix followed by a newline.
const char* const ДАННЫЕ_ПОВРЕЖДЕНЫ =
    "Данные программы повреждены. Программа не может продолжить свою работу и будет закрыта.";

// Yields an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected contents.
QByteArray содержимое(const std::string& путь) {
    QFile f(В_путь(путь));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates first so the file ends up exactly размер bytes long; the asserts end the current test
// if the open or the full write fails.
void записать_байты(const std::string& путь, const void* данные, std::size_t размер) {
    QFile f(В_путь(путь));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(static_cast<const char*>(данные), static_cast<qint64>(размер)), static_cast<qint64>(размер));
}

// One corruption case: a name for SCOPED_TRACE, a mutation applied in place to the raw record
// bytes, and the field the refusal must name.
struct Случай {
    std::string имя;
    std::function<void(unsigned char* байты)> испортить;
    std::string поле;  // the field the message names; empty: any field
};

// Overlays the bytes with Запись and stores v through the member pointer, cast to the field's
// type, so a value beyond that type, such as INT_MAX in a narrower field, reaches the reader
// already cut to the field's width.
template <typename Запись, typename Поле>
std::function<void(unsigned char*)> значение(Поле Запись::*член, long long v) {
    return [член, v](unsigned char* байты) { reinterpret_cast<Запись*>(байты)->*член = static_cast<Поле>(v); };
}

// A fixed seed makes each random case produce the same bytes on every run; each byte keeps the low
// 8 bits of one draw.
void случайные(unsigned char* байты, std::size_t размер, unsigned seed) {
    std::mt19937 rnd(seed);
    for (std::size_t i = 0; i < размер; ++i) байты[i] = static_cast<unsigned char>(rnd());
}

// Counts at 0, -1, max + 1 and the extremes of their type.
template <typename Запись, typename Поле>
void счетчик(std::vector<Случай>& случаи, const char* имя, Поле Запись::*член, long long наименьший,
             long long наибольший) {
    // Example for Количество_дней_месяца with range 31..31: the candidates are 30, 32, -1, 0,
    // INT_MIN and INT_MAX, and none is in range, so six cases are added.
    for (long long v : {наименьший - 1, наибольший + 1, -1LL, 0LL, static_cast<long long>(INT_MIN),
                        static_cast<long long>(INT_MAX)}) {
        // In-range candidates are dropped; for Количество_групп with range 0..7 the 0 goes, while
        // a duplicate out-of-range value (for range 1..4, 0 appears twice) yields two identical
        // cases.
        if (v >= наименьший && v <= наибольший) continue;
        // The field's name is also the expected field, so the refusal must contain "(name = ".
        случаи.push_back({std::string(имя) + " = " + std::to_string(v), значение(член, v), имя});
    }
}

class DamagedFiles : public KorvanTest {
protected:
    // Fixes today's date so month selection repeats, runs a start that must continue, then
    // releases the single-instance hold so later starts can take it again.
    void SetUp() override {
        KorvanTest::SetUp();
        platform::set_today([] { return platform::Date{2025, 12, 15}; });
        ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
        Освободить_единственный_экземпляр();
        целый_месяц_ = содержимое(январь());
        // The intact month must be exactly one record, so every cast of its buffer to the record
        // type stays inside it.
        ASSERT_EQ(целый_месяц_.size(), static_cast<qsizetype>(sizeof(тип_Данные_группы_на_месяц)));
        целая_поддержка_ = содержимое(Путь_к_файлу_поддержки());
    }
    void TearDown() override {
        // Releases the hold before clearing the fixed date, mirroring SetUp in reverse.
        Освободить_единственный_экземпляр();
        platform::set_today({});
        KorvanTest::TearDown();
    }
    std::string группа() const { return Папка_данных() + "/Первая группа сотрудников"; }
    std::string январь() const { return группа() + "/202601.rspdat"; }
    // The newest month: March (31 days like the January it is made from).
    std::string март() const { return группа() + "/202603.rspdat"; }

    // A fresh start as after a restart of the program.
    Итог_запуска перезапуск() {
        // Order matters: release the hold, reset the state of the linked modules, and clear
        // recorded dialogs, so the dialog count afterwards covers only this start.
        Освободить_единственный_экземпляр();
        Сбросить_состояние_связанных_модулей();
        диалоги().показы.clear();
        return Последовательность_запуска();
    }

    QByteArray целый_месяц_;
    QByteArray целая_поддержка_;
};

// Month cases: each count outside the range the reader is expected to accept, fields that exceed
// their counts, and whole-record patterns; the day count allows only 31 because January's bytes
// are written as March.
std::vector<Случай> случаи_месяца() {
    using М = тип_Данные_группы_на_месяц;
    std::vector<Случай> с;
    счетчик<М>(с, "Количество_дней_месяца", &М::Количество_дней_месяца, 31, 31);
    счетчик<М>(с, "Количество_смен", &М::Количество_смен, 1, 4);
    счетчик<М>(с, "Количество_рабочих_мест", &М::Количество_рабочих_мест, 1, 12);
    счетчик<М>(с, "Количество_сотрудников", &М::Количество_сотрудников, 1, 562);
    счетчик<М>(с, "Количество_обязательных_выходных", &М::Количество_обязательных_выходных, 0, 2);
    счетчик<М>(с, "Максимум_дней_непрерывной_работы", &М::Максимум_дней_непрерывной_работы, 0, 31);
    счетчик<М>(с, "Первый_день_выделения", &М::Первый_день_выделения, 0, 31);
    // Fields against the counts.
    с.push_back({"shift beyond the shift count", [](unsigned char* б) {
                     auto* м = reinterpret_cast<М*>(б);
                     // The shift count is lowered to 2 before cell [5][7] is set to 3, so that
                     // cell is one above the count.
                     м->Количество_смен = 2;
                     м->Матрица_номеров_смен[5][7] = 3;
                 },
                 "Матрица_номеров_смен[5][7]"});
    с.push_back({"seat held by an employee beyond the count", [](unsigned char* б) {
                     auto* м = reinterpret_cast<М*>(б);
                     // An employee number one above the record's own employee count.
                     м->Расстановка_по_рабочим_местам[2][3][1] = static_cast<i16>(м->Количество_сотрудников + 1);
                 },
                 "Расстановка_по_рабочим_местам[2][3][1]"});
    с.push_back({"additional shift beyond the shift numbers",
                 [](unsigned char* б) { reinterpret_cast<М*>(б)->Дополнительная_смена[4][9] = 5; },
                 "Дополнительная_смена[4][9]"});
    с.push_back({"availability code", [](unsigned char* б) { reinterpret_cast<М*>(б)->Матрица_доступности[1][1] = 7; },
                 "Матрица_доступности[1][1]"});
    // The whole-record patterns expect no particular field; any field may be named, with its
    // value.
    с.push_back({"all zero", [](unsigned char* б) { std::memset(б, 0, sizeof(М)); }, ""});
    с.push_back({"all 0xFF", [](unsigned char* б) { std::memset(б, 0xFF, sizeof(М)); }, ""});
    for (unsigned seed : {1u, 2u, 3u})
        с.push_back({"random " + std::to_string(seed), [seed](unsigned char* б) { случайные(б, sizeof(М), seed); },
                     ""});
    return с;
}

void проверить_сообщение(const std::string& текст, const std::string& путь, const std::string& поле) {
    // The message must begin with the fixed text, the file's path in native separators and " ("; a
    // named field must appear as "(field = ", and some " = " value must appear in every case.
    const std::string начало = "Файл данных поврежден: " + QDir::toNativeSeparators(В_путь(путь)).toStdString() + " (";
    EXPECT_EQ(текст.rfind(начало, 0), 0u) << текст;
    if (!поле.empty()) EXPECT_NE(текст.find("(" + поле + " = "), std::string::npos) << текст;
    EXPECT_NE(текст.find(" = "), std::string::npos) << текст;
}

TEST_F(DamagedFiles, DamagedMonthRecordsAreRefusedWithTheFieldNamed) {
    for (const Случай& случай : случаи_месяца()) {
        SCOPED_TRACE(случай.имя);
        QByteArray байты = целый_месяц_;
        случай.испортить(reinterpret_cast<unsigned char*>(байты.data()));
        записать_байты(март(), байты.constData(), static_cast<std::size_t>(байты.size()));

        // The checked reader refuses it and leaves the record as it was.
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        // Filling the target with 0x5A lets the check below show the reader wrote nothing into it
        // before refusing.
        std::memset(м.get(), 0x5A, sizeof *м);
        try {
            Читать_файл_месяца(март(), *м);
            ADD_FAILURE() << "accepted";
        } catch (const Ошибка_файла_данных& e) {
            проверить_сообщение(e.what(), март(), случай.поле);
        }
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(м.get())[1000], 0x5A);

        // Start-up says so and opens the newest month that loads; the damaged file stays.
        ASSERT_EQ(перезапуск(), Итог_запуска::Продолжить);
        ASSERT_EQ(диалоги().показы.size(), 1u);
        const std::string& текст = диалоги().показы[0].текст;
        const std::string начало = "Месяц 03.2026 не может быть открыт.\n";
        ASSERT_EQ(текст.rfind(начало, 0), 0u) << текст;
        проверить_сообщение(текст.substr(начало.size()), март(), случай.поле);
        Показ_главного_окна();
        // January, the newest month that loads, is opened, with its data present rather than the
        // placeholder.
        EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
        EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
        // Marking the data changed and closing the main window forces a save path; the damaged
        // March bytes must survive it unchanged.
        Состояние_ядра.Данные_изменены = 1;
        Закрытие_главного_окна();
        EXPECT_EQ(содержимое(март()), байты);
    }
    // The intact month passes.
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    // The untouched January record passes, so the refusals above come from the mutations and not
    // from the reader.
    EXPECT_TRUE(Читать_файл_месяца(январь(), *м));
}

TEST_F(DamagedFiles, DamagedNewestMonthIsReportedAndTheMonthBeforeOpens) {
    // A newest month of the wrong size.
    записать_байты(март(), целый_месяц_.constData(), 1000);
    const QByteArray байты = содержимое(март());
    ASSERT_EQ(перезапуск(), Итог_запуска::Продолжить);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    // One message: the month that could not open, why, and the month that opened.
    EXPECT_EQ(диалоги().показы[0].текст,
              "Месяц 03.2026 не может быть открыт.\nФайл данных поврежден: " + Путь_для_показа(март()) +
                  " (размер 1000 байт вместо 1105824)\nОткрыт месяц 01.2026; файл пропущенного месяца оставлен как "
                  "есть.");
    // The newest file found stays March although January is the month opened.
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 3);
    Показ_главного_окна();
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2026);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 66);

    // Going to the damaged month shows the placeholder, which is never saved.
    Состояние_ядра.Планируемый_месяц = 3;
    Читать_файл_с_данными_текущей_группы(2026, 3);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 1);
    Состояние_ядра.Данные_изменены = 1;
    Закрытие_главного_окна();
    EXPECT_EQ(содержимое(март()), байты);
}

TEST_F(DamagedFiles, NoMonthLoadsOpensThePlaceholder) {
    // January is the only month here; at 100 bytes no month loads, so the start opens January
    // itself with the placeholder.
    записать_байты(январь(), целый_месяц_.constData(), 100);
    const QByteArray байты = содержимое(январь());
    ASSERT_EQ(перезапуск(), Итог_запуска::Продолжить);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Месяц 01.2026 не может быть открыт.\nФайл данных поврежден: " + Путь_для_показа(январь()) +
                  " (размер 100 байт вместо 1105824)\nОткрыт месяц 01.2026 без его данных: вместо них показана пустая "
                  "заготовка, которая не сохраняется; файл оставлен как есть.");
    Показ_главного_окна();
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 1);
    // The status bar tells the stand-in from the planner's data.
    EXPECT_EQ(Расчет_состояния_управления(Входы_из_глобального_состояния()).строка_состояния_2,
              "   Пустая заготовка, не Ваши данные: файл месяца поврежден");
    // The placeholder month reports its schedule as made.
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.График_составлен, 1);
    EXPECT_EQ(содержимое(январь()), байты);
}

std::vector<Случай> случаи_поддержки() {
    using П = тип_Запись_поддержки_каталога;
    std::vector<Случай> с;
    счетчик<П>(с, "Количество_групп", &П::Количество_групп, 0, 7);
    // The only current group number accepted here is 1.
    счетчик<П>(с, "Номер_текущей_группы", &П::Номер_текущей_группы, 1, 1);
    счетчик<П>(с, "Ширина_панели_помощи", &П::Ширина_панели_помощи, 0, 10000);
    счетчик<П>(с, "Ночное_время_начало_часы", &П::Ночное_время_начало_часы, 0, 23);
    счетчик<П>(с, "Ночное_время_окончание_минуты", &П::Ночное_время_окончание_минуты, 0, 59);
    // Copies at most 40 bytes of текст into group name 1 and sets its length byte to the given
    // length, or to the text's length when none is given.
    auto имя = [](const std::string& текст, int длина = -1) {
        return [текст, длина](unsigned char* б) {
            auto* п = reinterpret_cast<П*>(б);
            std::memcpy(п->Названия_групп[1].bytes, текст.data(), std::min<std::size_t>(текст.size(), 40));
            п->Названия_групп[1].length = static_cast<u8>(длина >= 0 ? длина : static_cast<int>(текст.size()));
        };
    };
    с.push_back({"name ..", имя(".."), "Названия_групп[1]"});
    с.push_back({"name ../../..", имя("../../.."), "Названия_групп[1]"});
    с.push_back({"name with /", имя("a/b"), "Названия_групп[1]"});
    с.push_back({"name with NUL", имя(std::string("a\0b", 3)), "Названия_групп[1]"});
    // Lengths of 41 and 255 point past the 40 bytes the name holds.
    с.push_back({"name of 41", имя(std::string(40, 'x'), 41), "Названия_групп[1]"});
    с.push_back({"name length 255", имя(std::string(40, 'x'), 255), "Названия_групп[1]"});
    с.push_back({"empty name", имя("", 0), "Названия_групп[1]"});
    с.push_back({"current name with ..", [](unsigned char* б) {
                     reinterpret_cast<П*>(б)->Название_текущей_группы.assign("../../../etc");
                 },
                 "Название_текущей_группы"});
    с.push_back({"shift end hour", [](unsigned char* б) {
                     reinterpret_cast<П*>(б)->Времена_смен_групп[3].Окончание_смены_часы[2] = 49;
                 },
                 "Окончание_смены_часы[3][2]"});
    // The test expects an all-zero record to be refused on the current group number and an
    // all-0xFF record on the group count.
    с.push_back({"all zero", [](unsigned char* б) { std::memset(б, 0, sizeof(П)); }, "Номер_текущей_группы"});
    с.push_back({"all 0xFF", [](unsigned char* б) { std::memset(б, 0xFF, sizeof(П)); }, "Количество_групп"});
    for (unsigned seed : {1u, 2u, 3u})
        с.push_back({"random " + std::to_string(seed), [seed](unsigned char* б) { случайные(б, sizeof(П), seed); },
                     ""});
    return с;
}

TEST_F(DamagedFiles, DamagedSupportRecordEndsTheStartWithoutTheVersionQuestion) {
    for (const Случай& случай : случаи_поддержки()) {
        SCOPED_TRACE(случай.имя);
        QByteArray байты = целая_поддержка_;
        случай.испортить(reinterpret_cast<unsigned char*>(байты.data()));
        записать_байты(Путь_к_файлу_поддержки(), байты.constData(), static_cast<std::size_t>(байты.size()));

        тип_Запись_поддержки_каталога п;
        // Filling with 0x5A lets the group count check below show the refused record was never
        // copied into п.
        std::memset(&п, 0x5A, sizeof п);
        try {
            Читать_файл_поддержки(Путь_к_файлу_поддержки(), п);
            ADD_FAILURE() << "accepted";
        } catch (const Ошибка_файла_данных& e) {
            проверить_сообщение(e.what(), Путь_к_файлу_поддержки(), случай.поле);
        }
        EXPECT_EQ(п.Количество_групп, 0x5A5A5A5Au);

        // The start ends, with exactly one dialog text, and asks nothing about versions.
        EXPECT_EQ(перезапуск(), Итог_запуска::Завершить);
        // The start's message, then the file and its damaged field.
        ASSERT_EQ(диалоги().тексты().size(), 1u);
        const std::string текст = диалоги().тексты()[0];
        const std::string начало = std::string(ДАННЫЕ_ПОВРЕЖДЕНЫ) + "\n";
        ASSERT_EQ(текст.rfind(начало, 0), 0u) << текст;
        проверить_сообщение(текст.substr(начало.size()), Путь_к_файлу_поддержки(), случай.поле);
        // The refused support file stays as written, and the January month file is not removed.
        EXPECT_EQ(содержимое(Путь_к_файлу_поддержки()), байты);
        EXPECT_TRUE(QFile::exists(В_путь(январь())));
    }
}

// Each case puts one kind of entry in March's place: a FIFO, a link to /dev/zero, a 3 GB sparse
// file, a folder, and a link to a sound month outside the data folder.
TEST_F(DamagedFiles, OnlyRegularFilesOfTheRightSizeAreRead) {
    // Each one in place of the newest month: refused at once, the month before opens.
    const auto fifo = [&] { ASSERT_EQ(::mkfifo(март().c_str(), 0644), 0) << std::strerror(errno); };
    const auto нули = [&] { ASSERT_EQ(::symlink("/dev/zero", март().c_str()), 0) << std::strerror(errno); };
    const auto разреженный = [&] {
        QFile f(В_путь(март()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(3LL * 1024 * 1024 * 1024));
    };
    const auto папка = [&] { ASSERT_TRUE(QDir().mkpath(В_путь(март()))); };
    // A link is never followed, to a sound month outside the data folder neither.
    const std::string снаружи = home() + "/202603.rspdat";
    const auto ссылка = [&] {
        записать_байты(снаружи, целый_месяц_.constData(), static_cast<std::size_t>(целый_месяц_.size()));
        ASSERT_EQ(::symlink(снаружи.c_str(), март().c_str()), 0) << std::strerror(errno);
    };
    for (const auto& [имя, сделать] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"fifo", fifo}, {"/dev/zero", нули}, {"3 GB sparse", разреженный}, {"folder", папка},
             {"link to a sound month", ссылка}}) {
        SCOPED_TRACE(имя);
        сделать();
        const auto начало = std::chrono::steady_clock::now();
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        // Both the month reader and the record reader must refuse each kind.
        EXPECT_THROW(Читать_файл_месяца(март(), *м), Ошибка_файла_данных);
        EXPECT_THROW(Прочитать_записи(В_путь(март()), 64), Ошибка_файла_данных);
        if (имя != "folder") {
            ASSERT_EQ(перезапуск(), Итог_запуска::Продолжить);
            EXPECT_EQ(диалоги().показы.size(), 1u) << ::testing::PrintToString(диалоги().тексты());
            Показ_главного_окна();
            EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
            EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
        }
        // The whole case must end within 20 seconds, so no reader blocks on the FIFO or reads
        // through the 3 GB or /dev/zero.
        EXPECT_LT(std::chrono::steady_clock::now() - начало, std::chrono::seconds(20));
        // Clears whichever kind was made: removeRecursively removes the folder, QFile::remove
        // removes the FIFO, the links and the sparse file.
        QDir(В_путь(март())).removeRecursively();
        QFile::remove(В_путь(март()));
    }
    // The outside target of the link is left byte for byte.
    EXPECT_EQ(содержимое(снаружи), целый_месяц_);
}

// Every damaged data folder that the start opens is archived and restored as
// it was: the damaged file goes in as it is, named by the archive and by the
// restore, and the next start reports it as it does any damaged file. Only a
// FIFO under a month's name refuses the archive, naming it; a file larger
// than any month is left out and named.
TEST_F(DamagedFiles, EveryDamagedFolderTheStartOpensIsArchivedAndRestoredNamingTheDamagedFile) {
    Настройки_архива настройки;
    настройки.проверка_модуля = Проверка_файлов_графика_52();
    const QString папка = QString::fromStdString(Папка_данных());
    const std::string том = home() + "/volume";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(том)));
    const std::string архив = Имя_архивного_файла_тома(том);
    // Восстановлен: archived and restored, naming the file; Отказ: refused, no archive left;
    // Без_файла: archived, the file left out and named.
    enum class Итог { Восстановлен, Отказ, Без_файла };
    // `файл`: the file named by the archive (and the restore).
    auto туда_и_обратно = [&](const std::string& что, Итог ожидание, const std::string& файл,
                              std::size_t сообщений = 0) {
        SCOPED_TRACE(что);
        QFile::remove(QString::fromStdString(архив));
        диалоги().показы.clear();
        // As the archive window does: a missing or damaged number file is made again first.
        Восстановить_поврежденный_файл_табельных_номеров();
        const auto итог = Архивировать_папку(Папка_данных(), архив, настройки);
        EXPECT_EQ(диалоги().показы.size(), сообщений) << ::testing::PrintToString(диалоги().тексты());
        if (ожидание == Итог::Отказ) {
            EXPECT_FALSE(итог.успех);
            EXPECT_TRUE(итог.данные_не_восстановятся);
            EXPECT_NE(итог.ошибка.find(файл), std::string::npos) << итог.ошибка;
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(архив)));
            return;
        }
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        EXPECT_NE(итог.замечание.find(файл), std::string::npos) << итог.замечание;
        // The left-out file is removed before the snapshot, so the snapshot holds only what the
        // archive can bring back.
        if (ожидание == Итог::Без_файла) ASSERT_TRUE(QFile::remove(папка + "/" + QString::fromStdString(файл)));
        const auto до = Снимок_папки(папка);
        const auto восстановление = Восстановить_папку(архив, Папка_данных(), настройки);
        EXPECT_TRUE(восстановление.успех) << восстановление.ошибка;
        if (ожидание == Итог::Восстановлен)
            EXPECT_NE(восстановление.замечание.find(файл), std::string::npos) << восстановление.замечание;
        EXPECT_EQ(Снимок_папки(папка), до);
    };
    const std::string месяц_марта = "Первая группа сотрудников/202603.rspdat";
    // With an empty файл every find succeeds at position 0, so only success and the equal snapshot
    // are checked.
    туда_и_обратно("intact", Итог::Восстановлен, "");
    // Removing the personnel-number file makes the remake before archiving show one dialog and
    // leave the file in place.
    ASSERT_TRUE(QFile::remove(В_путь(Путь_к_файлу_табельных_номеров())));
    туда_и_обратно("no personnel-number file: made again, told once", Итог::Восстановлен, "", 1);
    EXPECT_TRUE(QFile::exists(В_путь(Путь_к_файлу_табельных_номеров())));
    for (const Случай& случай : случаи_месяца()) {
        QByteArray байты = целый_месяц_;
        случай.испортить(reinterpret_cast<unsigned char*>(байты.data()));
        записать_байты(март(), байты.constData(), static_cast<std::size_t>(байты.size()));
        // Every month case must be named by the archive by its path and " (" and restored with its
        // damaged bytes.
        туда_и_обратно(случай.имя, Итог::Восстановлен, месяц_марта + " (");
    }
    записать_байты(март(), целый_месяц_.constData(), 1000);
    туда_и_обратно("a newest month of 1000 bytes", Итог::Восстановлен, месяц_марта + " (размер 1000 байт вместо");
    // The next start reports it as it reports any damaged month, and opens the month before.
    ASSERT_EQ(перезапуск(), Итог_запуска::Продолжить);
    const auto тексты = диалоги().тексты();
    EXPECT_TRUE(std::any_of(тексты.begin(), тексты.end(), [&](const std::string& т) {
        return т.find("202603.rspdat (размер 1000 байт вместо") != std::string::npos;
    })) << ::testing::PrintToString(тексты);
    // March is removed first because mkfifo and mkpath need the name free.
    QFile::remove(В_путь(март()));
    const auto fifo = [&] { ASSERT_EQ(::mkfifo(март().c_str(), 0644), 0) << std::strerror(errno); };
    const auto разреженный = [&] {
        QFile f(В_путь(март()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(3LL * 1024 * 1024 * 1024));
    };
    const auto каталог = [&] { ASSERT_TRUE(QDir().mkpath(В_путь(март()))); };
    // A folder of a month's name is no month, to the start and to the restore alike.
    for (const auto& [имя, сделать, ожидание, файл] :
         std::vector<std::tuple<std::string, std::function<void()>, Итог, std::string>>{
             {"fifo", fifo, Итог::Отказ, месяц_марта},
             {"3 GB sparse", разреженный, Итог::Без_файла, месяц_марта},
             {"folder", каталог, Итог::Восстановлен, ""}}) {
        сделать();
        туда_и_обратно(имя, ожидание, файл);
        QDir(В_путь(март())).removeRecursively();
        QFile::remove(В_путь(март()));
    }
    // With March gone and January at 100 bytes no month loads, and the archive still names
    // January's damaged file.
    записать_байты(январь(), целый_месяц_.constData(), 100);
    туда_и_обратно("no month loads", Итог::Восстановлен, "Первая группа сотрудников/202601.rspdat (размер 100 байт");
}

TEST_F(DamagedFiles, MonthNamesBefore2019AreNoMonthsAndEveryLaterYearHasThem) {
    for (const char* имя : {"/000001.rspdat", "/201812.rspdat", "/203001.rspdat", "/999912.rspdat"})
        ASSERT_TRUE(QFile::copy(В_путь(январь()), В_путь(группа() + имя)));
    // Names before 201901 are dropped; the rest come back as numbers in ascending order, 999912
    // included.
    EXPECT_EQ(Месяцы_папки_группы(группа()), (std::vector<int>{202601, 203001, 999912}));
}

// The month is saved over the old one on a disk that is full: the system's
// reason is reported and the old file is left byte for byte.
TEST_F(DamagedFiles, SaveOnAFullDiskReportsTheSystemsReason) {
    const std::string папка = home() + "/full";
    ASSERT_TRUE(QDir().mkpath(В_путь(папка)));
    // Only root can mount the 2 MB tmpfs; for any other user, or if the mount fails, смонтирован
    // stays false.
    const bool смонтирован = ::geteuid() == 0 && ::mount("tmpfs", папка.c_str(), "tmpfs", 0, "size=2m") == 0;
    const std::string путь = папка + "/202601.rspdat";
    записать_байты(путь, целый_месяц_.constData(), static_cast<std::size_t>(целый_месяц_.size()));
    if (смонтирован) {
        // Fill what is left.
        QFile заполнитель(В_путь(папка + "/filler"));
        ASSERT_TRUE(заполнитель.open(QIODevice::WriteOnly));
        const QByteArray мегабайт(1024 * 1024, 'x');
        // Writes 1 MB at a time until a write or flush fails, leaving the tmpfs full.
        while (заполнитель.write(мегабайт) > 0 && заполнитель.flush()) {
        }
    }
    // No mount here: the writer finds the disk full for this file.
    std::optional<Полный_диск_для_файла> полный_диск;
    if (!смонтирован) полный_диск.emplace(путь);
    auto новый = std::make_unique<тип_Данные_группы_на_месяц>();
    std::memcpy(новый.get(), целый_месяц_.constData(), sizeof *новый);
    // The new record differs from the old one, so any bytes written over the old file would show
    // in the comparison below.
    новый->Дни_отпуска = 14;
    try {
        Записать_файл_месяца(путь, *новый);
        ADD_FAILURE() << "a save on a full disk succeeded";
    } catch (const Ошибка_файла_данных& e) {
        const std::string текст = e.what();
        // The refusal must contain the file and the system's reason as
        // Файл_и_причина_полного_диска gives them.
        EXPECT_NE(текст.find(Файл_и_причина_полного_диска(путь)), std::string::npos) << текст;
    }
    EXPECT_EQ(содержимое(путь), целый_месяц_);
    if (смонтирован) {
        // The failed save leaves no temporary file beside the month before the tmpfs is unmounted.
        EXPECT_FALSE(QFile::exists(В_путь(Временный_файл(В_путь(путь)).toStdString())));
        ::umount(папка.c_str());
    }
}

}  // namespace
