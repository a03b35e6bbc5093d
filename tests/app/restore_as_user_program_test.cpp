// Restores as the planner's own user (never root, whom no permission bits
// bind), followed by the program itself, run as a process: what a restore
// leaves beside the data folder never keeps a later restore or the start from
// their work, what cannot be removed is kept aside and told once, and a
// restored data folder is one the program starts on, whatever permission bits
// the archive holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/write.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "five_two/five_two_files.h"
#include "platform/zip_archive.h"
#include "support/program_run.h"
#include "support/test_env.h"

namespace {

// Who may delete what another user owns, as the planner is told.
const std::string ВЛАДЕЛЕЦ = " То, что принадлежит другому пользователю или защищено от удаления, может удалить "
                             "только его владелец или администратор.";

class RestoreAsUser : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        данные = В_путь(Папка_данных());
        лаборатория = QFileInfo(данные).absolutePath();
        том = QString::fromStdString(home()) + "/volume";
        QDir().mkpath(том);
        настройки.проверка_модуля = Проверка_файлов_графика_52();
    }
    QString архив() const { return QString::fromStdString(Имя_архивного_файла_тома(том.toStdString())); }
    // A complete data set, made by a whole run of the program.
    void Данные_программы() {
        const auto итог = Запустить_программу({});
        ASSERT_EQ(итог.показано, QStringList{"main window"}) << итог.вывод.toStdString();
    }
    // A folder the user may not write into, with a file in it (brought from a
    // CD or another system).
    static void Папка_без_записи(const QString& папка) {
        ASSERT_TRUE(QDir().mkpath(папка));
        Записать_байты_файла((папка + "/заметка.txt").toStdString(), "заметка");
        ASSERT_EQ(::chmod(QFile::encodeName(папка).constData(), 0555), 0);
    }
    // What stands beside the data folder but the program's own lock file.
    QStringList Рядом() const {
        QStringList имена =
            QDir(лаборатория).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        имена.removeAll(QFileInfo(данные).fileName());
        имена.removeAll(QFileInfo(данные).fileName() + ".lock");
        return имена;
    }
    // A restore as the restore window makes it: the old data removed once
    // the planner is told.
    Итог_работы_с_архивом Восстановить() {
        const auto итог = Восстановить_папку(архив().toStdString(), данные.toStdString(), настройки);
        Убрать_прежние_данные(итог.прежние_данные);
        return итог;
    }
    // The program starts on the data folder and opens its main window, saying nothing.
    void Программа_начинает_работу() {
        const auto итог = Запустить_программу({});
        EXPECT_EQ(итог.показано, QStringList{"main window"}) << итог.вывод.toStdString();
    }
    QString данные, лаборатория, том;
    Настройки_архива настройки;
};

