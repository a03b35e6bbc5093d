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
// never followed either. A folder moved away while the removal runs keeps
// what it still holds once the move is seen. It holds a bounded number of
// descriptors, so a tree of any depth goes.
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>
#include <string>

#include "platform/mount_points.h"

// One thing a removal left besides a mount point, a place no source could
// judge and a folder moved away: what the system would not let go, and why.
struct Неудаленное {
    QString путь;   // full path
    int номер = 0;  // the system's error number
    // A folder of another user's that the user may not write into (or not
    // enter): nothing it holds could be removed, and what it holds is not
    // named apart.
    bool чужая_папка = false;
    // A folder left with all it holds (another user's, or one that could not
    // be opened or read): what it holds is not named apart. Else only this
    // entry would not go (a folder then stays for what is named inside it).
    bool целиком = false;
};

// What a removal leaves. Everything left is named once, in one of the lists
// below: nothing that lies in a folder named in `перемещенные`, or in
// `неудаленные` as left whole, is named again (a mount point or a place no source could
// judge always is, wherever it lies), and a folder that stays only because
// something named stays in it is not named itself.
struct Итог_удаления_папки {
    // 0 when nothing is left; else the system's error number of what is left
    // first (ENOTDIR: a link or anything else but a folder stands at the path;
    // EXDEV: a mount point inside, or the folder itself one; ENOTSUP: a
    // folder or file no source could judge, `неясные`; ESTALE: a folder moved
    // away, `перемещенные`).
    int номер = 0;
    // What is left first (a full path): the first mount point when one is
    // inside (the path itself when it is one), else the first thing that could
    // not be removed (the path itself when it could not be opened). Empty when
    // nothing is left.
    QString оставлено;
    // `оставлено` is a folder (or a file) on which another file system or
    // mount is mounted.
    bool смонтировано = false;
    // Every mount point left, in the order the removal met them.
    QStringList смонтированные;
    // Every folder (or file something may be mounted over) left whole for no
    // source could tell whether another disk is mounted on it, in the order
    // met: never entered, nothing of it removed.
    QStringList неясные;
    // Every folder moved away from its place while the removal ran, by its
    // path before: once the move was seen, what it still held was left.
    QStringList перемещенные;
    // Everything else left, in the order met: a file or folder the system
    // would not remove (a file that may not be removed, a read-only disk, …),
    // a folder that could not be opened (with what it holds), a folder of
    // another user's; the folder given itself where it could not be opened
    // or removed.
    QList<Неудаленное> неудаленные;
    // Something inside the folder was removed (what is named above is what
    // stays of it).
    bool удалено_внутри = false;

    bool удалено() const { return номер == 0; }
    // The mount points left: `смонтированные`, or `оставлено` alone for a
    // result that names its mount point there only; empty when none is.
    QStringList точки_монтирования() const {
        if (!смонтировано) return {};
        return смонтированные.isEmpty() ? QStringList{оставлено} : смонтированные;
    }
};

// Removes the folder at путь with everything in it (see above). A folder of
// the user's own (the effective user's) that the user may not list, enter or
// write into is given read, write and search for its owner first, so that no
// permission bits the program's own folders were given keep them from going;
// other users' folders, and everything on another file system, are left as
// they are. What cannot be removed stays where it is. Nothing at the path is
// nothing to remove. `источники`: where the removal learns the mounts (a test
// gives fewer). `после_удаления`, where given, is called with the full path
// of each thing the moment it is removed (a test changes the tree with it
// while the removal runs).
Итог_удаления_папки Удалить_папку(const QString& путь, Источники_монтирования источники = {},
                                  const std::function<void(const QString& путь)>& после_удаления = {});

