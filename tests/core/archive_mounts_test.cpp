// A disk mounted inside the data folder is no part of it: the archive is made
// without anything of it and names where it is mounted, and no place offered
// for the archive (nor searched for one to restore) lies inside the data
// folder, whatever a mount or a link makes its path look like.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/write.h"
#include "core/data_files.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "five_two/five_two_files.h"
#include "support/test_env.h"

namespace {

// The names of the zip's entries.
std::vector<std::string> Записи_архива(const std::string& путь) {
    std::vector<std::string> имена;
    int код = 0;
    zip_t* z = ::zip_open(путь.c_str(), ZIP_RDONLY, &код);
    if (!z) return имена;
    for (zip_int64_t i = 0; i < ::zip_get_num_entries(z, 0); ++i) имена.emplace_back(::zip_get_name(z, i, 0));
    ::zip_discard(z);
    return имена;
}

// A tmpfs, or a folder of the same disk bound there, at `точка`: what was
// mounted, or why nothing could be.
std::optional<std::string> Смонтировать(const QString& точка, const QString& связать_с = {}) {
    const QByteArray куда = QFile::encodeName(точка);
    const int код = связать_с.isEmpty()
                       ? ::mount("none", куда.constData(), "tmpfs", 0, "size=1m")
                       : ::mount(QFile::encodeName(связать_с).constData(), куда.constData(), nullptr, MS_BIND, nullptr);
    if (код == 0) return std::nullopt;
    return std::string("nothing can be mounted in the test's own mount namespace: ") + std::strerror(errno);
}

class ArchiveOfMounts : public KorvanTest, public ::testing::WithParamInterface<bool> {};

// A disk at <data>/снимки holding an earlier archive and a file, another in a
// group's folder: the archive is made, holds none of their files, and names
// both mount points under a heading of their own, apart from a file the
// program does not read as data (a name that is not UTF-8).
TEST_P(ArchiveOfMounts, LeavesOutWhatIsMountedInsideTheDataFolderAndNamesIt) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const bool связка = GetParam();
    const QString дом = QString::fromStdString(home());
    const QString данные = В_путь(Папка_данных());
    Сделать_папку_данных(данные);
    const QString том = дом + "/volume";
    ASSERT_TRUE(QDir().mkpath(том));
    Настройки_архива настройки;
    настройки.проверка_модуля = Проверка_файлов_графика_52();

    const QString точки[] = {данные + "/снимки", данные + "/Кассиры/диск"};
    Смонтировано смонтированные[2];
    for (int i = 0; i < 2; ++i) {
        const QString& точка = точки[i];
        ASSERT_TRUE(QDir().mkpath(точка));
        const QString снаружи = дом + "/снаружи" + QString::number(i);
        ASSERT_TRUE(QDir().mkpath(снаружи));
        if (auto причина = Смонтировать(точка, связка ? снаружи : QString())) GTEST_SKIP() << *причина;
        смонтированные[i].где = точка;
        Записать_байты_файла((точка + "/202401.rspdat").toStdString(), "чужой диск");
        Записать_байты_файла((точка + "/" + ИМЯ_АРХИВНОГО_ФАЙЛА).toStdString(), "прежний архив");
    }

