// The note of a group operation acts only on what the program itself began:
// a note that names anything else, does not fit the support file or is no
// regular file is kept aside with the reason told once, nothing else in the
// data folder changes, nothing outside it is touched, and the next start and a
// group add work. A note the program wrote is carried out for every group name
// a support file holds, and a group operation finishes an unfinished note
// before it writes its own, or moves it to the notes that wait, which every
// start, group operation and archive tries again. A note that stays is named
// with the reason and who can clear it, never passed over in silence.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/data_files.h"
#include "core/employee_groups.h"
#include "core/group_journal.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/file_names.h"
#include "platform/mount_points.h"
#include "core/startup_sequence.h"
#include "support/test_env.h"

namespace {

const std::string ПЕРВАЯ = "Первая группа сотрудников";

// A file with its folders.
void Положить_файл(const std::string& путь, const QByteArray& байты) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(В_путь(путь)).absolutePath()));
    Записать_байты_файла(путь, байты);
}

// What the program writes into a note as a folder's identity.
std::string Опознание(const std::string& путь) {
    struct stat св {};
    if (::lstat(QFile::encodeName(В_путь(путь)).constData(), &св) != 0) return "-";
    return std::to_string(св.st_dev) + " " + std::to_string(св.st_ino);
}

struct Случай {
    const char* что;
    // Puts the note (and what it names) in place.
    std::function<void(const std::string& снаружи)> положить;
    // What the planner is told about it (asked in the test: the paths are the test's).
    std::function<std::string()> причина;
    // A listed group's missing folder, which the start makes again besides.
    QString сделано_заново;
};

void Записка(const std::string& текст) {
    Записать_байты_файла(Путь_к_файлу_операции_с_группой(), QByteArray::fromStdString(текст));
}

// The data folder as a deletion of the group "Вторая" cut off after the
// support file's save leaves it: the support file without the group, the
// note and the folder still there.
void Прервать_удаление_второй_группы() {
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), *п));
    ASSERT_EQ(п->Названия_групп[2].str(), "Вторая");
    п->Количество_групп = 1;
    п->Названия_групп[2].assign("");
    п->Название_текущей_группы = п->Названия_групп[1];
    п->Номер_текущей_группы = 1;
    Записать_файл_поддержки(Путь_к_файлу_поддержки(), *п);
    Записка("delete\nВторая\n\n" + Опознание(Папка_группы("Вторая")) + "\n");
}

// A folder of the planner's, unlisted, holding a real month of the size an
// add writes (the second group's first month with an employee of its own)
// and an empty journal, as an archive or a copy can bring it.
const std::string ЧУЖАЯ = "Чужая";
QByteArray Настоящий_месяц() {
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    EXPECT_TRUE(Читать_файл_месяца(Папка_группы("Вторая") + "/202603.rspdat", *м));
    м->ФИО_сотрудников[1].assign("Иванов Иван Иванович");
    return QByteArray(reinterpret_cast<const char*>(м.get()), sizeof *м);
}
void Положить_чужую_папку() {
    Положить_файл(Папка_группы(ЧУЖАЯ) + "/202603.rspdat", Настоящий_месяц());
    Положить_файл(Папка_группы(ЧУЖАЯ) + "/202603.izmdat", "");
}

const std::vector<Случай>& Случаи() {
    static const std::vector<Случай> случаи = {
        {"DeleteOfTheFiveTwoFolder",
         [](const std::string&) {
             Записка("delete\nGrafik_52\n\n" + Опознание(Папка_данных() + "/Grafik_52") + "\n");
         },
         [] { return std::string("«Grafik_52» не может быть названием группы сотрудников"); }, {}},
        {"AddOfThePlannersOwnFolder", [](const std::string&) { Записка("add\nМои файлы\n\n-\n"); },
         [] { return "в папке " + Папка_группы("Мои файлы") + " есть не только первый месяц новой группы"; }, {}},
        {"DeleteOfThePlannersOwnFolder", [](const std::string&) { Записка("delete\nМои файлы\n\n2049 77\n"); },
         [] { return "папка " + Папка_группы("Мои файлы") + " не та, с которой начиналась операция"; }, {}},
        {"DeleteOfThePlannersOwnFolderInTheThreeLineForm", [](const std::string&) { Записка("delete\nМои файлы\n\n"); },
         [] { return std::string("запись составлена не программой"); }, {}},
        {"AddOfAKeptAsideFiveTwoFolder",
         [](const std::string&) { Записка("add\nGrafik_52.поврежден-20260210-101010\n\n-\n"); },
         [] { return std::string("«Grafik_52.поврежден-20260210-101010» не может быть названием группы сотрудников"); }, {}},
        {"DeleteOfAKeptAsideGroupFolder",
         [](const std::string&) {
             Записка("delete\n" + ПЕРВАЯ + ".2026-02-10\n\n" + Опознание(Папка_группы(ПЕРВАЯ + ".2026-02-10")) + "\n");
         },
         [] { return "«" + ПЕРВАЯ + ".2026-02-10» не может быть названием группы сотрудников"; }, {}},
        {"RenameOntoAListedGroupWhoseFolderIsMissing",
         [](const std::string&) {
             ASSERT_TRUE(QDir(В_путь(Папка_группы("Вторая"))).removeRecursively());
             Записка("rename\n" + ПЕРВАЯ + "\nВторая\n" + Опознание(Папка_группы(ПЕРВАЯ)) + "\n");
         },
         [] { return "в списке групп есть и «" + ПЕРВАЯ + "», и «Вторая»"; }, "Вторая"},
        {"AFolderInTheNotesPlace",
         [](const std::string&) {
             Положить_файл(Путь_к_файлу_операции_с_группой() + "/inside", "delete\nВторая\n\n");
         },
         [] { return std::string("на месте записи находится папка"); }, {}},
        {"ALinkInTheNotesPlace",
         [](const std::string& снаружи) {
             Положить_файл(снаружи + "/note", "delete\nВторая\n\n-\n");
             ASSERT_TRUE(QFile::link(В_путь(снаружи + "/note"), В_путь(Путь_к_файлу_операции_с_группой())));
         },
         [] { return std::string("на месте записи находится ссылка"); }, {}},
        {"DeleteOfAPathLeadingOutside", [](const std::string&) { Записка("delete\n../../../home/снаружи\n\n-\n"); },
         [] { return std::string("«../../../home/снаружи» не может быть названием группы сотрудников"); }, {}},
        {"AddOfTheParentFolder", [](const std::string&) { Записка("add\n..\n\n-\n"); },
         [] { return std::string("«..» не может быть названием группы сотрудников"); }, {}},
        {"RenameIntoAPathLeadingOutside",
         [](const std::string&) {
             Записка("rename\nВторая\n../../../home/снаружи/Вторая\n" + Опознание(Папка_группы("Вторая")) + "\n");
         },
         [] { return std::string("«../../../home/снаружи/Вторая» не может быть названием группы сотрудников"); }, {}},
        // An add's note in the older form, which keeps no month: the folder
        // holds a month of an add's size, but not the one an add wrote.
        {"AddOfAnUnlistedFolderHoldingARealMonth",
         [](const std::string&) {
             Положить_чужую_папку();
             Записка("add\n" + ЧУЖАЯ + "\n\n-\n");
         },
         [] { return "в папке " + Папка_группы(ЧУЖАЯ) + " есть не только первый месяц новой группы"; }, {}},
        // The add's note keeps the month it wrote; the folder holds another.
        {"AddWhoseFolderHoldsAnotherMonthThanItWrote",
         [](const std::string&) {
             Положить_чужую_папку();
             const QByteArray записанный = Байты_файла(Папка_группы("Вторая") + "/202603.rspdat");
             Записка("add\n" + ЧУЖАЯ + "\n\n202603 " +
                     QCryptographicHash::hash(записанный, QCryptographicHash::Sha256).toHex().toStdString() + "\n");
         },
         [] { return "в папке " + Папка_группы(ЧУЖАЯ) + " есть не только первый месяц новой группы"; }, {}},
        {"DeleteOfALinkToAFolderOutside",
         [](const std::string&) { Записка("delete\nСсылка\n\n" + Опознание(Папка_группы("Ссылка")) + "\n"); },
         [] { return "папка " + Папка_группы("Ссылка") + " не та, с которой начиналась операция"; }, {}},
    };
    return случаи;
}

