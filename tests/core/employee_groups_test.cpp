/*
 * Tests adding, choosing, renaming and deleting employee groups, checking both the shared core
 * state and the data folder on disk. Each test starts from a fixture that has launched the program
 * on a fixed date with one group and counts the main window's refresh callbacks. Ordinary groups
 * are added through the public entry point. The merged pseudo-group is planted straight into the
 * support record and written out, so slot shifts, the slot limit and merged-cell bookkeeping can
 * be checked in memory and again after re-reading the support file. A writer that fails by
 * file-name suffix, an injected folder-look error, closed permissions and mounts drive the failure
 * paths; the permission and mount cases skip where the environment cannot set them up.
 */
#include "core/employee_groups.h"
#include "core/group_journal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <memory>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "core/backup/write.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/file_names.h"
#include "core/merged_table.h"
#include "core/month_defaults.h"
#include "core/startup_sequence.h"
#include "platform/clock.h"
#include "support/test_env.h"

namespace {

// Name the tests expect for the group in slot 1 after startup; it appears in dialog texts and in
// its folder's path.
const std::string ПЕРВАЯ = "Первая группа сотрудников";
// Reserved name of the merged pseudo-group; the name check refuses it for both adding and
// renaming.
const std::string ОБЪЕДИНЕННАЯ = "Объединенный график разных групп";

// Checks the path after conversion by В_путь, so it answers for the file or folder the program
// itself would use.
bool Есть(const std::string& путь) { return QFileInfo::exists(В_путь(путь)); }

// Re-reads the support file into a fresh record, so a test sees what was persisted rather than
// only what is in memory. A failed read is a non-fatal failure, and the record is returned anyway.
std::unique_ptr<тип_Запись_поддержки_каталога> Файл_поддержки_с_диска() {
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    EXPECT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), *п));
    return п;
}

// Fails the write of every file whose name ends so.
class Сбой_записи : public Писатель_файлов {
public:
    // Matching is by suffix alone. ".rspdat.tmp" therefore also matches "Support_file.rspdat.tmp",
    // so that suffix fails the support file's temporary write as well as a month file's.
    explicit Сбой_записи(QString конец) : конец_(std::move(конец)) {}
    // Throws before delegating, so nothing at all is written for a matching path; every other path
    // goes through the base writer unchanged.
    void записать(const QString& путь, const QByteArray& данные) override {
        if (путь.endsWith(конец_)) throw Ошибка_файла_данных("Нет места на диске");
        Писатель_файлов::записать(путь, данные);
    }

private:
    QString конец_;
};

// Fixture shared by every test here, including the parameterised mount suite that derives from it.
class EmployeeGroups : public KorvanStartedTest {
protected:
    // Base setup runs first so that Запустить works on a started environment. The two counters let
    // tests assert how often the window was told to show its first pages or its results.
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2026, 2, 10);  // the first group's first month: March 2026
        окно.на_первые_страницы = [this] { ++на_первые; };
        окно.на_результаты = [this] { ++на_результаты; };
    }
    // The failing writer is dropped before base teardown so it cannot disturb teardown's own file
    // work or leak into the next test.
    void TearDown() override {
        Установить_писатель_файлов(nullptr);
        KorvanStartedTest::TearDown();
    }
    // ASSERT in a void helper ends only this helper on failure; the calling test goes on, which is
    // why callers check counts and paths afterwards.
    void Добавить(const std::string& название) {
        ASSERT_TRUE(Можно_добавить_группу());
        ASSERT_TRUE(Добавить_группу_сотрудников(название, окно)) << название;
    }
    // The merged pseudo-group in the next slot, formed for the open month.
    void Добавить_объединенную(std::vector<int> участники) {
        // The count is raised first and the new count is the slot, so slots start at 1 and the
        // merged group lands after every ordinary one. With two groups, the count becomes 3 and
        // the merged group takes slot 3.
        auto& п = Состояние_ядра.Запись_поддержки_каталога;
        const int слот = static_cast<int>(++п.Количество_групп);
        п.Названия_групп[слот].assign(ОБЪЕДИНЕННАЯ);
        // Identifier 0 sets the merged pseudo-group apart from ordinary groups, whose identifiers
        // are nonzero in these tests.
        п.Идентификаторы_групп[слот] = 0;
        ASSERT_TRUE(QDir().mkpath(В_путь(Папка_группы(ОБЪЕДИНЕННАЯ))));
        auto* ячейка =
            Ячейка_объединенного_графика(п, Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
        // Only the cell of the currently planned month is marked formed; other months stay
        // unformed, which the grid-rows test relies on.
        ячейка->Сформирован = 1;
        // Each participant is recorded by its identifier at that slot, not by a flag. Deletion
        // tests later check that these identifiers move with their slots.
        for (int g : участники) ячейка->Участвует_группа[g] = п.Идентификаторы_групп[g];
        // Written to disk so a later read of the support file, or a restart, sees the same record
        // as memory.
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
    }
    // Returns an empty string when no dialog has been shown, so comparisons never read past an
    // empty list.
    std::string последний_текст() { return диалоги().показы.empty() ? "" : диалоги().показы.back().текст; }

    // Handed to add, select and delete so they can call back into the window; SetUp points its
    // callbacks at the counters below.
    Действия_главного_окна окно;
    int на_первые = 0;
    int на_результаты = 0;
};

