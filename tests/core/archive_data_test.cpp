#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <pwd.h>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include "core/backup/entries.h"
#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/restore_finish.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/write.h"
#include "core/data_folder.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/support_record.h"
#include "platform/cp1251.h"
#include "support/test_env.h"

namespace {

using Снимок = std::map<QString, QByteArray>;  // relative path -> bytes ("/" ends a folder)

void Записать(const QString& путь, const QByteArray& байты) {
    QDir().mkpath(QFileInfo(путь).absolutePath());
    QFile f(путь);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(байты);
}


QByteArray Байты(int n, char основа) {
    QByteArray b(n, 0);
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>(основа + i * 7 % 251);
    return b;
}

// Writes a zip with the given entries (name -> bytes); flags for the names.
struct Запись_zip {
    std::string имя;
    QByteArray байты;
    zip_flags_t флаги = ZIP_FL_ENC_UTF_8;
    bool ссылка = false;
    unsigned тип_файла = 0;  // a Unix file type stored for the entry (S_IFIFO, ...)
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
        if (з.ссылка || з.тип_файла)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>((з.ссылка ? S_IFLNK : з.тип_файла) | 0777)
                                                 << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

const std::string ОСНОВА = "Korvan_Lab/Korvan_Scheduler_059_Vesk/";

// ---- Zip files written here byte by byte: entries of zeros far larger than
// the file (each MiB of zeros is compressed once and its raw deflate blocks
// repeated), whose declared sizes may lie.
struct Сжатые_нули {
    QByteArray сжатые;  // raw deflate
    std::uint32_t crc = 0;
    std::uint64_t размер = 0;
};

Сжатые_нули Нули_мебибайтами(std::uint64_t мебибайт) {
    constexpr std::size_t МИБ = 1 << 20;
    static QByteArray блок;
    static uLong crc_блока = 0;
    if (блок.isEmpty()) {
        std::vector<unsigned char> нули(МИБ, 0), выход(1 << 16);
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        z.next_in = нули.data();
        z.avail_in = static_cast<uInt>(нули.size());
        do {
            z.next_out = выход.data();
            z.avail_out = static_cast<uInt>(выход.size());
            // A full flush ends the blocks with no reference back: they can be repeated.
            deflate(&z, Z_FULL_FLUSH);
            блок.append(reinterpret_cast<const char*>(выход.data()), static_cast<qsizetype>(выход.size() - z.avail_out));
        } while (z.avail_out == 0);
        deflateEnd(&z);
        crc_блока = crc32(0, нули.data(), static_cast<uInt>(нули.size()));
    }
    Сжатые_нули н;
    н.сжатые.reserve(static_cast<qsizetype>(блок.size() * мебибайт + 2));
    uLong crc = 0;
    for (std::uint64_t i = 0; i < мебибайт; ++i) {
        н.сжатые += блок;
        crc = crc32_combine(crc, crc_блока, МИБ);
    }
    н.сжатые += QByteArray("\x03\x00", 2);  // the last, empty block
    н.crc = static_cast<std::uint32_t>(crc);
    н.размер = мебибайт * МИБ;
    return н;
}

// One entry as it lies in the file: the name's bytes, the data as stored
// (compressed or not), the sizes and CRC-32 it declares, the "made by" system
// (3 Unix, 0 MS-DOS), the UTF-8 flag and the extra field; `с_описателем`: as
// bsdtar writes a file, its local header has the flag of a data descriptor
// (bit 3), no CRC and no compressed size, and the descriptor with its
// signature follows the data (the central directory holds the real values).
struct Запись_байтами {
    QByteArray имя;
    QByteArray данные;
    std::uint16_t метод = 0;  // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint32_t размер = 0;  // declared, unpacked
    int система = 3;
    bool utf8 = true;
    QByteArray поле;
    bool с_описателем = false;
};

void Записать_zip_байтами(const QString& путь, const std::vector<Запись_байтами>& записи) {
    QByteArray файл, каталог;
    auto u16 = [](QByteArray& b, std::uint32_t v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto u32 = [&](QByteArray& b, std::uint32_t v) {
        u16(b, v & 0xFFFF);
        u16(b, v >> 16);
    };
    for (const auto& з : записи) {
        const auto смещение = static_cast<std::uint32_t>(файл.size());
        auto заголовок = [&](QByteArray& b, bool местный) {
            const bool после_данных = местный && з.с_описателем;
            u16(b, 20);  // version needed
            u16(b, (з.utf8 ? 0x0800 : 0) | (з.с_описателем ? 0x0008 : 0));
            u16(b, з.метод);
            u16(b, 0);
            u16(b, 0x21);
            u32(b, после_данных ? 0 : з.crc);
            u32(b, после_данных ? 0 : static_cast<std::uint32_t>(з.данные.size()));
            u32(b, з.размер);
            u16(b, static_cast<std::uint32_t>(з.имя.size()));
            u16(b, static_cast<std::uint32_t>(з.поле.size()));
        };
        u32(файл, 0x04034b50);
        заголовок(файл, true);
        файл += з.имя + з.поле + з.данные;
        if (з.с_описателем) {
            u32(файл, 0x08074b50);
            u32(файл, з.crc);
            u32(файл, static_cast<std::uint32_t>(з.данные.size()));
            u32(файл, з.размер);
        }
        u32(каталог, 0x02014b50);
        u16(каталог, (static_cast<std::uint32_t>(з.система) << 8) | 20);
        заголовок(каталог, false);
        for (int i = 0; i < 3; ++i) u16(каталог, 0);  // comment, disk, internal attributes
        const bool папка = з.имя.endsWith('/');
        u32(каталог, з.система == 3 ? static_cast<std::uint32_t>(папка ? S_IFDIR | 0755 : S_IFREG | 0644) << 16
                                     : (папка ? 0x10u : 0x20u));
        u32(каталог, смещение);
        каталог += з.имя + з.поле;
    }
    const auto начало_каталога = static_cast<std::uint32_t>(файл.size());
    файл += каталог;
    u32(файл, 0x06054b50);
    u16(файл, 0);
    u16(файл, 0);
    u16(файл, static_cast<std::uint32_t>(записи.size()));
    u16(файл, static_cast<std::uint32_t>(записи.size()));
    u32(файл, static_cast<std::uint32_t>(каталог.size()));
    u32(файл, начало_каталога);
    u16(файл, 0);
    Записать(путь, файл);
}

std::uint32_t CRC(const QByteArray& байты) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(байты.constData()), static_cast<uInt>(байты.size())));
}

// Zeros whose declared size may lie.
struct Сырая_запись {
    std::string имя;
    const Сжатые_нули* данные;
    std::uint32_t заявленный_размер;
};

void Записать_сырой_zip(const QString& путь, const std::vector<Сырая_запись>& записи) {
    std::vector<Запись_байтами> байтами;
    for (const auto& з : записи)
        байтами.push_back({.имя = QByteArray::fromStdString(з.имя),
                           .данные = з.данные->сжатые,
                           .метод = 8,
                           .crc = з.данные->crc,
                           .размер = з.заявленный_размер});
    Записать_zip_байтами(путь, байтами);
}

// A stored entry as a zip tool writes it: the name's bytes, the "made by"
// system, the UTF-8 flag, the extra field; its CRC-32 may be another than the bytes'.
Запись_байтами Запись_имени(QByteArray имя, QByteArray байты, int система, bool utf8 = false, QByteArray поле = {},
                            std::optional<std::uint32_t> crc = std::nullopt) {
    const auto размер = static_cast<std::uint32_t>(байты.size());
    const std::uint32_t с = crc.value_or(CRC(байты));
    return {std::move(имя), std::move(байты), 0, с, размер, система, utf8, std::move(поле)};
}

// The bytes deflated as a zip entry holds them (raw deflate).
QByteArray Сжать(const QByteArray& байты) {
    std::vector<unsigned char> выход(compressBound(static_cast<uLong>(байты.size())) + 64);
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(байты.constData()));
    z.avail_in = static_cast<uInt>(байты.size());
    z.next_out = выход.data();
    z.avail_out = static_cast<uInt>(выход.size());
    deflate(&z, Z_FINISH);
    const auto размер = static_cast<qsizetype>(выход.size() - z.avail_out);
    deflateEnd(&z);
    return QByteArray(reinterpret_cast<const char*>(выход.data()), размер);
}