class GroupNote : public KorvanStartedTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        Запустить(2026, 2, 10);
        ASSERT_TRUE(Добавить_группу_сотрудников("Вторая", окно));
        // Beside the groups: the five-two months, a folder of the planner's
        // own, folders kept aside, and a link to a folder outside.
        Положить_файл(Папка_данных() + "/Grafik_52/202603.gr52", "five-two month");
        Положить_файл(Папка_группы("Мои файлы") + "/заметки.txt", "the planner's notes");
        Положить_файл(Папка_группы(ПЕРВАЯ + ".2026-02-10") + "/202603.rspdat", "kept aside");
        Положить_файл(Папка_группы("Grafik_52.поврежден-20260210-101010") + "/202603.gr52", "kept aside");
        Положить_файл(снаружи() + "/важное.txt", "outside");
        ASSERT_TRUE(QFile::link(В_путь(снаружи()), В_путь(Папка_группы("Ссылка"))));
    }
    std::string снаружи() const { return home() + "/снаружи"; }
    Итог_запуска Старт(const Настройки_удаления& настройки = {}) {
        Освободить_единственный_экземпляр();
        Сбросить_состояние_связанных_модулей();
        диалоги().показы.clear();
        return Последовательность_запуска(настройки);
    }
    // A start that finds the cut-off rename of «Вторая» to «Новая» free to
    // move its folder back: the group's months whole under «Вторая», and
    // nothing of the operation left, kept aside or made at «Новая».
    void Старт_возвращает_вторую_группу(const std::map<QString, QByteArray>& месяцы) {
        ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
        EXPECT_EQ(диалоги().тексты(),
                  std::vector<std::string>{"Переименование группы сотрудников «Вторая» в «Новая» было прервано. "
                                           "Группа сохранила прежнее название: " + Папка_группы("Вторая")});
        EXPECT_EQ(Снимок_папки(В_путь(Папка_группы("Вторая"))), месяцы);
        for (const QString& имя :
             QDir(В_путь(Папка_данных())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
            EXPECT_FALSE(имя.startsWith("Group_operation") || имя.startsWith("Вторая.") || имя.startsWith("Новая"))
                << имя.toStdString();
    }
    Действия_главного_окна окно;
};

TEST_P(GroupNote, IsKeptAsideWithTheReasonToldOnceAndNothingElseChanges) {
    const Случай& с = Случаи()[static_cast<std::size_t>(GetParam())];
    const std::string данные = Папка_данных();
    const QString записка = "Group_operation.pending", отложена = "Group_operation.pending.2026-02-10";
    с.положить(снаружи());
    if (HasFatalFailure()) return;
    // The data folder as it should be after the start: the note under its new name.
    std::map<QString, QByteArray> ожидается;
    for (const auto& [имя, байты] : Снимок_папки(В_путь(данные)))
        ожидается[имя.startsWith(записка) ? отложена + имя.mid(записка.size()) : имя] = байты;
    const auto снаружи_до = Снимок_папки(В_путь(снаружи()));

    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    ASSERT_FALSE(диалоги().показы.empty());
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Предупреждение);
    EXPECT_EQ(диалоги().показы[0].текст, "Запись о прерванной операции с группой сотрудников не выполнена: " +
                                               с.причина() + ". Ни одна папка не изменена; запись сохранена под именем " +
                                               данные + "/" + отложена.toStdString() + ".");
    EXPECT_EQ(диалоги().показы.size(), с.сделано_заново.isEmpty() ? 1u : 2u);
    auto после = Снимок_папки(В_путь(данные));
    if (!с.сделано_заново.isEmpty())
        std::erase_if(после, [&](const auto& э) { return э.first.startsWith(с.сделано_заново); });
    EXPECT_EQ(после, ожидается);
    EXPECT_EQ(Снимок_папки(В_путь(снаружи())), снаружи_до);

    // Told once; the group operations work again.
    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы.front().текст;
    Показ_главного_окна();
    EXPECT_TRUE(Добавить_группу_сотрудников("Третья", окно)) << диалоги().показы.back().текст;
    EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
    EXPECT_EQ(Снимок_папки(В_путь(снаружи())), снаружи_до);
}

INSTANTIATE_TEST_SUITE_P(Notes, GroupNote, ::testing::Range(0, static_cast<int>(Случаи().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(Случаи()[static_cast<std::size_t>(i.param)].что);
                         });

// A delete cut off after the support file's save, whose group folder holds a
// mounted disk: the start finishes it all the same. What is mounted stays as
// it is, kept aside with the folder that holds it, the planner is told once
// where it is and what to do, and the note is gone, so the next start says
// nothing and a group added under the name gets a folder of its own.
class GroupNoteWithAMount : public GroupNote {};

TEST_F(GroupNoteWithAMount, TheStartFinishesTheDeleteAndLeavesTheDisk) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString папка = В_путь(Папка_группы("Вторая"));
    const QString точка = папка + "/снимки";
    ASSERT_TRUE(QDir().mkpath(точка));
    if (::mount("none", QFile::encodeName(точка).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано смонтировано{точка};
    Записать_байты_файла((точка + "/отчет.txt").toStdString(), "отчет");
    const auto было = Снимок_папки(точка);
    Прервать_удаление_второй_группы();
    if (HasFatalFailure()) return;

    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    const QString отложена = Имя_с_датой(папка);
    смонтировано.где = отложена + "/снимки";
    EXPECT_EQ(Снимок_папки(отложена + "/снимки"), было);
    EXPECT_FALSE(Есть_на_диске(папка));
    EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    const std::string сказано = диалоги().показы[0].текст;
    EXPECT_TRUE(сказано.starts_with("Удаление группы сотрудников «Вторая» было прервано и завершено: группа удалена "
                                    "из списка, но "))
        << сказано;
    EXPECT_TRUE(сказано.ends_with(
        "ее папку удалить полностью не удалось (в папке " + отложена.toStdString() +
        "/снимки смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть). Все "
        "остальное удалено; то, что осталось, сохранено в папке " + отложена.toStdString() +
        ". Не удаляйте эту папку, пока в ней смонтирован диск: вместе с папкой было бы удалено и то, что на диске. "
        "Сначала отключите (размонтируйте) то, что в ней смонтировано. Затем удалите эту папку."))
        << сказано;

    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы.front().текст;
    Показ_главного_окна();
    ASSERT_TRUE(Добавить_группу_сотрудников("Вторая", окно)) << диалоги().показы.back().текст;
    for (const auto& [имя, байты] : Снимок_папки(папка))
        EXPECT_TRUE(имя.endsWith(".rspdat") || имя.endsWith(".izmdat")) << имя.toStdString();
    EXPECT_EQ(Снимок_папки(отложена + "/снимки"), было);
}

// Notes the program wrote, carried out: at the start, and before a group
// operation writes its own note (the planner told each time).
class ProgramsGroupNote : public GroupNote {
public:
    using GroupNote::Старт;
    using GroupNote::окно;
    using KorvanTest::home;
    using KorvanTest::диалоги;
};

// The group of slot 2 ("Вторая") under a name the typing rule refuses, as an
// archive or an older data folder brings it.
const std::string ОТДЕЛ = "Отдел-1", ОТДЕЛ_НОВОЕ = "Отдел 1";
void Назвать_вторую_группу(const std::string& имя) {
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), *п));
    const std::string было = п->Названия_групп[2].str();
    п->Названия_групп[2].assign(имя);
    if (п->Название_текущей_группы.str() == было) п->Название_текущей_группы.assign(имя);
    Записать_файл_поддержки(Путь_к_файлу_поддержки(), *п);
}
void Переименовать_папку(const std::string& было, const std::string& стало) {
    ASSERT_TRUE(QDir().rename(В_путь(Папка_группы(было)), В_путь(Папка_группы(стало))));
}

