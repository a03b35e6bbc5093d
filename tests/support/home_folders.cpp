#include "support/home_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

void korvan_isolate_home(const std::string& root) {
    QDir().mkpath(QString::fromStdString(root + "/home"));
    QDir().mkpath(QString::fromStdString(root + "/data"));
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/home/.config").c_str(), 1);
    // The runtime folder must be private (0700), or Qt falls back to a shared one.
    const QString runtime = QString::fromStdString(root + "/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
}

QString Место_временных_папок() {
    if (!GTEST_FLAG_GET(internal_run_death_test).empty() && qEnvironmentVariableIsSet("HOME"))
        return QFile::decodeName(qgetenv("HOME"));
    return QDir::tempPath();
}

namespace {

// What the removal needs to know of an entry, as lstat tells it, with the
// mount it is on where the system says.
struct Запись {
    mode_t вид = 0;
    uid_t владелец = 0;
    dev_t устройство = 0;
    bool есть_монтирование = false;
    std::uint64_t монтирование = 0;
};

bool Прочитать(int папка, const char* имя, Запись& з) {
    struct statx x {};
    if (::statx(папка, имя, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MODE | STATX_UID | STATX_MNT_ID,
                &x) != 0)
        return false;
    з.вид = x.stx_mode;
    з.владелец = x.stx_uid;
    з.устройство = makedev(x.stx_dev_major, x.stx_dev_minor);
    з.есть_монтирование = x.stx_mask & STATX_MNT_ID;
    з.монтирование = x.stx_mnt_id;
    return true;
}

// Whether something is mounted on a folder inside one on `своя`.
bool Смонтирована(const Запись& з, const Запись& своя) {
    return з.устройство != своя.устройство ||
           (з.есть_монтирование && своя.есть_монтирование && з.монтирование != своя.монтирование);
}

class Удаление {
public:
    std::string оставлено;

    // A folder of the user's own gets read, write and search for its owner,
    // so that its bits keep nothing in it.
    void Открыть_для_себя(int папка, const char* имя, const Запись& з) {
        if (з.владелец == ::geteuid() && (з.вид & S_IRWXU) != S_IRWXU)
            ::fchmodat(папка, имя, (з.вид & 07777) | S_IRWXU, 0);
    }

    // Removes what the open folder `папка` (at `путь`, on `своя`) holds.
    void Очистить(int папка, const Запись& своя, const std::string& путь) {
        std::vector<std::string> имена;
        const int копия = ::dup(папка);
        DIR* обход = копия >= 0 ? ::fdopendir(копия) : nullptr;
        if (!обход) {
            if (копия >= 0) ::close(копия);
            return Оставить(путь, std::strerror(errno));
        }
        while (const dirent* e = ::readdir(обход))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) имена.emplace_back(e->d_name);
        ::closedir(обход);
        for (const std::string& имя : имена) {
            const std::string где = путь + "/" + имя;
            Запись з;
            if (!Прочитать(папка, имя.c_str(), з)) {
                if (errno != ENOENT) Оставить(где, std::strerror(errno));
                continue;
            }
            if (S_ISDIR(з.вид)) {
                if (Смонтирована(з, своя)) {
                    Оставить(где, "something is mounted on it");
                    continue;
                }
                Открыть_для_себя(папка, имя.c_str(), з);
                const int внутри = ::openat(папка, имя.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (внутри < 0) {
                    Оставить(где, std::strerror(errno));
                    continue;
                }
                Очистить(внутри, з, где);
                ::close(внутри);
                if (::unlinkat(папка, имя.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                    Оставить(где, std::strerror(errno));
            } else if (::unlinkat(папка, имя.c_str(), 0) != 0 && errno != ENOENT) {
                Оставить(где, std::strerror(errno));
            }
        }
    }

private:
    void Оставить(const std::string& где, const std::string& почему) {
        if (оставлено.empty()) оставлено = где + ": " + почему;
    }
};

}  // namespace

std::string Удалить_папку_теста(const QString& путь) {
    const QByteArray п = QFile::encodeName(путь);
    Запись своя;
    if (!Прочитать(AT_FDCWD, п.constData(), своя)) return errno == ENOENT ? "" : п.toStdString() + ": " + std::strerror(errno);
    if (!S_ISDIR(своя.вид)) return п.toStdString() + ": not a folder";
    Удаление удаление;
    удаление.Открыть_для_себя(AT_FDCWD, п.constData(), своя);
    const int папка = ::open(п.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (папка < 0) return п.toStdString() + ": " + std::strerror(errno);
    удаление.Очистить(папка, своя, п.toStdString());
    ::close(папка);
    if (удаление.оставлено.empty() && ::rmdir(п.constData()) != 0) return п.toStdString() + ": " + std::strerror(errno);
    return удаление.оставлено;
}

namespace {
// QTemporaryDir's own name for a folder in `где`: the application's name,
// or "qt_temp" before there is one.
QString Шаблон_временной_папки(const QString& где) {
    const QString имя = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return где + "/" + (имя.isEmpty() ? QStringLiteral("qt_temp") : имя) + "-XXXXXX";
}
}  // namespace

Временная_папка::Временная_папка(const QString& где) : папка_(Шаблон_временной_папки(где)) {
    папка_.setAutoRemove(false);
}

Временная_папка::~Временная_папка() {
    if (!папка_.isValid()) return;
    const std::string оставлено = Удалить_папку_теста(папка_.path());
    if (!оставлено.empty()) std::fprintf(stderr, "left in a test's temporary folder: %s\n", оставлено.c_str());
}

namespace {
constexpr const char* ДОМАШНИЕ_ПЕРЕМЕННЫЕ[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"};
}  // namespace

Домашние_папки_теста::Домашние_папки_теста() {
    for (const char* имя : ДОМАШНИЕ_ПЕРЕМЕННЫЕ)
        прежние_[имя] = qEnvironmentVariableIsSet(имя) ? std::optional<QByteArray>(qgetenv(имя)) : std::nullopt;
    if (папка_.isValid()) korvan_isolate_home(папка_.path().toStdString());
}

Домашние_папки_теста::~Домашние_папки_теста() {
    for (const auto& [имя, значение] : прежние_)
        if (значение)
            qputenv(имя.c_str(), *значение);
        else
            qunsetenv(имя.c_str());
}
