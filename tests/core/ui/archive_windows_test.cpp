#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <zip.h>

#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/restore_leftovers.h"
#include "core/backup/write.h"
#include "core/data_files.h"
#include "core/file_names.h"
#include "core/month_record.h"
#include "core/resources.h"
#include "core/support_record.h"
#include "core/ui/archive_windows.h"
#include "core/data_folder.h"
#include "platform/ui/activity_indicator.h"
#include "platform/ui/aspect_picture.h"
#include "support/test_env.h"
#include "support/text_fit.h"
#include "support/wrapped_text.h"

namespace {

void Записать(const QString& путь, const QByteArray& байты) {
    QDir().mkpath(QFileInfo(путь).absolutePath());
    QFile f(путь);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(байты);
}

class ArchiveWindows : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        том = QString::fromStdString(home()) + "/volume";
        QDir().mkpath(том);
        плохой_том = QString::fromStdString(home()) + "/plain_file";
        Записать(плохой_том, "x");
        const std::string т = том.toStdString(), п = плохой_том.toStdString();
        настройки.источник_томов = [т, п] {
            return Тома_для_архивирования{{{"/", "", {}}, {т, "Данные", {}}}, {{п, "FLASH", {}}}};
        };
        данные = QString::fromStdString(Папка_данных());
        // Every fixed volume's root counts as writable, whoever runs the tests.
        настройки.можно_писать = [](const std::string&) { return true; };
        настройки.проверка_модуля = Проверка_файлов_графика_52();
    }
    void Сделать_данные(char байт) { Сделать_папку_данных(данные, байт); }
    // The archive of data made of one byte, with data of another in the data
    // folder in their place.
    std::string Архив_и_другие_данные(char в_архиве, char на_месте) {
        QDir(данные).removeRecursively();
        Сделать_данные(в_архиве);
        const std::string архив = Имя_архивного_файла_тома(том.toStdString());
        EXPECT_TRUE(Архивировать_папку(данные.toStdString(), архив, настройки).успех);
        QDir(данные).removeRecursively();
        Сделать_данные(на_месте);
        return архив;
    }
    static QRadioButton* Кнопка_тома(QGroupBox* группа, int i) {
        return группа->findChildren<QRadioButton*>().value(i);
    }
    // Opens the window and archives to the fixed volume, to its end.
    static void Архивировать_на_томе(TMainFofm_arhivirovanie& окно) {
        окно.show();
        QApplication::processEvents();
        Кнопка_тома(окно.Радиогруппа_установленных_дисков, 1)->click();
        окно.Кнопка_архивировать_данные->click();
        окно.Дождаться_задачи();
    }
    static void снимок(QWidget& w, const char* имя) {
        if (const char* путь = std::getenv("KORVAN_SCREENSHOT")) w.grab().save(QString(путь) + "." + имя + ".png");
    }
    QString том, плохой_том, данные;
    Настройки_архива настройки;
};

// The text under the result that names the files, one a line.
QPlainTextEdit* Замечание_окна(QWidget& окно) {
    auto* текст = окно.findChild<QPlainTextEdit*>();
    EXPECT_NE(текст, nullptr) << "no text naming the files";
    static auto* пустой = new QPlainTextEdit;  // never freed: it may outlive the application
    return текст ? текст : пустой;
}

}  // namespace

TEST_F(ArchiveWindows, ArchiveToAChosenVolume) {
    Сделать_данные('a');
    TMainFofm_arhivirovanie окно(настройки);
    окно.show();
    QApplication::processEvents();
    EXPECT_EQ(окно.windowTitle().toStdString(),
              "Архивирование данных для всех групп сотрудников за все время работы программы");
    ASSERT_EQ(окно.Радиогруппа_установленных_дисков->findChildren<QRadioButton*>().size(), 2);
    ASSERT_EQ(окно.Радиогруппа_съемных_дисков->findChildren<QRadioButton*>().size(), 1);
    // Every place is seen whole. The window keeps its usual size while each
    // fits a line; places broken into more (under a long TMPDIR) get their room.
    bool в_строку = true;
    for (QRadioButton* к : окно.findChildren<QRadioButton*>()) {
        EXPECT_TRUE(Не_вмещаются(к).isEmpty()) << Не_вмещаются(к).join('\n').toStdString();
        в_строку = в_строку && !к->text().contains('\n');
    }
    if (в_строку) {
        EXPECT_EQ(окно.size(), QSize(730, 298));
    }
    EXPECT_FALSE(окно.Кнопка_архивировать_данные->isEnabled());
    снимок(окно, "archive");

    Кнопка_тома(окно.Радиогруппа_установленных_дисков, 1)->click();
    EXPECT_FALSE(окно.Радиогруппа_установленных_дисков->isEnabled());
    EXPECT_FALSE(окно.Радиогруппа_съемных_дисков->isEnabled());
    EXPECT_TRUE(Читается_как(окно.Надпись_диск_выбранный_для_архивирования->text(),
                             ТЕКСТ_ПАПКА_ДЛЯ_АРХИВИРОВАНИЯ + QString("\n") + том));
    ASSERT_TRUE(окно.Кнопка_архивировать_данные->isEnabled());
    снимок(окно, "archive-chosen");

    окно.Кнопка_архивировать_данные->click();
    EXPECT_EQ(окно.Идет_архивирование, 1);
    EXPECT_FALSE(окно.Кнопка_закрыть->isEnabled());
    // Closing is refused while the task runs.
    окно.close();
    EXPECT_TRUE(окно.isVisible());
    окно.Дождаться_задачи();
    EXPECT_EQ(окно.Идет_архивирование, 0);
    EXPECT_TRUE(Читается_как(окно.Надпись_диск_выбранный_для_архивирования->text(),
                             ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО + QString("\n") + том + "/Korvan_Scheduler_059_Vesk.zip"));
    EXPECT_TRUE(QFileInfo::exists(том + "/Korvan_Scheduler_059_Vesk.zip"));
    EXPECT_TRUE(окно.Кнопка_закрыть->isEnabled());
    EXPECT_FALSE(окно.Кнопка_архивировать_данные->isEnabled());
    EXPECT_FALSE(окно.Индикатор->isVisible());
    снимок(окно, "archive-done");
    окно.Кнопка_закрыть->click();
    EXPECT_FALSE(окно.isVisible());
}

TEST_F(ArchiveWindows, UnwritableVolumeShowsTheFailureAndTheWindowCloses) {
    Сделать_данные('a');
    TMainFofm_arhivirovanie окно(настройки);
    окно.show();
    QApplication::processEvents();
    Кнопка_тома(окно.Радиогруппа_съемных_дисков, 0)->click();
    окно.Кнопка_архивировать_данные->click();
    окно.Дождаться_задачи();
    // The reason names the archive's file by its own name, never by the
    // temporary one it is written under.
    EXPECT_TRUE(Читается_как(окно.Надпись_диск_выбранный_для_архивирования->text(),
                             QString(ТЕКСТ_АРХИВИРОВАНИЕ_НЕ_УДАЛОСЬ) + "\nПричина: не удалось создать " + плохой_том +
                                 "/Korvan_Scheduler_059_Vesk.zip: часть пути не папка."));
    снимок(окно, "archive-failed");
    ASSERT_TRUE(окно.Кнопка_закрыть->isEnabled());
    окно.reject();  // Esc
    EXPECT_FALSE(окно.isVisible());
}

// A link in the data folder refuses the archive, and the window names it.
TEST_F(ArchiveWindows, ALinkInTheDataFolderIsNamedInTheRefusal) {
    Сделать_данные('a');
    const QString снаружи = QString::fromStdString(home()) + "/снаружи";
    ASSERT_TRUE(QDir().mkpath(снаружи));
    ASSERT_TRUE(QFile::link(снаружи, данные + "/Пустая/ссылка"));
    TMainFofm_arhivirovanie окно(настройки);
    Архивировать_на_томе(окно);
    EXPECT_TRUE(Читается_как(
        окно.Надпись_диск_выбранный_для_архивирования->text(),
        ТЕКСТ_ДАННЫЕ_НЕ_АРХИВИРОВАНЫ + QString("в папке данных есть ссылка Пустая/ссылка (на ") + снаружи +
            "): программа не берет данные по ссылкам, и архив без того, на что она ведет, был бы неполным. "
            "Замените ссылку тем, на что она ведет, или уберите ее из папки данных."));
    EXPECT_FALSE(QFileInfo::exists(том + "/Korvan_Scheduler_059_Vesk.zip"));
}