// "Склад" is added first so the duplicate case has a name to collide with; the group count is then
// 2.
TEST_F(EmployeeGroups, NamesAreCheckedWholeOnConfirm) {
    Добавить("Склад");
    const std::string символы =
        "Название группы сотрудников может содержать только русские буквы (кроме «Ё»), латинские буквы, цифры, "
        "пробел и знак подчеркивания.";
    struct Случай {
        std::string введено;
        Цель_названия цель;
        std::string ошибка;
        std::string название;
    };
    // Expected outcomes show the order the check uses. Input is trimmed before every other test: "
    // Касса 2_b  " becomes "Касса 2_b", a leading space does not get past the reserved merged
    // name, and ПЕРВАЯ plus a space still collides. Length is counted in characters, not bytes.
    // Forty 'x' pass and forty-one fail, and "Я" plus 39 'x' passes as 40 characters even though
    // it is 41 bytes in UTF-8.
    const Случай случаи[] = {
        {"Ёлка", Цель_названия::Добавление, символы, ""},
        {"ёлка", Цель_названия::Добавление, символы, ""},
        {"a/b", Цель_названия::Добавление, символы, ""},
        {"..", Цель_названия::Добавление, символы, ""},
        {"Смена\tночь", Цель_названия::Добавление, символы, ""},
        {"   ", Цель_названия::Добавление, "Название группы сотрудников не может быть пустым.", ""},
        {"  Касса 2_b  ", Цель_названия::Добавление, "", "Касса 2_b"},
        {std::string(40, 'x'), Цель_названия::Добавление, "", std::string(40, 'x')},
        {std::string(41, 'x'), Цель_названия::Добавление,
         "Название группы сотрудников не может быть длиннее 40 символов.", ""},
        {"Я" + std::string(39, 'x'), Цель_названия::Изменение, "", "Я" + std::string(39, 'x')},
        {ОБЪЕДИНЕННАЯ, Цель_названия::Добавление,
         "Запрещено самостоятельно добалвять группу с названием: «Объединенный график разных групп».", ""},
        {" " + ОБЪЕДИНЕННАЯ, Цель_названия::Изменение,
         "Запрещено самостоятельно изменять название группы сотрудников на название: «Объединенный график разных "
         "групп».",
         ""},
        {"Склад", Цель_названия::Добавление, "Группа сотрудников с таким названием уже есть.", ""},
        {ПЕРВАЯ + " ", Цель_названия::Изменение, "Группа сотрудников с таким названием уже есть.", ""},
        {"Grafik_52", Цель_названия::Добавление,
         "Название «Grafik_52» занято файлами графика 7[2]. Выберите другое название группы сотрудников.", ""},
    };
    // The check runs on the live support record, so the duplicate cases see the groups added
    // above.
    for (const auto& с : случаи) {
        const auto итог = Проверить_название_группы(с.введено, с.цель, Состояние_ядра.Запись_поддержки_каталога);
        EXPECT_EQ(итог.ошибка, с.ошибка) << с.введено;
        // The cleaned name is compared only for accepted input; for refused input only the error
        // text is fixed.
        if (с.ошибка.empty()) {
            EXPECT_EQ(итог.название, с.название);
        }
    }
    // Per-character rule checked apart from whole names: Cyrillic except Ё and ё, Latin letters,
    // digits, space and underscore. Other Cyrillic letters such as Ї are refused along with
    // punctuation and tab.
    for (char32_t с : {U'А', U'я', U'Z', U'z', U'0', U' ', U'_'}) EXPECT_TRUE(Символ_названия_группы_допустим(с));
    for (char32_t с : {U'Ё', U'ё', U'.', U'/', U'\\', U'-', U'\t', U'Ї'}) EXPECT_FALSE(Символ_названия_группы_допустим(с));

    // A refused name changes nothing.
    EXPECT_FALSE(Добавить_группу_сотрудников("a/b", окно));
    // The refusal is shown to the planner through a dialog as well as being returned.
    EXPECT_EQ(последний_текст(), символы);
    // Still the first group and "Склад": the refused add left the record unchanged.
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 2u);
}

// The chosen group's folder went while the program ran: it is made again with
// a first month and the planner told; a file in its place is kept aside.
TEST_F(EmployeeGroups, ChoosingAGroupWhoseFolderWentMakesItAgain) {
    // Adding makes "Вторая" current, so choosing group 1 is a real switch on the first pass.
    Добавить("Вторая");
    // Runs twice: once with the folder simply gone, once with a plain file standing at the
    // folder's path.
    for (const bool файл : {false, true}) {
        SCOPED_TRACE(файл ? "a file in its place" : "missing");
        ASSERT_TRUE(QDir(В_путь(Папка_группы(ПЕРВАЯ))).removeRecursively());
        // Puts an ordinary file where the folder was, so the recreation must first move that file
        // out of the way.
        if (файл) Записать_байты_файла(Папка_группы(ПЕРВАЯ), "x");
        // On the second pass group 1 is already current from the first pass, and choosing the
        // current group is refused, so the test switches away first.
        if (Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы == 1)
            ASSERT_TRUE(Выбрать_текущую_группу(2, окно));
        диалоги().показы.clear();
        ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
        // Exactly one dialog is shown, and it names the folder's path.
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_NE(последний_текст().find(Папка_группы(ПЕРВАЯ)), std::string::npos) << последний_текст();
        // The recreated folder holds only one month, March 2026, the first month set by the
        // fixture's start date.
        EXPECT_EQ(Месяцы_папки_группы(Папка_группы(ПЕРВАЯ)), std::vector<int>{202603});
        EXPECT_EQ(Состояние_ядра.Нет_файла_данных_месяца, 0);
        EXPECT_EQ(Состояние_ядра.Планируемый_месяц, 3);
        // A file kept aside is named after the group with a further suffix, so the pattern finds
        // it only in the pass where a file stood there.
        const QStringList отложенные = QDir(В_путь(Папка_данных())).entryList({В_путь(ПЕРВАЯ) + ".*"}, QDir::Files);
        EXPECT_EQ(отложенные.size(), файл ? 1 : 0);
    }
}

