// A backup takes whatever the data folder holds and its restore gives it back
// as it was: a name that is not UTF-8 never refuses either and is named, every
// damaged file is named on its own line, modification times come back, and a
// file swapped for a link or a FIFO after the folder was listed is neither
// followed nor waited on.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/write.h"
#include "core/data_folder.h"
#include "core/folder_walk.h"
#include "platform/tree_removal.h"
#include "five_two/five_two_files.h"
#include "support/test_env.h"

namespace {

struct Сведения_файла {
    QByteArray байты;  // empty for a folder
    bool папка = false;
    std::int64_t время = 0;  // modification time, seconds
    bool operator==(const Сведения_файла&) const = default;
};
// Relative path in the file system's bytes -> what stands there.
using Снимок = std::map<QByteArray, Сведения_файла>;

Снимок Снимок_с_временами(const QString& папка) {
    Снимок с;
    const qsizetype начало = QFile::encodeName(QDir::cleanPath(папка)).size() + 1;
    Обойти_папку(папка, [&](const Запись_обхода& з) {
        Сведения_файла с_ф;
        с_ф.папка = з.папка();
        с_ф.время = з.сведения.st_mtim.tv_sec;
        if (з.файл()) {
            QFile f(QFile::decodeName(з.путь));
            const int fd = ::openat(з.папка_fd, з.имя.constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0 && f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) с_ф.байты = f.readAll();
        }
        с[з.путь.mid(начало)] = с_ф;
        return з.папка();
    });
    return с;
}

void Задать_время(const QByteArray& путь, std::int64_t время) {
    timespec t[2] = {{static_cast<time_t>(время), 0}, {static_cast<time_t>(время), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, путь.constData(), t, AT_SYMLINK_NOFOLLOW), 0) << путь.constData();
}

class ArchiveBackup : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        корень = QString::fromStdString(home()) + "/volume";
        QDir().mkpath(корень);
        данные = QString::fromStdString(home()) + "/Korvan_Lab/Korvan_Scheduler_059_Vesk";
        Сделать_папку_данных(данные);
        настройки.проверка_модуля = Проверка_файлов_графика_52();
    }
    std::string архив() const { return Имя_архивного_файла_тома(корень.toStdString()); }
    QByteArray Путь(const QByteArray& относительный) const { return QFile::encodeName(данные) + "/" + относительный; }

    QString корень;
    QString данные;
    Настройки_архива настройки;
};

// Lines of a note.
std::vector<std::string> Строки(const std::string& текст) {
    std::vector<std::string> строки;
    for (const QString& с : QString::fromStdString(текст).split('\n')) строки.push_back(с.toStdString());
    return строки;
}

bool Есть_строка(const std::string& текст, const std::string& строка) {
    const auto строки = Строки(текст);
    return std::find(строки.begin(), строки.end(), строка) != строки.end();
}

}  // namespace