// Info-ZIP's Unicode path field: version 1, the CRC-32 of the stored name, the UTF-8 name.
QByteArray Поле_имени_в_юникоде(const QByteArray& хранимое, const QByteArray& utf8,
                                 std::optional<std::uint32_t> crc = std::nullopt) {
    QByteArray поле;
    auto u16 = [&](std::uint32_t v) { поле.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    u16(0x7075);
    u16(static_cast<std::uint32_t>(5 + utf8.size()));
    поле.append(char(1));
    const std::uint32_t с = crc.value_or(CRC(хранимое));
    u16(с & 0xFFFF);
    u16(с >> 16);
    return поле + utf8;
}

// Code page 866, as a Russian Windows writes names without the UTF-8 flag.
QByteArray В_CP866(const QString& текст) {
    QByteArray b;
    for (const char32_t c : текст.toUcs4()) {
        if (c < 0x80) b.append(char(c));
        else if (c >= U'А' && c <= U'п') b.append(char(0x80 + (c - U'А')));
        else if (c >= U'р' && c <= U'я') b.append(char(0xE0 + (c - U'р')));
        else if (c == U'Ё') b.append(char(0xF0));
        else if (c == U'ё') b.append(char(0xF1));
        else if (c == U'№') b.append(char(0xFC));
        else b.append('?');
    }
    return b;
}

// Code page 1251, as a Windows program's own names would be stored.
QByteArray В_CP1251(const QString& текст) {
    return QByteArray::fromStdString(platform::cp1251::encode(текст.toStdString()).value_or("?"));
}

// KOI8-R, as an old Unix system's zip tools write names.
QByteArray В_KOI8R(const QString& текст) {
    static const QString буквы = QString::fromUtf8("юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ");
    QByteArray b;
    for (const QChar c : текст) {
        if (c.unicode() < 0x80) b.append(char(c.unicode()));
        else if (буквы.contains(c)) b.append(char(0xC0 + буквы.indexOf(c)));
        else if (c == QChar(u'ё')) b.append(char(0xA3));
        else if (c == QChar(u'Ё')) b.append(char(0xB3));
        else b.append('?');
    }
    return b;
}

// ISO 8859-5: Cyrillic in a code page none of the Russian zip tools writes.
QByteArray В_ISO8859_5(const QString& текст) {
    QByteArray b;
    for (const QChar c : текст) {
        if (c.unicode() < 0x80) b.append(char(c.unicode()));
        else if (c >= QChar(u'А') && c <= QChar(u'я')) b.append(char(0xB0 + (c.unicode() - u'А')));
        else if (c == QChar(u'№')) b.append(char(0xF0));
        else b.append('?');
    }
    return b;
}

// Renames a group of a data folder: its folder and its name in the support file.
void Переименовать_группу(const QString& папка, int номер, const QString& новое) {
    QFile f(папка + "/Support_file.rspdat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray байты = f.readAll();
    f.close();
    ASSERT_EQ(байты.size(), static_cast<qsizetype>(sizeof(тип_Запись_поддержки_каталога)));
    auto* п = reinterpret_cast<тип_Запись_поддержки_каталога*>(байты.data());
    const QString старое = QString::fromStdString(п->Названия_групп[номер].str());
    const bool текущая = п->Название_текущей_группы.str() == старое.toStdString();
    п->Названия_групп[номер].assign(новое.toStdString());
    if (текущая) п->Название_текущей_группы = п->Названия_групп[номер];
    ASSERT_TRUE(QDir(папка).rename(старое, новое));
    Записать(папка + "/Support_file.rspdat", байты);
}

class Archive : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        корень = QString::fromStdString(home()) + "/volume";
        QDir().mkpath(корень);
        данные = QString::fromStdString(data_home()) + "/Korvan_Lab/Korvan_Scheduler_059_Vesk";
        настройки.проверка_модуля = Проверка_файлов_графика_52();
    }
    std::string архив() const { return Имя_архивного_файла_тома(корень.toStdString()); }
    // What stands beside the archive at a temporary name of its ("<archive>.tmp…").
    QStringList Временные_файлы() const {
        return QDir(корень).entryList({"Korvan_Scheduler_059_Vesk.zip.tmp*"},
                                      QDir::AllEntries | QDir::System | QDir::Hidden, QDir::Name);
    }
    // A good archive of a data folder made elsewhere.
    void Хороший_архив(char основа) {
        const QString другая = QString::fromStdString(home()) + "/other/Korvan_Scheduler_059_Vesk";
        Сделать_папку_данных(другая, основа);
        ASSERT_TRUE(Архивировать_папку(другая.toStdString(), архив(), настройки).успех);
        QDir(QString::fromStdString(home()) + "/other").removeRecursively();
    }
    // Nothing stands at the restore's names once the old data a restore left
    // (`итог`) are removed, as the restore window removes them after telling
    // the planner.
    void Без_следов(const Итог_работы_с_архивом& итог = {}) const {
        Убрать_прежние_данные(итог.прежние_данные);
        EXPECT_FALSE(QFileInfo::exists(данные + ".restore-new"));
        EXPECT_FALSE(QFileInfo::exists(данные + ".restore-old"));
    }
    QString корень;
    QString данные;
    Настройки_архива настройки;
};

}  // namespace

TEST_F(Archive, RoundTripIntoAnEmptyRootGivesIdenticalBytes) {
    Сделать_папку_данных(данные);
    const Снимок до = Снимок_папки(данные);
    const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    EXPECT_EQ(итог.файл, корень.toStdString() + "/Korvan_Scheduler_059_Vesk.zip");
    EXPECT_TRUE(Временные_файлы().isEmpty()) << Временные_файлы().join(' ').toStdString();

    ASSERT_TRUE(QDir(QString::fromStdString(data_home()) + "/Korvan_Lab").removeRecursively());
    const auto восстановление = Восстановить_папку(архив(), данные.toStdString(), настройки);
    ASSERT_TRUE(восстановление.успех) << восстановление.ошибка;
    EXPECT_EQ(Снимок_папки(данные), до);
    EXPECT_TRUE(до.count("Пустая/"));
    EXPECT_TRUE(до.count("Склад № 2/.скрытый"));
    Без_следов();
}

// The restore ends once the restored copy stands at the data folder's name:
// the old data are left beside it under the old data's name (after the
// one-step swap too), named in the result, until their removal.
TEST_F(Archive, RestoreReplacesAnExistingFolderWithOrWithoutTheOneStepSwap) {
    for (bool обмен : {true, false}) {
        настройки.обмен_папок = обмен;
        Хороший_архив('n');
        QDir(данные).removeRecursively();
        Сделать_папку_данных(данные, 'o');
        Записать(данные + "/лишний.txt", "old");
        const Снимок старые = Снимок_папки(данные);
        const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        const Снимок после = Снимок_папки(данные);
        EXPECT_FALSE(после.count("лишний.txt")) << обмен;
        EXPECT_EQ(после.at("Кассиры/202403.izmdat"), QByteArray(128, 'n')) << обмен;
        EXPECT_EQ(итог.прежние_данные, (данные + ".restore-old").toStdString());
        EXPECT_FALSE(Есть_на_диске(данные + ".restore-new")) << обмен;
        EXPECT_EQ(Снимок_папки(QString::fromStdString(итог.прежние_данные)), старые) << обмен;
        Без_следов(итог);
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
    const Снимок до = Снимок_папки(данные);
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
        const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
        EXPECT_FALSE(итог.успех) << чужая.имя;
        EXPECT_EQ(Снимок_папки(данные), до) << чужая.имя;
        Без_следов();
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home()) + "/x"));
}