// The look at a group's folder fails (the disk answers with an error): the
// start tells that error with the folder, never a failed creation, makes
// nothing over what may stand there and opens another group.
TEST_F(EmployeeGroups, AFolderWhoseLookFailsIsToldWithItsReasonAndNothingIsMadeOverIt) {
    // The second group gives the start another group to fall back to when this one cannot be
    // opened.
    Добавить("Вторая");
    const QString папка = В_путь(Папка_группы("Вторая"));
    const struct {
        const char* что;
        bool есть;
        int ошибка;
        const char* причина;
    } случаи[] = {
        {"a folder that stands", true, EIO, "ошибка ввода-вывода"},
        {"a folder that went", false, ENOMEM, "недостаточно памяти"},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        // Removed only in the second case. The first case's folder is left standing, and the check
        // must not create or touch anything either way.
        if (!с.есть) ASSERT_TRUE(QDir(папка).removeRecursively());
        const auto было = Снимок_папки(В_путь(Папка_данных()));
        // A copy of the record, so whatever the check changes stays out of the core state.
        auto п = std::make_unique<тип_Запись_поддержки_каталога>(Состояние_ядра.Запись_поддержки_каталога);
        диалоги().показы.clear();
        std::vector<int> месяцы;
        Настройки_удаления настройки;
        // The error is injected only for the encoded path of that one folder; 0 lets every other
        // look succeed normally.
        настройки.ошибка_взгляда = [&](const QByteArray& путь) {
            return путь == QFile::encodeName(папка) ? с.ошибка : 0;
        };
        // The check returns true even though one group fails. Startup goes on with another group
        // rather than stopping.
        EXPECT_TRUE(Проверить_папки_групп(*п, &месяцы, настройки));
        const std::vector<std::string> сказано = {
            "Папку группы сотрудников «Вторая» не удалось проверить (" + std::string(с.причина) +
                "): " + Папка_группы("Вторая") + ". Месяцы этой группы не могут быть открыты.",
            "Группа сотрудников «Вторая» не может быть открыта. Открыта группа «" + ПЕРВАЯ + "»."};
        EXPECT_EQ(диалоги().тексты(), сказано);
        // The current group falls back to the first one that opens, which here is slot 1.
        EXPECT_EQ(п->Название_текущей_группы.str(), ПЕРВАЯ);
        // The months reported are those of the group that actually opened.
        EXPECT_EQ(месяцы, std::vector<int>{202603});
        // Nothing made or kept aside; only the support file names the group opened.
        auto после = Снимок_папки(В_путь(Папка_данных()));
        после.erase("Support_file.rspdat");
        auto ожидается = было;
        ожидается.erase("Support_file.rspdat");
        EXPECT_EQ(после, ожидается);
    }
}

// A group folder the program may not list or enter at the start. One of
// another user's (root's, 0700, as a program once run with sudo leaves it)
// is named with its owner and who can make it accessible, and the current
// group gives way to the first group that opens. One of the planner's own
// that lost its bits gets its owner's read, write and search back, as every
// folder of the program's own does (a removal gives them back too), opens,
// and the planner is told.
TEST_F(EmployeeGroups, AClosedGroupFolderIsNamedWithWhoseItIsOrOpensAgainWhereItIsThePlannersOwn) {
    // The lambda builds, under the folder it is given, a data folder handed to user "nobody"
    // holding a "Вторая" folder with mode 0700. The test returns at once whenever the call returns
    // true.
    if (Выполнен_без_прав_root([](const QString& папка) {
            // A data folder of the user's holding a folder "Вторая" of root's.
            const passwd* кто = ::getpwnam("nobody");
            ASSERT_TRUE(кто);
            ASSERT_EQ(::mkdir(QFile::encodeName(папка + "/данные").constData(), 0755), 0);
            ASSERT_EQ(::mkdir(QFile::encodeName(папка + "/данные/Вторая").constData(), 0700), 0);
            ASSERT_EQ(::chown(QFile::encodeName(папка + "/данные").constData(), кто->pw_uid, кто->pw_gid), 0);
        }))
        return;
    Добавить("Вторая");  // the current group now
    const QString данные = В_путь(Папка_данных());
    const QString папка = В_путь(Папка_группы("Вторая"));
    // Simulates a fresh program start in the same process. It releases the single-instance lock,
    // resets the linked modules and clears dialogs, so only this start's dialogs are counted.
    const auto запустить = [&] {
        Освободить_единственный_экземпляр();
        Сбросить_состояние_связанных_модулей();
        диалоги().показы.clear();
        // This ASSERT ends only the lambda, which is why each call is followed by a
        // HasFatalFailure check.
        ASSERT_EQ(Последовательность_запуска(), Итог_запуска::Продолжить);
    };

    // The planner's own, closed to everyone.
    ASSERT_EQ(::chmod(QFile::encodeName(папка).constData(), 0), 0);
    запустить();
    if (HasFatalFailure()) return;
    // Exactly one warning dialog: the folder is reopened and the planner is told, with no fallback
    // message.
    ASSERT_EQ(диалоги().показы.size(), 1u) << диалоги().показы.back().текст;
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(диалоги().показы[0].текст, "Доступ к папке группы сотрудников «Вторая» был закрыт: " +
                                             Папка_группы("Вторая") +
                                             ". Программа вернула ее владельцу права на чтение, запись и вход в нее.");
    struct stat св {};
    ASSERT_EQ(::stat(QFile::encodeName(папка).constData(), &св), 0);
    // Only the owner's read, write and search bits come back, giving 0700, not wider access.
    EXPECT_EQ(св.st_mode & 0777, 0700u);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.str(), "Вторая");
    // The folder still opens with its single first month.
    EXPECT_EQ(Месяцы_папки_группы(Папка_группы("Вторая")), std::vector<int>{202603});

    // Root's: the data folder swapped for one that holds it beside the rest.
    const QString с_чужой = QDir::tempPath() + "/данные";
    // The folder owned by another user can only come from a run with root rights; without it the
    // rest of the test is skipped.
    if (!QFileInfo::exists(с_чужой)) GTEST_SKIP() << "a folder of another user's is made by a run as root";
    // The planner's own "Вторая" is removed first so moving the data folder's entries cannot
    // collide with the root-owned folder of that name.
    ASSERT_TRUE(QDir(папка).removeRecursively());
    // Moves every entry, hidden and system ones included, into the prepared folder, then swaps
    // that folder in under the data folder's name. The result is a data folder with the root-owned
    // "Вторая" beside all the other files.
    for (const QString& имя : QDir(данные).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        ASSERT_TRUE(QDir().rename(данные + "/" + имя, с_чужой + "/" + имя)) << имя.toStdString();
    ASSERT_TRUE(QDir().rmdir(данные));
    ASSERT_TRUE(QDir().rename(с_чужой, данные));
    запустить();
    if (HasFatalFailure()) return;
    EXPECT_EQ(диалоги().тексты(),
              (std::vector<std::string>{
                  "Нет доступа к папке группы сотрудников «Вторая»: " + Папка_группы("Вторая") +
                      ". Папка принадлежит другому пользователю («root»); сделать ее доступной может ее владелец или "
                      "администратор. Месяцы этой группы не могут быть открыты.",
                  "Группа сотрудников «Вторая» не может быть открыта. Открыта группа «" + ПЕРВАЯ + "»."}));
    // Guarded so that an empty dialog list fails the comparison above instead of being indexed.
    if (!диалоги().показы.empty()) EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.str(), ПЕРВАЯ);
    // The fallback to slot 1 is persisted, not just set in memory.
    EXPECT_EQ(Файл_поддержки_с_диска()->Номер_текущей_группы, 1u);
}

