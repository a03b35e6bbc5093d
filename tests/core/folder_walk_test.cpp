// The one walk over the data folder: links are met, never followed; a folder
// that cannot be listed is named and the walk goes on with the rest.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/folder_walk.h"
#include "core/removal_note.h"
#include "support/test_env.h"

namespace {

class FolderWalk : public KorvanTest {};

// Turns one walk into a map from each entry's path, relative to папка, to a letter: d for a
// folder, f for a file, l for a link, ? for anything else. The visitor always returns true, so the
// walk goes into every folder it is allowed to enter. The folders and files it names instead are
// copied to непрочитанные when that is given. A std::map keeps the paths sorted, so two results
// compare equal whatever order the walk took.
std::map<QString, char> Обход_видов(const QString& папка, std::vector<Непрочитанная_папка>* непрочитанные = nullptr,
                                    Источники_монтирования источники = {}, const QSet<QByteArray>& свои = {}) {
    std::map<QString, char> виды;
    auto итог = Обойти_папку(
        папка,
        [&](const Запись_обхода& з) {
            // The checks run in this order, so an entry that answers yes to more than one of them
            // gets the first letter.
            виды[з.относительный] = з.папка() ? 'd' : з.файл() ? 'f' : з.ссылка() ? 'l' : '?';
            return true;
        },
        свои, источники);
    if (непрочитанные) *непрочитанные = итог;
    return виды;
}

TEST_F(FolderWalk, MeetsLinksAsLinksAndNamesWhatItCannotList) {
    if (Выполнен_без_прав_root()) return;
    const QString корень = QString::fromStdString(data_home()) + "/walk";
    const QString снаружи = QString::fromStdString(data_home()) + "/outside";
    ASSERT_TRUE(QDir().mkpath(корень + "/Группа/вложенная"));
    ASSERT_TRUE(QDir().mkpath(корень + "/Закрытая"));
    ASSERT_TRUE(QDir().mkpath(снаружи));
    Записать_байты_файла((снаружи + "/202701.rspdat").toStdString(), "x");
    Записать_байты_файла((корень + "/Группа/202701.rspdat").toStdString(), "x");
    Записать_байты_файла((корень + "/Закрытая/202701.rspdat").toStdString(), "x");
    // Ссылка leads out of the walked folder. The expectation below lists it as l with nothing of
    // снаружи under it, which is how a link that is met but not followed shows.
    ASSERT_EQ(::symlink(QFile::encodeName(снаружи).constData(), QFile::encodeName(корень + "/Ссылка").constData()), 0);
    // Mode 0 makes Закрытая unlistable. It still appears as d, since its parent lists it, but its
    // file does not, and it is the one folder named, with EACCES.
    ASSERT_EQ(::chmod(QFile::encodeName(корень + "/Закрытая").constData(), 0), 0);

    std::vector<Непрочитанная_папка> непрочитанные;
    const auto виды = Обход_видов(корень, &непрочитанные);
    const std::map<QString, char> ожидаемые{{"Группа", 'd'},
                                             {"Группа/вложенная", 'd'},
                                             {"Группа/202701.rspdat", 'f'},
                                             {"Закрытая", 'd'},
                                             {"Ссылка", 'l'}};
    EXPECT_EQ(виды, ожидаемые);
    ASSERT_EQ(непрочитанные.size(), 1u);
    EXPECT_EQ(непрочитанные[0].путь, корень + "/Закрытая");
    EXPECT_EQ(непрочитанные[0].номер, EACCES);
    // The text is the fixed prefix, then the full path, then the reason in parentheses.
    EXPECT_EQ(Текст_непрочитанной_папки(непрочитанные[0]),
              "Папка не читается: " + (корень + "/Закрытая").toStdString() + " (нет доступа)");
    ::chmod(QFile::encodeName(корень + "/Закрытая").constData(), 0700);
}

// A folder that can be listed but not entered: none of its entries can be
// looked at, so the folder itself is named, once, and nothing in it visited.
TEST_F(FolderWalk, NamesAFolderThatCanBeListedButNotEnteredAsTheFolder) {
    if (Выполнен_без_прав_root()) return;
    const QString корень = QString::fromStdString(data_home()) + "/walk";
    ASSERT_TRUE(QDir().mkpath(корень + "/Группа/вложенная"));
    Записать_байты_файла((корень + "/Группа/202701.rspdat").toStdString(), "x");
    Записать_байты_файла((корень + "/Группа/202701.izmdat").toStdString(), "x");
    // 0400 lets the folder be read but not searched, so its names can be listed while none of them
    // can be looked at. Neither вложенная nor the two month files may show.
    ASSERT_EQ(::chmod(QFile::encodeName(корень + "/Группа").constData(), 0400), 0);

    std::vector<Непрочитанная_папка> непрочитанные;
    const auto виды = Обход_видов(корень, &непрочитанные);
    ::chmod(QFile::encodeName(корень + "/Группа").constData(), 0700);
    EXPECT_EQ(виды, (std::map<QString, char>{{"Группа", 'd'}}));
    ASSERT_EQ(непрочитанные.size(), 1u);
    EXPECT_EQ(Текст_непрочитанной_папки(непрочитанные[0]),
              "Папка не читается: " + (корень + "/Группа").toStdString() + " (нет доступа)");
}

TEST_F(FolderWalk, GoesOnlyWhereTheVisitorSaysAndNamesAMissingFolder) {
    const QString корень = QString::fromStdString(data_home()) + "/walk";
    ASSERT_TRUE(QDir().mkpath(корень + "/Grafik_52"));
    Записать_байты_файла((корень + "/Grafik_52/202701.rspdat").toStdString(), "x");
    std::map<QString, char> виды;
    Обойти_папку(корень, [&](const Запись_обхода& з) {
        виды[з.относительный] = 'x';
        // Returning false for Grafik_52 keeps the walk out of it: the folder itself is still
        // handed to the visitor, but its file is not.
        return з.имя != "Grafik_52";
    });
    EXPECT_EQ(виды, (std::map<QString, char>{{"Grafik_52", 'x'}}));

    // A walked folder that is not there is not an empty result: it comes back as one unread folder
    // with ENOENT.
    const auto нет = Обойти_папку(корень + "/нет", [](const Запись_обхода&) { return true; });
    ASSERT_EQ(нет.size(), 1u);
    EXPECT_EQ(нет[0].номер, ENOENT);
}

// Where no way of learning a mount is left, the walk reads what it cannot
// judge, for reading harms nothing and the program must read its own data:
// a folder and a file of the same disk bound inside are read; a tmpfs is
// another device, and stays out.
TEST_F(FolderWalk, ReadsWhatNoSourceCanJudge) {
    // The checks need a mount namespace of their own. Without СВОЕ_ПРОСТРАНСТВО set, the test
    // hands itself to Выполнить_в_своем_пространстве and ends, skipping only when that gives back
    // a reason. The body below runs where the variable is set.
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    const QString корень = дом + "/walk";
    for (const QString& п : {корень + "/связка", корень + "/tmpfs", дом + "/снаружи"}) ASSERT_TRUE(QDir().mkpath(п));
    Записать_байты_файла((дом + "/снаружи/202703.rspdat").toStdString(), "x");
    Записать_байты_файла((дом + "/отдельный.rspdat").toStdString(), "x");
    Записать_байты_файла((корень + "/202701.rspdat").toStdString(), "x");
    // A failed mount skips the test rather than failing it, since the namespace may allow no
    // mounts at all.
    if (::mount("none", QFile::encodeName(корень + "/tmpfs").constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    // Each Смонтировано is made right after its mount succeeds, so by the language these objects
    // are destroyed in reverse order: the file's first, the tmpfs's last.
    Смонтировано tmpfs{корень + "/tmpfs"};
    ASSERT_EQ(::mount(QFile::encodeName(дом + "/снаружи").constData(), QFile::encodeName(корень + "/связка").constData(),
                      nullptr, MS_BIND, nullptr),
              0);
    Смонтировано связка{корень + "/связка"};
    ASSERT_EQ(::mount(QFile::encodeName(дом + "/отдельный.rspdat").constData(),
                      QFile::encodeName(корень + "/202701.rspdat").constData(), nullptr, MS_BIND, nullptr),
              0);
    Смонтировано файл{корень + "/202701.rspdat"};

    std::vector<Непрочитанная_папка> непрочитанные;
    // With all four sources off, the walk has no way of telling a bind of the same disk. So связка
    // and the file bound over 202701.rspdat are read as plain entries, while the tmpfs, a device
    // of its own, is named with смонтирована and not listed.
    const Источники_монтирования ничего{.statx = false, .fdinfo = false, .дескриптор = false, .mountinfo = false};
    EXPECT_EQ(Обход_видов(корень, &непрочитанные, ничего),
              (std::map<QString, char>{{"связка", 'd'}, {"связка/202703.rspdat", 'f'}, {"202701.rspdat", 'f'}}));
    ASSERT_EQ(непрочитанные.size(), 1u);
    EXPECT_EQ(непрочитанные[0].путь, корень + "/tmpfs");
    EXPECT_TRUE(непрочитанные[0].смонтирована);
}

// What is mounted in the walked folder, at any depth, is neither visited nor
// entered but named: a tmpfs, a folder of the same disk bound there, a file
// bound over a month's. Each way of telling a mount finds them all.
class FolderWalkOfMounts : public KorvanTest,
                           public ::testing::WithParamInterface<std::pair<const char*, Источники_монтирования>> {};

// Three mounts at once: a tmpfs two levels down, a folder bound at the top and a file bound over a
// month's file. Only Группа and its unmounted 202701.rspdat may be visited.
TEST_P(FolderWalkOfMounts, NeverGoesIntoWhatIsMountedInside) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    const QString корень = дом + "/walk";
    ASSERT_TRUE(QDir().mkpath(корень + "/Группа/снимки"));
    ASSERT_TRUE(QDir().mkpath(корень + "/связка"));
    ASSERT_TRUE(QDir().mkpath(дом + "/снаружи"));
    Записать_байты_файла((корень + "/Группа/202701.rspdat").toStdString(), "x");
    Записать_байты_файла((корень + "/Группа/202702.rspdat").toStdString(), "x");
    Записать_байты_файла((дом + "/снаружи/202703.rspdat").toStdString(), "чужой");
    Записать_байты_файла((дом + "/чужой.rspdat").toStdString(), "чужой");

    const QByteArray снимки = QFile::encodeName(корень + "/Группа/снимки");
    if (::mount("none", снимки.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано tmpfs{корень + "/Группа/снимки"};
    // Written after the mount, so this file lives only on the tmpfs; its absence from the result
    // shows the walk did not enter.
    Записать_байты_файла((корень + "/Группа/снимки/202704.rspdat").toStdString(), "чужой");
    ASSERT_EQ(::mount(QFile::encodeName(дом + "/снаружи").constData(), QFile::encodeName(корень + "/связка").constData(),
                      nullptr, MS_BIND, nullptr),
              0)
        << std::strerror(errno);
    Смонтировано связка{корень + "/связка"};
    ASSERT_EQ(::mount(QFile::encodeName(дом + "/чужой.rspdat").constData(),
                      QFile::encodeName(корень + "/Группа/202702.rspdat").constData(), nullptr, MS_BIND, nullptr),
              0)
        << std::strerror(errno);
    Смонтировано файл{корень + "/Группа/202702.rspdat"};

    std::vector<Непрочитанная_папка> непрочитанные;
    const auto виды = Обход_видов(корень, &непрочитанные, GetParam().second);
    EXPECT_EQ(виды, (std::map<QString, char>{{"Группа", 'd'}, {"Группа/202701.rspdat", 'f'}}));
    // The walk gives no order, so the names are sorted by path to line up with ожидаемые, which is
    // written in that order: the file before снимки, both under Группа, before связка.
    std::sort(непрочитанные.begin(), непрочитанные.end(),
              [](const auto& a, const auto& b) { return a.путь < b.путь; });
    ASSERT_EQ(непрочитанные.size(), 3u);
    const struct {
        QString путь;
        bool файл;
    } ожидаемые[] = {{корень + "/Группа/202702.rspdat", true}, {корень + "/Группа/снимки", false},
                     {корень + "/связка", false}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(непрочитанные[i].путь, ожидаемые[i].путь);
        // Every mount is named with EXDEV, and the text picks Файл or Папка from the файл flag,
        // ending with the same reason.
        EXPECT_EQ(непрочитанные[i].номер, EXDEV);
        EXPECT_TRUE(непрочитанные[i].смонтирована);
        EXPECT_EQ(непрочитанные[i].файл, ожидаемые[i].файл);
        EXPECT_EQ(Текст_непрочитанной_папки(непрочитанные[i]),
                  (ожидаемые[i].файл ? "Файл не читается: " : "Папка не читается: ") +
                      ожидаемые[i].путь.toStdString() + " (смонтирован другой диск или другая папка)");
    }
}

// The caller's own folders (a group's) directly in the walked folder are read
// wherever they are mounted, a tmpfs or a folder of the same disk bound there,
// and named as such; a disk mounted inside one of them, another folder's disk
// and a file of an own folder's name stay out and are named as before.
TEST_P(FolderWalkOfMounts, ReadsTheCallersOwnFoldersWhereverTheyAreMounted) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    const QString корень = дом + "/walk";
    for (const QString& п :
         {корень + "/Группа", корень + "/Связанная", корень + "/Чужая", дом + "/своя", дом + "/снаружи"})
        ASSERT_TRUE(QDir().mkpath(п));
    Записать_байты_файла((дом + "/своя/202702.rspdat").toStdString(), "своя");
    Записать_байты_файла((дом + "/снаружи/202703.rspdat").toStdString(), "чужой");
    Записать_байты_файла((дом + "/чужой.rspdat").toStdString(), "чужой");
    // A plain file at the top that bears an own folder's name. A file is bound over it below, and
    // it must still stay out.
    Записать_байты_файла((корень + "/снимки").toStdString(), "свой");
    const auto связать = [](const QString& откуда, const QString& куда) {
        return ::mount(QFile::encodeName(откуда).constData(), QFile::encodeName(куда).constData(), nullptr, MS_BIND,
                       nullptr);
    };
    if (::mount("none", QFile::encodeName(корень + "/Группа").constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано группа{корень + "/Группа"};
    Записать_байты_файла((корень + "/Группа/202701.rspdat").toStdString(), "свой");
    // Made inside the mounted tmpfs, so that снимки sits one level under an own folder. The disk
    // bound there is not read although снимки is in свои, because own names count only directly in
    // the walked folder.
    ASSERT_TRUE(QDir().mkpath(корень + "/Группа/снимки"));
    ASSERT_EQ(связать(дом + "/снаружи", корень + "/Группа/снимки"), 0) << std::strerror(errno);
    Смонтировано снимки{корень + "/Группа/снимки"};
    ASSERT_EQ(связать(дом + "/своя", корень + "/Связанная"), 0) << std::strerror(errno);
    Смонтировано связанная{корень + "/Связанная"};
    ASSERT_EQ(::mount("none", QFile::encodeName(корень + "/Чужая").constData(), "tmpfs", 0, "size=1m"), 0);
    Смонтировано чужая{корень + "/Чужая"};
    ASSERT_EQ(связать(дом + "/чужой.rspdat", корень + "/снимки"), 0) << std::strerror(errno);
    Смонтировано файл{корень + "/снимки"};

    std::vector<Непрочитанная_папка> непрочитанные;
    // Группа, Связанная and снимки are passed as own names. Чужая is not, so its tmpfs stays out
    // like any other mount.
    const auto виды = Обход_видов(корень, &непрочитанные, GetParam().second, {"Группа", "Связанная", "снимки"});
    EXPECT_EQ(виды, (std::map<QString, char>{{"Группа", 'd'},
                                              {"Группа/202701.rspdat", 'f'},
                                              {"Связанная", 'd'},
                                              {"Связанная/202702.rspdat", 'f'}}));
    // Keyed by path, so the order of the walk's results does not matter.
    std::map<QString, std::pair<bool, bool>> названы;  // path: {свой_диск, файл}
    for (const Непрочитанная_папка& н : непрочитанные) {
        // Own folders come back with номер 0 and смонтирована false, the rest with EXDEV and
        // смонтирована true. EXPECT_NE holds that exactly one of the two flags is set.
        EXPECT_EQ(н.номер, н.свой_диск ? 0 : EXDEV) << н.путь.toStdString();
        EXPECT_NE(н.смонтирована, н.свой_диск) << н.путь.toStdString();
        названы[н.путь] = {н.свой_диск, н.файл};
    }
    EXPECT_EQ(названы, (std::map<QString, std::pair<bool, bool>>{{корень + "/Группа", {true, false}},
                                                                  {корень + "/Связанная", {true, false}},
                                                                  {корень + "/Группа/снимки", {false, false}},
                                                                  {корень + "/Чужая", {false, false}},
                                                                  {корень + "/снимки", {false, true}}}));
}

// On an overlay whose layers stand on two file systems (a live session's
// home, with xino off) every folder has the overlay's device but a file the
// device of the layer that holds it, lower or upper. Nothing there is
// mounted: the walk visits every file and names nothing, and the removal
// removes a folder of it whole.
TEST_P(FolderWalkOfMounts, ReadsAndRemovesAFolderOfAnOverlayOfTwoFileSystems) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    const QString нижний = дом + "/нижний", верхний = дом + "/верхний", сеанс = дом + "/сеанс";
    for (const QString& п : {нижний, верхний, сеанс}) ASSERT_TRUE(QDir().mkpath(п));
    // The lower and upper layers go on two separate tmpfs mounts, which is what puts the overlay's
    // layers on two file systems.
    if (::mount("none", QFile::encodeName(нижний).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано н{нижний};
    ASSERT_EQ(::mount("none", QFile::encodeName(верхний).constData(), "tmpfs", 0, "size=1m"), 0);
    Смонтировано в{верхний};
    // проба exists only to test, below, whether this overlay can remove something of its lower
    // layer.
    for (const QString& п : {нижний + "/слой/данные/Группа/снимки", нижний + "/слой/данные/проба", верхний + "/верх",
                            верхний + "/работа"})
        ASSERT_TRUE(QDir().mkpath(п));
    for (const char* файл :
         {"/Группа/202701.rspdat", "/Группа/снимки/202612.rspdat", "/Tabelnie_nomera.rspdat", "/проба/файл"})
        Записать_байты_файла((нижний + "/слой/данные" + файл).toStdString(), "нижний");
    // xino=off is part of the case the comment above describes; with it, a file shows its layer's
    // device, as the loop below checks.
    const QByteArray слои = QFile::encodeName("lowerdir=" + нижний + "/слой,upperdir=" + верхний +
                                              "/верх,workdir=" + верхний + "/работа,xino=off");
    if (::mount("overlay", QFile::encodeName(сеанс).constData(), "overlay", 0, слои.constData()) != 0)
        GTEST_SKIP() << "no overlay can be mounted here: " << std::strerror(errno);
    Смонтировано оверлей{сеанс};
    const QString данные = сеанс + "/данные";
    // An overlay mounted in a user namespace may be unable to hide what its
    // lower layer holds (no whiteout can be made there): nothing of it could
    // be removed by anyone.
    if (::unlink(QFile::encodeName(данные + "/проба/файл").constData()) != 0 ||
        ::rmdir(QFile::encodeName(данные + "/проба").constData()) != 0)
        GTEST_SKIP() << "this overlay cannot remove a folder of its lower layer: " << std::strerror(errno);
    // Written through the overlay, this file lands in the upper layer while 202701.rspdat stays in
    // the lower one, so the devices of both layers are met.
    Записать_байты_файла((данные + "/Группа/202702.rspdat").toStdString(), "верхний");
    // What makes the case: a file's device is not its folder's.
    for (const char* файл : {"/Группа/202701.rspdat", "/Группа/202702.rspdat"}) {
        struct stat у_файла {}, у_папки {};
        ASSERT_EQ(::lstat(QFile::encodeName(данные + файл).constData(), &у_файла), 0);
        ASSERT_EQ(::lstat(QFile::encodeName(данные + "/Группа").constData(), &у_папки), 0);
        ASSERT_NE(у_файла.st_dev, у_папки.st_dev) << файл;
    }

    std::vector<Непрочитанная_папка> непрочитанные;
    // Every file of both layers is visited, including the one under снимки, which is a mount
    // point's name in the other tests but a plain folder here.
    EXPECT_EQ(Обход_видов(данные, &непрочитанные, GetParam().second),
              (std::map<QString, char>{{"Группа", 'd'},
                                       {"Группа/снимки", 'd'},
                                       {"Группа/снимки/202612.rspdat", 'f'},
                                       {"Группа/202701.rspdat", 'f'},
                                       {"Группа/202702.rspdat", 'f'},
                                       {"Tabelnie_nomera.rspdat", 'f'}}));
    // The streamed text is only built when the check fails, so front() is only reached on a
    // non-empty list.
    EXPECT_TRUE(непрочитанные.empty()) << Текст_непрочитанной_папки(непрочитанные.front());
    // The removal is given the same mount sources as the walk, and it must leave nothing behind.
    const Итог_удаления_папки итог = Удалить_папку(данные, {GetParam().second});
    EXPECT_TRUE(итог.ничего_не_оставлено()) << Причина_неудаления(итог);
    EXPECT_FALSE(QFileInfo::exists(данные));
}

// Each TEST_P of FolderWalkOfMounts runs once per set of sources: all of them, all but statx, the
// handle alone and mountinfo alone. The pair's first member names the instance.
INSTANTIATE_TEST_SUITE_P(
    Sources, FolderWalkOfMounts,
    ::testing::Values(std::pair<const char*, Источники_монтирования>{"All", {}},
                      std::pair<const char*, Источники_монтирования>{"WithoutStatx", {.statx = false}},
                      std::pair<const char*, Источники_монтирования>{
                          "HandleAlone", {.statx = false, .fdinfo = false, .mountinfo = false}},
                      std::pair<const char*, Источники_монтирования>{
                          "MountinfoAlone", {.statx = false, .fdinfo = false, .дескриптор = false}}),
    [](const auto& с) { return std::string(с.param.first); });

}  // namespace
