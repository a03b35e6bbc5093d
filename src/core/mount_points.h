#pragma once
// Whether an entry of a folder lies on another file system or another mount
// than the folder itself: a disk, a tmpfs or a bind mount put over it. A walk
// over the program's data never goes into such an entry, for what lies there
// is not the data folder's.

// Where the program learns which mount a file or folder belongs to. The
// program uses all; a test gives fewer to see the fallbacks work.
struct Источники_монтирования {
    bool statx = true;   // statx()'s STATX_MNT_ID
    bool fdinfo = true;  // the "mnt_id:" line of /proc/self/fdinfo/<fd>
    // Where neither tells, the mount points /proc/self/mountinfo lists count.
};

#include <QByteArray>
#include <QSet>
#include <optional>

// One walk's (or removal's) judge of mount points; it may keep what it read
// (the mountinfo list) for the walk's length.
class Границы_монтирования {
public:
    explicit Границы_монтирования(Источники_монтирования источники = {});
    // The entry open as `fd` (any descriptor, O_PATH too; a folder or a file)
    // that stands in the folder open as `родитель` lies on another device or
    // another mount than that folder: something is mounted on it.
    bool Смонтировано(int родитель, int fd);

private:
    std::optional<unsigned long long> номер_монтирования(int fd) const;
    bool точка_монтирования(int fd);

    Источники_монтирования источники_;
    std::optional<QSet<QByteArray>> точки_;  // read from mountinfo once, when first needed
};
