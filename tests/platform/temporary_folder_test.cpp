// The tests' own temporary folders (support/home_folders.h): each goes whole
// whatever a test left in it, and nothing outside it goes with it, nor
// anything mounted in it; a test executable whose temporary folder cannot be
// made runs nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/tree_removal.h"
#include "support/home_folders.h"
#include "support/mount_namespace.h"
#include "support/test_files.h"

namespace {

// The lines of a text, in order of their bytes (the removal names what it
// leaves in the order it meets it, and a folder's order is the file system's).
std::vector<std::string> Строки_по_порядку(const std::string& текст) {
    std::vector<std::string> строки;
    std::istringstream поток(текст);
    for (std::string строка; std::getline(поток, строка);) строки.push_back(строка);
    std::sort(строки.begin(), строки.end());
    return строки;
}

// How a test's temporary folder names on standard error what it left.
std::string Оставлено(const QString& путь, const std::string& почему) {
    return "left in a test's temporary folder: " + QFile::encodeName(путь).toStdString() + ": " + почему;
}

TEST(TemporaryFolder, GoesWholeWhateverItHoldsAndNothingOutsideGoesWithIt) {
    Временная_папка снаружи;
    ASSERT_TRUE(снаружи.isValid());
    const std::string чужое = QFile::encodeName(снаружи.path()).toStdString();
    Записать_байты_файла(чужое + "/nothing_to_remove", "снаружи");

    auto папка = std::make_unique<Временная_папка>();
    ASSERT_TRUE(папка->isValid());
    const QString путь = папка->path();
    const std::string п = QFile::encodeName(путь).toStdString();
    // Names that are not UTF-8 (CP1251), a file and a folder.
    Записать_байты_файла(п + "/Otch\xE5t.txt", "x");
    ASSERT_EQ(::mkdir((п + "/\xCF\xE0\xEF\xEA\xE0").c_str(), 0755), 0);
    Записать_байты_файла(п + "/\xCF\xE0\xEF\xEA\xE0/a.txt", "x");
    // Folders of the user's own without the bits to list, enter or write.
    for (const auto& [имя, биты] :
         {std::pair{"/closed", 0}, std::pair{"/read_only", 0500}, std::pair{"/no_search", 0600}}) {
        ASSERT_EQ(::mkdir((п + имя).c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((п + имя + "/inside").c_str(), 0755), 0);
        Записать_байты_файла(п + имя + "/inside/file", "x");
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

// A TMPDIR whose name is not UTF-8 is found by its bytes: a test executable
// run with it makes its folders there, runs its tests (which make theirs
// there too) and leaves nothing behind.
TEST(TemporaryFolder, ATmpdirWhoseNameIsNotUtf8IsFoundByItsBytes) {
    Временная_папка папка;
    ASSERT_TRUE(папка.isValid());
    const QByteArray tmpdir = QFile::encodeName(папка.path()) + "/\xCF\xE0\xEF\xEA\xE0 \xff";
    ASSERT_EQ(::mkdir(tmpdir.constData(), 0700), 0) << std::strerror(errno);

    // The name goes to the child alone, as bytes: a QString cannot hold it,
    // so the shell makes it from its octal escapes.
    QString восьмеричные;
    for (const char б : tmpdir) восьмеричные += QString("\\%1").arg(static_cast<unsigned char>(б), 3, 8, QChar('0'));
    QProcess ребенок;
    ребенок.start("/bin/sh", {"-c", "TMPDIR=\"$(printf \"$1\")\" exec \"$2\" \"$3\"", "sh", восьмеричные,
                              QCoreApplication::applicationFilePath(),
                              "--gtest_filter=TemporaryFolder.GoesWholeWhateverItHoldsAndNothingOutsideGoesWithIt"});
    ASSERT_TRUE(ребенок.waitForFinished(120000));
    const std::string вывод = ребенок.readAllStandardOutput().toStdString();
    const std::string ошибки = ребенок.readAllStandardError().toStdString();
    EXPECT_EQ(ребенок.exitCode(), 0) << вывод << ошибки;
    EXPECT_NE(вывод.find("[  PASSED  ] 1 test."), std::string::npos) << вывод << ошибки;
    EXPECT_EQ(ошибки, "");
    DIR* там = ::opendir(tmpdir.constData());
    ASSERT_TRUE(там);
    std::vector<std::string> осталось;
    while (const dirent* з = ::readdir(там))
        if (std::strcmp(з->d_name, ".") != 0 && std::strcmp(з->d_name, "..") != 0) осталось.push_back(з->d_name);
    ::closedir(там);
    EXPECT_TRUE(осталось.empty()) << осталось.front();
}

// A way of 200 nested folders goes whole with no more than 64 files open at
// once: the removal holds a bounded number of descriptors, never one a level.
TEST(TemporaryFolder, AWayOfAnyDepthGoesUnderALowOpenFileLimit) {
    auto папка = std::make_unique<Временная_папка>();
    ASSERT_TRUE(папка->isValid());
    const QString путь = папка->path();
    int где = ::open(QFile::encodeName(путь).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(где, 0);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(::mkdirat(где, "п", 0700), 0) << i;
        const int дальше = ::openat(где, "п", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(где);
        ASSERT_GE(дальше, 0) << i;
        где = дальше;
    }
    ::close(где);
    rlimit было{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &было), 0);
    rlimit предел = было;
    предел.rlim_cur = std::min<rlim_t>(64, было.rlim_cur);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &предел), 0) << std::strerror(errno);
    testing::internal::CaptureStderr();
    папка.reset();
    const std::string сказано = testing::internal::GetCapturedStderr();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &было), 0);
    EXPECT_FALSE(QFileInfo::exists(путь));
    EXPECT_EQ(сказано, "");
}