TEST_F(EmployeeGroups, SelectingTheCurrentGroupWarnsAndAnotherOpensItsNewestMonth) {
    Добавить("Вторая");  // current now, its first month March 2026 as well
    // Choosing the current group is refused with a warning and changes nothing.
    EXPECT_FALSE(Выбрать_текущую_группу(2, окно));
    EXPECT_EQ(последний_текст(), "Выбранная группа сотрудников уже является текущей.");
    EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Предупреждение);

    // The first group gets a second month; choosing it opens that one.
    const Год_и_месяц апрель{2026, 4};
    {
        // Works on a copy with slot 1 as current, so the April month is initialised for the first
        // group without touching the core state. The file goes straight into that group's folder.
        auto п = std::make_unique<тип_Запись_поддержки_каталога>(Состояние_ядра.Запись_поддержки_каталога);
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        п->Номер_текущей_группы = 1;
        Первоначальная_инициализация_расписания(*м, *п, апрель.год, апрель.месяц, 0);
        Записать_файл_месяца(Путь_к_файлу_месяца(Папка_группы(ПЕРВАЯ), апрель.год, апрель.месяц), *м);
    }
    // Set beforehand so the test can see that switching groups resets it.
    Состояние_ядра.Исходные_данные_проверены = 1;
    на_первые = 0;
    // The change counter is sampled so the test can require that a switch bumps it; that is what
    // voids any check made on the old month.
    const u64 правок = Состояние_ядра.Счетчик_изменений_данных.load();
    ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
    EXPECT_NE(Состояние_ядра.Счетчик_изменений_данных.load(), правок);  // a check of the old month is void
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Название_текущей_группы.str(), ПЕРВАЯ);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы, 1u);
    EXPECT_EQ(Файл_поддержки_с_диска()->Номер_текущей_группы, 1u);
    // The newest month file, April, opens, while the first-file bounds still start at March.
    EXPECT_EQ((Год_и_месяц{Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц}), апрель);
    EXPECT_EQ((Год_и_месяц{Состояние_ядра.Год_первого_файла, Состояние_ядра.Месяц_первого_файла}),
              (Год_и_месяц{2026, 3}));
    EXPECT_EQ(Состояние_ядра.Исходные_данные_проверены, 0);
    // The window is sent to its first pages exactly once and never to results.
    EXPECT_EQ(на_первые, 1);
    EXPECT_EQ(на_результаты, 0);
}

TEST_F(EmployeeGroups, TheSlotLimitCountsTheMergedGroup) {
    // With the first group, these four make five ordinary groups.
    for (const char* имя : {"Вторая", "Третья", "Четвертая", "Пятая"}) Добавить(имя);
    // Five ordinary groups and no merged one: a sixth is accepted.
    Добавить("Шестая");
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 6u);
    // A newly added group's identifier equals its slot number here: 6.
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Идентификаторы_групп[6], 6u);
    // Six slots in use: refused.
    EXPECT_FALSE(Можно_добавить_группу());
    EXPECT_EQ(последний_текст(),
              "Количество групп сотрудников не может быть больше 7, включая группу «Объединенный график разных "
              "групп».");
    EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Информационное_сообщение);
    EXPECT_FALSE(Добавить_группу_сотрудников("Седьмая", окно));
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 6u);
    // The refused add creates no folder.
    EXPECT_FALSE(Есть(Папка_группы("Седьмая")));
}