// A deleted group's folder the system protects from removal (chattr +i), its
// deletion's note waiting: "Архивировать данные" tries the folder again and,
// while it stands, makes no archive and tells the planner which folder stays,
// why and who can change that; the window stays as it was. Once the
// protection is off, the next press finishes the deletion (told) and
// archives.
TEST_F(ArchiveWindows, AWaitingDeletionIsTriedFirstAndRefusesTheArchiveNamingItsFolder) {
    Сделать_данные('a');
    const QString папка = данные + "/Старая";
    Записать(папка + "/202403.rspdat", "old month");
    struct stat св {};
    ASSERT_EQ(::lstat(QFile::encodeName(папка).constData(), &св), 0);
    Записать(данные + "/Group_operation.waiting",
             "delete\nСтарая\n\n" + QByteArray::number(static_cast<qulonglong>(св.st_dev)) + " " +
                 QByteArray::number(static_cast<qulonglong>(св.st_ino)) + "\nunfinished\n");
    Защита_от_изменения защищена(папка.toStdString());
    if (!защищена.взято) GTEST_SKIP() << "the file system does not protect a folder here: " << защищена.причина;
    TMainFofm_arhivirovanie окно(настройки);
    Архивировать_на_томе(окно);
    ASSERT_EQ(диалоги().показы.size(), 1u);
    const std::string сказано = диалоги().показы[0].текст;
    EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Сообщение_об_ошибке);
    EXPECT_TRUE(сказано.starts_with("Данные не могут быть архивированы, пока не завершена операция с группой "
                                    "сотрудников: из архива с ее записью данные нельзя было бы восстановить.\n\nНе "
                                    "удалось завершить операцию с группой сотрудников: Удаление группы сотрудников "
                                    "«Старая» не было завершено: группа удалена из списка, но ее папку удалить не "
                                    "удалось"))
        << сказано;
    for (const std::string& часть :
         {папка.toStdString(), std::string("папка защищена от изменений"), std::string("администратор"),
          std::string("Когда администратор снимет защиту, программа удалит эту папку сама при следующем запуске; "
                      "пока она на месте, архивирование данных невозможно.")})
        EXPECT_NE(сказано.find(часть), std::string::npos) << часть << "\n" << сказано;
    EXPECT_FALSE(QFileInfo::exists(том + "/Korvan_Scheduler_059_Vesk.zip"));
    EXPECT_TRUE(окно.Кнопка_архивировать_данные->isEnabled());
    EXPECT_EQ(окно.Идет_архивирование, 0);

    защищена.снять();
    диалоги().показы.clear();
    окно.Кнопка_архивировать_данные->click();
    окно.Дождаться_задачи();
    EXPECT_EQ(диалоги().тексты(),
              std::vector<std::string>{"Удаление группы сотрудников «Старая» не было завершено; теперь оно завершено: "
                                       "папка группы удалена: " + папка.toStdString()});
    EXPECT_FALSE(QFileInfo::exists(папка));
    EXPECT_FALSE(QFileInfo::exists(данные + "/Group_operation.waiting"));
    EXPECT_TRUE(QFileInfo::exists(том + "/Korvan_Scheduler_059_Vesk.zip"));
}

// A damaged month goes into the archive as it is, and something the program
// kept aside that cannot be archived is left out: the archive is made, and
// the window names both below the archive's name, inside the window.
TEST_F(ArchiveWindows, ADamagedMonthIsArchivedAndTheWindowNamesIt) {
    Сделать_данные('a');
    {
        QFile f(данные + "/Склад № 2/202404.rspdat");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(1000));
    }
    ASSERT_TRUE(QFile::link(QString::fromStdString(home()), данные + "/Кассиры.2025-11-15"));
    TMainFofm_arhivirovanie окно(настройки);
    Архивировать_на_томе(окно);
    QApplication::processEvents();
    const QLabel* н = окно.Надпись_диск_выбранный_для_архивирования;
    const std::string архив = (том + "/Korvan_Scheduler_059_Vesk.zip").toStdString();
    EXPECT_TRUE(Читается_как(н->text(), std::string(ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО) + "\n" + архив));
    EXPECT_TRUE(Замечание_окна(окно)->isVisible());
    EXPECT_EQ(Замечание_окна(окно)->toPlainText().toStdString(),
              "Поврежденные файлы вошли в архив как есть, восстановление вернет их такими же, и программа "
              "сообщит о них, когда будет их читать:\nСклад № 2/202404.rspdat (размер 1000 байт вместо " +
                  std::to_string(sizeof(тип_Данные_группы_на_месяц)) +
                  ")\n\nНе вошло в архив то, что программа не читает как данные:\nКассиры.2025-11-15 (ссылка)");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(архив)));
    // The whole text is seen.
    EXPECT_GE(н->height(), н->heightForWidth(н->width()));
    EXPECT_LE(н->geometry().bottom(), Замечание_окна(окно)->y());
    EXPECT_LE(Замечание_окна(окно)->geometry().bottom(), окно.Кнопка_закрыть->y());
    EXPECT_EQ(Замечание_окна(окно)->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(окно.Кнопка_закрыть->isEnabled());
    снимок(окно, "archive-damaged");
}

// A missing or damaged personnel-number file is made again before the folder
// is packed, the planner told once, and the archive's restore takes it.
TEST_F(ArchiveWindows, AMissingOrDamagedNumberFileIsMadeAgainBeforeArchiving) {
    for (const bool есть : {false, true}) {
        SCOPED_TRACE(есть ? "5 bytes" : "missing");
        QDir(данные).removeRecursively();
        QFile::remove(том + "/Korvan_Scheduler_059_Vesk.zip");
        диалоги().показы.clear();
        Сделать_данные('a');
        if (есть)
            Записать(данные + "/Tabelnie_nomera.rspdat", "12345");
        else
            ASSERT_TRUE(QFile::remove(данные + "/Tabelnie_nomera.rspdat"));
        TMainFofm_arhivirovanie окно(настройки);
        Архивировать_на_томе(окно);
        const std::string архив = (том + "/Korvan_Scheduler_059_Vesk.zip").toStdString();
        EXPECT_TRUE(Читается_как(окно.Надпись_диск_выбранный_для_архивирования->text(),
                                 std::string(ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО) + "\n" + архив));
        ASSERT_EQ(диалоги().показы.size(), 1u);
        EXPECT_EQ(диалоги().показы[0].вид, Вид_диалога::Информационное_сообщение);
        EXPECT_EQ(диалоги().показы[0].текст.rfind(есть ? "Файл с табельными номерами сотрудников поврежден: "
                                                       : "Отсутствует файл с табельными номерами сотрудников: ",
                                                  0),
                  0u)
            << диалоги().показы[0].текст;
        const QByteArray номера = Байты_файла((данные + "/Tabelnie_nomera.rspdat").toStdString());
        EXPECT_EQ(номера.size() % 4, 0);
        EXPECT_FALSE(номера.isEmpty());
        const auto итог = Восстановить_папку(архив, данные.toStdString(), настройки);
        EXPECT_TRUE(итог.успех) << итог.ошибка;
        EXPECT_EQ(итог.замечание, "");
    }
}

TEST_F(ArchiveWindows, NoDataFolderToArchive) {
    TMainFofm_arhivirovanie окно(настройки);
    окно.show();
    QApplication::processEvents();
    Кнопка_тома(окно.Радиогруппа_установленных_дисков, 1)->click();
    окно.Кнопка_архивировать_данные->click();
    EXPECT_EQ(окно.Надпись_диск_выбранный_для_архивирования->text().toStdString(), ТЕКСТ_НЕТ_ПАПКИ_ДЛЯ_АРХИВИРОВАНИЯ);
    EXPECT_FALSE(окно.Кнопка_архивировать_данные->isEnabled());
    EXPECT_EQ(окно.Идет_архивирование, 0);
}