// A data folder holding a folder its user may not write into is restored over
// twice in a row, and so is one left by a restore cut off while such a
// folder was in its copy: every restore succeeds, the start clears what the
// cut-off one left, and nothing stays beside the data folder.
TEST_F(RestoreAsUser, AFolderTheUserMayNotWriteIntoNeverBlocksARestoreOrTheStart) {
    if (Выполнен_без_прав_root()) return;
    Данные_программы();
    if (HasFatalFailure()) return;
    Папка_без_записи(данные + "/заметки");
    ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив().toStdString(), настройки).успех);
    for (int раз = 1; раз <= 2; ++раз) {
        SCOPED_TRACE(раз);
        const auto итог = Восстановить();
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        EXPECT_EQ(итог.замечание, "");
        EXPECT_EQ(Рядом(), QStringList{});
        Папка_без_записи(данные + "/заметки " + QString::number(раз));
    }
    Программа_начинает_работу();

    // Cut off once that folder is in the copy, and a copy left with such a
    // folder as it was extracted.
    ::testing::FLAGS_gtest_death_test_style = "fast";
    EXPECT_EXIT(
        {
            настройки.наблюдатель_восстановления = [](const std::string& этап) {
                if (этап == "записано: заметки/") ::_exit(7);
            };
            Восстановить_папку(архив().toStdString(), данные.toStdString(), настройки);
            ::_exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    ASSERT_EQ(Рядом(), QStringList{QFileInfo(данные).fileName() + ЧАСТЬ});
    Программа_начинает_работу();
    EXPECT_EQ(Рядом(), QStringList{});
    Папка_без_записи(данные + ЧАСТЬ + "/заметки");
    Программа_начинает_работу();
    EXPECT_EQ(Рядом(), QStringList{});
    const auto итог = Восстановить();
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    EXPECT_EQ(Рядом(), QStringList{});
}

// What a restore left and its user cannot remove (a folder of another user's
// inside it) is kept aside under a dated name and told once, by the start or
// by the next restore, which both go on.
TEST_F(RestoreAsUser, WhatCannotBeRemovedIsKeptAsideAndToldOnce) {
    if (Выполнен_без_прав_root([](const QString& папка) { Оставить_папки_root(папка); }))
        return;
    Данные_программы();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив().toStdString(), настройки).успех);
    const QString остаток = QDir::tempPath() + "/остаток";
    if (!QFileInfo::exists(остаток)) GTEST_SKIP() << "run as another user than root";

    ASSERT_TRUE(Переименовать(остаток, данные + СТАРАЯ));
    const auto первый = Запустить_программу({"Закрыть"});
    ASSERT_EQ(первый.показано.size(), 2) << первый.вывод.toStdString();
    EXPECT_EQ(первый.показано[1], "main window");
    const QStringList отложено = Рядом();
    ASSERT_EQ(отложено.size(), 1);
    EXPECT_TRUE(отложено[0].startsWith(QFileInfo(данные).fileName() + СТАРАЯ + ".")) << отложено[0].toStdString();
    // Named where it stands now, and what is left in it where that is now;
    // nothing else of it was there to remove.
    const std::string где = QDir::toNativeSeparators(лаборатория + "/" + отложено[0]).toStdString();
    EXPECT_TRUE(первый.показано[0].startsWith(
        Показ("Прежние данные удалить не удалось (папка " + где +
              "/чужая принадлежит другому пользователю («root»), и "
              "удалять из нее программа не может; то, что лежит прямо в ней, оставлено); из папки ничего не "
              "удалено. Папка сохранена под именем " + где + "." + ВЛАДЕЛЕЦ)))
        << первый.показано[0].toStdString();
    EXPECT_EQ(Байты_файла((лаборатория + "/" + отложено[0] + "/чужая/файл").toStdString()), "root");
    Программа_начинает_работу();  // told once

    // The same at the restore's own name: the restore tells it and goes on.
    ASSERT_TRUE(Переименовать(лаборатория + "/" + отложено[0], данные + НОВАЯ));
    const auto итог = Восстановить();
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    ASSERT_EQ(Рядом().size(), 1);
    EXPECT_TRUE(Рядом()[0].startsWith(QFileInfo(данные).fileName() + НОВАЯ + "."));
    const std::string новое_где = QDir::toNativeSeparators(лаборатория + "/" + Рядом()[0]).toStdString();
    EXPECT_EQ(итог.замечание, "То, что восстановление данных оставило рядом с папкой данных, удалить не удалось "
                              "(папка " + новое_где +
                              "/чужая принадлежит другому пользователю («root»), и удалять из нее "
                              "программа не может; то, что лежит прямо в ней, оставлено); из папки ничего не "
                              "удалено. Папка сохранена под именем " + новое_где + "." + ВЛАДЕЛЕЦ);
    Программа_начинает_работу();
}

