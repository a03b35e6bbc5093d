// A disk mounted inside the data folder is no part of it: the archive is made
// without anything of it and names where it is mounted, and no place offered
// for the archive (nor searched for one to restore) lies inside the data
// folder, whatever a mount, a bind mount elsewhere or a link makes its path
// look like. The program's own folders are read wherever they are mounted.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

#include "core/backup/entries.h"
#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/write.h"
#include "core/core_state.h"
#include "core/data_files.h"
#include "platform/mount_points.h"
#include "core/personnel_numbers.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "five_two/five_two_files.h"
#include "platform/random.h"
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

// The records of the number file.
std::vector<i32> Записи_номеров(const std::string& путь) {
    const QByteArray байты = Байты_файла(В_путь(путь).toStdString());
    std::vector<i32> номера(static_cast<std::size_t>(байты.size()) / sizeof(i32));
    std::memcpy(номера.data(), байты.constData(), номера.size() * sizeof(i32));
    return номера;
}

// Draws that offer the numbers given, in turn.
std::shared_ptr<platform::FunctionRandom> очередь_номеров(std::deque<i32> номера, int* вызовы) {
    return std::make_shared<platform::FunctionRandom>([номера, вызовы](std::uint32_t) mutable {
        ++*вызовы;
        const i32 n = номера.front();
        номера.pop_front();
        return static_cast<std::uint32_t>(n - 100000);
    });
}

// A tmpfs, or a folder of the same disk bound there, at `точка`: what was
// mounted, or why nothing could be.
std::optional<std::string> Смонтировать(const QString& точка, const QString& связать_с = {}) {
    const QByteArray куда = QFile::encodeName(точка);
    const int код = связать_с.isEmpty()
                       ? ::mount("none", куда.constData(), "tmpfs", 0, "size=16m")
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
              "\n"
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
        EXPECT_EQ(восстановлено.ошибка, "архив " + там + " лежит в папке " + данные.toStdString() +
                                            ", которую восстановление заменяет: он был бы удален вместе с ней. "
                                            "Перенесите архив в другую папку");
        EXPECT_EQ(Снимок_папки(данные), до) << там;
        ASSERT_TRUE(QFile::remove(QString::fromStdString(там)));
    }
}

// Every group's folder and the five-two folder on a disk or a share of its
// own (a tmpfs, or a folder bound there), and another disk inside a group's
// folder: the program starts on those months; the archive holds every file
// of the program's folders, says which stood on a disk of their own, and
// leaves out the disk inside; a number file lost is made again with every
// number of those months, so none is issued again; and the archive's restore
// puts the groups' folders back as ordinary folders, and the removal of the
// old data says so, and where each disk stays with the folder's old data.
class OwnFoldersOnDisksOfTheirOwn : public KorvanStartedTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        platform::set_random(platform::make_clock_random());
        KorvanStartedTest::TearDown();
    }
};