// A file copied from another system under a name in its code page, in a
// group folder and in a folder the program kept aside: the backup is made and
// names it (its other bytes escaped), the restore succeeds and every other
// file comes back as it was.
TEST_F(ArchiveBackup, ANameThatIsNotUtf8IsLeftOutAndNamedAndEverythingElseComesBack) {
    const QByteArray в_группе = QByteArray("Кассиры/Otch\xe5t.txt");
    const QByteArray отложенный = QByteArray("Кассиры.2025-11-15/Otch\xe5t.txt");
    const QByteArray папка_не_utf8 = QByteArray("\xcf\xe0\xef\xea\xe0");  // "Папка" in code page 1251
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(Путь("Кассиры.2025-11-15"))));
    for (const QByteArray& имя : {в_группе, отложенный}) {
        const int fd = ::open(Путь(имя).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << имя.constData();
        ASSERT_EQ(::write(fd, "отчет", 10), 10);
        ::close(fd);
    }
    ASSERT_EQ(::mkdir(Путь(папка_не_utf8).constData(), 0755), 0);
    const int fd = ::open((Путь(папка_не_utf8) + "/a.txt").constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    Снимок ожидаемый = Снимок_с_временами(данные);
    ожидаемый.erase(в_группе);
    ожидаемый.erase(отложенный);
    ожидаемый.erase(папка_не_utf8);
    ожидаемый.erase(папка_не_utf8 + "/a.txt");

    const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    for (const char* строка : {"Кассиры/Otch\\xE5t.txt (имя не в кодировке UTF-8)",
                               "Кассиры.2025-11-15/Otch\\xE5t.txt (имя не в кодировке UTF-8)",
                               "\\xCF\\xE0\\xEF\\xEA\\xE0 (имя не в кодировке UTF-8)"})
        EXPECT_TRUE(Есть_строка(итог.замечание, строка)) << строка << "\n" << итог.замечание;

    const auto восстановление = Восстановить_папку(архив(), данные.toStdString(), настройки);
    ASSERT_TRUE(восстановление.успех) << восстановление.ошибка;
    Снимок восстановленный = Снимок_с_временами(данные);
    // Times are another test's: here the bytes and the kinds.
    for (auto* с : {&ожидаемый, &восстановленный})
        for (auto& [путь, сведения] : *с) сведения.время = 0;
    EXPECT_EQ(восстановленный, ожидаемый);
}

// Names that are not UTF-8, many in one folder and in folders of their own,
// beside other things left out: the archive's note names every one in path
// order (as the bytes sort, a folder's content right after the folder), not
// in the order the disk lists them.
TEST_F(ArchiveBackup, WhatIsLeftOutIsNamedInPathOrder) {
    std::vector<QByteArray> имена;
    for (int i = 1; i <= 30; ++i) имена.push_back("Otch\xe5t " + QByteArray::number(i) + ".txt");
    for (const QByteArray& имя : имена) {
        const int fd = ::open(Путь(имя).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << имя.constData();
        ::close(fd);
    }
    for (const QByteArray& папка : {QByteArray("\xcf\xe0\xef\xea\xe0"), QByteArray("Otch\xe5t")}) {
        ASSERT_EQ(::mkdir(Путь(папка).constData(), 0755), 0);
        имена.push_back(папка);
    }
    // A link under a name kept aside is left out too, named among them.
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(Путь("Кассиры.2025-11-15"))));
    ASSERT_EQ(::symlink("/nowhere", Путь("Кассиры.2025-11-15/ссылка").constData()), 0);
    имена.push_back("Кассиры.2025-11-15/ссылка");
    std::sort(имена.begin(), имена.end(), Путь_раньше);

    const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    std::vector<std::string> названы;
    const auto строки = Строки(итог.замечание);
    const auto начало =
        std::find(строки.begin(), строки.end(), "Не вошло в архив то, что программа не читает как данные:");
    ASSERT_NE(начало, строки.end()) << итог.замечание;
    for (auto с = std::next(начало); с != строки.end() && !с->empty(); ++с)
        названы.push_back(с->substr(0, с->rfind(" (")));
    std::vector<std::string> ожидаются;
    for (const QByteArray& имя : имена) ожидаются.push_back(Читаемое_имя(имя));
    EXPECT_EQ(названы, ожидаются);
}