// A rename of «Вторая» to «Новая» cut off after the folder moved, before the
// support file's save.
void Прервать_переименование_второй_группы() {
    Записка("rename\nВторая\nНовая\n" + Опознание(Папка_группы("Вторая")) + "\n");
    Переименовать_папку("Вторая", "Новая");
}

// A group's folder as the program names it in a rename's failure: under the
// data folder's real path.
std::string Настоящая(const std::string& группа) {
    return QFileInfo(В_путь(Папка_данных())).canonicalFilePath().toStdString() + "/" + группа;
}

// What the planner is told of the cut-off rename of «Вторая» to «Новая»
// whose folder the disk (Переименование_не_удается) would not move back.
std::string Переименование_завершено_вперед() {
    return "Переименование группы сотрудников «Вторая» в «Новая» было прервано. Не удалось переименовать папку " +
           Настоящая("Новая") + " в " + Настоящая("Вторая") +
           " (ошибка ввода-вывода), поэтому переименование завершено: группа сотрудников теперь называется «Новая».";
}

// The settings of a disk that refuses every rename of the group folder
// `группа` with EIO.
Настройки_удаления Переименование_не_удается(const std::string& группа) {
    Настройки_удаления настройки;
    настройки.ошибка_переименования = [путь = QFile::encodeName(В_путь(Настоящая(группа)))](const QByteArray& п) {
        return п == путь ? EIO : 0;
    };
    return настройки;
}

struct Случай_программы {
    const char* что;
    // The data folder as the cut-off operation left it, the note included.
    std::function<void(ProgramsGroupNote&)> положить;
    // The start, or a group operation in the running program.
    std::function<void(ProgramsGroupNote&)> действие;
    // What the planner is told (asked after: the paths are the test's).
    std::function<std::vector<std::string>()> сказано;
    // The group folder that must hold the second group's months afterwards.
    std::string месяцы_в_папке;
    // The note is kept aside (as it was) instead of carried out.
    bool отложена = false;
};

const std::vector<Случай_программы>& Случаи_программы() {
    static const std::vector<Случай_программы> случаи = {
        // Cut off after the folder's move, before the support file's save.
        {"RenameFromANameTheTypingRuleRefusesIsUndone",
         [](ProgramsGroupNote&) {
             Назвать_вторую_группу(ОТДЕЛ);
             Переименовать_папку("Вторая", ОТДЕЛ);
             Записка("rename\n" + ОТДЕЛ + "\n" + ОТДЕЛ_НОВОЕ + "\n" + Опознание(Папка_группы(ОТДЕЛ)) + "\n");
             Переименовать_папку(ОТДЕЛ, ОТДЕЛ_НОВОЕ);
         },
         [](ProgramsGroupNote& t) { ASSERT_EQ(t.Старт(), Итог_запуска::Продолжить); },
         [] {
             return std::vector<std::string>{"Переименование группы сотрудников «" + ОТДЕЛ + "» в «" + ОТДЕЛ_НОВОЕ +
                                             "» было прервано. Группа сохранила прежнее название: " +
                                             Папка_группы(ОТДЕЛ)};
         },
         ОТДЕЛ},
        // Cut off after the support file's save, before the note was erased.
        {"RenameFromANameTheTypingRuleRefusesIsFoundDone",
         [](ProgramsGroupNote&) {
             Назвать_вторую_группу(ОТДЕЛ_НОВОЕ);
             Переименовать_папку("Вторая", ОТДЕЛ_НОВОЕ);
             Записка("rename\n" + ОТДЕЛ + "\n" + ОТДЕЛ_НОВОЕ + "\n" + Опознание(Папка_группы(ОТДЕЛ_НОВОЕ)) + "\n");
         },
         [](ProgramsGroupNote& t) { ASSERT_EQ(t.Старт(), Итог_запуска::Продолжить); },
         [] { return std::vector<std::string>{}; }, ОТДЕЛ_НОВОЕ},
        // A delete whose folder could not be removed left its note; the next
        // add finishes it first.
        {"ADeleteLeftUnfinishedIsFinishedBeforeTheNextAdd",
         [](ProgramsGroupNote& t) {
             const std::string придержана = t.home() + "/придержана";
             ASSERT_TRUE(QDir().rename(В_путь(Папка_группы("Вторая")), В_путь(придержана)));
             ASSERT_TRUE(Можно_удалить_группу(2));
             ASSERT_TRUE(Удалить_группу_сотрудников(t.окно));
             ASSERT_TRUE(QDir().rename(В_путь(придержана), В_путь(Папка_группы("Вторая"))));
             Записка("delete\nВторая\n\n" + Опознание(Папка_группы("Вторая")) + "\n");
             t.диалоги().показы.clear();
         },
         [](ProgramsGroupNote& t) { ASSERT_TRUE(Добавить_группу_сотрудников("Третья", t.окно)); },
         [] {
             return std::vector<std::string>{
                 "Удаление группы сотрудников «Вторая» было прервано и завершено: папка группы удалена: " +
                 Папка_группы("Вторая")};
         },
         {}},
        // The folder cannot move back at the start: the list takes the name
        // it stands at, and the group keeps its months.
        {"ARenameWhoseFolderCannotMoveBackGivesTheListTheFoldersName",
         [](ProgramsGroupNote&) {
             ASSERT_TRUE(Выбрать_текущую_группу(1, {}));
             Прервать_переименование_второй_группы();
         },
         [](ProgramsGroupNote& t) { ASSERT_EQ(t.Старт(Переименование_не_удается("Новая")), Итог_запуска::Продолжить); },
         [] {
             return std::vector<std::string>{Переименование_завершено_вперед()};
         },
         "Новая"},
        // A delete of the very group whose cut-off rename it finishes first
        // (the folder could not move back): the folder at the name the list
        // took goes with the group.
        {"ADeleteOfTheGroupWhoseRenameItFinishesTakesTheFolderAtTheNameTheListTook",
         [](ProgramsGroupNote&) {
             ASSERT_TRUE(Выбрать_текущую_группу(1, {}));
             Прервать_переименование_второй_группы();
         },
         [](ProgramsGroupNote& t) {
             t.диалоги().показы.clear();
             ASSERT_TRUE(Можно_удалить_группу(2));
             ASSERT_TRUE(Удалить_группу_сотрудников(t.окно, Переименование_не_удается("Новая")));
         },
         [] {
             return std::vector<std::string>{Переименование_завершено_вперед()};
         },
         {}},
        // A note that is not the program's is kept aside before a rename
        // writes its own.
        {"ANoteNotTheProgramsIsKeptAsideBeforeTheNextRename",
         [](ProgramsGroupNote&) { Записка("delete\nМои файлы\n\n2049 77\n"); },
         [](ProgramsGroupNote&) {
             ASSERT_TRUE(Можно_изменить_группу(2));
             ASSERT_TRUE(Изменить_название_группы("Четвертая"));
         },
         [] {
             return std::vector<std::string>{
                 "Запись о прерванной операции с группой сотрудников не выполнена: папка " + Папка_группы("Мои файлы") +
                 " не та, с которой начиналась операция. Ни одна папка не изменена; запись сохранена под именем " +
                 Путь_к_файлу_операции_с_группой() + ".2026-02-10."};
         },
         "Четвертая", true},
    };
    return случаи;
}