    const QByteArray не_utf8 = QFile::encodeName(данные) + "/Otch\xE5t.txt";
    const int fd = ::open(не_utf8.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ::close(fd);

    const auto итог = Архивировать_папку(данные.toStdString(), Имя_архивного_файла_тома(том.toStdString()), настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    EXPECT_EQ(итог.замечание,
              "Не вошло в архив то, что программа не читает как данные:\n"
              "Otch\\xE5t.txt (имя не в кодировке UTF-8)\n"
              "Не вошло в архив то, что смонтировано в папке данных, со всем, что там лежит:\n"
              "Кассиры/диск (смонтирован другой диск или другая папка)\n"
              "снимки (смонтирован другой диск или другая папка)");
    const auto записи = Записи_архива(Имя_архивного_файла_тома(том.toStdString()));
    EXPECT_FALSE(записи.empty());
    for (const std::string& запись : записи) {
        EXPECT_EQ(запись.find("снимки"), std::string::npos) << запись;
        EXPECT_EQ(запись.find("диск"), std::string::npos) << запись;
    }
}

INSTANTIATE_TEST_SUITE_P(Mounts, ArchiveOfMounts, ::testing::Values(false, true),
                         [](const auto& с) { return std::string(с.param ? "BoundFolder" : "Tmpfs"); });

class ArchivePlacesOfMounts : public KorvanTest {};

// A folder of the same disk bound at <data>/снимки is a volume the system
// lists; a volume reached through a link to the data folder, the data folder
// itself and a removable one inside it are given too. None is offered, none is
// searched for an archive, and an archive there is none the restore takes.
TEST_F(ArchivePlacesOfMounts, NoPlaceOfferedLiesInsideTheDataFolder) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    const QString данные = В_путь(Папка_данных());
    Сделать_папку_данных(данные);
    const QString точка = данные + "/снимки";
    ASSERT_TRUE(QDir().mkpath(точка));
    ASSERT_TRUE(QDir().mkpath(дом + "/снаружи"));
    if (auto причина = Смонтировать(точка, дом + "/снаружи")) GTEST_SKIP() << *причина;
    Смонтировано смонтировано{точка};
    Записать_байты_файла((точка + "/" + ИМЯ_АРХИВНОГО_ФАЙЛА).toStdString(), "прежний архив");

    // The system's own list of volumes.
    Настройки_архива настройки;
    const auto папки = Папки_мест_для_архивирования(настройки);
    EXPECT_FALSE(папки.empty());
    for (const std::string& папка : папки)
        EXPECT_FALSE(Лежит_в_на_деле(QString::fromStdString(папка), данные)) << папка;
    EXPECT_FALSE(Имя_архива_для_восстановления_верно(Имя_архивного_файла_тома(точка.toStdString()), настройки));

    // Volumes given: only the one outside is offered, and searched though it holds no archive.
    const QString ссылка = дом + "/ссылка";
    ASSERT_EQ(::symlink(QFile::encodeName(точка).constData(), QFile::encodeName(ссылка).constData()), 0);
    const QString том = дом + "/volume";
    ASSERT_TRUE(QDir().mkpath(том));
    настройки.можно_писать = [](const std::string&) { return true; };
    настройки.источник_томов = [&] {
        return Тома_для_архивирования{
            {{точка.toStdString(), "снимки", {}}, {ссылка.toStdString(), "ссылка", {}}, {данные.toStdString(), "", {}},
             {том.toStdString(), "том", {}}},
            {{(данные + "/Кассиры").toStdString(), "флешка", {}}}};
    };
    EXPECT_EQ(Папки_мест_для_архивирования(настройки), std::vector<std::string>{том.toStdString()});
    EXPECT_EQ(Папка_поиска_архива(настройки), том.toStdString());
    for (const QString& место : {точка, ссылка, данные})
        EXPECT_FALSE(Имя_архива_для_восстановления_верно(Имя_архивного_файла_тома(место.toStdString()), настройки))
            << место.toStdString();
}

// The data folder bound at another path, and a group's folder bound at
// another: an archive there would lie in the data folder under another name.
// Neither is offered, none is searched for an archive, no archive there is
// taken for a restore, and a restore from one is refused: it would delete it.
TEST_F(ArchivePlacesOfMounts, NoPlaceIsTheDataFolderOrAFolderOfItsMountedElsewhere) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    const QString данные = В_путь(Папка_данных());
    Сделать_папку_данных(данные);
    const QString том = дом + "/volume";
    ASSERT_TRUE(QDir().mkpath(том));
    const struct {
        QString точка, что;
    } связки[] = {{дом + "/alias", данные}, {дом + "/группа", данные + "/Кассиры"}};
    Смонтировано смонтированные[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(QDir().mkpath(связки[i].точка));
        if (auto причина = Смонтировать(связки[i].точка, связки[i].что)) GTEST_SKIP() << *причина;
        смонтированные[i].где = связки[i].точка;
    }
    Настройки_архива настройки;
    настройки.проверка_модуля = Проверка_файлов_графика_52();
    настройки.можно_писать = [](const std::string&) { return true; };
    настройки.источник_томов = [&] {
        return Тома_для_архивирования{{{связки[0].точка.toStdString(), "alias", {}}, {том.toStdString(), "том", {}}},
                                      {{связки[1].точка.toStdString(), "флешка", {}}}};
    };
    EXPECT_EQ(Папки_мест_для_архивирования(настройки), std::vector<std::string>{том.toStdString()});
    EXPECT_EQ(Папка_поиска_архива(настройки), том.toStdString());

    const std::string архив = Имя_архивного_файла_тома(том.toStdString());
    const auto итог = Архивировать_папку(данные.toStdString(), архив, настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    const QByteArray байты = Байты_файла(архив);
    for (const auto& связка : связки) {
        // The archive put where the place leads: inside the data folder.
        Записать_байты_файла(Имя_архивного_файла_тома(связка.что.toStdString()), байты);
        const std::string там = Имя_архивного_файла_тома(связка.точка.toStdString());
        ASSERT_EQ(Байты_файла(там), байты);
        EXPECT_FALSE(Имя_архива_для_восстановления_верно(там, настройки)) << там;
        const auto до = Снимок_папки(данные);
        const auto восстановлено = Восстановить_папку(там, данные.toStdString(), настройки);
        EXPECT_FALSE(восстановлено.успех) << там;
        EXPECT_TRUE(восстановлено.причина_не_в_архиве) << там;
        EXPECT_NE(восстановлено.ошибка.find("которую восстановление заменяет"), std::string::npos)
            << восстановлено.ошибка;
        EXPECT_EQ(Снимок_папки(данные), до) << там;
        ASSERT_TRUE(QFile::remove(QString::fromStdString(там)));
    }
}

}  // namespace
