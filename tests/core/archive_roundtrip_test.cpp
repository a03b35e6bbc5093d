// A backup is made whatever the state of the data, and its restore takes it
// back: a damaged file goes in as it is and comes back as it is, named by
// the archive and by the restore; what the program kept aside and cannot be
// archived (a link, a FIFO) is left out and named; only what the program could
// not start on, or a link or special file under a data name, refuses the
// archive, naming the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/write.h"
#include "core/core_state.h"
#include "core/data_files.h"
#include "core/data_folder.h"
#include "core/personnel_numbers.h"
#include "core/support_record.h"
#include "support/test_env.h"

namespace {

class ArchiveRoundTrip : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        корень = QString::fromStdString(home()) + "/volume";
        QDir().mkpath(корень);
        данные = QString::fromStdString(Папка_данных());
        настройки.проверка_модуля = Проверка_файлов_графика_52();
    }
    std::string архив() const { return Имя_архивного_файла_тома(корень.toStdString()); }
    // As the archive window does it: a missing or damaged number file is made
    // again from the months of the groups the support file lists, then the
    // folder is packed.
    Итог_работы_с_архивом Архивировать_как_окно() {
        try {
            // The program holds the support record it read at start (a damaged one ends the start).
            Читать_файл_поддержки(Путь_к_файлу_поддержки(), Состояние_ядра.Запись_поддержки_каталога);
        } catch (const Ошибка_файла_данных&) {
        }
        try {
            Восстановить_поврежденный_файл_табельных_номеров();
        } catch (const Ошибка_файла_данных&) {
        }
        return Архивировать_папку(данные.toStdString(), архив(), настройки);
    }
    QString корень;
    QString данные;
    Настройки_архива настройки;
};

struct Случай {
    const char* что;
    std::function<void(const QString& папка)> сделать;
    // Empty: archived and restored; otherwise the archive is refused with a
    // text that holds this.
    std::string отказ;
    // The damaged file named by the archive and by the restore, that comes
    // back as it was.
    std::string поврежден = "";
    // Left out of the archive and named by it: not in the restored folder.
    std::string не_вошел = "";
    int сообщений = 0;  // dialogs shown while archiving (the number file made again)
};

void Испортить_размер(const QString& путь, qint64 размер) {
    QFile f(путь);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(размер));
}

}  // namespace