TEST_F(Archive, DamagedArchivesLeaveTheOldFolder) {
    Сделать_папку_данных(данные);
    const Снимок до = Снимок_папки(данные);
    Хороший_архив('n');
    QFile f(QString::fromStdString(архив()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray целый = f.readAll();
    f.close();

    QByteArray испорченный = целый;
    for (int i = 200; i < 600; ++i) испорченный[i] = static_cast<char>(испорченный[i] ^ 0x5A);
    const QByteArray варианты[] = {целый.left(целый.size() / 2), испорченный, QByteArray("not a zip at all"),
                                   QByteArray()};
    // The reason is told in Russian: never one of the zip library's English texts.
    std::vector<std::string> английские;
    for (int код = 1; код <= 40; ++код) {
        zip_error_t e;
        zip_error_init_with_code(&e, код);
        английские.push_back(zip_error_strerror(&e));
        zip_error_fini(&e);
    }
    auto по_русски = [&](const std::string& причина) {
        for (const auto& текст : английские)
            if (причина.find(текст) != std::string::npos) return ::testing::AssertionFailure() << причина;
        return ::testing::AssertionSuccess();
    };
    for (const auto& вариант : варианты) {
        Записать(QString::fromStdString(архив()), вариант);
        const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
        EXPECT_FALSE(итог.успех) << вариант.size();
        EXPECT_TRUE(по_русски(итог.ошибка));
        EXPECT_EQ(Снимок_папки(данные), до);
        Без_следов();
    }
    Записать(QString::fromStdString(архив()), "not a zip at all");
    EXPECT_EQ(Восстановить_папку(архив(), данные.toStdString(), настройки).ошибка,
              "архив " + архив() + " не открывается: файл не является zip-архивом");
    // An entry whose bytes do not give its CRC-32.
    Записать_zip_байтами(QString::fromStdString(архив()),
                           {Запись_имени(QByteArray::fromStdString(ОСНОВА) + "Support_file.rspdat",
                                         Байты(sizeof(тип_Запись_поддержки_каталога), 's'), 3, true, {}, 0x12345678u)});
    const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
    EXPECT_FALSE(итог.успех);
    EXPECT_EQ(итог.ошибка, "файл Support_file.rspdat в архиве поврежден: ошибка контрольной суммы (CRC)");
    EXPECT_EQ(Снимок_папки(данные), до);
    Без_следов();
    // An archive without a support file of the right size is not data of this program.
    Сделать_zip(QString::fromStdString(архив()), {{ОСНОВА + "Support_file.rspdat", "short"}});
    EXPECT_FALSE(Восстановить_папку(архив(), данные.toStdString(), настройки).успех);
    EXPECT_EQ(Снимок_папки(данные), до);
    Без_следов();
}

// Names without the UTF-8 flag: taken from Info-ZIP's Unicode path field when
// it matches the stored name, as a Unix system's own UTF-8 bytes (the
// desktop's zip tool), or else in the code page, 866, 1251 or KOI8-R, under
// which the group folders bear the group names of the archive's own support
// file; names in no such code page refuse the archive.
TEST_F(Archive, NamesAreReadInTheEncodingTheArchiveShowsOtherwiseRefused) {
    Сделать_папку_данных(данные, 'o');
    const Снимок до = Снимок_папки(данные);
    using Имя_записи = std::function<Запись_байтами(const QString& имя, const QByteArray& байты)>;
    using Кодировщик = QByteArray (*)(const QString&);
    auto без_поля = [](Кодировщик к, int система = 0) -> Имя_записи {
        return [к, система](const QString& и, const QByteArray& б) { return Запись_имени(к(и), б, система); };
    };
    struct Случай {
        const char* что;
        Имя_записи запись;
        bool восстановлен;
        std::vector<std::pair<int, QString>> группы = {};  // groups renamed first
    };
    const Случай случаи[] = {
        {"the desktop's zip tool: a Unix system's UTF-8 names, no flag",
         [](const QString& и, const QByteArray& б) { return Запись_имени(и.toUtf8(), б, 3); }, true},
        {"Info-ZIP on Windows: code page 866 names with the Unicode path field",
         [](const QString& и, const QByteArray& б) {
             return Запись_имени(В_CP866(и), б, 0, false, Поле_имени_в_юникоде(В_CP866(и), и.toUtf8()));
         },
         true},
        {"names marked UTF-8", [](const QString& и, const QByteArray& б) { return Запись_имени(и.toUtf8(), б, 0, true); },
         true},
        {"a Russian Windows' zip tool: code page 866 names without the field", без_поля(В_CP866), true},
        {"code page 1251 names without the field", без_поля(В_CP1251), true},
        {"code page 1251 names in lower case, whose bytes are letters of 866 too", без_поля(В_CP1251), true,
         {{1, "база"}, {2, "касса"}}},
        {"KOI8-R names in upper case", без_поля(В_KOI8R), true, {{2, "СКЛАД 2"}}},
        {"KOI8-R names in lower case", без_поля(В_KOI8R, 3), true, {{2, "склад"}}},
        {"a Unicode path field whose CRC is not the stored name's: the field is left, the names are 1251",
         [](const QString& и, const QByteArray& б) {
             return Запись_имени(В_CP1251(и), б, 0, false, Поле_имени_в_юникоде(В_CP1251(и), и.toUtf8(), 12345));
         },
         true},
        {"a Unix system's names that are not UTF-8 but 866", без_поля(В_CP866, 3), true},
        {"ISO 8859-5 names: no code page gives the group names", без_поля(В_ISO8859_5), false},
        {"1251 names of groups the support file does not name", без_поля(В_CP1251), false, {{-1, "Склад"}}},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        const QString другая = QString::fromStdString(home()) + "/other";
        QDir(другая).removeRecursively();
        Сделать_папку_данных(другая, 'n');
        for (const auto& [номер, имя] : с.группы) {
            if (номер > 0) {
                Переименовать_группу(другая, номер, имя);
            } else {
                // The folder alone is renamed: the support file names another group.
                ASSERT_TRUE(QDir(другая).rename("Склад № 2", имя));
            }
        }
        Снимок ожидаемый = Снимок_папки(другая);
        ожидаемый.erase("Пустая/");  // no entry of these archives
        std::vector<Запись_байтами> записи;
        for (const auto& [путь, байты] : ожидаемый)
            if (!путь.endsWith('/')) записи.push_back(с.запись(QString::fromStdString(ОСНОВА) + путь, байты));
        Записать_zip_байтами(QString::fromStdString(архив()), записи);
        const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
        Без_следов(итог);
        if (с.восстановлен) {
            ASSERT_TRUE(итог.успех) << итог.ошибка;
            EXPECT_EQ(Снимок_папки(данные), ожидаемый);
            QDir(данные).removeRecursively();
            Сделать_папку_данных(данные, 'o');
            continue;
        }
        EXPECT_FALSE(итог.успех);
        EXPECT_EQ(итог.ошибка.rfind("имена файлов в архиве в неизвестной кодировке (", 0), 0u) << итог.ошибка;
        EXPECT_EQ(Снимок_папки(данные), до);
    }
}

// An archive written as bsdtar writes one (`bsdtar --format zip`): each
// file's local header has the flag of a data descriptor, no CRC and no
// compressed size, the data deflated, then the descriptor with its signature;
// the central directory holds the real values. libzip's consistency check
// refuses such an archive. It is restored whole, every entry checked against
// the directory's size and CRC as it is unpacked; one whose CRC (in its
// descriptor and the directory alike) is not its bytes' refuses it as damaged.
TEST_F(Archive, AnArchiveWithDataDescriptorsIsRestoredAndOneWithAWrongCrcRefused) {
    Сделать_папку_данных(данные, 'o');
    const Снимок до = Снимок_папки(данные);
    const QString другая = QString::fromStdString(home()) + "/other";
    Сделать_папку_данных(другая, 'n');
    const Снимок ожидаемый = Снимок_папки(другая);
    const QByteArray основа = QByteArray::fromStdString(ОСНОВА);
    const QString неверный = "Кассиры/202404.rspdat";
    for (const bool верный_crc : {false, true}) {
        SCOPED_TRACE(верный_crc ? "right CRCs" : "a wrong CRC");
        std::vector<Запись_байтами> записи = {Запись_имени("Korvan_Lab/", {}, 3, true),
                                              Запись_имени(основа, {}, 3, true)};
        for (const auto& [путь, байты] : ожидаемый) {
            if (путь.endsWith('/')) {
                записи.push_back(Запись_имени(основа + путь.toUtf8(), {}, 3, true));
                continue;
            }
            Запись_байтами з = Запись_имени(основа + путь.toUtf8(), Сжать(байты), 3, true);
            з.метод = 8;
            з.crc = CRC(байты) ^ (!верный_crc && путь == неверный ? 1u : 0u);
            з.размер = static_cast<std::uint32_t>(байты.size());
            з.с_описателем = true;
            записи.push_back(std::move(з));
        }
        Записать_zip_байтами(QString::fromStdString(архив()), записи);
        int код = 0;
        EXPECT_EQ(zip_open(архив().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &код), nullptr);
        EXPECT_EQ(код, ZIP_ER_INCONS);
        const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
        if (верный_crc) {
            ASSERT_TRUE(итог.успех) << итог.ошибка;
            EXPECT_EQ(Снимок_папки(данные), ожидаемый);
        } else {
            EXPECT_FALSE(итог.успех);
            EXPECT_EQ(итог.ошибка,
                      "файл " + неверный.toStdString() + " в архиве поврежден: ошибка контрольной суммы (CRC)");
            EXPECT_EQ(Снимок_папки(данные), до);
        }
        Без_следов(итог);
    }
}

// Two entries for one place: named, never read as "already exists", and the
// later never silently replaces the earlier.
TEST_F(Archive, TwoEntriesOfOneNameAreRefusedNamingIt) {
    Сделать_папку_данных(данные);
    const Снимок до = Снимок_папки(данные);
    const QString другая = QString::fromStdString(home()) + "/other";
    Сделать_папку_данных(другая, 'n');
    const QByteArray поддержка = Снимок_папки(другая).at("Support_file.rspdat");
    const QByteArray основа = QByteArray::fromStdString(ОСНОВА);
    const struct {
        const char* что;
        QByteArray второе_имя;
    } случаи[] = {
        {"the same name twice", основа + "Support_file.rspdat"},
        {"backslashes for slashes", "Korvan_Lab\\Korvan_Scheduler_059_Vesk\\Support_file.rspdat"},
        {"another folder before Korvan_Lab", "ProgramData/" + основа + "Support_file.rspdat"},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        std::vector<Запись_байтами> записи;
        for (const auto& [путь, байты] : Снимок_папки(другая))
            if (!путь.endsWith('/')) записи.push_back(Запись_имени(основа + путь.toUtf8(), байты, 3, true));
        записи.push_back(Запись_имени(с.второе_имя, поддержка, 3, true));
        Записать_zip_байтами(QString::fromStdString(архив()), записи);
        const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
        EXPECT_FALSE(итог.успех);
        EXPECT_EQ(итог.ошибка, "в архиве несколько записей с одним именем: Support_file.rspdat");
        EXPECT_EQ(Снимок_папки(данные), до);
        Без_следов();
    }
}

TEST_F(Archive, UnwritableVolumeFailsAndLeavesNoFile) {
    Сделать_папку_данных(данные);
    // A "volume" that is a plain file: nothing can be written below it.
    const QString файл = QString::fromStdString(home()) + "/not_a_folder";
    Записать(файл, "x");
    const auto итог = Архивировать_папку(данные.toStdString(), Имя_архивного_файла_тома(файл.toStdString()), настройки);
    EXPECT_FALSE(итог.успех);
    EXPECT_FALSE(Архивировать_папку((данные + "/missing").toStdString(), архив(), настройки).успех);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(архив())));
}