// An archive from elsewhere with a name no encoding reads (bytes that are
// neither UTF-8 nor letters of code page 866, 1251 or KOI8-R): the restore
// leaves that file out and names it, and brings back everything else.
TEST_F(ArchiveBackup, ARestoreLeavesOutANameNoEncodingReadsAndNamesIt) {
    const Снимок до = Снимок_с_временами(данные);
    ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив(), настройки).успех);
    {
        int код = 0;
        zip_t* za = zip_open(архив().c_str(), 0, &код);
        ASSERT_NE(za, nullptr);
        static const char байты[] = "чужое";
        zip_source_t* src = zip_source_buffer(za, байты, sizeof байты - 1, 0);
        const zip_int64_t i =
            zip_file_add(za, "Korvan_Lab/Korvan_Scheduler_059_Vesk/Кассиры.2025-11-15/\x98\xb0.txt", src, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0);
        ASSERT_EQ(zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                                   static_cast<zip_uint32_t>(S_IFREG | 0644) << 16),
                  0);
        ASSERT_EQ(zip_close(za), 0);
    }
    const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    EXPECT_TRUE(Есть_строка(итог.замечание,
                            "Korvan_Lab/Korvan_Scheduler_059_Vesk/Кассиры.2025-11-15/\\x98\\xB0.txt (имя не читается в "
                            "кодировке 866)"))
        << итог.замечание;
    EXPECT_EQ(Снимок_с_временами(данные), до);
}

// Seven damaged files (months of two groups, a journal, a five-two month):
// the archive and the restore name every one, each on its own line.
TEST_F(ArchiveBackup, EveryDamagedFileIsNamedOnItsOwnLine) {
    const std::vector<std::pair<QString, qint64>> испортить = {
        {"Кассиры/202403.rspdat", 1000},  {"Кассиры/202404.rspdat", 1001}, {"Склад № 2/202404.rspdat", 1002},
        {"Кассиры/202405.rspdat", 1003},  {"Кассиры/202406.rspdat", 1004}, {"Кассиры/202403.izmdat", 65},
        {"Grafik_52/202405.rspdat", 1005}};
    for (const auto& [путь, размер] : испортить)
        ASSERT_TRUE(Записать_файл_папки(данные + "/" + путь, QByteArray(static_cast<qsizetype>(размер), 'x')));
    const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    const auto восстановление = Восстановить_папку(архив(), данные.toStdString(), настройки);
    ASSERT_TRUE(восстановление.успех) << восстановление.ошибка;
    for (const std::string& замечание : {итог.замечание, восстановление.замечание}) {
        const auto строки = Строки(замечание);
        ASSERT_EQ(строки.size(), испортить.size() + 1) << замечание;
        for (const auto& [путь, размер] : испортить) {
            const std::string начало = путь.toStdString() + " (размер " + std::to_string(размер) + " байт";
            EXPECT_EQ(std::count_if(строки.begin(), строки.end(),
                                    [&](const std::string& с) { return с.rfind(начало, 0) == 0; }),
                      1)
                << начало << "\n" << замечание;
        }
    }
}

// Files and folders, the data folder itself too, get back the times the
// archive holds, as `unzip` gives them; a time past 2038, which the extended
// timestamp cannot hold, comes back from the DOS time (to its 2-second step).
TEST_F(ArchiveBackup, ARestoreGivesBackEveryModificationTime) {
    const struct {
        const char* что;
        std::int64_t с;
        std::int64_t шаг;
    } случаи[] = {
        {"September 2020", 1600000000, 3601},
        {"January 2040", 2208988800, 3600},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        std::int64_t время = с.с;
        Снимок до = Снимок_с_временами(данные);
        // The deepest first: setting a file's time leaves its folder's as it is.
        for (auto п = до.rbegin(); п != до.rend(); ++п) Задать_время(Путь(п->first), время += с.шаг);
        Задать_время(QFile::encodeName(данные), время += с.шаг);
        до = Снимок_с_временами(данные);
        struct stat св {};
        ASSERT_EQ(::stat(QFile::encodeName(данные).constData(), &св), 0);
        const std::int64_t время_папки = св.st_mtim.tv_sec;
        ASSERT_EQ(время_папки, время);

        const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        const auto восстановление = Восстановить_папку(архив(), данные.toStdString(), настройки);
        ASSERT_TRUE(восстановление.успех) << восстановление.ошибка;
        EXPECT_EQ(Снимок_с_временами(данные), до);
        ASSERT_EQ(::stat(QFile::encodeName(данные).constData(), &св), 0);
        EXPECT_EQ(св.st_mtim.tv_sec, время_папки);
    }
}

