#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "core/archive_data.h"
#include "core/support_record.h"
#include "support/test_env.h"

namespace {

using Снимок = std::map<QString, QByteArray>;  // relative path -> bytes ("/" ends a folder)

void Записать(const QString& путь, const QByteArray& байты) {
    QDir().mkpath(QFileInfo(путь).absolutePath());
    QFile f(путь);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(байты);
}

Снимок Снять(const QString& папка) {
    Снимок с;
    QDirIterator it(папка, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString путь = it.next();
        const QString имя = QDir(папка).relativeFilePath(путь);
        if (it.fileInfo().isDir()) {
            с[имя + "/"] = {};
        } else {
            QFile f(путь);
            f.open(QIODevice::ReadOnly);
            с[имя] = f.readAll();
        }
    }
    return с;
}

QByteArray Байты(int n, char основа) {
    QByteArray b(n, 0);
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>(основа + i * 7 % 251);
    return b;
}

// A data folder with two groups of Cyrillic names, the support file, a hidden
// file and an empty folder.
void Сделать_папку_данных(const QString& папка, char основа = 'a') {
    Записать(папка + "/Support_file.rspdat", Байты(sizeof(тип_Запись_поддержки_каталога), основа));
    Записать(папка + "/Tabelnie_nomera.rspdat", Байты(100, основа));
    Записать(папка + "/Кассиры/202403.rspdat", Байты(300000, основа));
    Записать(папка + "/Кассиры/202403.izmdat", Байты(128, основа));
    Записать(папка + "/Склад № 2/202404.rspdat", Байты(5000, основа));
    Записать(папка + "/Склад № 2/.скрытый", "x");
    QDir().mkpath(папка + "/Пустая");
}

// Writes a zip with the given entries (name -> bytes); flags for the names.
struct Запись_zip {
    std::string имя;
    QByteArray байты;
    zip_flags_t флаги = ZIP_FL_ENC_UTF_8;
    bool ссылка = false;
};

void Сделать_zip(const QString& путь, const std::vector<Запись_zip>& записи) {
    int код = 0;
    zip_t* za = zip_open(QFile::encodeName(путь).constData(), ZIP_CREATE | ZIP_TRUNCATE, &код);
    ASSERT_NE(za, nullptr);
    for (const auto& з : записи) {
        auto* буфер = new QByteArray(з.байты);
        zip_source_t* src = zip_source_buffer(za, буфер->constData(), static_cast<zip_uint64_t>(буфер->size()), 0);
        const zip_int64_t i = zip_file_add(za, з.имя.c_str(), src, з.флаги);
        ASSERT_GE(i, 0) << з.имя;
        if (з.ссылка)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

const std::string ОСНОВА = "Korvan_Lab/Korvan_Scheduler_059_Vesk/";

class Archive : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        корень = QString::fromStdString(home()) + "/volume";
        QDir().mkpath(корень);
        данные = QString::fromStdString(data_home()) + "/Korvan_Lab/Korvan_Scheduler_059_Vesk";
    }
    void TearDown() override {
        Установить_наблюдателя_восстановления(nullptr);
        Разрешить_обмен_папок(true);
        KorvanTest::TearDown();
    }
    std::string архив() const { return Имя_архивного_файла_тома(корень.toStdString()); }
    // A good archive of a data folder made elsewhere.
    void Хороший_архив(char основа) {
        const QString другая = QString::fromStdString(home()) + "/other/Korvan_Scheduler_059_Vesk";
        Сделать_папку_данных(другая, основа);
        ASSERT_TRUE(Архивировать_папку(другая.toStdString(), архив()).успех);
        QDir(QString::fromStdString(home()) + "/other").removeRecursively();
    }
    void Без_следов() const {
        EXPECT_FALSE(QFileInfo::exists(данные + ".restore-new"));
        EXPECT_FALSE(QFileInfo::exists(данные + ".restore-old"));
    }
    QString корень;
    QString данные;
};

}  // namespace

TEST_F(Archive, RoundTripIntoAnEmptyRootGivesIdenticalBytes) {
    Сделать_папку_данных(данные);
    const Снимок до = Снять(данные);
    const auto итог = Архивировать_папку(данные.toStdString(), архив());
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    EXPECT_EQ(итог.файл, корень.toStdString() + "/Korvan_Scheduler_059_Vesk.zip");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(архив()) + ".tmp"));

    ASSERT_TRUE(QDir(QString::fromStdString(data_home()) + "/Korvan_Lab").removeRecursively());
    const auto восстановление = Восстановить_папку(архив(), данные.toStdString());
    ASSERT_TRUE(восстановление.успех) << восстановление.ошибка;
    EXPECT_EQ(Снять(данные), до);
    EXPECT_TRUE(до.count("Пустая/"));
    EXPECT_TRUE(до.count("Склад № 2/.скрытый"));
    Без_следов();
}