TEST_P(ProgramsGroupNote, IsCarriedOutAndToldAndTheGroupsWorkOn) {
    const Случай_программы& с = Случаи_программы()[static_cast<std::size_t>(GetParam())];
    const auto месяцы = Снимок_папки(В_путь(Папка_группы("Вторая")));
    с.положить(*this);
    if (HasFatalFailure()) return;
    const QByteArray записка = Байты_файла(Путь_к_файлу_операции_с_группой());
    с.действие(*this);
    if (HasFatalFailure()) return;

    std::vector<std::string> сказано;
    for (const auto& показ : диалоги().показы) сказано.push_back(показ.текст);
    EXPECT_EQ(сказано, с.сказано());
    EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
    // A note kept aside is kept as it was.
    const QString отложена = В_путь(Путь_к_файлу_операции_с_группой() + ".2026-02-10");
    EXPECT_EQ(Есть_на_диске(отложена), с.отложена);
    if (с.отложена) EXPECT_EQ(Байты_файла(отложена.toStdString()), записка);
    // The second group's months are where the list names them, byte for byte,
    // and no folder of the operation's names is left beside them.
    if (!с.месяцы_в_папке.empty()) EXPECT_EQ(Снимок_папки(В_путь(Папка_группы(с.месяцы_в_папке))), месяцы);
    for (const std::string& имя : {std::string("Вторая"), std::string("Новая"), ОТДЕЛ, ОТДЕЛ_НОВОЕ})
        if (имя != с.месяцы_в_папке) EXPECT_FALSE(Папка_группы_существует(имя)) << имя;

    // The next start has nothing to tell, and the groups work on.
    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы.front().текст;
    Показ_главного_окна();
    EXPECT_TRUE(Добавить_группу_сотрудников("Пятая", окно)) << диалоги().показы.back().текст;
    if (с.месяцы_в_папке.empty()) EXPECT_TRUE(Добавить_группу_сотрудников("Вторая", окно)) << диалоги().показы.back().текст;
    EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
}

INSTANTIATE_TEST_SUITE_P(Notes, ProgramsGroupNote, ::testing::Range(0, static_cast<int>(Случаи_программы().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(Случаи_программы()[static_cast<std::size_t>(i.param)].что);
                         });

// A deletion whose folder cannot be looked at (the disk answers the look at
// whether it still stands where it stood with an I/O error, once): the
// folder stays at its name as it was, nothing in it removed and never told
// as moved, the note stays and the planner is told what stays and why. The
// next start finishes the deletion, telling it as cut off where it was (the
// start finished it), as not finished where the deletion ran to its end in
// the program; the group's name is free again.
class GroupNoteOfAFolderNotLookedAt : public GroupNote {};

TEST_F(GroupNoteOfAFolderNotLookedAt, StaysForTheNextStartWhichFinishesIt) {
    const struct {
        const char* что;
        bool прервано;  // cut off after the support file's save; else deleted in the running program
        std::string сказано_сначала, сказано_потом;
    } случаи[] = {
        {"cut off, finished at the start", true,
         "Не удалось завершить прерванную операцию с группой сотрудников: Удаление группы сотрудников «Вторая» было "
         "прервано: группа удалена из списка, но ",
         "Удаление группы сотрудников «Вторая» было прервано и завершено: папка группы удалена: "},
        {"deleted in the running program", false, "Группа сотрудников «Вторая» удалена из списка, но ",
         "Удаление группы сотрудников «Вторая» не было завершено; теперь оно завершено: папка группы удалена: "},
    };
    const QString папка = В_путь(Папка_группы("Вторая"));
    const QByteArray настоящая = QFile::encodeName(QFileInfo(В_путь(Папка_данных())).canonicalFilePath() + "/Вторая");
    const std::string оставлено = "ее папку удалить не удалось (ошибка ввода-вывода). Папка оставлена на месте: " +
                                  Папка_группы("Вторая") +
                                  ". Удалите эту папку: пока она на месте, архивирование данных невозможно.";
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        const auto было = Снимок_папки(папка);
        bool отказано = false;
        Настройки_удаления настройки;
        настройки.ошибка_взгляда = [&](const QByteArray& путь) {
            if (путь != настоящая || отказано) return 0;
            отказано = true;
            return EIO;
        };
        if (с.прервано) {
            Прервать_удаление_второй_группы();
            if (HasFatalFailure()) return;
            ASSERT_EQ(Старт(настройки), Итог_запуска::Продолжить);
        } else {
            ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
            ASSERT_TRUE(Можно_удалить_группу(2));
            диалоги().показы.clear();
            ASSERT_TRUE(Удалить_группу_сотрудников(окно, настройки));
            EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 1u);
        }
        ASSERT_TRUE(отказано) << "the removal never asked whether the folder still stands where it stood";
        EXPECT_EQ(Снимок_папки(папка), было);
        EXPECT_TRUE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
        EXPECT_EQ(диалоги().показы[0].текст, с.сказано_сначала + оставлено);

        ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
        EXPECT_FALSE(Есть_на_диске(папка));
        EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
        EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{с.сказано_потом + Папка_группы("Вторая")});
        Показ_главного_окна();
        ASSERT_TRUE(Добавить_группу_сотрудников("Вторая", окно)) << диалоги().показы.back().текст;
    }
}

// A group deletion whose folder went, while something was put at its name
// the moment it was removed: the deletion is not taken for finished (its
// note stays, as the disk has something at the name), what was put there is
// named and never touched, and the next start, which finds another folder
// than the one the deletion began with, keeps the note aside and touches
// nothing either.
TEST_F(GroupNote, SomethingPutAtTheGroupsNameMeanwhileKeepsTheNoteAndIsLeftAlone) {
    const QString папка = В_путь(Папка_группы("Вторая"));
    const QByteArray настоящая = QFile::encodeName(QFileInfo(В_путь(Папка_данных())).canonicalFilePath() + "/Вторая");
    ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
    ASSERT_TRUE(Можно_удалить_группу(2));
    диалоги().показы.clear();
    Настройки_удаления настройки;
    настройки.после_удаления = [&](const QByteArray& путь) {
        if (путь == настоящая) Положить_файл(Папка_группы("Вторая") + "/новое.txt", "new");
    };
    ASSERT_TRUE(Удалить_группу_сотрудников(окно, настройки));
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 1u);
    const auto новое = Снимок_папки(папка);
    EXPECT_EQ(новое.size(), 1u);
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{"Группа сотрудников «Вторая» удалена из списка, но на месте "
                                                           "ее папки во время удаления появилось то, что программа не "
                                                           "трогала: " + Папка_группы("Вторая") + "."});
    EXPECT_TRUE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));

    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_EQ(Снимок_папки(папка), новое);
    EXPECT_EQ(диалоги().тексты(),
              std::vector<std::string>{"Запись о прерванной операции с группой сотрудников не выполнена: папка " +
                                       Папка_группы("Вторая") +
                                       " не та, с которой начиналась операция. Ни одна папка не изменена; запись "
                                       "сохранена под именем " + Путь_к_файлу_операции_с_группой() + ".2026-02-10."});
}

// An add cut off after its folder was made, a disk since mounted on that
// folder: the start cannot undo the add, names the folder once and says to
// unmount the disk first; the disk stays mounted and the note stays, and an
// add under the name is refused. Once the disk is unmounted, the next start
// undoes the add.
TEST_F(GroupNoteWithAMount, AnAddsFolderThatIsAMountPointIsNamedOnceAndLeftForTheNextStart) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const std::string имя = "Новая";
    const QString папка = В_путь(Папка_группы(имя));
    ASSERT_TRUE(QDir().mkpath(папка));
    if (::mount("none", QFile::encodeName(папка).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано смонтировано{папка};
    // The note of an add that had not yet written its month.
    Записка("add\n" + имя + "\n\n-\n");

    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Не удалось завершить прерванную операцию с группой сотрудников: добавление группы сотрудников "
              "«Новая» было прервано, а ее незаконченную папку удалить нельзя: на папке смонтирован другой диск или "
              "другая файловая система; то, что на нем, оставлено как есть. Папка оставлена на месте: " +
                  папка.toStdString() +
                  ". Не удаляйте эту папку, пока на ней смонтирован диск: вместе с папкой было бы удалено и то, что "
                  "на диске. Сначала отключите (размонтируйте) его. Затем запустите программу снова.");
    EXPECT_TRUE(Смонтировано_на_месте(папка));
    EXPECT_TRUE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
    // An add under its name is refused naming the folder, why it stays and what to do, each once.
    Показ_главного_окна();
    диалоги().показы.clear();
    EXPECT_FALSE(Добавить_группу_сотрудников(имя, окно));
    EXPECT_EQ(диалоги().тексты(),
              std::vector<std::string>{
                  "Название «Новая» нельзя дать группе сотрудников: в папке данных осталась незаконченная папка "
                  "прерванного добавления группы сотрудников с этим названием: " + папка.toStdString() +
                  ". Ее удалить нельзя: на папке смонтирован другой диск или другая файловая система; то, что на нем, "
                  "оставлено как есть. Не удаляйте эту папку, пока на ней смонтирован диск: вместе с папкой было бы "
                  "удалено и то, что на диске. Сначала отключите (размонтируйте) его. Затем удалите эту папку или "
                  "выберите другое название группы сотрудников."});
    EXPECT_TRUE(Смонтировано_на_месте(папка));

    смонтировано.снять();
    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_FALSE(Есть_на_диске(папка));
    EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
}

