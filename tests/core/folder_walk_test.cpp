// The one walk over the data folder: links are met, never followed; a folder
// that cannot be listed is named and the walk goes on with the rest.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "core/folder_walk.h"
#include "support/test_env.h"

namespace {

class FolderWalk : public KorvanTest {};

std::map<QString, char> Обход_видов(const QString& папка, std::vector<Непрочитанная_папка>* непрочитанные = nullptr) {
    std::map<QString, char> виды;
    auto итог = Обойти_папку(папка, [&](const Запись_обхода& з) {
        виды[з.относительный] = з.папка() ? 'd' : з.файл() ? 'f' : з.ссылка() ? 'l' : '?';
        return true;
    });
    if (непрочитанные) *непрочитанные = итог;
    return виды;
}

TEST_F(FolderWalk, MeetsLinksAsLinksAndNamesWhatItCannotList) {
    if (Выполнен_без_прав_root()) return;
    const QString корень = QString::fromStdString(data_home()) + "/walk";
    const QString снаружи = QString::fromStdString(data_home()) + "/outside";
    ASSERT_TRUE(QDir().mkpath(корень + "/Группа/вложенная"));
    ASSERT_TRUE(QDir().mkpath(корень + "/Закрытая"));
    ASSERT_TRUE(QDir().mkpath(снаружи));
    Записать_байты_файла((снаружи + "/202701.rspdat").toStdString(), "x");
    Записать_байты_файла((корень + "/Группа/202701.rspdat").toStdString(), "x");
    Записать_байты_файла((корень + "/Закрытая/202701.rspdat").toStdString(), "x");
    ASSERT_EQ(::symlink(QFile::encodeName(снаружи).constData(), QFile::encodeName(корень + "/Ссылка").constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(корень + "/Закрытая").constData(), 0), 0);

    std::vector<Непрочитанная_папка> непрочитанные;
    const auto виды = Обход_видов(корень, &непрочитанные);
    const std::map<QString, char> ожидаемые{{"Группа", 'd'},
                                             {"Группа/вложенная", 'd'},
                                             {"Группа/202701.rspdat", 'f'},
                                             {"Закрытая", 'd'},
                                             {"Ссылка", 'l'}};
    EXPECT_EQ(виды, ожидаемые);
    ASSERT_EQ(непрочитанные.size(), 1u);
    EXPECT_EQ(непрочитанные[0].путь, корень + "/Закрытая");
    EXPECT_EQ(непрочитанные[0].номер, EACCES);
    EXPECT_EQ(Текст_непрочитанной_папки(непрочитанные[0]),
              "Папка не читается: " + (корень + "/Закрытая").toStdString() + " (нет доступа)");
    ::chmod(QFile::encodeName(корень + "/Закрытая").constData(), 0700);
}

// A folder that can be listed but not entered: none of its entries can be
// looked at, so the folder itself is named, once, and nothing in it visited.
TEST_F(FolderWalk, NamesAFolderThatCanBeListedButNotEnteredAsTheFolder) {
    if (Выполнен_без_прав_root()) return;
    const QString корень = QString::fromStdString(data_home()) + "/walk";
    ASSERT_TRUE(QDir().mkpath(корень + "/Группа/вложенная"));
    Записать_байты_файла((корень + "/Группа/202701.rspdat").toStdString(), "x");
    Записать_байты_файла((корень + "/Группа/202701.izmdat").toStdString(), "x");
    ASSERT_EQ(::chmod(QFile::encodeName(корень + "/Группа").constData(), 0400), 0);

    std::vector<Непрочитанная_папка> непрочитанные;
    const auto виды = Обход_видов(корень, &непрочитанные);
    ::chmod(QFile::encodeName(корень + "/Группа").constData(), 0700);
    EXPECT_EQ(виды, (std::map<QString, char>{{"Группа", 'd'}}));
    ASSERT_EQ(непрочитанные.size(), 1u);
    EXPECT_EQ(Текст_непрочитанной_папки(непрочитанные[0]),
              "Папка не читается: " + (корень + "/Группа").toStdString() + " (нет доступа)");
}

TEST_F(FolderWalk, GoesOnlyWhereTheVisitorSaysAndNamesAMissingFolder) {
    const QString корень = QString::fromStdString(data_home()) + "/walk";
    ASSERT_TRUE(QDir().mkpath(корень + "/Grafik_52"));
    Записать_байты_файла((корень + "/Grafik_52/202701.rspdat").toStdString(), "x");
    std::map<QString, char> виды;
    Обойти_папку(корень, [&](const Запись_обхода& з) {
        виды[з.относительный] = 'x';
        return з.имя != "Grafik_52";
    });
    EXPECT_EQ(виды, (std::map<QString, char>{{"Grafik_52", 'x'}}));

    const auto нет = Обойти_папку(корень + "/нет", [](const Запись_обхода&) { return true; });
    ASSERT_EQ(нет.size(), 1u);
    EXPECT_EQ(нет[0].номер, ENOENT);
}

}  // namespace
