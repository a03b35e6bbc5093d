#include "core/tree_removal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system_error.h"

namespace {

// The mount a folder open as fd belongs to, where the system tells it: a bind
// mount of a folder of the same file system has the device of that file
// system, but a mount of its own.
std::optional<std::uint64_t> монтирование(int fd) {
    struct statx св {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &св) != 0 ||
        !(св.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    return св.stx_mnt_id;
}

// One removal: the folder it was given fixes the file system it stays on.
class Удаление {
public:
    Итог_удаления_папки итог;

    // Opens the folder `имя` in the folder `родитель` to remove what it
    // holds, never through a link; `верх`: the folder the removal was given,
    // whose file system the removal stays on. A folder of another file system
    // is not opened and nothing of it is changed (errno EXDEV). A folder of
    // the user's own gets read, write and search for its owner: one the user
    // may not even list is reached by its place alone (O_PATH) and changed
    // through the descriptor's own name under /proc, never by a path a link
    // could take elsewhere. -1 (errno set) when it cannot be opened.
    int открыть(int родитель, const char* имя, bool верх) {
        constexpr int КАК = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int fd = ::openat(родитель, имя, КАК);
        if (fd < 0 && errno == EACCES) {
            const int место = ::openat(родитель, имя, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (место < 0) return -1;
            struct stat св {};
            int номер = EACCES;
            if (::fstat(место, &св) != 0)
                номер = errno;
            else if (!верх && на_другой_файловой_системе(место, св))
                номер = EXDEV;
            else if (св.st_uid == ::geteuid() &&
                     ::chmod(("/proc/self/fd/" + std::to_string(место)).c_str(), (св.st_mode & 07777) | S_IRWXU) == 0)
                номер = 0;
            ::close(место);
            if (номер != 0) {
                errno = номер;
                return -1;
            }
            fd = ::openat(родитель, имя, КАК);
        }
        if (fd < 0) return -1;
        struct stat св {};
        if (::fstat(fd, &св) != 0) {
            const int номер = errno;
            ::close(fd);
            errno = номер;
            return -1;
        }
        if (верх) {
            устройство_ = св.st_dev;
            монтирование_ = монтирование(fd);
        } else if (на_другой_файловой_системе(fd, св)) {
            ::close(fd);
            errno = EXDEV;
            return -1;
        }
        if (св.st_uid == ::geteuid() && (св.st_mode & S_IRWXU) != S_IRWXU) ::fchmod(fd, (св.st_mode & 07777) | S_IRWXU);
        return fd;
    }

    // Removes everything the open folder at `путь` holds. The folder is read
    // again while a pass removed something and found more.
    void очистить(int fd, const QByteArray& путь) {
        const int копия = ::dup(fd);
        DIR* папка = копия >= 0 ? ::fdopendir(копия) : nullptr;
        if (!папка) {
            учесть(errno, путь);
            if (копия >= 0) ::close(копия);
            return;
        }
        for (bool убрано = true, найдено = true; убрано && найдено;) {
            убрано = найдено = false;
            while (const dirent* з = ::readdir(папка)) {
                const char* имя = з->d_name;
                if (std::strcmp(имя, ".") == 0 || std::strcmp(имя, "..") == 0) continue;
                найдено = true;
                const QByteArray полный = путь + '/' + имя;
                bool вложенная = з->d_type == DT_DIR;
                if (з->d_type == DT_UNKNOWN) {
                    struct stat св {};
                    if (::fstatat(fd, имя, &св, AT_SYMLINK_NOFOLLOW) != 0) {
                        учесть(errno, полный);
                        continue;
                    }
                    вложенная = S_ISDIR(св.st_mode);
                }
                if (вложенная) {
                    if (const int под = открыть(fd, имя, false); под >= 0) {
                        очистить(под, полный);
                        ::close(под);
                    } else if (errno == EXDEV) {
                        // A mount point: what is mounted there stays as it is.
                        if (!итог.смонтировано) итог = {EXDEV, QFile::decodeName(полный), true};
                        continue;
                    } else {
                        учесть(errno, полный);
                    }
                }
                if (::unlinkat(fd, имя, вложенная ? AT_REMOVEDIR : 0) == 0)
                    убрано = true;
                else
                    учесть(errno, полный);
            }
            ::rewinddir(папка);
        }
        ::closedir(папка);
    }

    // The first thing left, unless a mount point is named already.
    void учесть(int номер, const QByteArray& путь) {
        if (номер != 0 && номер != ENOENT && итог.номер == 0) итог = {номер, QFile::decodeName(путь), false};
    }

private:
    bool на_другой_файловой_системе(int fd, const struct stat& св) const {
        if (св.st_dev != устройство_) return true;
        if (!монтирование_) return false;
        const auto своё = монтирование(fd);
        return своё && *своё != *монтирование_;
    }

    dev_t устройство_ = 0;
    std::optional<std::uint64_t> монтирование_;
};

}  // namespace

Итог_удаления_папки Удалить_папку(const QString& путь_) {
    // "<link>/" is the link itself: the folder is taken by its own name in
    // the folder above it, never through what a link there leads to.
    const QString путь = QDir::cleanPath(путь_);
    const QByteArray полный = QFile::encodeName(путь);
    const QFileInfo сведения(путь);
    const QByteArray имя = QFile::encodeName(сведения.fileName());
    if (имя.isEmpty() || имя == "." || имя == "..") return {EINVAL, путь, false};
    const int родитель = ::open(QFile::encodeName(сведения.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (родитель < 0) return errno == ENOENT ? Итог_удаления_папки{} : Итог_удаления_папки{errno, путь, false};
    Удаление удаление;
    const int fd = удаление.открыть(родитель, имя.constData(), true);
    if (fd < 0) {
        const int номер = errno;
        ::close(родитель);
        if (номер == ENOENT) return {};
        return {номер == ELOOP ? ENOTDIR : номер, путь, false};
    }
    удаление.очистить(fd, полный);
    ::close(fd);
    if (::unlinkat(родитель, имя.constData(), AT_REMOVEDIR) != 0) удаление.учесть(errno, полный);
    ::close(родитель);
    return удаление.итог;
}

std::string Причина_неудаления(const Итог_удаления_папки& итог, const QString& где) {
    const std::string место = QDir::toNativeSeparators(где.isEmpty() ? итог.оставлено : где).toStdString();
    if (итог.смонтировано)
        return "в папке " + место + " смонтирован другой диск или другая файловая система; то, что на нем, оставлено "
               "как есть";
    return Причина_системной_ошибки(итог.номер) + (место.empty() ? "" : ": " + место);
}
