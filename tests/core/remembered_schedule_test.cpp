/*
 * Tests remembering a composed schedule and recalling it. Remembering writes a copy of the open
 * month's record and a copy of its change journal into the group folder, then sets the remembered
 * mark. Recalling puts both back byte for byte, marks the data changed and goes to the results
 * through the given callback. A recall refuses, with one dialog, when a copy is missing, damaged
 * or of another month. Remembering is refused for a damaged journal, and a failed write never
 * leaves a new schedule copy next to an old journal copy.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <memory>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "core/remembered_schedule.h"
#include "core/support_defaults.h"
#include "support/test_env.h"

namespace {

// A file that cannot be opened reads as a non-empty marker, so an empty result always means an
// existing file of zero bytes.
QByteArray Байты(const std::string& путь) {
    QFile f(В_путь(путь));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<нет файла>");
}

// Truncate makes the file exactly these bytes; the tests use this to shorten or damage copies.
void Записать_байты(const std::string& путь, const QByteArray& байты) {
    QFile f(В_путь(путь));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(байты);
}

// Every byte of the record is set to the mark, so records 1, 2, 3 and 5 differ byte for byte.
тип_Запись_журнала_изменений Запись(u8 метка) {
    тип_Запись_журнала_изменений з;
    std::memset(&з, метка, sizeof з);
    return з;
}

// The open month (March 2025) of a composed schedule with a journal of two records.
class RememberedSchedule : public KorvanTest {
public:
    // Builds March 2025 as a composed month with 7 employees, 31 days and chain number 3. Its
    // journal holds records 1 and 2, and the group folder exists for the copies.
    void SetUp() override {
        KorvanTest::SetUp();
        Заполнить_запись_поддержки_по_умолчанию(Состояние_ядра.Запись_поддержки_каталога, 0);
        папка = Папка_текущей_группы();
        QDir().mkpath(В_путь(папка));
        Состояние_ядра.Планируемый_год = 2025;
        Состояние_ядра.Планируемый_месяц = 3;
        auto& м = Состояние_ядра.Данные_текущей_группы;
        // A whole month: the reader takes only records whose fields are in range.
        Первоначальная_инициализация_расписания(м, Состояние_ядра.Запись_поддержки_каталога, 2025, 3, 0);
        м.График_составлен = 1;
        м.Количество_сотрудников = 7;
        м.Количество_дней_месяца = 31;
        м.Номер_месяца_в_цепочке = 3;
        // Replaces the month's journal with exactly these records.
        Переписать_журнал_изменений(2025, 3, {Запись(1), Запись(2)});
    }
    std::string журнал() const { return Путь_к_журналу_изменений(папка, 2025, 3); }
    std::string копия_графика() const { return Путь_к_запомненному_графику(папка); }
    std::string копия_журнала() const { return Путь_к_запомненному_журналу(папка); }
    std::unique_ptr<тип_Данные_группы_на_месяц> снимок() const {
        return std::make_unique<тип_Данные_группы_на_месяц>(Состояние_ядра.Данные_текущей_группы);
    }
    // memcmp compares every byte of the record, so a recall passes only if it restores the exact
    // bytes, not merely equal fields.
    static bool как_снимок(const тип_Данные_группы_на_месяц& с) {
        return std::memcmp(&с, &Состояние_ядра.Данные_текущей_группы, sizeof с) == 0;
    }
    // The callback counts the moves to the results: once on success, never on a refusal.
    bool вспомнить() {
        return Вспомнить_составленный_грфик([this] { ++переходов_на_результаты; });
    }

    std::string папка;
    int переходов_на_результаты = 0;
};

TEST_F(RememberedSchedule, RememberThenRecallRestoresRecordAndJournalByteForByte) {
    // The flag is cleared first, so seeing 1 below shows that remembering sets it.
    Состояние_ядра.Данные_изменены = 0;
    ASSERT_TRUE(Запомнить_составленный_график());
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен, 1);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1) << "the mark is saved with the month";
    EXPECT_EQ(копия_графика(), папка + "/Zapomnenniy_grafik.rspdatzap");
    EXPECT_EQ(копия_журнала(), папка + "/Zapomnenniy_girnal.izmdatzap");
    EXPECT_EQ(Байты(копия_журнала()), Байты(журнал()));
    // Two records make a 128-byte copy, 64 bytes each.
    EXPECT_EQ(Байты(копия_журнала()).size(), 2 * 64);
    const auto запомненный = снимок();
    const QByteArray журнал_запомненный = Байты(журнал());
    // The schedule copy holds the raw bytes of the month record as it stood when remembered.
    EXPECT_EQ(Байты(копия_графика()),
              QByteArray(reinterpret_cast<const char*>(запомненный.get()), sizeof *запомненный));

    // Edits after the remember: the record and the journal change.
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 9;
    // Clears the remembered mark, as the next check shows, like any edit after a remember.
    Блокировать_составленный_график();
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен, 0);
    Добавить_запись_журнала_изменений(2025, 3, Запись(3));
    Состояние_ядра.Данные_изменены = 0;
    // Another tab is made current so that the check below shows the recall switching to "С
    // номерами смен".
    Состояние_ядра.Название_текущей_вкладки = "Время работы организации";

    ASSERT_TRUE(вспомнить());
    // The employee count is back at 7, and the whole record equals the snapshot.
    EXPECT_TRUE(как_снимок(*запомненный));
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен, 1);
    EXPECT_EQ(Байты(журнал()), журнал_запомненный);
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 1);
    EXPECT_EQ(переходов_на_результаты, 1);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "С номерами смен");
    EXPECT_EQ(Состояние_ядра.Запомненный_график_восстановлен, 1);
    EXPECT_TRUE(диалоги().показы.empty());
}

TEST_F(RememberedSchedule, MonthWithoutJournalIsRememberedWithAnEmptyOne) {
    // With no journal, remembering writes an empty copy, and recalling leaves the journal existing
    // with zero bytes; Байты would return the marker for a missing file.
    Удалить_файл_журнала_изменений(2025, 3);
    ASSERT_TRUE(Запомнить_составленный_график());
    EXPECT_TRUE(QFile::exists(В_путь(копия_журнала())));
    EXPECT_EQ(Байты(копия_журнала()).size(), 0);
    ASSERT_TRUE(вспомнить());
    EXPECT_TRUE(Байты(журнал()).isEmpty());
}

// Every refused recall touches neither the month's journal nor its record; a
// copy that is missing or of another month only takes the remembered mark away.
TEST_F(RememberedSchedule, RefusedRecallChangesNothing) {
    // Each case damages something after a remember and gives the one dialog expected, its kind and
    // text prefix, and the mark expected afterwards: 1 where a copy is damaged, 0 otherwise.
    struct Случай {
        const char* что;
        std::function<void(RememberedSchedule&)> испортить;
        Вид_диалога вид;
        std::string начало_текста;
        u8 метка_после;
    };
    const std::vector<Случай> случаи = {
        {"no journal copy", [](auto& т) { QFile::remove(В_путь(т.копия_журнала())); }, Вид_диалога::Простое_сообщение,
         "Отсутствует файл с запомненным журналом изменений графика.", 0},
        {"no schedule copy", [](auto& т) { QFile::remove(В_путь(т.копия_графика())); }, Вид_диалога::Простое_сообщение,
         "Отсутствует файл с запомненным расписанием.", 0},
        {"short schedule copy", [](auto& т) { Записать_байты(т.копия_графика(), Байты(т.копия_графика()).left(1000)); },
         Вид_диалога::Сообщение_об_ошибке, "Запомненный график поврежден и не может быть восстановлен.", 1},
        {"journal copy of a broken record",
         [](auto& т) { Записать_байты(т.копия_журнала(), Байты(т.копия_журнала()) + "xyz"); },
         Вид_диалога::Сообщение_об_ошибке, "Запомненный график поврежден и не может быть восстановлен.", 1},
        {"copy of another month", [](auto&) { Состояние_ядра.Данные_текущей_группы.Номер_месяца_в_цепочке = 4; },
         Вид_диалога::Простое_сообщение, "Запомненный график относится к другому месяцу и не может быть восстановлен.",
         0},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        // Resets the count and the chain number, which the previous case changed (to 8, and to 4
        // in the other-month case).
        Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 7;
        Состояние_ядра.Данные_текущей_группы.Номер_месяца_в_цепочке = 3;
        ASSERT_TRUE(Запомнить_составленный_график());
        // The month moved on after the remember, without an edit that clears the mark.
        Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 8;
        Переписать_журнал_изменений(2025, 3, {Запись(5)});
        с.испортить(*this);
        const auto до = снимок();
        const QByteArray журнал_до = Байты(журнал());
        // Cleared so that exactly the dialog of this recall is counted.
        диалоги().показы.clear();
        Состояние_ядра.Данные_изменены = 0;

        // In the journal-copy case, 128 + 3 = 131 bytes is not a whole number of 64-byte records,
        // so the copy is refused as damaged.
        EXPECT_FALSE(вспомнить());
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].вид, с.вид);
        // rfind with position 0 returns 0 only when the text starts with the prefix.
        EXPECT_EQ(диалоги().показы[0].текст.rfind(с.начало_текста, 0), 0u) << диалоги().показы[0].текст;
        EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен, с.метка_после);
        // The snapshot was taken with the mark at 1, so the mark is put back before comparing; the
        // check then covers only the rest of the record.
        Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен = 1;
        EXPECT_TRUE(как_снимок(*до));
        EXPECT_EQ(Байты(журнал()), журнал_до);
        EXPECT_EQ(Состояние_ядра.Запомненный_график_восстановлен, 0);
        EXPECT_EQ(переходов_на_результаты, 0);
    }
}

// A 100-byte journal is not a whole number of 64-byte records; remembering refuses and writes
// neither copy.
TEST_F(RememberedSchedule, DamagedMonthJournalIsNotRemembered) {
    Записать_байты(журнал(), QByteArray(100, 'x'));
    EXPECT_FALSE(Запомнить_составленный_график());
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст.rfind("Журнал изменений графика поврежден. Текущий составленный график не запомнен.", 0), 0u);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен, 0);
    EXPECT_FALSE(QFile::exists(В_путь(копия_графика())));
    EXPECT_FALSE(QFile::exists(В_путь(копия_журнала())));
}

// The disk fails while the remembered files are written.
class Сбой_на_файле : public Писатель_файлов {
public:
    // Throws a disk error when the path ends with the given suffix and otherwise writes as the
    // base writer does. Matching on the ".tmp" suffixes reaches the temporary file that each copy
    // is written through.
    explicit Сбой_на_файле(QString конец) : конец_(std::move(конец)) {}
    void записать(const QString& путь, const QByteArray& данные) override {
        if (путь.endsWith(конец_)) throw Ошибка_файла_данных("Нет места на диске");
        Писатель_файлов::записать(путь, данные);
    }

private:
    QString конец_;
};

TEST_F(RememberedSchedule, FailedRememberNeverLeavesAMixedPair) {
    ASSERT_TRUE(Запомнить_составленный_график());
    const QByteArray старый_график = Байты(копия_графика());
    const QByteArray старый_журнал = Байты(копия_журнала());
    Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = 8;

    // The schedule cannot be written: the old pair and the mark stay.
    Установить_писатель_файлов(std::make_shared<Сбой_на_файле>(".rspdatzap.tmp"));
    EXPECT_FALSE(Запомнить_составленный_график());
    EXPECT_EQ(Байты(копия_графика()), старый_график);
    EXPECT_EQ(Байты(копия_журнала()), старый_журнал);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен, 1);

    // The journal cannot be written after the new schedule was: the schedule goes.
    Установить_писатель_файлов(std::make_shared<Сбой_на_файле>(".izmdatzap.tmp"));
    EXPECT_FALSE(Запомнить_составленный_график());
    // Drops the failing writer before the checks that follow.
    Установить_писатель_файлов(nullptr);
    EXPECT_FALSE(QFile::exists(В_путь(копия_графика())));
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Составленный_график_запомнен, 0);
    // One error dialog for each of the two failed remembers.
    ASSERT_EQ(диалоги().показы.size(), 2u);
    for (const auto& п : диалоги().показы) {
        EXPECT_EQ(п.вид, Вид_диалога::Сообщение_об_ошибке);
        EXPECT_EQ(п.текст.rfind("Не удалось запомнить текущий составленный график.", 0), 0u);
    }
}

// Both actions only show a plain message; the texts are checked word for word.
TEST_F(RememberedSchedule, UndoAndRedoOnlySayTheyAreNotConnected) {
    Модуль_действия_отменить();
    Модуль_действия_вернуть();
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Простое_сообщение);
    EXPECT_EQ(диалоги().тексты(), (std::vector<std::string>{"Функция отменить еще не подключена ...",
                                                           "Функция ветнуть еще не подключена ..."}));
}

}  // namespace
