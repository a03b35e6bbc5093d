#pragma once
// The removal of a folder of the program's with everything in it. It stays on
// the folder's own file system and never goes through a link: a link inside
// is removed as a link, what it leads to stays as it is; a folder on which
// another file system is mounted (a disk, a share, a bind mount) is never
// entered, nothing on it is removed or changed, and the folders above it
// stay with it; a file something is mounted over stays too. Where no source
// can tell whether something is mounted on a folder (Монтирование::неясно),
// the folder is not entered either: it stays whole and is named. The folder
// given itself, when it is a mount point, is left as it is, bits included. A
// link given as the folder itself, with or without a slash after its name, is
// never followed either.
//
// The folders the removal stands in are checked to stand where they stood,
// each in the one above it up to the folder given, before it enters any
// folder, before it removes one, and after every 16 things it removes: a
// folder moved away meanwhile is left at once (nothing more in it is removed,
// no folder in it entered) and named by the path it had, so that at most 16
// things go from it after the move; one a disk was mounted on meanwhile is a
// mount point. Whatever comes to stand at the name of a folder moved away (a
// folder swapped in for it, a file, a link) is never entered nor removed, and
// is named as put there meanwhile; what lay in a folder moved away is told by
// that folder's identity (device and inode), never by its path. A folder is
// moved only where its name holds nothing or something else; a look at it
// that fails otherwise (a disk's error) leaves it where it stands, named with
// that error. A check costs the same at any depth: the kernel tells of a
// folder on the way moved or removed (inotify) and of a mount made or taken
// away (mountinfo), and only what it tells of is looked at, besides each
// folder once after the kernel watches it; where it cannot tell (no /proc, no
// inotify left, a share or FUSE file system that others change unseen) every
// folder on the way is. The folder given, where it stays, is looked for at
// its path when the removal ends: where the path no longer leads to it (the
// folder above it was moved or renamed), it is named as moved away, with what
// it still holds. It holds a bounded number of descriptors, so a tree of any
// depth goes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

#include "platform/mount_points.h"

// Why a removal left something.
enum class Почему_оставлено {
    смонтировано,  // a disk, a share or a bind mount is mounted on it
    неясно,        // no source could tell whether something is mounted on it: never entered
    // a folder moved away while the removal ran: what it still held is left
    // where it went (what was named inside it went with it: `в_перемещенной`)
    перемещено,
    // something that came to stand at the name of a folder moved away, in
    // the folder that folder stood in (a folder swapped in for it, a file, a
    // link): never entered nor removed, whatever it is; it holds what it
    // holds (`целиком`)
    на_месте_перемещенной,
    чужая_папка,   // a folder of another user's the user may not write into or enter
    // a folder the system protects (immutable or append-only), from which
    // nothing could be removed: it and what lies directly in it stay; only an
    // administrator can lift that
    защищено,
    // the system would not remove it, or a look at whether a folder still
    // stands where it stood failed (`номер`): it stays where it stands
    не_удалено,
};

// One thing a removal left.
struct Оставленное {
    QByteArray путь;  // its full path, as the file system has it (bytes, not always UTF-8)
    Почему_оставлено почему = Почему_оставлено::не_удалено;
    int номер = 0;       // the system's error number (чужая_папка, защищено, не_удалено)
    bool папка = true;   // a folder; else a file (or anything but a folder)
    // All it holds stays with it, unnamed: a folder that could not be
    // entered, read or looked at (another user's among them), or was never to
    // be. Else a folder of another user's, or a protected one, was entered,
    // and only what lies directly in it stays for it.
    bool целиком = false;
    // чужая_папка: its owner as the folder was when the removal was refused
    // in it (none where it could not be looked at).
    std::optional<uid_t> владелец{};
    // перемещено: the folder moved away.
    Тождество_папки тождество{};
    // It lay inside a folder moved away and went with it: that folder's
    // `тождество` (the innermost such folder); else none. Nothing stands at
    // its path any more.
    Тождество_папки в_перемещенной{};
};

// What a removal leaves. Each thing left is named once, in `оставленное`:
// what lies in a folder named as left with what it holds (`целиком`) or in a
// folder moved away is not named again (a mount point or a place no source
// could judge always is, wherever it lies), and a folder that stays only for
// what is named inside it is not named itself. Nothing that is gone when the
// removal ends is named. A folder moved away and what came to stand at its
// name are two things at one path.
struct Итог_удаления_папки {
    // In path order (a folder's content right after the folder; at one path
    // the folder moved away first).
    std::vector<Оставленное> оставленное;
    // Something inside the folder was removed.
    bool удалено_внутри = false;
    // The folder given itself was removed (folders moved out of it meanwhile
    // may still be named above).
    bool папка_удалена = false;

    // Nothing is left: everything went.
    bool ничего_не_оставлено() const { return оставленное.empty(); }
    bool есть(Почему_оставлено почему) const;
    // The paths of what is left for that reason, in path order.
    std::vector<QByteArray> пути(Почему_оставлено почему) const;
    // The mount points left, as paths.
    QStringList точки_монтирования() const;
};

// The system protects the file or folder open as fd (O_PATH will not do):
// it is immutable or append-only (chattr +i, +a), and nothing in a folder so
// protected, nor the file itself, can be removed by anyone until an
// administrator lifts that.
bool Защищено_системой(int fd);

// Gives the folder at путь (never through a link), where it is the user's own
// (the effective user's) and lacks read, write or search for its owner, those
// bits, as a removal does with every such folder: the program's own folders
// are never kept from it by their bits. 0 where it has them now; else the
// system's error (EPERM where it is another user's, or the system forbids
// the change).
int Вернуть_права_папке(const QByteArray& путь);

// Byte order of paths in which a folder's content follows the folder itself.
bool Путь_раньше(const QByteArray& a, const QByteArray& b);

// What a removal is given beside the path.
struct Настройки_удаления {
    // Where the removal learns the mounts (a test gives fewer).
    Источники_монтирования источники{};
    // Called with the full path of each thing the moment it is removed (a
    // test changes the tree with it while the removal runs).
    std::function<void(const QByteArray& путь)> после_удаления{};
    // A test's: the error a look at whether the folder at this full path
    // still stands where it stood meets in place of the system's answer (0:
    // the system answers).
    std::function<int(const QByteArray& путь)> ошибка_взгляда{};
    // A test's: the error the rename of the folder at this full path meets in
    // place of the system's answer (0: the system answers). The group
    // operations, which take these settings, rename a group's folder with it.
    std::function<int(const QByteArray& путь)> ошибка_переименования{};
    // Whether the kernel's notices of moves and mounts are used (a test or a
    // benchmark takes them away to see the looks that stand in for them).
    bool уведомления = true;
};

// Removes the folder at путь with everything in it (see above). A folder of
// the user's own (the effective user's) that the user may not list, enter or
// write into is given read, write and search for its owner first, however
// deep it lies and whenever it lost them, so that no permission bits the
// program's own folders were given keep them from going; other users'
// folders (those given away while the removal runs too), folders the system
// protects, and everything on another file system, are left as they are.
// What cannot be removed stays where it is. Nothing at the path is nothing
// to remove.
Итог_удаления_папки Удалить_папку(const QByteArray& путь, const Настройки_удаления& настройки = {});
// The same for a path in the program's own text (UTF-8 on disk).
Итог_удаления_папки Удалить_папку(const QString& путь, const Настройки_удаления& настройки = {});