TEST_F(Archive, AFailedArchiveKeepsThePreviousOne) {
    Сделать_папку_данных(данные);
    ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив(), настройки).успех);
    QFile f(QString::fromStdString(архив()));
    f.open(QIODevice::ReadOnly);
    const QByteArray прежний = f.readAll();
    f.close();
    // A FIFO under a name the program reads makes the new archive fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(данные + "/Кассиры/канал").constData(), 0644), 0);
    EXPECT_FALSE(Архивировать_папку(данные.toStdString(), архив(), настройки).успех);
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
    настройки.источник_томов = [] {
        return Тома_для_архивирования{{{"/", "", {}}, {"/data", "Данные", {}}}, {}};
    };
    EXPECT_EQ(Список_несъемных_дисков(настройки).size(), 2u);
    EXPECT_TRUE(Список_съемных_дисков(настройки).empty());
}

// The program killed at each stage of a restore: the next start finds the
// old or the new folder whole, whether the data folder was a real folder, a
// link to one or missing. Once the old data are moved aside the restore is
// finished from its complete copy (the old data, which may be half removed,
// are never put back; a link is never put back either, and what it led to
// stays as it was); it never starts on a fresh data set while a complete
// copy waits.
TEST_F(Archive, KilledRestoreLeavesOneWholeFolder) {
    ::testing::FLAGS_gtest_death_test_style = "fast";
    enum class Папка { Настоящая, Ссылка, Нет };
    struct Случай {
        const char* этап;
        bool обмен;
        Папка папка;
        char ожидание;  // 'o' old, 'n' new, 0 none
    };
    const Случай случаи[] = {{"извлечено", true, Папка::Настоящая, 'o'}, {"заменено", true, Папка::Настоящая, 'n'},
                             {"извлечено", false, Папка::Настоящая, 'o'}, {"отложено", false, Папка::Настоящая, 'n'},
                             {"заменено", false, Папка::Настоящая, 'n'},  {"извлечено", false, Папка::Ссылка, 'o'},
                             {"отложено", false, Папка::Ссылка, 'n'},     {"заменено", false, Папка::Ссылка, 'n'},
                             {"извлечено", true, Папка::Ссылка, 'o'},     {"заменено", true, Папка::Ссылка, 'n'},
                             {"извлечено", false, Папка::Нет, 'n'},
                             {"записано: Кассиры/202404.rspdat", false, Папка::Нет, 0}};
    const QString снаружи = QString::fromStdString(home()) + "/снаружи";
    for (const auto& с : случаи) {
        SCOPED_TRACE(std::string(с.этап) + (с.обмен ? " swap " : " renames ") + std::to_string(int(с.папка)));
        настройки.обмен_папок = с.обмен;
        Хороший_архив('n');
        QFile::remove(данные);
        QDir(данные).removeRecursively();
        QDir(снаружи).removeRecursively();
        if (с.папка == Папка::Ссылка) {
            Сделать_папку_данных(снаружи, 'o');
            ASSERT_TRUE(QFile::link(снаружи, данные));
        } else if (с.папка == Папка::Настоящая) {
            Сделать_папку_данных(данные, 'o');
        }
        const std::string этап = с.этап;
        EXPECT_EXIT(
            {
                настройки.наблюдатель_восстановления = [этап](const std::string& э) {
                    if (э == этап) ::_exit(7);
                };
                Восстановить_папку(архив(), данные.toStdString(), настройки);
                ::_exit(0);
            },
            ::testing::ExitedWithCode(7), "");
        Завершить_прерванное_восстановление(данные.toStdString(), настройки);
        Снимок ожидаемый;
        if (с.ожидание) {
            const QString эталон = QString::fromStdString(home()) + "/expected";
            Сделать_папку_данных(эталон, с.ожидание);
            ожидаемый = Снимок_папки(эталон);
            QDir(эталон).removeRecursively();
        }
        EXPECT_EQ(Снимок_папки(данные), ожидаемый);
        // A link left in place is still the link; a finished restore leaves a real folder.
        const QFileInfo папка(данные);
        EXPECT_EQ(папка.isSymLink(), с.папка == Папка::Ссылка && с.ожидание == 'o');
        if (с.папка == Папка::Ссылка) {
            Снимок старые;
            Сделать_папку_данных(QString::fromStdString(home()) + "/old", 'o');
            старые = Снимок_папки(QString::fromStdString(home()) + "/old");
            QDir(QString::fromStdString(home()) + "/old").removeRecursively();
            EXPECT_EQ(Снимок_папки(снаружи), старые);
        }
        Без_следов();
        EXPECT_FALSE(Есть_на_диске(данные + ".restore-part"));
    }
}

// A start that finds no data folder never makes the old data a restore left
// its data folder: they may be half removed. A complete restored copy takes
// its place; without one the old data are kept aside under a dated name and
// told, and the start makes its first data set.
TEST_F(Archive, AStartWithoutADataFolderNeverMakesTheOldDataTheDataFolder) {
    auto снимок = [&](char основа) {
        const QString эталон = QString::fromStdString(home()) + "/expected";
        Сделать_папку_данных(эталон, основа);
        const Снимок с = Снимок_папки(эталон);
        QDir(эталон).removeRecursively();
        return с;
    };
    for (const bool с_копией : {false, true}) {
        SCOPED_TRACE(с_копией);
        QDir(данные).removeRecursively();
        Сделать_папку_данных(данные + ".restore-old", 'o');
        if (с_копией) Сделать_папку_данных(данные + ".restore-new", 'n');
        const QString отложены = Имя_с_датой(данные + ".restore-old");
        const std::string текст = Завершить_прерванное_восстановление(данные.toStdString(), настройки);
        if (с_копией) {
            EXPECT_EQ(Снимок_папки(данные), снимок('n'));
            EXPECT_EQ(текст, "");
            EXPECT_FALSE(Есть_на_диске(отложены));
        } else {
            EXPECT_FALSE(Есть_на_диске(данные));
            EXPECT_EQ(Снимок_папки(отложены), снимок('o'));
            EXPECT_NE(текст.find(QDir::toNativeSeparators(отложены).toStdString()), std::string::npos) << текст;
            QDir(отложены).removeRecursively();
        }
        Без_следов();
    }
}

namespace {

template <typename T>
QByteArray Изменить_запись(const QByteArray& байты, const std::function<void(T&)>& изменение) {
    auto запись = std::make_unique<T>();
    std::memcpy(запись.get(), байты.constData(), sizeof(T));
    изменение(*запись);
    return QByteArray(reinterpret_cast<const char*>(запись.get()), sizeof(T));
}

}  // namespace