TEST_F(EmployeeGroups, AddingPutsTheNewGroupBeforeTheMergedOneWithItsFirstMonthAfterToday) {
    Добавить("Вторая");
    // The merged group takes slot 3, after "Вторая".
    Добавить_объединенную({1, 2});
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    // Gives the merged slot a distinctive value so the test can see it carried to slot 4 when a
    // group is inserted before it.
    п.Продолжительность_НРВ_групп[3] = 40;
    // With today set to 31 December 2026, the new group's first month is the month after today:
    // January 2027.
    platform::set_today([] { return platform::Date{2026, 12, 31}; });

    // The new group takes slot 3 and pushes the merged group to slot 4.
    Добавить("Третья");
    EXPECT_EQ(п.Количество_групп, 4u);
    EXPECT_EQ(п.Названия_групп[3].str(), "Третья");
    EXPECT_EQ(п.Идентификаторы_групп[3], 3u);
    // The new slot gets its own defaults, 26 and 30, rather than the merged group's 40 that moved
    // on.
    EXPECT_EQ(п.Продолжительность_НРВ_групп[3], 26);
    EXPECT_EQ(п.Перерыв_для_отдыха_и_питания[3], 30);
    EXPECT_EQ(п.Названия_групп[4].str(), ОБЪЕДИНЕННАЯ);
    EXPECT_EQ(п.Идентификаторы_групп[4], 0u);
    EXPECT_EQ(п.Продолжительность_НРВ_групп[4], 40);
    EXPECT_EQ(п.Название_текущей_группы.str(), "Третья");
    EXPECT_EQ(п.Номер_текущей_группы, 3u);
    // The March 2026 cell keeps groups 1 and 2. The inserted slot and the merged slot itself are
    // not marked as participants.
    const auto* ячейка = Ячейка_объединенного_графика(п, 2026, 3);
    EXPECT_EQ(ячейка->Участвует_группа[1], 1u);
    EXPECT_EQ(ячейка->Участвует_группа[2], 2u);
    EXPECT_EQ(ячейка->Участвует_группа[3], 0u);
    EXPECT_EQ(ячейка->Участвует_группа[4], 0u);

    const Год_и_месяц январь{2027, 1};
    EXPECT_EQ((Год_и_месяц{Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц}), январь);
    EXPECT_EQ((Год_и_месяц{Состояние_ядра.Год_первого_файла, Состояние_ядра.Месяц_первого_файла}), январь);
    EXPECT_EQ((Год_и_месяц{Состояние_ядра.Год_последнего_файла, Состояние_ядра.Месяц_последнего_файла}), январь);
    // A new group's folder starts with both a month file and a change journal for its first month.
    EXPECT_TRUE(Есть(Путь_к_файлу_месяца(Папка_группы("Третья"), 2027, 1)));
    EXPECT_TRUE(Есть(Путь_к_журналу_изменений(Папка_группы("Третья"), 2027, 1)));
    // Holds 3, the same value as the identifier the new slot received.
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Группы_сотрудников[1], 3);
    const auto диск = Файл_поддержки_с_диска();
    EXPECT_EQ(диск->Количество_групп, 4u);
    EXPECT_EQ(диск->Названия_групп[4].str(), ОБЪЕДИНЕННАЯ);
    // At least once, since adding may refresh the window more than one time.
    EXPECT_GE(на_первые, 1);
}

TEST_F(EmployeeGroups, DeletingSlotTwoMovesEveryFieldOfTheFollowingSlots) {
    for (const char* имя : {"Вторая", "Третья", "Четвертая"}) Добавить(имя);
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    // Gives every field a value that depends on the slot, so each shift can be traced. Old slot 3
    // has НРВ 33, break 30 × (3 % 4) = 90, start hour 9 and month 3.
    for (int g = 1; g <= 4; ++g) {
        п.Продолжительность_НРВ_групп[g] = 30 + g;
        п.Перерыв_для_отдыха_и_питания[g] = 30 * (g % 4);
        п.Времена_смен_групп[g].Начало_смены_часы[1] = static_cast<i16>(6 + g);
        п.Год_последнего_составленного_графика[g] = 2026;
        п.Месяц_последнего_составленного_графика[g] = g;
    }
    // Slot 4's fixed-count flag is cleared so the test can see that the flag moves to slot 3.
    п.Количество_сотрудников_зафиксировано[4] = 0;
    // A merged cell for May 2027 names slots 3 and 4 as participants by their identifiers, 3 and
    // 4.
    auto* ячейка = Ячейка_объединенного_графика(п, 2027, 5);
    ячейка->Сформирован = 1;
    ячейка->Участвует_группа[3] = 3;
    ячейка->Участвует_группа[4] = 4;
    ASSERT_EQ(п.Номер_текущей_группы, 4u);

    // The check on slot 2 chooses the group that the following delete removes.
    ASSERT_TRUE(Можно_удалить_группу(2));
    ASSERT_TRUE(Удалить_группу_сотрудников(окно));
    EXPECT_EQ(п.Количество_групп, 3u);
    const std::string имена[] = {ПЕРВАЯ, "Третья", "Четвертая"};
    for (int g = 1; g <= 3; ++g) {
        // After deleting slot 2, slot 1 is unchanged and slot g holds what slot g+1 held.
        // Identifiers are not renumbered, so they come out as 1, 3, 4.
        const int был = g == 1 ? 1 : g + 1;
        EXPECT_EQ(п.Названия_групп[g].str(), имена[g - 1]);
        EXPECT_EQ(п.Идентификаторы_групп[g], static_cast<u32>(был));
        EXPECT_EQ(п.Продолжительность_НРВ_групп[g], 30 + был);
        EXPECT_EQ(п.Перерыв_для_отдыха_и_питания[g], 30 * (был % 4));
        EXPECT_EQ(п.Времена_смен_групп[g].Начало_смены_часы[1], 6 + был);
        EXPECT_EQ(п.Месяц_последнего_составленного_графика[g], был);
    }
    EXPECT_EQ(п.Количество_сотрудников_зафиксировано[3], 0);
    // The freed last slot is emptied.
    EXPECT_TRUE(п.Названия_групп[4].empty());
    // The merged cell's entries move down with their slots and keep their identifiers: slot 2
    // holds 3, slot 3 holds 4, and slot 4 is cleared.
    EXPECT_EQ(ячейка->Участвует_группа[2], 3u);
    EXPECT_EQ(ячейка->Участвует_группа[3], 4u);
    EXPECT_EQ(ячейка->Участвует_группа[4], 0u);
    // The current group keeps its name and follows its slot.
    EXPECT_EQ(п.Номер_текущей_группы, 3u);
    EXPECT_EQ(п.Название_текущей_группы.str(), "Четвертая");
    // The deleted group's folder is gone, while the folders of the shifted groups stay under their
    // names.
    EXPECT_FALSE(Есть(Папка_группы("Вторая")));
    EXPECT_TRUE(Есть(Папка_группы("Третья")));

    const auto диск = Файл_поддержки_с_диска();
    EXPECT_EQ(диск->Количество_групп, 3u);
    EXPECT_EQ(диск->Названия_групп[2].str(), "Третья");
    // The disk copy shows the same shift in the merged cell.
    EXPECT_EQ(Ячейка_объединенного_графика(*диск, 2027, 5)->Участвует_группа[3], 4u);

    // A group that takes part in a merged schedule cannot be deleted now.
    EXPECT_FALSE(Можно_удалить_группу(3));
    EXPECT_EQ(последний_текст(),
              "Удаляемая группа включена в какой-то «Объединенный график разных групп». Удаление такой группы "
              "недопустимо. Сформируйте новые «Объединенные графики» на все месяцы без этой группы или сначала "
              "удалите группу «Объединенный график разных групп». Только после этих действий повторите попытку "
              "удаления.");
}

