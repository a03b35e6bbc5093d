// The note of a group operation acts only on what the program itself began:
// a note that names anything else, does not fit the support file or is no
// regular file is kept aside with the reason told once, nothing else in the
// data folder changes, nothing outside it is touched, and the next start and a
// group add work.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>

#include "core/data_files.h"
#include "core/employee_groups.h"
#include "core/file_io.h"
#include "core/core_state.h"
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
    Итог_запуска Старт() {
        Освободить_единственный_экземпляр();
        Сбросить_состояние_связанных_модулей();
        диалоги().показы.clear();
        return Последовательность_запуска();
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

}  // namespace
