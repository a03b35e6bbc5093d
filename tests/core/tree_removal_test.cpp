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
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <set>
#include <linux/fs.h>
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
#include "platform/system_error.h"
#include "support/test_files.h"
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

// The paths a removal left for one reason, as text.
QStringList Пути(const Итог_удаления_папки& итог, Почему_оставлено почему) {
    QStringList пути;
    for (const QByteArray& путь : итог.пути(почему)) пути << QFile::decodeName(путь);
    return пути;
}

// What a removal left, a line each, for a failure's message.
// The name of a case run with the kernel's notices, or with looks alone.
std::string Уведомления_или_взгляды(const ::testing::TestParamInfo<bool>& i) { return i.param ? "Notices" : "Looks"; }

std::string Оставлено_текстом(const Итог_удаления_папки& итог) {
    std::string текст;
    for (const std::string& строка : Что_оставлено(итог, {})) текст += строка + "\n";
    return текст;
}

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
        ASSERT_EQ(итог.оставленное.size(), 1u);
        EXPECT_EQ(итог.оставленное[0].номер, ENOTDIR);
        EXPECT_EQ(итог.оставленное[0].путь, QFile::encodeName(ссылка));
        EXPECT_FALSE(итог.оставленное[0].папка);
        EXPECT_EQ(QFileInfo(ссылка).symLinkTarget(), цель);
        EXPECT_EQ(Снимок_папки(цель), было);
        EXPECT_EQ(Права_в_папке(цель), права);
    }
    const QString папка = дом + "/папка";
    ASSERT_TRUE(QDir().mkpath(папка));
    Заполнить(папка);
    const Итог_удаления_папки итог = Удалить_папку(папка + "/");
    EXPECT_TRUE(итог.ничего_не_оставлено()) << Оставлено_текстом(итог);
    EXPECT_TRUE(итог.папка_удалена);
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
    EXPECT_EQ(Пути(итог, Почему_оставлено::смонтировано), QStringList{точка});
    EXPECT_EQ(итог.оставленное.size(), 1u) << Оставлено_текстом(итог);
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
    EXPECT_EQ(Пути(итог, Почему_оставлено::смонтировано), QStringList{группа});
    EXPECT_EQ(итог.оставленное.size(), 1u) << Оставлено_текстом(итог);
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
        if (i < 3) места.insert(QDir::toNativeSeparators(отложена + внутри[i]));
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
                             "есть; на файле " + QDir::toNativeSeparators(отложена + внутри[3]).toStdString() +
                             " смонтирован другой файл или файловая система; он оставлен как есть). Все остальное "
                             "удалено; то, что осталось, сохранено в папке " +
                             QDir::toNativeSeparators(отложена).toStdString() + ". Не удаляйте эту папку"),
              std::string::npos)
        << замечание;

    // The removal itself names them in path order, the file as a file.
    const Итог_удаления_папки итог = Удалить_папку(отложена);
    QStringList по_порядку;
    for (const QString& в : {внутри[0], внутри[3], внутри[1], внутри[2]}) по_порядку << отложена + в;
    EXPECT_EQ(Пути(итог, Почему_оставлено::смонтировано), по_порядку);
    EXPECT_EQ(итог.оставленное.size(), 4u) << Оставлено_текстом(итог);
    for (const Оставленное& о : итог.оставленное) EXPECT_EQ(о.папка, !о.путь.endsWith(".txt")) << о.путь.toStdString();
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

    EXPECT_EQ(Пути(итог, Почему_оставлено::смонтировано), QStringList{диск});
    EXPECT_EQ(Пути(итог, Почему_оставлено::чужая_папка), (QStringList{остаток + "/a", остаток + "/b"}));
    EXPECT_EQ(итог.оставленное.size(), 3u) << Оставлено_текстом(итог);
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
    const QStringList чужие = Пути(итог, Почему_оставлено::чужая_папка);
    ASSERT_EQ(чужие.size(), 2);
    // Root's folders, as the user sees their owner (in a user namespace of
    // the user's, the overflow user).
    struct stat чьи {};
    ASSERT_EQ(::lstat(QFile::encodeName(чужие[0]).constData(), &чьи), 0);
    EXPECT_EQ(итог.оставленное[0].владелец, std::optional<uid_t>(чьи.st_uid));
    EXPECT_EQ(замечание,
              "Прежние данные удалить полностью не удалось (в папке " + n(диск) +
                  " смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть; папки " +
                  n(чужие[0]) + " и " + n(чужие[1]) + " принадлежат " + Другому_пользователю(чьи.st_uid) +
                  ", и удалять из них программа не может; то, что лежит прямо в них, "
                  "оставлено). Все остальное удалено; то, что осталось, сохранено в папке " + n(остаток) +
                  ". То, что принадлежит другому пользователю или защищено от удаления, может удалить только его "
                  "владелец или администратор. Не удаляйте эту папку, пока в ней смонтирован диск: вместе с папкой было бы удалено и то, что на "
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

        const Итог_удаления_папки итог = Удалить_папку(папка, {с.источники});
        EXPECT_EQ(Снимок_папки(связанная), было);
        EXPECT_EQ(Права_в_папке(связанная), права);
        EXPECT_EQ(Байты_файла(над_файлом.toStdString()), "отдельный");
        if (ничего) {
            EXPECT_TRUE(Пути(итог, Почему_оставлено::смонтировано).isEmpty());
            EXPECT_EQ(Пути(итог, Почему_оставлено::неясно), QStringList{папка});
            EXPECT_EQ(Байты_файла((папка + "/глубже/свой.txt").toStdString()), "свой");
            EXPECT_EQ(Причина_неудаления(итог), "не удалось определить, не смонтирован ли здесь другой диск: " +
                                                    папка.toStdString() + "; то, что там, оставлено как есть");
        } else {
            EXPECT_EQ(Пути(итог, Почему_оставлено::смонтировано), (QStringList{точка, над_файлом}));
            EXPECT_FALSE(итог.есть(Почему_оставлено::неясно));
            EXPECT_NE(::access(QFile::encodeName(папка + "/глубже/свой.txt").constData(), F_OK), 0);
        }
        смонтировано.снять();
        над.снять();
        EXPECT_TRUE(Удалить_папку(папка).ничего_не_оставлено());
        if (с.глубоко) {
            здесь.reset();
            EXPECT_TRUE(Удалить_папку(начало).ничего_не_оставлено());
        }
    }
}

// The folder a path names lies in.
QByteArray Папка_пути(const QByteArray& путь) { return путь.left(путь.lastIndexOf('/')); }

// Makes an empty file at `путь` (a name that is not UTF-8 too).
void Сделать_файл(const QByteArray& путь) { Записать_байты_файла(путь.toStdString(), {}); }

// Everything a removal names as left stands on disk where it is named: a
// folder moved away, and what went with it, are no longer there (but for
// what came to stand at its name, named too).
void Названное_на_диске(const Итог_удаления_папки& итог) {
    std::set<QByteArray> на_месте;
    for (const Оставленное& о : итог.оставленное)
        if (о.почему == Почему_оставлено::на_месте_перемещенной) на_месте.insert(о.путь);
    for (const Оставленное& о : итог.оставленное) {
        const bool ушла = о.почему == Почему_оставлено::перемещено;
        if (ушла && на_месте.contains(о.путь)) continue;
        struct stat св {};
        const bool есть = ::lstat(о.путь.constData(), &св) == 0;
        EXPECT_EQ(есть, !ушла && !о.в_перемещенной.есть()) << о.путь.toStdString();
    }
}