TEST_F(ArchiveWindows, RestoreReplacesTheDataAndRunsTheMainThreadSteps) {
    const std::string архив = Архив_и_другие_данные('n', 'o');

    int шагов = 0;
    TMainForm_vosstanovlenie окно(архив, [&] {
        ++шагов;
        return true;
    }, настройки);
    окно.show();
    QApplication::processEvents();
    EXPECT_EQ(окно.windowTitle().toStdString(), "Восстановление данных программы Korvan_Scheduler из архивного файла");
    EXPECT_EQ(окно.size(), QSize(730, 298));
    // The path stands below the caption, on lines of its own.
    EXPECT_TRUE(Читается_как(окно.Надпись_полное_имя_архивного_файла->text(),
                             "Полное имя выбранного архивного файла для восстановления данных: \n" + архив));
    снимок(окно, "restore");
    окно.Кнопка_восстановить_данные->click();
    EXPECT_FALSE(окно.Кнопка_закрыть->isEnabled());
    окно.reject();
    EXPECT_TRUE(окно.isVisible());
    окно.Дождаться_задачи();
    EXPECT_EQ(шагов, 1);
    EXPECT_EQ(окно.Надпись_полное_имя_архивного_файла->text().toStdString(), ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО);
    // The data are replaced: the warning that they will be lost is gone.
    EXPECT_FALSE(окно.Надпись_предупреждение->isVisible());
    EXPECT_EQ(окно.size(), QSize(730, 298));
    снимок(окно, "restore-done");
    QFile f(данные + "/Кассиры/202403.izmdat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(128, 'n'));
    // Once the old data are gone the window closes; it restores no more.
    EXPECT_FALSE(окно.Кнопка_восстановить_данные->isEnabled());
    окно.Кнопка_закрыть->click();
    EXPECT_FALSE(окно.isVisible());
}

// The planner is told the result as soon as the folders are swapped: the old
// data are still beside the data folder then, whether the folders are swapped
// in one step or by two renames; they are removed after that, and the window
// closes only once they are gone.
TEST_F(ArchiveWindows, TheResultIsToldBeforeTheOldDataAreRemovedAndTheWindowClosesAfterTheRemoval) {
    for (const bool обмен : {true, false}) {
        SCOPED_TRACE(обмен ? "swap" : "renames");
        настройки.обмен_папок = обмен;
        const std::string архив = Архив_и_другие_данные('n', 'o');
        const auto старые = Снимок_папки(данные);
        std::map<QString, QByteArray> прежние_при_итоге;
        TMainForm_vosstanovlenie окно(
            архив,
            [&] {
                for (const char* имя : {".restore-new", ".restore-old"})
                    if (QFileInfo::exists(данные + имя)) прежние_при_итоге = Снимок_папки(данные + имя);
                return true;
            },
            настройки);
        окно.show();
        окно.Кнопка_восстановить_данные->click();
        окно.Дождаться_задачи();
        EXPECT_EQ(окно.Надпись_полное_имя_архивного_файла->text(), QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО));
        EXPECT_EQ(прежние_при_итоге, старые);
        окно.Кнопка_закрыть->click();
        EXPECT_FALSE(окно.isVisible());
        EXPECT_FALSE(QFileInfo::exists(данные + ".restore-new"));
        EXPECT_FALSE(QFileInfo::exists(данные + ".restore-old"));
        EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'n'));
    }
}

// Enter in a freshly opened window starts nothing: the focus stands on
// "Закрыть", the default button, and the task's button is never a default
// one, so Enter closes the window even with the focus moved onto that button.
TEST_F(ArchiveWindows, EnterStartsNoRestoreAndNoArchive) {
    const std::string архив = Архив_и_другие_данные('o', 'p');
    const QString месяц = данные + "/Кассиры/202403.izmdat";
    const auto Нажать_Enter = [](QDialog& окно) {
        QWidget* фокус = QApplication::focusWidget();
        ASSERT_TRUE(фокус);
        ASSERT_EQ(фокус->window(), &окно);
        QTest::keyClick(фокус, Qt::Key_Return);
    };
    for (const bool на_кнопке_задачи : {false, true}) {
        SCOPED_TRACE(на_кнопке_задачи ? "focus on the task's button" : "fresh window");
        bool восстановлено = false;
        TMainForm_vosstanovlenie окно(архив, [&] { return восстановлено = true; }, настройки);
        окно.show();
        окно.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&окно));
        EXPECT_EQ(QApplication::focusWidget(), окно.Кнопка_закрыть);
        EXPECT_TRUE(окно.Кнопка_закрыть->isDefault());
        if (на_кнопке_задачи) окно.Кнопка_восстановить_данные->setFocus();
        EXPECT_FALSE(окно.Кнопка_восстановить_данные->isDefault());
        EXPECT_FALSE(окно.Кнопка_восстановить_данные->autoDefault());
        Нажать_Enter(окно);
        окно.Дождаться_задачи();
        EXPECT_EQ(окно.Идет_восстановление, 0);
        EXPECT_FALSE(восстановлено);
        EXPECT_EQ(Байты_файла(месяц.toStdString()), QByteArray(128, 'p'));
        EXPECT_FALSE(окно.isVisible());

        TMainFofm_arhivirovanie архивирование(настройки);
        архивирование.show();
        архивирование.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&архивирование));
        EXPECT_EQ(QApplication::focusWidget(), архивирование.Кнопка_закрыть);
        ASSERT_TRUE(QFile::remove(QString::fromStdString(архив)));
        Кнопка_тома(архивирование.Радиогруппа_установленных_дисков, 1)->click();
        ASSERT_TRUE(архивирование.Кнопка_архивировать_данные->isEnabled());
        if (на_кнопке_задачи) архивирование.Кнопка_архивировать_данные->setFocus();
        EXPECT_FALSE(архивирование.Кнопка_архивировать_данные->autoDefault());
        Нажать_Enter(архивирование);
        архивирование.Дождаться_задачи();
        EXPECT_EQ(архивирование.Идет_архивирование, 0);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(архив)));
        EXPECT_FALSE(архивирование.isVisible());
        ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив, настройки).успех);
    }
}

// While the old data are removed (held here until the test lets the removal
// go on) the window shows that it works: the indicator turns, the line beside
// it says what goes on, and the window does not close. Once the removal ends
// the indicator stops and the window may close at once; what the removal
// tells joins the note.
TEST_F(ArchiveWindows, TheWindowShowsTheRemovalOfTheOldDataAndClosesAfterIt) {
    const std::string архив = Архив_и_другие_данные('n', 'o');
    QSemaphore начато, отпустить;
    std::vector<std::string> убрано;
    const auto убрать = [&](const std::string& путь) {
        начато.release();
        // Never waits forever: a test that failed before letting it go still ends.
        отпустить.tryAcquire(1, 60000);
        убрано.push_back(путь);
        Убрать_прежние_данные(путь);
        return std::string("Сказано при удалении.");
    };
    TMainForm_vosstanovlenie окно(архив, [] { return true; }, настройки, nullptr, убрать);
    // Lets a removal held on go before the window waits for it in its end.
    struct Отпустить_в_конце {
        QSemaphore& с;
        ~Отпустить_в_конце() { с.release(10); }
    } отпустить_в_конце{отпустить};
    окно.show();
    QApplication::processEvents();
    EXPECT_FALSE(окно.Надпись_удаление_прежних_данных->isVisible());

    окно.Кнопка_восстановить_данные->click();
    окно.Дождаться_восстановления();
    ASSERT_TRUE(начато.tryAcquire(1, 60000));
    EXPECT_EQ(окно.Надпись_полное_имя_архивного_файла->text(), QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО));
    EXPECT_TRUE(окно.Удаляются_прежние_данные);
    EXPECT_TRUE(окно.Индикатор->isVisible());
    EXPECT_TRUE(окно.Индикатор->isAnimating());
    EXPECT_TRUE(окно.Надпись_удаление_прежних_данных->isVisible());
    EXPECT_EQ(окно.Надпись_удаление_прежних_данных->text(), QString(ТЕКСТ_УДАЛЯЮТСЯ_ПРЕЖНИЕ_ДАННЫЕ));
    EXPECT_TRUE(Не_вмещаются(окно.Надпись_удаление_прежних_данных).isEmpty());
    EXPECT_LE(окно.Индикатор->geometry().bottom(), окно.Кнопка_закрыть->y());
    EXPECT_FALSE(окно.Кнопка_восстановить_данные->isEnabled());
    EXPECT_FALSE(окно.Кнопка_закрыть->isEnabled());
    снимок(окно, "restore-removing");
    окно.reject();  // Esc
    окно.close();
    EXPECT_TRUE(окно.isVisible());

    отпустить.release();
    окно.Дождаться_удаления_прежних_данных();
    EXPECT_FALSE(окно.Удаляются_прежние_данные);
    EXPECT_FALSE(окно.Индикатор->isAnimating());
    EXPECT_FALSE(окно.Индикатор->isVisible());
    EXPECT_FALSE(окно.Надпись_удаление_прежних_данных->isVisible());
    EXPECT_TRUE(окно.Кнопка_закрыть->isEnabled());
    EXPECT_EQ(окно.focusWidget(), окно.Кнопка_закрыть);
    ASSERT_EQ(убрано.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(убрано[0])));
    EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'n'));
    EXPECT_EQ(Замечание_окна(окно)->toPlainText(), "Сказано при удалении.");
    EXPECT_TRUE(Замечание_окна(окно)->isVisible());
    снимок(окно, "restore-removed");
    окно.Кнопка_закрыть->click();
    EXPECT_FALSE(окно.isVisible());
}

