#include "core/tree_removal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/system_error.h"

namespace {

// Folders below the top kept open at once: those further up are closed on
// the way down and opened again through ".." on the way back, so that a tree
// of any depth is removed with a bounded number of descriptors.
constexpr std::size_t ОТКРЫТЫХ_ПАПОК = 16;

// One folder on the way from the top to where the removal stands.
struct Уровень {
    int fd = -1;  // -1 while it is closed (it stands far above)
    dev_t устройство = 0;
    ino_t узел = 0;
    std::string имя;  // its name in the folder above
    QByteArray путь;  // its full path, to name what is left
    // What the folder held when it was last read, and how far it is done.
    std::vector<std::pair<std::string, unsigned char>> записи;
    std::size_t следующая = 0;
    bool убрано = false;
};

// One removal: it stays on the file system and mount of the folder it was
// given, each folder judged against the folder it stands in.
class Удаление {
public:
    explicit Удаление(Источники_монтирования источники) : границы_(источники) {}

    Итог_удаления_папки итог;

    // Opens the folder `имя` in the folder `родитель` to remove what it
    // holds, never through a link. A folder of another file system or mount
    // than the folder it stands in (the folder the removal was given too) is
    // not opened and nothing of it is changed (errno EXDEV). A folder of the
    // user's own gets read, write and search for its owner: one the user may
    // not even list is reached by its place alone (O_PATH) and changed
    // through the descriptor's own name under /proc, never by a path a link
    // could take elsewhere. -1 (errno set) when it cannot be opened; else its
    // device and inode in св.
    int открыть(int родитель, const char* имя, struct stat& св) {
        constexpr int КАК = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int fd = ::openat(родитель, имя, КАК);
        if (fd < 0 && errno == EACCES) {
            const int место = ::openat(родитель, имя, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (место < 0) return -1;
            int номер = EACCES;
            if (::fstat(место, &св) != 0)
                номер = errno;
            else if (границы_.Смонтировано(родитель, место))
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
        int номер = 0;
        if (::fstat(fd, &св) != 0)
            номер = errno;
        else if (границы_.Смонтировано(родитель, fd))
            номер = EXDEV;
        if (номер != 0) {
            ::close(fd);
            errno = номер;
            return -1;
        }
        if (св.st_uid == ::geteuid() && (св.st_mode & S_IRWXU) != S_IRWXU) ::fchmod(fd, (св.st_mode & 07777) | S_IRWXU);
        return fd;
    }

    // Removes everything the open folder at `путь` holds (the descriptor
    // stays the caller's). Each folder is read whole before its folders are
    // entered, and read again while a pass over it removed something and
    // found more.
    void очистить(int fd, const QByteArray& путь) {
        struct stat св {};
        if (::fstat(fd, &св) != 0) {
            учесть(errno, путь);
            return;
        }
        std::vector<Уровень> путь_вниз;
        путь_вниз.push_back({fd, св.st_dev, св.st_ino, {}, путь, {}, 0, false});
        прочитать(путь_вниз.back());
        while (!путь_вниз.empty()) {
            Уровень& у = путь_вниз.back();
            if (у.следующая == у.записи.size()) {
                if (у.убрано && !у.записи.empty()) {
                    прочитать(у);
                    continue;
                }
                if (путь_вниз.size() == 1) return;
                подняться(путь_вниз);
                continue;
            }
            const auto& [имя_, тип] = у.записи[у.следующая++];
            const std::string имя = имя_;
            const QByteArray полный = у.путь + '/' + QByteArray::fromStdString(имя);
            bool вложенная = тип == DT_DIR;
            if (тип == DT_UNKNOWN) {
                struct stat о {};
                if (::fstatat(у.fd, имя.c_str(), &о, AT_SYMLINK_NOFOLLOW) != 0) {
                    учесть(errno, полный);
                    continue;
                }
                вложенная = S_ISDIR(о.st_mode);
            }
            if (вложенная) {
                struct stat о {};
                if (const int под = открыть(у.fd, имя.c_str(), о); под >= 0) {
                    спуститься(путь_вниз, {под, о.st_dev, о.st_ino, имя, полный, {}, 0, false});
                    continue;
                }
                if (errno == EXDEV) {
                    // A mount point: what is mounted there stays as it is.
                    отметить_монтирование(полный);
                    continue;
                }
                учесть(errno, полный);
            }
            удалить(у, имя, вложенная, полный);
        }
    }

    // The first thing left, unless a mount point is named already.
    void учесть(int номер, const QByteArray& путь) {
        if (номер != 0 && номер != ENOENT && итог.номер == 0) итог = {номер, QFile::decodeName(путь), false, {}};
    }

    // A mount point left: each is named once, the first as what is left.
    void отметить_монтирование(const QByteArray& путь) {
        const QString место = QFile::decodeName(путь);
        if (итог.смонтированные.contains(место)) return;
        if (!итог.смонтировано) {
            итог.номер = EXDEV;
            итог.оставлено = место;
            итог.смонтировано = true;
        }
        итог.смонтированные << место;
    }

private:
    // Reads what the folder holds now, from its start.
    void прочитать(Уровень& у) {
        у.записи.clear();
        у.следующая = 0;
        у.убрано = false;
        const int копия = ::dup(у.fd);
        DIR* папка = копия >= 0 ? ::fdopendir(копия) : nullptr;
        if (!папка) {
            учесть(errno, у.путь);
            if (копия >= 0) ::close(копия);
            return;
        }
        // The copy shares its offset with the folder's descriptor.
        ::rewinddir(папка);
        while (const dirent* з = ::readdir(папка)) {
            if (std::strcmp(з->d_name, ".") == 0 || std::strcmp(з->d_name, "..") == 0) continue;
            у.записи.emplace_back(з->d_name, з->d_type);
        }
        ::closedir(папка);
    }

    // Goes into the folder `под`, opened in the deepest one; folders far
    // above it are closed (the top never: the caller holds it).
    void спуститься(std::vector<Уровень>& путь_вниз, Уровень под) {
        путь_вниз.push_back(std::move(под));
        if (путь_вниз.size() > ОТКРЫТЫХ_ПАПОК + 1) {
            Уровень& далекий = путь_вниз[путь_вниз.size() - 1 - ОТКРЫТЫХ_ПАПОК];
            if (далекий.fd >= 0) {
                ::close(далекий.fd);
                далекий.fd = -1;
            }
        }
        прочитать(путь_вниз.back());
    }

    // Leaves the deepest folder, done with, and removes it from the folder
    // above, which is opened again through ".." where it was closed: it must
    // be the very folder passed on the way down (its device and inode), else
    // the folders above up to one still open are left as they are.
    void подняться(std::vector<Уровень>& путь_вниз) {
        Уровень ушедший = std::move(путь_вниз.back());
        путь_вниз.pop_back();
        Уровень& выше = путь_вниз.back();
        if (выше.fd < 0) {
            const int fd = ::openat(ушедший.fd, "..", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat св {};
            int номер = 0;
            if (fd < 0 || ::fstat(fd, &св) != 0)
                номер = errno;
            else if (св.st_dev != выше.устройство || св.st_ino != выше.узел)
                номер = ESTALE;
            if (номер != 0) {
                if (fd >= 0) ::close(fd);
                ::close(ушедший.fd);
                учесть(номер, выше.путь);
                while (путь_вниз.back().fd < 0) путь_вниз.pop_back();
                return;
            }
            выше.fd = fd;
        }
        ::close(ушедший.fd);
        удалить(выше, ушедший.имя, true, ушедший.путь);
    }

    // Removes the entry `имя` of the folder; a file (or a folder) that
    // something is mounted on stays, as a mount point (EBUSY).
    void удалить(Уровень& у, const std::string& имя, bool папка, const QByteArray& полный) {
        if (::unlinkat(у.fd, имя.c_str(), папка ? AT_REMOVEDIR : 0) == 0) {
            у.убрано = true;
            return;
        }
        const int номер = errno;
        if (номер == EBUSY) {
            const int место = ::openat(у.fd, имя.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            const bool смонтировано = место >= 0 && границы_.Смонтировано(у.fd, место);
            if (место >= 0) ::close(место);
            if (смонтировано) {
                отметить_монтирование(полный);
                return;
            }
        }
        учесть(номер, полный);
    }

    Границы_монтирования границы_;
};

}  // namespace

Итог_удаления_папки Удалить_папку(const QString& путь_, Источники_монтирования источники) {
    // "<link>/" is the link itself: the folder is taken by its own name in
    // the folder above it, never through what a link there leads to.
    const QString путь = QDir::cleanPath(путь_);
    const QByteArray полный = QFile::encodeName(путь);
    const QFileInfo сведения(путь);
    const QByteArray имя = QFile::encodeName(сведения.fileName());
    if (имя.isEmpty() || имя == "." || имя == "..") return {EINVAL, путь, false, {}};
    const int родитель = ::open(QFile::encodeName(сведения.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (родитель < 0) return errno == ENOENT ? Итог_удаления_папки{} : Итог_удаления_папки{errno, путь, false, {}};
    Удаление удаление(источники);
    struct stat св {};
    const int fd = удаление.открыть(родитель, имя.constData(), св);
    if (fd < 0) {
        const int номер = errno;
        ::close(родитель);
        if (номер == ENOENT) return {};
        // The folder is itself a mount point: it stays as it is, bits too.
        if (номер == EXDEV) return {EXDEV, путь, true, {путь}};
        return {номер == ELOOP ? ENOTDIR : номер, путь, false, {}};
    }
    удаление.очистить(fd, полный);
    ::close(fd);
    if (::unlinkat(родитель, имя.constData(), AT_REMOVEDIR) != 0) удаление.учесть(errno, полный);
    ::close(родитель);
    return удаление.итог;
}

std::string Причина_неудаления(const Итог_удаления_папки& итог, const QString& было, const QString& стало) {
    // Where a path of what was left stands now.
    const auto теперь = [&](const QString& путь) {
        QString где = путь;
        if (!было.isEmpty() && (путь == было || путь.startsWith(было + '/'))) где = стало + путь.mid(было.size());
        return QDir::toNativeSeparators(где).toStdString();
    };
    if (итог.смонтировано) {
        // Names past these are counted, not listed.
        constexpr qsizetype НАЗВАННЫХ = 5;
        const QStringList точки = итог.смонтированные.isEmpty() ? QStringList{итог.оставлено} : итог.смонтированные;
        if (точки.size() == 1)
            return "в папке " + теперь(точки[0]) +
                   " смонтирован другой диск или другая файловая система; то, что на нем, оставлено как есть";
        std::string список = "в папках ";
        const qsizetype названо = std::min(точки.size(), НАЗВАННЫХ);
        for (qsizetype i = 0; i < названо; ++i) {
            if (i > 0) список += i + 1 == точки.size() ? " и " : ", ";
            список += теперь(точки[i]);
        }
        if (const qsizetype еще = точки.size() - названо; еще > 0)
            // "в 1 папке", "в 21 папке", "в 3 папках", "в 11 папках".
            список += " и еще в " + std::to_string(еще) +
                      (еще % 10 == 1 && еще % 100 != 11 ? " папке" : " папках");
        return список +
               " смонтированы другие диски или другие файловые системы; то, что на них, оставлено как есть";
    }
    const std::string место = итог.оставлено.isEmpty() ? std::string() : теперь(итог.оставлено);
    return Причина_системной_ошибки(итог.номер) + (место.empty() ? "" : ": " + место);
}
