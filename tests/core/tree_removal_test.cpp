// The removal of a folder with everything in it stays on the folder's own file
// system and never goes through a link: what another file system mounted
// inside holds, and what a link given as the folder leads to, stay as they
// were, permission bits included.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <fcntl.h>
#include <pwd.h>
#include <set>
#include <sys/resource.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/restore_finish.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/result.h"
#include "core/backup/write.h"
#include "core/data_folder.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/folder_walk.h"
#include "core/startup_sequence.h"
#include "core/removal_note.h"
#include "support/test_env.h"

namespace {

// The permission bits and the owner of everything below a folder.
std::map<QString, std::pair<mode_t, uid_t>> Права_в_папке(const QString& папка) {
    std::map<QString, std::pair<mode_t, uid_t>> права;
    Обойти_папку(папка, [&](const Запись_обхода& з) {
        права[з.относительный] = {з.сведения.st_mode, з.сведения.st_uid};
        return true;
    });
    return права;
}

// A folder made to show any change: a file, a file of read only, and a folder
// of 0500 with a file in it (a removal that opens folders to their owner
// would change its bits).
void Заполнить(const QString& папка) {
    Записать_байты_файла((папка + "/снимок.txt").toStdString(), "снимок");
    Записать_байты_файла((папка + "/только чтение").toStdString(), "не менять");
    ASSERT_EQ(::chmod(QFile::encodeName(папка + "/только чтение").constData(), 0400), 0);
    ASSERT_TRUE(QDir().mkpath(папка + "/закрытая"));
    Записать_байты_файла((папка + "/закрытая/внутри").toStdString(), "внутри");
    ASSERT_EQ(::chmod(QFile::encodeName(папка + "/закрытая").constData(), 0500), 0);
}

class TreeRemoval : public KorvanTest {};

// Where a mount test runs. It goes on (false) in the run that may mount: in a
// mount namespace of its own, as the user nobody when без_прав_root (in a user
// namespace of that user's). Elsewhere it starts that run and takes its
// result, or finds none can be made here (why in пропуск), and ends (true).
// `как_root` runs first as root, with that run's temporary folder (its
// TMPDIR), to leave there what another user's program would.
bool Запущен_в_другом_процессе(bool без_прав_root, std::string& пропуск,
                               const std::function<void(const QString& папка)>& как_root = {}) {
    if (qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) return false;
    if (без_прав_root && ::geteuid() == 0) {
        const passwd* кто = ::getpwnam("nobody");
        if (!кто) {
            пропуск = "there is no user nobody";
            return true;
        }
        const QStringList как = QStringList{"setpriv", QString("--reuid=%1").arg(кто->pw_uid),
                                            QString("--regid=%1").arg(кто->pw_gid), "--clear-groups", "--",
                                            "unshare", "-Urm"};
        if (auto причина = Не_запускается(как)) {
            пропуск = "the user nobody cannot make a mount namespace of its own: " + *причина;
            return true;
        }
        if (Выполнен_без_прав_root(как_root)) return true;
    }
    if (auto причина = Выполнить_в_своем_пространстве()) пропуск = *причина;
    return true;
}

// A link to a folder, given as the folder to remove with or without slashes
// after its name, is never followed: the folder it leads to keeps what it
// holds and its bits, and the link stays (it is not a folder). A real folder
// given with a slash goes as one given without.
TEST_F(TreeRemoval, ALinkGivenAsTheFolderIsNeverFollowedWithOrWithoutASlash) {
    const QString дом = QString::fromStdString(home());
    const QString цель = дом + "/цель";
    ASSERT_TRUE(QDir().mkpath(цель));
    Заполнить(цель);
    if (HasFatalFailure()) return;
    const auto было = Снимок_папки(цель);
    const auto права = Права_в_папке(цель);
    const QString ссылка = дом + "/ссылка";
    ASSERT_EQ(::symlink(QFile::encodeName(цель).constData(), QFile::encodeName(ссылка).constData()), 0);
    for (const char* после : {"", "/", "//"}) {
        SCOPED_TRACE(std::string("after the name: \"") + после + "\"");
        const Итог_удаления_папки итог = Удалить_папку(ссылка + после);
        EXPECT_EQ(итог.номер, ENOTDIR);
        EXPECT_EQ(итог.оставлено, ссылка);
        EXPECT_EQ(QFileInfo(ссылка).symLinkTarget(), цель);
        EXPECT_EQ(Снимок_папки(цель), было);
        EXPECT_EQ(Права_в_папке(цель), права);
    }
    const QString папка = дом + "/папка";
    ASSERT_TRUE(QDir().mkpath(папка));
    Заполнить(папка);
    const Итог_удаления_папки итог = Удалить_папку(папка + "/");
    EXPECT_TRUE(итог.удалено()) << итог.номер << " " << итог.оставлено.toStdString();
    EXPECT_FALSE(Есть_на_диске(папка));
}

struct Случай_монтирования {
    const char* что;
    // The start's clearing of old data a cut-off restore left; else the
    // removal of the old data after a restore.
    bool при_запуске;
    // Run as the user nobody (in a user namespace of that user's).
    bool без_прав_root;
    // A folder of the same file system bound there (mount --bind), of the
    // same device as the old data; else a tmpfs.
    bool связка = false;
};

void PrintTo(const Случай_монтирования& с, std::ostream* os) { *os << с.что; }

class TreeRemovalOfAMount : public KorvanTest, public ::testing::WithParamInterface<Случай_монтирования> {};

// A file system mounted on a folder inside the old data (a disk, a share, a
// folder bound there):
// the removal of the old data leaves everything on it as it was, files and
// bits, the files of other users too; everything else of the old data goes,
// the folder holding the mount point is kept aside under a dated name, and the
// planner is told where the mount point is now.
TEST_P(TreeRemovalOfAMount, WhatIsMountedInsideTheOldDataStaysAsItWas) {
    const Случай_монтирования& с = GetParam();
    if (std::string пропуск; Запущен_в_другом_процессе(с.без_прав_root, пропуск)) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }

