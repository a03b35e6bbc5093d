#include "support/home_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

QString Место_временных_папок() {
    if (Ребенок_теста_смерти()) return QFile::decodeName(qgetenv("HOME"));
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const QString где = QDir::cleanPath(tmpdir.isEmpty() ? QStringLiteral("/tmp") : QFile::decodeName(tmpdir));
    // Its real path, as Qt's own temporary path gives it; but that is empty
    // where the folder is not there, and a folder made in "" would be made
    // in the root folder: the path as it is set then, so that making a
    // folder there fails and says where.
    const QString настоящее = QDir(где).canonicalPath();
    return настоящее.isEmpty() ? где : настоящее;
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
    std::fprintf(stderr, "The tests cannot run: no temporary folder can be made in %s (%s): %s\n",
                 QFile::encodeName(где).constData(), откуда.c_str(), std::strerror(номер));
}

namespace {
// QTemporaryDir's own name for a folder in `где`: the application's name,
// or "qt_temp" before there is one.
QString Шаблон_временной_папки(const QString& где) {
    const QString имя = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return где + "/" + (имя.isEmpty() ? QStringLiteral("qt_temp") : имя) + "-XXXXXX";
}

// What a removal of `папка` left, a line each: the path and why.
std::vector<std::string> Что_оставлено(const Итог_удаления_папки& итог, const QString& папка) {
    std::vector<std::string> строки;
    if (итог.удалено()) return строки;
    const auto оставить = [&](const QString& путь, const std::string& почему) {
        строки.push_back(QFile::encodeName(путь).toStdString() + ": " + почему);
    };
    for (const QString& путь : итог.смонтированные)
        оставить(путь, путь == QDir::cleanPath(папка) ? "the folder is itself a mount point, left as it is"
                                                      : "something is mounted on it, left as it is");
    for (const QString& путь : итог.неясные)
        оставить(путь, "nothing tells whether something is mounted on it, left whole");
    for (const QString& путь : итог.перемещенные)
        оставить(путь, "moved away while it was being removed, what it still held is left");
    for (const Неудаленное& н : итог.неудаленные)
        оставить(н.путь, н.чужая_папка ? std::string("another user's folder, what it holds is left")
                                       : std::string(std::strerror(н.номер)));
    return строки;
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
    for (const std::string& строка : Что_оставлено(Удалить_папку(путь_), путь_))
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