// After its task, whatever its end, a window has only "Закрыть" enabled, with
// the focus on it, and its task starts no more: a second restore would put
// the same archive over the data just restored, or be refused as the first
// was; another archive or restore is made from the window opened again. The
// restore's warning that the data will be lost no longer holds.
TEST_F(ArchiveWindows, OnlyCloseIsEnabledOnceTheTaskHasEnded) {
    enum class Исход { Успех, Испорченный_архив, Отказ_из_за_места };
    struct Случай {
        const char* что;
        Исход исход;
        const char* начало;  // of the result the window shows
    };
    for (const Случай& с : {Случай{"success", Исход::Успех, ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО},
                            Случай{"a damaged archive", Исход::Испорченный_архив, ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ},
                            Случай{"refused for the archive's place", Исход::Отказ_из_за_места,
                                   ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ_ПРИЧИНА}}) {
        SCOPED_TRACE(с.что);
        std::string архив = Архив_и_другие_данные('n', 'o');
        if (с.исход == Исход::Испорченный_архив) Записать(QString::fromStdString(архив), "broken");
        if (с.исход == Исход::Отказ_из_за_места) {
            // In the data folder the restore replaces.
            const QString внутри = данные + "/Korvan_Scheduler_059_Vesk.zip";
            ASSERT_TRUE(QFile::copy(QString::fromStdString(архив), внутри));
            архив = внутри.toStdString();
        }
        int прочтено = 0;
        TMainForm_vosstanovlenie окно(архив, [&] { return ++прочтено > 0; }, настройки);
        окно.show();
        окно.Кнопка_восстановить_данные->click();
        окно.Дождаться_задачи();
        const QString итог = окно.Надпись_полное_имя_архивного_файла->text();
        EXPECT_TRUE(итог.startsWith(QString::fromUtf8(с.начало))) << итог.toStdString();
        EXPECT_FALSE(окно.Кнопка_восстановить_данные->isEnabled());
        EXPECT_TRUE(окно.Кнопка_закрыть->isEnabled());
        EXPECT_EQ(окно.focusWidget(), окно.Кнопка_закрыть);
        EXPECT_FALSE(окно.Надпись_предупреждение->isVisible());
        const QByteArray данные_после = Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString());
        EXPECT_EQ(данные_после, QByteArray(128, с.исход == Исход::Успех ? 'n' : 'o'));
        // The handler itself starts nothing either.
        окно.Кнопка_восстановить_данныеClick();
        EXPECT_EQ(окно.Идет_восстановление, 0);
        окно.Дождаться_задачи();
        EXPECT_EQ(окно.Надпись_полное_имя_архивного_файла->text(), итог);
        EXPECT_EQ(прочтено, с.исход == Исход::Успех ? 1 : 0);
        окно.Кнопка_закрыть->click();
        EXPECT_FALSE(окно.isVisible());
    }

    for (const bool удачно : {true, false}) {
        SCOPED_TRACE(удачно ? "archived" : "not archived");
        TMainFofm_arhivirovanie окно(настройки);
        окно.show();
        QApplication::processEvents();
        Кнопка_тома(удачно ? окно.Радиогруппа_установленных_дисков : окно.Радиогруппа_съемных_дисков,
                    удачно ? 1 : 0)
            ->click();
        окно.Кнопка_архивировать_данные->click();
        окно.Дождаться_задачи();
        const QString итог = окно.Надпись_диск_выбранный_для_архивирования->text();
        EXPECT_TRUE(итог.startsWith(QString::fromUtf8(удачно ? ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО : ТЕКСТ_АРХИВИРОВАНИЕ_НЕ_УДАЛОСЬ)))
            << итог.toStdString();
        EXPECT_FALSE(окно.Кнопка_архивировать_данные->isEnabled());
        EXPECT_FALSE(окно.Радиогруппа_установленных_дисков->isEnabled());
        EXPECT_FALSE(окно.Радиогруппа_съемных_дисков->isEnabled());
        EXPECT_TRUE(окно.Кнопка_закрыть->isEnabled());
        EXPECT_EQ(окно.focusWidget(), окно.Кнопка_закрыть);
        окно.Кнопка_архивировать_данныеClick();
        EXPECT_EQ(окно.Идет_архивирование, 0);
        окно.Дождаться_задачи();
        EXPECT_EQ(окно.Надпись_диск_выбранный_для_архивирования->text(), итог);
        окно.Кнопка_закрыть->click();
        EXPECT_FALSE(окно.isVisible());
    }
}

// Old data holding a disk mounted on a folder inside: the removal after the
// restore leaves the disk as it is and keeps the folder holding it aside, and
// the window names that folder once, where it stands now, and the mount
// point in it where it stands now too.
TEST_F(ArchiveWindows, OldDataHoldingAMountAreNamedOnlyWhereTheyStandNow) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const std::string архив = Архив_и_другие_данные('n', 'o');
    const QString точка = данные + "/снимки";
    ASSERT_TRUE(QDir().mkpath(точка));
    if (::mount("none", QFile::encodeName(точка).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано смонтировано{точка};
    Записать(точка + "/отчет.txt", "отчет");
    TMainForm_vosstanovlenie окно(архив, [] { return true; }, настройки);
    окно.show();
    окно.Кнопка_восстановить_данные->click();
    окно.Дождаться_задачи();
    EXPECT_EQ(окно.Надпись_полное_имя_архивного_файла->text(), QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО));
    const QString лаборатория = QFileInfo(данные).absolutePath();
    const QStringList отложены =
        QDir(лаборатория).entryList({QFileInfo(данные).fileName() + ".restore-old*"}, QDir::AllEntries | QDir::Hidden);
    ASSERT_EQ(отложены.size(), 1);
    const QString отложена = лаборатория + "/" + отложены[0];
    ASSERT_NE(отложена, данные + ".restore-old");
    смонтировано.где = отложена + "/снимки";
    EXPECT_EQ(Замечание_окна(окно)->toPlainText(),
              "Прежние данные удалить полностью не удалось (в папке " + отложена +
                  "/снимки смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть). "
                  "Все остальное удалено; то, что осталось, сохранено в папке " + отложена +
                  ". Не удаляйте эту папку, пока в ней смонтирован диск: вместе с папкой было бы удалено и то, что "
                  "на диске. Сначала отключите (размонтируйте) то, что в ней смонтировано.");
    EXPECT_EQ(Байты_файла((смонтировано.где + "/отчет.txt").toStdString()), "отчет");
    EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'n'));
}

// A file the program did not leave at the restore's name beside the data
// folder is kept aside, and the window says under which name.
TEST_F(ArchiveWindows, AFileKeptAsideByTheRestoreIsTold) {
    Сделать_данные('n');
    const std::string архив = Имя_архивного_файла_тома(том.toStdString());
    ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив, настройки).успех);
    Записать(данные + ".restore-new", "чужой");
    TMainForm_vosstanovlenie окно(архив, [] { return true; }, настройки);
    окно.show();
    окно.Кнопка_восстановить_данные->click();
    окно.Дождаться_задачи();
    const QStringList отложены = QFileInfo(данные).dir().entryList({"*.restore-new.*"}, QDir::Files);
    ASSERT_EQ(отложены.size(), 1);
    EXPECT_EQ(окно.Надпись_полное_имя_архивного_файла->text(), QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО));
    EXPECT_EQ(Замечание_окна(окно)->toPlainText(),
              "На месте " + данные + ".restore-new был файл, который программа там не оставляла. Он сохранен под именем " +
                  QFileInfo(данные).dir().filePath(отложены[0]) + ".");
}

// What the removal of the old data after a restore cannot remove (a folder of
// another user's in them) is kept aside at once, and the window tells under
// which name once the removal ends: the planner learns it from the restore,
// not from the next start.
TEST_F(ArchiveWindows, WhatTheRemovalOfTheOldDataKeptAsideIsToldOnceItEnds) {
    if (Выполнен_без_прав_root([](const QString& папка) { Оставить_папки_root(папка); }))
        return;
    const QString остаток = QDir::tempPath() + "/остаток";
    if (!QFileInfo::exists(остаток)) GTEST_SKIP() << "run as another user than root";
    const std::string архив = Архив_и_другие_данные('n', 'o');
    ASSERT_TRUE(Переименовать(остаток, данные + "/остаток"));
    TMainForm_vosstanovlenie окно(архив, [] { return true; }, настройки);
    окно.show();
    окно.Кнопка_восстановить_данные->click();
    окно.Дождаться_задачи();
    EXPECT_EQ(окно.Надпись_полное_имя_архивного_файла->text(), QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО));
    EXPECT_FALSE(окно.Удаляются_прежние_данные);
    const QString лаборатория = QFileInfo(данные).absolutePath();
    const QStringList отложены =
        QDir(лаборатория).entryList({QFileInfo(данные).fileName() + ".restore-old*"}, QDir::AllEntries | QDir::Hidden);
    ASSERT_EQ(отложены.size(), 1);
    const QString отложена = лаборатория + "/" + отложены[0];
    EXPECT_NE(отложена, данные + ".restore-old");
    // The rest of the old data went: the note says so and names what was left
    // where it stands now.
    EXPECT_EQ(Замечание_окна(окно)->toPlainText(),
              "Прежние данные удалить полностью не удалось (папка " + отложена +
                  "/остаток/чужая принадлежит другому пользователю («root»), и удалять из нее программа не может; "
                  "то, что лежит прямо в ней, оставлено). Все остальное удалено; то, что осталось, сохранено в папке " +
                  отложена + ". То, что принадлежит другому пользователю или защищено от удаления, может удалить "
                  "только его владелец или администратор.");
    EXPECT_EQ(Снимок_папки(отложена).size(), 3u);
    EXPECT_TRUE(Замечание_окна(окно)->isVisible());
    EXPECT_EQ(Байты_файла((отложена + "/остаток/чужая/файл").toStdString()), "root");
    EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'n'));
}