// Old data as the tests of a changing tree make it: `верх` holding mv (with
// inner1 of 100 files and inner1/deeper of 300), 20 files, `other` with a
// file, and an empty folder m.
void Сделать_меняющееся_дерево(const QByteArray& верх) {
    const QByteArray mv = верх + "/mv";
    for (const QByteArray& п : {верх, mv, mv + "/inner1", mv + "/inner1/deeper", верх + "/other", верх + "/m"})
        ASSERT_EQ(::mkdir(п.constData(), 0700), 0) << std::strerror(errno);
    for (int i = 0; i < 100; ++i) Сделать_файл(mv + "/inner1/f" + QByteArray::number(i));
    for (int i = 0; i < 300; ++i) Сделать_файл(mv + "/inner1/deeper/g" + QByteArray::number(i));
    for (int i = 0; i < 20; ++i) Сделать_файл(верх + "/f" + QByteArray::number(i));
    Сделать_файл(верх + "/other/o");
}

class TreeRemovalWhileAFolderIsMoved : public KorvanTest, public ::testing::WithParamInterface<bool> {};

// The planner moves away a folder the removal stands in, at its first
// removal there: once the removal sees it (with the kernel's notices, or by
// the looks that stand in for them) no folder in it is entered and at most 16
// things in it go, all in the folder it stood in; it is named by the path it
// had, all else goes, and what was in it but what went is where it was moved.
TEST_P(TreeRemovalWhileAFolderIsMoved, NoMoreThanSixteenThingsGoFromItOnceItMoved) {
    const QByteArray дом = QFile::encodeName(QString::fromStdString(home()));
    const QByteArray верх = дом + "/верх", mv = верх + "/mv", сохранено = дом + "/сохранено";
    Сделать_меняющееся_дерево(верх);
    if (HasFatalFailure()) return;
    std::vector<QByteArray> после;
    Настройки_удаления настройки;
    настройки.уведомления = GetParam();
    настройки.после_удаления = [&](const QByteArray& путь) {
        if (!после.empty()) {
            if (путь.startsWith(mv + '/')) после.push_back(путь);
            return;
        }
        if (!путь.startsWith(mv + '/')) return;
        после.push_back(путь);
        ASSERT_EQ(::rename(mv.constData(), сохранено.constData()), 0) << std::strerror(errno);
    };

    const Итог_удаления_папки итог = Удалить_папку(верх, настройки);

    ASSERT_FALSE(после.empty());
    Названное_на_диске(итог);
    // The removal whose path moved it, and no more than 15 after it: that
    // removal counted towards the next check (a move just after a check
    // would see 16 go).
    EXPECT_LE(после.size(), 16u);
    for (const QByteArray& п : после) EXPECT_EQ(Папка_пути(п), Папка_пути(после[0])) << п.toStdString();
    ASSERT_EQ(итог.оставленное.size(), 1u) << Оставлено_текстом(итог);
    EXPECT_EQ(итог.оставленное[0].путь, mv);
    EXPECT_EQ(итог.оставленное[0].почему, Почему_оставлено::перемещено);
    EXPECT_TRUE(итог.папка_удалена);
    EXPECT_FALSE(Есть_на_диске(QFile::decodeName(верх)));
    EXPECT_EQ(Снимок_папки(QFile::decodeName(сохранено)).size(), 402u - после.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalWhileAFolderIsMoved, ::testing::Values(true, false),
                         Уведомления_или_взгляды);

// While the removal runs a disk is mounted on the folder it empties, or a
// disk it left is unmounted so that a second pass removes what was there.
// The folder a disk was mounted on is named a mount point, its disk
// untouched, no more than 16 things going from the folder before; the
// folder unmounted goes. What the removal names stands on disk, and what went
// is not named.
TEST_F(TreeRemoval, WhatIsToldIsWhatStandsOnDiskWhileTheTreeChanges) {
    if (std::string пропуск; Запущен_в_другом_процессе(false, пропуск)) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }
    const QByteArray дом = QFile::encodeName(QString::fromStdString(home()));
    const Слова_об_удалении слова{"Прежние данные", "Эту папку можно удалить.", "Затем удалите эту папку."};
    for (const bool смонтировать : {true, false}) {
        SCOPED_TRACE(смонтировать ? "mount" : "unmount");
        const QByteArray верх = дом + "/верх", mv = верх + "/mv";
        Сделать_меняющееся_дерево(верх);
        if (HasFatalFailure()) return;
        std::deque<Смонтировано> смонтированы;
        if (!смонтировать) {
            if (::mount("none", (верх + "/m").constData(), "tmpfs", 0, "size=1m") != 0)
                GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
            смонтированы.emplace_back().где = QFile::decodeName(верх + "/m");
        }

        // The change comes at the first removal inside mv (the last of the
        // files beside it, for the unmount); what goes after it is counted.
        QByteArray где_изменено;
        int в_верху = 0;
        std::vector<QByteArray> после;
        const Итог_удаления_папки итог = Удалить_папку(верх, {{}, [&](const QByteArray& путь) {
            if (!где_изменено.isEmpty()) {
                if (путь.startsWith(где_изменено + '/')) после.push_back(путь);
                return;
            }
            if (!смонтировать) {
                if (Папка_пути(путь) == верх && путь.mid(верх.size() + 1).startsWith('f') && ++в_верху == 20) {
                    смонтированы.clear();
                    где_изменено = верх + "/m";
                }
                return;
            }
            if (!путь.startsWith(mv + '/')) return;
            где_изменено = Папка_пути(путь);
            после.push_back(путь);
            ASSERT_EQ(::mount("none", где_изменено.constData(), "tmpfs", 0, "size=1m"), 0) << std::strerror(errno);
            смонтированы.emplace_back().где = QFile::decodeName(где_изменено);
            Сделать_файл(где_изменено + "/на диске");
        }});
        ASSERT_FALSE(где_изменено.isEmpty());
        Названное_на_диске(итог);

        if (смонтировать) {
            EXPECT_LE(после.size(), 16u);
            for (const QByteArray& п : после) EXPECT_EQ(Папка_пути(п), где_изменено) << п.toStdString();
            ASSERT_EQ(итог.оставленное.size(), 1u) << Оставлено_текстом(итог);
            EXPECT_EQ(итог.оставленное[0].путь, где_изменено);
            EXPECT_EQ(итог.оставленное[0].почему, Почему_оставлено::смонтировано);
            EXPECT_TRUE(Есть_на_диске(QFile::decodeName(где_изменено + "/на диске")));
            const std::string текст =
                Об_оставленном_удалением(итог, QFile::decodeName(верх), QFile::decodeName(верх), false, {}, слова);
            EXPECT_NE(текст.find("(в папке " + QFile::decodeName(где_изменено).toStdString() +
                                 " смонтирован другой диск или другая файловая система"),
                      std::string::npos) << текст;
            EXPECT_NE(текст.find("Не удаляйте эту папку, пока в ней смонтирован диск"), std::string::npos) << текст;
            EXPECT_EQ(текст.find("можно удалить"), std::string::npos) << текст;
            смонтированы.clear();
            EXPECT_TRUE(Удалить_папку(верх).ничего_не_оставлено());
        } else {
            // The folder a disk was on went in a second pass: nothing is named.
            EXPECT_TRUE(итог.ничего_не_оставлено()) << Оставлено_текстом(итог);
            EXPECT_TRUE(итог.папка_удалена);
            EXPECT_FALSE(Есть_на_диске(QFile::decodeName(верх)));
        }
    }
}