TEST_F(EmployeeGroups, DeletingTheCurrentGroupOpensTheFirstRemainingOne) {
    Добавить("Вторая");
    // Group 1 is made current so the delete removes the open group.
    ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
    ASSERT_TRUE(Можно_удалить_группу(1));
    ASSERT_TRUE(Удалить_группу_сотрудников(окно));
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    EXPECT_EQ(п.Количество_групп, 1u);
    // The remaining group moves to slot 1 and becomes current.
    EXPECT_EQ(п.Название_текущей_группы.str(), "Вторая");
    EXPECT_EQ(п.Номер_текущей_группы, 1u);
    // Holds 2, the identifier kept by the group that moved down to slot 1.
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.Группы_сотрудников[1], 2);
    EXPECT_FALSE(Есть(Папка_группы(ПЕРВАЯ)));
}

TEST_F(EmployeeGroups, TheLastOrdinaryGroupIsNeverDeleted) {
    // A lone ordinary group cannot be deleted.
    EXPECT_FALSE(Можно_удалить_группу(1));
    EXPECT_EQ(последний_текст(), "Нельзя удалить единственную группу сотрудников.");

    // The merged group does not count as a second group; the refusal stays, with its own wording.
    Добавить_объединенную({});
    EXPECT_FALSE(Можно_удалить_группу(1));
    EXPECT_EQ(последний_текст(),
              "Нельзя удалить оставшуюся единственную группу сотрудников, не считая группы «Объединенный график "
              "разных групп».");
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 2u);

    // The merged pseudo-group itself may go: every merged cell is emptied.
    ASSERT_TRUE(Можно_удалить_группу(2));
    ASSERT_TRUE(Удалить_группу_сотрудников(окно));
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 1u);
    EXPECT_FALSE(Объединенный_график_сформирован(Состояние_ядра.Запись_поддержки_каталога, 2026, 3));
    EXPECT_EQ(на_первые, 1);
}

TEST_F(EmployeeGroups, RenamingTheCurrentGroupRenamesItsFolder) {
    Добавить("Вторая");
    ASSERT_TRUE(Можно_изменить_группу(2));
    // Renaming a group to its own current name counts as a duplicate.
    EXPECT_FALSE(Изменить_название_группы("Вторая"));
    EXPECT_EQ(последний_текст(), "Группа сотрудников с таким названием уже есть.");
    // The name is trimmed before it is stored and before the folder is renamed.
    ASSERT_TRUE(Изменить_название_группы("  Ночная смена "));
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    EXPECT_EQ(п.Названия_групп[2].str(), "Ночная смена");
    EXPECT_EQ(п.Название_текущей_группы.str(), "Ночная смена");
    EXPECT_FALSE(Есть(Папка_группы("Вторая")));
    // The month file moves with the folder to the new name.
    EXPECT_TRUE(Есть(Путь_к_файлу_месяца(Папка_группы("Ночная смена"), 2026, 3)));
    EXPECT_EQ(Файл_поддержки_с_диска()->Название_текущей_группы.str(), "Ночная смена");

    // Another group's rename leaves the current name alone.
    ASSERT_TRUE(Можно_изменить_группу(1));
    // Renaming a group that is not current leaves the current name as it was.
    ASSERT_TRUE(Изменить_название_группы("Дневная"));
    EXPECT_EQ(п.Название_текущей_группы.str(), "Ночная смена");
    EXPECT_TRUE(Есть(Папка_группы("Дневная")));
}

TEST_F(EmployeeGroups, TheMergedGroupCannotBeRenamed) {
    Добавить_объединенную({});
    // The selection is preset so the test can check that the refused check does not change it.
    Состояние_ядра.Номер_выбранной_группы = 1;
    EXPECT_FALSE(Можно_изменить_группу(2));
    EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(последний_текст(),
              "Название группы «Объединенный график разных групп» изменять нельзя. Эту группу создает и удаляет сама "
              "программа.");
    EXPECT_EQ(Состояние_ядра.Номер_выбранной_группы, 1u);
    // The refusal leaves the merged group's folder in place.
    EXPECT_TRUE(Есть(Папка_группы(ОБЪЕДИНЕННАЯ)));
}

