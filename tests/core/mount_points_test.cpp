// Whether an entry of a folder has something mounted on it, by each of the
// ways the program learns a mount: what is mounted (a tmpfs, a folder or a
// file of the same disk bound there) is told apart from a plain folder and a
// plain file, at a path of any length. With every way taken away only a
// device of its own tells a mount, and the rest cannot be told.
#include "platform/mount_points.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

#include "platform/tree_removal.h"
#include "support/test_env.h"

namespace {

constexpr Источники_монтирования НИЧЕГО{.statx = false, .fdinfo = false, .дескриптор = false, .mountinfo = false};

struct Случай_источников {
    const char* имя;
    Источники_монтирования источники;
};

class MountPoints : public KorvanTest, public ::testing::WithParamInterface<Случай_источников> {
protected:
    bool без_источников() const {
        const Источники_монтирования& и = GetParam().источники;
        return !и.statx && !и.fdinfo && !и.дескриптор && !и.mountinfo;
    }
};

struct Запись {
    const char* имя;
    Монтирование ответ;
    Монтирование без_источников;  // when every way is taken away
};

// Judges each entry of the folder open as `родитель` three ways: by its name,
// and by a descriptor of it, of O_PATH and of O_RDONLY.
void Проверить(int родитель, Источники_монтирования источники, bool без_источников,
               std::initializer_list<Запись> записи) {
    Границы_монтирования границы(источники);
    Папка_монтирования папка;
    ASSERT_TRUE(границы.Принять_папку(родитель, папка)) << std::strerror(errno);
    for (const Запись& з : записи) {
        for (const int как : {-1, O_PATH, O_RDONLY}) {
            SCOPED_TRACE(std::string(з.имя) + (как < 0 ? " (by name)" : как == O_PATH ? " (O_PATH)" : ""));
            Сведения_о_месте место;
            const int fd = как < 0 ? -1 : ::openat(родитель, з.имя, как | O_NOFOLLOW | O_CLOEXEC);
            if (как >= 0) {
                ASSERT_GE(fd, 0) << std::strerror(errno);
            }
            ASSERT_TRUE(fd >= 0 ? границы.Осмотреть(fd, "", место) : границы.Осмотреть(родитель, з.имя, место));
            EXPECT_EQ(границы.Смонтировано(папка, з.имя, место, fd), без_источников ? з.без_источников : з.ответ);
            if (fd >= 0) ::close(fd);
        }
    }
}

const auto связать = [](const QString& откуда, const QString& куда) {
    return ::mount(QFile::encodeName(откуда).constData(), QFile::encodeName(куда).constData(), nullptr, MS_BIND,
                   nullptr);
};

TEST_P(MountPoints, TellsWhatIsMountedInAFolder) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    const QString папка = дом + "/папка с пробелом";
    for (const char* имя : {"tmpfs", "связка", "простая"}) ASSERT_TRUE(QDir().mkpath(папка + "/" + имя));
    ASSERT_TRUE(QDir().mkpath(дом + "/снаружи"));
    for (const QString& файл : {папка + "/файл", папка + "/связанный файл", дом + "/снаружи.txt"})
        Записать_байты_файла(файл.toStdString(), "x");