// Archives that are not data of this program, or that would fill the disk, are
// refused before the folders are swapped: the old folder stays byte for byte.
TEST_F(Archive, ArchivesThatAreNotTheProgramsDataAreRefused) {
    Сделать_папку_данных(данные, 'o');
    const Снимок до = Снимок_папки(данные);
    const QString другая = QString::fromStdString(home()) + "/other";
    Сделать_папку_данных(другая, 'n');
    const Снимок хороший = Снимок_папки(другая);
    // The good archive's files with the one at путь changed ("*": the support
    // file alone; "-" before a path: without that file), and more entries.
    auto архив_с = [&](const QString& путь, const QByteArray& байты, std::vector<Запись_zip> еще = {}) {
        std::vector<Запись_zip> записи;
        for (const auto& [п, б] : хороший) {
            if (п.endsWith('/')) continue;
            if (путь == "*" && п != "Support_file.rspdat") continue;
            if (путь == "-" + п) continue;
            записи.push_back({ОСНОВА + п.toStdString(), п == путь ? байты : б});
        }
        for (auto& з : еще) записи.push_back(std::move(з));
        Сделать_zip(QString::fromStdString(архив()), записи);
    };
    const auto с_записью = [&](std::string имя, QByteArray байты = "add\nКассиры\n") {
        return [&архив_с, имя, байты] { архив_с("", {}, {{ОСНОВА + имя, байты}}); };
    };
    const QByteArray поддержка = хороший.at("Support_file.rspdat");
    using Месяц = тип_Данные_группы_на_месяц;
    const Сжатые_нули три_гигабайта = Нули_мебибайтами(3 * 1024);
    const Сжатые_нули мебибайт = Нули_мебибайтами(1);

    struct Случай {
        const char* что;
        std::function<void()> сделать;
        const char* в_причине;
    };
    const Случай случаи[] = {
        {"support file of 0xFF bytes",
         [&] { архив_с("Support_file.rspdat", QByteArray(sizeof(тип_Запись_поддержки_каталога), '\xFF')); },
         "Support_file.rspdat"},
        {"support file of another version",
         [&] {
             архив_с("Support_file.rspdat", Изменить_запись<тип_Запись_поддержки_каталога>(
                                                поддержка, [](auto& п) { п.Версия_файлов_данных = 20180101; }));
         },
         "Версия_файлов_данных = 20180101"},
        {"only the support file", [&] { архив_с("*", {}); }, "Кассиры"},
        {"a month file of 3 GB",
         [&] {
             Записать_сырой_zip(QString::fromStdString(архив()),
                                {{ОСНОВА + "Кассиры/202403.rspdat", &три_гигабайта,
                                  static_cast<std::uint32_t>(три_гигабайта.размер)}});
         },
         "3221225472 байт"},
        {"a month file of 3 GB that declares the size of a month",
         [&] {
             Записать_сырой_zip(QString::fromStdString(архив()),
                                {{ОСНОВА + "Кассиры/202403.rspdat", &три_гигабайта, sizeof(Месяц)}});
         },
         "Кассиры/202403.rspdat"},
        {"many entries whose sum passes the bound",
         [&] {
             std::vector<Сырая_запись> записи;
             for (int i = 0; i < 1400; ++i)
                 записи.push_back({ОСНОВА + "Кассиры/" + std::to_string(100000 + i) + ".bin", &мебибайт,
                                   static_cast<std::uint32_t>(мебибайт.размер)});
             Записать_сырой_zip(QString::fromStdString(архив()), записи);
         },
         "больше, чем может быть данных программы"},
        {"a group-operation note", с_записью("Group_operation.pending"), "файл Group_operation.pending"},
        {"a group-operation note in other letters", с_записью("group_operation.PENDING"),
         "файл group_operation.PENDING"},
        {"a folder in the note's place", с_записью("Group_operation.pending/", {}), "папка Group_operation.pending"},
        {"a file in a folder in the note's place", с_записью("Group_operation.pending/x"),
         "папка Group_operation.pending"},
        {"the note of an operation that waits", с_записью("Group_operation.waiting-2"),
         "файл Group_operation.waiting-2"},
        {"no personnel-number file", [&] { архив_с("-Tabelnie_nomera.rspdat", {}); },
         "в архиве нет файла Tabelnie_nomera.rspdat"},
        {"a FIFO entry",
         [&] {
             std::vector<Запись_zip> записи;
             for (const auto& [п, б] : хороший)
                 if (!п.endsWith('/')) записи.push_back({ОСНОВА + п.toStdString(), б});
             записи.push_back({ОСНОВА + "Кассиры/канал", {}, ZIP_FL_ENC_UTF_8, false, S_IFIFO});
             Сделать_zip(QString::fromStdString(архив()), записи);
         },
         "FIFO"},
    };
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.что);
        с.сделать();
        const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
        EXPECT_FALSE(итог.успех);
        EXPECT_NE(итог.ошибка.find(с.в_причине), std::string::npos) << итог.ошибка;
        EXPECT_EQ(Снимок_папки(данные), до);
        Без_следов();
    }

    // A damaged file the program goes on with comes back as it is, and the
    // restore names it.
    const Случай поврежденные[] = {
        {"damaged month of the current group",
         [&] {
             архив_с("Кассиры/202404.rspdat", Изменить_запись<Месяц>(хороший.at("Кассиры/202404.rspdat"),
                                                                      [](Месяц& м) { м.Количество_смен = 9; }));
         },
         "Кассиры/202404.rspdat (Количество_смен = 9)"},
        {"damaged month of a second group",
         [&] {
             архив_с("Склад № 2/202404.rspdat",
                     Изменить_запись<Месяц>(хороший.at("Склад № 2/202404.rspdat"),
                                            [](Месяц& м) { м.Матрица_номеров_смен[1][3] = 7; }));
         },
         "Склад № 2/202404.rspdat (Матрица_номеров_смен[1][3] = 7)"},
        {"damaged five-two month",
         [&] {
             архив_с("Grafik_52/202405.rspdat",
                     Изменить_запись<тип_Данные_графика_пять_два>(
                         хороший.at("Grafik_52/202405.rspdat"),
                         [](auto& г) { г.Количество_сотрудников_графика_52 = 500; }));
         },
         "Grafik_52/202405.rspdat (Количество_сотрудников_графика_52 = 500)"},
        {"a personnel-number file of 5 bytes", [&] { архив_с("Tabelnie_nomera.rspdat", "12345"); },
         "Tabelnie_nomera.rspdat (размер 5 байт не кратен 4)"},
    };
    for (const auto& с : поврежденные) {
        SCOPED_TRACE(с.что);
        QDir(данные).removeRecursively();
        Сделать_папку_данных(данные, 'o');
        с.сделать();
        const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        EXPECT_NE(итог.замечание.find(с.в_причине), std::string::npos) << итог.замечание;
        Снимок ожидаемый = хороший;
        ожидаемый.erase("Пустая/");  // not an entry of this archive
        const Снимок после = Снимок_папки(данные);
        for (const auto& [путь, байты] : ожидаемый) {
            if (!QString::fromStdString(с.в_причине).startsWith(путь + " ("))
                EXPECT_EQ(после.count(путь) ? после.at(путь) : "missing", байты) << путь.toStdString();
        }
        EXPECT_EQ(после.size(), ожидаемый.size());
        Без_следов(итог);
    }

    // The same folder archived whole is restored byte for byte.
    архив_с("", {});
    const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    Снимок ожидаемый = хороший;
    ожидаемый.erase("Пустая/");  // not an entry of this archive
    Снимок после = Снимок_папки(данные);
    EXPECT_EQ(после, ожидаемый);
    Без_следов(итог);
}

// The steps that put data on the disk, as the archive and the restore take them.
struct Шаг_записи {
    std::string путь;
    Что_записать_на_диск что;
    bool operator==(const Шаг_записи&) const = default;
};

// Records every step the settings' disk writer is given (and what stood on
// the disk at that moment, through `посмотреть`) in place of the real one.
class Записи_на_диск {
public:
    explicit Записи_на_диск(Настройки_архива& настройки, std::function<void(const Шаг_записи&)> посмотреть = {})
        : настройки_(настройки) {
        настройки_.запись_на_диск = [this, посмотреть](const std::string& путь, Что_записать_на_диск что) {
            шаги.push_back({путь, что});
            if (посмотреть) посмотреть(шаги.back());
            return 0;
        };
    }
    ~Записи_на_диск() { настройки_.запись_на_диск = {}; }
    std::vector<Шаг_записи> шаги;

private:
    Настройки_архива& настройки_;
};

