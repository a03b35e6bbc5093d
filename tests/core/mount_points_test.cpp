// Whether an entry of a folder has something mounted on it, by each of the
// ways the program learns a mount: what is mounted (a tmpfs, a folder or a
// file of the same disk bound there) is told apart from a plain folder and a
// plain file.
#include "core/mount_points.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "support/test_env.h"

namespace {

struct Случай_источников {
    const char* имя;
    Источники_монтирования источники;
};

class MountPoints : public KorvanTest, public ::testing::WithParamInterface<Случай_источников> {};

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

    const auto смонтировать = [](const QString& откуда, const QString& куда, bool связка) {
        const QByteArray цель = QFile::encodeName(куда);
        return связка ? ::mount(QFile::encodeName(откуда).constData(), цель.constData(), nullptr, MS_BIND, nullptr)
                      : ::mount("none", цель.constData(), "tmpfs", 0, "size=1m");
    };
    if (смонтировать({}, папка + "/tmpfs", false) != 0)
        GTEST_SKIP() << "nothing can be mounted in the test's own mount namespace: " << std::strerror(errno);
    Смонтировано tmpfs{папка + "/tmpfs"};
    ASSERT_EQ(смонтировать(дом + "/снаружи", папка + "/связка", true), 0) << std::strerror(errno);
    Смонтировано связка{папка + "/связка"};
    ASSERT_EQ(смонтировать(дом + "/снаружи.txt", папка + "/связанный файл", true), 0) << std::strerror(errno);
    Смонтировано файл{папка + "/связанный файл"};

    const int родитель = ::open(QFile::encodeName(папка).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(родитель, 0);
    Границы_монтирования границы(GetParam().источники);
    const struct {
        const char* имя;
        bool смонтировано;
    } записи[] = {{"tmpfs", true}, {"связка", true}, {"связанный файл", true}, {"простая", false}, {"файл", false}};
    for (const auto& з : записи) {
        for (const int как : {O_PATH, O_RDONLY}) {
            SCOPED_TRACE(std::string(з.имя) + (как == O_PATH ? " (O_PATH)" : ""));
            const int fd = ::openat(родитель, з.имя, как | O_NOFOLLOW | O_CLOEXEC);
            ASSERT_GE(fd, 0) << std::strerror(errno);
            EXPECT_EQ(границы.Смонтировано(родитель, fd), з.смонтировано);
            ::close(fd);
        }
    }
    ::close(родитель);
}

INSTANTIATE_TEST_SUITE_P(Sources, MountPoints,
                         ::testing::Values(Случай_источников{"All", {}},
                                           Случай_источников{"WithoutStatx", {.statx = false}},
                                           Случай_источников{"MountinfoAlone", {.statx = false, .fdinfo = false}}),
                         [](const auto& с) { return std::string(с.param.имя); });

}  // namespace