    if (::mount("none", QFile::encodeName(папка + "/tmpfs").constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано tmpfs{папка + "/tmpfs"};
    ASSERT_EQ(связать(дом + "/снаружи", папка + "/связка"), 0) << std::strerror(errno);
    Смонтировано связка{папка + "/связка"};
    ASSERT_EQ(связать(дом + "/снаружи.txt", папка + "/связанный файл"), 0) << std::strerror(errno);
    Смонтировано файл{папка + "/связанный файл"};

    const int родитель = ::open(QFile::encodeName(папка).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(родитель, 0);
    using enum Монтирование;
    Проверить(родитель, GetParam().источники, без_источников(),
              {{"tmpfs", есть, есть},
               {"связка", есть, неясно},
               {"связанный файл", есть, неясно},
               {"простая", нет, неясно},
               {"файл", нет, неясно}});
    ::close(родитель);
}

// At a path longer than a path given to the system may be, a folder of the
// same disk bound inside is told from a plain folder all the same.
TEST_P(MountPoints, TellsAMountAtAPathOfAnyLength) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    ASSERT_TRUE(QDir().mkpath(дом + "/снаружи"));
    QString начало;
    {
        const Текущая_папка здесь;
        начало = Уйти_вглубь(дом);
        ASSERT_FALSE(начало.isEmpty());
        ASSERT_EQ(::mkdir("связка", 0700), 0);
        ASSERT_EQ(::mkdir("простая", 0700), 0);
        if (связать(дом + "/снаружи", "связка") != 0)
            GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
        Смонтировано связка{"связка"};
        const int родитель = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(родитель, 0);
        using enum Монтирование;
        Проверить(родитель, GetParam().источники, без_источников(),
                  {{"связка", есть, неясно}, {"простая", нет, неясно}});
        ::close(родитель);
    }
    EXPECT_TRUE(Удалить_папку(начало).ничего_не_оставлено());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, MountPoints,
    ::testing::Values(Случай_источников{"All", {}}, Случай_источников{"WithoutStatx", {.statx = false}},
                      Случай_источников{"HandleAlone", {.statx = false, .fdinfo = false, .mountinfo = false}},
                      Случай_источников{"MountinfoAlone", {.statx = false, .fdinfo = false, .дескриптор = false}},
                      Случай_источников{"None", НИЧЕГО}),
    [](const auto& с) { return std::string(с.param.имя); });

// The entry at a path and the folder above it, judged (the one place both
// the mount test of a path and the removal take a path apart): the entry is
// never opened through a link (a link to a mount point is the link), the
// folder above is the one the path leads to, a link on the way included; a
// slash after a mount point's name is the mount point, and what names no
// entry is refused.
class MountPlace : public KorvanTest {};

TEST_F(MountPlace, IsTakenAsItselfNeverThroughALink) {
    if (!qEnvironmentVariableIsSet(СВОЕ_ПРОСТРАНСТВО)) {
        if (auto причина = Выполнить_в_своем_пространстве()) GTEST_SKIP() << *причина;
        return;
    }
    const QString дом = QString::fromStdString(home());
    ASSERT_TRUE(QDir().mkpath(дом + "/tmpfs"));
    ASSERT_TRUE(QDir().mkpath(дом + "/простая"));
    ASSERT_EQ(::symlink("tmpfs", QFile::encodeName(дом + "/ссылка").constData()), 0);
    ASSERT_EQ(::symlink(".", QFile::encodeName(дом + "/через").constData()), 0);
    if (::mount("none", QFile::encodeName(дом + "/tmpfs").constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано tmpfs{дом + "/tmpfs"};
    const struct {
        QString путь;
        int номер;
        Монтирование монтирование;
        mode_t вид;
    } случаи[] = {{дом + "/tmpfs/", 0, Монтирование::есть, S_IFDIR},
                  {дом + "/ссылка", 0, Монтирование::нет, S_IFLNK},
                  {дом + "/ссылка/", 0, Монтирование::нет, S_IFLNK},
                  {дом + "/через/tmpfs", 0, Монтирование::есть, S_IFDIR},
                  {дом + "/через/ссылка", 0, Монтирование::нет, S_IFLNK},
                  {дом + "/простая", 0, Монтирование::нет, S_IFDIR},
                  {дом + "/нет", ENOENT, Монтирование::нет, 0},
                  {"/", EINVAL, Монтирование::нет, 0},
                  {"..", EINVAL, Монтирование::нет, 0}};
    for (const auto& с : случаи) {
        SCOPED_TRACE(с.путь.toStdString());
        Границы_монтирования границы;
        const Место_по_пути место(с.путь, границы);
        EXPECT_EQ(место.номер, с.номер);
        if (с.номер != 0) continue;
        EXPECT_EQ(место.монтирование, с.монтирование);
        EXPECT_EQ(место.место.сведения.st_mode & S_IFMT, с.вид);
        EXPECT_EQ(Смонтировано_на_месте(с.путь), с.монтирование == Монтирование::есть);
    }
}

}  // namespace