// The archive's file is on the disk before it takes the archive's name, and
// that name on the disk (its folder synced) before the planner hears of it.
TEST_F(Archive, TheArchiveIsSyncedBeforeItsRenameAndItsFolderAfter) {
    Сделать_папку_данных(данные);
    const QString имя = QString::fromStdString(архив());
    Записать(имя, "прежний архив");
    std::vector<std::pair<QStringList, QByteArray>> видно;  // the temporary files there, the archive's bytes
    Записи_на_диск записи(настройки, [&](const Шаг_записи&) {
        QFile f(имя);
        видно.push_back({Временные_файлы(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()});
    });
    const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    ASSERT_EQ(записи.шаги.size(), 2u);
    ASSERT_EQ(видно.size(), 2u);
    // The file synced: still under a temporary name of its own, the old archive in place.
    ASSERT_EQ(видно[0].first.size(), 1) << видно[0].first.join(' ').toStdString();
    EXPECT_TRUE(видно[0].first[0].startsWith("Korvan_Scheduler_059_Vesk.zip.tmp-")) << видно[0].first[0].toStdString();
    EXPECT_EQ(записи.шаги[0], (Шаг_записи{(корень + "/" + видно[0].first[0]).toStdString(), Что_записать_на_диск::Файл}));
    EXPECT_EQ(видно[0].second, QByteArray("прежний архив"));
    // The folder synced: the new archive in place, no temporary file.
    EXPECT_EQ(записи.шаги[1], (Шаг_записи{корень.toStdString(), Что_записать_на_диск::Папка}));
    EXPECT_TRUE(видно[1].first.isEmpty()) << видно[1].first.join(' ').toStdString();
    EXPECT_TRUE(видно[1].second.startsWith("PK\x03\x04"));
}

// A file that cannot be put on the disk is no archive: the old one stays, the
// reason is told.
TEST_F(Archive, AnArchiveThatCannotBeSyncedIsNotReportedMade) {
    Сделать_папку_данных(данные);
    const QString имя = QString::fromStdString(архив());
    Записать(имя, "прежний архив");
    настройки.запись_на_диск = [](const std::string&, Что_записать_на_диск что) {
        return что == Что_записать_на_диск::Файл ? EIO : 0;
    };
    const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
    EXPECT_FALSE(итог.успех);
    EXPECT_NE(итог.ошибка.find("ошибка ввода-вывода"), std::string::npos) << итог.ошибка;
    EXPECT_EQ(Байты_файла(архив()), QByteArray("прежний архив"));
    EXPECT_TRUE(Временные_файлы().isEmpty()) << Временные_файлы().join(' ').toStdString();
}

// Another writer's file put at the archive's former temporary name while an
// archive is written, once the folder is listed or while the archive's file
// is put on the disk: the backup made is the program's own (its entries are
// the data folder's), and the other file is left as it is.
TEST_F(Archive, AFileAnotherWriterPutsAtTheFormerTemporaryNameIsNeitherTheBackupNorRemoved) {
    Сделать_папку_данных(данные);
    const QString чужой = QString::fromStdString(архив()) + ".tmp";
    const QString проверка = QString::fromStdString(home()) + "/check/Korvan_Scheduler_059_Vesk";
    enum class Когда { Перечислено, Запись_на_диск };
    for (const Когда когда : {Когда::Перечислено, Когда::Запись_на_диск}) {
        SCOPED_TRACE(когда == Когда::Перечислено ? "once listed" : "at the file's sync");
        QFile::remove(чужой);
        QFile::remove(QString::fromStdString(архив()));
        QDir(QString::fromStdString(home()) + "/check").removeRecursively();
        auto подложить = [&] {
            QFile::remove(чужой);
            Записать(чужой, "чужой файл");
        };
        настройки.наблюдатель_архивирования = [&](const std::string& этап) {
            if (когда == Когда::Перечислено && этап == "перечислено") подложить();
        };
        настройки.запись_на_диск = [&](const std::string&, Что_записать_на_диск что) {
            if (когда == Когда::Запись_на_диск && что == Что_записать_на_диск::Файл) подложить();
            return 0;
        };
        const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        EXPECT_EQ(Байты_файла(чужой.toStdString()), QByteArray("чужой файл"));
        const auto восстановление = Восстановить_папку(архив(), проверка.toStdString(), настройки);
        ASSERT_TRUE(восстановление.успех) << восстановление.ошибка;
        EXPECT_EQ(Снимок_папки(проверка), Снимок_папки(данные));
    }
}

// What a cut-off archive left under a temporary name of its own beside the
// archive is cleared by the next archive: a file is removed, a folder kept
// aside under a dated name and told; another name is left as it is.
TEST_F(Archive, WhatACutOffArchiveLeftUnderItsOwnNameIsClearedAndAFolderKeptAside) {
    Сделать_папку_данных(данные);
    const QString начало = QString::fromStdString(архив()) + ".tmp-";
    Записать(начало + "a1B2c3", QByteArray("PK\x03\x04", 4) + QByteArray(500, 'z'));
    Записать(начало + "Zz9xY8/заметки.txt", "заметки");
    Записать(начало + "toolong1", "чужое");
    const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    const QStringList остались = Временные_файлы();
    ASSERT_EQ(остались.size(), 2) << остались.join(' ').toStdString();
    EXPECT_EQ(остались[1], "Korvan_Scheduler_059_Vesk.zip.tmp-toolong1");
    EXPECT_TRUE(остались[0].startsWith("Korvan_Scheduler_059_Vesk.zip.tmp-Zz9xY8.")) << остались[0].toStdString();
    EXPECT_EQ(Байты_файла((корень + "/" + остались[0] + "/заметки.txt").toStdString()), "заметки");
    EXPECT_EQ(итог.замечание, "На месте " + (начало + "Zz9xY8").toStdString() +
                                  " была папка, которую программа там не оставляла. Она сохранена под именем " +
                                  (корень + "/" + остались[0]).toStdString() + ".");
}

// Every restored file and folder is written before the one step that puts
// them all on the disk, and that step comes before the old folder is
// replaced; no file is synced on its own.
TEST_F(Archive, RestoredFilesAreWrittenToDiskInOneStepBeforeTheSwap) {
    Хороший_архив('n');
    Сделать_папку_данных(данные, 'o');
    std::set<std::string> записано;
    std::vector<std::string> этапы;
    настройки.наблюдатель_восстановления = [&](const std::string& этап) {
        if (этап.rfind("записано: ", 0) == 0)
            записано.insert(этап.substr(std::strlen("записано: ")));
        else
            этапы.push_back(этап);
    };
    std::set<std::string> записано_до_записи_на_диск;
    std::vector<std::string> этапы_до_записи_на_диск;
    Записи_на_диск записи(настройки, [&](const Шаг_записи& ш) {
        if (ш.что != Что_записать_на_диск::Файловая_система) return;
        записано_до_записи_на_диск = записано;
        этапы_до_записи_на_диск = этапы;
    });
    ASSERT_TRUE(Восстановить_папку(архив(), данные.toStdString(), настройки).успех);
    std::set<std::string> все;
    for (const auto& [путь, байты] : Снимок_папки(данные)) все.insert(путь.toStdString());
    EXPECT_EQ(записано_до_записи_на_диск, все);
    EXPECT_TRUE(этапы_до_записи_на_диск.empty()) << ::testing::PrintToString(этапы_до_записи_на_диск);
    const std::string родитель = QFileInfo(данные).absolutePath().toStdString();
    const std::vector<Шаг_записи> ожидаемые = {{(данные + ".restore-part").toStdString(),
                                                Что_записать_на_диск::Файловая_система},
                                               {родитель, Что_записать_на_диск::Папка},
                                               {родитель, Что_записать_на_диск::Папка}};
    EXPECT_EQ(записи.шаги, ожидаемые);
}

// The permission bits: a restore gives each file and folder the bits the
// archive holds for it, within the user's umask, and never less than the
// program needs (read, write and search of a folder, read and write of a
// file, for its owner); where it holds none, a new file's or folder's default.
TEST_F(Archive, RestoredFilesAndFoldersKeepTheirPermissionBits) {
    struct Случай {
        mode_t umask, папка, файл;
    };
    const Случай случаи[] = {{022, 0700, 0600}, {002, 0770, 0660}, {022, 0755, 0644},
                             {077, 0750, 0640}, {022, 0555, 0444}, {077, 0500, 0400}};
    auto права = [](const QString& путь) {
        struct stat св {};
        EXPECT_EQ(::lstat(QFile::encodeName(путь).constData(), &св), 0) << путь.toStdString();
        return св.st_mode & 07777;
    };
    const mode_t прежняя = ::umask(022);
    for (const auto& с : случаи) {
        SCOPED_TRACE(std::to_string(с.umask) + " " + std::to_string(с.папка) + " " + std::to_string(с.файл));
        ::umask(с.umask);
        QDir(данные).removeRecursively();
        Сделать_папку_данных(данные);
        const auto до = Снимок_папки(данные);
        ASSERT_EQ(::chmod(QFile::encodeName(данные).constData(), с.папка), 0);
        for (const auto& [путь, байты] : до)
            ASSERT_EQ(::chmod(QFile::encodeName(данные + "/" + путь).constData(), путь.endsWith('/') ? с.папка : с.файл),
                      0);
        ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив(), настройки).успех);
        QDir(данные).removeRecursively();
        ASSERT_TRUE(Восстановить_папку(архив(), данные.toStdString(), настройки).успех);
        EXPECT_EQ(Снимок_папки(данные), до);
        EXPECT_EQ(права(данные), (с.папка & ~с.umask) | 0700);
        for (const auto& [путь, байты] : до)
            EXPECT_EQ(права(данные + "/" + путь),
                      путь.endsWith('/') ? (с.папка & ~с.umask) | 0700 : (с.файл & ~с.umask) | 0600)
                << путь.toStdString();
    }
    // An archive that holds no bits (another system's): what the umask leaves
    // of a new file's and folder's.
    ::umask(027);
    std::vector<Запись_байтами> записи;
    Сделать_папку_данных(QString::fromStdString(home()) + "/other");
    for (const auto& [путь, байты] : Снимок_папки(QString::fromStdString(home()) + "/other"))
        if (!путь.endsWith('/'))
            записи.push_back(Запись_имени(QByteArray::fromStdString(ОСНОВА) + путь.toUtf8(), байты, 0, true));
    Записать_zip_байтами(QString::fromStdString(архив()), записи);
    const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    EXPECT_EQ(права(данные), 0750u);
    EXPECT_EQ(права(данные + "/Кассиры"), 0750u);
    EXPECT_EQ(права(данные + "/Кассиры/202403.rspdat"), 0640u);
    ::umask(прежняя);
}