TEST_P(OwnFoldersOnDisksOfTheirOwn, AreStartedOnArchivedWholeAndCountedForTheNumbers) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const bool связка = GetParam();
    const QString дом = QString::fromStdString(home());
    const QString данные = В_путь(Папка_данных());
    Сделать_папку_данных(данные);
    const auto дать_номер = [&](const QString& месяц, i32 номер) {
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        ASSERT_TRUE(Читать_файл_месяца((данные + "/" + месяц).toStdString(), *м));
        м->Табельные_номера[1] = номер;
        Записать_файл_месяца((данные + "/" + месяц).toStdString(), *м);
    };
    дать_номер("Кассиры/202403.rspdat", 111111);
    дать_номер("Склад № 2/202404.rspdat", 222222);
    const auto до = Снимок_папки(данные);

    // Each folder moves to a disk of its own mounted at its place.
    const QString свои[] = {"Кассиры", "Склад № 2", "Grafik_52"};
    Смонтировано смонтированные[3];
    for (int i = 0; i < 3; ++i) {
        const QString точка = данные + "/" + свои[i];
        const QString диск = дом + "/диски/" + свои[i];
        ASSERT_TRUE(QDir().mkpath(дом + "/диски"));
        ASSERT_TRUE(QDir().rename(точка, диск));
        ASSERT_TRUE(QDir().mkpath(точка));
        if (auto причина = Смонтировать(точка, связка ? диск : QString())) GTEST_SKIP() << *причина;
        смонтированные[i].где = точка;
        if (!связка)
            for (const QString& имя : QDir(диск).entryList(QDir::Files | QDir::Hidden))
                ASSERT_TRUE(QFile::copy(диск + "/" + имя, точка + "/" + имя));
    }
    // Another disk inside a group's folder.
    const QString внутри = данные + "/Кассиры/снимки";
    ASSERT_TRUE(QDir().mkpath(внутри));
    ASSERT_FALSE(Смонтировать(внутри));
    Смонтировано снимки{внутри};
    Записать_байты_файла((внутри + "/202401.rspdat").toStdString(), "чужой диск");

    Запустить(2024, 4, 10);
    EXPECT_EQ(Состояние_ядра.Данные_текущей_группы.ФИО_сотрудников[1].str(), "Сотрудник a");

    Настройки_архива настройки;
    настройки.проверка_модуля = Проверка_файлов_графика_52();
    const QString том = дом + "/volume";
    ASSERT_TRUE(QDir().mkpath(том));
    const std::string архив = Имя_архивного_файла_тома(том.toStdString());
    const auto итог = Архивировать_папку(данные.toStdString(), архив, настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    EXPECT_EQ(итог.замечание,
              "Не вошло в архив то, что смонтировано в папке данных, со всем, что там лежит:\n"
              "Кассиры/снимки (смонтирован другой диск или другая папка)\n"
              "\n"
              "Вошли в архив целиком, со всем, что в них лежит, папки программы, которые смонтированы как отдельные "
              "диски:\n"
              "папка графика 5/2 Grafik_52\n"
              "папка группы «Кассиры»\n"
              "папка группы «Склад № 2»");
    const std::string основа = std::string(ЛАБОРАТОРИЯ) + "/" + ПАПКА_ПРОГРАММЫ + "/";
    std::vector<std::string> ожидаемые{std::string(ЛАБОРАТОРИЯ) + "/", основа};
    for (const auto& [путь, байты] : до) ожидаемые.push_back(основа + путь.toStdString());
    auto записи = Записи_архива(архив);
    std::sort(записи.begin(), записи.end());
    std::sort(ожидаемые.begin(), ожидаемые.end());
    EXPECT_EQ(записи, ожидаемые);

    // The number file lost: the numbers of the months on those disks are
    // never issued again.
    const std::string путь = Путь_к_файлу_табельных_номеров();
    ASSERT_TRUE(QFile::remove(В_путь(путь)));
    const std::size_t показов = диалоги().показы.size();
    int вызовы = 0;
    platform::set_random(очередь_номеров({111111, 222222, 333333}, &вызовы));
    EXPECT_EQ(Генератор_табельного_номера(), 333333);
    EXPECT_EQ(Записи_номеров(путь), (std::vector<i32>{999999, 111111, 222222, 333333}));
    ASSERT_EQ(диалоги().показы.size(), показов + 1);
    EXPECT_EQ(диалоги().показы.back().текст,
              "Отсутствует файл с табельными номерами сотрудников: " + путь +
                  ". Файл создан заново по табельным номерам всех месяцев всех групп (2); эти номера повторно "
                  "выданы не будут.\nНе прочитаны, и табельные номера в них не учтены:\nПапка не читается: " +
                  внутри.toStdString() + " (смонтирован другой диск или другая папка)");

    // The restore puts the folders back as ordinary ones.
    const auto восстановлено = Восстановить_папку(архив, данные.toStdString(), настройки);
    ASSERT_TRUE(восстановлено.успех) << восстановлено.ошибка;
    const QString прежние = QString::fromStdString(восстановлено.прежние_данные);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Смонтировано_на_месте(данные + "/" + свои[i])) << свои[i].toStdString();
        смонтированные[i].где = прежние + "/" + свои[i];
    }
    снимки.где = прежние + "/Кассиры/снимки";
    EXPECT_EQ(Снимок_папки(данные), до);

    // The old data removed, as the restore window removes them: the disks
    // stay where the old data are kept aside, and the planner is told that
    // the folders are ordinary ones on the data folder's disk now, and where
    // each disk with the folder's old data stands.
    const std::string сказано = Убрать_прежние_данные(восстановлено.прежние_данные);
    const QString лаборатория = QFileInfo(данные).absolutePath();
    const QStringList отложены =
        QDir(лаборатория).entryList({QFileInfo(прежние).fileName() + ".*"}, QDir::AllEntries | QDir::Hidden);
    ASSERT_EQ(отложены.size(), 1) << сказано;
    const QString отложена = лаборатория + "/" + отложены[0];
    for (int i = 0; i < 3; ++i) смонтированные[i].где = отложена + "/" + свои[i];
    снимки.где = отложена + "/Кассиры/снимки";
    EXPECT_EQ(Байты_файла((снимки.где + "/202401.rspdat").toStdString()), "чужой диск");
    const QStringList абзацы = QString::fromStdString(сказано).split("\n\n");
    ASSERT_EQ(абзацы.size(), 2) << сказано;
    // The first names every mount point the removal left (in the order it met them).
    EXPECT_TRUE(абзацы[0].startsWith("Прежние данные удалить полностью не удалось (в папках ")) << сказано;
    EXPECT_TRUE(абзацы[0].contains(". Все остальное удалено; то, что осталось, сохранено в папке " + отложена +
                                   ". Не удаляйте эту папку"))
        << сказано;
    EXPECT_EQ(абзацы[1].toStdString(),
              "Папки программы, которые были смонтированы как отдельные диски, восстановлены обычными папками в "
              "папке данных " + данные.toStdString() + " и лежат теперь на ее диске. Диски, которые были "
              "смонтированы на них, с прежними данными этих папок остались смонтированными там, где прежние "
              "данные:\n"
              "папка графика 5/2 Grafik_52: " + (отложена + "/Grafik_52").toStdString() + "\n"
              "папка группы «Кассиры»: " + (отложена + "/Кассиры").toStdString() + "\n"
              "папка группы «Склад № 2»: " + (отложена + "/Склад № 2").toStdString());
    EXPECT_EQ(Снимок_папки(данные), до);
}

