#include "platform/tree_removal.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <map>
#include <poll.h>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace {

// Folders below the top kept open at once: those further up are closed on
// the way down and opened again on the way back, so that a tree of any depth
// is removed with a bounded number of descriptors.
constexpr std::size_t ОТКРЫТЫХ_ПАПОК = 16;

// Things removed between two checks that the folders the removal stands in
// still stand where they stood.
constexpr int УДАЛЕНИЙ_МЕЖДУ_ПРОВЕРКАМИ = 16;

// How a folder is opened to remove what it holds: never through a link.
constexpr int КАК = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// How a folder is reached to be looked at only.
constexpr int МЕСТО = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A descriptor of the removal's own, closed when it goes.
class Дескриптор {
public:
    Дескриптор() = default;
    explicit Дескриптор(int fd) : fd_(fd) {}
    ~Дескриптор() { закрыть(); }
    Дескриптор(Дескриптор&& д) noexcept : fd_(std::exchange(д.fd_, -1)) {}
    Дескриптор& operator=(Дескриптор&& д) noexcept {
        if (this != &д) {
            закрыть();
            fd_ = std::exchange(д.fd_, -1);
        }
        return *this;
    }
    int fd() const { return fd_; }
    int отдать() { return std::exchange(fd_, -1); }

private:
    void закрыть() {
        if (fd_ < 0) return;
        const int номер = errno;
        ::close(fd_);
        errno = номер;
    }
    int fd_ = -1;
};

// The path under /proc by which a descriptor (O_PATH too) is reached itself.
std::string Путь_дескриптора(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Gives a folder of the user's own (the effective user's), open as fd (O_PATH
// too) and known as св, read, write and search for its owner where it lacks
// any: true where it did. Nothing else is changed, nor another user's folder.
bool Вернуть_права(int fd, const struct stat& св) {
    if (!S_ISDIR(св.st_mode) || (св.st_mode & S_IRWXU) == S_IRWXU || св.st_uid != ::geteuid()) return false;
    const mode_t режим = (св.st_mode & 07777) | S_IRWXU;
    return ::fchmod(fd, режим) == 0 || ::chmod(Путь_дескриптора(fd).c_str(), режим) == 0;
}

// The same for a folder as it is now; errno stays as it was.
bool Вернуть_права(int fd) {
    const int номер = errno;
    struct stat св {};
    const bool вернуты = ::fstat(fd, &св) == 0 && Вернуть_права(fd, св);
    errno = номер;
    return вернуты;
}

// Opens to read the folder whose place is `место` (O_PATH of the folder
// itself, reached from the folder above it and known to the caller: judged,
// or the very folder passed on the way down). The one way the removal opens a
// folder it may not open by its name as it is, or opens again one it closed:
// a folder of the user's own that lacks read, write or search for its owner
// gets them first, through its place, for opening it from there takes its
// own search bit. Another user's is left as it is. -1 (errno set) where it
// cannot be opened.
int Открыть_для_чтения(int место) {
    Вернуть_права(место);
    return ::openat(место, ".", КАК);
}

// The owner of the folder open as fd, as it is now, where that is another
// user than the one the removal runs as.
std::optional<uid_t> Чужой_владелец_папки(int fd) {
    struct stat св {};
    if (::fstat(fd, &св) != 0 || св.st_uid == ::geteuid()) return std::nullopt;
    return св.st_uid;
}

// A file system on which every change passes through this kernel, so that
// it tells of each (a disk of its own, a tmpfs, an overlay): a share (NFS,
// SMB), a FUSE file system or a cluster one changes at other hands too, and
// is not taken to tell.
bool Всё_через_это_ядро(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 alike
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case RAMFS_MAGIC:
        case OVERLAYFS_SUPER_MAGIC:
        case MSDOS_SUPER_MAGIC:
        case EXFAT_SUPER_MAGIC:
        case NILFS_SUPER_MAGIC:
        case REISERFS_SUPER_MAGIC:
        case UDF_SUPER_MAGIC:
        case 0x2fc12fc1:  // zfs
        case 0xca451a4e:  // bcachefs
        case 0x3153464a:  // jfs
        case 0x482b:      // hfsplus
        case 0x7366746e:  // ntfs3
        case 0x5346544e:  // ntfs
            return true;
        default:
            return false;
    }
}