TEST_F(ArchiveRoundTrip, EveryFolderTheProgramRunsOnIsArchivedAndRestoredAndWhatIsDamagedIsTold) {
    const QString снаружи = QString::fromStdString(home()) + "/снаружи";
    ASSERT_TRUE(QDir().mkpath(снаружи));
    const Случай случаи[] = {
        {"an intact folder", [](const QString&) {}, ""},
        {"no personnel-number file: made again before archiving, told once",
         [](const QString& п) { ASSERT_TRUE(QFile::remove(п + "/Tabelnie_nomera.rspdat")); }, "", "", "", 1},
        {"a personnel-number file of 5 bytes: made again before archiving, told once",
         [](const QString& п) { Испортить_размер(п + "/Tabelnie_nomera.rspdat", 5); }, "", "", "", 1},
        {"a month of 1000 bytes in a group that is not the current one",
         [](const QString& п) { Испортить_размер(п + "/Склад № 2/202404.rspdat", 1000); }, "",
         "Склад № 2/202404.rspdat (размер 1000 байт вместо "},
        {"a month of 1000 bytes in the current group",
         [](const QString& п) { Испортить_размер(п + "/Кассиры/202404.rspdat", 1000); }, "",
         "Кассиры/202404.rspdat (размер 1000 байт вместо "},
        {"a change journal of a size no journal has",
         [](const QString& п) { Испортить_размер(п + "/Кассиры/202403.izmdat", 100); }, "",
         "Кассиры/202403.izmdat (размер 100 байт не кратен "},
        {"a five-two month of the wrong size",
         [](const QString& п) { Испортить_размер(п + "/Grafik_52/202405.rspdat", 10); }, "",
         "Grafik_52/202405.rspdat (размер 10 байт вместо "},
        {"a month file larger than any month: left out",
         [](const QString& п) { Испортить_размер(п + "/Кассиры/202404.rspdat", 3LL * 1024 * 1024 * 1024); }, "", "",
         "Кассиры/202404.rspdat (3221225472 байт, а программа записывает туда не более "},
        {"a FIFO the program kept aside in a journal's place: left out",
         [](const QString& п) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(п + "/Кассиры/202403.izmdat.2025-11-15").constData(), 0644), 0);
         },
         "", "", "Кассиры/202403.izmdat.2025-11-15 (канал (FIFO))"},
        {"a link the program kept aside: left out",
         [&](const QString& п) {
             ASSERT_TRUE(QFile::link(снаружи, п + "/Склад № 2.2026-12-13"));
         },
         "", "", "Склад № 2.2026-12-13 (ссылка)"},
        {"a FIFO under a name the program reads", [](const QString& п) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(п + "/Кассиры/заметки").constData(), 0644), 0);
         },
         "файл Кассиры/заметки в папке данных не читается: это канал (FIFO), а не файл"},
        {"a folder where the support file is",
         [](const QString& п) {
             ASSERT_TRUE(QFile::remove(п + "/Support_file.rspdat"));
             ASSERT_TRUE(QDir().mkpath(п + "/Support_file.rspdat"));
         },
         "Support_file.rspdat"},
        {"the note of a cut-off group operation",
         [](const QString& п) { Записать_файл_папки(п + "/Group_operation.pending", "x"); },
         "в папке данных есть файл Group_operation.pending"},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        QDir(данные).removeRecursively();
        QFile::remove(QString::fromStdString(архив()));
        диалоги().показы.clear();
        Сделать_папку_данных(данные);
        с.сделать(данные);
        const auto итог = Архивировать_как_окно();
        EXPECT_EQ(диалоги().показы.size(), static_cast<std::size_t>(с.сообщений)) << ::testing::PrintToString(диалоги().тексты());
        if (!с.отказ.empty()) {
            EXPECT_FALSE(итог.успех);
            EXPECT_TRUE(итог.данные_не_восстановятся);
            EXPECT_NE(итог.ошибка.find(с.отказ), std::string::npos) << итог.ошибка;
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(архив())));
            continue;
        }
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        if (с.поврежден.empty() && с.не_вошел.empty())
            EXPECT_EQ(итог.замечание, "");
        if (!с.поврежден.empty()) EXPECT_NE(итог.замечание.find("вошли в архив как есть"), std::string::npos);
        EXPECT_NE(итог.замечание.find(с.поврежден), std::string::npos) << итог.замечание;
        if (!с.не_вошел.empty()) EXPECT_NE(итог.замечание.find("Не вошло в архив"), std::string::npos);
        EXPECT_NE(итог.замечание.find(с.не_вошел), std::string::npos) << итог.замечание;
        // What was left out is not restored (and a FIFO or 3 GB are no snapshot's).
        if (!с.не_вошел.empty())
            ASSERT_TRUE(QFile::remove(данные + "/" + QString::fromStdString(с.не_вошел.substr(0, с.не_вошел.find(" (")))));
        const auto до = Снимок_папки(данные);
        if (с.сообщений) EXPECT_EQ(до.at("Tabelnie_nomera.rspdat").size() % 4, 0);
        QDir(данные).removeRecursively();
        const auto восстановление = Восстановить_папку(архив(), данные.toStdString(), настройки);
        ASSERT_TRUE(восстановление.успех) << восстановление.ошибка;
        EXPECT_EQ(Снимок_папки(данные), до);
        if (с.поврежден.empty())
            EXPECT_EQ(восстановление.замечание, "");
        else
            EXPECT_NE(восстановление.замечание.find("Поврежденные файлы восстановлены такими, какими были в архиве"),
                      std::string::npos);
        EXPECT_NE(восстановление.замечание.find(с.поврежден), std::string::npos) << восстановление.замечание;
    }
}

// A file that the user running the program cannot read (one of the user's
// own without a read bit; root reads any, so run as root the test runs again
// as the user nobody): the archive names the file and the system's reason.
TEST_F(ArchiveRoundTrip, AnUnreadableFileIsNamedWithTheSystemsReason) {
    if (Выполнен_без_прав_root()) return;
    Сделать_папку_данных(данные);
    const QString закрытый = данные + "/Кассиры/202403.rspdat";
    ASSERT_EQ(::chmod(QFile::encodeName(закрытый).constData(), 0), 0);
    const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
    EXPECT_FALSE(итог.успех);
    EXPECT_EQ(итог.ошибка, "файл Кассиры/202403.rspdat в папке данных не читается: нет доступа");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(архив())));
}
