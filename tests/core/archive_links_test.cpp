// Links beside and inside the data folder, at a start, a restore and an
// archive: nothing outside the data folder is removed, written or moved; the
// data folder never becomes a link; what stands at the restore's own names
// never blocks a restore; a backup reported as made holds everything the
// program reads as data, or it is refused naming the link; an archive cut off
// leaves nothing the next one does not remove; a restore never deletes the
// archive it restores from. Each case compares snapshots (links recorded,
// never followed) of the data folder and of a folder outside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/restore_finish.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/write.h"
#include "core/data_folder.h"
#include "core/file_names.h"
#include "support/test_env.h"

namespace {

using Снимок = std::map<QString, QByteArray>;

bool Ссылка(const QString& путь) {
    struct stat св {};
    return ::lstat(QFile::encodeName(путь).constData(), &св) == 0 && S_ISLNK(св.st_mode);
}

void Связать(const QString& куда, const QString& где) {
    ASSERT_EQ(::symlink(QFile::encodeName(куда).constData(), QFile::encodeName(где).constData()), 0)
        << где.toStdString();
}

// What happens to the data folder after the action.
enum class Данные {
    Как_были,    // nothing changed
    Из_архива,   // the archive's folder, made elsewhere
    Без_ссылок,  // as they were, without their links (archived and restored)
};

enum class Действие {
    Запуск,                        // the start's clearing of a cut-off restore
    Восстановление,                // a restore from the good archive
    Архивирование_и_восстановление // the data folder archived, then restored when the archive was made
};

class ArchiveLinks : public KorvanTest {
public:
    void SetUp() override {
        KorvanTest::SetUp();
        лаборатория = QString::fromStdString(data_home()) + "/Korvan_Lab";
        данные = лаборатория + "/Korvan_Scheduler_059_Vesk";
        снаружи = QString::fromStdString(home()) + "/снаружи";
        том = QString::fromStdString(home()) + "/volume";
        настройки.проверка_модуля = Проверка_файлов_графика_52();
    }
    QString архив() const { return QString::fromStdString(Имя_архивного_файла_тома(том.toStdString())); }
    // Everything as at the start of a case: the data folder ('o'), a good
    // archive of another data folder ('n') on the volume, and a folder
    // outside with a file, a folder and a five-two folder of its own.
    void Начать() {
        for (const QString& п : {лаборатория, снаружи, том, QString::fromStdString(home()) + "/other"}) {
            if (Ссылка(п)) ::unlink(QFile::encodeName(п).constData());
            QDir(п).removeRecursively();
        }
        QDir().mkpath(том);
        const QString другая = QString::fromStdString(home()) + "/other/Korvan_Scheduler_059_Vesk";
        Сделать_папку_данных(другая, 'n');
        из_архива = Снимок_папки(другая);
        ASSERT_TRUE(Архивировать_папку(другая.toStdString(), архив().toStdString(), настройки).успех);
        QDir(QString::fromStdString(home()) + "/other").removeRecursively();
        Сделать_папку_данных(данные, 'o');
        ASSERT_TRUE(Записать_файл_папки(снаружи + "/важное.txt", "важное"));
        ASSERT_TRUE(Записать_файл_папки(снаружи + "/папка/внутри.bin", "внутри"));
        ASSERT_TRUE(Записать_файл_папки(снаружи + "/Grafik_52/202406.rspdat",
                                        Байты_файла((данные + "/Grafik_52/202405.rspdat").toStdString())));
        ASSERT_TRUE(Записать_файл_папки(снаружи + "/202404.rspdat",
                                        Байты_файла((данные + "/Кассиры/202404.rspdat").toStdString())));
    }
    QString лаборатория, данные, снаружи, том;
    Настройки_архива настройки;
    Снимок из_архива;
};

struct Случай {
    const char* что;
    std::function<void(ArchiveLinks&)> поставить;
    Действие действие;
    bool успех;
    Данные данные;
    // In the refusal, or in what the planner is told besides.
    const char* в_тексте = "";
    std::function<void(ArchiveLinks&)> проверить = {};
};

const QString НОВАЯ = ".restore-new";
const QString СТАРАЯ = ".restore-old";

// The name the start or the restore kept a foreign file aside under, with its bytes.
void Файл_отложен(ArchiveLinks& т, const QString& имя) {
    const QStringList отложены = QDir(т.лаборатория).entryList({"Korvan_Scheduler_059_Vesk" + имя + ".*"},
                                                             QDir::AllEntries | QDir::System | QDir::Hidden);
    ASSERT_EQ(отложены.size(), 1) << отложены.join(", ").toStdString();
    EXPECT_EQ(Байты_файла((т.лаборатория + "/" + отложены[0]).toStdString()), "чужой файл");
}

const std::vector<Случай>& Случаи() {
    static const std::vector<Случай> случаи = {
        {"a link at .restore-old to a folder outside, at a start",
         [](ArchiveLinks& т) { Связать(т.снаружи, т.данные + СТАРАЯ); }, Действие::Запуск, true, Данные::Как_были},
        {"a link at .restore-new to a folder outside, at a start",
         [](ArchiveLinks& т) { Связать(т.снаружи, т.данные + НОВАЯ); }, Действие::Запуск, true, Данные::Как_были},
        {"a file at .restore-new, at a start",
         [](ArchiveLinks& т) { ASSERT_TRUE(Записать_файл_папки(т.данные + НОВАЯ, "чужой файл")); }, Действие::Запуск,
         true, Данные::Как_были, "программа там не оставляла", [](ArchiveLinks& т) { Файл_отложен(т, НОВАЯ); }},
        {"no data folder and a link at .restore-old to a folder outside, at a start",
         [](ArchiveLinks& т) {
             QDir(т.данные).removeRecursively();
             Связать(т.снаружи, т.данные + СТАРАЯ);
         },
         Действие::Запуск, true, Данные::Как_были},
        {"a link at .restore-new to a folder outside, at a restore",
         [](ArchiveLinks& т) { Связать(т.снаружи, т.данные + НОВАЯ); }, Действие::Восстановление, true,
         Данные::Из_архива},
        {"a link at .restore-old to a folder outside, at a restore",
         [](ArchiveLinks& т) { Связать(т.снаружи, т.данные + СТАРАЯ); }, Действие::Восстановление, true,
         Данные::Из_архива},
        {"a file at .restore-new, at a restore",
         [](ArchiveLinks& т) { ASSERT_TRUE(Записать_файл_папки(т.данные + НОВАЯ, "чужой файл")); },
         Действие::Восстановление, true, Данные::Из_архива, "программа там не оставляла",
         [](ArchiveLinks& т) { Файл_отложен(т, НОВАЯ); }},
        {"a file at .restore-old, at a restore",
         [](ArchiveLinks& т) { ASSERT_TRUE(Записать_файл_папки(т.данные + СТАРАЯ, "чужой файл")); },
         Действие::Восстановление, true, Данные::Из_архива, "программа там не оставляла",
         [](ArchiveLinks& т) { Файл_отложен(т, СТАРАЯ); }},
        {"the data folder a link to a folder outside, at a restore",
         [](ArchiveLinks& т) {
             ASSERT_TRUE(QDir().rename(т.данные, т.снаружи + "/прежние"));
             Связать(т.снаружи + "/прежние", т.данные);
         },
         Действие::Восстановление, true, Данные::Из_архива},
        {"the five-two folder a link to a folder outside, archived",
         [](ArchiveLinks& т) {
             QDir(т.данные + "/Grafik_52").removeRecursively();
             Связать(т.снаружи + "/Grafik_52", т.данные + "/Grafik_52");
         },
         Действие::Архивирование_и_восстановление, false, Данные::Как_были, "ссылка Grafik_52 (на "},
        {"a month a link to a file outside, archived",
         [](ArchiveLinks& т) {
             QFile::remove(т.данные + "/Кассиры/202404.rspdat");
             Связать(т.снаружи + "/202404.rspdat", т.данные + "/Кассиры/202404.rspdat");
         },
         Действие::Архивирование_и_восстановление, false, Данные::Как_были, "ссылка Кассиры/202404.rspdat (на "},
        {"a link the start kept aside, archived and restored",
         [](ArchiveLinks& т) { Связать(т.снаружи, т.данные + "/Склад.2026-12-13"); },
         Действие::Архивирование_и_восстановление, true, Данные::Без_ссылок},
        {"the leftover of a cut-off archive, archived and restored",
         [](ArchiveLinks& т) {
             const QString остаток = т.архив() + ".tmp.";
             ASSERT_TRUE(Записать_файл_папки(остаток + "a1b2c3", QByteArray("PK\x03\x04", 4) + QByteArray(500, 'z')));
             ASSERT_TRUE(Записать_файл_папки(остаток + "q9w8e7", {}));
             // Not the zip library's: kept.
             ASSERT_TRUE(Записать_файл_папки(остаток + "notes1", "заметки"));
             ASSERT_TRUE(Записать_файл_папки(остаток + "toolong7", QByteArray("PK\x03\x04", 4)));
             Связать(т.снаружи + "/важное.txt", остаток + "zz11zz");
         },
         Действие::Архивирование_и_восстановление, true, Данные::Как_были, "",
         [](ArchiveLinks& т) {
             const QStringList остались =
                 QDir(т.том).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
             EXPECT_EQ(остались.join(" ").toStdString(),
                       "Korvan_Scheduler_059_Vesk.zip Korvan_Scheduler_059_Vesk.zip.tmp.notes1 "
                       "Korvan_Scheduler_059_Vesk.zip.tmp.toolong7 Korvan_Scheduler_059_Vesk.zip.tmp.zz11zz");
         }},
        {"the archive inside the data folder, at a restore",
         [](ArchiveLinks& т) {
             ASSERT_TRUE(QFile::rename(т.архив(), т.данные + "/Korvan_Scheduler_059_Vesk.zip"));
             т.том = т.данные;
         },
         Действие::Восстановление, false, Данные::Как_были, "которую восстановление заменяет"},
        {"the archive a link to a file inside the data folder, at a restore",
         [](ArchiveLinks& т) {
             ASSERT_TRUE(QFile::rename(т.архив(), т.данные + "/копия.zip"));
             Связать(т.данные + "/копия.zip", т.архив());
         },
         Действие::Восстановление, false, Данные::Как_были, "которую восстановление заменяет"},
    };
    return случаи;
}

class ArchiveLinksTable : public ArchiveLinks, public ::testing::WithParamInterface<Случай> {};

TEST_P(ArchiveLinksTable, NothingOutsideTheDataFolderChangesAndNoBackupLacksData) {
    const Случай& с = GetParam();
    Начать();
    с.поставить(*this);
    const QString том_в_начале = том;
    const Снимок данные_до = Снимок_папки(данные);
    const Снимок снаружи_до = Снимок_папки(снаружи);

    Итог_работы_с_архивом итог;
    std::string текст;
    switch (с.действие) {
        case Действие::Запуск:
            текст = Завершить_прерванное_восстановление(данные.toStdString(), настройки);
            итог.успех = true;
            break;
        case Действие::Восстановление:
            итог = Восстановить_папку(архив().toStdString(), данные.toStdString(), настройки);
            // As the restore window does once the planner is told.
            Убрать_прежние_данные(итог.прежние_данные);
            текст = итог.успех ? итог.замечание : итог.ошибка;
            break;
        case Действие::Архивирование_и_восстановление:
            QFile::remove(архив());
            итог = Архивировать_папку(данные.toStdString(), архив().toStdString(), настройки);
            текст = итог.ошибка;
            if (!итог.успех) {
                EXPECT_FALSE(QFileInfo::exists(архив())) << "no archive is left that looks made";
                break;
            }
            итог = Восстановить_папку(архив().toStdString(), данные.toStdString(), настройки);
            ASSERT_TRUE(итог.успех) << итог.ошибка;
            Убрать_прежние_данные(итог.прежние_данные);
            break;
    }
    EXPECT_EQ(итог.успех, с.успех) << текст;
    EXPECT_NE(текст.find(с.в_тексте), std::string::npos) << текст;
    if (*с.в_тексте == 0 && с.действие != Действие::Запуск) {
        EXPECT_EQ(итог.замечание, "");
    }

    EXPECT_EQ(Снимок_папки(снаружи), снаружи_до);
    Снимок ожидаемые = данные_до;
    if (с.данные == Данные::Из_архива) ожидаемые = из_архива;
    if (с.данные == Данные::Без_ссылок)
        std::erase_if(ожидаемые, [](const auto& з) { return з.second.startsWith("-> "); });
    EXPECT_EQ(Снимок_папки(данные), ожидаемые);
    // The data folder is never a link, and the restore's names stand empty.
    EXPECT_FALSE(Ссылка(данные));
    EXPECT_FALSE(Есть_на_диске(данные + НОВАЯ));
    EXPECT_FALSE(Есть_на_диске(данные + СТАРАЯ));
    if (с.проверить) с.проверить(*this);
    том = том_в_начале;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchiveLinksTable, ::testing::ValuesIn(Случаи()),
                         [](const ::testing::TestParamInfo<Случай>& и) {
                             std::string имя;
                             for (const char* c = и.param.что; *c; ++c)
                                 имя += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return имя;
                         });

// A restore that finds a file at its name beside the data folder is not
// blocked by it the next time either.
TEST_F(ArchiveLinks, AFileAtTheRestoresNameNeverBlocksALaterRestore) {
    Начать();
    ASSERT_TRUE(Записать_файл_папки(данные + НОВАЯ, "чужой файл"));
    for (int раз = 0; раз < 2; ++раз) {
        const auto итог = Восстановить_папку(архив().toStdString(), данные.toStdString(), настройки);
        ASSERT_TRUE(итог.успех) << итог.ошибка;
        EXPECT_EQ(Снимок_папки(данные), из_архива);
    }
    Файл_отложен(*this, НОВАЯ);
}

}  // namespace