// A file replaced by a link (to a file outside the data folder) or by a FIFO
// once the walk has listed the folder: the archive never takes what the link
// leads to and never waits on the FIFO; it refuses, naming the file, or, in a
// folder the program kept aside, leaves it out and names it.
TEST_F(ArchiveBackup, AFileSwappedForALinkOrAFifoAfterTheWalkIsNeitherFollowedNorWaitedOn) {
    const QString снаружи = QString::fromStdString(home()) + "/секрет.txt";
    ASSERT_TRUE(Записать_файл_папки(снаружи, "СЕКРЕТНЫЕ ДАННЫЕ СНАРУЖИ"));
    ASSERT_TRUE(Записать_файл_папки(данные + "/Кассиры.2025-11-15/журнал.izmdat", QByteArray(64, 'k')));
    const struct {
        const char* что;
        QByteArray путь;
        bool ссылка;
        bool отложен;  // left out and named; otherwise the archive is refused naming it
    } случаи[] = {
        {"a journal made a link", "Кассиры/202403.izmdat", true, false},
        {"a journal made a FIFO", "Кассиры/202403.izmdat", false, false},
        {"a month made a FIFO", "Склад № 2/202404.rspdat", false, false},
        {"a kept-aside file made a link", "Кассиры.2025-11-15/журнал.izmdat", true, true},
        {"a kept-aside file made a FIFO", "Кассиры.2025-11-15/журнал.izmdat", false, true},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        const QByteArray путь = Путь(с.путь);
        const QByteArray сохранено = путь + ".saved";
        настройки.наблюдатель_архивирования = [&](const std::string& этап) {
            if (этап != "перечислено") return;
            ASSERT_EQ(::rename(путь.constData(), сохранено.constData()), 0);
            if (с.ссылка)
                ASSERT_EQ(::symlink(QFile::encodeName(снаружи).constData(), путь.constData()), 0);
            else
                ASSERT_EQ(::mkfifo(путь.constData(), 0600), 0);
        };
        auto работа = std::async(std::launch::async, [&] { return Архивировать_папку(данные.toStdString(), архив(), настройки); });
        if (работа.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the archive go on: a writer for the FIFO, then nothing.
            const int fd = ::open(путь.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            работа.wait();
            ADD_FAILURE() << "the archive waited on the FIFO";
        }
        const auto итог = работа.get();
        const std::string имя = QString::fromUtf8(с.путь).toStdString();
        if (с.отложен) {
            EXPECT_TRUE(итог.успех) << итог.ошибка;
            EXPECT_NE(итог.замечание.find(имя + " ("), std::string::npos) << итог.замечание;
        } else {
            EXPECT_FALSE(итог.успех);
            EXPECT_NE(итог.ошибка.find(имя), std::string::npos) << итог.ошибка;
        }
        if (QFileInfo::exists(QString::fromStdString(архив()))) {
            QFile f(QString::fromStdString(архив()));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray всё = f.readAll();
            EXPECT_EQ(всё.indexOf("СЕКРЕТНЫЕ"), -1) << "the link was followed";
            // Stored or compressed: restore it and look.
            const QString проверка = QString::fromStdString(home()) + "/проверка/Korvan_Lab/Korvan_Scheduler_059_Vesk";
            if (итог.успех) {
                const auto в = Восстановить_папку(архив(), проверка.toStdString(), настройки);
                ASSERT_TRUE(в.успех) << в.ошибка;
                for (const auto& [п, св] : Снимок_с_временами(проверка)) EXPECT_EQ(св.байты.indexOf("СЕКРЕТНЫЕ"), -1) << п.constData();
                QDir(QString::fromStdString(home()) + "/проверка").removeRecursively();
            }
            QFile::remove(QString::fromStdString(архив()));
        }
        ASSERT_EQ(::unlink(путь.constData()), 0);
        ASSERT_EQ(::rename(сохранено.constData(), путь.constData()), 0);
    }
}