INSTANTIATE_TEST_SUITE_P(Mounts, OwnFoldersOnDisksOfTheirOwn, ::testing::Values(false, true),
                         [](const auto& с) { return std::string(с.param ? "BoundFolders" : "Tmpfs"); });

// A disk mounted at one of the names a restore makes beside the data folder
// (a tmpfs, or a folder of the same disk bound there): the restore is refused
// for a cause outside the archive, saying that a disk is mounted there,
// naming it and saying to unmount it; nothing on it is touched and the data
// stay as they were. Once it is unmounted, the restore goes.
class RestoreBesideAMount : public KorvanTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(RestoreBesideAMount, IsRefusedNamingTheDiskAtItsOwnName) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const auto [имя, связка] = GetParam();
    const QString дом = QString::fromStdString(home());
    const QString данные = В_путь(Папка_данных());
    Сделать_папку_данных(данные, 'n');
    Настройки_архива настройки;
    настройки.проверка_модуля = Проверка_файлов_графика_52();
    const std::string архив = дом.toStdString() + "/архив.zip";
    ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив, настройки).успех);
    QDir(данные).removeRecursively();
    Сделать_папку_данных(данные, 'o');
    const auto до = Снимок_папки(данные);

    const QString точка = данные + имя;
    ASSERT_TRUE(QDir().mkpath(точка));
    ASSERT_TRUE(QDir().mkpath(дом + "/снаружи"));
    if (auto причина = Смонтировать(точка, связка ? дом + "/снаружи" : QString())) GTEST_SKIP() << *причина;
    Смонтировано смонтировано{точка};
    Записать_байты_файла((точка + "/отчет.txt").toStdString(), "отчет");
    ASSERT_TRUE(QDir().mkpath(точка + "/папка"));
    const auto на_диске = Снимок_папки(точка);

    const auto итог = Восстановить_папку(архив, данные.toStdString(), настройки);
    EXPECT_FALSE(итог.успех);
    EXPECT_TRUE(итог.причина_не_в_архиве);
    EXPECT_EQ(итог.ошибка, "в папке " + точка.toStdString() +
                               " смонтирован другой диск или другая файловая система, а это имя нужно "
                               "восстановлению данных для его временной папки. То, что на диске, программа не "
                               "трогает: отключите (размонтируйте) этот диск");
    EXPECT_EQ(Снимок_папки(точка), на_диске);
    EXPECT_EQ(Снимок_папки(данные), до);

    смонтировано.снять();
    const auto после = Восстановить_папку(архив, данные.toStdString(), настройки);
    ASSERT_TRUE(после.успех) << после.ошибка;
    EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'n'));
}

