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
#include <map>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/restore_finish.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/write.h"
#include "core/data_folder.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/folder_walk.h"
#include "core/startup_sequence.h"
#include "core/tree_removal.h"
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
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (с.без_прав_root && ::geteuid() == 0) {
            const passwd* кто = ::getpwnam("nobody");
            if (!кто) GTEST_SKIP() << "there is no user nobody";
            const QStringList как = QStringList{"setpriv", QString("--reuid=%1").arg(кто->pw_uid),
                                                QString("--regid=%1").arg(кто->pw_gid), "--clear-groups", "--",
                                                "unshare", "-Urm"};
            if (auto причина = Не_запускается(как))
                GTEST_SKIP() << "the user nobody cannot make a mount namespace of its own: " << *причина;
            if (Выполнен_без_прав_root()) return;
        }
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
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
    // A file of another user's on it (root alone may give one away).
    if (!с.без_прав_root) ASSERT_EQ(::chown(QFile::encodeName(точка + "/снимок.txt").constData(), 65534, 65534), 0);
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
    EXPECT_EQ(замечание, "Прежние данные (папку " + QDir::toNativeSeparators(прежние).toStdString() +
                             ") удалить не удалось (в папке " +
                             QDir::toNativeSeparators(смонтировано.где).toStdString() +
                             " смонтирован другой диск или другая файловая система; то, что на нем, оставлено как "
                             "есть). Они сохранены в папке " +
                             QDir::toNativeSeparators(отложена).toStdString() +
                             ". Не удаляйте эту папку, пока в ней смонтирован диск: вместе с папкой было бы удалено "
                             "и то, что на диске. Сначала отключите (размонтируйте) то, что в ней смонтировано.");
    EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'n'));
}

// Deleting a group (its folder) or the whole data folder never reaches into
// a file system mounted inside them either: everything on it stays as it was,
// the rest goes, and the refusal names the mount point.
TEST_F(TreeRemoval, DeletingAGroupOrTheDataFolderLeavesWhatIsMountedInside) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString данные = В_путь(Папка_данных());
    for (const bool группа : {true, false}) {
        SCOPED_TRACE(группа ? "a group's folder" : "the data folder");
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

        std::string отказ;
        try {
            if (группа)
                Удалить_папку_группы("Кассиры");
            else
                Удалить_папку_данных();
        } catch (const std::exception& e) {
            отказ = e.what();
        }
        EXPECT_NE(отказ.find("в папке " + QDir::toNativeSeparators(точка).toStdString() +
                             " смонтирован другой диск или другая файловая система"),
                  std::string::npos)
            << отказ;
        EXPECT_EQ(Снимок_папки(точка), было);
        EXPECT_EQ(Права_в_папке(точка), права);
        EXPECT_FALSE(Есть_на_диске(данные + "/Кассиры/202403.rspdat"));
        смонтировано.снять();
        Удалить_папку(данные);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeRemovalOfAMount,
                         ::testing::Values(Случай_монтирования{"AfterARestore", false, false},
                                           Случай_монтирования{"AtTheStart", true, false},
                                           Случай_монтирования{"AfterARestoreAsAUser", false, true},
                                           Случай_монтирования{"AtTheStartAsAUser", true, true},
                                           Случай_монтирования{"AfterARestoreOfABindMount", false, false, true}),
                         [](const ::testing::TestParamInfo<Случай_монтирования>& i) { return std::string(i.param.что); });

}  // namespace