    const QString данные = В_путь(Папка_данных());
    const QString лаборатория = QFileInfo(данные).absolutePath();
    const QString прежние = данные + СТАРАЯ;
    Настройки_архива настройки;
    настройки.проверка_модуля = Проверка_файлов_графика_52();
    const QString том = QString::fromStdString(home()) + "/volume";
    ASSERT_TRUE(QDir().mkpath(том));
    const std::string архив = Имя_архивного_файла_тома(том.toStdString());
    if (с.при_запуске) {
        Сделать_папку_данных(прежние, 'o');
        Сделать_папку_данных(данные, 'n');
    } else {
        const QString другие = QString::fromStdString(home()) + "/other/Korvan_Scheduler_059_Vesk";
        Сделать_папку_данных(другие, 'n');
        ASSERT_TRUE(Архивировать_папку(другие.toStdString(), архив, настройки).успех);
        Сделать_папку_данных(данные, 'o');
    }
    const QString точка = (с.при_запуске ? прежние : данные) + "/снимки";
    ASSERT_TRUE(QDir().mkpath(точка));
    const QString связанная = QString::fromStdString(home()) + "/связанная";
    ASSERT_TRUE(QDir().mkpath(связанная));
    if (с.связка ? ::mount(QFile::encodeName(связанная).constData(), QFile::encodeName(точка).constData(), nullptr,
                           MS_BIND, nullptr) != 0
                 : ::mount("none", QFile::encodeName(точка).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано смонтировано{точка};
    Заполнить(точка);
    if (HasFatalFailure()) return;
    // A file of another user's on it (root alone may give one away: run by
    // any other user, the namespace maps that user alone, and no file can be
    // given to another).
    if (!с.без_прав_root && ::chown(QFile::encodeName(точка + "/снимок.txt").constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "no file of another user's can be made here (chown to 65534: " << std::strerror(errno)
                     << "): only root outside a user namespace may give one away";
    const auto было = Снимок_папки(точка);
    const auto права = Права_в_папке(точка);

    std::string замечание;
    if (с.при_запуске) {
        замечание = Завершить_прерванное_восстановление(данные.toStdString(), настройки);
    } else {
        const Итог_работы_с_архивом итог = Восстановить_папку(архив, данные.toStdString(), настройки);
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        EXPECT_EQ(итог.замечание, "");
        ASSERT_EQ(итог.прежние_данные, прежние.toStdString());
        замечание = Убрать_прежние_данные(итог.прежние_данные);
    }

    EXPECT_FALSE(Есть_на_диске(прежние));
    const QStringList отложены =
        QDir(лаборатория).entryList({QFileInfo(прежние).fileName() + ".*"}, QDir::AllEntries | QDir::Hidden);
    ASSERT_EQ(отложены.size(), 1) << замечание;
    const QString отложена = лаборатория + "/" + отложены[0];
    EXPECT_TRUE(Имя_отложенного(отложены[0])) << отложены[0].toStdString();
    смонтировано.где = отложена + "/снимки";
    EXPECT_EQ(QDir(отложена).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"снимки"});
    EXPECT_EQ(Снимок_папки(смонтировано.где), было);
    EXPECT_EQ(Права_в_папке(смонтировано.где), права);
    // The old data went but for the mount point: the note says so, and
    // names the mount point and the folder holding it once each.
    EXPECT_EQ(замечание, "Прежние данные удалить полностью не удалось (в папке " +
                             QDir::toNativeSeparators(смонтировано.где).toStdString() +
                             " смонтирован другой диск или другая файловая система; то, что на нем, оставлено как "
                             "есть). Все остальное удалено; то, что осталось, сохранено в папке " +
                             QDir::toNativeSeparators(отложена).toStdString() +
                             ". Не удаляйте эту папку, пока в ней смонтирован диск: вместе с папкой было бы удалено "
                             "и то, что на диске. Сначала отключите (размонтируйте) то, что в ней смонтировано.");
    EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'n'));
}

// Deleting a group's folder never reaches into a file system mounted inside
// it either: everything on it stays as it was, the rest goes, and what is
// left is handed back to the caller, the mount point named.
TEST_F(TreeRemoval, DeletingAGroupsFolderLeavesWhatIsMountedInside) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString данные = В_путь(Папка_данных());
    Сделать_папку_данных(данные);
    const QString точка = данные + "/Кассиры/снимки";
    ASSERT_TRUE(QDir().mkpath(точка));
    if (::mount("none", QFile::encodeName(точка).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано смонтировано{точка};
    Заполнить(точка);
    if (HasFatalFailure()) return;
    const auto было = Снимок_папки(точка);
    const auto права = Права_в_папке(точка);

    const Итог_удаления_папки итог = Удалить_папку_группы("Кассиры");
    EXPECT_EQ(итог.номер, EXDEV);
    EXPECT_TRUE(итог.смонтировано);
    EXPECT_EQ(итог.смонтированные, QStringList{точка});
    EXPECT_EQ(Причина_неудаления(итог), "в папке " + QDir::toNativeSeparators(точка).toStdString() +
                                            " смонтирован другой диск или другая файловая система; то, что на нем, "
                                            "оставлено как есть");
    EXPECT_EQ(Снимок_папки(точка), было);
    EXPECT_EQ(Права_в_папке(точка), права);
    EXPECT_FALSE(Есть_на_диске(данные + "/Кассиры/202403.rspdat"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfAMount,
                         ::testing::Values(Случай_монтирования{"AfterARestore", false, false},
                                           Случай_монтирования{"AtTheStart", true, false},
                                           Случай_монтирования{"AfterARestoreAsAUser", false, true},
                                           Случай_монтирования{"AtTheStartAsAUser", true, true},
                                           Случай_монтирования{"AfterARestoreOfABindMount", false, false, true}),
                         [](const ::testing::TestParamInfo<Случай_монтирования>& i) { return std::string(i.param.что); });


struct Случай_верха {
    const char* что;
    // Run as the user nobody (in a user namespace of that user's).
    bool без_прав_root;
    // A folder of the same file system bound there (mount --bind); else a tmpfs.
    bool связка;
};

void PrintTo(const Случай_верха& с, std::ostream* os) { *os << с.что; }

class TreeRemovalOfAMountedFolder : public KorvanTest, public ::testing::WithParamInterface<Случай_верха> {};

// A group's folder that is itself a mount point (a folder bound there, a
// tmpfs): deleting the group leaves everything on it as it was, the bits of
// the folder itself too, and hands back the folder as the mount point left.
TEST_P(TreeRemovalOfAMountedFolder, IsLeftAsItWasWithItsOwnBits) {
    const Случай_верха& с = GetParam();
    if (std::string пропуск; Запущен_в_другом_процессе(с.без_прав_root, пропуск)) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }
    const QString данные = В_путь(Папка_данных());
    Сделать_папку_данных(данные);
    const QString группа = QFileInfo(данные).canonicalFilePath() + "/Вторая";
    ASSERT_TRUE(QDir().mkpath(группа));
    const QString связанная = QString::fromStdString(home()) + "/связанная";
    ASSERT_TRUE(QDir().mkpath(связанная));
    if (с.связка ? ::mount(QFile::encodeName(связанная).constData(), QFile::encodeName(группа).constData(), nullptr,
                           MS_BIND, nullptr) != 0
                 : ::mount("none", QFile::encodeName(группа).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано смонтировано{группа};
    Заполнить(группа);
    if (HasFatalFailure()) return;
    // A folder of 0500: a removal that opens it to its owner changes its bits.
    ASSERT_EQ(::chmod(QFile::encodeName(группа).constData(), 0500), 0);
    const auto было = Снимок_папки(группа);
    const auto права = Права_в_папке(группа);
    struct stat до {};
    ASSERT_EQ(::lstat(QFile::encodeName(группа).constData(), &до), 0);

    const Итог_удаления_папки итог = Удалить_папку_группы("Вторая");
    EXPECT_EQ(итог.номер, EXDEV);
    EXPECT_TRUE(итог.смонтировано);
    EXPECT_EQ(итог.оставлено, группа);
    EXPECT_EQ(итог.смонтированные, QStringList{группа});
    EXPECT_EQ(Причина_неудаления(итог), "в папке " + QDir::toNativeSeparators(группа).toStdString() +
                                            " смонтирован другой диск или другая файловая система; то, что на нем, "
                                            "оставлено как есть");
    EXPECT_EQ(Снимок_папки(группа), было);
    EXPECT_EQ(Права_в_папке(группа), права);
    struct stat после {};
    ASSERT_EQ(::lstat(QFile::encodeName(группа).constData(), &после), 0);
    EXPECT_EQ(после.st_mode, до.st_mode);
    EXPECT_TRUE(Есть_на_диске(данные + "/Кассиры/202403.rspdat"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfAMountedFolder,
                         ::testing::Values(Случай_верха{"ABindMount", false, true},
                                           Случай_верха{"ATmpfs", false, false},
                                           Случай_верха{"ABindMountAsAUser", true, true},
                                           Случай_верха{"ATmpfsAsAUser", true, false}),
                         [](const ::testing::TestParamInfo<Случай_верха>& i) { return std::string(i.param.что); });

// The names a reason lists: "в папках A, B и C смонтированы …" as a set.
std::set<QString> Названные_папки(const std::string& причина) {
    const std::string начало = "в папках ", конец = " смонтированы другие диски";
    const std::size_t от = причина.find(начало), до = причина.find(конец);
    if (от == std::string::npos || до == std::string::npos || до < от) return {};
    QString список = QString::fromStdString(причина.substr(от + начало.size(), до - от - начало.size()));
    список.replace(" и ", ", ");
    const QStringList имена = список.split(", ");
    return {имена.begin(), имена.end()};
}

// Old data a restore left with several mounts inside (a tmpfs deep in
// folders, a folder from outside bound there, a bind of read only, a file
// bound over a file): everything on them stays as it was, the rest goes, and
// the removal and the planner's note name every one where it stands.
TEST_F(TreeRemoval, EveryMountLeftInsideIsNamed) {
    if (std::string пропуск; Запущен_в_другом_процессе(false, пропуск)) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }
    const QString данные = В_путь(Папка_данных());
    const QString лаборатория = QFileInfo(данные).absolutePath();
    const QString прежние = данные + СТАРАЯ;
    Сделать_папку_данных(прежние, 'o');
    const QString дом = QString::fromStdString(home());
    const QString снаружи = дом + "/снаружи", для_чтения = дом + "/для чтения", файл = дом + "/отдельный файл";
    ASSERT_TRUE(QDir().mkpath(снаружи));
    ASSERT_TRUE(QDir().mkpath(для_чтения));
    Записать_байты_файла((снаружи + "/файл").toStdString(), "снаружи");
    Записать_байты_файла((для_чтения + "/файл").toStdString(), "для чтения");
    Записать_байты_файла(файл.toStdString(), "отдельный");
    const QStringList внутри = {"/Кассиры/глубоко/вложенная", "/связанная", "/только чтение", "/Кассиры/заметка.txt"};
    ASSERT_TRUE(QDir().mkpath(прежние + внутри[0]));
    ASSERT_TRUE(QDir().mkpath(прежние + внутри[1]));
    ASSERT_TRUE(QDir().mkpath(прежние + внутри[2]));
    Записать_байты_файла((прежние + внутри[3]).toStdString(), "под файлом");
    const auto точка = [&](int i) { return QFile::encodeName(прежние + внутри[i]); };
    std::deque<Смонтировано> смонтированы;
    if (::mount("none", точка(0).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    смонтированы.emplace_back().где = прежние + внутри[0];
    ASSERT_EQ(::mount(QFile::encodeName(снаружи).constData(), точка(1).constData(), nullptr, MS_BIND, nullptr), 0);
    смонтированы.emplace_back().где = прежние + внутри[1];
    ASSERT_EQ(::mount(QFile::encodeName(для_чтения).constData(), точка(2).constData(), nullptr, MS_BIND, nullptr), 0);
    смонтированы.emplace_back().где = прежние + внутри[2];
    ASSERT_EQ(::mount(nullptr, точка(2).constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    ASSERT_EQ(::mount(QFile::encodeName(файл).constData(), точка(3).constData(), nullptr, MS_BIND, nullptr), 0);
    смонтированы.emplace_back().где = прежние + внутри[3];
    Заполнить(прежние + внутри[0]);
    if (HasFatalFailure()) return;
    const auto было = Снимок_папки(прежние + внутри[0]);
    const auto права = Права_в_папке(прежние + внутри[0]);

    const std::string замечание = Убрать_прежние_данные(прежние.toStdString());

    EXPECT_FALSE(Есть_на_диске(прежние));
    const QStringList отложены =
        QDir(лаборатория).entryList({QFileInfo(прежние).fileName() + ".*"}, QDir::AllEntries | QDir::Hidden);
    ASSERT_EQ(отложены.size(), 1) << замечание;
    const QString отложена = лаборатория + "/" + отложены[0];
    std::set<QString> места;
    for (int i = 0; i < внутри.size(); ++i) {
        смонтированы[i].где = отложена + внутри[i];
        места.insert(QDir::toNativeSeparators(отложена + внутри[i]));
    }
    EXPECT_EQ(Снимок_папки(отложена + внутри[0]), было);
    EXPECT_EQ(Права_в_папке(отложена + внутри[0]), права);
    EXPECT_EQ(Снимок_папки(отложена + внутри[1]), (std::map<QString, QByteArray>{{"файл", "снаружи"}}));
    EXPECT_EQ(Снимок_папки(отложена + внутри[2]), (std::map<QString, QByteArray>{{"файл", "для чтения"}}));
    EXPECT_EQ(Байты_файла((отложена + внутри[3]).toStdString()), "отдельный");
    EXPECT_FALSE(Есть_на_диске(отложена + "/Кассиры/202403.rspdat"));
    EXPECT_EQ(Названные_папки(замечание), места) << замечание;
    EXPECT_EQ(замечание.rfind("Прежние данные удалить полностью не удалось (в папках ", 0), 0u) << замечание;
    EXPECT_NE(замечание.find(" смонтированы другие диски или другие файловые системы; то, что на них, оставлено как "
                             "есть). Все остальное удалено; то, что осталось, сохранено в папке " +
                             QDir::toNativeSeparators(отложена).toStdString() + ". Не удаляйте эту папку"),
              std::string::npos)
        << замечание;

    // The removal itself names them in the order it met them, the first as
    // what is left.
    const Итог_удаления_папки итог = Удалить_папку(отложена);
    EXPECT_EQ(итог.номер, EXDEV);
    EXPECT_TRUE(итог.смонтировано);
    ASSERT_EQ(итог.смонтированные.size(), 4);
    EXPECT_EQ(итог.оставлено, итог.смонтированные[0]);
    std::set<QString> названы;
    for (const QString& п : итог.смонтированные) названы.insert(QDir::toNativeSeparators(п));
    EXPECT_EQ(названы, места);
    EXPECT_EQ(Причина_неудаления(итог).rfind("в папках ", 0), 0u);
}

// Old data holding several things of several kinds that cannot be removed
// (folders of root's, as the program once run with sudo leaves them, and a
// disk mounted inside), removed by a normal user: every one is named, each
// once, an empty folder of root's that went is not, "Все остальное удалено"
// where the rest did go, and what is left stays as it was.
TEST_F(TreeRemoval, EveryThingLeftIsNamedWhateverItsKind) {
    if (std::string пропуск;
        Запущен_в_другом_процессе(true, пропуск, [](const QString& папка) {
            Оставить_папки_root(папка, {"a", "b"});
            // An empty folder of root's the user may not even list: it goes.
            const QByteArray пустая = QFile::encodeName(папка + "/остаток/пустая");
            ASSERT_EQ(::mkdir(пустая.constData(), 0700), 0);
        })) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }
    const QString остаток = QDir::tempPath() + "/остаток";
    if (!QFileInfo::exists(остаток)) GTEST_SKIP() << "folders of another user's are made by a run as root";
    Записать_байты_файла((остаток + "/мой.txt").toStdString(), "мой");
    const QString диск = остаток + "/Склад";
    ASSERT_TRUE(QDir().mkpath(диск));
    std::deque<Смонтировано> смонтированы;
    if (::mount("none", QFile::encodeName(диск).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    смонтированы.emplace_back().где = диск;
    Записать_байты_файла((диск + "/на диске").toStdString(), "диск");

    const Итог_удаления_папки итог = Удалить_папку(остаток);

    EXPECT_EQ(итог.смонтированные, QStringList{диск});
    ASSERT_EQ(итог.неудаленные.size(), 2);
    std::set<QString> чужие;
    for (const Неудаленное& н : итог.неудаленные) {
        EXPECT_TRUE(н.чужая_папка) << н.путь.toStdString();
        чужие.insert(н.путь);
    }
    EXPECT_EQ(чужие, (std::set<QString>{остаток + "/a", остаток + "/b"}));
    EXPECT_TRUE(итог.удалено_внутри);
    EXPECT_FALSE(QFileInfo::exists(остаток + "/мой.txt"));
    EXPECT_FALSE(QFileInfo::exists(остаток + "/пустая"));
    EXPECT_EQ(Байты_файла((остаток + "/a/файл").toStdString()), "root");
    EXPECT_EQ(Байты_файла((остаток + "/b/файл").toStdString()), "root");
    EXPECT_EQ(Байты_файла((диск + "/на диске").toStdString()), "диск");

    std::string замечание;
    Сказать_о_неудаленном(остаток, остаток + ".2026-12-15", итог, true, замечание);
    const QString где = остаток + ".2026-12-15";
    const auto n = [&](const QString& путь) { return QDir::toNativeSeparators(где + путь.mid(остаток.size())).toStdString(); };
    EXPECT_EQ(замечание,
              "Прежние данные удалить полностью не удалось (в папке " + n(диск) +
                  " смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть; папки " +
                  n(итог.неудаленные[0].путь) + " и " + n(итог.неудаленные[1].путь) +
                  " принадлежат другим пользователям, и удалять из них программа не может; то, что в них, оставлено). "
                  "Все остальное удалено; то, что осталось, сохранено в папке " + n(остаток) +
                  ". Не удаляйте эту папку, пока в ней смонтирован диск: вместе с папкой было бы удалено и то, что на "
                  "диске. Сначала отключите (размонтируйте) то, что в ней смонтировано.");
}

// A folder of the same disk bound inside (same device, a mount of its own)
// stays as it was, and a file bound over a file too, however the removal
// learns the mounts: by statx, by the descriptor's fdinfo where statx does
// not tell (kernels before 5.8), by the mount id name_to_handle_at gives, or
// by the mount points mountinfo lists where none of those does, at a path of
// any length too. With every way taken away the folder given cannot be
// judged itself: it is left whole, nothing in it removed, and named.
TEST_F(TreeRemoval, ABindMountOfTheSameDiskInsideIsKeptWhereverTheMountsAreLearnt) {
    if (std::string пропуск; Запущен_в_другом_процессе(false, пропуск)) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }
    const QString дом = QString::fromStdString(home());
    const QString связанная = дом + "/связанная", файл = дом + "/отдельный файл";
    ASSERT_TRUE(QDir().mkpath(связанная));
    Заполнить(связанная);
    if (HasFatalFailure()) return;
    Записать_байты_файла(файл.toStdString(), "отдельный");
    const auto было = Снимок_папки(связанная);
    const auto права = Права_в_папке(связанная);
    struct Случай {
        const char* что;
        Источники_монтирования источники;
        bool глубоко = false;  // at a path of over 4,096 bytes
    };
    constexpr Источники_монтирования ТОЛЬКО_MOUNTINFO{.statx = false, .fdinfo = false, .дескриптор = false};
    constexpr Источники_монтирования НИЧЕГО{.statx = false, .fdinfo = false, .дескриптор = false, .mountinfo = false};
    for (const Случай& с : {Случай{"all", {}}, Случай{"no statx", {.statx = false}},
                            Случай{"name_to_handle_at alone", {.statx = false, .fdinfo = false, .mountinfo = false}},
                            Случай{"mountinfo alone", ТОЛЬКО_MOUNTINFO},
                            Случай{"mountinfo alone, deeper than a path may be long", ТОЛЬКО_MOUNTINFO, true},
                            Случай{"none", НИЧЕГО}}) {
        SCOPED_TRACE(с.что);
        const Источники_монтирования& и = с.источники;
        const bool ничего = !и.statx && !и.fdinfo && !и.дескриптор && !и.mountinfo;
        // The deep way is gone into and named from where it leads (relative
        // paths): no path of it can be given whole.
        std::optional<Текущая_папка> здесь;
        QString начало;
        if (с.глубоко) {
            здесь.emplace();
            начало = Уйти_вглубь(дом);
            ASSERT_FALSE(начало.isEmpty());
        }
        const QString папка = с.глубоко ? "папка с пробелом" : дом + "/папка с пробелом";
        const QString точка = папка + "/глубже/снимки", над_файлом = папка + "/заметка.txt";
        for (const QString& п : {папка, папка + "/глубже", точка})
            ASSERT_EQ(::mkdir(QFile::encodeName(п).constData(), 0700), 0) << std::strerror(errno);
        Записать_байты_файла((папка + "/глубже/свой.txt").toStdString(), "свой");
        Записать_байты_файла(над_файлом.toStdString(), "под файлом");
        if (::mount(QFile::encodeName(связанная).constData(), QFile::encodeName(точка).constData(), nullptr, MS_BIND,
                    nullptr) != 0)
            GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
        Смонтировано смонтировано{точка};
        ASSERT_EQ(::mount(QFile::encodeName(файл).constData(), QFile::encodeName(над_файлом).constData(), nullptr,
                          MS_BIND, nullptr),
                  0);
        Смонтировано над{над_файлом};

        const Итог_удаления_папки итог = Удалить_папку(папка, с.источники);
        EXPECT_EQ(Снимок_папки(связанная), было);
        EXPECT_EQ(Права_в_папке(связанная), права);
        EXPECT_EQ(Байты_файла(над_файлом.toStdString()), "отдельный");
        if (ничего) {
            EXPECT_EQ(итог.номер, ENOTSUP);
            EXPECT_TRUE(итог.смонтированные.isEmpty());
            EXPECT_EQ(итог.неясные, QStringList{папка});
            EXPECT_EQ(Байты_файла((папка + "/глубже/свой.txt").toStdString()), "свой");
            EXPECT_EQ(Причина_неудаления(итог), "не удалось определить, не смонтирован ли здесь другой диск: " +
                                                    папка.toStdString() + "; то, что там, оставлено как есть");
        } else {
            EXPECT_EQ(итог.номер, EXDEV);
            EXPECT_EQ(std::set<QString>(итог.смонтированные.begin(), итог.смонтированные.end()),
                      (std::set<QString>{точка, над_файлом}));
            EXPECT_TRUE(итог.неясные.isEmpty());
            EXPECT_NE(::access(QFile::encodeName(папка + "/глубже/свой.txt").constData(), F_OK), 0);
        }
        смонтировано.снять();
        над.снять();
        EXPECT_TRUE(Удалить_папку(папка).удалено());
        if (с.глубоко) {
            здесь.reset();
            EXPECT_TRUE(Удалить_папку(начало).удалено());
        }
    }
}

// What a removal that went inside left, as the removal gives it: `оставлено`
// first, for the error `номер` (a plain failure is one of `неудаленные`).
Итог_удаления_папки Итог(int номер, const QString& оставлено, const QStringList& смонтированные = {},
                         const QStringList& неясные = {}, const QStringList& перемещенные = {}) {
    Итог_удаления_папки итог;
    итог.номер = номер;
    итог.оставлено = оставлено;
    итог.смонтировано = номер == EXDEV;
    итог.смонтированные = смонтированные;
    итог.неясные = неясные;
    итог.перемещенные = перемещенные;
    if (номер != EXDEV && номер != ENOTSUP && номер != ESTALE) итог.неудаленные << Неудаленное{оставлено, номер};
    итог.удалено_внутри = true;
    return итог;
}

// More things left that the system would not let go.
void итог_добавить(Итог_удаления_папки& итог, std::initializer_list<Неудаленное> ещё) {
    for (const Неудаленное& н : ещё) итог.неудаленные << н;
}

// The same where nothing inside was removed.
Итог_удаления_папки Ничего_не_удалено(Итог_удаления_папки итог) {
    итог.удалено_внутри = false;
    return итог;
}

// A folder of another user's left (the removal could not empty it).
Итог_удаления_папки Чужая(const QString& путь) {
    Итог_удаления_папки итог = Итог(EACCES, путь);
    итог.неудаленные.front().чужая_папка = true;
    return итог;
}

// How the planner is told of the mounts a removal left: one as before, a few
// each by name, many the first five and how many more; each where it stands
// now when the folder holding them was kept aside under another name.
TEST_F(TreeRemoval, TheReasonNamesEveryMountAndCountsTheRestPastFive) {
    const auto итог_с = [](int сколько) {
        Итог_удаления_папки итог = Итог(EXDEV, "/данные.old/a/1", {"/данные.old/a/1"});
        for (int k = 2; k <= сколько; ++k) итог.смонтированные << QString("/данные.old/b/%1").arg(k);
        return итог;
    };
    const std::string хвост_одного = " смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть";
    const std::string хвост = " смонтированы другие диски или другие файловые системы; то, что на них, оставлено как есть";
    struct Случай {
        int сколько;
        QString было, стало;
        std::string причина;
    };
    const Случай случаи[] = {
        {1, "", "", "в папке /данные.old/a/1" + хвост_одного},
        {1, "/данные.old", "/отложены", "в папке /отложены/a/1" + хвост_одного},
        {2, "", "", "в папках /данные.old/a/1 и /данные.old/b/2" + хвост},
        {3, "/данные.old", "/отложены", "в папках /отложены/a/1, /отложены/b/2 и /отложены/b/3" + хвост},
        {5, "", "", "в папках /данные.old/a/1, /данные.old/b/2, /данные.old/b/3, /данные.old/b/4 и /данные.old/b/5" + хвост},
        {6, "", "",
         "в папках /данные.old/a/1, /данные.old/b/2, /данные.old/b/3, /данные.old/b/4, /данные.old/b/5 и еще в 1 папке" +
             хвост},
        {8, "", "",
         "в папках /данные.old/a/1, /данные.old/b/2, /данные.old/b/3, /данные.old/b/4, /данные.old/b/5 и еще в 3 "
         "папках" +
             хвост},
        {26, "", "",
         "в папках /данные.old/a/1, /данные.old/b/2, /данные.old/b/3, /данные.old/b/4, /данные.old/b/5 и еще в 21 "
         "папке" +
             хвост},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(std::to_string(с.сколько) + " at " + с.стало.toStdString());
        EXPECT_EQ(Причина_неудаления(итог_с(с.сколько), с.было, с.стало), с.причина);
    }
    // A result naming its mount point alone, as one made before the list.
    EXPECT_EQ(Причина_неудаления(Итог(EXDEV, "/данные.old/a/1")), "в папке /данные.old/a/1" + хвост_одного);

    // What could not be judged and folders moved away, in plain words each,
    // after the mounts.
    const std::string неясно = "не удалось определить, не смонтирован ли здесь другой диск: ";
    const std::string там = "; то, что там, оставлено как есть";
    const struct {
        Итог_удаления_папки итог;
        std::string причина;
    } словами[] = {
        {Итог(ENOTSUP, "/данные.old/a", {}, {"/данные.old/a"}), неясно + "/отложены/a" + там},
        {Итог(ENOTSUP, "/данные.old/a", {}, {"/данные.old/a", "/данные.old/b/c"}),
         неясно + "/отложены/a и /отложены/b/c" + там},
        {Итог(ENOTSUP, "/д/1", {}, {"/д/1", "/д/2", "/д/3", "/д/4", "/д/5", "/д/6", "/д/7"}),
         неясно + "/д/1, /д/2, /д/3, /д/4, /д/5 и еще 2 места" + там},
        {Итог(ESTALE, "/данные.old/a", {}, {}, {"/данные.old/a"}),
         "папка /отложены/a перемещена во время удаления, то, что в ней, оставлено"},
        {Итог(ESTALE, "/данные.old/a", {}, {}, {"/данные.old/a", "/данные.old/b"}),
         "папки /отложены/a и /отложены/b перемещены во время удаления, то, что в них, оставлено"},
        {Итог(EXDEV, "/данные.old/a/1", {"/данные.old/a/1"}, {"/данные.old/b"}, {"/данные.old/c"}),
         "в папке /отложены/a/1" + хвост_одного + "; " + неясно + "/отложены/b" + там +
             "; папка /отложены/c перемещена во время удаления, то, что в ней, оставлено"},
    };
    for (const auto& с : словами) {
        SCOPED_TRACE(с.причина);
        EXPECT_EQ(Причина_неудаления(с.итог, "/данные.old", "/отложены"), с.причина);
    }
}

// What the planner is told of what a removal left: what went, what stays and
// where, every folder named once where it stands now, and no folder that
// holds, is or may be a mount point called deletable. The restore's note of
// old data it kept aside, and the group deletion's words for its folder.
TEST_F(TreeRemoval, TheNoteOfWhatARemovalLeftSaysWhatWentAndNamesEachFolderOnce) {
    const std::string не_удаляйте_в = " Не удаляйте эту папку, пока в ней смонтирован диск: вместе с папкой было бы "
                                      "удалено и то, что на диске. Сначала отключите (размонтируйте) то, что в ней "
                                      "смонтировано.";
    const std::string не_удаляйте_на = " Не удаляйте эту папку, пока на ней смонтирован диск: вместе с папкой было "
                                       "бы удалено и то, что на диске. Сначала отключите (размонтируйте) его.";
    const auto убедитесь = [](const char* где) {
        return std::string(" Не удаляйте эту папку, пока не убедитесь, что ") + где +
               " не смонтирован диск: вместе с папкой было бы удалено и то, что на диске. Если диск смонтирован, "
               "сначала отключите (размонтируйте) его.";
    };
    const std::string неясно = "не удалось определить, не смонтирован ли здесь другой диск: ";
    const std::string там = "; то, что там, оставлено как есть";
    const std::string на_нем = " смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть";
    const std::string можно = " Эту папку можно удалить, когда прежние данные не нужны.";
    const std::string остальное = "). Все остальное удалено; то, что осталось, сохранено в папке /данные.2026-12-15.";
    const std::string чужая_нельзя = " принадлежит другому пользователю, и удалять из нее программа не может; то, что в "
                                     "ней, оставлено";
    // Several things of several kinds: a mount point, folders of other
    // users', a file that may not be removed, files on a read-only disk.
    Итог_удаления_папки разное = Итог(EXDEV, "/данные.old/a", {"/данные.old/a"});
    итог_добавить(разное, {{"/данные.old/c", EACCES, true}, {"/данные.old/d", EACCES, true}, {"/данные.old/e", EPERM}});
    for (int k = 1; k <= 7; ++k) итог_добавить(разное, {{QString("/данные.old/f/%1").arg(k), EROFS}});
    Итог_удаления_папки чужая_с_диском = Итог(EXDEV, "/данные.old/a", {"/данные.old/a"});
    итог_добавить(чужая_с_диском, {{"/данные.old", EACCES, true}});
    const struct {
        const char* что;
        Итог_удаления_папки итог;
        std::string сказано;
    } старые[] = {
        {"a mount inside", Итог(EXDEV, "/данные.old/a", {"/данные.old/a"}),
         "Прежние данные удалить полностью не удалось (в папке /данные.2026-12-15/a" + на_нем + остальное +
             не_удаляйте_в},
        {"a place inside no source could judge", Итог(ENOTSUP, "/данные.old/a", {}, {"/данные.old/a"}),
         "Прежние данные удалить полностью не удалось (" + неясно + "/данные.2026-12-15/a" + там + остальное +
             убедитесь("в ней")},
        {"a mount and a place no source could judge", Итог(EXDEV, "/данные.old/a", {"/данные.old/a"}, {"/данные.old/b"}),
         "Прежние данные удалить полностью не удалось (в папке /данные.2026-12-15/a" + на_нем + "; " + неясно +
             "/данные.2026-12-15/b" + там + остальное + не_удаляйте_в +
             " Убедитесь также, что диск не смонтирован там, где это не удалось определить."},
        {"the folder itself no source could judge", Итог(ENOTSUP, "/данные.old", {}, {"/данные.old"}),
         "Прежние данные удалить не удалось: программа не может определить, не смонтирован ли на папке другой "
         "диск, и не входила в нее. Папка сохранена под именем /данные.2026-12-15." +
             убедитесь("ни на ней, ни в ней")},
        {"the folder itself not opened", Ничего_не_удалено(Итог(EACCES, "/данные.old")),
         "Прежние данные удалить не удалось (нет доступа). Папка сохранена под именем /данные.2026-12-15." + можно},
        {"the folder itself not removed once emptied", Итог(EACCES, "/данные.old"),
         "Прежние данные удалить полностью не удалось: все, что было в папке, удалено, а саму папку удалить не "
         "удалось (нет доступа). Папка сохранена под именем /данные.2026-12-15." + можно},
        {"a folder of another user's inside", Чужая("/данные.old/чужая"),
         "Прежние данные удалить полностью не удалось (папка /данные.2026-12-15/чужая" + чужая_нельзя + остальное +
             можно},
        {"the folder itself another user's, nothing removed", Ничего_не_удалено(Чужая("/данные.old")),
         "Прежние данные удалить не удалось: папка принадлежит другому пользователю, и удалять из нее программа не "
         "может. Папка сохранена под именем /данные.2026-12-15." + можно},
        {"the folder itself another user's, what could be removed went", Чужая("/данные.old"),
         "Прежние данные удалить полностью не удалось: папка принадлежит другому пользователю, и программа удалила "
         "из нее только то, что могла. Папка сохранена под именем /данные.2026-12-15." + можно},
        {"several things of several kinds", разное,
         "Прежние данные удалить полностью не удалось (в папке /данные.2026-12-15/a" + на_нем +
             "; папки /данные.2026-12-15/c и /данные.2026-12-15/d принадлежат другим пользователям, и удалять из них "
             "программа не может; то, что в них, оставлено; удалять запрещено: /данные.2026-12-15/e; диск доступен "
             "только для чтения: /данные.2026-12-15/f/1, /данные.2026-12-15/f/2, /данные.2026-12-15/f/3, "
             "/данные.2026-12-15/f/4, /данные.2026-12-15/f/5 и еще 2 места" + остальное + не_удаляйте_в},
        {"the folder itself another user's, a mount inside", чужая_с_диском,
         "Прежние данные удалить полностью не удалось (в папке /данные.2026-12-15/a" + на_нем +
             "; сама папка принадлежит другому пользователю, и удалить из нее все программа не может" + остальное +
             не_удаляйте_в},
        {"a mount inside, nothing else removed", Ничего_не_удалено(Итог(EXDEV, "/данные.old/a", {"/данные.old/a"})),
         "Прежние данные удалить не удалось (в папке /данные.2026-12-15/a" + на_нем +
             "); из папки ничего не удалено. Папка сохранена под именем /данные.2026-12-15." + не_удаляйте_в},
    };
    for (const auto& с : старые) {
        SCOPED_TRACE(с.что);
        std::string замечание;
        Сказать_о_неудаленном("/данные.old", "/данные.2026-12-15", с.итог, true, замечание);
        EXPECT_EQ(замечание, с.сказано);
    }

    // The group deletion's words: a folder left in place is named there,
    // with the reason it could not be kept aside; one left unfinished is to
    // be deleted before the next start, never without the warning.
    const Слова_об_удалении группы{"ее папку", "Удалите эту папку, когда это станет возможно.",
                                   "Затем удалите эту папку."};
    const Слова_об_удалении незавершенной{"ее папку", "Удалите эту папку и запустите программу снова.",
                                          "Затем удалите эту папку и запустите программу снова."};
    Итог_удаления_папки с_файлом = Итог(EXDEV, "/д/Склад/снимки", {"/д/Склад/снимки"});
    итог_добавить(с_файлом, {{"/д/Склад/журнал.txt", EPERM}});
    const struct {
        const char* что;
        Итог_удаления_папки итог;
        QString стало;
        bool отложено;
        std::string почему;
        const Слова_об_удалении& слова;
        std::string сказано;
    } группы_[] = {
        {"the folder itself a mount point", Итог(EXDEV, "/д/Склад", {"/д/Склад"}), "/д/Склад", false, "", группы,
         "ее папку удалить нельзя: на папке смонтирован другой диск или другая файловая система; то, что на нем, "
         "оставлено как есть. Папка оставлена на месте: /д/Склад." +
             не_удаляйте_на + " Затем удалите эту папку."},
        {"a mount inside, kept aside", Итог(EXDEV, "/д/Склад/снимки", {"/д/Склад/снимки"}), "/д/Склад.2026-12-15",
         true, "", группы,
         "ее папку удалить полностью не удалось (в папке /д/Склад.2026-12-15/снимки" + на_нем +
             "). Все остальное удалено; то, что осталось, сохранено в папке /д/Склад.2026-12-15." + не_удаляйте_в +
             " Затем удалите эту папку."},
        {"the folder itself no source could judge, not kept aside", Итог(ENOTSUP, "/д/Склад", {}, {"/д/Склад"}),
         "/д/Склад", false, "файл или папка заняты", незавершенной,
         "ее папку удалить не удалось: программа не может определить, не смонтирован ли на папке другой диск, и "
         "не входила в нее. Папка оставлена на месте: /д/Склад; отложить ее под другим именем не удалось (файл "
         "или папка заняты)." +
             убедитесь("ни на ней, ни в ней") + " Затем удалите эту папку и запустите программу снова."},
        {"a folder of another user's inside, not kept aside", Чужая("/д/Склад/чужая"), "/д/Склад", false,
         "нет доступа", незавершенной,
         "ее папку удалить полностью не удалось (папка /д/Склад/чужая" + чужая_нельзя +
             "). Все остальное удалено; то, что осталось, оставлено на месте, в папке /д/Склад; отложить ее под другим "
             "именем не удалось (нет доступа). Удалите эту папку и запустите программу снова."},
        {"a mount inside and a file that may not be removed, kept aside", с_файлом, "/д/Склад.2026-12-15", true, "",
         группы,
         "ее папку удалить полностью не удалось (в папке /д/Склад.2026-12-15/снимки" + на_нем +
             "; удалять запрещено: /д/Склад.2026-12-15/журнал.txt). Все остальное удалено; то, что осталось, "
             "сохранено в папке /д/Склад.2026-12-15." +
             не_удаляйте_в + " Затем удалите эту папку."},
    };
    for (const auto& с : группы_) {
        SCOPED_TRACE(с.что);
        EXPECT_EQ(Об_оставленном_удалением(с.итог, "/д/Склад", с.стало, с.отложено, с.почему, с.слова), с.сказано);
    }
}

struct Случай_перемещения {
    const char* что;
    int глубина;     // folders on the way down from the removed folder
    bool внутрь;     // moved inside the removed folder (else beside it)
};

void PrintTo(const Случай_перемещения& с, std::ostream* os) { *os << с.что; }

class TreeRemovalOfAMovedFolder : public KorvanTest, public ::testing::WithParamInterface<Случай_перемещения> {};

// A folder moved away while the removal is deep inside it (so deep that the
// folders above are closed, or not): once the removal sees the move, what the
// folder still holds is left, wherever it went (beside the removed folder, or
// inside it, where the removal meets it again), and the planner is told so in
// plain words. Everything else goes.
TEST_P(TreeRemovalOfAMovedFolder, LeavesWhatTheMovedFolderStillHolds) {
    const Случай_перемещения& с = GetParam();
    const QString дом = QString::fromStdString(home());
    const QString верх = дом + "/верх";
    QString путь = верх;
    for (int i = 1; i <= с.глубина; ++i) путь += QString("/у%1").arg(i);
    ASSERT_TRUE(QDir().mkpath(путь));
    ASSERT_TRUE(QDir().mkpath(верх + "/другая"));
    Записать_байты_файла((путь + "/файл").toStdString(), "глубоко");
    Записать_байты_файла((верх + "/другая/файл").toStdString(), "другая");
    Записать_байты_файла((верх + "/у1/сосед.txt").toStdString(), "сосед");
    const QString перемещаемая = верх + "/у1/у2/у3";
    const QString куда = с.внутрь ? верх + "/в сторону" : дом + "/в сторону";

    // When the deepest file goes, the third folder is moved away, and a file
    // is put in it where it is now.
    const Итог_удаления_папки итог = Удалить_папку(верх, {}, [&](const QString& удалено) {
        if (удалено != путь + "/файл") return;
        ASSERT_TRUE(QDir().rename(перемещаемая, куда));
        Записать_байты_файла((куда + "/новый.txt").toStdString(), "новый");
    });

    EXPECT_EQ(итог.номер, ESTALE);
    EXPECT_EQ(итог.перемещенные, QStringList{перемещаемая});
    EXPECT_EQ(Причина_неудаления(итог),
              "папка " + перемещаемая.toStdString() + " перемещена во время удаления, то, что в ней, оставлено");
    EXPECT_EQ(Снимок_папки(куда), (std::map<QString, QByteArray>{{"у4/", {}}, {"новый.txt", "новый"}}));
    EXPECT_EQ(QDir(верх).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              с.внутрь ? QStringList{"в сторону"} : QStringList{});
    EXPECT_EQ(Есть_на_диске(верх), с.внутрь);
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfAMovedFolder,
                         ::testing::Values(Случай_перемещения{"DeepBeside", 40, false},
                                           Случай_перемещения{"DeepInside", 40, true},
                                           Случай_перемещения{"ShallowInside", 6, true}),
                         [](const ::testing::TestParamInfo<Случай_перемещения>& i) { return std::string(i.param.что); });

// The open-file limit the deep tree's removal runs under, in a run of the test
// of its own (so the limit binds that process alone).
constexpr const char* ПРЕДЕЛ_ФАЙЛОВ = "KORVAN_TEST_OPEN_FILE_LIMIT";

class TreeRemovalOfADeepTree : public KorvanTest, public ::testing::WithParamInterface<bool> {};

// A tree of 2,000 nested folders (deeper than its path may be long), with
// files and folders of 0500 and 0000 on the way, goes whole under a limit of
// 256 open files, as root and as a user (whose own closed folders are opened
// to their owner as at any depth).
TEST_P(TreeRemovalOfADeepTree, GoesWholeUnderALowOpenFileLimit) {
    if (GetParam() && Выполнен_без_прав_root()) return;
    if (!qEnvironmentVariableIsSet(ПРЕДЕЛ_ФАЙЛОВ)) {
        const ::testing::TestInfo* тест = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcessEnvironment окружение = QProcessEnvironment::systemEnvironment();
        окружение.insert(ПРЕДЕЛ_ФАЙЛОВ, "256");
        QProcess ребенок;
        ребенок.setProcessEnvironment(окружение);
        ребенок.setProcessChannelMode(QProcess::MergedChannels);
        ребенок.start(QCoreApplication::applicationFilePath(),
                      {QString("--gtest_filter=%1.%2").arg(тест->test_suite_name(), тест->name())});
        ребенок.waitForFinished(-1);
        const std::string вывод = ребенок.readAll().toStdString();
        EXPECT_TRUE(ребенок.exitStatus() == QProcess::NormalExit && ребенок.exitCode() == 0 &&
                    вывод.find("[  PASSED  ] 1 test.") != std::string::npos)
            << "the run under a limit of open files:\n" << вывод;
        return;
    }
    const rlimit предел{256, 256};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &предел), 0) << std::strerror(errno);
    const QString верх = QString::fromStdString(home()) + "/глубокое";
    ASSERT_TRUE(QDir().mkpath(верх));
    int fd = ::open(QFile::encodeName(верх).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    constexpr int ГЛУБИНА = 2000;
    for (int уровень = 1; уровень <= ГЛУБИНА && fd >= 0; ++уровень) {
        if (уровень % 97 == 0) {
            const int ф = ::openat(fd, "файл", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            EXPECT_GE(ф, 0);
            if (ф >= 0) ::close(ф);
        }
        EXPECT_EQ(::mkdirat(fd, "п", 0700), 0) << уровень << ": " << std::strerror(errno);
        const int под = ::openat(fd, "п", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(под, 0) << уровень << ": " << std::strerror(errno);
        if (уровень % 101 == 0) {
            EXPECT_EQ(::fchmod(fd, 0500), 0);
        }
        if (уровень % 313 == 0) {
            EXPECT_EQ(::fchmod(fd, 0), 0);
        }
        ::close(fd);
        fd = под;
    }
    if (fd >= 0) ::close(fd);
    if (HasFailure()) return;

    const Итог_удаления_папки итог = Удалить_папку(верх);
    EXPECT_TRUE(итог.удалено()) << std::strerror(итог.номер) << ": " << итог.оставлено.left(200).toStdString();
    EXPECT_FALSE(Есть_на_диске(верх));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfADeepTree, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "AsAUser" : "AsRoot"; });

}  // namespace