// A deletion cut off after the support file's save, whose note the system
// protects from removal: the start removes the folder but does not call the
// deletion done alone: it names the note, the reason and who can take the
// protection off, and says what the note keeps from the planner. An add then
// refuses, naming the same, and leaves the data as they were. Once the
// protection is off, the next start erases the note without a word and the
// groups work again.
TEST_F(GroupNote, ANoteThatCannotBeErasedIsNamedWithWhoCanClearItAndTheGroupOperationsSayWhy) {
    const QString папка = В_путь(Папка_группы("Вторая"));
    Прервать_удаление_второй_группы();
    if (HasFatalFailure()) return;
    Защита_от_изменения защищена(Путь_к_файлу_операции_с_группой());
    if (!защищена.взято) GTEST_SKIP() << "the file system does not protect a file here: " << защищена.причина;
    const std::string запись =
        "Запись об операции с группой сотрудников не удалось удалить: " + Путь_к_файлу_операции_с_группой() +
        " (файл защищен системой от изменения и удаления; снять эту защиту может администратор). Пока она на месте, "
        "группы сотрудников нельзя добавлять, переименовывать и удалять, а данные нельзя архивировать.";

    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_FALSE(Есть_на_диске(папка));
    ASSERT_EQ(диалоги().показы.size(), 1u) << диалоги().показы.back().текст;
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Удаление группы сотрудников «Вторая» было прервано и завершено: папка группы удалена: " +
                  Папка_группы("Вторая") + ". " + запись);

    Показ_главного_окна();
    const QByteArray поддержка = Байты_файла(Путь_к_файлу_поддержки());
    диалоги().показы.clear();
    EXPECT_FALSE(Добавить_группу_сотрудников("Третья", окно));
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{запись});
    EXPECT_FALSE(Папка_группы_существует("Третья"));
    EXPECT_EQ(Байты_файла(Путь_к_файлу_поддержки()), поддержка);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Количество_групп, 1u);

    защищена.снять();
    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы.front().текст;
    EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
    Показ_главного_окна();
    EXPECT_TRUE(Добавить_группу_сотрудников("Третья", окно)) << диалоги().показы.back().текст;
}

// A deletion whose folder the disk keeps from being looked at (an I/O error
// at every look while it lasts) waits through the group operations that
// follow: an add of another group goes, saying nothing more of it; an add
// under its name is refused, naming the name, the folder of the deleted
// group, why it stays and what to do, each once; the archive is refused
// naming the folder. With the disk sound
// again the next start finishes the deletion, and the one after has nothing
// to tell.
TEST_F(GroupNote, AnUnfinishedDeletionWaitsThroughOtherOperationsUntilAStartFinishesIt) {
    const QString папка = В_путь(Папка_группы("Вторая"));
    const QByteArray настоящая = QFile::encodeName(QFileInfo(В_путь(Папка_данных())).canonicalFilePath() + "/Вторая");
    Настройки_удаления сбой;
    сбой.ошибка_взгляда = [&](const QByteArray& путь) { return путь == настоящая ? EIO : 0; };
    const auto было = Снимок_папки(папка);
    ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
    ASSERT_TRUE(Можно_удалить_группу(2));
    диалоги().показы.clear();
    ASSERT_TRUE(Удалить_группу_сотрудников(окно, сбой));
    const std::string стоит =
        "Удаление группы сотрудников «Вторая» не было завершено: группа удалена из списка, но ее папку удалить не "
        "удалось (ошибка ввода-вывода). Папка оставлена на месте: " + Папка_группы("Вторая") +
        ". Удалите эту папку: пока она на месте, архивирование данных невозможно.";
    ASSERT_EQ(диалоги().показы.size(), 1u);

    диалоги().показы.clear();
    ASSERT_TRUE(Добавить_группу_сотрудников("Третья", окно, сбой));
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы.front().текст;
    EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
    EXPECT_FALSE(Добавить_группу_сотрудников("Вторая", окно, сбой));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_EQ(диалоги().показы[0].текст,
              "Название «Вторая» нельзя дать группе сотрудников: в папке данных осталась папка удаленной группы "
              "сотрудников с этим названием: " + Папка_группы("Вторая") +
                  ". Ее удалить не удалось (ошибка ввода-вывода). Удалите эту папку или выберите другое название "
                  "группы сотрудников.");
    диалоги().показы.clear();
    EXPECT_EQ(Завершить_операции_с_группами_перед_архивированием(Состояние_ядра.Запись_поддержки_каталога, сбой),
              "Данные не могут быть архивированы, пока не завершена операция с группой сотрудников: из архива с ее "
              "записью данные нельзя было бы восстановить.\n\nНе удалось завершить операцию с группой сотрудников: " +
                  стоит);
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы.front().текст;
    EXPECT_EQ(Снимок_папки(папка), было);

    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_FALSE(Есть_на_диске(папка));
    EXPECT_EQ(диалоги().тексты(),
              std::vector<std::string>{"Удаление группы сотрудников «Вторая» не было завершено; теперь оно завершено: "
                                       "папка группы удалена: " + Папка_группы("Вторая")});
    for (const QString& имя : QDir(В_путь(Папка_данных())).entryList(QDir::Files | QDir::Hidden | QDir::System))
        EXPECT_FALSE(имя.startsWith("Group_operation")) << имя.toStdString();
    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы.front().текст;
    Показ_главного_окна();
    EXPECT_TRUE(Добавить_группу_сотрудников("Вторая", окно)) << диалоги().показы.back().текст;
    EXPECT_EQ(Завершить_операции_с_группами_перед_архивированием(Состояние_ядра.Запись_поддержки_каталога), "");
}

// A deletion whose folder cannot be looked at while the data folder loses
// its write bit: the note cannot be written anew, and the mark that the
// deletion ran to its end goes into it in place, so the next start tells it
// as not finished. Where the note itself may not be written either, the
// planner is told that the next start will call the deletion interrupted,
// and it does.
TEST_F(GroupNote, TheMarkOfAnUnfinishedDeletionSurvivesADataFolderThatLostItsWriteBit) {
    if (Выполнен_без_прав_root()) return;
    const QString данные = В_путь(Папка_данных());
    const QByteArray настоящая = QFile::encodeName(QFileInfo(данные).canonicalFilePath() + "/Вторая");
    const std::string оставлено = "Группа сотрудников «Вторая» удалена из списка, но ее папку удалить не удалось "
                                  "(ошибка ввода-вывода). Папка оставлена на месте: " + Папка_группы("Вторая") +
                                  ". Удалите эту папку: пока она на месте, архивирование данных невозможно.";
    const struct {
        const char* что;
        bool запись_только_для_чтения;
        std::string сказано, потом;
    } случаи[] = {
        {"the note takes the mark in place", false, оставлено,
         "Удаление группы сотрудников «Вторая» не было завершено; теперь оно завершено: папка группы удалена: "},
        {"the note may not be written either", true,
         оставлено + " В записи об этом удалении не удалось отметить, что оно не завершено: " +
             Путь_к_файлу_операции_с_группой() +
             " (нет доступа), поэтому при следующем запуске программа назовет его прерванным.",
         "Удаление группы сотрудников «Вторая» было прервано и завершено: папка группы удалена: "},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        if (!Папка_группы_существует("Вторая")) {
            ASSERT_TRUE(Добавить_группу_сотрудников("Вторая", окно));
        }
        ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
        ASSERT_TRUE(Можно_удалить_группу(2));
        Настройки_удаления настройки;
        настройки.ошибка_взгляда = [&](const QByteArray& путь) {
            if (путь != настоящая) return 0;
            ::chmod(QFile::encodeName(данные).constData(), 0555);
            if (с.запись_только_для_чтения)
                ::chmod(QFile::encodeName(В_путь(Путь_к_файлу_операции_с_группой())).constData(), 0444);
            return EIO;
        };
        диалоги().показы.clear();
        const bool удалена = Удалить_группу_сотрудников(окно, настройки);
        ::chmod(QFile::encodeName(данные).constData(), 0755);
        ::chmod(QFile::encodeName(В_путь(Путь_к_файлу_операции_с_группой())).constData(), 0644);
        ASSERT_TRUE(удалена);
        EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{с.сказано});

        ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
        EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{с.потом + Папка_группы("Вторая")});
        EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
        Показ_главного_окна();
    }
}

