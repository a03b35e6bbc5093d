/*
 * Tests the steps after the data folder is restored from an archive. A version check asks whether
 * to end or to keep the foreign data aside and start anew. Re-reading the restored data drops
 * unsaved edits, and a damaged support file ends the program with the old data kept under a dated
 * name. The chosen archive is checked for its exact name and folder. Each test runs after a start
 * on 10 February 2026, which gives the ".2026-02-10" suffix of folders set aside.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/write.h"
#include "core/control_state.h"
#include "core/data_files.h"
#include "core/core_state.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/restore_data.h"
#include "support/test_env.h"

namespace {

class RestoreSteps : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        // This date is the suffix of the dated folders checked below.
        Запустить(2026, 2, 10);
    }
};

}  // namespace

TEST_F(RestoreSteps, ForeignVersionAbortEndsYesMakesNewData) {
    Состояние_ядра.Запись_поддержки_каталога.Версия_файлов_данных = 20180101;
    // With no answer given, the question shown ends the program.
    EXPECT_EQ(Проверка_версии_после_восстановления(), Итог_проверки_версии::Завершить);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Вопрос_да_прервать);

    // "Да" keeps the data of the other version aside, as start-up does: nothing is erased.
    const QString папка = QString::fromStdString(Папка_данных());
    Записать_байты_файла((папка + "/отметка.txt").toStdString(), "restored");
    Состояние_ядра.Запись_поддержки_каталога.Версия_файлов_данных = 20180101;
    // Answering 1 picks "Да", so the data are made anew at the current version and the old folder
    // is moved to the dated name.
    диалоги().ответить(1);
    EXPECT_EQ(Проверка_версии_после_восстановления(), Итог_проверки_версии::Данные_созданы_заново);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Версия_файлов_данных, ВЕРСИЯ_ФАЙЛОВ_ДАННЫХ);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Путь_к_файлу_поддержки())));
    EXPECT_FALSE(QFileInfo::exists(папка + "/отметка.txt"));
    const QString отложенная = папка + ".2026-02-10";
    EXPECT_EQ(Байты_файла((отложенная + "/отметка.txt").toStdString()), "restored");
    // The third dialog names the folder where the old data now lie.
    ASSERT_EQ(диалоги().показы.size(), 3u);
    EXPECT_EQ(диалоги().показы[2].текст,
              "Прежние данные программы сохранены в папке " + QDir::toNativeSeparators(отложенная).toStdString());

    // A matching version, and a version of 0, both pass with no new dialog; the count stays 3.
    EXPECT_EQ(Проверка_версии_после_восстановления(), Итог_проверки_версии::Версия_подходит);
    Состояние_ядра.Запись_поддержки_каталога.Версия_файлов_данных = 0;
    EXPECT_EQ(Проверка_версии_после_восстановления(), Итог_проверки_версии::Версия_подходит);
    EXPECT_EQ(диалоги().показы.size(), 3u);
}

TEST_F(RestoreSteps, RestoredDataAreReadAndUnsavedEditsDropped) {
    const Настройки_архива настройки;
    const std::string папка = Папка_данных();
    const std::string архив = home() + "/" + ИМЯ_АРХИВНОГО_ФАЙЛА;
    ASSERT_TRUE(Архивировать_папку(папка, архив, настройки).успех);
    // The flags and the year are spoiled after archiving, so the read must clear them and take the
    // month from the last file.
    Состояние_ядра.Данные_изменены = 1;
    Состояние_ядра.Данные_поддержки_изменены = 1;
    Состояние_ядра.Планируемый_год = 1999;
    ASSERT_TRUE(Восстановить_папку(архив, папка, настройки).успех);
    ASSERT_TRUE(Прочитать_данные_после_восстановления());
    EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
    EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 0);
    EXPECT_EQ(Состояние_ядра.Планируемый_год, Состояние_ядра.Год_последнего_файла);
    EXPECT_EQ(Состояние_ядра.Планируемый_месяц, Состояние_ядра.Месяц_последнего_файла);
    // Year * 100 + month gives 202603, so the last file found is of March 2026.
    EXPECT_EQ(Состояние_ядра.Планируемый_год * 100 + Состояние_ядра.Планируемый_месяц, 202603);
}

TEST_F(RestoreSteps, DamagedRestoredSupportFileEndsTheProgram) {
    QFile f(QString::fromStdString(Путь_к_файлу_поддержки()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Five bytes make the support file unreadable, and the last dialog is a stop.
    f.write("short");
    f.close();
    EXPECT_FALSE(Прочитать_данные_после_восстановления());
    ASSERT_FALSE(диалоги().показы.empty());
    EXPECT_EQ(диалоги().показы.back().вид, Вид_диалога::Остановка);
}

// The restored data cannot be read and the program ends: the old data the
// restore left are kept beside the data folder under its dated name and the
// planner is told where; the removal that follows a restore finds nothing to
// remove.
TEST_F(RestoreSteps, RestoredDataThatCannotBeReadKeepTheOldDataAsideAndNameThem) {
    const Настройки_архива настройки;
    const std::string папка = Папка_данных();
    const std::string архив = home() + "/" + ИМЯ_АРХИВНОГО_ФАЙЛА;
    ASSERT_TRUE(Архивировать_папку(папка, архив, настройки).успех);
    Записать_байты_файла(папка + "/отметка.txt", "old");
    // The snapshot includes the marker file, so the dated folder must hold exactly the data from
    // before the restore.
    const auto старые = Снимок_папки(В_путь(папка));
    const auto итог = Восстановить_папку(архив, папка, настройки);
    ASSERT_TRUE(итог.успех) << итог.ошибка;
    Записать_байты_файла(Путь_к_файлу_поддержки(), "short");
    диалоги().показы.clear();
    EXPECT_FALSE(Прочитать_данные_после_восстановления());
    // As the restore window does once the planner is told.
    Убрать_прежние_данные(итог.прежние_данные);
    const QString сохранены = В_путь(папка) + ".2026-02-10";
    EXPECT_EQ(Снимок_папки(сохранены), старые);
    // After the removal, the leftovers path of the restore is gone from the disk.
    EXPECT_FALSE(Есть_на_диске(В_путь(итог.прежние_данные)));
    ASSERT_EQ(диалоги().показы.size(), 2u);
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Остановка);
    EXPECT_EQ(диалоги().показы[1].текст,
              "Прежние данные программы сохранены в папке " + QDir::toNativeSeparators(сохранены).toStdString());
}

// An archive renamed or moved into a sub-folder: after the message the
// planner reads the name the restore takes and the folders it looks in.
TEST_F(RestoreSteps, WrongArchiveNameShowsTheErrorWithTheNameAndFoldersExpected) {
    Настройки_архива настройки;
    // Offers "/" and "/home" as fixed places and one removable volume; every place is writable, so
    // all three are listed in the message.
    настройки.источник_томов = [] {
        return Тома_для_архивирования{{{"/", "", {}}, {"/home", "", {}}}, {{"/media/user/FLASH", "FLASH", {}}}};
    };
    настройки.можно_писать = [](const std::string&) { return true; };
    const std::string ожидается =
        "\rФайл для восстановления данных выбран не верно.\n"
        "Данные восстанавливаются только из файла Korvan_Scheduler_059_Vesk.zip, сохраненного архивированием, с "
        "прежним именем и в одной из папок, где архивирование его сохраняет:\n"
        "/\n/home\n/media/user/FLASH";
    // Each path fails for one reason: a sub-folder of a listed place, a renamed file, or a folder
    // that is not a place.
    for (const std::string& выбран : {"/home/sub/" + std::string(ИМЯ_АРХИВНОГО_ФАЙЛА), std::string("/home/копия.zip"),
                                      "/tmp/" + std::string(ИМЯ_АРХИВНОГО_ФАЙЛА)}) {
        SCOPED_TRACE(выбран);
        диалоги().показы.clear();
        EXPECT_FALSE(Проверить_архив_для_восстановления(выбран, настройки));
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
        EXPECT_EQ(диалоги().показы[0].текст, ожидается);
    }
    диалоги().показы.clear();
    // The exact name at the root of the removable volume passes with no dialog.
    EXPECT_TRUE(Проверить_архив_для_восстановления("/media/user/FLASH/" + std::string(ИМЯ_АРХИВНОГО_ФАЙЛА), настройки));
    EXPECT_TRUE(диалоги().показы.empty());
    // No place to archive to: the message says so.
    настройки.можно_писать = [](const std::string&) { return false; };
    настройки.источник_томов = [] { return Тома_для_архивирования{}; };
    EXPECT_FALSE(Проверить_архив_для_восстановления("/" + std::string(ИМЯ_АРХИВНОГО_ФАЙЛА), настройки));
    EXPECT_EQ(диалоги().показы.back().текст,
              std::string(ТЕКСТ_АРХИВ_ВЫБРАН_НЕВЕРНО) +
                  "\nДанные восстанавливаются только из файла Korvan_Scheduler_059_Vesk.zip, сохраненного "
                  "архивированием, с прежним именем и в одной из папок, где архивирование его сохраняет. Сейчас ни "
                  "одной такой папки на компьютере нет.");
}

// Archiving and restoring are offered whether or not a schedule is composed.
TEST(ArchiveCommands, AlwaysOffered) {
    Входы_состояния_управления в;
    for (bool составлен : {false, true}) {
        в.составлен = составлен;
        const auto с = Расчет_состояния_управления(в);
        EXPECT_TRUE(с.архивирование);
        EXPECT_TRUE(с.восстановление);
    }
}