TEST_F(EmployeeGroups, FailingFilesLoseNothingSaved) {
    // Support file bytes before any failed operation, for an exact comparison afterwards.
    const QByteArray было = [] {
        QFile f(В_путь(Путь_к_файлу_поддержки()));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The new month file cannot be written: no group, no folder, the old support file.
    Установить_писатель_файлов(std::make_shared<Сбой_записи>(".rspdat.tmp"));
    // With the temporary write failing, the add is rolled back completely: the count stays 1, no
    // folder is made, and the support file is byte-identical.
    EXPECT_FALSE(Добавить_группу_сотрудников("Вторая", окно));
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 1u);
    EXPECT_FALSE(Есть(Папка_группы("Вторая")));
    EXPECT_NE(последний_текст().find("Не удалось создать группу сотрудников «Вторая»"), std::string::npos);
    QFile f(В_путь(Путь_к_файлу_поддержки()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), было);

    // The support file cannot be written after a rename of the folder: it is moved back.
    Установить_писатель_файлов(nullptr);
    Добавить("Вторая");
    // Only the support file's temporary write fails now. The folder rename happens first and must
    // be undone.
    Установить_писатель_файлов(std::make_shared<Сбой_записи>("Support_file.rspdat.tmp"));
    ASSERT_TRUE(Можно_изменить_группу(2));
    EXPECT_FALSE(Изменить_название_группы("Третья"));
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Названия_групп[2].str(), "Вторая");
    EXPECT_TRUE(Есть(Папка_группы("Вторая")));
    EXPECT_FALSE(Есть(Папка_группы("Третья")));
    // ... and a delete keeps the group and its folder.
    ASSERT_TRUE(Можно_удалить_группу(1));
    EXPECT_FALSE(Удалить_группу_сотрудников(окно));
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 2u);
    EXPECT_TRUE(Есть(Папка_группы(ПЕРВАЯ)));
}

TEST_F(EmployeeGroups, FoldersOutsideTheDataFolderAreNeverTouched) {
    // A group folder that is a link to a folder elsewhere.
    const QString чужая = QString::fromStdString(home()) + "/чужая";
    ASSERT_TRUE(QDir().mkpath(чужая));
    QFile(чужая + "/важное.txt").open(QIODevice::WriteOnly);
    Добавить("Вторая");
    ASSERT_TRUE(QDir(В_путь(Папка_группы("Вторая"))).removeRecursively());
    // The group's folder is replaced by a link to that outside folder.
    ASSERT_TRUE(QFile::link(чужая, В_путь(Папка_группы("Вторая"))));
    // Switching to group 1 makes the linked group no longer current before the delete and rename.
    ASSERT_TRUE(Выбрать_текущую_группу(1, окно));

    ASSERT_TRUE(Можно_удалить_группу(2));
    // Deleting through the link is refused, and the file behind it survives.
    EXPECT_FALSE(Удалить_группу_сотрудников(окно));
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 2u);
    EXPECT_TRUE(QFileInfo::exists(чужая + "/важное.txt"));
    ASSERT_TRUE(Можно_изменить_группу(2));
    // Renaming is refused too, and the link stays exactly as it was.
    EXPECT_FALSE(Изменить_название_группы("Третья"));
    EXPECT_TRUE(QFileInfo(В_путь(Папка_группы("Вторая"))).isSymLink());
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Названия_групп[2].str(), "Вторая");

    // A folder of the new name already in the data folder is not taken over.
    ASSERT_TRUE(QDir().mkpath(В_путь(Папка_группы("Старая"))));
    // A folder already at the new name is never adopted as the group's folder.
    EXPECT_FALSE(Добавить_группу_сотрудников("Старая", окно));
    EXPECT_EQ(последний_текст(), "В папке данных уже есть папка «Старая». Выберите другое название группы сотрудников.");
}

// A group whose folder holds a mounted disk (or is one) is deleted all the
// same: what is mounted stays as it is, kept aside with the folder that holds
// it (a mount point itself cannot move and stays), the planner is told once
// where it is and what to do, and the deletion is over: no note is left, an
// archive is made at once and the start's repair has nothing to say. A group
// added again under the name begins a folder of its own; while a mount point
// stands at the name, the name is refused with the reason.
struct Случай_монтирования {
    // Label shown for the case in test output and in the test's name.
    const char* что;
    bool на_самой_папке;  // the group's folder is itself the mount point (a bind mount)
};
// Lets gtest print a case by its label instead of raw bytes.
void PrintTo(const Случай_монтирования& с, std::ostream* os) { *os << с.что; }

class EmployeeGroupsWithAMount : public EmployeeGroups, public ::testing::WithParamInterface<Случай_монтирования> {};