// The space a restore needs is told with the room it keeps free, and a disk
// that fills while an archive is written is told as that.
TEST_F(Archive, LowSpaceAndAFullDiskAreToldAsSuch) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
    const QString малый = QString::fromStdString(home()) + "/малый";
    ASSERT_TRUE(QDir().mkpath(малый));
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(малый).constData(), "tmpfs", 0, "size=8m"), 0) << std::strerror(errno);
    // The restore: data of a few megabytes onto a disk of 8.
    Хороший_архив('n');
    std::uint64_t данных = 0;
    {
        int код = 0;
        zip_t* za = zip_open(архив().c_str(), ZIP_RDONLY, &код);
        ASSERT_NE(za, nullptr);
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
            zip_stat_t ст;
            ASSERT_EQ(zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &ст), 0);
            данных += ст.size;
        }
        zip_discard(za);
    }
    const auto восстановление = Восстановить_папку(архив(), (малый + "/Korvan_Scheduler_059_Vesk").toStdString(), настройки);
    EXPECT_FALSE(восстановление.успех);
    EXPECT_NE(восстановление.ошибка.find("недостаточно места: нужно " + std::to_string(данных + 16 * 1024 * 1024) +
                                         " байт (" + std::to_string(данных) + " байт данных и 16777216 байт запаса)"),
              std::string::npos)
        << восстановление.ошибка;
    // The archive: the disk filled but for a few pages.
    Сделать_папку_данных(данные);
    {
        QFile заполнитель(малый + "/заполнитель");
        ASSERT_TRUE(заполнитель.open(QIODevice::WriteOnly));
        const QByteArray блок(64 * 1024, 'x');
        while (заполнитель.write(блок) == блок.size() && заполнитель.flush()) {
        }
        заполнитель.close();
        ASSERT_TRUE(заполнитель.resize(заполнитель.size() - 8 * 1024));
    }
    const std::string архив_на_малом = Имя_архивного_файла_тома(малый.toStdString());
    const auto итог = Архивировать_папку(данные.toStdString(), архив_на_малом, настройки);
    EXPECT_FALSE(итог.успех);
    EXPECT_NE(итог.ошибка.find("недостаточно места на диске"), std::string::npos) << итог.ошибка;
    EXPECT_EQ(QDir(малый).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{"заполнитель"});
    ::umount(QFile::encodeName(малый).constData());
}

// A folder, or anything else but a file, at the archive's temporary name is
// kept aside as a save keeps one aside, and told; the archive is made.
TEST_F(Archive, WhatStandsAtTheTemporaryNameIsKeptAsideAndTold) {
    Сделать_папку_данных(данные);
    const QString временный = QString::fromStdString(архив()) + ".tmp";
    for (const bool папка : {true, false}) {
        SCOPED_TRACE(папка ? "a folder" : "a FIFO");
        QFile::remove(QString::fromStdString(архив()));
        for (const QString& имя : QDir(корень).entryList({"*.tmp.*"}, QDir::AllEntries | QDir::System))
            if (!QDir(корень + "/" + имя).removeRecursively()) QFile::remove(корень + "/" + имя);
        if (папка)
            Записать(временный + "/заметки.txt", "заметки");
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(временный).constData(), 0644), 0);
        const auto итог = Архивировать_папку(данные.toStdString(), архив(), настройки);
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        const QStringList отложены = QDir(корень).entryList({"*.tmp.*"}, QDir::AllEntries | QDir::System);
        ASSERT_EQ(отложены.size(), 1) << отложены.join(", ").toStdString();
        EXPECT_EQ(итог.замечание, "На месте " + временный.toStdString() +
                                      (папка ? " была папка, которую программа там не оставляла. Она сохранена"
                                             : " был файл, который программа там не оставляла. Он сохранен") +
                                      " под именем " + (корень + "/" + отложены[0]).toStdString() + ".");
        if (папка) EXPECT_EQ(Байты_файла((корень + "/" + отложены[0] + "/заметки.txt").toStdString()), "заметки");
    }
}

// The places offered: a fixed volume whose root the user cannot write is
// offered through the home folder on it; one with neither is left out.
TEST(ArchivePlaces, HomeFolderStandsInForARootThatCannotBeWritten) {
    const Тома_для_архивирования тома{{{"/", "система", {}}, {"/home", "дома", {}}, {"/srv/data", "данные", {}},
                                       {"/opt", "", {}}},
                                      {{"/media/user/FLASH", "FLASH", {}}}};
    const std::set<std::string> можно = {"/srv/data", "/home/user"};
    const auto можно_писать = [&](const std::string& п) { return можно.count(п) > 0; };

    const auto места = Места_для_архивирования(тома, "/home/user", можно_писать);
    Настройки_архива настройки;
    ASSERT_EQ(места.несъемные.size(), 2u);
    EXPECT_EQ(места.несъемные[0].корень, "/home");
    EXPECT_EQ(Место_тома(места.несъемные[0]), "/home/user");
    EXPECT_EQ(места.несъемные[1].корень, "/srv/data");
    EXPECT_EQ(Место_тома(места.несъемные[1]), "/srv/data");
    ASSERT_EQ(места.съемные.size(), 1u);
    EXPECT_EQ(Место_тома(места.съемные[0]), "/media/user/FLASH");

    // Home on the root volume: the root stands for it.
    const auto на_корне = Места_для_архивирования({{{"/", "", {}}}, {}}, "/home/user/", можно_писать);
    ASSERT_EQ(на_корне.несъемные.size(), 1u);
    EXPECT_EQ(Место_тома(на_корне.несъемные[0]), "/home/user");
    // A home folder that cannot be written either: nothing is offered.
    EXPECT_TRUE(Места_для_архивирования({{{"/", "", {}}}, {}}, "/root", можно_писать).несъемные.empty());

    // The restore looks for the archive at the same places.
    настройки.источник_томов = [тома] { return тома; };
    настройки.можно_писать = можно_писать;
    const std::string дом_прежний = qgetenv("HOME").toStdString();
    qputenv("HOME", "/home/user");
    EXPECT_TRUE(Имя_архива_для_восстановления_верно("/home/user/Korvan_Scheduler_059_Vesk.zip", настройки));
    EXPECT_TRUE(Имя_архива_для_восстановления_верно("/media/user/FLASH/Korvan_Scheduler_059_Vesk.zip", настройки));
    EXPECT_FALSE(Имя_архива_для_восстановления_верно("/Korvan_Scheduler_059_Vesk.zip", настройки));
    EXPECT_FALSE(Имя_архива_для_восстановления_верно("/home/Korvan_Scheduler_059_Vesk.zip", настройки));
    qputenv("HOME", дом_прежний.c_str());
}

// The restore's search starts where an archive is: the first place holding
// one, else the first place, else the home folder.
TEST(ArchivePlaces, TheSearchStartsAtThePlaceThatHoldsTheArchive) {
    Временная_папка корень;
    ASSERT_TRUE(корень.isValid());
    const std::string первый = корень.path().toStdString() + "/first", второй = корень.path().toStdString() + "/second";
    QDir().mkpath(QString::fromStdString(первый));
    QDir().mkpath(QString::fromStdString(второй));
    Настройки_архива настройки;
    настройки.можно_писать = [](const std::string&) { return true; };
    настройки.источник_томов = [&] { return Тома_для_архивирования{{{первый, "", {}}, {второй, "", {}}}, {}}; };

    EXPECT_EQ(Папка_поиска_архива(настройки), первый);
    QFile архив(QString::fromStdString(Имя_архивного_файла_тома(второй)));
    ASSERT_TRUE(архив.open(QIODevice::WriteOnly));
    архив.close();
    EXPECT_EQ(Папка_поиска_архива(настройки), второй);

    настройки.источник_томов = [] { return Тома_для_архивирования{}; };
    EXPECT_EQ(Папка_поиска_архива(настройки), QDir::homePath().toStdString());
}

namespace {

// Where a restore's clearing meets what it can neither remove nor keep aside.
enum class Где_остается {
    Прежние_данные,      // the old data removed after a restore
    При_запуске,         // the old data a restore left, at the next start
    В_начале_копии,      // the old data of an earlier restore, as a new one begins its copy
    Неудавшаяся_копия,   // the copy of a restore that failed
    Ссылка_вместо_папки,  // a link that stood at the data folder's name, swapped out by the restore
    Без_папки_данных      // the old data a restore left without a data folder, at the next start
};

std::string Имя_случая(Где_остается г) {
    static const char* const имена[] = {"OldDataAfterARestore", "OldDataAtTheStart", "OldDataAsARestoreBeginsItsCopy",
                                        "TheCopyOfAFailedRestore", "ALinkThatStoodAtTheDataFoldersName",
                                        "OldDataWithoutADataFolderAtTheStart"};
    return имена[static_cast<int>(г)];
}

void PrintTo(Где_остается г, std::ostream* os) { *os << Имя_случая(г); }

// Run as a user (root's rights bind no file): the folder above the data
// folder is closed to writes at the clearing, so nothing in it can be
// renamed, and what the restore left holds a folder of root's, which no
// removal takes away.
class RestoreLeftInPlace : public Archive, public ::testing::WithParamInterface<Где_остается> {
protected:
    void TearDown() override {
        Открыть_лабораторию();
        Archive::TearDown();
    }
    QString Лаборатория() const { return QFileInfo(данные).absolutePath(); }
    void Закрыть_лабораторию() {
        закрыта_ = ::chmod(QFile::encodeName(Лаборатория()).constData(), 0555) == 0;
        ASSERT_TRUE(закрыта_) << std::strerror(errno);
    }
    void Открыть_лабораторию() {
        if (закрыта_) ::chmod(QFile::encodeName(Лаборатория()).constData(), 0755);
        закрыта_ = false;
    }
    // A folder that held old data, with a folder of root's in it.
    void Прежние_с_чужой_папкой(const QString& где) {
        Сделать_папку_данных(где, 'x');
        ASSERT_TRUE(Переименовать(QDir::tempPath() + "/остаток", где + "/остаток"));
    }

private:
    bool закрыта_ = false;
};

}  // namespace