TEST_F(Archive, RestoreReplacesAnExistingFolderWithOrWithoutTheOneStepSwap) {
    for (bool обмен : {true, false}) {
        Разрешить_обмен_папок(обмен);
        Хороший_архив('n');
        QDir(данные).removeRecursively();
        Сделать_папку_данных(данные, 'o');
        Записать(данные + "/лишний.txt", "old");
        ASSERT_TRUE(Восстановить_папку(архив(), данные.toStdString()).успех);
        const Снимок после = Снять(данные);
        EXPECT_FALSE(после.count("лишний.txt")) << обмен;
        EXPECT_EQ(после.at("Кассиры/202403.izmdat"), Байты(128, 'n')) << обмен;
        Без_следов();
    }
}

TEST_F(Archive, EntryPaths) {
    const std::pair<const char*, std::optional<std::string>> случаи[] = {
        {"Korvan_Lab/Korvan_Scheduler_059_Vesk/Кассиры/202403.rspdat", "Кассиры/202403.rspdat"},
        {"ProgramData\\Korvan_Lab\\Korvan_Scheduler_059_Vesk\\Support_file.rspdat", "Support_file.rspdat"},
        {"Korvan_Lab/Korvan_Scheduler_059_Vesk/Пустая/", "Пустая/"},
        {"Korvan_Lab/", ""},
        {"Korvan_Lab/Korvan_Scheduler_059_Vesk/", ""},
        {"../x", std::nullopt},
        {"/etc/x", std::nullopt},
        {"C:\\x", std::nullopt},
        {"C:\\Korvan_Lab\\Korvan_Scheduler_059_Vesk\\x", std::nullopt},
        {"/Korvan_Lab/Korvan_Scheduler_059_Vesk/x", std::nullopt},
        {"Korvan_Lab/Korvan_Scheduler_059_Vesk/../x", std::nullopt},
        {"Korvan_Lab/Korvan_Scheduler_059_Vesk/a/../../x", std::nullopt},
        {"Korvan_Lab/Korvan_Scheduler_059_Vesk//x", std::nullopt},
        {"Korvan_Lab/Other/x", std::nullopt},
        {"Korvan_Lab/x", std::nullopt},
        {"readme.txt", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [имя, ожидание] : случаи) EXPECT_EQ(Путь_записи_в_папке_данных(имя), ожидание) << имя;
}

TEST_F(Archive, HostileArchivesAreRefusedAndTheFolderStaysAsItWas) {
    Сделать_папку_данных(данные);
    const Снимок до = Снять(данные);
    const QByteArray поддержка = Байты(sizeof(тип_Запись_поддержки_каталога), 'z');
    const std::vector<Запись_zip> чужие = {
        {"../x", "evil"},
        {"/etc/x", "evil"},
        {"C:\\x", "evil"},
        {ОСНОВА + "ссылка", "/etc/passwd", ZIP_FL_ENC_UTF_8, true},
        {ОСНОВА + "../../x", "evil"},
    };
    for (const auto& чужая : чужие) {
        Сделать_zip(QString::fromStdString(архив()), {{ОСНОВА + "Support_file.rspdat", поддержка}, чужая});
        const auto итог = Восстановить_папку(архив(), данные.toStdString());
        EXPECT_FALSE(итог.успех) << чужая.имя;
        EXPECT_EQ(Снять(данные), до) << чужая.имя;
        Без_следов();
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home()) + "/x"));
}

TEST_F(Archive, DamagedArchivesLeaveTheOldFolder) {
    Сделать_папку_данных(данные);
    const Снимок до = Снять(данные);
    Хороший_архив('n');
    QFile f(QString::fromStdString(архив()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray целый = f.readAll();
    f.close();

    QByteArray испорченный = целый;
    for (int i = 200; i < 600; ++i) испорченный[i] = static_cast<char>(испорченный[i] ^ 0x5A);
    const QByteArray варианты[] = {целый.left(целый.size() / 2), испорченный, QByteArray("not a zip at all"),
                                   QByteArray()};
    for (const auto& вариант : варианты) {
        Записать(QString::fromStdString(архив()), вариант);
        EXPECT_FALSE(Восстановить_папку(архив(), данные.toStdString()).успех) << вариант.size();
        EXPECT_EQ(Снять(данные), до);
        Без_следов();
    }
    // An archive without a support file of the right size is not data of this program.
    Сделать_zip(QString::fromStdString(архив()), {{ОСНОВА + "Support_file.rspdat", "short"}});
    EXPECT_FALSE(Восстановить_папку(архив(), данные.toStdString()).успех);
    EXPECT_EQ(Снять(данные), до);
    Без_следов();
}

TEST_F(Archive, NamesWithoutTheUtf8FlagReadAsCodePage866) {
    // "Группа" in code page 866.
    const std::string группа = "\x83\xE0\xE3\xAF\xAF\xA0";
    EXPECT_EQ(Из_CP866(группа), "Группа");
    EXPECT_EQ(Из_CP866("abc\xF0\xF1"), "abcЁё");
    Сделать_zip(QString::fromStdString(архив()),
                {{ОСНОВА + "Support_file.rspdat", Байты(sizeof(тип_Запись_поддержки_каталога), 's')},
                 {"ProgramData\\" + std::string("Korvan_Lab\\Korvan_Scheduler_059_Vesk\\") + группа + "\\202401.izmdat",
                  "jj", ZIP_FL_ENC_CP437}});
    ASSERT_TRUE(Восстановить_папку(архив(), данные.toStdString()).успех);
    EXPECT_TRUE(QFileInfo::exists(данные + "/Группа/202401.izmdat"));
}

TEST_F(Archive, UnwritableVolumeFailsAndLeavesNoFile) {
    Сделать_папку_данных(данные);
    // A "volume" that is a plain file: nothing can be written below it.
    const QString файл = QString::fromStdString(home()) + "/not_a_folder";
    Записать(файл, "x");
    const auto итог = Архивировать_папку(данные.toStdString(), Имя_архивного_файла_тома(файл.toStdString()));
    EXPECT_FALSE(итог.успех);
    EXPECT_FALSE(Архивировать_папку((данные + "/missing").toStdString(), архив()).успех);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(архив())));
}