// A note that cannot be erased or moved because the system protects the data
// folder (chattr +a or +i on it; root alone may set them), while the note
// itself is not protected, is told with the step that failed, that the data
// folder is protected from changes and that only an administrator can lift
// that: never that the note's owner can delete it. Once it is lifted, the
// next start clears the note.
struct Случай_защищенной_папки_данных {
    const char* что;
    int флаги;  // on the data folder (a start refuses an immutable data folder before any note is read)
    // What stands before the protection, and what meets it; both given the
    // test's failing look at the second group's folder.
    std::function<void(ProgramsGroupNote&, const Настройки_удаления&)> положить, действие;
    // The one message, an error (asked after: the paths are the test's).
    std::function<std::string()> сказано;
};

std::string Защищена_папка_данных(const char* шаг) {
    return std::string(шаг) +
           ": папка данных защищена системой от изменений; снять эту защиту может только администратор";
}
const std::string ЗАПИСЬ_СТОИТ = ". Пока она на месте, группы сотрудников нельзя добавлять, переименовывать и удалять, "
                                 "а данные нельзя архивировать.";

const std::vector<Случай_защищенной_папки_данных>& Случаи_защищенной_папки_данных() {
    static const std::vector<Случай_защищенной_папки_данных> случаи = {
        // A deletion cut off once its folder was gone: nothing left but to erase the note.
        {"ANoteThatCannotBeErased", FS_APPEND_FL,
         [](ProgramsGroupNote&, const Настройки_удаления&) {
             Прервать_удаление_второй_группы();
             ASSERT_TRUE(QDir(В_путь(Папка_группы("Вторая"))).removeRecursively());
         },
         [](ProgramsGroupNote& t, const Настройки_удаления&) { ASSERT_EQ(t.Старт(), Итог_запуска::Продолжить); },
         [] {
             return "Запись об операции с группой сотрудников не удалось удалить: " + Путь_к_файлу_операции_с_группой() +
                    " (" + Защищена_папка_данных("удалять файлы из папки данных запрещено") + ")" + ЗАПИСЬ_СТОИТ;
         }},
        {"ANoteNotTheProgramsThatCannotBeKeptAside", FS_APPEND_FL,
         [](ProgramsGroupNote&, const Настройки_удаления&) { Записка("delete\nМои файлы\n\n2049 77\n"); },
         [](ProgramsGroupNote& t, const Настройки_удаления&) { ASSERT_EQ(t.Старт(), Итог_запуска::Продолжить); },
         [] {
             return "Запись о прерванной операции с группой сотрудников не выполнена: папка " + Папка_группы("Мои файлы") +
                    " не та, с которой начиналась операция. Ни одна папка не изменена. Запись об операции с группой "
                    "сотрудников не удалось сохранить под другим именем: " + Путь_к_файлу_операции_с_группой() + " (" +
                    Защищена_папка_данных("переименовывать файлы в папке данных запрещено") + ")" + ЗАПИСЬ_СТОИТ;
         }},
        // A deletion the start could not finish: an add would move its note
        // to those that wait before writing its own.
        {"ANoteThatCannotBeMovedToThoseThatWait", FS_IMMUTABLE_FL,
         [](ProgramsGroupNote& t, const Настройки_удаления& сбой) {
             Прервать_удаление_второй_группы();
             ASSERT_EQ(t.Старт(сбой), Итог_запуска::Продолжить);
             Показ_главного_окна();
         },
         [](ProgramsGroupNote& t, const Настройки_удаления& сбой) {
             t.диалоги().показы.clear();
             EXPECT_FALSE(Добавить_группу_сотрудников("Третья", t.окно, сбой));
             EXPECT_FALSE(Папка_группы_существует("Третья"));
         },
         [] {
             return "Не удалось завершить прерванную операцию с группой сотрудников: Удаление группы сотрудников "
                    "«Вторая» было прервано: группа удалена из списка, но ее папку удалить не удалось (ошибка "
                    "ввода-вывода). Папка оставлена на месте: " + Папка_группы("Вторая") +
                    ". Удалите эту папку: пока она на месте, архивирование данных невозможно. Запись об операции с "
                    "группой сотрудников не удалось сохранить под другим именем: " + Путь_к_файлу_операции_с_группой() +
                    " (" + Защищена_папка_данных("переименовывать файлы в папке данных запрещено") + ")" + ЗАПИСЬ_СТОИТ;
         }},
    };
    return случаи;
}

class GroupNoteInAProtectedDataFolder : public ProgramsGroupNote {};

TEST_P(GroupNoteInAProtectedDataFolder, SaysOnlyAnAdministratorCanLiftItInTheWordsOfTheStepThatFailed) {
    const Случай_защищенной_папки_данных& с = Случаи_защищенной_папки_данных()[static_cast<std::size_t>(GetParam())];
    const QByteArray настоящая = QFile::encodeName(QFileInfo(В_путь(Папка_данных())).canonicalFilePath() + "/Вторая");
    Настройки_удаления сбой;
    сбой.ошибка_взгляда = [&](const QByteArray& путь) { return путь == настоящая ? EIO : 0; };
    с.положить(*this, сбой);
    if (HasFatalFailure()) return;
    {
        Защита_от_изменения защищена(Папка_данных(), с.флаги);
        if (!защищена.взято) GTEST_SKIP() << "the file system does not protect a folder here: " << защищена.причина;
        с.действие(*this, сбой);
        if (HasFatalFailure()) return;
        ASSERT_EQ(диалоги().показы.size(), 1u) << диалоги().показы.back().текст;
        EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
        EXPECT_EQ(диалоги().показы[0].текст, с.сказано());
        EXPECT_TRUE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
    }
    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_FALSE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
    Показ_главного_окна();
    EXPECT_TRUE(Добавить_группу_сотрудников("Третья", окно)) << диалоги().показы.back().текст;
}