// What is mounted inside a test's temporary folder stays as it was, and with
// it the folders that hold it; everything else goes. Each mount point left is
// named on standard error, one a line:
// (a) a tmpfs on a folder inside, deeper down, with a file on it;
// (b) a folder of the same disk from outside the temporary folder, bound on a
//     folder inside: its files stay where they are;
// (c) a file bound over a file inside.
TEST(TemporaryFolder, WhatIsMountedInsideStaysAsItWasAndTheRestGoes) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    Временная_папка снаружи;
    ASSERT_TRUE(снаружи.isValid());
    const QString с = снаружи.path();
    ASSERT_TRUE(QDir().mkpath(с + "/связанная/внутри"));
    Записать_байты_файла(QFile::encodeName(с + "/связанная/файл").toStdString(), "связанная");
    Записать_байты_файла(QFile::encodeName(с + "/связанная/внутри/файл").toStdString(), "глубже");
    Записать_байты_файла(QFile::encodeName(с + "/файл").toStdString(), "файл снаружи");
    const auto было_снаружи = Снимок_папки(с);

    auto папка = std::make_unique<Временная_папка>();
    ASSERT_TRUE(папка->isValid());
    const QString п = папка->path();
    const QString tmpfs = п + "/вложенная/tmpfs";
    const QString связка = п + "/связка";
    const QString над_файлом = п + "/над_файлом";
    ASSERT_TRUE(QDir().mkpath(tmpfs));
    ASSERT_TRUE(QDir().mkpath(связка));
    Записать_байты_файла(QFile::encodeName(над_файлом).toStdString(), "под");
    if (::mount("none", QFile::encodeName(tmpfs).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано a{tmpfs};
    Записать_байты_файла(QFile::encodeName(tmpfs + "/на_tmpfs").toStdString(), "на tmpfs");
    ASSERT_EQ(::mount(QFile::encodeName(с + "/связанная").constData(), QFile::encodeName(связка).constData(), nullptr,
                      MS_BIND, nullptr),
              0)
        << std::strerror(errno);
    Смонтировано b{связка};
    ASSERT_EQ(::mount(QFile::encodeName(с + "/файл").constData(), QFile::encodeName(над_файлом).constData(), nullptr,
                      MS_BIND, nullptr),
              0)
        << std::strerror(errno);
    Смонтировано c{над_файлом};
    // What is not mounted: a file and a folder beside the mounts, and a file
    // beside the tmpfs.
    ASSERT_TRUE(QDir().mkpath(п + "/обычная/глубже"));
    Записать_байты_файла(QFile::encodeName(п + "/обычная/глубже/файл").toStdString(), "x");
    Записать_байты_файла(QFile::encodeName(п + "/файл").toStdString(), "x");
    Записать_байты_файла(QFile::encodeName(п + "/вложенная/файл").toStdString(), "x");

    testing::internal::CaptureStderr();
    папка.reset();
    const std::string сказано = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Снимок_папки(tmpfs), (std::map<QString, QByteArray>{{"на_tmpfs", "на tmpfs"}}));
    EXPECT_EQ(Снимок_папки(связка), (std::map<QString, QByteArray>{
                                  {"файл", "связанная"}, {"внутри/", {}}, {"внутри/файл", "глубже"}}));
    EXPECT_EQ(Байты_файла(над_файлом.toStdString()), QByteArray("файл снаружи"));
    EXPECT_EQ(Снимок_папки(с), было_снаружи);
    EXPECT_EQ(QDir(п).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"вложенная", "над_файлом", "связка"}));
    EXPECT_EQ(QDir(п + "/вложенная").entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"tmpfs"});
    EXPECT_EQ(Строки_по_порядку(сказано),
              Строки_по_порядку(Оставлено(tmpfs, "something is mounted on it, left as it is") + "\n" +
                                Оставлено(связка, "something is mounted on it, left as it is") + "\n" +
                                Оставлено(над_файлом, "something is mounted on it, left as it is") + "\n"));

    // Unmounted, what is left goes: the folders that held the mount points,
    // and the file that was under the bound one.
    a.снять();
    b.снять();
    c.снять();
    EXPECT_EQ(Байты_файла(над_файлом.toStdString()), QByteArray("под"));
    const Итог_удаления_папки итог = Удалить_папку(п);
    EXPECT_TRUE(итог.ничего_не_оставлено()) << (итог.ничего_не_оставлено() ? std::string() : Что_оставлено(итог, {}).front());
    EXPECT_FALSE(QFileInfo::exists(п));
}