TEST_F(Archive, AFailedArchiveKeepsThePreviousOne) {
    Сделать_папку_данных(данные);
    ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив()).успех);
    QFile f(QString::fromStdString(архив()));
    f.open(QIODevice::ReadOnly);
    const QByteArray прежний = f.readAll();
    f.close();
    // A file that cannot be read makes the new archive fail.
    Записать(данные + "/Кассиры/нечитаемый", "x");
    ASSERT_EQ(::chmod(QFile::encodeName(данные + "/Кассиры/нечитаемый").constData(), 0), 0);
    if (::geteuid() == 0) {
        // root reads anything: a folder in place of the archive's temporary file stops it instead.
        QDir().mkpath(QString::fromStdString(архив()) + ".tmp/x");
    }
    EXPECT_FALSE(Архивировать_папку(данные.toStdString(), архив()).успех);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), прежний);
}

TEST_F(Archive, NameCheckAcceptsOnlyTheArchiveAtAVolumeRoot) {
    const std::vector<std::string> корни = {"/", "/mnt/d", "/media/user/FLASH"};
    EXPECT_TRUE(Имя_архива_для_восстановления_верно("/mnt/d/Korvan_Scheduler_059_Vesk.zip", корни));
    EXPECT_TRUE(Имя_архива_для_восстановления_верно("/Korvan_Scheduler_059_Vesk.zip", корни));
    EXPECT_TRUE(Имя_архива_для_восстановления_верно("/media/user/FLASH/Korvan_Scheduler_059_Vesk.zip", корни));
    EXPECT_FALSE(Имя_архива_для_восстановления_верно("/mnt/d/sub/Korvan_Scheduler_059_Vesk.zip", корни));
    EXPECT_FALSE(Имя_архива_для_восстановления_верно("/mnt/d/Korvan_Scheduler_059_Vesk (1).zip", корни));
    EXPECT_FALSE(Имя_архива_для_восстановления_верно("/mnt/d/korvan_scheduler_059_vesk.zip", корни));
    EXPECT_FALSE(Имя_архива_для_восстановления_верно("/mnt/d/Korvan_Scheduler_059_Vesk.zip.tmp", корни));
}

TEST_F(Archive, VolumeListIsInjectable) {
    Установить_источник_томов([] {
        return Тома_для_архивирования{{{"/", ""}, {"/data", "Данные"}}, {}};
    });
    EXPECT_EQ(Список_несъемных_дисков().size(), 2u);
    EXPECT_TRUE(Список_съемных_дисков().empty());
    Установить_источник_томов(nullptr);
}

// The program killed at each stage of a restore: the next start finds the
// old or the new folder whole.
TEST_F(Archive, KilledRestoreLeavesOneWholeFolder) {
    ::testing::FLAGS_gtest_death_test_style = "fast";
    struct Случай {
        const char* этап;
        bool обмен;
        char ожидание;  // 'o' old, 'n' new
    };
    const Случай случаи[] = {{"извлечено", true, 'o'}, {"заменено", true, 'n'},
                             {"извлечено", false, 'o'}, {"отложено", false, 'o'}, {"заменено", false, 'n'}};
    for (const auto& с : случаи) {
        Разрешить_обмен_папок(с.обмен);
        Хороший_архив('n');
        QDir(данные).removeRecursively();
        Сделать_папку_данных(данные, 'o');
        const std::string этап = с.этап;
        EXPECT_EXIT(
            {
                Установить_наблюдателя_восстановления([этап](const std::string& э) {
                    if (э == этап) ::_exit(7);
                });
                Восстановить_папку(архив(), данные.toStdString());
                ::_exit(0);
            },
            ::testing::ExitedWithCode(7), "")
            << с.этап;
        Завершить_прерванное_восстановление(данные.toStdString());
        Снимок ожидаемый;
        {
            const QString эталон = QString::fromStdString(home()) + "/expected";
            Сделать_папку_данных(эталон, с.ожидание);
            ожидаемый = Снять(эталон);
            QDir(эталон).removeRecursively();
        }
        EXPECT_EQ(Снять(данные), ожидаемый) << с.этап << " " << с.обмен;
        Без_следов();
    }
}