// A restore that cannot make its copy beside the data folder (in a Korvan_Lab
// the planner may not write) is refused, and the window says so first: the
// archive is not at fault and the data stay as they were. It names the folder
// the planner must make writable, never the copy's temporary name; nothing
// was lost, so the warning that the data will be lost is gone, and the
// planner is told to fix the folder, close the window and choose the archive
// again.
TEST_F(ArchiveWindows, ARestoreRefusedForItsPlaceSaysWhyFirst) {
    if (Выполнен_без_прав_root()) return;
    const std::string архив = Архив_и_другие_данные('n', 'o');
    const QString лаборатория = QFileInfo(данные).absolutePath();
    const QByteArray байты_лаборатории = QFile::encodeName(лаборатория);
    ASSERT_EQ(::chmod(байты_лаборатории.constData(), 0555), 0);
    struct Вернуть_права {
        const QByteArray& где;
        ~Вернуть_права() { ::chmod(где.constData(), 0755); }
    } вернуть{байты_лаборатории};
    TMainForm_vosstanovlenie окно(архив, [] { return true; }, настройки);
    окно.show();
    окно.Кнопка_восстановить_данные->click();
    окно.Дождаться_задачи();
    const QString текст = окно.Надпись_полное_имя_архивного_файла->text();
    EXPECT_TRUE(Читается_как(
        текст, QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ_ПРИЧИНА) +
                   "рядом с папкой данных не удалось создать папку для восстанавливаемых данных: запись в папку " +
                   лаборатория + " запрещена (нет доступа). Разрешите запись в папку " + лаборатория +
                   ". Прежние данные сохранены.\n" + ТЕКСТ_ВОССТАНОВИТЬ_ПОСЛЕ_ИСПРАВЛЕНИЯ));
    EXPECT_TRUE(текст.section('\n', 0, 0).startsWith("Данные НЕ восстановлены: рядом с папкой данных не удалось "
                                                     "создать папку для восстанавливаемых данных"))
        << текст.toStdString();
    EXPECT_FALSE(текст.contains(".restore-part")) << текст.toStdString();
    EXPECT_FALSE(окно.Надпись_предупреждение->isVisible());
    EXPECT_FALSE(окно.Кнопка_восстановить_данные->isEnabled());
    EXPECT_TRUE(окно.Кнопка_закрыть->isEnabled());
    EXPECT_TRUE(окно.FormCloseQuery());
    EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'o'));
}

// An archive the planner may not read is no damaged archive or medium: the
// window says there is no access to the archive file, names it, and tells the
// planner to choose the archive again once that is fixed.
TEST_F(ArchiveWindows, AnArchiveThePlannerMayNotReadIsToldAsNoAccessNeverAsDamaged) {
    if (Выполнен_без_прав_root()) return;
    const std::string архив = Архив_и_другие_данные('n', 'o');
    ASSERT_EQ(::chmod(архив.c_str(), 0), 0);
    TMainForm_vosstanovlenie окно(архив, [] { return true; }, настройки);
    окно.show();
    окно.Кнопка_восстановить_данные->click();
    окно.Дождаться_задачи();
    const QString текст = окно.Надпись_полное_имя_архивного_файла->text();
    EXPECT_TRUE(Читается_как(текст, QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ_ПРИЧИНА) + "нет доступа к архивному файлу " +
                                       QString::fromStdString(архив) + ": у программы нет права читать его. Прежние "
                                       "данные сохранены.\n" + ТЕКСТ_ВОССТАНОВИТЬ_ПОСЛЕ_ИСПРАВЛЕНИЯ));
    EXPECT_FALSE(текст.contains("испорчены")) << текст.toStdString();
    EXPECT_FALSE(окно.Надпись_предупреждение->isVisible());
    EXPECT_FALSE(окно.Кнопка_восстановить_данные->isEnabled());
    EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'o'));
}

// A data folder that is itself a mount point (a disk mounted on it) cannot be
// replaced: the window says so, and what the planner can do, before anything
// is unpacked; the data on that disk stay as they were.
TEST_F(ArchiveWindows, ADataFolderThatIsAMountPointIsToldAsSuch) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const std::string архив = Архив_и_другие_данные('n', 'o');
    const QString диск = QString::fromStdString(home()) + "/диск";
    Сделать_папку_данных(диск, 'm');
    if (::mount(QFile::encodeName(диск).constData(), QFile::encodeName(данные).constData(), nullptr, MS_BIND,
                nullptr) != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано смонтировано{данные};
    TMainForm_vosstanovlenie окно(архив, [] { return true; }, настройки);
    окно.show();
    окно.Кнопка_восстановить_данные->click();
    окно.Дождаться_задачи();
    EXPECT_TRUE(Читается_как(
        окно.Надпись_полное_имя_архивного_файла->text(),
        QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ_ПРИЧИНА) + "в папке данных " + данные +
            " смонтирован другой диск или другая файловая система, а папку, на которой смонтирован диск, "
            "нельзя заменить восстановленной. Восстановление невозможно, пока диск смонтирован в папке "
            "данных: отключите (размонтируйте) его. Прежние данные сохранены.\n" +
            ТЕКСТ_ВОССТАНОВИТЬ_ПОСЛЕ_ИСПРАВЛЕНИЯ));
    EXPECT_FALSE(окно.Надпись_предупреждение->isVisible());
    EXPECT_FALSE(окно.Кнопка_восстановить_данные->isEnabled());
    EXPECT_EQ(Байты_файла((данные + "/Кассиры/202403.izmdat").toStdString()), QByteArray(128, 'm'));
    EXPECT_EQ(QDir(QFileInfo(данные).absolutePath()).entryList({"*.restore-*"}, QDir::AllEntries | QDir::Hidden),
              QStringList{});
}

TEST_F(ArchiveWindows, FailedRestoreKeepsTheDataAndSaysSo) {
    Сделать_данные('o');
    const std::string архив = Имя_архивного_файла_тома(том.toStdString());
    Записать(QString::fromStdString(архив), "broken");
    bool вызван = false;
    TMainForm_vosstanovlenie окно(архив, [&] {
        вызван = true;
        return true;
    }, настройки);
    окно.show();
    окно.Кнопка_восстановить_данные->click();
    окно.Дождаться_задачи();
    EXPECT_FALSE(вызван);
    EXPECT_TRUE(Читается_как(окно.Надпись_полное_имя_архивного_файла->text(),
                             QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ) + "\nПричина: архив " +
                                 QString::fromStdString(архив) +
                                 " не открывается: файл не является zip-архивом. Прежние данные сохранены."));
    // The old data are kept, and the window restores no more: the warning
    // that they will be lost is gone.
    EXPECT_FALSE(окно.Надпись_предупреждение->isVisible());
    EXPECT_FALSE(окно.Кнопка_восстановить_данные->isEnabled());
    QFile f(данные + "/Кассиры/202403.izmdat");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(128, 'o'));
    f.close();

    // An archive of another program's data names the file and the field at
    // fault; a damaged month the program goes on with is restored as it is,
    // and the window names it.
    const QString другая = QString::fromStdString(home()) + "/other";
    Сделать_папку_данных(другая, 'n');
    const auto с_файлом = [&](const char* путь, std::size_t размер) {
        ASSERT_TRUE(Архивировать_папку(другая.toStdString(), архив, настройки).успех);
        // The program archives no such file: it is put into the archive afterwards.
        static QByteArray чужой;
        чужой = QByteArray(static_cast<qsizetype>(размер), '\x7F');
        int код = 0;
        zip_t* za = zip_open(архив.c_str(), 0, &код);
        ASSERT_NE(za, nullptr);
        zip_source_t* src = zip_source_buffer(za, чужой.constData(), static_cast<zip_uint64_t>(чужой.size()), 0);
        ASSERT_GE(zip_file_add(za, (std::string("Korvan_Lab/Korvan_Scheduler_059_Vesk/") + путь).c_str(), src,
                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE),
                  0);
        ASSERT_EQ(zip_close(za), 0);
    };
    с_файлом("Support_file.rspdat", sizeof(тип_Запись_поддержки_каталога));
    {
        TMainForm_vosstanovlenie второе(архив, [&] { return вызван = true; }, настройки);
        второе.show();
        второе.Кнопка_восстановить_данные->click();
        второе.Дождаться_задачи();
        EXPECT_FALSE(вызван);
        const QString текст = второе.Надпись_полное_имя_архивного_файла->text();
        EXPECT_TRUE(текст.startsWith(QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ) + "\nПричина: Файл данных поврежден: Support_file.rspdat ("))
            << текст.toStdString();
        EXPECT_TRUE(текст.contains(" = ")) << текст.toStdString();
        снимок(второе, "restore-refused");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(128, 'o'));
        f.close();
    }
    с_файлом("Кассиры/202404.rspdat", sizeof(тип_Данные_группы_на_месяц));
    TMainForm_vosstanovlenie третье(архив, [&] { return вызван = true; }, настройки);
    третье.show();
    третье.Кнопка_восстановить_данные->click();
    третье.Дождаться_задачи();
    EXPECT_TRUE(вызван);
    const QLabel* н = третье.Надпись_полное_имя_архивного_файла;
    EXPECT_EQ(н->text(), QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО));
    EXPECT_TRUE(Замечание_окна(третье)->toPlainText().startsWith(
        "Поврежденные файлы восстановлены такими, какими были в архиве; программа сообщит о них, когда будет их "
        "читать:\nКассиры/202404.rspdat ("))
        << Замечание_окна(третье)->toPlainText().toStdString();
    EXPECT_GE(н->height(), н->heightForWidth(н->width()));
    снимок(третье, "restore-damaged");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(128, 'n'));
}

