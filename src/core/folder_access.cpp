/*
 * Builds the planner's texts for a refused change in a folder and looks up what they rest on: the
 * owner, by lstat against the effective user; the system's protection flag, through a descriptor
 * opened without following a link; and the folder a link leads to. Only EACCES gets the wording
 * that names the folder and, where one is found, its other owner.
 */
#include "core/folder_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "platform/system_error.h"
#include "platform/tree_removal.h"

std::optional<uid_t> Чужой_владелец(const QString& папка) {
    struct stat св {};
    // A folder that cannot be looked at gives nullopt, as one owned by the program's own user
    // does.
    if (::lstat(QFile::encodeName(QDir::cleanPath(папка)).constData(), &св) != 0 || св.st_uid == ::geteuid())
        return std::nullopt;
    return св.st_uid;
}

std::string Почему_не_изменить_папку(const QString& папка, int номер) {
    if (номер != EACCES) return Причина_системной_ошибки(номер);
    const std::string имя = QDir::toNativeSeparators(QDir::cleanPath(папка)).toStdString();
    if (const auto владелец = Чужой_владелец(папка))
        return "нет доступа: папка " + имя + " принадлежит " + Другому_пользователю(*владелец) +
               ", и программе нельзя в нее записывать; сделать ее доступной для записи может ее владелец или "
               "администратор";
    return "нет доступа: в папку " + имя + " программе нельзя записывать";
}

bool Защищено_системой(const QString& путь) {
    // O_NONBLOCK keeps a FIFO from waiting for a writer; with O_NOFOLLOW a link fails to open and
    // gives false.
    const Открытый_файл файл(
        ::open(QFile::encodeName(путь).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return файл.fd >= 0 && Защищено_системой(файл.fd);
}

std::string Причина_отказа_записи(int номер) {
    if (номер == EROFS)
        return Причина_системной_ошибки(номер) + "; сделать диск доступным для записи может администратор";
    return Причина_системной_ошибки(номер);
}

QString Папка_за_ссылкой(const QString& папка) {
    const QFileInfo сведения(QDir::cleanPath(папка));
    return сведения.isSymLink() ? QDir::cleanPath(сведения.symLinkTarget()) : QDir::cleanPath(папка);
}