TEST_P(EmployeeGroupsWithAMount, DeletingTheGroupLeavesTheDiskAndFinishes) {
    // Without the variable set, the test asks to be run again in a namespace of its own and then
    // returns. It skips if that cannot be done.
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const Случай_монтирования& с = GetParam();
    Добавить("Склад");
    const QString папка = В_путь(Папка_группы("Склад"));
    // The mount point is either the group's folder itself or a subfolder inside it.
    const QString точка = с.на_самой_папке ? папка : папка + "/снимки";
    const QString диск = QString::fromStdString(home()) + "/диск";
    ASSERT_TRUE(QDir().mkpath(точка));
    ASSERT_TRUE(QDir().mkpath(диск));
    // A bind mount of a folder in home for the folder-itself case, or a small tmpfs inside the
    // folder for the other case.
    if (с.на_самой_папке ? ::mount(QFile::encodeName(диск).constData(), QFile::encodeName(точка).constData(), nullptr,
                                   MS_BIND, nullptr) != 0
                         : ::mount("none", QFile::encodeName(точка).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    // Records where the mount stands; it is later pointed at where the mount ends up after the
    // delete.
    Смонтировано смонтировано{точка};
    ASSERT_TRUE(QDir().mkpath(точка + "/вложенная"));
    Записать_байты_файла((точка + "/отчет.txt").toStdString(), "отчет");
    Записать_байты_файла((точка + "/вложенная/лист.txt").toStdString(), "лист");
    // Snapshot of the mounted content before deletion; it must come through unchanged.
    const auto было = Снимок_папки(точка);
    диалоги().показы.clear();

    ASSERT_TRUE(Можно_удалить_группу(2));
    ASSERT_TRUE(Удалить_группу_сотрудников(окно));
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 1u);
    EXPECT_EQ(Файл_поддержки_с_диска()->Количество_групп, 1u);
    // No pending-operation note is left, so the deletion counts as finished.
    EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
    // The folder that holds the disk is kept aside; a mount point stays.
    const QString отложена = Имя_с_датой(папка);
    const QString где_папка = с.на_самой_папке ? папка : отложена;
    const QString где_диск = с.на_самой_папке ? папка : отложена + "/снимки";
    смонтировано.где = где_диск;
    EXPECT_EQ(Снимок_папки(где_диск), было);
    // The kept-aside folder exists only when the mount was inside, because a mount point itself
    // cannot be moved.
    EXPECT_EQ(Есть_на_диске(отложена), !с.на_самой_папке);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    const std::string сказано = диалоги().показы[0].текст;
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    // The folder and the disk are named once each, where they stand, and the
    // planner is told to unmount the disk before deleting the folder.
    const std::string ожидаемое =
        с.на_самой_папке
            ? "ее папку удалить нельзя: на папке смонтирован другой диск или другая файловая система; то, что на "
              "нем, оставлено как есть. Папка оставлена на месте: " + где_папка.toStdString() +
                  ". Не удаляйте эту папку, пока на ней смонтирован диск: вместе с папкой было бы удалено и то, что "
                  "на диске. Сначала отключите (размонтируйте) его. Затем удалите эту папку."
            : "ее папку удалить полностью не удалось (в папке " + где_диск.toStdString() +
                  " смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть). Все "
                  "остальное удалено; то, что осталось, сохранено в папке " + где_папка.toStdString() +
                  ". Не удаляйте эту папку, пока в ней смонтирован диск: вместе с папкой было бы удалено и то, что "
                  "на диске. Сначала отключите (размонтируйте) то, что в ней смонтировано. Затем удалите эту папку.";
    EXPECT_EQ(сказано, "Группа сотрудников «Склад» удалена из списка, но " + ожидаемое);

    // Archiving the whole data folder succeeds at once with the mount still in place.
    const auto архив = Архивировать_папку(Папка_данных(), home() + "/архив.zip", Настройки_архива{});
    EXPECT_TRUE(архив.успех) << архив.ошибка;
    диалоги().показы.clear();
    // Repair at start has nothing to report, since no unfinished operation remains.
    Завершить_прерванную_операцию_с_группой(Состояние_ядра.Запись_поддержки_каталога);
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы.front().текст;

    if (с.на_самой_папке) {
        // While a mount point stands at the name, adding under that name is refused and the
        // mounted content is left alone.
        EXPECT_FALSE(Добавить_группу_сотрудников("Склад", окно));
        EXPECT_EQ(последний_текст(),
                  "На папке " + Папка_группы("Склад") +
                      " смонтирован другой диск или другая файловая система, поэтому название «Склад» нельзя дать "
                      "группе сотрудников. Отмонтируйте этот диск и удалите папку или выберите другое название "
                      "группы сотрудников.");
        EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 1u);
        EXPECT_EQ(Снимок_папки(где_диск), было);
    } else {
        // With the old folder moved aside, the name is free again and a fresh folder is made.
        Добавить("Склад");
        const auto новая = Снимок_папки(папка);
        // The new folder holds only the two new files, a month file and its change journal, and
        // nothing from the old one.
        EXPECT_EQ(новая.size(), 2u);
        for (const auto& [имя, байты] : новая)
            EXPECT_TRUE(имя.endsWith(".rspdat") || имя.endsWith(".izmdat")) << имя.toStdString();
        EXPECT_EQ(Снимок_папки(где_диск), было);
    }
}

// Each instance is named by its case's label.
INSTANTIATE_TEST_SUITE_P(Cases, EmployeeGroupsWithAMount,
                         ::testing::Values(Случай_монтирования{"ADiskInside", false},
                                           Случай_монтирования{"TheFolderItselfABindMount", true}),
                         [](const ::testing::TestParamInfo<Случай_монтирования>& i) {
                             return std::string(i.param.что);
                         });

TEST_F(EmployeeGroups, GridRowsShowTheMergedGroupOnlyWhileItsMonthIsFormed) {
    Добавить("Вторая");
    // Groups 1 and 2 take part in the merged schedule for March 2026, the only month whose merged
    // cell is formed.
    Добавить_объединенную({1, 2});
    auto& п = Состояние_ядра.Запись_поддержки_каталога;
    п.Номер_текущей_группы = 2;
    // March shows three rows, counting the merged group because its month is formed; April shows
    // only the two ordinary groups.
    auto р = Расчет_таблицы_групп(п, 2026, 3, false);
    EXPECT_EQ(р.строк, 3);
    EXPECT_EQ(р.выбранная, 2);
    р = Расчет_таблицы_групп(п, 2026, 4, false);
    EXPECT_EQ(р.строк, 2);
    EXPECT_EQ(р.выбранная, 2);
    п.Номер_текущей_группы = 3;
    // With the merged slot current, April's calculation still selects row 2.
    р = Расчет_таблицы_групп(п, 2026, 4, true);
    EXPECT_EQ(р.строк, 2);
    EXPECT_EQ(р.выбранная, 2);
    // Group 2 takes part in a merged schedule, while slot 3, the merged group itself, does not.
    EXPECT_TRUE(Группа_входит_в_объединенный_график(п, 2));
    EXPECT_FALSE(Группа_входит_в_объединенный_график(п, 3));
}

}  // namespace