// A root the user cannot write is offered through the home folder on it, and
// the archive goes there.
TEST_F(ArchiveWindows, TheHomeFolderStandsInForARootThatCannotBeWritten) {
    Сделать_данные('a');
    const std::string дом = QDir::homePath().toStdString();
    настройки.источник_томов = [] { return Тома_для_архивирования{{{"/", "", {}}}, {}}; };
    настройки.можно_писать = [дом](const std::string& п) { return QDir::cleanPath(QString::fromStdString(п)).toStdString() == дом; };
    TMainFofm_arhivirovanie окно(настройки);
    окно.show();
    QApplication::processEvents();
    ASSERT_EQ(окно.Радиогруппа_установленных_дисков->findChildren<QRadioButton*>().size(), 1);
    EXPECT_TRUE(Читается_как(Кнопка_тома(окно.Радиогруппа_установленных_дисков, 0)->text(), дом));
    Кнопка_тома(окно.Радиогруппа_установленных_дисков, 0)->click();
    снимок(окно, "archive-home");
    окно.Кнопка_архивировать_данные->click();
    окно.Дождаться_задачи();
    EXPECT_TRUE(Читается_как(окно.Надпись_диск_выбранный_для_архивирования->text(),
                             std::string(ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО) + "\n" + дом + "/Korvan_Scheduler_059_Vesk.zip"));
    EXPECT_TRUE(Имя_архива_для_восстановления_верно(дом + "/Korvan_Scheduler_059_Vesk.zip", настройки));
}

// A data folder and a volume 120 characters deep, one folder name longer than
// a line: the windows show every path whole, broken after its separators and
// inside the long name, never past the right edge.
TEST_F(ArchiveWindows, LongPathsWrapInsideTheWindows) {
    const QString длинное_имя = "Резервные_копии_данных_склада_ночной_смены_Константинопольская_Александра_Сергеевна";
    QString глубокий = QString::fromStdString(home()) + "/" + длинное_имя + "/";
    while (глубокий.size() < 120) глубокий += "Склад ночь/";
    глубокий.chop(1);
    ASSERT_TRUE(QDir().mkpath(глубокий));
    const std::string т = глубокий.toStdString();
    настройки.источник_томов = [т] { return Тома_для_архивирования{{{т, "Данные", {}}}, {}}; };
    Сделать_данные('a');

    TMainFofm_arhivirovanie окно(настройки);
    окно.show();
    QApplication::processEvents();
    QRadioButton* кнопка = Кнопка_тома(окно.Радиогруппа_установленных_дисков, 0);
    ASSERT_TRUE(кнопка);
    EXPECT_TRUE(Читается_как(кнопка->text(), глубокий));
    EXPECT_TRUE(Не_вмещаются(кнопка).isEmpty()) << Не_вмещаются(кнопка).join('\n').toStdString();
    кнопка->click();
    QLabel* надпись = окно.Надпись_диск_выбранный_для_архивирования;
    EXPECT_TRUE(Читается_как(надпись->text(), ТЕКСТ_ПАПКА_ДЛЯ_АРХИВИРОВАНИЯ + QString("\n") + глубокий));
    EXPECT_TRUE(Не_вмещаются(надпись).isEmpty()) << Не_вмещаются(надпись).join('\n').toStdString();
    снимок(окно, "archive-long-chosen");
    окно.Кнопка_архивировать_данные->click();
    окно.Дождаться_задачи();
    const QString архив = глубокий + "/Korvan_Scheduler_059_Vesk.zip";
    ASSERT_TRUE(QFileInfo::exists(архив));
    EXPECT_TRUE(Читается_как(надпись->text(), ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО + QString("\n") + архив));
    EXPECT_TRUE(Не_вмещаются(надпись).isEmpty()) << Не_вмещаются(надпись).join('\n').toStdString();
    снимок(окно, "archive-long-done");

    // The restore's file line, and its refusal naming the file.
    TMainForm_vosstanovlenie восстановление(архив.toStdString(), [] { return true; }, настройки);
    восстановление.show();
    QApplication::processEvents();
    QLabel* строка_файла = восстановление.Надпись_полное_имя_архивного_файла;
    EXPECT_TRUE(Читается_как(строка_файла->text(),
                             "Полное имя выбранного архивного файла для восстановления данных: \n" + архив));
    EXPECT_TRUE(Не_вмещаются(строка_файла).isEmpty()) << Не_вмещаются(строка_файла).join('\n').toStdString();
    снимок(восстановление, "restore-long");
    Записать(архив, "broken");
    восстановление.Кнопка_восстановить_данные->click();
    восстановление.Дождаться_задачи();
    EXPECT_TRUE(Читается_как(строка_файла->text(), QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ) + "\nПричина: архив " +
                                                      архив +
                                                      " не открывается: файл не является zip-архивом. Прежние данные "
                                                      "сохранены."));
    EXPECT_TRUE(Не_вмещаются(строка_файла).isEmpty()) << Не_вмещаются(строка_файла).join('\n').toStdString();
    снимок(восстановление, "restore-long-refused");
}