// A test's temporary folder that is itself a mount point is left as it is:
// what is on it, and its own bits. It is named on standard error.
TEST(TemporaryFolder, OneThatIsItselfAMountPointIsLeftAsItIs) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    auto папка = std::make_unique<Временная_папка>();
    ASSERT_TRUE(папка->isValid());
    const QString п = папка->path();
    const QByteArray п_ = QFile::encodeName(п);
    if (::mount("none", п_.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано смонтировано{п};
    ASSERT_TRUE(QDir().mkpath(п + "/папка"));
    Записать_байты_файла(QFile::encodeName(п + "/папка/файл").toStdString(), "на tmpfs");
    Записать_байты_файла(QFile::encodeName(п + "/файл").toStdString(), "тоже");
    ASSERT_EQ(::chmod(п_.constData(), 0500), 0);
    const auto было = Снимок_папки(п);

    testing::internal::CaptureStderr();
    папка.reset();
    const std::string сказано = testing::internal::GetCapturedStderr();

    EXPECT_EQ(Снимок_папки(п), было);
    struct stat св {};
    ASSERT_EQ(::stat(п_.constData(), &св), 0);
    EXPECT_EQ(св.st_mode & 07777, 0500u);
    EXPECT_EQ(сказано, Оставлено(п, "the folder is itself a mount point, left as it is") + "\n");

    // Unmounted, the folder under the mount goes.
    смонтировано.снять();
    const Итог_удаления_папки итог = Удалить_папку(п);
    EXPECT_TRUE(итог.ничего_не_оставлено()) << (итог.ничего_не_оставлено() ? std::string() : Что_оставлено(итог, {}).front());
    EXPECT_FALSE(QFileInfo::exists(п));
}

// Why a test executable cannot make its temporary folder.
struct Случай_без_папки {
    const char* что;
    enum Вид { под_файлом, нет_папки, только_для_чтения, не_задан } вид;
    const char* причина;  // the system's, as strerror says it
};

void PrintTo(const Случай_без_папки& с, std::ostream* os) { *os << с.что; }

class TestMainWithoutATemporaryFolder : public ::testing::TestWithParam<Случай_без_папки> {};

// A test executable whose temporary folder cannot be made stops at once: it
// says where it tried (TMPDIR as it is set, or that it is not and /tmp was
// used) and the system's reason, ends with a failure, runs no test and makes
// nothing, neither the home folders it would have pointed HOME at nor any
// elsewhere.
TEST_P(TestMainWithoutATemporaryFolder, StopsAtOnceSayingWhyAndMakesNothing) {
    const Случай_без_папки& с = GetParam();
    // A folder no one may write, root too, is a read-only mount.
    const bool монтирует = с.вид == Случай_без_папки::только_для_чтения || с.вид == Случай_без_папки::не_задан;
    if (монтирует && !qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    Временная_папка папка;
    ASSERT_TRUE(папка.isValid());
    const QString п = папка.path();
    Записать_байты_файла(QFile::encodeName(п + "/файл").toStdString(), "x");
    QProcessEnvironment окружение = QProcessEnvironment::systemEnvironment();
    окружение.remove(СВОЕ_ПРОСТРАНСТВО);
    const QString где = с.вид == Случай_без_папки::под_файлом  ? п + "/файл/x"
                        : с.вид == Случай_без_папки::нет_папки ? п + "/нет/x"
                        : с.вид == Случай_без_папки::не_задан  ? QStringLiteral("/tmp")
                                                               : п + "/только_для_чтения";
    if (с.вид == Случай_без_папки::только_для_чтения) {
        ASSERT_TRUE(QDir().mkpath(где));
    }
    // Taken before /tmp is mounted over: the test's own folders may be there,
    // and so may the test executable, which is then bound at a place outside
    // it (the namespace's own: nothing outside it sees that).
    const auto было = Снимок_папки(п);
    QString программа = QCoreApplication::applicationFilePath();
    Смонтировано место_программы;
    if (с.вид == Случай_без_папки::не_задан && программа.startsWith(где + "/")) {
        for (const char* куда : {"/mnt", "/srv", "/opt", "/media"}) {
            if (!QFileInfo(куда).isDir() ||
                ::mount(QFile::encodeName(QCoreApplication::applicationDirPath()).constData(), куда, nullptr, MS_BIND,
                        nullptr) != 0)
                continue;
            место_программы.где = куда;
            программа = QString(куда) + "/" + QFileInfo(программа).fileName();
            break;
        }
        if (место_программы.где.isEmpty())
            GTEST_SKIP() << "the test executable lies in /tmp and cannot be bound elsewhere: " << std::strerror(errno);
    }
    const bool была_data = QFileInfo::exists("/data"), был_runtime = QFileInfo::exists("/runtime");
    Смонтировано смонтировано;
    if (монтирует) {
        if (::mount("none", QFile::encodeName(где).constData(), "tmpfs", MS_RDONLY, "size=1m") != 0)
            GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
        смонтировано.где = где;
    }
    std::string tmpdir = "TMPDIR is unset, so /tmp was used";
    if (с.вид == Случай_без_папки::не_задан) {
        окружение.remove("TMPDIR");
    } else {
        окружение.insert("TMPDIR", где);
        tmpdir = "TMPDIR=" + QFile::encodeName(где).toStdString();
    }

    QProcess ребенок;
    ребенок.setProcessEnvironment(окружение);
    ребенок.start(программа, {"--gtest_filter=-*"});
    ребенок.waitForFinished(-1);
    const std::string ошибки = ребенок.readAllStandardError().toStdString();
    const std::string вывод = ребенок.readAllStandardOutput().toStdString();

    EXPECT_EQ(ребенок.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(ребенок.exitCode(), 0);
    // The folder by its own bytes (a TMPDIR whose name is not UTF-8 reaches
    // the child through a descriptor's name).
    EXPECT_EQ(ошибки, "The tests cannot run: no temporary folder can be made in " +
                          Путь_папки_байтами(QFile::encodeName(где)).toStdString() + " (" + tmpdir +
                          "): " + с.причина + "\n");
    EXPECT_EQ(вывод, "");
    смонтировано.снять();
    EXPECT_EQ(Снимок_папки(п), было);
    // The home folders of a test run in no folder at all are the root's own.
    for (const auto& [где_бы, было_там] : {std::pair{"/data", была_data}, std::pair{"/runtime", был_runtime}})
        if (!было_там && QFileInfo::exists(где_бы)) {
            ADD_FAILURE() << "the test executable made " << где_бы;
            ::rmdir(где_бы);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TestMainWithoutATemporaryFolder,
    ::testing::Values(Случай_без_папки{"UnderAFile", Случай_без_папки::под_файлом, "Not a directory"},
                      Случай_без_папки{"Missing", Случай_без_папки::нет_папки, "No such file or directory"},
                      Случай_без_папки{"ReadOnly", Случай_без_папки::только_для_чтения, "Read-only file system"},
                      Случай_без_папки{"UnsetAndTmpReadOnly", Случай_без_папки::не_задан, "Read-only file system"}),
    [](const ::testing::TestParamInfo<Случай_без_папки>& i) { return std::string(i.param.что); });

}  // namespace
