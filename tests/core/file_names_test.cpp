// Making a folder with those above it keeps the system's reason, and the
// name it came from, for the first that cannot be made.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

#include "core/file_io.h"
#include "core/file_names.h"
#include "support/test_env.h"

namespace {

class FileNames : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        корень = QString::fromStdString(home()) + "/папки";
        ASSERT_TRUE(QDir().mkpath(корень + "/есть/внутри"));
        Записать_байты_файла((корень + "/файл").toStdString(), "файл");
        ASSERT_TRUE(QFile::link(корень + "/есть", корень + "/ссылка"));
    }
    QString корень;
};

}  // namespace

TEST_F(FileNames, FoldersAreMadeAsMkdirPMakesThemAndWhatStopsThemIsNamed) {
    struct Случай {
        const char* путь;      // below корень
        int номер;             // what is given back
        const char* где;       // below корень; for a number other than 0
        const char* сделана;   // the folder that stands afterwards, below корень
    };
    for (const Случай& с : {Случай{"/новая/вложенная/глубже", 0, "", "/новая/вложенная/глубже"},
                            Случай{"/есть/внутри", 0, "", "/есть/внутри"},
                            Случай{"/есть/внутри/", 0, "", "/есть/внутри"},
                            Случай{"/ссылка/через ссылку", 0, "", "/есть/через ссылку"},
                            Случай{"/файл", ENOTDIR, "/файл", nullptr},
                            Случай{"/файл/ниже/еще", ENOTDIR, "/файл/ниже", nullptr}}) {
        SCOPED_TRACE(с.путь);
        QString где = "не задано";
        EXPECT_EQ(Создать_папки(корень + с.путь, где), с.номер);
        if (с.номер == 0) {
            EXPECT_EQ(где, "не задано");
            EXPECT_TRUE(Папка_на_месте(корень + с.сделана));
        } else {
            EXPECT_EQ(где, корень + с.где);
        }
    }
    EXPECT_EQ(Байты_файла((корень + "/файл").toStdString()), "файл");
}

// A folder the user may not write into: the reason is the system's (no
// access), where QDir::mkpath would only say it failed.
TEST_F(FileNames, AFolderThatMayNotBeWrittenIntoGivesItsReason) {
    if (Выполнен_без_прав_root()) return;
    ASSERT_EQ(::chmod(QFile::encodeName(корень + "/есть").constData(), 0555), 0);
    QString где;
    EXPECT_EQ(Создать_папки(корень + "/есть/новая/вложенная", где), EACCES);
    EXPECT_EQ(где, корень + "/есть/новая");
    ASSERT_EQ(::chmod(QFile::encodeName(корень + "/есть").constData(), 0755), 0);
}