// A place and an archive at a path of 1,400 and of 2,800 bytes: neither window
// grows past the screen's available height; what does not fit scrolls inside
// the window, every text whole, and "Закрыть" stands below what scrolls, in
// the window, enabled once the task has ended, and closes it.
TEST_F(ArchiveWindows, AVeryLongPathScrollsInsideAWindowThatStaysOnTheScreen) {
    const QRect экран = QGuiApplication::primaryScreen()->availableGeometry();
    Сделать_данные('a');
    // Whatever the window shows now: on the screen, its buttons in it and out
    // of what scrolls, and `надпись` whole, its end reached by scrolling.
    const auto проверить = [&](QDialog& окно, QPushButton* закрыть, QWidget* надпись, const char* когда) {
        SCOPED_TRACE(когда);
        QApplication::processEvents();
        EXPECT_TRUE(экран.contains(окно.frameGeometry()))
            << "window " << окно.frameGeometry().height() << " px high at " << окно.frameGeometry().top()
            << ", screen " << экран.height() << " px";
        auto* прокрутка = окно.findChild<QScrollArea*>();
        ASSERT_TRUE(прокрутка) << "nothing scrolls";
        for (QPushButton* кнопка : окно.findChildren<QPushButton*>()) {
            EXPECT_TRUE(кнопка->isVisible());
            EXPECT_TRUE(окно.rect().contains(кнопка->geometry())) << кнопка->text().toStdString();
            EXPECT_FALSE(прокрутка->isAncestorOf(кнопка)) << кнопка->text().toStdString();
        }
        EXPECT_TRUE(закрыть->isVisible());
        QWidget* столбец = прокрутка->widget();
        ASSERT_TRUE(столбец && столбец->isAncestorOf(надпись));
        if (auto* н = qobject_cast<QLabel*>(надпись)) {
            EXPECT_TRUE(Не_вмещаются(н).isEmpty()) << Не_вмещаются(н).join('\n').toStdString();
        }
        for (QRadioButton* к : окно.findChildren<QRadioButton*>()) {
            if (к->isVisible()) {
                EXPECT_TRUE(Не_вмещаются(к).isEmpty()) << Не_вмещаются(к).join('\n').toStdString();
            }
        }
        // The text begins in view, the scroll bar covers none of it, and
        // scrolling shows all of it.
        QWidget* вид = прокрутка->viewport();
        EXPECT_GE(надпись->mapTo(вид, QPoint(0, 0)).y(), 0);
        EXPECT_LT(надпись->mapTo(вид, QPoint(0, 0)).y(), вид->height());
        EXPECT_LE(столбец->width(), вид->width());
        EXPECT_LE(надпись->mapTo(вид, QPoint(надпись->width(), 0)).x(), вид->width());
        QScrollBar* полоса = прокрутка->verticalScrollBar();
        EXPECT_EQ(полоса->isVisible(), столбец->height() > вид->height());
        const int было = полоса->value();
        полоса->setValue(полоса->maximum());
        EXPECT_LE(надпись->mapTo(вид, QPoint(0, надпись->height())).y(), вид->height());
        полоса->setValue(было);
    };
    const QString длинное_имя = "Резервные_копии_данных_склада_ночной_смены_Константинопольская_Александра_Сергеевна";
    for (const int байтов : {1400, 2800}) {
        SCOPED_TRACE(байтов);
        QString глубокий = QString::fromStdString(home()) + "/" + длинное_имя + QString::number(байтов);
        while (глубокий.toUtf8().size() < байтов) глубокий += "/Nochnaya smena";
        ASSERT_TRUE(QDir().mkpath(глубокий));
        const std::string т = глубокий.toStdString();
        настройки.источник_томов = [т] { return Тома_для_архивирования{{{т, "Данные", {}}}, {}}; };

        TMainFofm_arhivirovanie окно(настройки);
        окно.show();
        QRadioButton* кнопка = Кнопка_тома(окно.Радиогруппа_установленных_дисков, 0);
        ASSERT_TRUE(кнопка);
        EXPECT_TRUE(Читается_как(кнопка->text(), глубокий));
        проверить(окно, окно.Кнопка_закрыть, кнопка, "archive, the places");
        снимок(окно, (std::string("archive-very-long-") + std::to_string(байтов)).c_str());
        кнопка->click();
        QLabel* надпись = окно.Надпись_диск_выбранный_для_архивирования;
        EXPECT_TRUE(Читается_как(надпись->text(), ТЕКСТ_ПАПКА_ДЛЯ_АРХИВИРОВАНИЯ + QString("\n") + глубокий));
        проверить(окно, окно.Кнопка_закрыть, надпись, "archive, the place chosen");
        снимок(окно, (std::string("archive-very-long-chosen-") + std::to_string(байтов)).c_str());
        окно.Кнопка_архивировать_данные->click();
        окно.Дождаться_задачи();
        const QString архив = глубокий + "/Korvan_Scheduler_059_Vesk.zip";
        ASSERT_TRUE(QFileInfo::exists(архив));
        EXPECT_TRUE(Читается_как(надпись->text(), ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО + QString("\n") + архив));
        проверить(окно, окно.Кнопка_закрыть, надпись, "archive, the end");
        снимок(окно, (std::string("archive-very-long-done-") + std::to_string(байтов)).c_str());
        EXPECT_TRUE(окно.Кнопка_закрыть->isEnabled());
        QTest::mouseClick(окно.Кнопка_закрыть, Qt::LeftButton);
        EXPECT_FALSE(окно.isVisible());

        TMainForm_vosstanovlenie восстановление(архив.toStdString(), [] { return true; }, настройки);
        восстановление.show();
        QLabel* строка_файла = восстановление.Надпись_полное_имя_архивного_файла;
        EXPECT_TRUE(Читается_как(строка_файла->text(),
                                 "Полное имя выбранного архивного файла для восстановления данных: \n" + архив));
        проверить(восстановление, восстановление.Кнопка_закрыть, строка_файла, "restore, the archive");
        снимок(восстановление, (std::string("restore-very-long-") + std::to_string(байтов)).c_str());
        Записать(архив, "broken");
        восстановление.Кнопка_восстановить_данные->click();
        восстановление.Дождаться_задачи();
        EXPECT_TRUE(Читается_как(строка_файла->text(), QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_НЕ_УДАЛОСЬ) + "\nПричина: архив " +
                                                          архив +
                                                          " не открывается: файл не является zip-архивом. Прежние "
                                                          "данные сохранены."));
        проверить(восстановление, восстановление.Кнопка_закрыть, строка_файла, "restore, the end");
        снимок(восстановление, (std::string("restore-very-long-refused-") + std::to_string(байтов)).c_str());
        EXPECT_TRUE(восстановление.Кнопка_закрыть->isEnabled());
        QTest::mouseClick(восстановление.Кнопка_закрыть, Qt::LeftButton);
        EXPECT_FALSE(восстановление.isVisible());
    }
}

// Many damaged files (months of every group, journals, five-two months): the
// archive and the restore windows name every one on its own line, in a text
// that scrolls when the lines are more than it shows, and both windows stay
// within a 1366 x 768 screen with their buttons in reach.
TEST_F(ArchiveWindows, EveryDamagedFileIsNamedOnItsOwnLineInAWindowThatFitsASmallScreen) {
    Сделать_данные('a');
    std::vector<QString> испорченные;
    for (int месяц = 1; месяц <= 12; ++месяц)
        for (const char* группа : {"Кассиры", "Склад № 2"}) {
            const QString путь = QString("%1/2023%2.rspdat").arg(группа).arg(месяц, 2, 10, QChar('0'));
            испорченные.push_back(путь);
        }
    испорченные.push_back("Кассиры/202403.izmdat");
    испорченные.push_back("Grafik_52/202405.rspdat");
    for (const QString& путь : испорченные) Записать(данные + "/" + путь, QByteArray(1000 + 7, 'x'));
    std::sort(испорченные.begin(), испорченные.end());
    auto проверить = [&](QDialog& окно, QPlainTextEdit* текст, const char* начало) {
        const QStringList строки = текст->toPlainText().split('\n');
        ASSERT_EQ(строки.size(), static_cast<qsizetype>(испорченные.size()) + 1) << текст->toPlainText().toStdString();
        EXPECT_EQ(строки[0], QString(начало));
        for (std::size_t i = 0; i < испорченные.size(); ++i)
            EXPECT_TRUE(строки[static_cast<qsizetype>(i) + 1].startsWith(испорченные[i] + " (размер 1007 байт"))
                << строки[static_cast<qsizetype>(i) + 1].toStdString();
        EXPECT_TRUE(текст->isVisible());
        // More lines than it shows: they scroll.
        EXPECT_GT(текст->verticalScrollBar()->maximum(), 0);
        EXPECT_LE(окно.height(), 768 - 60);  // a title bar and a panel
        EXPECT_LE(окно.width(), 1366);
        for (QPushButton* кнопка : окно.findChildren<QPushButton*>()) {
            if (!кнопка->isVisible()) continue;
            EXPECT_GE(кнопка->y(), текст->geometry().bottom());
            EXPECT_LE(кнопка->geometry().bottom(), окно.height());
        }
    };
    TMainFofm_arhivirovanie окно(настройки);
    Архивировать_на_томе(окно);
    QApplication::processEvents();
    проверить(окно, Замечание_окна(окно),
              "Поврежденные файлы вошли в архив как есть, восстановление вернет их такими же, и программа сообщит о "
              "них, когда будет их читать:");
    снимок(окно, "archive-many-damaged");

    TMainForm_vosstanovlenie восстановление((том + "/Korvan_Scheduler_059_Vesk.zip").toStdString(), [] { return true; }, настройки);
    восстановление.show();
    восстановление.Кнопка_восстановить_данные->click();
    восстановление.Дождаться_задачи();
    QApplication::processEvents();
    проверить(восстановление, Замечание_окна(восстановление),
              "Поврежденные файлы восстановлены такими, какими были в архиве; программа сообщит о них, когда будет их "
              "читать:");
    снимок(восстановление, "restore-many-damaged");
}

