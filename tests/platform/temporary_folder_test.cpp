// The tests' own temporary folders (support/home_folders.h): each goes whole
// whatever a test left in it, and nothing outside it goes with it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "support/home_folders.h"

namespace {

// A file of `байты` at путь (raw bytes, any name).
void Файл(const std::string& путь, const char* байты) {
    const int f = ::open(путь.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(f, 0) << путь;
    ASSERT_EQ(::write(f, байты, std::strlen(байты)), static_cast<ssize_t>(std::strlen(байты)));
    ::close(f);
}

TEST(TemporaryFolder, GoesWholeWhateverItHoldsAndNothingOutsideGoesWithIt) {
    Временная_папка снаружи;
    ASSERT_TRUE(снаружи.isValid());
    const std::string чужое = QFile::encodeName(снаружи.path()).toStdString();
    Файл(чужое + "/nothing_to_remove", "снаружи");

    auto папка = std::make_unique<Временная_папка>();
    ASSERT_TRUE(папка->isValid());
    const QString путь = папка->path();
    const std::string п = QFile::encodeName(путь).toStdString();
    // Names that are not UTF-8 (CP1251), a file and a folder.
    Файл(п + "/Otch\xE5t.txt", "x");
    ASSERT_EQ(::mkdir((п + "/\xCF\xE0\xEF\xEA\xE0").c_str(), 0755), 0);
    Файл(п + "/\xCF\xE0\xEF\xEA\xE0/a.txt", "x");
    // Folders of the user's own without the bits to list, enter or write.
    for (const auto& [имя, биты] :
         {std::pair{"/closed", 0}, std::pair{"/read_only", 0500}, std::pair{"/no_search", 0600}}) {
        ASSERT_EQ(::mkdir((п + имя).c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((п + имя + "/inside").c_str(), 0755), 0);
        Файл(п + имя + "/inside/file", "x");
        ASSERT_EQ(::chmod((п + имя).c_str(), static_cast<mode_t>(биты)), 0);
    }
    // A way deeper than any path the system takes (20 names of 240 bytes).
    const std::string имя(240, 'd');
    const int начало = ::open(п.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(начало, 0);
    int где = начало;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(::mkdirat(где, имя.c_str(), 0755), 0);
        const int дальше = ::openat(где, имя.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(где);
        ASSERT_GE(дальше, 0);
        где = дальше;
    }
    ::close(где);
    // Links to what stands outside: removed as links, never followed.
    ASSERT_TRUE(QFile::link(снаружи.path(), путь + "/link_to_a_folder"));
    ASSERT_TRUE(QFile::link(снаружи.path() + "/nothing_to_remove", путь + "/link_to_a_file"));

    папка.reset();
    EXPECT_FALSE(QFileInfo::exists(путь));
    EXPECT_TRUE(QFileInfo(снаружи.path() + "/nothing_to_remove").isFile());
    QFile f(снаружи.path() + "/nothing_to_remove");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("снаружи"));
}

}  // namespace