// What the clearing of a restore's name can neither remove nor keep aside
// under a dated name (here: the rename refused for the folder above) is
// never dropped: the planner is told what stays, under the name it still
// has, and why it could not be kept aside; of the old data and of what a
// failed restore left, that the next start tries again. A restore about to
// use the name is refused saying so and what to fix, and says it once.
TEST_P(RestoreLeftInPlace, WhatStaysIsToldWhereItStandsAndWhy) {
    if (Выполнен_без_прав_root([](const QString& папка) { Оставить_папки_root(папка); }))
        return;
    // Only root can give the user a folder of root's to leave in the old data.
    const bool старые_данные = GetParam() == Где_остается::Прежние_данные || GetParam() == Где_остается::При_запуске ||
                               GetParam() == Где_остается::В_начале_копии;
    if (старые_данные && !QFileInfo::exists(QDir::tempPath() + "/остаток"))
        GTEST_SKIP() << "run as another user than root";
    const std::string старая = (данные + ".restore-old").toStdString();
    const std::string часть = (данные + ".restore-part").toStdString();
    const std::string лаборатория = QFileInfo(данные).path().toStdString();
    const std::string не_записать = "нет доступа: в папку " + лаборатория + " программе нельзя записывать";
    const std::string владелец = "То, что принадлежит другому пользователю или защищено от удаления, может удалить "
                                 "только его владелец или администратор.";
    const std::string не_удалить_прежние =
        "Прежние данные удалить полностью не удалось (папка " + старая +
        "/остаток/чужая принадлежит другому пользователю («root»), и удалять из нее программа не может; то, "
        "что лежит прямо в ней, оставлено). Все остальное удалено; то, что осталось, оставлено на месте, в папке " + старая +
        "; отложить ее под другим именем не удалось (" + не_записать + "). " + владелец + " Программа попробует "
        "удалить ее снова при следующем запуске.";
    Хороший_архив('n');
    Сделать_папку_данных(данные, 'o');
    const Снимок старые = Снимок_папки(данные);
    switch (GetParam()) {
        case Где_остается::Прежние_данные: {
            ASSERT_TRUE(Переименовать(QDir::tempPath() + "/остаток", данные + "/остаток"));
            const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
            ASSERT_TRUE(итог.успех) << итог.ошибка;
            ASSERT_EQ(итог.прежние_данные, старая);
            Закрыть_лабораторию();
            EXPECT_EQ(Убрать_прежние_данные(итог.прежние_данные), не_удалить_прежние);
            // The next start tries again and, where it can, keeps them aside.
            Открыть_лабораторию();
            const std::string при_запуске = Завершить_прерванное_восстановление(данные.toStdString(), настройки);
            EXPECT_FALSE(Есть_на_диске(QString::fromStdString(старая)));
            const QString отложены = Имя_с_датой(QString::fromStdString(старая));
            EXPECT_EQ(Байты_файла((отложены + "/остаток/чужая/файл").toStdString()), "root");
            EXPECT_NE(при_запуске.find("Папка сохранена под именем " + отложены.toStdString() + "."), std::string::npos)
                << при_запуске;
            break;
        }
        case Где_остается::При_запуске:
            Прежние_с_чужой_папкой(QString::fromStdString(старая));
            if (HasFatalFailure()) return;
            Закрыть_лабораторию();
            EXPECT_EQ(Завершить_прерванное_восстановление(данные.toStdString(), настройки), не_удалить_прежние);
            EXPECT_EQ(Снимок_папки(данные), старые);
            break;
        case Где_остается::В_начале_копии: {
            Прежние_с_чужой_папкой(QString::fromStdString(старая));
            if (HasFatalFailure()) return;
            Закрыть_лабораторию();
            const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
            EXPECT_FALSE(итог.успех);
            EXPECT_TRUE(итог.причина_не_в_архиве);
            // The path once, the folder above named as the one that may not
            // be written, and who may delete what another user owns.
            EXPECT_EQ(итог.ошибка, "имя " + старая + " нужно восстановлению данных для его временной папки, а то, что "
                                   "там осталось от прежнего восстановления, удалить полностью не удалось (папка " +
                                   старая +
                                   "/остаток/чужая принадлежит другому пользователю («root»), и удалять из нее "
                                   "программа не может; то, что лежит прямо в ней, оставлено). Все остальное удалено; "
                                   "то, что осталось, оставлено на месте; отложить папку под другим именем не удалось "
                                   "(" + не_записать + "). " + владелец.substr(0, владелец.size() - 1));
            EXPECT_EQ(итог.замечание, "");
            EXPECT_EQ(Снимок_папки(данные), старые);
            break;
        }
        case Где_остается::Неудавшаяся_копия: {
            // Closed once the copy is begun: the complete copy cannot take its name.
            bool закрыта = false;
            настройки.наблюдатель_восстановления = [&](const std::string& этап) {
                if (закрыта || этап.rfind("записано: ", 0) != 0) return;
                закрыта = true;
                Закрыть_лабораторию();
            };
            const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
            EXPECT_FALSE(итог.успех);
            EXPECT_EQ(итог.ошибка, "не удалось переименовать " + часть + ": нет доступа");
            // Everything in the copy went, the copy itself stays at its name.
            EXPECT_EQ(итог.замечание,
                      "То, что восстановление данных оставило рядом с папкой данных, удалить полностью не удалось: все, "
                      "что было в папке, удалено, а саму папку удалить не удалось (" + не_записать + "). Папка "
                      "оставлена на месте: " + часть + "; отложить ее под другим именем не удалось по той же "
                      "причине. Программа попробует удалить ее снова при следующем запуске. Эту папку можно удалить "
                      "и раньше, когда то, что в ней, не нужно.");
            EXPECT_EQ(Снимок_папки(QString::fromStdString(часть)), Снимок{});
            EXPECT_EQ(Снимок_папки(данные), старые);
            break;
        }
        case Где_остается::Ссылка_вместо_папки: {
            const QString снаружи = QString::fromStdString(home()) + "/снаружи";
            ASSERT_TRUE(Переименовать(данные, снаружи));
            ASSERT_TRUE(QFile::link(снаружи, данные));
            настройки.обмен_папок = false;
            настройки.наблюдатель_восстановления = [&](const std::string& этап) {
                if (этап == "заменено") Закрыть_лабораторию();
            };
            const auto итог = Восстановить_папку(архив(), данные.toStdString(), настройки);
            ASSERT_TRUE(итог.успех) << итог.ошибка;
            EXPECT_EQ(итог.замечание, "Ссылку " + старая + " удалить не удалось (нет доступа); она оставлена на месте. "
                                      "Программа попробует удалить ее снова при следующем запуске.");
            EXPECT_EQ(QFileInfo(QString::fromStdString(старая)).symLinkTarget(), снаружи);
            EXPECT_EQ(Снимок_папки(снаружи), старые);
            break;
        }
        case Где_остается::Без_папки_данных:
            // Never removed, as they may be the only data left: kept aside
            // where the start can, else left where they are.
            ASSERT_TRUE(Переименовать(данные, QString::fromStdString(старая)));
            Закрыть_лабораторию();
            EXPECT_EQ(Завершить_прерванное_восстановление(данные.toStdString(), настройки),
                      "Папки данных программы нет, а рядом с ней остались прежние данные, которые восстановление "
                      "данных не успело удалить. Сохранить их под другим именем не удалось (нет доступа); они "
                      "оставлены в папке " + старая + ". Программа попробует сохранить их снова при следующем "
                      "запуске.");
            EXPECT_EQ(Снимок_папки(QString::fromStdString(старая)), старые);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoreLeftInPlace,
                         ::testing::Values(Где_остается::Прежние_данные, Где_остается::При_запуске,
                                           Где_остается::В_начале_копии, Где_остается::Неудавшаяся_копия,
                                           Где_остается::Ссылка_вместо_папки, Где_остается::Без_папки_данных),
                         [](const ::testing::TestParamInfo<Где_остается>& и) { return Имя_случая(и.param); });