// Old data on a disk that has become read only: nothing of it goes, each
// file is named once in path order, by its bytes where its name is not
// UTF-8 (two such names apart), the folders that hold them are not named,
// and "и еще N мест" counts exactly the files left unnamed.
TEST_F(TreeRemoval, OnAReadOnlyDiskEachFileIsNamedAndTheRestCountedExactly) {
    if (std::string пропуск; Запущен_в_другом_процессе(false, пропуск)) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }
    const QByteArray диск = QFile::encodeName(QString::fromStdString(home())) + "/диск";
    ASSERT_EQ(::mkdir(диск.constData(), 0700), 0);
    if (::mount("none", диск.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано смонтировано{QFile::decodeName(диск)};
    const QByteArray верх = диск + "/верх";
    for (const QByteArray& п : {верх, верх + "/sub", верх + "/sub/deeper"}) ASSERT_EQ(::mkdir(п.constData(), 0700), 0);
    for (int i = 7; i >= 1; --i) Сделать_файл(верх + "/sub/deeper/f" + QByteArray::number(i));
    for (const QByteArray& имя : {QByteArray("a.txt"), QByteArray("\xff"), QByteArray("\xfe")}) Сделать_файл(верх + "/" + имя);
    if (HasFatalFailure()) return;
    ASSERT_EQ(::mount(nullptr, диск.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);

    const Итог_удаления_папки итог = Удалить_папку(верх);

    std::vector<QByteArray> названы;
    for (const Оставленное& о : итог.оставленное) {
        EXPECT_EQ(о.почему, Почему_оставлено::не_удалено);
        EXPECT_EQ(о.номер, EROFS);
        названы.push_back(о.путь);
    }
    std::vector<QByteArray> ждем{верх + "/a.txt"};
    for (int i = 1; i <= 7; ++i) ждем.push_back(верх + "/sub/deeper/f" + QByteArray::number(i));
    ждем.push_back(верх + "/\xfe");
    ждем.push_back(верх + "/\xff");
    EXPECT_EQ(названы, ждем);
    EXPECT_FALSE(итог.удалено_внутри);
    const std::string в = Читаемое_имя(верх);
    EXPECT_EQ(Об_оставленном_удалением(итог, QFile::decodeName(верх), QFile::decodeName(верх), false, {},
                                       {"Прежние данные", "Эту папку можно удалить.", {}}),
              "Прежние данные удалить не удалось (диск доступен только для чтения: " + в + "/a.txt, " + в +
                  "/sub/deeper/f1, " + в + "/sub/deeper/f2, " + в + "/sub/deeper/f3, " + в +
                  "/sub/deeper/f4 и еще 5 мест); из папки ничего не удалено. Папка оставлена на месте: " + в +
                  ". Эту папку можно удалить.");
}

// Old data whose own folder is root's (the program once run with sudo),
// holding the user's own folders with files, a file of the user's and a disk
// mounted inside, removed as the user: what the user could remove went (the
// files in the user's folders), what lies directly in the folder stays, and
// the planner is told so, never that all else went.
TEST_F(TreeRemoval, AFolderOfAnotherUsersIsToldAsWhatLiesDirectlyInItStaying) {
    if (std::string пропуск;
        Запущен_в_другом_процессе(true, пропуск, [](const QString& папка) {
            const passwd* кто = ::getpwnam("nobody");
            ASSERT_TRUE(кто);
            const QByteArray сверху = QFile::encodeName(папка) + "/сверху";
            ASSERT_EQ(::mkdir(сверху.constData(), 0755), 0);
            for (const char* имя : {"a", "b", "disk"}) ASSERT_EQ(::mkdir((сверху + "/" + имя).constData(), 0700), 0);
            for (const char* имя : {"a/1", "b/2", "top.txt"}) Сделать_файл(сверху + "/" + имя);
            for (const char* имя : {"a", "b", "disk", "a/1", "b/2", "top.txt"})
                ASSERT_EQ(::chown((сверху + "/" + имя).constData(), кто->pw_uid, кто->pw_gid), 0);
        })) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }
    const QString сверху = QDir::tempPath() + "/сверху";
    if (!QFileInfo::exists(сверху)) GTEST_SKIP() << "a folder of another user's is made by a run as root";
    std::deque<Смонтировано> смонтированы;
    if (::mount("none", QFile::encodeName(сверху + "/disk").constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    смонтированы.emplace_back().где = сверху + "/disk";

    const Итог_удаления_папки итог = Удалить_папку(сверху);

    EXPECT_FALSE(QFileInfo::exists(сверху + "/a/1"));
    EXPECT_FALSE(QFileInfo::exists(сверху + "/b/2"));
    for (const char* имя : {"a", "b", "disk", "top.txt"}) EXPECT_TRUE(QFileInfo::exists(сверху + "/" + имя)) << имя;
    ASSERT_EQ(итог.оставленное.size(), 2u) << Оставлено_текстом(итог);
    EXPECT_EQ(Пути(итог, Почему_оставлено::чужая_папка), QStringList{сверху});
    EXPECT_FALSE(итог.оставленное[0].целиком);
    EXPECT_EQ(Пути(итог, Почему_оставлено::смонтировано), QStringList{сверху + "/disk"});
    const std::string с = QDir::toNativeSeparators(сверху).toStdString();
    struct stat чья {};
    ASSERT_EQ(::lstat(QFile::encodeName(сверху).constData(), &чья), 0);
    const std::string текст =
        Об_оставленном_удалением(итог, сверху, сверху, false, {}, {"Прежние данные", "Эту папку можно удалить.", {}});
    EXPECT_EQ(текст,
              "Прежние данные удалить полностью не удалось: папка принадлежит " + Другому_пользователю(чья.st_uid) +
                  ", и программа "
              "удалила из нее только то, что могла; то, что лежит прямо в ней, оставлено; кроме того, в папке " +
                  с + "/disk смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть. "
                  "Папка оставлена на месте: " + с + ". То, что принадлежит другому пользователю или защищено от "
                  "удаления, может удалить только его владелец или администратор. Не удаляйте эту папку, пока в ней "
                  "смонтирован диск: вместе с папкой было бы удалено и то, что на диске. Сначала отключите "
                  "(размонтируйте) то, что в ней смонтировано.");
    EXPECT_EQ(текст.find("Все остальное удалено"), std::string::npos);
}

struct Случай_перемещения {
    const char* что;
    int глубина;     // folders on the way down from the removed folder
    bool внутрь;     // moved inside the removed folder (else beside it)
    bool уведомления = true;  // the kernel tells of the move (else the looks find it)
};

void PrintTo(const Случай_перемещения& с, std::ostream* os) { *os << с.что; }

class TreeRemovalOfAMovedFolder : public KorvanTest, public ::testing::WithParamInterface<Случай_перемещения> {};

// A folder moved away while the removal is deep inside it (so deep that the
// folders above are closed, or not), told of by the kernel or found by the
// looks that stand in for that: once the removal sees the move, what the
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
    Настройки_удаления настройки;
    настройки.уведомления = с.уведомления;
    настройки.после_удаления = [&](const QByteArray& удалено) {
        if (удалено != QFile::encodeName(путь + "/файл")) return;
        ASSERT_TRUE(QDir().rename(перемещаемая, куда));
        Записать_байты_файла((куда + "/новый.txt").toStdString(), "новый");
    };
    const Итог_удаления_папки итог = Удалить_папку(верх, настройки);

    ASSERT_EQ(итог.оставленное.size(), 1u) << Оставлено_текстом(итог);
    EXPECT_EQ(Пути(итог, Почему_оставлено::перемещено), QStringList{перемещаемая});
    EXPECT_EQ(итог.папка_удалена, !с.внутрь);
    EXPECT_EQ(Причина_неудаления(итог),
              "папка " + перемещаемая.toStdString() + " перемещена во время удаления, то, что в ней, оставлено");
    // Nothing more in it went once the move was seen: the way down it stays.
    std::map<QString, QByteArray> осталось{{"новый.txt", "новый"}};
    QString вниз;
    for (int i = 4; i <= с.глубина; ++i) осталось[(вниз += QString("у%1/").arg(i))] = {};
    EXPECT_EQ(Снимок_папки(куда), осталось);
    EXPECT_EQ(QDir(верх).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              с.внутрь ? QStringList{"в сторону"} : QStringList{});
    EXPECT_EQ(Есть_на_диске(верх), с.внутрь);
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfAMovedFolder,
                         ::testing::Values(Случай_перемещения{"DeepBeside", 40, false},
                                           Случай_перемещения{"DeepInside", 40, true},
                                           Случай_перемещения{"ShallowInside", 6, true},
                                           Случай_перемещения{"DeepBesideByLooks", 40, false, false},
                                           Случай_перемещения{"DeepInsideByLooks", 40, true, false}),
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
    EXPECT_TRUE(итог.ничего_не_оставлено()) << Оставлено_текстом(итог).substr(0, 400);
    EXPECT_FALSE(Есть_на_диске(верх));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfADeepTree, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "AsAUser" : "AsRoot"; });

struct Случай_взгляда {
    const char* что;
    const char* где;  // the folder a look at fails: "a" in верх, or "" for верх itself
    int номер;        // EIO made by the test's look, or EACCES by taking away a search bit
    // The kernel tells of moves (else every check looks at every folder).
    // Told of none, the removal looks at no folder it watches: it goes on
    // where nothing keeps it.
    bool уведомления = false;
};

void PrintTo(const Случай_взгляда& с, std::ostream* os) { *os << с.что; }

class TreeRemovalWhereALookFails : public KorvanTest, public ::testing::WithParamInterface<Случай_взгляда> {};

// A look at whether a folder still stands where it stood fails while the
// removal runs, from the moment some removals in that folder have gone (its
// `после_удаления`): a disk's error (EIO, made by the test's look), or the
// folder above it losing its search bit (EACCES: the planner's own chmod).
// The failure is never told as a move. A folder that cannot be looked at
// stays where it stands, named with the system's reason, and no more than 16
// things in it go once the failure came; the rest of the tree goes. A folder
// of the user's own that lost its bits gets them back, and the removal goes
// on: everything goes. The folder above the one given is never changed: the
// one given stays, named so (emptied, where no look at it came before its
// own removal was refused).
TEST_P(TreeRemovalWhereALookFails, TheFolderStaysNamedWithTheErrorWhereItCannotBeHelped) {
    const Случай_взгляда& с = GetParam();
    if (с.номер == EACCES && Выполнен_без_прав_root()) return;
    const QByteArray дом = QFile::encodeName(QString::fromStdString(home()));
    const QByteArray выше = дом + "/выше", верх = выше + "/верх";
    const QByteArray где = *с.где ? верх + "/" + с.где : верх;
    for (const QByteArray& п : {выше, верх, верх + "/a", верх + "/a/b", верх + "/z"})
        ASSERT_EQ(::mkdir(п.constData(), 0700), 0) << std::strerror(errno);
    for (int i = 0; i < 40; ++i) {
        Сделать_файл(верх + "/f" + QByteArray::number(i));
        Сделать_файл(верх + "/a/f" + QByteArray::number(i));
        Сделать_файл(верх + "/a/b/g" + QByteArray::number(i));
    }
    Сделать_файл(верх + "/z/file");
    if (HasFatalFailure()) return;

    bool сломано = false;
    int своих = 0;  // removals of the folder's own files
    int после = 0;  // removals in the folder from the one that broke the look on
    Настройки_удаления настройки;
    настройки.уведомления = с.уведомления;
    настройки.ошибка_взгляда = [&](const QByteArray& путь) {
        return сломано && с.номер == EIO && путь == где ? EIO : 0;
    };
    настройки.после_удаления = [&](const QByteArray& путь) {
        if (сломано) {
            if (путь.startsWith(где + '/')) ++после;
            return;
        }
        // The 20th of the folder's own files (not one of a folder inside it)
        // breaks it: it was looked at once since it was entered.
        if (Папка_пути(путь) != где || ++своих < 20) return;
        сломано = true;
        после = 1;
        if (с.номер == EACCES) {
            ASSERT_EQ(::chmod(Папка_пути(где).constData(), 0600), 0) << std::strerror(errno);
        }
    };

    const Итог_удаления_папки итог = Удалить_папку(верх, настройки);
    ::chmod(выше.constData(), 0700);

    ASSERT_TRUE(сломано);
    Названное_на_диске(итог);
    EXPECT_FALSE(итог.есть(Почему_оставлено::перемещено)) << Оставлено_текстом(итог);
    const bool своя = с.номер == EACCES && где != верх;
    if (своя) {
        // Its bits given back, the removal went on.
        EXPECT_TRUE(итог.ничего_не_оставлено()) << Оставлено_текстом(итог);
        EXPECT_FALSE(Есть_на_диске(QFile::decodeName(верх)));
        return;
    }
    ASSERT_EQ(итог.оставленное.size(), 1u) << Оставлено_текстом(итог);
    const Оставленное& о = итог.оставленное[0];
    EXPECT_EQ(о.путь, где);
    EXPECT_EQ(о.почему, Почему_оставлено::не_удалено);
    EXPECT_EQ(о.номер, с.номер);
    if (с.уведомления) {
        // Emptied, then its removal refused.
        EXPECT_FALSE(о.целиком);
        EXPECT_TRUE(QDir(QFile::decodeName(где)).isEmpty());
    } else {
        EXPECT_LE(после, 16);
        EXPECT_TRUE(о.целиком);
    }
    EXPECT_FALSE(итог.папка_удалена);
    EXPECT_TRUE(Есть_на_диске(QFile::decodeName(где)));
    // What lay beside the folder that stays went.
    if (где != верх) {
        EXPECT_EQ(QDir(QFile::decodeName(верх)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                           QDir::NoDotAndDotDot),
                  QStringList{"a"});
    }
    const std::string текст = Причина_неудаления(итог);
    EXPECT_EQ(текст.find("перемещ"), std::string::npos) << текст;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeRemovalWhereALookFails,
    ::testing::Values(Случай_взгляда{"ADiskErrorAtAFolder", "a", EIO},
                      Случай_взгляда{"ADiskErrorAtTheGivenFolder", "", EIO},
                      Случай_взгляда{"AFolderOfTheUsersOwnLosesItsSearchBit", "a/b", EACCES},
                      Случай_взгляда{"AFolderOfTheUsersOwnLosesItsSearchBitWithNotices", "a/b", EACCES, true},
                      Случай_взгляда{"TheFolderAboveTheGivenOneLosesItsSearchBit", "", EACCES},
                      Случай_взгляда{"TheFolderAboveTheGivenOneLosesItsSearchBitWithNotices", "", EACCES, true}),
    [](const ::testing::TestParamInfo<Случай_взгляда>& i) { return std::string(i.param.что); });

// Old data holding p/a/M, p append-only (chattr +a, so nothing can be
// removed from it): M is moved away while it is emptied. M is named as moved
// away; p/a, emptied by the move, cannot go from p, and p is named for it as
// a folder the system protects, not hidden as if M still lay in it.
TEST_F(TreeRemoval, AFolderEmptiedByAMoveThatCannotGoIsNamed) {
    const QByteArray дом = QFile::encodeName(QString::fromStdString(home()));
    const QByteArray верх = дом + "/верх", p = верх + "/p", a = p + "/a", m = a + "/M", куда = дом + "/в сторону";
    for (const QByteArray& п : {верх, p, a, m, m + "/sub"}) ASSERT_EQ(::mkdir(п.constData(), 0700), 0);
    for (int i = 0; i < 30; ++i) Сделать_файл(m + "/f" + QByteArray::number(i));
    Сделать_файл(m + "/sub/g");
    if (HasFatalFailure()) return;
    Защита_от_изменения защищена(p, FS_APPEND_FL);
    if (!защищена.взято) GTEST_SKIP() << "a folder cannot be made append-only here: " << защищена.причина;

    bool перемещена = false;
    const Итог_удаления_папки итог = Удалить_папку(верх, {{}, [&](const QByteArray& путь) {
        if (перемещена || !путь.startsWith(m + '/')) return;
        перемещена = true;
        ASSERT_EQ(::rename(m.constData(), куда.constData()), 0) << std::strerror(errno);
    }});
    защищена.снять();

    ASSERT_TRUE(перемещена);
    Названное_на_диске(итог);
    ASSERT_EQ(итог.оставленное.size(), 2u) << Оставлено_текстом(итог);
    EXPECT_EQ(итог.оставленное[0].путь, p);
    EXPECT_EQ(итог.оставленное[0].почему, Почему_оставлено::защищено);
    EXPECT_EQ(итог.оставленное[0].номер, EPERM);
    EXPECT_EQ(итог.оставленное[1].путь, m);
    EXPECT_EQ(итог.оставленное[1].почему, Почему_оставлено::перемещено);
    EXPECT_TRUE(Есть_на_диске(QFile::decodeName(a)));
    EXPECT_FALSE(итог.папка_удалена);
}

// A disk mounted inside a folder the removal met, then the folder moved
// away (a folder inside the one given, or the one given itself): the disk
// went with it, named by the path it had inside the folder moved, which is
// named as moved away; nothing of the disk is touched.
TEST_F(TreeRemoval, ADiskInsideAFolderMovedAwayIsNamedWithIt) {
    if (std::string пропуск; Запущен_в_другом_процессе(false, пропуск)) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }
    const QByteArray дом = QFile::encodeName(QString::fromStdString(home()));
    for (const bool сама : {false, true}) {
        SCOPED_TRACE(сама ? "the folder given" : "a folder inside");
        const QByteArray верх = дом + "/верх", ушедшая = сама ? верх : верх + "/mv", куда = дом + "/в сторону";
        for (const QByteArray& п : {верх, ушедшая, ушедшая + "/p7"}) ::mkdir(п.constData(), 0700);
        for (int i = 0; i < 30; ++i) Сделать_файл(ушедшая + "/f" + QByteArray::number(i));
        if (::mount("none", (ушедшая + "/p7").constData(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
        Смонтировано диск{QFile::decodeName(ушедшая + "/p7")};
        Сделать_файл(ушедшая + "/p7/на диске");

        // A file put in the folder at its first removal is met in a second
        // pass over it, when the disk has been seen: then it is moved away.
        bool положен = false;
        const QByteArray новый = ушедшая + "/новый";
        const Итог_удаления_папки итог = Удалить_папку(верх, {{}, [&](const QByteArray& путь) {
            if (!положен && Папка_пути(путь) == ушедшая) {
                положен = true;
                Сделать_файл(новый);
            } else if (путь == новый) {
                ASSERT_EQ(::rename(ушедшая.constData(), куда.constData()), 0) << std::strerror(errno);
                диск.где = QFile::decodeName(куда + "/p7");
            }
        }});

        ASSERT_EQ(диск.где, QFile::decodeName(куда + "/p7"));
        Названное_на_диске(итог);
        ASSERT_EQ(итог.оставленное.size(), 2u) << Оставлено_текстом(итог);
        EXPECT_EQ(итог.оставленное[0].путь, ушедшая);
        EXPECT_EQ(итог.оставленное[0].почему, Почему_оставлено::перемещено);
        EXPECT_EQ(итог.оставленное[1].путь, ушедшая + "/p7");
        EXPECT_EQ(итог.оставленное[1].почему, Почему_оставлено::смонтировано);
        EXPECT_TRUE(итог.оставленное[0].тождество.есть());
        EXPECT_EQ(итог.оставленное[1].в_перемещенной, итог.оставленное[0].тождество);
        EXPECT_EQ(итог.папка_удалена, !сама);
        EXPECT_TRUE(Есть_на_диске(QFile::decodeName(куда + "/p7/на диске")));
        диск.снять();
        EXPECT_TRUE(Удалить_папку(куда).ничего_не_оставлено());
        EXPECT_TRUE(Удалить_папку(верх).ничего_не_оставлено());
    }
}

struct Случай_подмены {
    const char* что;
    int уровень;       // the folder swapped is верх/d/…/d, this many deep
    bool уведомления;  // the kernel tells of the swap (else the looks find it)
    bool диск = false; // a disk (tmpfs) is mounted in the planner's folder
};

void PrintTo(const Случай_подмены& с, std::ostream* os) { *os << с.что; }

class TreeRemovalOfASwappedFolder : public KorvanTest, public ::testing::WithParamInterface<Случай_подмены> {};

// While the removal is below it, the planner swaps a folder of the old data
// (верх/d/…/d) with a folder of his own of 30 files outside, as a file
// manager's swap does (renameat2 RENAME_EXCHANGE). The folder that moved away
// is named as moved; the planner's folder, now at its name, is never entered
// nor removed: all it holds stays, a disk mounted in it too, and it is named
// as put there meanwhile, a thing of its own at the same path. The note tells
// both, never that the folder is gone, and never calls it deletable while
// the planner's folder lies in it.
TEST_P(TreeRemovalOfASwappedFolder, WhatCameToStandAtTheMovedFoldersNameIsNeverEntered) {
    const Случай_подмены& с = GetParam();
    if (std::string пропуск; с.диск && Запущен_в_другом_процессе(false, пропуск)) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }
    const QByteArray дом = QFile::encodeName(QString::fromStdString(home()));
    const QByteArray верх = дом + "/верх", своя = дом + "/своя";
    ASSERT_EQ(::mkdir(верх.constData(), 0700), 0);
    QByteArray путь = верх, подмена;
    for (int уровень = 1; уровень <= с.уровень + 3; ++уровень) {
        путь += "/d";
        ASSERT_EQ(::mkdir(путь.constData(), 0700), 0) << std::strerror(errno);
        if (уровень == с.уровень) подмена = путь;
        for (int i = 0; i < 5; ++i) Сделать_файл(путь + "/f" + QByteArray::number(i));
    }
    ASSERT_EQ(::mkdir(своя.constData(), 0700), 0);
    for (int i = 0; i < 30; ++i)
        Записать_байты_файла((своя + "/s" + QByteArray::number(i)).toStdString(), "свой " + QByteArray::number(i));
    std::optional<Смонтировано> диск;
    if (с.диск) {
        ASSERT_EQ(::mkdir((своя + "/диск").constData(), 0700), 0);
        if (::mount("none", (своя + "/диск").constData(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
        диск.emplace().где = QFile::decodeName(своя + "/диск");
        Сделать_файл(своя + "/диск/на диске");
    }
    if (HasFatalFailure()) return;
    const auto было = Снимок_папки(QFile::decodeName(своя));

    // At the first removal in the deepest folder.
    bool подменена = false;
    Настройки_удаления настройки;
    настройки.уведомления = с.уведомления;
    настройки.после_удаления = [&](const QByteArray& удалено) {
        if (подменена || Папка_пути(удалено) != путь) return;
        подменена = true;
        ASSERT_EQ(::renameat2(AT_FDCWD, подмена.constData(), AT_FDCWD, своя.constData(), RENAME_EXCHANGE), 0)
            << std::strerror(errno);
        if (диск) диск->где = QFile::decodeName(подмена + "/диск");
    };
    const Итог_удаления_папки итог = Удалить_папку(верх, настройки);

    ASSERT_TRUE(подменена);
    EXPECT_EQ(Снимок_папки(QFile::decodeName(подмена)), было);
    Названное_на_диске(итог);
    ASSERT_EQ(итог.оставленное.size(), 2u) << Оставлено_текстом(итог);
    EXPECT_EQ(итог.оставленное[0].путь, подмена);
    EXPECT_EQ(итог.оставленное[0].почему, Почему_оставлено::перемещено);
    EXPECT_EQ(итог.оставленное[1].путь, подмена);
    EXPECT_EQ(итог.оставленное[1].почему, Почему_оставлено::на_месте_перемещенной);
    EXPECT_TRUE(итог.оставленное[1].папка);
    EXPECT_FALSE(итог.папка_удалена);
    // The folder that moved away keeps what it still held where it went.
    EXPECT_TRUE(Есть_на_диске(QFile::decodeName(своя + "/d/d/d")));
    // Everything else went: the folders above it hold only the way to it.
    for (QByteArray п = верх; п != подмена; п += "/d")
        EXPECT_EQ(QDir(QFile::decodeName(п)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                        QDir::NoDotAndDotDot),
                  QStringList{"d"})
            << п.toStdString();

    const std::string п = Читаемое_имя(подмена);
    const std::string текст = Об_оставленном_удалением(итог, QFile::decodeName(верх), QFile::decodeName(верх), false, 0,
                                                       {"Прежние данные", "Эту папку можно удалить.",
                                                        "Затем удалите эту папку."});
    EXPECT_EQ(текст, "Прежние данные удалить полностью не удалось (папка " + п +
                         " перемещена во время удаления, то, что в ней, оставлено; на месте перемещенной папки теперь "
                         "находится другая папка " + п + "; программа ее не трогала). Все остальное удалено; то, что "
                         "осталось, оставлено на месте, в папке " + Читаемое_имя(верх) + ". Прежде чем удалять эту "
                         "папку, заберите из нее то, что появилось на месте перемещенной папки: вместе с папкой было "
                         "бы удалено и оно. Затем удалите эту папку.");
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfASwappedFolder,
                         ::testing::Values(Случай_подмены{"ShallowWithNotices", 4, true},
                                           Случай_подмены{"ShallowByLooks", 4, false},
                                           Случай_подмены{"DeepWithNotices", 30, true},
                                           Случай_подмены{"DeepByLooks", 30, false},
                                           Случай_подмены{"ADiskInTheSwappedInFolder", 4, true, true},
                                           Случай_подмены{"ADiskInTheSwappedInFolderDeepByLooks", 30, false, true}),
                         [](const ::testing::TestParamInfo<Случай_подмены>& i) { return std::string(i.param.что); });

// While it lives the process acts as the user nobody: its effective user and
// group, and no other groups. The real and saved user stay root's, so that
// `как_root` may act as root for a moment. Root alone can make one.
class Как_nobody {
public:
    Как_nobody() {
        const passwd* кто = ::getpwnam("nobody");
        const group* группа = ::getgrnam("nogroup");
        if (!кто || ::geteuid() != 0) return;
        uid_ = кто->pw_uid;
        группы_.resize(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        if (::getgroups(static_cast<int>(группы_.size()), группы_.data()) < 0) группы_.clear();
        gid_ = ::getegid();
        действует_ = ::setgroups(0, nullptr) == 0 && ::setegid(группа ? группа->gr_gid : кто->pw_gid) == 0 &&
                     ::seteuid(uid_) == 0;
    }
    ~Как_nobody() {
        if (::seteuid(0) != 0 || ::setegid(gid_) != 0 || ::setgroups(группы_.size(), группы_.data()) != 0)
            ADD_FAILURE() << "root's ids cannot be taken back: " << std::strerror(errno);
    }
    Как_nobody(const Как_nobody&) = delete;
    Как_nobody& operator=(const Как_nobody&) = delete;

    bool действует() const { return действует_; }
    void как_root(const std::function<void()>& что) {
        ASSERT_EQ(::seteuid(0), 0) << std::strerror(errno);
        что();
        ASSERT_EQ(::seteuid(uid_), 0) << std::strerror(errno);
    }

private:
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    std::vector<gid_t> группы_;
    bool действует_ = false;
};

struct Случай_отдачи {
    const char* что;
    // Folders one in another below the folder given away (files in the
    // deepest): it is given away when the first of them goes, closed while
    // the removal is further down. None: 30 files in it, given away at the
    // fifth, while the removal empties it.
    int глубже;
    // The kernel's notices of moves are used; else every check looks at
    // every folder on the way down, and the folder given away, which the
    // user may no longer search, refuses the look at the one below it.
    bool уведомления = true;
};

void PrintTo(const Случай_отдачи& с, std::ostream* os) { *os << с.что; }

class TreeRemovalOfAFolderGivenAway : public KorvanTest, public ::testing::WithParamInterface<Случай_отдачи> {};

// A folder of the user's own, entered by a removal run as that user, given
// to root while the removal runs (chown, as an administrator's tool may do),
// while it is emptied, while it is closed far above, or while it is open
// above the folder emptied and a check's look at the folder below it is
// refused: it is named once as root's, not by each file it keeps, nor as a
// folder the user may not open, nor by the folder below it,
// and the note says whose it is and never asks the planner to delete it.
TEST_P(TreeRemovalOfAFolderGivenAway, IsNamedWithItsOwner) {
    const Случай_отдачи& с = GetParam();
    const passwd* кто = ::getpwnam("nobody");
    if (::geteuid() != 0 || !кто) GTEST_SKIP() << "only root can give a folder away while a user removes it";
    // The folder the removal runs in is reached from the current folder,
    // which the user may enter: TMPDIR may be root's alone.
    const QByteArray выше = QFile::encodeName(QString::fromStdString(home())) + "/выше";
    const QByteArray верх = "верх", чужая = верх + "/отданная";
    ASSERT_EQ(::mkdir(выше.constData(), 0700), 0);
    Текущая_папка здесь;
    ASSERT_EQ(::chdir(выше.constData()), 0);
    std::vector<QByteArray> папки{верх, чужая, верх + "/своя"}, файлы;
    QByteArray глубже = чужая;
    for (int уровень = 1; уровень <= с.глубже; ++уровень) папки.push_back(глубже += "/у" + QByteArray::number(уровень));
    for (int i = 0; i < (с.глубже ? 3 : 30); ++i) файлы.push_back(глубже + "/f" + QByteArray::number(i));
    for (int i = 0; i < 5; ++i) файлы.push_back(верх + "/своя/g" + QByteArray::number(i));
    for (const QByteArray& п : папки) ASSERT_EQ(::mkdir(п.constData(), 0700), 0) << п.toStdString();
    for (const QByteArray& п : файлы) Сделать_файл(п);
    for (const auto* все : {&папки, &файлы})
        for (const QByteArray& п : *все)
            ASSERT_EQ(::chown(п.constData(), кто->pw_uid, кто->pw_gid), 0) << п.toStdString();
    ASSERT_EQ(::chown(".", кто->pw_uid, кто->pw_gid), 0);
    if (HasFatalFailure()) return;

    Итог_удаления_папки итог;
    {
        Как_nobody как;
        ASSERT_TRUE(как.действует()) << std::strerror(errno);
        int в_ней = 0;
        Настройки_удаления настройки;
        настройки.уведомления = с.уведомления;
        настройки.после_удаления = [&](const QByteArray& удалено) {
            if (Папка_пути(удалено) != глубже || ++в_ней != (с.глубже ? 1 : 5)) return;
            как.как_root([&] { ASSERT_EQ(::chown(чужая.constData(), 0, 0), 0) << std::strerror(errno); });
        };
        итог = Удалить_папку(верх, настройки);
    }

    EXPECT_FALSE(Есть_на_диске(QFile::decodeName(верх + "/своя")));
    ASSERT_EQ(итог.оставленное.size(), 1u) << Оставлено_текстом(итог);
    const Оставленное& о = итог.оставленное[0];
    EXPECT_EQ(о.путь, чужая);
    EXPECT_EQ(о.почему, Почему_оставлено::чужая_папка);
    EXPECT_EQ(о.владелец, std::optional<uid_t>(0));
    EXPECT_EQ(о.целиком, с.глубже > 0);
    if (!с.глубже) EXPECT_EQ(QDir(QFile::decodeName(чужая)).entryList(QDir::Files).size(), 25);
    const std::string текст = Об_оставленном_удалением(
        итог, QFile::decodeName(верх), QFile::decodeName(верх), false, 0,
        {"ее папку", "Удалите эту папку, когда это станет возможно.", "Затем удалите эту папку."});
    EXPECT_EQ(текст, "ее папку удалить полностью не удалось (папка верх/отданная принадлежит другому пользователю "
                     "(«root»), и удалять из нее программа не может; то, что " +
                         std::string(с.глубже ? "в ней" : "лежит прямо в ней") +
                         ", оставлено). Все остальное удалено; то, что осталось, оставлено на месте, в папке верх. "
                         "То, что принадлежит другому пользователю или защищено от удаления, может удалить только "
                         "его владелец или администратор.");
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfAFolderGivenAway,
                         ::testing::Values(Случай_отдачи{"WhileItIsEmptied", 0},
                                           Случай_отдачи{"WhileItIsClosedFarAbove", 20},
                                           Случай_отдачи{"WhileItIsClosedFarAboveByLooks", 20, false},
                                           Случай_отдачи{"WhileItIsOpenAboveByLooks", 3, false}),
                         [](const ::testing::TestParamInfo<Случай_отдачи>& i) { return std::string(i.param.что); });

struct Случай_защиты {
    const char* что;
    int флаги;     // FS_IMMUTABLE_FL or FS_APPEND_FL
    bool на_папке; // on the folder p; else on the file p/f0 alone
};

void PrintTo(const Случай_защиты& с, std::ostream* os) { *os << с.что; }

class TreeRemovalOfAProtectedFolder : public KorvanTest, public ::testing::WithParamInterface<Случай_защиты> {};

// The system's flags on what a removal meets (chattr +i, +a; root alone may
// set them): a folder from which nothing can be removed is named once, as
// itself and as protected (only an administrator can lift that), not by
// each file inside it, and what lies in its folders goes; a protected file in
// an ordinary folder is named as the file, and all else goes.
TEST_P(TreeRemovalOfAProtectedFolder, IsNamedAsItselfOnce) {
    const Случай_защиты& с = GetParam();
    const QByteArray дом = QFile::encodeName(QString::fromStdString(home()));
    const QByteArray верх = дом + "/верх", p = верх + "/p";
    for (const QByteArray& п : {верх, p, p + "/s", верх + "/q"}) ASSERT_EQ(::mkdir(п.constData(), 0700), 0);
    for (int i = 0; i < 10; ++i) Сделать_файл(p + "/f" + QByteArray::number(i));
    for (int i = 0; i < 3; ++i) Сделать_файл(p + "/s/g" + QByteArray::number(i));
    for (int i = 0; i < 5; ++i) Сделать_файл(верх + "/q/h" + QByteArray::number(i));
    if (HasFatalFailure()) return;
    const QByteArray защищенное = с.на_папке ? p : p + "/f0";
    Защита_от_изменения защищена(защищенное, с.флаги);
    if (!защищена.взято) GTEST_SKIP() << "the flag cannot be set here: " << защищена.причина;

    const Итог_удаления_папки итог = Удалить_папку(верх);
    защищена.снять();

    Названное_на_диске(итог);
    ASSERT_EQ(итог.оставленное.size(), 1u) << Оставлено_текстом(итог);
    const Оставленное& о = итог.оставленное[0];
    EXPECT_EQ(о.путь, защищенное);
    EXPECT_EQ(о.номер, EPERM);
    EXPECT_EQ(о.папка, с.на_папке);
    EXPECT_EQ(о.почему, с.на_папке ? Почему_оставлено::защищено : Почему_оставлено::не_удалено);
    EXPECT_FALSE(Есть_на_диске(QFile::decodeName(верх + "/q")));
    EXPECT_FALSE(Есть_на_диске(QFile::decodeName(p + "/s/g0")));
    EXPECT_EQ(Есть_на_диске(QFile::decodeName(p + "/f1")), с.на_папке);
    const std::string текст = Об_оставленном_удалением(итог, QFile::decodeName(верх), QFile::decodeName(верх), false,
                                                       0, {"Прежние данные", "Эту папку можно удалить.", {}});
    const std::string что = с.на_папке ? "папка " + Читаемое_имя(p) +
                                             " защищена от изменений (снять защиту может только администратор), и "
                                             "удалять из нее программа не может; то, что лежит прямо в ней, оставлено"
                                       : "удалять запрещено: " + Читаемое_имя(p) + "/f0";
    EXPECT_EQ(текст, "Прежние данные удалить полностью не удалось (" + что + "). Все остальное удалено; то, что "
                     "осталось, оставлено на месте, в папке " + Читаемое_имя(верх) + ". То, что защищено от удаления, "
                     "можно удалить только после того, как администратор снимет защиту.");
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfAProtectedFolder,
                         ::testing::Values(Случай_защиты{"AnImmutableFolder", FS_IMMUTABLE_FL, true},
                                           Случай_защиты{"AnAppendOnlyFolder", FS_APPEND_FL, true},
                                           Случай_защиты{"AnImmutableFileInAnOrdinaryFolder", FS_IMMUTABLE_FL, false}),
                         [](const ::testing::TestParamInfo<Случай_защиты>& i) { return std::string(i.param.что); });

class TreeRemovalOfAClosedFolder : public KorvanTest, public ::testing::WithParamInterface<bool> {};

// A folder of the user's own 10 deep in a way 40 deep, closed while the
// removal is further down (more than 16 folders below it are open), loses
// its search bit (the planner's chmod), run as a user (root's permissions
// would hide it): it gets its bits back through its place when the removal
// comes back up to it, whether the kernel's notices or the looks stand for
// the checks, and everything goes.
TEST_P(TreeRemovalOfAClosedFolder, OfTheUsersOwnThatLosesItsSearchBitGoes) {
    if (Выполнен_без_прав_root()) return;
    const QByteArray верх = QFile::encodeName(QString::fromStdString(home())) + "/верх";
    QByteArray путь = верх, закрытая;
    ASSERT_EQ(::mkdir(верх.constData(), 0700), 0);
    for (int уровень = 1; уровень <= 40; ++уровень) {
        путь += "/у" + QByteArray::number(уровень);
        ASSERT_EQ(::mkdir(путь.constData(), 0700), 0) << std::strerror(errno);
        if (уровень == 10) закрытая = путь;
        for (int i = 0; i < 3; ++i) Сделать_файл(путь + "/f" + QByteArray::number(i));
    }
    if (HasFatalFailure()) return;
    bool закрыта = false;
    Настройки_удаления настройки;
    настройки.уведомления = GetParam();
    настройки.после_удаления = [&](const QByteArray& удалено) {
        if (закрыта || Папка_пути(удалено) != путь) return;
        закрыта = true;
        ASSERT_EQ(::chmod(закрытая.constData(), 0600), 0) << std::strerror(errno);
    };

    const Итог_удаления_папки итог = Удалить_папку(верх, настройки);

    ASSERT_TRUE(закрыта);
    EXPECT_TRUE(итог.ничего_не_оставлено()) << Оставлено_текстом(итог);
    EXPECT_TRUE(итог.папка_удалена);
    EXPECT_FALSE(Есть_на_диске(QFile::decodeName(верх)));
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfAClosedFolder, ::testing::Values(true, false),
                         Уведомления_или_взгляды);

// The folder above the one given is renamed while the removal runs, a disk
// mounted inside the given one: the removal goes on (the folder given is
// still where it stood in the folder above), and at its end the path given
// no longer leads to the folder, which stays for the disk. Nothing is named
// at a path where it does not stand: the folder is named as moved away, the
// disk as gone with it, and the note tells so.
TEST_F(TreeRemoval, TheFolderAboveTheGivenOneMovedNamesNothingAtItsOldPath) {
    if (std::string пропуск; Запущен_в_другом_процессе(false, пропуск)) {
        if (!пропуск.empty()) GTEST_SKIP() << пропуск;
        return;
    }
    const QByteArray дом = QFile::encodeName(QString::fromStdString(home()));
    const QByteArray выше = дом + "/выше", верх = выше + "/верх", куда = дом + "/в сторону";
    for (const QByteArray& п : {выше, верх, верх + "/диск", верх + "/sub"}) ASSERT_EQ(::mkdir(п.constData(), 0700), 0);
    for (int i = 0; i < 20; ++i) Сделать_файл(верх + "/f" + QByteArray::number(i));
    for (int i = 0; i < 5; ++i) Сделать_файл(верх + "/sub/g" + QByteArray::number(i));
    if (::mount("none", (верх + "/диск").constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано диск{QFile::decodeName(верх + "/диск")};
    Сделать_файл(верх + "/диск/на диске");
    if (HasFatalFailure()) return;

    bool перемещена = false;
    const Итог_удаления_папки итог = Удалить_папку(верх, {{}, [&](const QByteArray&) {
        if (перемещена) return;
        перемещена = true;
        ASSERT_EQ(::rename(выше.constData(), куда.constData()), 0) << std::strerror(errno);
        диск.где = QFile::decodeName(куда + "/верх/диск");
    }});

    ASSERT_TRUE(перемещена);
    Названное_на_диске(итог);
    EXPECT_TRUE(Есть_на_диске(QFile::decodeName(куда + "/верх/диск/на диске")));
    EXPECT_EQ(QDir(QFile::decodeName(куда + "/верх")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                QDir::NoDotAndDotDot),
              QStringList{"диск"});
    ASSERT_EQ(итог.оставленное.size(), 2u) << Оставлено_текстом(итог);
    EXPECT_EQ(итог.оставленное[0].путь, верх);
    EXPECT_EQ(итог.оставленное[0].почему, Почему_оставлено::перемещено);
    EXPECT_EQ(итог.оставленное[1].путь, верх + "/диск");
    EXPECT_EQ(итог.оставленное[1].почему, Почему_оставлено::смонтировано);
    EXPECT_EQ(итог.оставленное[1].в_перемещенной, итог.оставленное[0].тождество);
    EXPECT_FALSE(итог.папка_удалена);
    const QString в = QFile::decodeName(верх);
    EXPECT_TRUE(Папки_на_месте_нет(итог, в));
    EXPECT_EQ(Об_оставленном_удалением(итог, в, в, false, 0, {"ее папку", "Удалите эту папку.", "Затем удалите ее."}),
              "ее папку удалить полностью не удалось: папку " + Читаемое_имя(верх) +
                  " переместили во время удаления, и то, что в ней еще было, оставлено там, куда ее переместили; "
                  "кроме того, в папке диск внутри перемещенной папки " + Читаемое_имя(верх) +
                  " смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть. Не "
                  "удаляйте папку " + Читаемое_имя(верх) + " там, куда ее переместили, пока в ней смонтирован диск: "
                  "вместе с папкой было бы удалено и то, что на диске. Сначала отключите (размонтируйте) то, что в "
                  "ней смонтировано.");
}

}  // namespace