// What the kernel tells of the folders on the way down: a watch on each
// (inotify: moved or removed) and the changes of the mount table (mountinfo:
// a mount made or taken away). Where either cannot be had (no /proc, no
// inotify left), or the folders lie where others change them unseen
// (Всё_через_это_ядро), nothing is told, and every folder is looked at.
class Уведомления {
public:
    explicit Уведомления(bool включены) {
        if (!включены) return;
        слежка_ = Дескриптор(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        монтирования_ = Дескриптор(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
        if (монтирования_.fd() < 0) слежка_ = Дескриптор();
    }

    bool есть() const { return слежка_.fd() >= 0; }
    void отказаться() { слежка_ = Дескриптор(); }

    // A watch on the folder open as fd, or -1 where none can be set.
    int следить(int fd) const {
        if (!есть()) return -1;
        return ::inotify_add_watch(слежка_.fd(), Путь_дескриптора(fd).c_str(),
                                   IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR);
    }

    void не_следить(int часовой) const {
        if (есть() && часовой >= 0) ::inotify_rm_watch(слежка_.fd(), часовой);
    }

    // Gives each watch that told something since the last call to
    // `отметить(часовой, снят)` (снят: the watch is gone, its folder with
    // it). true where anything at all may have changed: a mount made or
    // taken away, notices lost, or none to be had.
    template <class Ф>
    bool прочитать(Ф&& отметить) const {
        if (!есть()) return true;
        pollfd ждать[2] = {{слежка_.fd(), POLLIN, 0}, {монтирования_.fd(), POLLPRI, 0}};
        if (::poll(ждать, 2, 0) < 0) return true;
        bool всё = (ждать[1].revents & (POLLPRI | POLLERR)) != 0;
        if (!(ждать[0].revents & POLLIN)) return всё;
        alignas(inotify_event) char буфер[4096];
        constexpr std::size_t ЕЩЕ_ОДНО = sizeof(inotify_event) + NAME_MAX + 1;
        for (;;) {
            const ssize_t n = ::read(слежка_.fd(), буфер, sizeof буфер);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return всё || (n < 0 && errno != EAGAIN);
            for (ssize_t i = 0; i < n;) {
                const auto* событие = reinterpret_cast<const inotify_event*>(буфер + i);
                if (событие->mask & IN_Q_OVERFLOW)
                    всё = true;
                else
                    отметить(событие->wd, (событие->mask & IN_IGNORED) != 0);
                i += static_cast<ssize_t>(sizeof(inotify_event) + событие->len);
            }
            // A read that left room for one more took all there was.
            if (static_cast<std::size_t>(n) + ЕЩЕ_ОДНО <= sizeof буфер) return всё;
        }
    }

private:
    Дескриптор слежка_;
    Дескриптор монтирования_;
};

// An entry of a folder as it was read.
struct Запись_папки {
    std::string имя;
    unsigned char тип;  // d_type
    ino_t номер;        // d_ino
};

// One folder on the way from the top to where the removal stands.
struct Уровень {
    Уровень(const Папка_монтирования& папка, std::string имя, QByteArray путь)
        : папка(папка), имя(std::move(имя)), путь(std::move(путь)) {}

    Тождество_папки тождество() const { return Тождество(папка.место.сведения); }

    Папка_монтирования папка;  // папка.fd is -1 while it is closed (it stands far above)
    std::string имя;           // its name in the folder above
    QByteArray путь;           // its full path, to name what is left
    // What the folder held when it was last read, and how far it is done.
    std::vector<Запись_папки> записи;
    std::size_t следующая = 0;
    bool убрано = false;      // something in it was removed since it was last read
    bool прочитана = false;   // read at least once
    bool перечитана = false;  // read again after its removal found it not empty
    int часовой = -1;         // the kernel's watch on it, -1 where there is none
    // The folders in it that were entered and stay: never entered again.
    std::set<std::pair<std::string, ino_t>> пройденные;
    // The names in it of folders moved away from it: whatever stands there
    // now is never entered nor removed.
    std::set<std::string> ушедшие;
    // The first record named since the removal went into it
    // (Запись_оставленного::порядок): what was named from then on lies in it.
    std::uint64_t первая_запись = 0;
};

// Whether a folder was opened to remove what it holds, and else why not.
enum class Вход {
    открыта,
    смонтирована,  // something is mounted on it
    неясно,        // no source could tell whether something is
    перемещена,    // a folder seen moved away while the removal ran
    чужая,         // another user's folder the user may not enter (EACCES)
    ошибка,        // errno says
};

// What a look at a folder of the way down found at its name.
struct Взгляд {
    enum Где { на_месте, ушла, ошибка } где = на_месте;
    int номер = 0;          // ошибка: the system's error
    // ошибка (EACCES): the folder is another user's now, this one's.
    std::optional<uid_t> владелец{};
    bool есть_что = false;  // ушла: something else stands at the name, as `там`
    Сведения_о_месте там{};

    static Взгляд с_ошибкой(int номер) {
        Взгляд в;
        в.где = ошибка;
        в.номер = номер;
        return в;
    }
};

// The end of a removal of one entry.
enum class Снятие {
    удалено,
    оставлено,  // it stays, named as it has to be
    не_пуста,   // a folder that holds something not named: the caller decides
};

// Something a removal left, kept until it ends.
struct Запись_оставленного {
    Оставленное о;
    // A folder moved away met again at another place inside: it stands
    // here (the folders above stay for it), but is named where it stood.
    bool встречена = false;
    // When it was named, counted from 1: what was named while the removal
    // stood in a folder lies in that folder.
    std::uint64_t порядок = 0;
};

// Where a thing left is kept: by its path, and at one path a folder moved
// away (0) before what came to stand at its name (1).
using Ключ_оставленного = std::pair<QByteArray, int>;

struct По_пути {
    bool operator()(const Ключ_оставленного& a, const Ключ_оставленного& b) const {
        if (a.first == b.first) return a.second < b.second;
        return Путь_раньше(a.first, b.first);
    }
};

// One removal: it stays on the file system and mount of the folder it was
// given, each folder judged against the folder it stands in.
class Удаление {
public:
    explicit Удаление(const Настройки_удаления& настройки)
        : настройки_(настройки), границы_(настройки.источники), уведомления_(настройки.уведомления) {}
    ~Удаление() {
        for (Уровень& у : путь_вниз_) закрыть(у);
    }
    Удаление(const Удаление&) = delete;
    Удаление& operator=(const Удаление&) = delete;

    Границы_монтирования& границы() { return границы_; }

    // Removes the folder `верх` (its descriptor is the removal's from now),
    // the entry `имя` of `выше`, with everything it holds; its path is
    // `путь`. Each folder is read whole before its folders are entered, and
    // read again where its removal finds it holding something new. The
    // folder, where it stays, is looked for at its path at the end
    // (сверить_путь).
    void удалить_всё(Папка_монтирования& выше, const char* имя, const Папка_монтирования& верх,
                     const QByteArray& путь) {
        выше_ = &выше;
        if (!Всё_через_это_ядро(верх.fd)) уведомления_.отказаться();
        const Тождество_папки тождество = Тождество(верх.место.сведения);
        спуститься({верх, имя, путь});
        while (!путь_вниз_.empty()) {
            if (с_проверки_ >= УДАЛЕНИЙ_МЕЖДУ_ПРОВЕРКАМИ && !проверить()) continue;
            Уровень& у = путь_вниз_.back();
            if (у.следующая == у.записи.size()) {
                убрать_последний();
                continue;
            }
            const auto [имя_записи, тип, номер] = у.записи[у.следующая++];
            // What came to stand at the name of a folder moved away from here
            // is never entered nor removed, whatever it is.
            if (!у.ушедшие.empty() && у.ушедшие.contains(имя_записи)) {
                оставить_на_месте_ушедшей(у, имя_записи);
                continue;
            }
            if (у.пройденные.contains({имя_записи, номер})) continue;
            const QByteArray полный = у.путь + '/' + QByteArray::fromStdString(имя_записи);
            bool вложенная = тип == DT_DIR;
            if (тип == DT_UNKNOWN) {
                struct stat о {};
                if (::fstatat(у.папка.fd, имя_записи.c_str(), &о, AT_SYMLINK_NOFOLLOW) != 0) {
                    if (errno != ENOENT) оставить({полный, Почему_оставлено::не_удалено, errno, false});
                    continue;
                }
                вложенная = S_ISDIR(о.st_mode);
            }
            if (!вложенная) {
                удалить_в(у, имя_записи, false, полный);
                continue;
            }
            // Nothing is entered from a folder that is no longer where it was.
            if (!проверить()) continue;
            Уровень& здесь = путь_вниз_.back();
            Папка_монтирования под;
            switch (открыть(здесь.папка, имя_записи.c_str(), под)) {
                case Вход::открыта: спуститься({под, имя_записи, полный}); continue;
                // What is mounted there, or may be, stays as it is.
                case Вход::смонтирована: оставить({полный, Почему_оставлено::смонтировано}); continue;
                case Вход::неясно: оставить({полный, Почему_оставлено::неясно}); continue;
                // A folder moved here from its place, met again: it stays,
                // named where it stood, and the folder it is in stays for it.
                case Вход::перемещена:
                    оставленное_.emplace(Ключ_оставленного{полный, 0},
                                         Запись_оставленного{{полный, Почему_оставлено::перемещено}, true, ++записей_});
                    continue;
                // A folder that cannot be opened goes all the same where
                // it is empty.
                case Вход::чужая:
                    удалить_в(здесь, имя_записи, true, полный, EACCES, под.место.сведения.st_uid);
                    continue;
                case Вход::ошибка: удалить_в(здесь, имя_записи, true, полный, errno); continue;
            }
        }
        if (!итог_.папка_удалена && !верх_оставлен_) сверить_путь(путь, тождество);
    }

    // What the removal left, each thing once (see Итог_удаления_папки).
    Итог_удаления_папки итог() {
        QByteArray покрыта;  // the last folder named with all it holds
        for (auto& [ключ, запись] : оставленное_) {
            if (запись.встречена) continue;
            const QByteArray& путь = ключ.first;
            Оставленное& о = запись.о;
            const bool всегда = о.почему == Почему_оставлено::смонтировано || о.почему == Почему_оставлено::неясно;
            // What went with a folder moved away is told with that folder.
            if (о.в_перемещенной.есть() && !всегда) continue;
            if (!покрыта.isEmpty() && путь.startsWith(покрыта + '/')) {
                if (!всегда) continue;
            } else {
                покрыта.clear();
            }
            if (о.целиком) покрыта = путь;
            итог_.оставленное.push_back(std::move(о));
        }
        return std::move(итог_);
    }

private:
    // Opens the folder `имя` of `родитель` (into `папка`) to remove what it
    // holds, never through a link, once it is judged (судить): a folder of
    // another file system or mount, one of which that cannot be told, and a
    // folder moved away met again are not opened, and nothing of them is
    // changed. A folder the user may not open as it is is reached by its
    // place (O_PATH) alone, the folder it stands in given its bits back first
    // where it is the user's own and lost its search bit. A folder of the
    // user's own gets read, write and search for its owner where it lacks
    // any: through its place where it could not be opened
    // (Открыть_для_чтения).
    Вход открыть(Папка_монтирования& родитель, const char* имя, Папка_монтирования& папка) {
        Дескриптор найдена(::openat(родитель.fd, имя, КАК));
        const bool по_месту = найдена.fd() < 0;
        if (по_месту) {
            if (errno != EACCES) return Вход::ошибка;
            найдена = Дескриптор(место_в(родитель.fd, имя));
            if (найдена.fd() < 0) return Вход::ошибка;
        }
        if (!границы_.Принять_папку(найдена.fd(), папка)) {
            папка.fd = -1;
            return Вход::ошибка;
        }
        if (const Вход вход = судить(родитель, имя, папка.место, найдена.fd()); вход != Вход::открыта) {
            папка.fd = -1;
            return вход;
        }
        if (!по_месту) {
            Вернуть_права(найдена.fd(), папка.место.сведения);
            папка.fd = найдена.отдать();
            return Вход::открыта;
        }
        папка.fd = Открыть_для_чтения(найдена.fd());
        if (папка.fd >= 0) return Вход::открыта;
        return errno == EACCES && папка.место.сведения.st_uid != ::geteuid() ? Вход::чужая : Вход::ошибка;
    }

    // The place (O_PATH) of `имя` in the folder `выше` of the way down, never
    // through a link: the folder above, where it is the user's own and lost
    // its search bit, gets its bits back first. -1 (errno set) where it
    // cannot be reached.
    static int место_в(int выше, const char* имя) {
        for (bool снова = true;; снова = false) {
            const int fd = ::openat(выше, имя, МЕСТО);
            if (fd >= 0 || errno != EACCES || !снова || !Вернуть_права(выше)) return fd;
        }
    }

    Вход судить(Папка_монтирования& родитель, const char* имя, Сведения_о_месте& св, int fd) {
        if (перемещенные_.contains(Тождество(св.сведения))) return Вход::перемещена;
        switch (границы_.Смонтировано(родитель, имя, св, fd)) {
            case Монтирование::нет: return Вход::открыта;
            case Монтирование::есть: return Вход::смонтирована;
            case Монтирование::неясно: break;
        }
        return Вход::неясно;
    }

    // Reads what the folder holds now, from its start (again where it was
    // read before).
    void прочитать(Уровень& у) {
        const bool снова = у.прочитана;
        у.записи.clear();
        у.следующая = 0;
        у.убрано = false;
        у.прочитана = true;
        if (снова && ::lseek(у.папка.fd, 0, SEEK_SET) != 0) {
            оставить({у.путь, Почему_оставлено::не_удалено, errno, true, true});
            return;
        }
        alignas(dirent64) char буфер[32768];
        for (;;) {
            const ssize_t n = ::getdents64(у.папка.fd, буфер, sizeof буфер);
            if (n < 0) {
                у.записи.clear();
                оставить({у.путь, Почему_оставлено::не_удалено, errno, true, true});
                return;
            }
            if (n == 0) return;
            for (ssize_t i = 0; i < n;) {
                const auto* з = reinterpret_cast<const dirent64*>(буфер + i);
                i += з->d_reclen;
                if (std::strcmp(з->d_name, ".") == 0 || std::strcmp(з->d_name, "..") == 0) continue;
                у.записи.push_back({з->d_name, з->d_type, з->d_ino});
            }
        }
    }

    // Goes into the folder `под`, opened in the deepest one (or the top):
    // the kernel is asked to tell of it from now, and folders far above it
    // are closed (the top never). It is looked at once then, for it may have
    // moved before the kernel watched it (a folder the kernel cannot tell of
    // is looked at in every check), and read.
    void спуститься(Уровень под) {
        путь_вниз_.push_back(std::move(под));
        const std::size_t i = путь_вниз_.size() - 1;
        Уровень& у = путь_вниз_.back();
        у.первая_запись = записей_ + 1;
        у.часовой = уведомления_.следить(у.папка.fd);
        if (у.часовой >= 0)
            часовые_[у.часовой] = i;
        else
            без_часового_.insert(i);
        if (i > ОТКРЫТЫХ_ПАПОК) закрыть(путь_вниз_[i - ОТКРЫТЫХ_ПАПОК]);
        const int выше = i == 0 ? выше_->fd : путь_вниз_[i - 1].папка.fd;
        if (const Взгляд в = посмотреть(выше, i); в.где != Взгляд::на_месте) {
            оставить_уровень(i, в, выше);
            return;
        }
        прочитать(у);
    }

    static void закрыть(Уровень& у) {
        if (у.папка.fd >= 0) ::close(у.папка.fd);
        у.папка.fd = -1;
    }

    // Leaves the deepest folder: removed (the kernel dropped its watch with
    // it), or left as it stands.
    void снять_последний(bool удалена) {
        Уровень& у = путь_вниз_.back();
        if (у.часовой >= 0) {
            if (!удалена) уведомления_.не_следить(у.часовой);
            часовые_.erase(у.часовой);
        }
        без_часового_.erase(путь_вниз_.size() - 1);
        if (!удалена && путь_вниз_.size() > 1)
            путь_вниз_[путь_вниз_.size() - 2].пройденные.insert({у.имя, у.папка.место.сведения.st_ino});
        закрыть(у);
        путь_вниз_.pop_back();
    }

    // The one answer to whether the folder i of the way down still stands
    // where it stood: under its name in the folder above it (open as `выше`),
    // the very folder it was. It went away (ушла) only where nothing, or
    // something else, stands at its name; a look that fails otherwise is that
    // failure. The folder above, where it is the removal's and the user's own
    // and lost its search bit, gets its bits back, and the folder is looked at
    // again (the folder above the top is never changed). `место`, where given,
    // gets the folder reached (O_PATH) where it stands where it stood.
    Взгляд посмотреть(int выше, std::size_t i, int* место = nullptr) {
        const Уровень& у = путь_вниз_[i];
        if (настройки_.ошибка_взгляда)
            if (const int номер = настройки_.ошибка_взгляда(у.путь); номер != 0) return Взгляд::с_ошибкой(номер);
        for (bool снова = i > 0;; снова = false) {
            Взгляд в;
            Дескриптор там;
            bool осмотрено = false;
            if (место) {
                там = Дескриптор(::openat(выше, у.имя.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
                осмотрено = там.fd() >= 0 && границы_.Осмотреть(там.fd(), "", в.там);
            } else {
                осмотрено = границы_.Осмотреть(выше, у.имя.c_str(), в.там);
            }
            if (осмотрено) {
                if (Тождество(в.там.сведения) == у.тождество()) {
                    if (место) *место = там.отдать();
                    return в;
                }
                в.где = Взгляд::ушла;
                в.есть_что = true;
                return в;
            }
            const int номер = errno;
            if (номер == ENOENT) {
                в.где = Взгляд::ушла;
                return в;
            }
            if (номер == EACCES && снова && Вернуть_права(выше)) continue;
            return Взгляд::с_ошибкой(номер);
        }
    }

    // Every folder on the way down still stands where it stood (посмотреть).
    // Where one does not, it is left with everything below it
    // (оставить_уровень), and false tells that the removal goes on in the
    // folder above it (the way down is empty where that is the top: the
    // removal ends).
    bool проверить() {
        с_проверки_ = 0;
        if (путь_вниз_.empty()) return false;
        // On the way back up the folder above the deepest is closed till now;
        // the removal goes on in it next, so it is opened first.
        if (!открыть_выше_последнего()) return false;
        // Which folders to look at: most checks find none.
        отобрать_для_взгляда();
        if (смотреть_.empty()) return true;
        // Each of them looked at in the folder above it, from the top down.
        return осмотреть_отобранные();
    }

    // The folder above the deepest is open (достать_выше where it was
    // closed); false where it could not be (it is left: оставить_уровень).
    bool открыть_выше_последнего() {
        const std::size_t последний = путь_вниз_.size() - 1;
        return последний == 0 || путь_вниз_[последний - 1].папка.fd >= 0 || достать_выше();
    }

    // Puts in смотреть_, each once and from the top down, the folders of the
    // way down to look at: those the kernel cannot tell of (no watch), those
    // it told of since the last check (a folder whose watch went with it has
    // none from now), and every one where a mount was made or taken away or
    // notices were lost.
    void отобрать_для_взгляда() {
        смотреть_.assign(без_часового_.begin(), без_часового_.end());
        const bool все = уведомления_.прочитать([&](int часовой, bool снят) {
            const auto it = часовые_.find(часовой);
            if (it == часовые_.end()) return;  // of a folder the removal has left
            const std::size_t i = it->second;
            смотреть_.push_back(i);
            if (!снят) return;
            путь_вниз_[i].часовой = -1;
            часовые_.erase(it);
            без_часового_.insert(i);
        });
        if (все)
            for (std::size_t i = 0; i < путь_вниз_.size(); ++i) смотреть_.push_back(i);
        std::sort(смотреть_.begin(), смотреть_.end());
        смотреть_.erase(std::unique(смотреть_.begin(), смотреть_.end()), смотреть_.end());
    }

    // Looks at each folder of смотреть_ in the folder above it. A folder
    // above that is closed is reached by its place, from the nearest open
    // folder above it down through the closed ones between, each of them
    // looked at on the way. false where one is not where it stood: it is
    // left (оставить_уровень).
    bool осмотреть_отобранные() {
        std::size_t i = смотреть_.front();
        while (i > 0 && путь_вниз_[i - 1].папка.fd < 0) --i;
        auto следующая = смотреть_.begin();
        Дескриптор своё;  // the folder i - 1 where it is closed, reached by its place
        for (; следующая != смотреть_.end(); ++i) {
            const bool отмечена = *следующая == i;
            if (отмечена) ++следующая;
            const bool закрыта = путь_вниз_[i].папка.fd < 0;
            // An open folder no one asked about needs no look; a closed one
            // is looked at to reach the next.
            if (!закрыта && !отмечена) continue;
            const int выше = i == 0                             ? выше_->fd
                             : путь_вниз_[i - 1].папка.fd >= 0 ? путь_вниз_[i - 1].папка.fd
                                                                : своё.fd();
            int место = -1;
            const Взгляд в = посмотреть(выше, i, закрыта ? &место : nullptr);
            if (в.где != Взгляд::на_месте) {
                оставить_уровень(i, в, выше);
                return false;
            }
            своё = Дескриптор(место);
        }
        return true;
    }

    // The folder i of the way down is not where it stood (`в`; `выше`, the
    // folder above it as it was looked at): it is left as the look tells, with
    // everything below it; nothing more in it is removed. The removal goes on
    // in the folder above, opened again where it is closed (the removal ends
    // where it is the top).
    void оставить_уровень(std::size_t i, const Взгляд& в, int выше) {
        // A look refused in a folder of the way down that another user took
        // meanwhile (chown) is refused by that folder: it is the one left,
        // as that user's, with all it holds.
        if (в.где == Взгляд::ошибка && в.номер == EACCES && !в.владелец && i > 0 && выше >= 0)
            if (const auto владелец = Чужой_владелец_папки(выше)) {
                Взгляд чужая = в;
                чужая.владелец = владелец;
                оставить_уровень(i - 1, чужая, -1);
                return;
            }
        if (i == 0) верх_оставлен_ = true;
        const Уровень& у = путь_вниз_[i];
        if (в.где == Взгляд::ошибка) {
            оставить({.путь = у.путь,
                      .почему = в.владелец ? Почему_оставлено::чужая_папка : Почему_оставлено::не_удалено,
                      .номер = в.номер,
                      .целиком = true,
                      .владелец = в.владелец});
        } else {
            Папка_монтирования папка = i == 0 ? *выше_ : путь_вниз_[i - 1].папка;
            папка.fd = i == 0 ? выше_->fd : выше;
            отметить_ушедшую(i, папка, в);
        }
        while (путь_вниз_.size() > i) снять_последний(false);
        if (i == 0) return;
        if (путь_вниз_.back().папка.fd < 0) достать(путь_вниз_.size() - 1);
    }

    // The folder i of the way down is not where it stood in `выше` (its
    // folder above), as the look `в` found: what stands at its name is
    // judged. A disk or any other mount there makes it a mount point, or a
    // place no source could judge. Else it was moved away: what was named in
    // it went with it, it is never entered again should it turn up inside,
    // and nothing at its name in the folder above is entered again.
    void отметить_ушедшую(std::size_t i, Папка_монтирования& выше, Взгляд в) {
        const Уровень& у = путь_вниз_[i];
        if (в.есть_что && S_ISDIR(в.там.сведения.st_mode)) {
            switch (границы_.Смонтировано(выше, у.имя.c_str(), в.там)) {
                case Монтирование::есть: оставить({у.путь, Почему_оставлено::смонтировано}); return;
                case Монтирование::неясно: оставить({у.путь, Почему_оставлено::неясно}); return;
                case Монтирование::нет: break;
            }
        }
        отметить_ушедшее(у.путь, у.первая_запись, у.тождество());
        перемещенные_.insert(у.тождество());
        if (i > 0) путь_вниз_[i - 1].ушедшие.insert(у.имя);
        оставить({.путь = у.путь, .почему = Почему_оставлено::перемещено, .тождество = у.тождество()});
    }

    // What was named at `путь` or inside it from the record `с` on (while
    // the removal stood in the folder there) went with that folder, moved
    // away as `тождество`. What went with a folder moved away before stays
    // that folder's, and a folder moved away from it is not in it.
    void отметить_ушедшее(const QByteArray& путь, std::uint64_t с, Тождество_папки тождество) {
        const QByteArray в_ней = путь + '/';
        for (auto it = оставленное_.lower_bound({путь, 0});
             it != оставленное_.end() && (it->first.first == путь || it->first.first.startsWith(в_ней)); ++it) {
            Запись_оставленного& з = it->second;
            if ((it->first.second == 0 && !з.встречена) || з.порядок < с || з.о.в_перемещенной.есть()) continue;
            з.о.в_перемещенной = тождество;
        }
    }

    // The entry `имя` of `у` stands at the name of a folder moved away from
    // it: named as put there meanwhile, with all it holds, and neither entered
    // nor removed. The folder `у` stays for it.
    void оставить_на_месте_ушедшей(const Уровень& у, const std::string& имя) {
        struct stat св {};
        if (::fstatat(у.папка.fd, имя.c_str(), &св, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) return;
        оставить({у.путь + '/' + QByteArray::fromStdString(имя), Почему_оставлено::на_месте_перемещенной, 0,
                  S_ISDIR(св.st_mode), true});
    }

    // The folder given, left standing, was at `путь` as `тождество`: where
    // the path no longer leads to it (nothing is there, or something else
    // that nothing is mounted on: the folder above it was moved or renamed),
    // it went away, and is named as moved away, with all named in it that
    // went with it, never at a path where it does not stand. A look that
    // fails otherwise leaves everything named where it was.
    void сверить_путь(const QByteArray& путь, Тождество_папки тождество) {
        const Место_по_пути теперь(путь, границы_);
        const bool ушла = теперь.номер == 0 ? Тождество(теперь.место.сведения) != тождество &&
                                                   теперь.монтирование == Монтирование::нет
                                             : теперь.номер == ENOENT || теперь.номер == ENOTDIR;
        if (!ушла) return;
        отметить_ушедшее(путь, 0, тождество);
        оставить({.путь = путь, .почему = Почему_оставлено::перемещено, .тождество = тождество});
    }

    // The folder k of the way down, closed, is opened again by the names of
    // the folders on the way from the nearest open one above it, each looked
    // at in the one above (its place reached), and k itself from its place
    // (Открыть_для_чтения). false where one of them is not where it stood, or
    // k cannot be opened (given to another user meanwhile: named as that
    // user's): it is left (оставить_уровень), and the way down ends above it.
    bool достать(std::size_t k) {
        std::size_t от = k;
        while (путь_вниз_[от].папка.fd < 0) --от;  // the top is always open
        Дескриптор своё;                            // the folder i - 1, reached here
        for (std::size_t i = от + 1; i <= k; ++i) {
            const int выше = i - 1 == от ? путь_вниз_[от].папка.fd : своё.fd();
            int место = -1;
            const Взгляд в = посмотреть(выше, i, &место);
            if (в.где != Взгляд::на_месте) {
                оставить_уровень(i, в, выше);
                return false;
            }
            своё = Дескриптор(место);
        }
        const int fd = Открыть_для_чтения(своё.fd());
        if (fd < 0) {
            Взгляд в = Взгляд::с_ошибкой(errno);
            if (в.номер == EACCES) в.владелец = Чужой_владелец_папки(своё.fd());
            оставить_уровень(k, в, -1);
            return false;
        }
        путь_вниз_[k].папка.fd = fd;
        return true;
    }

    // The folder above the deepest, closed, is opened again from its place
    // reached through ".." of the deepest, where that is the very folder
    // passed on the way down (Открыть_для_чтения); else by the names of the
    // folders on the way (достать).
    bool достать_выше() {
        const std::size_t i = путь_вниз_.size() - 1;
        Уровень& выше = путь_вниз_[i - 1];
        const Дескриптор место(::openat(путь_вниз_[i].папка.fd, "..", МЕСТО));
        struct stat св {};
        if (место.fd() >= 0 && ::fstat(место.fd(), &св) == 0 && Тождество(св) == выше.тождество()) {
            if (const int fd = Открыть_для_чтения(место.fd()); fd >= 0) {
                выше.папка.fd = fd;
                return true;
            }
        }
        return достать(i - 1);
    }

    // The deepest folder is done with: after a check (which looks at it
    // where it stood) it is removed from the folder above (the top from the
    // folder above it). Where it stays, it is read again while each pass over
    // it removes something (what stayed may go now: a disk unmounted
    // meanwhile), and once where it holds something new; the folders in it
    // that were entered and stay are not entered again. Else it is left,
    // named as its removal answered.
    void убрать_последний() {
        const std::size_t i = путь_вниз_.size() - 1;
        if (!проверить()) return;
        Уровень& у = путь_вниз_.back();
        const Снятие снятие = i == 0 ? удалить(*выше_, nullptr, у.имя, true, у.путь)
                                     : удалить_в(путь_вниз_[i - 1], у.имя, true, у.путь);
        if (снятие != Снятие::удалено && (у.убрано || (снятие == Снятие::не_пуста && !у.перечитана))) {
            прочитать(у);
            у.перечитана = true;
            return;
        }
        if (снятие == Снятие::не_пуста) оставить({у.путь, Почему_оставлено::не_удалено, ENOTEMPTY, true, true});
        if (i == 0) итог_.папка_удалена = снятие == Снятие::удалено;
        снять_последний(снятие == Снятие::удалено);
    }

    // Something left (a thing named before at that path keeps its first
    // reason, but for one that went with a folder moved away; a folder moved
    // away and what came to stand at its name are two).
    void оставить(Оставленное о) {
        Ключ_оставленного ключ{о.путь, о.почему == Почему_оставлено::перемещено ? 0 : 1};
        const auto it = оставленное_.find(ключ);
        if (it == оставленное_.end())
            оставленное_.emplace(std::move(ключ), Запись_оставленного{std::move(о), false, ++записей_});
        // What went with a folder moved away stands elsewhere: a thing named
        // at its path since is another.
        else if (it->second.о.в_перемещенной.есть())
            it->second = Запись_оставленного{std::move(о), false, ++записей_};
    }

    // The folder at путь and what lies in it that is named as left: the
    // entries of the record, each with what lies in it, but for folders
    // moved away from there and what went with a folder moved away (they
    // stand elsewhere now), which `дальше` steps over.
    template <class Ф>
    void в_папке(const QByteArray& путь, bool сама, Ф&& дальше) {
        const QByteArray в_ней = путь + '/';
        for (auto it = оставленное_.lower_bound({сама ? путь : в_ней, 0});
             it != оставленное_.end() && ((сама && it->first.first == путь) || it->first.first.startsWith(в_ней));) {
            const Запись_оставленного& з = it->second;
            if ((it->first.second == 0 && !з.встречена) || з.о.в_перемещенной.есть()) {
                ++it;
                continue;
            }
            if (!дальше(it)) return;
        }
    }

    // A thing at `путь` removed: nothing there or below is left any more,
    // but for folders moved away from there.
    void снять(const QByteArray& путь) {
        if (оставленное_.empty()) return;
        в_папке(путь, true, [&](auto& it) {
            it = оставленное_.erase(it);
            return true;
        });
    }

    // Something named as left, or a folder moved away met again, stands
    // below `путь`.
    bool есть_внутри(const QByteArray& путь) {
        bool есть = false;
        в_папке(путь, false, [&](auto&) { return !(есть = true); });
        return есть;
    }

    // `имя` of `папка`, whose removal was refused as busy, judged: a mount
    // point (or a place no source could judge) is named as such.
    bool отметить_точку(Папка_монтирования& папка, const char* имя, const QByteArray& путь) {
        Сведения_о_месте св;
        if (!границы_.Осмотреть(папка.fd, имя, св)) return false;
        const bool вложенная = S_ISDIR(св.сведения.st_mode);
        switch (границы_.Смонтировано(папка, имя, св)) {
            case Монтирование::есть: оставить({путь, Почему_оставлено::смонтировано, 0, вложенная}); return true;
            case Монтирование::неясно: оставить({путь, Почему_оставлено::неясно, 0, вложенная}); return true;
            case Монтирование::нет: return false;
        }
        return false;
    }

    // The folder open as fd, at `путь`, refused the removal of something in
    // it (the system's error `номер`) as it is now: another user's that may
    // not be written into (given away while the removal ran too), or one the
    // system protects. That folder is named, once, in place of each thing it
    // keeps; true where it was.
    bool папка_не_дает(int fd, const QByteArray& путь, int номер) {
        if (номер == EACCES)
            if (const auto владелец = Чужой_владелец_папки(fd)) {
                оставить(
                    {.путь = путь, .почему = Почему_оставлено::чужая_папка, .номер = EACCES, .владелец = владелец});
                return true;
            }
        if (номер == EPERM && Защищено_системой(fd)) {
            оставить({путь, Почему_оставлено::защищено, EPERM, true, false});
            return true;
        }
        return false;
    }

    // Removes the entry `имя` (at `полный`) of the folder `папка`, whose
    // path is `где` (null for the folder above the one given: never named,
    // nor changed). The folder, where it is the user's own and lost its bits,
    // gets them back for the removal. What stays is named: a file (or a
    // folder) that something is mounted on as a mount point (EBUSY), or as a
    // place no source can judge; a folder that stays for what is named
    // inside it not at all, whatever its own removal answered; where `папка`
    // keeps it, another user's that the user may not write into or one the
    // system protects, that folder (папка_не_дает); a folder that could not
    // be opened (`не_открыта`: errno; `чужая`: another user's, its owner) with
    // what it holds; anything else for the system's reason. A folder that
    // holds something not named is the caller's (не_пуста).
    Снятие удалить(Папка_монтирования& папка, const QByteArray* где, const std::string& имя, bool вложенная,
                   const QByteArray& полный, int не_открыта = 0, std::optional<uid_t> чужая = {}) {
        int номер = 0;
        for (bool снова = где != nullptr;; снова = false) {
            if (::unlinkat(папка.fd, имя.c_str(), вложенная ? AT_REMOVEDIR : 0) == 0) {
                снять(полный);
                if (настройки_.после_удаления) настройки_.после_удаления(полный);
                return Снятие::удалено;
            }
            номер = errno;
            if (номер != EACCES || !снова || !Вернуть_права(папка.fd)) break;
        }
        if (номер == ENOENT) return Снятие::оставлено;
        if (номер == EBUSY && отметить_точку(папка, имя.c_str(), полный)) return Снятие::оставлено;
        if (вложенная && есть_внутри(полный)) return Снятие::оставлено;
        if (где && папка_не_дает(папка.fd, *где, номер)) return Снятие::оставлено;
        if (не_открыта != 0) {
            оставить({.путь = полный,
                      .почему = чужая ? Почему_оставлено::чужая_папка : Почему_оставлено::не_удалено,
                      .номер = не_открыта,
                      .целиком = true,
                      .владелец = чужая});
            return Снятие::оставлено;
        }
        if (вложенная && (номер == ENOTEMPTY || номер == EEXIST)) return Снятие::не_пуста;
        оставить({полный, Почему_оставлено::не_удалено, номер, вложенная});
        return Снятие::оставлено;
    }

    // The same for an entry of the folder `у` on the way down: one removed
    // changes that folder, and counts towards the next check.
    Снятие удалить_в(Уровень& у, const std::string& имя, bool вложенная, const QByteArray& полный,
                     int не_открыта = 0, std::optional<uid_t> чужая = {}) {
        const Снятие снятие = удалить(у.папка, &у.путь, имя, вложенная, полный, не_открыта, чужая);
        if (снятие != Снятие::удалено) return снятие;
        у.убрано = true;
        итог_.удалено_внутри = true;
        ++с_проверки_;
        return снятие;
    }

    const Настройки_удаления& настройки_;
    Границы_монтирования границы_;
    Уведомления уведомления_;
    Папка_монтирования* выше_ = nullptr;  // the folder above the top
    std::vector<Уровень> путь_вниз_;      // from the top down to where the removal stands
    std::unordered_map<int, std::size_t> часовые_;  // each watch's folder on the way down
    std::set<std::size_t> без_часового_;            // the folders on the way down with no watch
    std::vector<std::size_t> смотреть_;             // a check's folders to look at
    int с_проверки_ = 0;                             // things removed since the last check
    // What is left, by path, and how many records were made. Beside it, the
    // folders named moved away by what they are, to know one met again.
    std::map<Ключ_оставленного, Запись_оставленного, По_пути> оставленное_;
    std::uint64_t записей_ = 0;
    std::set<Тождество_папки> перемещенные_;
    // The folder given was left by a look at it (moved away, mounted on, or
    // not to be looked at): it is named as that look found.
    bool верх_оставлен_ = false;
    Итог_удаления_папки итог_;
};

// What is left of the folder given itself, never entered: `путь`, for `почему`.
Итог_удаления_папки Оставлено(const QByteArray& путь, Почему_оставлено почему, int номер = 0, bool папка = true,
                              std::optional<uid_t> владелец = {}) {
    Итог_удаления_папки итог;
    итог.оставленное.push_back({.путь = путь, .почему = почему, .номер = номер, .папка = папка, .целиком = true,
                                .владелец = владелец});
    return итог;
}

}  // namespace

int Вернуть_права_папке(const QByteArray& путь) {
    const Дескриптор папка(::open(путь.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat св {};
    if (папка.fd() < 0 || ::fstat(папка.fd(), &св) != 0) return errno;
    if (св.st_uid != ::geteuid()) return EPERM;
    if ((св.st_mode & S_IRWXU) == S_IRWXU) return 0;
    return Вернуть_права(папка.fd(), св) ? 0 : errno;
}

bool Защищено_системой(int fd) {
    int флаги = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, &флаги) == 0 && (флаги & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

bool Путь_раньше(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        // '/' before every other byte: "a/b" before "a b" and "a.b".
        return (x == '/' ? 0 : x) < (y == '/' ? 0 : y);
    }
    return a.size() < b.size();
}

bool Итог_удаления_папки::есть(Почему_оставлено почему) const {
    return std::any_of(оставленное.begin(), оставленное.end(), [&](const Оставленное& о) { return о.почему == почему; });
}

std::vector<QByteArray> Итог_удаления_папки::пути(Почему_оставлено почему) const {
    std::vector<QByteArray> пути;
    for (const Оставленное& о : оставленное)
        if (о.почему == почему) пути.push_back(о.путь);
    return пути;
}

QStringList Итог_удаления_папки::точки_монтирования() const {
    QStringList точки;
    for (const QByteArray& путь : пути(Почему_оставлено::смонтировано)) точки << QFile::decodeName(путь);
    return точки;
}

Итог_удаления_папки Удалить_папку(const QString& путь, const Настройки_удаления& настройки) {
    return Удалить_папку(QFile::encodeName(путь), настройки);
}

Итог_удаления_папки Удалить_папку(const QByteArray& путь_, const Настройки_удаления& настройки) {
    // "<link>/" is the link itself: the folder is taken by its own name in
    // the folder above it, never through what a link there leads to.
    const QByteArray путь = Чистый_путь(путь_);
    Удаление удаление(настройки);
    Место_по_пути место(путь, удаление.границы());
    if (место.номер == ENOENT) return {};
    if (место.номер != 0) return Оставлено(путь, Почему_оставлено::не_удалено, место.номер);
    const struct stat& св = место.место.сведения;
    if (!S_ISDIR(св.st_mode)) return Оставлено(путь, Почему_оставлено::не_удалено, ENOTDIR, false);
    // The folder is itself a mount point, or may be: it stays as it is, bits
    // too.
    switch (место.монтирование) {
        case Монтирование::есть: return Оставлено(путь, Почему_оставлено::смонтировано);
        case Монтирование::неясно: return Оставлено(путь, Почему_оставлено::неясно);
        case Монтирование::нет: break;
    }
    Папка_монтирования верх;
    const int fd = Открыть_для_чтения(место.fd);
    if (fd < 0 || !удаление.границы().Принять_папку(fd, верх)) {
        const int номер = errno;
        if (fd >= 0) ::close(fd);
        if (номер == ENOENT) return {};
        if (номер == EACCES && св.st_uid != ::geteuid())
            return Оставлено(путь, Почему_оставлено::чужая_папка, EACCES, true, св.st_uid);
        return Оставлено(путь, Почему_оставлено::не_удалено, номер);
    }
    удаление.удалить_всё(место.папка, место.имя.constData(), верх, путь);
    return удаление.итог();
}