INSTANTIATE_TEST_SUITE_P(Names, RestoreBesideAMount,
                         ::testing::Values(std::pair{".restore-part", false}, std::pair{".restore-new", false},
                                           std::pair{".restore-old", false}, std::pair{".restore-new", true}),
                         [](const auto& с) {
                             return std::string(с.param.first + 9) + (с.param.second ? "Bound" : "Tmpfs");
                         });

// An archive, in the home folder `дом`, of data other than those the test
// restores it over.
std::string Архив_других_данных(const QString& дом, const Настройки_архива& настройки) {
    const std::string архив = дом.toStdString() + "/архив.zip";
    const QString другие = дом + "/other/" + ПАПКА_ПРОГРАММЫ;
    Сделать_папку_данных(другие, 'n');
    EXPECT_TRUE(Архивировать_папку(другие.toStdString(), архив, настройки).успех);
    return архив;
}

// A folder of the same disk bound on the data folder itself where no source
// can tell what is mounted (a kernel without mount ids and no /proc: the test
// takes every source away; the device tells nothing either): the restore is
// refused before anything is unpacked, saying that the data folder is busy,
// that whether a disk is mounted on it could not be told, and to unmount one
// if it is. The data stay as they were, and nothing is left beside them,
// however often the restore is tried.
class RestoreOverABusyDataFolder : public KorvanTest {};

TEST_F(RestoreOverABusyDataFolder, WhereNoSourceCanTellIsRefusedSayingSoAndLeavesNothingBeside) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    Настройки_архива настройки;
    настройки.проверка_модуля = Проверка_файлов_графика_52();
    const std::string архив = Архив_других_данных(дом, настройки);
    if (HasFatalFailure()) return;

    const QString данные = В_путь(Папка_данных());
    const QString диск = дом + "/диск";
    Сделать_папку_данных(диск, 'o');
    ASSERT_TRUE(QDir().mkpath(данные));
    if (auto причина = Смонтировать(данные, диск)) GTEST_SKIP() << *причина;
    Смонтировано смонтировано{данные};
    const auto до = Снимок_папки(данные);
    const QString лаборатория = QFileInfo(данные).absolutePath();

    настройки.источники_монтирования = {.statx = false, .fdinfo = false, .дескриптор = false, .mountinfo = false};
    for (int раз = 1; раз <= 2; ++раз) {
        SCOPED_TRACE(раз);
        const auto итог = Восстановить_папку(архив, данные.toStdString(), настройки);
        EXPECT_FALSE(итог.успех);
        EXPECT_TRUE(итог.причина_не_в_архиве);
        EXPECT_EQ(итог.ошибка, "папка данных " + данные.toStdString() +
                                   " занята, и заменить ее восстановленной нельзя, а определить, не смонтирован ли на "
                                   "ней другой диск, не удалось. Если на ней смонтирован диск, отключите "
                                   "(размонтируйте) его");
        EXPECT_EQ(итог.замечание, "");
        EXPECT_EQ(Снимок_папки(данные), до);
        EXPECT_EQ(QDir(лаборатория).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{ПАПКА_ПРОГРАММЫ});
    }
}

// A data folder in the lower layer of an overlay mounted without
// redirect_dir (the kernel's default): the overlay refuses to rename it
// (EXDEV) though it stays in its own folder. The restore is refused saying
// so, naming the folder and what the planner can do, and the old data stay
// whole with nothing left beside them; once the folder is moved away and
// back (a copy the overlay can rename), the restore goes. Where the overlay
// renames no folder at all, the restore is refused saying that.
class RestoreOnAnOverlay : public KorvanTest {};

