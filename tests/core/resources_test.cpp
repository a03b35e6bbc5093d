/*
 * Tests the table that maps resource names to files shipped beside the program. Every table entry
 * has its own ASCII file, under images/ as .png or under help/ as .html. A name is looked up with
 * or without its folder and extension, and a name outside the table still gets a file name.
 * Shipped help files must be UTF-8 HTML and shipped pictures real PNGs. A missing help text gives
 * nothing, and help is also looked for under the current folder.
 */
#include "core/resources.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include "support/test_env.h"

namespace {

class Resources : public KorvanTest {};

// QChar is one UTF-16 code unit, so any non-ASCII character, including surrogate halves, has a
// value above 127.
bool Только_ASCII(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 127)
            return false;
    return true;
}

TEST_F(Resources, EveryNameHasItsOwnAsciiFile) {
    QSet<QString> файлы;
    for (const auto& e : Таблица_ресурсов()) {
        const QString файл = QString::fromUtf8(e.файл);
        SCOPED_TRACE(e.имя);
        EXPECT_TRUE(Только_ASCII(файл));
        EXPECT_FALSE(файлы.contains(файл));
        файлы.insert(файл);
        const bool картинка = e.вид == тип_Вид_ресурса::Картинка;
        EXPECT_TRUE(файл.startsWith(картинка ? "images/" : "help/"));
        EXPECT_TRUE(файл.endsWith(картинка ? ".png" : ".html"));
        // Builds the name as the table's folder, a backslash, the name and ".png" or ".rtf"; the
        // lookup must strip these and give back the same file.
        const std::string qualified = std::string(e.папка) + "\\" + e.имя + (картинка ? ".png" : ".rtf");
        EXPECT_EQ((картинка ? Файл_картинки(qualified) : Файл_помощи(qualified)), файл);
    }
}

TEST_F(Resources, EveryHelpFileIsShippedAsUtf8Html) {
    const QDir исходники(QStringLiteral(KORVAN_SOURCE_DIR "/resources"));
    for (const auto& e : Таблица_ресурсов()) {
        if (e.вид != тип_Вид_ресурса::Помощь)
            continue;
        SCOPED_TRACE(e.имя);
        QFile f(исходники.filePath(QString::fromUtf8(e.файл)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QString text = QString::fromUtf8(bytes);
        // fromUtf8 replaces invalid sequences, so re-encoding gives the original bytes only when
        // they were valid UTF-8.
        EXPECT_EQ(text.toUtf8(), bytes);  // valid UTF-8
        EXPECT_TRUE(text.contains("<html")) << "not HTML";
        EXPECT_TRUE(text.contains(QStringLiteral("<h2>")));
    }
}

TEST_F(Resources, NamesResolveWithOrWithoutFolderAndExtension) {
    struct Случай {
        std::string имя;
        QString файл;
    };
    // The cases cover a bare name, a name with folder and extension, the images_grafik_52 folder
    // mapping into images/five_two, and a name outside the table turned into a lower-case Latin
    // file. An empty name becomes images/unnamed.png.
    const Случай картинки[] = {
        {"Картинка_вкладки_табель", "images/tab_time_sheet.png"},
        {"images\\Картинка_вкладки_табель.png", "images/tab_time_sheet.png"},
        {"Рожеца", "images/icon_substitute.png"},
        {"document", "images/document.png"},
        {"Картинка_вкладки_таблица_доступности", "images/tab_availability.png"},
        {"images_grafik_52\\Картинка_вкладки_таблица_доступности.png", "images/five_two/tab_availability.png"},
        {"Обезьянка_Капа", "images/wizard/step1_welcome.png"},
        {"Новая_картинка", "images/novaya_kartinka.png"},
        {"", "images/unnamed.png"},
    };
    for (const auto& с : картинки)
        EXPECT_EQ(Файл_картинки(с.имя), с.файл) << с.имя;
    EXPECT_EQ(Файл_помощи("help\\Вкладка_табель.rtf"), "help/tab_time_sheet.html");
    EXPECT_EQ(Файл_помощи("Вкдадка_таблица_доступности"), "help/five_two/tab_availability.html");
    // The hyphen and the space both become underscores in the file name.
    EXPECT_EQ(Файл_помощи("Форма_чего-то нового"), "help/forma_chego_to_novogo.html");
}

TEST_F(Resources, PathsLieBesideTheProgram) {
    const QString путь = Путь_картинки("Картинка_вкладки_табель");
    EXPECT_TRUE(QFileInfo(путь).isAbsolute());
    EXPECT_TRUE(путь.endsWith("/images/tab_time_sheet.png"));
    // A name that is not in the table still gets a path beside the program, with the file name
    // spelled in Latin letters.
    EXPECT_EQ(Путь_помощи("Вкладка_которой_нет"), Папка_программы() + "/help/vkladka_kotoroy_net.html");
}

TEST_F(Resources, MissingHelpFileGivesNothing) {
    EXPECT_EQ(Текст_помощи("Вкладка_которой_нет"), std::nullopt);
    // "Вкладка_табель" exists under help, but the help_grafik_52 folder puts it in the other
    // module, where no such file is shipped.
    EXPECT_EQ(Текст_помощи("help_grafik_52\\Вкладка_табель.rtf"), std::nullopt);  // not of that module
}

// The build copies the help texts and draws the pictures beside the executables.
TEST_F(Resources, ShippedFilesLieBesideTheProgram) {
    const auto текст = Текст_помощи("help\\Вкладка_табель.rtf");
    ASSERT_TRUE(текст.has_value());
    EXPECT_TRUE(текст->contains(QStringLiteral("Табель учета рабочего времени")));
    EXPECT_TRUE(Стиль_помощи().contains(QStringLiteral("body")));
    for (const auto& e : Таблица_ресурсов()) {
        if (e.вид != тип_Вид_ресурса::Картинка)
            continue;
        // Folder and name are joined with "/" here, unlike the backslash above.
        QFile f(Путь_картинки(std::string(e.папка) + "/" + e.имя));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << e.имя;
        // Every shipped picture must begin with the 8-byte PNG signature.
        EXPECT_EQ(f.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8)) << e.имя;
    }
}

// Writes a help file only under a temporary current folder and asks for it by a name with a
// capital letter; the lookup finds the lower-case file there.
TEST_F(Resources, HelpTextIsReadFromTheCurrentFolderWhenNotBesideTheProgram) {
    Временная_папка dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("help"));
    QFile f(dir.path() + "/help/tab_without_file_beside.html");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>Проверка</body></html>");
    f.close();
    const QString прежняя = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const auto текст = Текст_помощи("Tab_without_file_beside");
    // The current folder is restored before any assertion, so a failure cannot leave the process
    // in the temporary folder.
    QDir::setCurrent(прежняя);
    ASSERT_TRUE(текст.has_value());
    EXPECT_TRUE(текст->contains(QStringLiteral("Проверка")));
}

}  // namespace
