#pragma once
// Whether an entry of a folder lies on another file system or another mount
// than the folder itself: a disk, a tmpfs or a bind mount put over it. A walk
// over the program's data never goes into such an entry, for what lies there
// is not the data folder's.
//
// A folder of another device than the folder it stands in is another file
// system. Beyond that the mount decides, never the device: on an overlay
// whose layers stand on different file systems every folder has the
// overlay's device but a file the device of the layer that holds it, and a
// folder of the same disk bound inside has the device of the folder it stands
// in. The mount is learnt from the first source of Источники_монтирования
// that tells it; where none does, the answer is "неясно" and each caller says
// what it does then.
#include <QByteArray>
#include <QString>
#include <compare>
#include <optional>
#include <sys/stat.h>

// The judge's answer for one entry.
enum class Монтирование {
    нет,     // the folder's own: the same mount
    есть,    // something is mounted on it
    неясно,  // no source could tell, and the device does not
};

// Where the program learns which mount a file or folder belongs to, in this
// order. The program uses all; a test takes some away to see the others
// work, or all to see what is done where nothing can tell.
struct Источники_монтирования {
    bool statx = true;       // statx()'s STATX_MNT_ID (Linux 5.8 on)
    bool fdinfo = true;      // the "mnt_id:" line of /proc/self/fdinfo/<fd>
    bool дескриптор = true;  // the mount id name_to_handle_at() gives with any handle
    bool mountinfo = true;   // the mount points /proc/self/mountinfo lists
};

// A file or folder by what it is, wherever it stands: its device and inode.
// Two looks met the same one where their identities are equal; this is the
// one answer to that.
struct Тождество_папки {
    dev_t устройство = 0;
    ino_t узел = 0;
    bool есть() const { return узел != 0; }
    friend auto operator<=>(const Тождество_папки&, const Тождество_папки&) = default;
};

inline Тождество_папки Тождество(const struct stat& св) { return {св.st_dev, св.st_ino}; }

// What one statx() tells of a file or folder itself (a link is not
// followed): its lstat, and its mount id where the kernel tells it.
struct Сведения_о_месте {
    struct stat сведения {};
    std::optional<unsigned long long> монтирование;
};

// A folder the judge looks into: its descriptor (the caller's, O_PATH too),
// what it is, taken once when it was opened, and its mount id by the
// fallbacks, taken when first needed.
struct Папка_монтирования {
    int fd = -1;
    Сведения_о_месте место;
    // Set once asked: the mount id fdinfo or name_to_handle_at tell (nullopt
    // inside where neither does).
    std::optional<std::optional<unsigned long long>> запасной_номер;
};

// One walk's (or removal's) judge of mount points.
class Границы_монтирования {
public:
    explicit Границы_монтирования(Источники_монтирования источники = {});

    // One statx() of the entry `имя` of the folder open as `папка`, or of the
    // folder itself for "" (never through a link, nor into an automount).
    // false (errno set) where it fails.
    bool Осмотреть(int папка, const char* имя, Сведения_о_месте& место) const;
    // The folder open as fd, looked at for the judge: false (errno set) where
    // statx() fails.
    bool Принять_папку(int fd, Папка_монтирования& папка) const;

    // Whether something is mounted on the entry `имя` of `папка`, looked at
    // as `место` (Осмотреть). Costs nothing more where statx told both mount
    // ids. Else the fallbacks ask a descriptor: `fd` where the caller holds
    // the entry open (O_PATH too) and `место` is of it; else the entry is
    // opened here, and where it is no longer what was looked at, `место` is
    // made what is there now and that is judged.
    Монтирование Смонтировано(Папка_монтирования& папка, const char* имя, Сведения_о_месте& место, int fd = -1);

private:
    std::optional<unsigned long long> запасной_номер(int fd) const;
    Монтирование по_списку(const Папка_монтирования& папка, const char* имя, const struct stat& св) const;

    Источники_монтирования источники_;
};

// The entry at a path and the folder above it, and what is mounted on the
// entry judged against that folder: the one place where a path given by a
// caller is taken apart so. The folder above is opened by its path as the
// caller gives it (a link on the way to it is followed, as it is for every
// path the program is given: the data folder may lie under a home folder
// that is a link); the entry is opened by its name in that folder, never
// through a link (a link at the path is opened as itself).
struct Место_по_пути {
    Место_по_пути(const QString& путь, Границы_монтирования& границы);
    // The same for a path as the file system has it (bytes, not always UTF-8).
    Место_по_пути(const QByteArray& путь, Границы_монтирования& границы);
    ~Место_по_пути();
    Место_по_пути(const Место_по_пути&) = delete;
    Место_по_пути& operator=(const Место_по_пути&) = delete;

    // 0, or the errno of what could not be opened (ENOENT: nothing there;
    // EINVAL: the path names no entry, as "/" or "..").
    int номер = 0;
    QByteArray имя;             // the entry's name in the folder above
    Папка_монтирования папка;   // the folder above (O_PATH)
    int fd = -1;                // the entry itself (O_PATH | O_NOFOLLOW)
    Сведения_о_месте место;     // of the entry
    Монтирование монтирование = Монтирование::нет;
};

// путь without empty and "." names and with each ".." taking away the name
// before it, as QDir::cleanPath does, on the path's bytes: "/a//b/./c/../"
// is "/a/b"; "" stays "".
QByteArray Чистый_путь(const QByteArray& путь);

// Something is mounted on the folder or file at путь itself (a link there is
// taken as itself, never followed): it lies on another device or mount than
// the folder above it. No rename moves such an entry (EBUSY). false where
// either cannot be opened or nothing can tell (the rename's EBUSY keeps a
// mount point where it is all the same).
bool Смонтировано_на_месте(const QString& путь, Источники_монтирования источники = {});
// Whether something is mounted on the folder or file at путь itself, as the
// judge answers (Монтирование::неясно where no source can tell); "нет" where
// either cannot be opened.
Монтирование Монтирование_на_месте(const QString& путь, Источники_монтирования источники = {});
