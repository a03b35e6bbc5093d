/*
 * Reads and writes whole files for tests, snapshots a folder tree into a map keyed by relative
 * path, and sets file-system inode flags through the FS_IOC_SETFLAGS ioctl. Защита_от_изменения
 * sets the flags in its constructor, recording success in взято or the errno text in причина;
 * снять clears them, the destructor calls it, and it resets взято so a second call does nothing.
 */
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

QByteArray Байты_файла(const std::string& путь) {
    QFile f(QString::fromStdString(путь));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::map<QString, QByteArray> Снимок_папки(const QString& папка) {
    std::map<QString, QByteArray> снимок;
    QDirIterator обход(папка, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (обход.hasNext()) {
        const QFileInfo ф(обход.next());
        const QString имя = QDir(папка).relativeFilePath(ф.filePath());
        // The link test comes before isDir, since isDir follows a link to a folder and would
        // record it as a folder.
        if (ф.isSymLink())
            снимок[имя] = "-> " + ф.symLinkTarget().toUtf8();
        else if (ф.isDir())
            снимок[имя + "/"] = {};
        else
            снимок[имя] = Байты_файла(ф.filePath().toStdString());
    }
    return снимок;
}

void Записать_байты_файла(const std::string& путь, const QByteArray& байты) {
    // By the path's own bytes: a name that is not UTF-8 too.
    const int f = ::open(путь.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(f, 0) << путь << ": " << std::strerror(errno);
    const ssize_t записано = ::write(f, байты.constData(), static_cast<size_t>(байты.size()));
    ::close(f);
    ASSERT_EQ(записано, static_cast<ssize_t>(байты.size())) << путь;
}

Защита_от_изменения::Защита_от_изменения(const std::string& путь, int флаги)
    : Защита_от_изменения(QFile::encodeName(QString::fromStdString(путь)), флаги) {}

Защита_от_изменения::Защита_от_изменения(const QByteArray& путь, int флаги) : путь_(путь) {
    взято = this->флаги(флаги);
    if (!взято) причина = std::strerror(errno);
}

Защита_от_изменения::~Защита_от_изменения() { снять(); }

void Защита_от_изменения::снять() {
    // Writing 0 clears the whole flag word, not only the flag the constructor set.
    if (взято && !флаги(0)) ADD_FAILURE() << "the protection cannot be taken off: " << std::strerror(errno);
    взято = false;
}

bool Защита_от_изменения::флаги(int флаги) const {
    const int fd = ::open(путь_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const bool вышло = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &флаги) == 0;
    if (fd >= 0) ::close(fd);
    return вышло;
}