INSTANTIATE_TEST_SUITE_P(Notes, GroupNoteInAProtectedDataFolder,
                         ::testing::Range(0, static_cast<int>(Случаи_защищенной_папки_данных().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(Случаи_защищенной_папки_данных()[static_cast<std::size_t>(i.param)].что);
                         });

// A note that cannot be erased or kept aside (the system protects the file)
// is told as a warning where what goes on goes on beside it: a note that
// waits keeps nothing but the archive from being made, so an add goes, and a
// start says it as a warning as well. The running operation's note keeps
// every group operation from going: the add is refused, and that is an error.
struct Случай_неубранной_записи {
    const char* что;
    const char* имя;  // the note's name in the data folder
    const char* содержимое;
    int флаги;
    bool при_запуске;  // told at a start; else by an add of a group, which goes where it is told as a warning
    Вид_диалога вид;
    // What the planner is told of the note at путь.
    std::string (*сказано)(const std::string& путь);
};

std::string Не_удалось_удалить(const std::string& путь, const std::string& пока) {
    return "Запись об операции с группой сотрудников не удалось удалить: " + путь +
           " (файл защищен системой от изменения и удаления; снять эту защиту может администратор). Пока она на "
           "месте, " + пока;
}
const char* const ТОЛЬКО_АРХИВ = "данные нельзя архивировать.";

const std::vector<Случай_неубранной_записи>& Случаи_неубранной_записи() {
    static const std::vector<Случай_неубранной_записи> случаи = {
        {"AWaitingNoteThatCannotBeErasedLetsAnAddGo", "Group_operation.waiting", "delete\nСтарая\n\n-\n",
         FS_IMMUTABLE_FL, false, Вид_диалога::Предупреждение,
         [](const std::string& путь) { return Не_удалось_удалить(путь, ТОЛЬКО_АРХИВ); }},
        {"AWaitingNoteThatCannotBeKeptAsideLetsAnAddGo", "Group_operation.waiting-2", "add\n..\n\n-\n",
         FS_APPEND_FL, false, Вид_диалога::Предупреждение,
         [](const std::string& путь) {
             return "Запись о прерванной операции с группой сотрудников не выполнена: «..» не может быть названием "
                    "группы сотрудников. Ни одна папка не изменена. Запись об операции с группой сотрудников не удалось "
                    "сохранить под другим именем: " + путь +
                    " (файл защищен системой от изменения и удаления; снять эту защиту может администратор). Пока она "
                    "на месте, данные нельзя архивировать.";
         }},
        {"AWaitingNoteThatCannotBeErasedAtAStart", "Group_operation.waiting", "delete\nСтарая\n\n-\n",
         FS_APPEND_FL, true, Вид_диалога::Предупреждение,
         [](const std::string& путь) { return Не_удалось_удалить(путь, ТОЛЬКО_АРХИВ); }},
        {"TheRunningNoteThatCannotBeErasedRefusesTheAdd", "Group_operation.pending", "delete\nСтарая\n\n-\n",
         FS_IMMUTABLE_FL, false, Вид_диалога::Сообщение_об_ошибке,
         [](const std::string& путь) {
             return Не_удалось_удалить(путь, "группы сотрудников нельзя добавлять, переименовывать и удалять, а данные "
                                             "нельзя архивировать.");
         }},
    };
    return случаи;
}

class GroupNoteThatStays : public ProgramsGroupNote {};

TEST_P(GroupNoteThatStays, IsAWarningWhereWhatGoesOnGoesAndAnErrorWhereItKeepsTheOperationFromGoing) {
    const Случай_неубранной_записи& с = Случаи_неубранной_записи()[static_cast<std::size_t>(GetParam())];
    const std::string путь = Папка_данных() + "/" + с.имя;
    Записать_байты_файла(путь, с.содержимое);
    const bool своя = путь == Путь_к_файлу_операции_с_группой();
    {
        Защита_от_изменения защищена(путь, с.флаги);
        if (!защищена.взято) GTEST_SKIP() << "the file system does not protect a file here: " << защищена.причина;
        диалоги().показы.clear();
        if (с.при_запуске)
            ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
        else
            EXPECT_EQ(Добавить_группу_сотрудников("Третья", окно), !своя);
        ASSERT_EQ(диалоги().показы.size(), 1u) << диалоги().показы.back().текст;
        EXPECT_EQ(диалоги().показы[0].вид, с.вид);
        EXPECT_EQ(диалоги().показы[0].текст, с.сказано(путь));
        if (!с.при_запуске) EXPECT_EQ(Папка_группы_существует("Третья"), !своя);
        EXPECT_TRUE(Есть_на_диске(В_путь(путь)));
    }
    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_FALSE(Есть_на_диске(В_путь(путь)));
}

INSTANTIATE_TEST_SUITE_P(Notes, GroupNoteThatStays, ::testing::Range(0, static_cast<int>(Случаи_неубранной_записи().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(Случаи_неубранной_записи()[static_cast<std::size_t>(i.param)].что);
                         });

// A deleted group's folder the system protects (chattr +i or +a on the
// folder; root alone may set them) stays at its name: the planner is told why,
// that only an administrator can lift it and that the next start then
// finishes the deletion by itself; an add under its name is refused saying
// the same once; no other user is named. Once the protection is lifted, the
// next start does finish it. A protected file inside lets the folder be kept
// aside instead: the deletion is done, the planner is told that what stays
// goes once an administrator lifts the protection, and never that a start
// will remove it, for none touches that folder again.
TEST_F(GroupNote, AProtectedDeletedGroupsFolderIsLeftToAnAdministratorAndFinishedByTheNextStartOnlyWhereItStays) {
    const QString папка = В_путь(Папка_группы("Вторая"));
    const std::string п = Папка_группы("Вторая");
    const std::string защищена = "папка защищена от изменений (снять защиту может только администратор), и удалять "
                                 "из нее программа не может";
    const std::string в_папке =
        "Группа сотрудников «Вторая» удалена из списка, но ее папку удалить не удалось: " + защищена +
        ". Папка оставлена на месте: " + п +
        "; отложить ее под другим именем не удалось (переименовывать запрещено). Когда администратор снимет защиту, "
        "программа удалит эту папку сама при следующем запуске; пока она на месте, архивирование данных невозможно.";
    const std::string отказ =
        "Название «Вторая» нельзя дать группе сотрудников: в папке данных осталась папка удаленной группы сотрудников "
        "с этим названием: " + п + ". Ее удалить не удалось: " + защищена +
        ". Отложить папку под другим именем не удалось (переименовывать запрещено). Когда администратор снимет "
        "защиту, программа удалит эту папку сама при следующем запуске; до тех пор выберите другое название группы "
        "сотрудников.";
    const std::string отложена = Имя_с_датой(папка).toStdString();
    const struct {
        const char* что;
        int флаги;
        bool на_папке;  // else on the month's change journal in it
        Вид_диалога вид;
        std::string сказано, отказ, при_запуске;
    } случаи[] = {
        {"an immutable folder", FS_IMMUTABLE_FL, true, Вид_диалога::Сообщение_об_ошибке, в_папке, отказ,
         "Удаление группы сотрудников «Вторая» не было завершено; теперь оно завершено: папка группы удалена: " + п},
        {"an append-only folder", FS_APPEND_FL, true, Вид_диалога::Сообщение_об_ошибке, в_папке, отказ,
         "Удаление группы сотрудников «Вторая» не было завершено; теперь оно завершено: папка группы удалена: " + п},
        {"an immutable file in it", FS_IMMUTABLE_FL, false, Вид_диалога::Предупреждение,
         "Группа сотрудников «Вторая» удалена из списка, но ее папку удалить полностью не удалось (удалять "
         "запрещено: " + отложена + "/202603.izmdat). Все остальное удалено; то, что осталось, сохранено в папке " +
             отложена +
             ". То, что защищено от удаления, можно удалить только после того, как администратор снимет защиту.",
         {}, {}},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        if (!Папка_группы_существует("Вторая")) ASSERT_TRUE(Добавить_группу_сотрудников("Вторая", окно));
        // The file is protected through a second name of it outside the
        // group's folder, which goes on leading to it once the folder is
        // kept aside.
        const std::string второе_имя = home() + "/журнал";
        if (!с.на_папке) {
            ASSERT_EQ(::link((п + "/202603.izmdat").c_str(), второе_имя.c_str()), 0) << std::strerror(errno);
        }
        Защита_от_изменения защищена_(с.на_папке ? п : второе_имя, с.флаги);
        if (!защищена_.взято) GTEST_SKIP() << "the file system does not protect a folder here: " << защищена_.причина;
        ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
        ASSERT_TRUE(Можно_удалить_группу(2));
        диалоги().показы.clear();
        ASSERT_TRUE(Удалить_группу_сотрудников(окно));
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].вид, с.вид);
        EXPECT_EQ(диалоги().показы[0].текст, с.сказано);
        if (!с.отказ.empty()) {
            диалоги().показы.clear();
            EXPECT_FALSE(Добавить_группу_сотрудников("Вторая", окно));
            EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{с.отказ});
        }

        защищена_.снять();
        ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
        EXPECT_EQ(диалоги().тексты(),
                  с.при_запуске.empty() ? std::vector<std::string>{} : std::vector<std::string>{с.при_запуске});
        EXPECT_FALSE(Есть_на_диске(папка));
        for (const QString& имя : QDir(В_путь(Папка_данных())).entryList(QDir::Files | QDir::Hidden | QDir::System))
            EXPECT_FALSE(имя.startsWith("Group_operation")) << имя.toStdString();
        // What was kept aside stays as it is: no start touches it.
        EXPECT_EQ(Есть_на_диске(QString::fromStdString(отложена + "/202603.izmdat")), !с.на_папке);
        Показ_главного_окна();
    }
}

}  // namespace