// A restore from an archive at a path of about 2,000 bytes (the window grows
// to the screen for it) whose removal of the old data leaves seven places:
// once the short result takes the path's room, the note naming them has the
// room the window has, down to the buttons, with no blank band below it, and
// scrolls in it; the window stays on the screen with "Закрыть" below the note.
TEST_F(ArchiveWindows, ALongNoteTakesTheRoomTheWindowHas) {
    const QRect экран = QGuiApplication::primaryScreen()->availableGeometry();
    Сделать_данные('a');
    QString глубокий = QString::fromStdString(home()) + "/Резервные_копии_данных_склада";
    while (глубокий.toUtf8().size() < 2000) глубокий += "/Nochnaya smena";
    ASSERT_TRUE(QDir().mkpath(глубокий));
    const std::string архив = Имя_архивного_файла_тома(глубокий.toStdString());
    ASSERT_TRUE(Архивировать_папку(данные.toStdString(), архив, настройки).успех);
    const std::string отложена = Папка_данных() + ".restore-old";
    std::string абзац = "Прежние данные удалить полностью не удалось (удалять запрещено: ";
    std::string строки = "Прежние данные удалить полностью не удалось, удалять запрещено:";
    for (int к = 1; к <= 7; ++к) {
        const std::string место = глубокий.toStdString() + "/остаток " + std::to_string(к);
        абзац += (к == 1 ? "" : к == 7 ? " и " : ", ") + место;
        строки += "\n" + место;
    }
    абзац += "). Все остальное удалено; то, что осталось, сохранено в папке " + отложена +
             ". Эту папку можно удалить, когда прежние данные не нужны.";
    строки += "\nВсе остальное удалено; то, что осталось, сохранено в папке " + отложена +
              ".\nЭту папку можно удалить, когда прежние данные не нужны.";
    for (const std::string* замечание : {&абзац, &строки}) {
        SCOPED_TRACE(замечание == &абзац ? "one paragraph" : "lines");
        const auto убрать = [замечание](const std::string& путь) {
            Убрать_прежние_данные(путь);
            return *замечание;
        };
        TMainForm_vosstanovlenie окно(архив, [] { return true; }, настройки, nullptr, убрать);
        окно.show();
        QApplication::processEvents();
        окно.Кнопка_восстановить_данные->click();
        окно.Дождаться_задачи();
        QApplication::processEvents();
        EXPECT_EQ(окно.Надпись_полное_имя_архивного_файла->text(), QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО));
        QPlainTextEdit* текст = Замечание_окна(окно);
        EXPECT_EQ(текст->toPlainText().toStdString(), *замечание);
        EXPECT_TRUE(текст->isVisible());
        EXPECT_TRUE(экран.contains(окно.frameGeometry()))
            << "window " << окно.frameGeometry().height() << " px high at " << окно.frameGeometry().top();
        EXPECT_LE(окно.height(), экран.height() - 40);  // a title bar and a frame
        // The note is seen whole in the column, and below it there is no more
        // than the gap between the column's rows before the buttons.
        auto* прокрутка = окно.findChild<QScrollArea*>();
        ASSERT_TRUE(прокрутка);
        QWidget* вид = прокрутка->viewport();
        const QRect место(текст->mapTo(вид, QPoint(0, 0)), текст->size());
        EXPECT_TRUE(вид->rect().contains(место)) << место.top() << "-" << место.bottom() << " in " << вид->height();
        const int низ_текста = текст->mapTo(&окно, QPoint(0, текст->height())).y();
        for (QPushButton* кнопка : {окно.Кнопка_закрыть, окно.Кнопка_восстановить_данные}) {
            const int верх_кнопки = кнопка->mapTo(&окно, QPoint(0, 0)).y();
            EXPECT_LE(низ_текста, верх_кнопки) << кнопка->text().toStdString();
            EXPECT_LE(верх_кнопки - низ_текста, 2 * кнопка->height()) << кнопка->text().toStdString();
        }
        // More than it shows: the rest scrolls in the note.
        EXPECT_GT(текст->verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(окно.Кнопка_закрыть->isEnabled());
        снимок(окно, замечание == &абзац ? "restore-long-note-paragraph" : "restore-long-note-lines");
        QTest::mouseClick(окно.Кнопка_закрыть, Qt::LeftButton);
        EXPECT_FALSE(окно.isVisible());
    }
}

// The note follows the result it tells more of: below the result's last line
// there is no more than the gap between the column's rows before the note,
// in the archive window at its usual height and in one grown for a long
// place, and in the restore window. The room the window has beyond them is
// below the note.
TEST_F(ArchiveWindows, TheNoteFollowsItsResultWithNoBlankBandBetween) {
    Сделать_данные('a');
    {
        QFile f(данные + "/Склад № 2/202404.rspdat");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(1000));
    }
    QString далекий = QString::fromStdString(home()) + "/Резервные_копии_данных_склада";
    while (далекий.toUtf8().size() < 1400) далекий += "/Nochnaya smena";
    ASSERT_TRUE(QDir().mkpath(далекий));
    // Whatever the window shows: the result whole, and the note right below it.
    const auto проверить = [](QDialog& окно, QLabel* итог) {
        QApplication::processEvents();
        QPlainTextEdit* замечание = Замечание_окна(окно);
        ASSERT_TRUE(замечание->isVisible());
        const int низ_итога = итог->mapTo(&окно, QPoint(0, итог->heightForWidth(итог->width()))).y();
        const int верх_замечания = замечание->mapTo(&окно, QPoint(0, 0)).y();
        EXPECT_GE(итог->height(), итог->heightForWidth(итог->width()));
        EXPECT_GE(верх_замечания, низ_итога);
        EXPECT_LE(верх_замечания - низ_итога, 2 * итог->fontMetrics().lineSpacing())
            << "the result ends at " << низ_итога << ", the note begins at " << верх_замечания;
        EXPECT_LE(замечание->geometry().bottom(), окно.findChild<QScrollArea*>()->geometry().bottom());
    };
    for (const QString& место : {том, далекий}) {
        SCOPED_TRACE(место == том ? "the window of its usual height" : "the window grown for a long place");
        const std::string м = место.toStdString();
        настройки.источник_томов = [м] { return Тома_для_архивирования{{{м, "Данные", {}}}, {}}; };
        QFile::remove(место + "/Korvan_Scheduler_059_Vesk.zip");
        TMainFofm_arhivirovanie окно(настройки);
        окно.show();
        QApplication::processEvents();
        if (место == далекий) {
            EXPECT_GT(окно.height(), 298);
        }
        Кнопка_тома(окно.Радиогруппа_установленных_дисков, 0)->click();
        окно.Кнопка_архивировать_данные->click();
        окно.Дождаться_задачи();
        EXPECT_TRUE(Читается_как(окно.Надпись_диск_выбранный_для_архивирования->text(),
                                 ТЕКСТ_АРХИВИРОВАНИЕ_УСПЕШНО + QString("\n") + место + "/Korvan_Scheduler_059_Vesk.zip"));
        проверить(окно, окно.Надпись_диск_выбранный_для_архивирования);
        снимок(окно, место == том ? "archive-note" : "archive-note-grown");
    }
    SCOPED_TRACE("the restore window");
    TMainForm_vosstanovlenie восстановление((том + "/Korvan_Scheduler_059_Vesk.zip").toStdString(), [] { return true; },
                                           настройки);
    восстановление.show();
    восстановление.Кнопка_восстановить_данные->click();
    восстановление.Дождаться_задачи();
    EXPECT_EQ(восстановление.Надпись_полное_имя_архивного_файла->text(), QString(ТЕКСТ_ВОССТАНОВЛЕНИЕ_УСПЕШНО));
    проверить(восстановление, восстановление.Надпись_полное_имя_архивного_файла);
    снимок(восстановление, "restore-note");
}

// The picture beside the column keeps the proportions of its file, and its
// caption with them, whether the window keeps its usual height or grows to
// the screen's for an archive at a path of 2,800 bytes: it is drawn as large
// as its place lets it, from the window's top, and the column beside it
// covers none of it.
TEST_F(ArchiveWindows, ThePictureKeepsItsProportionsHoweverHighTheWindowGrows) {
    QString далекий = QString::fromStdString(home()) + "/Резервные_копии_данных_склада";
    while (далекий.toUtf8().size() < 2800) далекий += "/Nochnaya smena";
    for (const QString& место : {том, далекий}) {
        SCOPED_TRACE(место == том ? "usual height" : "grown");
        TMainForm_vosstanovlenie окно((место + "/Korvan_Scheduler_059_Vesk.zip").toStdString(), [] { return true; },
                                      настройки);
        окно.show();
        QApplication::processEvents();
        if (место == далекий) {
            EXPECT_GT(окно.height(), QGuiApplication::primaryScreen()->availableGeometry().height() * 2 / 3);
        }
        const QImage файл(Путь_картинки("Картинка_формы_восстановление_данных"));
        ASSERT_FALSE(файл.isNull());
        auto* картинка = окно.findChild<platform::AspectPicture*>();
        ASSERT_TRUE(картинка) << "the picture is drawn to its label's shape";
        const QRect где = картинка->pictureRect();
        EXPECT_TRUE(картинка->rect().contains(где));
        EXPECT_LT(картинка->mapTo(&окно, где.topRight()).x(), окно.findChild<QScrollArea*>()->x());
        EXPECT_EQ(где.top(), 0);
        EXPECT_TRUE(где.width() == картинка->width() || где.height() == картинка->height());
        // The file's proportions, to a pixel's rounding.
        EXPECT_NEAR(где.height(), где.width() * файл.height() / double(файл.width()), 1.0)
            << где.width() << " x " << где.height();
        снимок(окно, место == том ? "restore-picture" : "restore-picture-grown");
    }
}