TEST_F(RestoreOnAnOverlay, OfADataFolderTheOverlayCannotRenameIsRefusedSayingWhatToDo) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    Настройки_архива настройки;
    настройки.проверка_модуля = Проверка_файлов_графика_52();
    const std::string архив = Архив_других_данных(дом, настройки);
    if (HasFatalFailure()) return;

    const QString слои = дом + "/layers";
    const QString нижний = слои + "/lower", верхний = слои + "/upper", рабочий = слои + "/work";
    for (const QString& п : {нижний, верхний, рабочий}) ASSERT_TRUE(QDir().mkpath(п));
    Сделать_папку_данных(нижний + "/" + ПАПКА_ПРОГРАММЫ, 'o');
    const QString лаборатория = QString::fromStdString(data_home()) + "/" + ЛАБОРАТОРИЯ;
    ASSERT_TRUE(QDir().mkpath(лаборатория));
    const QByteArray параметры = QFile::encodeName("lowerdir=" + нижний + ",upperdir=" + верхний + ",workdir=" +
                                                   рабочий + ",redirect_dir=off");
    if (::mount("overlay", QFile::encodeName(лаборатория).constData(), "overlay", 0, параметры.constData()) != 0)
        GTEST_SKIP() << "no overlay can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано наложение{лаборатория};
    const QString данные = В_путь(Папка_данных());
    const auto до = Снимок_папки(данные);
    // An overlay that cannot mark a renamed folder at all (mounted in a user
    // namespace, where its upper layer takes no extended attributes of its
    // own) renames not even a folder just made: the restore's copy cannot
    // take its name, and the refusal comes before the data folder's turn.
    const QByteArray проба = QFile::encodeName(лаборатория + "/проба");
    ASSERT_EQ(::mkdir(проба.constData(), 0700), 0);
    const bool новая_переименовывается = ::rename(проба.constData(), (проба + "2").constData()) == 0;
    ASSERT_EQ(::rmdir(новая_переименовывается ? (проба + "2").constData() : проба.constData()), 0);

    const auto итог = Восстановить_папку(архив, данные.toStdString(), настройки);
    EXPECT_FALSE(итог.успех);
    EXPECT_TRUE(итог.причина_не_в_архиве);
    const std::string папка = данные.toStdString();
    EXPECT_EQ(итог.ошибка,
              новая_переименовывается
                  ? "файловая система, на которой лежит папка данных " + папка +
                        ", не позволяет переименовать эту папку, а восстановление заменяет папку данных, "
                        "переименовывая ее. Так бывает с папкой нижнего слоя overlay, смонтированного без параметра "
                        "redirect_dir=on (например, в системе, загруженной с «живого» носителя). Чтобы восстановление "
                        "стало возможным, закройте программу и перенесите папку данных в другую папку и обратно "
                        "(команда mv при этом скопирует ее, и копию уже можно будет переименовать) или перемонтируйте "
                        "overlay с параметром redirect_dir=on"
                  : "файловая система, на которой лежит папка данных " + папка +
                        ", не позволяет переименовать даже новую папку рядом с ней, а восстановление собирает данные "
                        "во временной папке рядом с папкой данных и затем переименовывает ее. Так бывает с overlay, "
                        "который не может отметить переименованную папку (смонтирован без параметра redirect_dir=on "
                        "или на диске без расширенных атрибутов). Восстановление на этом диске невозможно, пока "
                        "overlay не перемонтирован с параметром redirect_dir=on");
    EXPECT_EQ(Снимок_папки(данные), до);
    EXPECT_EQ(QDir(лаборатория).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{ПАПКА_ПРОГРАММЫ});
    if (!новая_переименовывается) return;

    // The planner's way out: the folder moved away and back, as mv does it.
    const QString в_стороне = лаборатория + "/в стороне";
    QProcess mv;
    mv.start("mv", {данные, в_стороне});
    ASSERT_TRUE(mv.waitForFinished(-1) && mv.exitCode() == 0) << mv.readAllStandardError().toStdString();
    ASSERT_TRUE(Переименовать(в_стороне, данные));
    const auto после = Восстановить_папку(архив, данные.toStdString(), настройки);
    ASSERT_TRUE(после.успех) << после.ошибка;
    EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'n'));
}

