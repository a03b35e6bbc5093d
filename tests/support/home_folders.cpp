#include "support/home_folders.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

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