// A rename in the running program whose list cannot be saved (a support
// file the system protects) and whose folder cannot move back (the disk
// refuses): the planner is told where the folder stands, never that the name
// did not change. A start while both last keeps the note where it stands,
// tells both reasons and makes no folder at the old name; the group's months
// stay whole under the new one. With the disk sound again the next start
// moves the folder back, and nothing is kept aside.
TEST_F(GroupNote, ARenameThatCanNeitherMoveItsFolderBackNorSaveItsListKeepsTheGroupsMonthsForTheNextStart) {
    ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
    const auto месяцы = Снимок_папки(В_путь(Папка_группы("Вторая")));
    const Настройки_удаления сбой = Переименование_не_удается("Новая");
    const std::string не_назад = "Не удалось переименовать папку " + Настоящая("Новая") + " в " + Настоящая("Вторая") +
                                 " (ошибка ввода-вывода)";
    auto защищена = std::make_unique<Защита_от_изменения>(Путь_к_файлу_поддержки());
    if (!защищена->взято) GTEST_SKIP() << "the file system does not protect a file here: " << защищена->причина;
    const std::string не_сохранен = "Не удалось заменить файл: " + Путь_к_файлу_поддержки() + " (нет доступа)";

    ASSERT_TRUE(Можно_изменить_группу(2));
    диалоги().показы.clear();
    EXPECT_FALSE(Изменить_название_группы("Новая", сбой));
    EXPECT_EQ(диалоги().тексты(),
              std::vector<std::string>{"Не удалось сохранить новое название группы сотрудников: " + не_сохранен +
                                       ". Папка группы уже переименована, а вернуть ей прежнее название не "
                                       "удалось: " + не_назад +
                                       ". В списке групп группа пока называется «Вторая». Запись об операции "
                                       "сохранена, и при следующем запуске программа завершит переименование или "
                                       "вернет группе прежнее название."});
    EXPECT_EQ(Снимок_папки(В_путь(Папка_группы("Новая"))), месяцы);

    ASSERT_EQ(Старт(сбой), Итог_запуска::Продолжить);
    EXPECT_EQ(диалоги().тексты(),
              (std::vector<std::string>{
                  "Не удалось завершить прерванную операцию с группой сотрудников: переименование группы сотрудников "
                  "«Вторая» в «Новая» было прервано: папка группы стоит под названием «Новая», а в списке групп "
                      "группа называется «Вторая». " + не_назад +
                      ", а сохранить в списке групп название «Новая» не удалось (" + не_сохранен +
                      "). Пока это так, месяцы группы не могут быть открыты; когда одно из этого станет возможно, "
                      "следующий запуск программы завершит операцию.",
                  "Нет папки группы сотрудников «Вторая»: " + Папка_группы("Вторая") +
                      ". Папка не создана заново: это название занято незавершенной операцией с группами сотрудников "
                      "(переименование группы сотрудников «Вторая» в «Новая»), запись о которой хранится в файле " +
                      Путь_к_файлу_операции_с_группой() +
                      ". Пока операция не завершена, папка заново не создается. Месяцы этой группы не могут быть "
                      "открыты."}));
    EXPECT_FALSE(Есть_на_диске(В_путь(Папка_группы("Вторая"))));
    EXPECT_EQ(Снимок_папки(В_путь(Папка_группы("Новая"))), месяцы);
    EXPECT_TRUE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));

    защищена.reset();
    Старт_возвращает_вторую_группу(месяцы);
    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_TRUE(диалоги().показы.empty()) << диалоги().показы.front().текст;
}

// A note the planner may not read stays where it stands, told with why and
// who can change that, and is never kept aside as not the program's: it may
// hold any group's name, so no missing group folder is made meanwhile, and
// the archive is refused naming it. Once it can be read, the next start
// carries it out.
TEST_F(GroupNote, ANoteThatCannotBeReadStaysAndNoFolderIsMadeWhileItStands) {
    if (Выполнен_без_прав_root()) return;
    ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
    const auto месяцы = Снимок_папки(В_путь(Папка_группы("Вторая")));
    Прервать_переименование_второй_группы();
    if (HasFatalFailure()) return;
    const QByteArray записка = QFile::encodeName(В_путь(Путь_к_файлу_операции_с_группой()));
    ASSERT_EQ(::chmod(записка.constData(), 0), 0);
    const std::string не_прочитана =
        "Запись об операции с группой сотрудников не удалось прочитать: " + Путь_к_файлу_операции_с_группой() +
        " (нет доступа: программе нельзя читать этот файл; разрешите его чтение). Она оставлена на месте, и ни одна "
        "папка по ней не изменена. Пока она на месте, группы сотрудников нельзя добавлять, переименовывать и "
        "удалять, данные нельзя архивировать, а недостающие папки групп сотрудников не создаются заново. Когда ее "
        "можно будет прочитать, следующий запуск программы выполнит ее.";

    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_EQ(диалоги().тексты(),
              (std::vector<std::string>{
                  не_прочитана, "Нет папки группы сотрудников «Вторая»: " + Папка_группы("Вторая") +
                                    ". Папка не создана заново: запись об операции с группами сотрудников " +
                                    Путь_к_файлу_операции_с_группой() +
                                    " не удалось прочитать, а она может описывать эту группу. Пока запись на месте, "
                                    "папка заново не создается. Месяцы этой группы не могут быть открыты."}));
    EXPECT_FALSE(Есть_на_диске(В_путь(Папка_группы("Вторая"))));
    Показ_главного_окна();
    диалоги().показы.clear();
    EXPECT_FALSE(Добавить_группу_сотрудников("Третья", окно));
    EXPECT_EQ(диалоги().тексты(), std::vector<std::string>{не_прочитана});
    EXPECT_EQ(Завершить_операции_с_группами_перед_архивированием(Состояние_ядра.Запись_поддержки_каталога),
              "Данные не могут быть архивированы, пока не завершена операция с группой сотрудников: из архива с ее "
              "записью данные нельзя было бы восстановить.\n\n" + не_прочитана);
    EXPECT_TRUE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));

    ASSERT_EQ(::chmod(записка.constData(), 0644), 0);
    Старт_возвращает_вторую_группу(месяцы);
}

// A rename cut off whose old name got a folder of its own meanwhile (an
// older program made the missing folder anew at the start): the note is the
// program's and is never kept aside for it. It waits, naming the group's
// folder and the other one, and once the other one is taken away the next
// start moves the group's folder back.
TEST_F(GroupNote, ARenameWhoseOldNameGotAFolderMeanwhileWaitsAndIsNeverKeptAside) {
    ASSERT_TRUE(Выбрать_текущую_группу(1, окно));
    const auto месяцы = Снимок_папки(В_путь(Папка_группы("Вторая")));
    Прервать_переименование_второй_группы();
    if (HasFatalFailure()) return;
    Положить_файл(Папка_группы("Вторая") + "/202603.rspdat", "made meanwhile");

    ASSERT_EQ(Старт(), Итог_запуска::Продолжить);
    EXPECT_EQ(диалоги().тексты(),
              std::vector<std::string>{
                  "Не удалось завершить прерванную операцию с группой сотрудников: переименование группы сотрудников "
                  "«Вторая» в «Новая» не завершено: в папке данных есть и папка " + Папка_группы("Новая") +
                  ", с которой начиналось переименование, и папка " + Папка_группы("Вторая") +
                  ", появившаяся после него. Программа не трогает ни одну из них. Перенесите из папки данных папку " +
                  Папка_группы("Вторая") +
                  " (если в ней нет нужных вам данных, ее можно удалить), и следующий запуск программы завершит "
                  "переименование."});
    EXPECT_TRUE(Есть_на_диске(В_путь(Путь_к_файлу_операции_с_группой())));
    EXPECT_EQ(Снимок_папки(В_путь(Папка_группы("Новая"))), месяцы);

    ASSERT_TRUE(QDir(В_путь(Папка_группы("Вторая"))).removeRecursively());
    Старт_возвращает_вторую_группу(месяцы);
}