// A data folder of the planner's in a Korvan_Lab of root's that he may not
// write (0755): a restore, which makes its copy beside the data folder, is
// refused naming Korvan_Lab, its owner and who can make it writable, and
// never asks the planner to allow writing there himself, which he cannot;
// the data stay as they were and nothing is left beside them.
TEST_F(RestoreAsUser, ARestoreInAKorvanLabOfRootsNamesItsOwnerAndNeverAsksThePlannerToAllowWriting) {
    if (Выполнен_без_прав_root([](const QString& папка) {
            const std::string лаборатория = (папка + "/Korvan_Lab").toStdString();
            ASSERT_EQ(::mkdir(лаборатория.c_str(), 0755), 0);
            const passwd* кто = ::getpwnam("nobody");
            ASSERT_NE(кто, nullptr);
            const std::string данные = лаборатория + "/Korvan_Scheduler_059_Vesk";
            ASSERT_EQ(::mkdir(данные.c_str(), 0700), 0);
            ASSERT_EQ(::chown(данные.c_str(), кто->pw_uid, кто->pw_gid), 0);
        }))
        return;
    const QString чужая = QDir::tempPath() + "/Korvan_Lab";
    struct stat св {};
    if (::lstat(QFile::encodeName(чужая).constData(), &св) != 0 || св.st_uid == ::geteuid())
        GTEST_SKIP() << "run as root, this test makes a folder of root's for the user nobody";
    Данные_программы();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив().toStdString(), настройки).успех);
    // The planner's data, in the data folder root made for him.
    const QString там = чужая + "/Korvan_Scheduler_059_Vesk";
    ASSERT_EQ(QProcess::execute("cp", {"-a", данные + "/.", там}), 0);
    const auto снимок = Снимок_папки(там);

    const auto итог = Восстановить_папку(архив().toStdString(), там.toStdString(), настройки);
    EXPECT_FALSE(итог.успех);
    EXPECT_EQ(итог.ошибка, "рядом с папкой данных не удалось создать папку для восстанавливаемых данных (нет "
                           "доступа: папка " + чужая.toStdString() + " принадлежит другому пользователю («root»), и "
                           "программе нельзя в нее записывать; сделать ее доступной для записи может ее владелец "
                           "или администратор)");
    EXPECT_EQ(Снимок_папки(там), снимок);
    EXPECT_EQ(QDir(чужая).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"Korvan_Scheduler_059_Vesk"});
}

// A zip as `zip -r` makes it of a folder of read-only files and folders
// (0555 and 0444, a Unix archive's external attributes) is restored into a
// data folder the program starts on; an archive of 0700 and 0600 keeps them.
TEST_F(RestoreAsUser, ARestoredDataFolderIsOneTheProgramUsesWhateverBitsTheArchiveHolds) {
    if (Выполнен_без_прав_root()) return;
    Данные_программы();
    if (HasFatalFailure()) return;
    const auto снимок = Снимок_папки(данные);
    struct Случай {
        mode_t папка, файл;        // in the archive
        mode_t папка_после, файл_после;  // restored, under the umask 022
    };
    const mode_t прежняя = ::umask(022);
    for (const Случай с : {Случай{0555, 0444, 0755, 0644}, Случай{0700, 0600, 0700, 0600}}) {
        SCOPED_TRACE(std::to_string(с.папка) + " " + std::to_string(с.файл));
        {
            QFile::remove(архив());
            const int fd = ::open(QFile::encodeName(архив()).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            platform::zip_writer zip(fd, 6);
            const std::string основа = "Korvan_Lab/Korvan_Scheduler_059_Vesk/";
            ASSERT_EQ(zip.add_folder("Korvan_Lab/", S_IFDIR | с.папка, 1700000000), 0);
            ASSERT_EQ(zip.add_folder(основа, S_IFDIR | с.папка, 1700000000), 0);
            for (const auto& [путь, байты] : снимок) {
                const std::string имя = основа + путь.toStdString();
                ASSERT_EQ(путь.endsWith('/') ? zip.add_folder(имя, S_IFDIR | с.папка, 1700000000)
                                             : zip.add_file(имя, S_IFREG | с.файл, 1700000000, байты.constData(),
                                                            static_cast<std::size_t>(байты.size())),
                          0);
            }
            ASSERT_EQ(zip.finish(), 0);
            ::close(fd);
        }
        const auto итог = Восстановить();
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        EXPECT_EQ(Снимок_папки(данные), снимок);
        auto права = [](const QString& путь) {
            struct stat св {};
            EXPECT_EQ(::lstat(QFile::encodeName(путь).constData(), &св), 0) << путь.toStdString();
            return св.st_mode & 07777;
        };
        EXPECT_EQ(права(данные), с.папка_после);
        for (const auto& [путь, байты] : снимок)
            EXPECT_EQ(права(данные + "/" + путь), путь.endsWith('/') ? с.папка_после : с.файл_после)
                << путь.toStdString();
        Программа_начинает_работу();
        EXPECT_EQ(Рядом(), QStringList{});
    }
    ::umask(прежняя);
}

}  // namespace
