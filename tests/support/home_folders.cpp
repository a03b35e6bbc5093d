#include "support/home_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/mount_points.h"
#include "platform/tree_removal.h"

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

namespace {
// This process is the child gtest starts for a death test, and its parent
// gave it a home folder.
bool Ребенок_теста_смерти() {
    return !GTEST_FLAG_GET(internal_run_death_test).empty() && qEnvironmentVariableIsSet("HOME");
}
}  // namespace

QByteArray Место_временных_папок_байтами() {
    if (Ребенок_теста_смерти()) return qgetenv("HOME");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // Its real path, as Qt's own temporary path gives it; but where the
    // folder is not there, the path as it is set, so that making a folder
    // there fails and says where (a folder made in "" would be made in the
    // root folder).
    return Путь_папки_байтами(Чистый_путь(tmpdir.isEmpty() ? QByteArray("/tmp") : tmpdir));
}

QByteArray Путь_папки_байтами(const QByteArray& где) {
    char* настоящее = ::realpath(где.constData(), nullptr);
    if (!настоящее) return где;
    const QByteArray итог(настоящее);
    std::free(настоящее);
    return итог;
}

QString Место_временных_папок() {
    const QByteArray где = Место_временных_папок_байтами();
    if (QFile::encodeName(QFile::decodeName(где)) == где) return QFile::decodeName(где);
    // A name that is not UTF-8 has no QString of its own: the folder is
    // reached through a descriptor of it held open for the process's life
    // and its children's (not closed on exec), by that descriptor's name.
    static const int fd = ::open(где.constData(), O_PATH | O_DIRECTORY);
    if (fd < 0) return QFile::decodeName(где);
    return QString("/proc/self/fd/%1").arg(fd);
}

void korvan_report_no_test_root(const QString& где, int номер) {
    std::string откуда;
    if (Ребенок_теста_смерти())
        откуда = "HOME, the home folder the test that started this death test gave it";
    else if (!qEnvironmentVariableIsSet("TMPDIR"))
        откуда = "TMPDIR is unset, so /tmp was used";
    else if (qEnvironmentVariableIsEmpty("TMPDIR"))
        откуда = "TMPDIR is empty, so /tmp was used";
    else
        откуда = "TMPDIR=" + qgetenv("TMPDIR").toStdString();
    // A folder reached by its descriptor is named by its own bytes.
    const QByteArray имя =
        где.startsWith(QLatin1String("/proc/self/fd/")) ? Место_временных_папок_байтами() : QFile::encodeName(где);
    std::fprintf(stderr, "The tests cannot run: no temporary folder can be made in %s (%s): %s\n", имя.constData(),
                 откуда.c_str(), std::strerror(номер));
}

namespace {
// QTemporaryDir's own name for a folder in `где`: the application's name,
// or "qt_temp" before there is one.
QString Шаблон_временной_папки(const QString& где) {
    const QString имя = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return где + "/" + (имя.isEmpty() ? QStringLiteral("qt_temp") : имя) + "-XXXXXX";
}
}  // namespace

Временная_папка::Временная_папка(const QString& где) {
    if (где.isEmpty()) {
        номер_ = ENOENT;
        return;
    }
    QByteArray шаблон = QFile::encodeName(Шаблон_временной_папки(где));
    if (::mkdtemp(шаблон.data()))
        путь_ = QFile::decodeName(шаблон);
    else
        номер_ = errno;
}

Временная_папка::~Временная_папка() {
    if (!isValid()) return;
    for (const std::string& строка : Что_оставлено(Удалить_папку(QFile::encodeName(путь_)), QFile::encodeName(путь_)))
        std::fprintf(stderr, "left in a test's temporary folder: %s\n", строка.c_str());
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

std::vector<std::string> Что_оставлено(const Итог_удаления_папки& итог, const QByteArray& папка) {
    std::vector<std::string> строки;
    for (const Оставленное& о : итог.оставленное) {
        std::string почему;
        switch (о.почему) {
            case Почему_оставлено::смонтировано:
                почему = о.путь == папка ? "the folder is itself a mount point, left as it is"
                                         : "something is mounted on it, left as it is";
                break;
            case Почему_оставлено::неясно: почему = "nothing tells whether something is mounted on it, left whole"; break;
            case Почему_оставлено::перемещено:
                почему = "moved away while it was being removed, what it still held is left";
                break;
            case Почему_оставлено::на_месте_перемещенной:
                почему = "put at the name of a folder moved away meanwhile, never entered";
                break;
            case Почему_оставлено::чужая_папка: почему = "another user's folder, what it holds is left"; break;
            case Почему_оставлено::защищено: почему = "a protected folder, what lies directly in it is left"; break;
            case Почему_оставлено::не_удалено: почему = std::strerror(о.номер); break;
        }
        строки.push_back(о.путь.toStdString() + ": " + почему);
    }
    return строки;
}