// A home on an overlay whose layers stand on two file systems: its files carry
// the device of the layer they come from, its folders the overlay's. The
// data folder lies there whole: the archive holds every file of it and names
// nothing, and a number file lost is made again with every month's numbers.
class DataFolderOnAnOverlay : public KorvanTest {
protected:
    void TearDown() override {
        platform::set_random(platform::make_clock_random());
        KorvanTest::TearDown();
    }
};

TEST_F(DataFolderOnAnOverlay, IsArchivedWholeAndItsMonthsCountForTheNumbers) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString слои = QString::fromStdString(home()) + "/layers";
    const QString нижний = слои + "/lower", верхний = слои + "/upper";
    for (const QString& п : {нижний, верхний}) ASSERT_TRUE(QDir().mkpath(п));
    if (auto причина = Смонтировать(нижний)) GTEST_SKIP() << *причина;
    Смонтировано смонтирован_нижний{нижний};
    ASSERT_FALSE(Смонтировать(верхний));
    Смонтировано смонтирован_верхний{верхний};
    for (const QString& п : {верхний + "/upper", верхний + "/work"}) ASSERT_TRUE(QDir().mkpath(п));
    // The data folder is made in the lower layer, with a number in a month of each group.
    const QString в_нижнем = нижний + "/" + ПАПКА_ПРОГРАММЫ;
    Сделать_папку_данных(в_нижнем);
    for (const auto& [месяц, номер] :
         {std::pair{"Кассиры/202403.rspdat", 111111}, {"Склад № 2/202404.rspdat", 222222}}) {
        auto м = std::make_unique<тип_Данные_группы_на_месяц>();
        ASSERT_TRUE(Читать_файл_месяца((в_нижнем + "/" + месяц).toStdString(), *м));
        м->Табельные_номера[1] = номер;
        Записать_файл_месяца((в_нижнем + "/" + месяц).toStdString(), *м);
    }
    const QString лаборатория = QString::fromStdString(data_home()) + "/" + ЛАБОРАТОРИЯ;
    ASSERT_TRUE(QDir().mkpath(лаборатория));
    const QByteArray параметры =
        QFile::encodeName("lowerdir=" + нижний + ",upperdir=" + верхний + "/upper,workdir=" + верхний + "/work");
    if (::mount("overlay", QFile::encodeName(лаборатория).constData(), "overlay", 0, параметры.constData()) != 0)
        GTEST_SKIP() << "no overlay can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано наложение{лаборатория};
    const QString данные = В_путь(Папка_данных());
    struct stat папки {}, файла {};
    ASSERT_EQ(::stat(QFile::encodeName(данные).constData(), &папки), 0);
    ASSERT_EQ(::stat(QFile::encodeName(данные + "/Support_file.rspdat").constData(), &файла), 0);
    EXPECT_NE(папки.st_dev, файла.st_dev) << "the overlay gives its files its own device: the case is not made";

    Настройки_архива настройки;
    настройки.проверка_модуля = Проверка_файлов_графика_52();
    const QString том = QString::fromStdString(home()) + "/volume";
    ASSERT_TRUE(QDir().mkpath(том));
    const std::string архив = Имя_архивного_файла_тома(том.toStdString());
    const auto итог = Архивировать_папку(данные.toStdString(), архив, настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    EXPECT_EQ(итог.замечание, "");
    const std::string основа = std::string(ЛАБОРАТОРИЯ) + "/" + ПАПКА_ПРОГРАММЫ + "/";
    std::vector<std::string> ожидаемые{std::string(ЛАБОРАТОРИЯ) + "/", основа};
    for (const auto& [путь, байты] : Снимок_папки(данные)) ожидаемые.push_back(основа + путь.toStdString());
    auto записи = Записи_архива(архив);
    std::sort(записи.begin(), записи.end());
    std::sort(ожидаемые.begin(), ожидаемые.end());
    EXPECT_EQ(записи, ожидаемые);

    const std::string путь = Путь_к_файлу_табельных_номеров();
    ASSERT_TRUE(QFile::remove(В_путь(путь)));
    int вызовы = 0;
    platform::set_random(очередь_номеров({111111, 222222, 333333}, &вызовы));
    EXPECT_EQ(Генератор_табельного_номера(), 333333);
    EXPECT_EQ(Записи_номеров(путь), (std::vector<i32>{999999, 111111, 222222, 333333}));
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
}

}  // namespace
