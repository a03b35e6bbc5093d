/*
 * Tests the start sequence against a data folder under a test home, with today fixed by
 * `platform::set_today`: a first and later start, a group folder with a journal but no month, a
 * second instance, a damaged support file, another version stamp, keeping the data folder aside,
 * folders owned by root, and opening and closing the main window. Every start reads and writes the
 * shared `Состояние_ядра` and records its dialogs in `диалоги()`, which the tests inspect
 * afterwards. A test that starts the program again must first call
 * `Освободить_единственный_экземпляр()`, because the lock of the earlier start otherwise ends the
 * new start as a second instance. Most tests also call `Сбросить_состояние_связанных_модулей()`.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/data_files.h"
#include "platform/exception_reporter.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

// Every damaged-support-file message must begin with this text followed by a newline (checked as a
// prefix with `rfind(…, 0)`).
const char* const ДАННЫЕ_ПОВРЕЖДЕНЫ =
    "Данные программы повреждены. Программа не может продолжить свою работу и будет закрыта.";

// The started program's single-instance lock and today are undone after each test.
class Startup : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        // The fixed date decides the dated name of the kept-aside folder (".2025-12-15") and makes
        // January 2026 the first month created.
        platform::set_today([] { return platform::Date{2025, 12, 15}; });
    }
    // The default first group's folder inside the data folder, where the month and journal files
    // are checked.
    std::string группа() const { return Папка_данных() + "/Первая группа сотрудников"; }
    static qint64 размер(const std::string& путь) { return QFile(В_путь(путь)).size(); }
    // The texts of every dialog recorded so far, in the order shown; the record is cleared only
    // where a test clears `показы`.
    std::vector<std::string> тексты() { return диалоги().тексты(); }
};

TEST_F(Startup, FirstStartCreatesTheFirstDataSetAndOpensTheNewestMonth) {
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    EXPECT_TRUE(тексты().empty());
    EXPECT_TRUE(QDir(В_путь(data_home() + "/Korvan_Lab")).exists());
    EXPECT_EQ(размер(Путь_к_файлу_поддержки()), 5160);
    // The number file holds a single 4-byte record; the memcpy below reads it in host byte order
    // and expects 999999.
    EXPECT_EQ(размер(Путь_к_файлу_табельных_номеров()), 4);
    QFile номера(В_путь(Путь_к_файлу_табельных_номеров()));
    ASSERT_TRUE(номера.open(QIODevice::ReadOnly));
    i32 номер = 0;
    std::memcpy(&номер, номера.readAll().constData(), 4);
    EXPECT_EQ(номер, 999999);
    EXPECT_EQ(размер(группа() + "/202601.rspdat"), 1105824);
    EXPECT_TRUE(QFile::exists(В_путь(группа() + "/202601.izmdat")));
    EXPECT_EQ(размер(группа() + "/202601.izmdat"), 0);
    // Exactly two files: the month's data and its journal, which starts empty.
    EXPECT_EQ(QDir(В_путь(группа())).entryList(QDir::Files).size(), 2);

    // The newest month is open: the defaults of January 2026.
    EXPECT_EQ(Состояние_ядра.Год_последнего_файла, 2026);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 1);
    EXPECT_EQ(Состояние_ядра.Год_первого_файла, 2026);
    EXPECT_EQ(Состояние_ядра.Месяц_первого_файла, 1);
    EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
    EXPECT_EQ(Состояние_ядра.Последний_месяц_составлен, 0);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_сотрудников, 66);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Количество_дней_месяца, 31);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Вектор_календарных_выходных[3], 1);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Версия_файлов_данных, 20191116u);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Времена_смен_групп[1].Начало_смены_часы[2], 14);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Продолжительность_НРВ_групп[1], 26);

    // A later start changes nothing on disk and opens the same month.
    Освободить_единственный_экземпляр();
    Сбросить_состояние_связанных_модулей();
    // Today moves to March 2026, yet the start still opens January and creates no later month file
    // such as 202604.
    platform::set_today([] { return platform::Date{2026, 3, 2}; });
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    // The planned month is the month read, before any window shows.
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2026);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 1);
    EXPECT_FALSE(QFile::exists(В_путь(группа() + "/202604.rspdat")));
}

// A group folder holding a change journal and no month is given its first
// month at the start; the journal that is there is kept byte for byte.
TEST_F(Startup, TheFirstMonthOfAFolderWithoutMonthsKeepsTheJournalThere) {
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    const std::string журнал = группа() + "/202601.izmdat";
    QByteArray записи;
    // Three 64-byte runs of 'a', 'b' and 'c', 192 bytes in all, so that any rewrite of the journal
    // would show.
    for (int i = 0; i < 3; ++i) записи += QByteArray(64, static_cast<char>('a' + i));
    Записать_байты_файла(журнал, записи);
    ASSERT_TRUE(QFile::remove(В_путь(группа() + "/202601.rspdat")));

    // The first pass creates the missing month and reports it once; the second pass finds the
    // month and must show no dialog.
    for (int запуск = 1; запуск <= 2; ++запуск) {
        SCOPED_TRACE(запуск);
        Освободить_единственный_экземпляр();
        Сбросить_состояние_связанных_модулей();
        диалоги().показы.clear();
        ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
        EXPECT_EQ(Байты_файла(журнал), записи);
        EXPECT_EQ(размер(группа() + "/202601.rspdat"), 1105824);
        // Hidden entries are counted too, so no temporary or leftover file may stand beside the
        // two.
        EXPECT_EQ(QDir(В_путь(группа())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
        if (запуск == 2) {
            EXPECT_TRUE(тексты().empty()) << ::testing::PrintToString(тексты());
            continue;
        }
        ASSERT_EQ(тексты().size(), 1u);
        EXPECT_EQ(тексты()[0], "В папке группы сотрудников «Первая группа сотрудников» нет ни одного файла месяца: " +
                                  группа() +
                                  ". Создан первый месяц группы (01.2026). Журнал изменений этого месяца, который был "
                                  "в папке, оставлен как есть.");
    }
}

TEST_F(Startup, SecondInstanceIsToldTheProgramRuns) {
    QLockFile другой(В_путь(Путь_файла_блокировки_экземпляра()));
    // A second lock on the same lock file stands in for a running program; `tryLock(0)` does not
    // wait.
    ASSERT_TRUE(другой.tryLock(0));
    EXPECT_EQ(Последовательность_запуска(), Итог_запуска::Завершить);
    EXPECT_EQ(тексты(), std::vector<std::string>{"Программа Korvan: Scheduler версия 1.059.4 Vesk x64 уже запущена ..."});
    // The refused start creates no data folder, so the lock is checked before anything is written.
    EXPECT_FALSE(QDir(В_путь(Папка_данных())).exists());
    другой.unlock();
    EXPECT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
}

// What can be wrong with the support file at the start, and what the message says of it.
struct Порча_поддержки {
    const char* имя;
    // Applied to the support file's path after a good first start; a failed ASSERT inside it is
    // caught by `HasFatalFailure` in the test.
    std::function<void(const std::string&)> испортить;
    // A substring the stop message must contain besides the path.
    std::string причина;
    bool права = false;  // a permission case: run as an unprivileged user
};

// Makes gtest print a case by its name instead of its bytes.
void PrintTo(const Порча_поддержки& п, std::ostream* os) { *os << п.имя; }

std::vector<Порча_поддержки> Порчи_поддержки() {
    // Builds a corruption that resizes the file; for example `размер(5161)` grows the 5160-byte
    // file by one byte.
    const auto размер = [](qint64 байт) {
        return [байт](const std::string& путь) { ASSERT_TRUE(QFile(В_путь(путь)).resize(байт)); };
    };
    return {
        {"missing", [](const std::string& путь) { ASSERT_TRUE(QFile::remove(В_путь(путь))); }, "Нет файла: "},
        {"empty", размер(0), "(размер 0 байт вместо 5160)"},
        {"three_bytes", размер(3), "(размер 3 байт вместо 5160)"},
        {"longer", размер(5161), "(размер 5161 байт вместо 5160)"},
        {"folder",
         [](const std::string& путь) {
             ASSERT_TRUE(QFile::remove(В_путь(путь)));
             ASSERT_TRUE(QDir().mkdir(В_путь(путь)));
         },
         "(не обычный файл)"},
        {"fifo",
         [](const std::string& путь) {
             ASSERT_TRUE(QFile::remove(В_путь(путь)));
             ASSERT_EQ(::mkfifo(путь.c_str(), 0600), 0);
         },
         "(не обычный файл)"},
        {"field_out_of_range",
         [](const std::string& путь) {
             // Rewrites a valid record with 200 groups, so the size stays right and only the field
             // check can refuse it.
             тип_Запись_поддержки_каталога п;
             ASSERT_TRUE(Читать_файл_поддержки(путь, п));
             п.Количество_групп = 200;
             Записать_файл_поддержки(путь, п);
         },
         "(Количество_групп = 200)"},
        {"no_permission", [](const std::string& путь) { ASSERT_EQ(::chmod(путь.c_str(), 0), 0); },
         "(нет доступа к файлу)", true},
    };
}

class DamagedSupportFile : public Startup, public ::testing::WithParamInterface<Порча_поддержки> {
protected:
    // What stands at the path, as lstat sees it (a FIFO is never opened).
    static std::string Состояние(const std::string& путь) {
        struct stat св {};
        if (::lstat(путь.c_str(), &св) != 0) return "missing";
        std::string с = std::to_string(св.st_mode) + " " + std::to_string(св.st_size);
        // Bytes are read only from a readable regular file, so the chmod-0 case is not read; mode
        // and size alone describe it.
        if (S_ISREG(св.st_mode) && (св.st_mode & 0400)) с += " " + Байты_файла(путь).toHex().toStdString();
        return с;
    }
};

// The start ends with its message, which names the file and what is wrong
// with it; the file is left as it is.
TEST_P(DamagedSupportFile, TheStartEndsNamingTheFileAndWhatIsWrong) {
    const Порча_поддержки& порча = GetParam();
    if (порча.права && Выполнен_без_прав_root()) return;
    // The first start creates a valid data set to damage; its lock is released so that the second
    // start can run.
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    Освободить_единственный_экземпляр();
    const std::string путь = Путь_к_файлу_поддержки();
    порча.испортить(путь);
    // An ASSERT that fails inside the lambda only returns from the lambda, so the test stops here.
    if (HasFatalFailure()) return;
    const std::string было = Состояние(путь);
    Сбросить_состояние_связанных_модулей();

    EXPECT_EQ(Последовательность_запуска(), Итог_запуска::Завершить);
    ASSERT_EQ(тексты().size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Остановка);
    const std::string текст = тексты()[0];
    EXPECT_EQ(текст.rfind(std::string(ДАННЫЕ_ПОВРЕЖДЕНЫ) + "\n", 0), 0u) << текст;
    EXPECT_NE(текст.find(путь), std::string::npos) << текст;
    EXPECT_NE(текст.find(порча.причина), std::string::npos) << текст;
    // The start neither repaired, replaced nor deleted the damaged file.
    EXPECT_EQ(Состояние(путь), было);
    ::chmod(путь.c_str(), 0644);
}

// Each case is named by `имя`, for example
// `Cases/DamagedSupportFile.TheStartEndsNamingTheFileAndWhatIsWrong/fifo`.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSupportFile, ::testing::ValuesIn(Порчи_поддержки()),
                         [](const ::testing::TestParamInfo<Порча_поддержки>& i) { return i.param.имя; });

// Rewrites only the version stamp and keeps the rest of the read record.
void записать_версию(u32 версия) {
    тип_Запись_поддержки_каталога п;
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), п));
    п.Версия_файлов_данных = версия;
    Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
}

TEST_F(Startup, VersionStamp) {
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    Освободить_единственный_экземпляр();
    const std::string лишний = группа() + "/202603.rspdat";
    // A copy of January as March makes March the newest month, and its presence shows whether the
    // data was deleted.
    ASSERT_TRUE(QFile::copy(В_путь(группа() + "/202601.rspdat"), В_путь(лишний)));

    // Stamp 0 is accepted without a question.
    записать_версию(0);
    EXPECT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    EXPECT_TRUE(тексты().empty());
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 3);
    Освободить_единственный_экземпляр();

    // Another version, "Прервать": the program ends and nothing is deleted.
    записать_версию(20200101);
    // With no answer set, the question ends the start and the March file is left in place.
    EXPECT_EQ(Последовательность_запуска(), Итог_запуска::Завершить);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Вопрос_да_прервать);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Файлы данных были сформированны другой версией программы Korvan: Scheduler. Для удаления имеющихся "
              "данных и формирования новых данных нажмите кнопку \"Да\". Для окончания работы с программой нажмите "
              "кнопку \"Прервать\".");
    EXPECT_TRUE(QFile::exists(В_путь(лишний)));
    Освободить_единственный_экземпляр();

    // "Да": the data folder is made afresh; the old one is kept beside it under
    // the day's date, and the planner is told where.
    диалоги().ответить(1);
    EXPECT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    EXPECT_FALSE(QFile::exists(В_путь(лишний)));
    // The dated copy name is the data folder plus the fixed today from `SetUp`.
    const std::string копия = Папка_данных() + ".2025-12-15";
    EXPECT_TRUE(QFile::exists(В_путь(копия + "/Первая группа сотрудников/202603.rspdat")));
    ASSERT_EQ(диалоги().показы.size(), 3u);
    EXPECT_EQ(диалоги().показы[2].текст, "Прежние данные программы сохранены в папке " + копия);
    // The fresh data set has the default stamp, and January is again the newest month.
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Версия_файлов_данных, 20191116u);
    EXPECT_EQ(Состояние_ядра.Месяц_последнего_файла, 1);
    тип_Запись_поддержки_каталога п;
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), п));
    EXPECT_EQ(п.Версия_файлов_данных, 20191116u);
}

TEST_F(Startup, DataFolderIsKeptAsideOnlyWhereItBelongs) {
    const std::string прежний = std::getenv("XDG_DATA_HOME");
    const QString чужой = В_путь(home() + "/keep.txt");
    QFile f(чужой);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // With the data home set to "/", `Отложить_папку_данных` must throw, and the file in home
    // stays.
    setenv("XDG_DATA_HOME", "/", 1);
    EXPECT_THROW(Отложить_папку_данных(), Сообщенное_исключение);
    setenv("XDG_DATA_HOME", прежний.c_str(), 1);
    EXPECT_TRUE(QFile::exists(чужой));

    QDir().mkpath(В_путь(группа()));
    // With a real data folder, the call moves it to the returned path; the group folder moves
    // along with it.
    const std::string копия = Отложить_папку_данных();
    EXPECT_FALSE(QDir(В_путь(Папка_данных())).exists());
    EXPECT_TRUE(QDir(В_путь(копия) + "/" + QFileInfo(В_путь(группа())).fileName()).exists());
}

// A data folder, or the Korvan_Lab folder that holds it, that is another
// user's (the program once run with sudo leaves them root's): the start ends
// at one stop saying whose it is and who can help, never only that there is
// no access. The data folder is the planner's to be given back; Korvan_Lab is
// called by its name and made accessible (or writable, where the data folder
// is to be made in it) by its owner, never "given back".
TEST_F(Startup, ADataFolderOfAnotherUsersIsRefusedSayingWhoseItIs) {
    // The lambda creates root's folders in the temporary folder: two of mode 0755, and one of mode
    // 0700 that the user cannot enter.
    if (Выполнен_без_прав_root([](const QString& папка) {
            for (const char* имя : {"/данные root", "/Korvan_Lab root"})
                ASSERT_EQ(::mkdir(QFile::encodeName(папка + имя).constData(), 0755), 0);
            ASSERT_EQ(::mkdir(QFile::encodeName(папка + "/Korvan_Lab root закрытая").constData(), 0700), 0);
        }))
        return;
    const QString у_root = QDir::tempPath();
    // Without root's folder there is nothing owned by another user to link to, so the case is
    // skipped.
    if (!QFileInfo::exists(у_root + "/данные root")) GTEST_SKIP() << "run as another user than root";
    const QString лаборатория = В_путь(data_home() + "/Korvan_Lab");
    const std::string КОНЕЦ = ". Программа не может продолжить свою работу и будет закрыта.";
    // The folder of root's stands at the name (through a link: only root could put it there itself).
    const struct {
        const char* что;
        // `чья` is root's folder; `где` is the name in the user's tree where a link to it is put.
        QString чья, где;
        std::string сообщение;
    } случаи[] = {
        {"the data folder", у_root + "/данные root", В_путь(Папка_данных()),
         std::string(ТЕКСТ_ПАПКА_ДАННЫХ_НЕДОСТУПНА) + Папка_данных() +
             " (папка принадлежит другому пользователю («root»), и у программы нет к ней доступа; вернуть эту папку "
             "вам может ее владелец или администратор)" + КОНЕЦ},
        {"the Korvan_Lab folder, with no data folder in it yet", у_root + "/Korvan_Lab root", лаборатория,
         std::string(ТЕКСТ_ЛАБОРАТОРИЯ_НЕДОСТУПНА) + лаборатория.toStdString() +
             " (папка принадлежит другому пользователю («root»), и программе нельзя в нее записывать, а папку данных "
             "нужно создать в ней; сделать ее доступной для записи может ее владелец или администратор)" + КОНЕЦ},
        {"the Korvan_Lab folder that the planner may not enter", у_root + "/Korvan_Lab root закрытая", лаборатория,
         std::string(ТЕКСТ_ЛАБОРАТОРИЯ_НЕДОСТУПНА) + лаборатория.toStdString() +
             " (папка принадлежит другому пользователю («root»), и у программы нет к ней доступа; сделать ее "
             "доступной может ее владелец или администратор)" + КОНЕЦ},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        Освободить_единственный_экземпляр();
        // The lab path is cleared whether it is a link left by the last case or a folder; for the
        // data-folder case the lab must exist to hold the link.
        QFile::remove(лаборатория);
        QDir(лаборатория).removeRecursively();
        if (с.где != лаборатория) ASSERT_TRUE(QDir().mkpath(лаборатория));
        ASSERT_TRUE(QFile::link(с.чья, с.где));
        диалоги().показы.clear();
        EXPECT_EQ(Последовательность_запуска(), Итог_запуска::Завершить);
        EXPECT_EQ(тексты(), std::vector<std::string>{с.сообщение});
        if (!диалоги().показы.empty()) EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Остановка);
        // Root's folder must still be empty, so the start wrote nothing into it; the 0700 folder
        // cannot be listed and is not checked.
        if (QFileInfo(с.чья).isReadable())
            EXPECT_EQ(QDir(с.чья).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }
}

TEST_F(Startup, MainWindowShowAndClose) {
    ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    // After a normal start, showing the window returns false and the planned month is the month
    // that was read.
    EXPECT_FALSE(Показ_главного_окна());
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2026);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 1);

    // A close request is refused while the calendar is open, and accepted once it is closed.
    Состояние_ядра.Календарь_открыт = 1;
    EXPECT_FALSE(Запрос_закрытия_главного_окна());
    Состояние_ядра.Календарь_открыт = 0;
    EXPECT_TRUE(Запрос_закрытия_главного_окна());

    // Nothing unsaved: nothing written.
    Состояние_ядра.Данные_текущей_группы.Дни_отпуска = 14;
    Закрытие_главного_окна();
    Читать_файл_с_данными_текущей_группы(2026, 1);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Дни_отпуска, 28);

    Состояние_ядра.Данные_текущей_группы.Дни_отпуска = 14;
    // With the flags set, closing writes both the month's data and the support record, which both
    // reads below confirm.
    Состояние_ядра.Данные_таблиц_изменены = 1;
    Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи = 333;
    Состояние_ядра.Данные_поддержки_изменены = 1;
    Закрытие_главного_окна();
    Читать_файл_с_данными_текущей_группы(2026, 1);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Дни_отпуска, 14);
    тип_Запись_поддержки_каталога п;
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), п));
    EXPECT_EQ(п.Ширина_панели_помощи, 333);
}

TEST_F(Startup, MergedPseudoGroupOpensOnTheResults) {
    // With the merged pseudo-group current, showing returns true, and the planned month is taken
    // from the newest month's fields (September 2025) with no start needed.
    Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.assign("Объединенный график разных групп");
    Состояние_ядра.Год_последнего_файла = 2025;
    Состояние_ядра.Месяц_последнего_файла = 9;
    EXPECT_TRUE(Показ_главного_окна());
    EXPECT_EQ(Состояние_ядра.Планируемый_год, 2025);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 9);
}

}  // namespace
