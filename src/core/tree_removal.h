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
#include <QStringList>
#include <functional>
#include <string>

#include "core/mount_points.h"

// What a removal leaves.
struct Итог_удаления_папки {
    // 0 when nothing is left; else the system's error number of what is left
    // (ENOTDIR: a link or anything else but a folder stands at the path;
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


// Why the removal left something, in the planner's words: for a mount point
// "в папке <где> смонтирован другой диск или другая файловая система; то, что
// на нем, оставлено как есть", for several "в папках <A>, <B> и <C>
// смонтированы другие диски или другие файловые системы; то, что на них,
// оставлено как есть" (past five: "…, <E> и еще в N папках"); for what no
// source could judge "не удалось определить, не смонтирован ли здесь другой
// диск: <A>, <B> и <C>; то, что там, оставлено как есть" (past five: "…, <E>
// и еще N мест"); for a folder moved away "папка <A> перемещена во время
// удаления, то, что в ней, оставлено" ("папки <A> и <B> перемещены …, то,
// что в них, оставлено"); those that apply joined by "; ". Else the system's
// reason and what is left. `было`, `стало`: the folder holding what was left
// was kept aside under another name since; everything under `было` is named
// where it stands now, under `стало`.
std::string Причина_неудаления(const Итог_удаления_папки& итог, const QString& было = {}, const QString& стало = {});

// The words a caller gives Об_оставленном_удалением for what it removed.
struct Слова_об_удалении {
    // What was removed, as the object of "… удалить не удалось", at the
    // start of a sentence or after the caller's words: "Прежние данные",
    // "ее папку".
    std::string что;
    // The last sentence where nothing forbids deleting what is left: "Эту
    // папку можно удалить, когда прежние данные не нужны."
    std::string можно_удалить;
    // The last sentence after the warning of a folder that holds (or is, or
    // may hold) a mounted disk; may be empty.
    std::string после_предупреждения;
};

// What the removal of the folder `было` left (`итог`), told to the planner:
// what went, what stays and where, every folder named once, where it stands
// now, `стало`: kept aside under that name (`отложено`), or left where it
// was, named so (`почему_на_месте`, where not empty, is the system's reason
// it could not be kept aside). "Всё остальное удалено" only where the
// removal went inside; a folder that is the mount point, or that no source
// could judge, is named once as the folder. A folder that holds or is a
// mounted disk, or may (no source could tell), is never called deletable: the
// planner is told not to delete it before the disk is unmounted.
std::string Об_оставленном_удалением(const Итог_удаления_папки& итог, const QString& было, const QString& стало,
                                     bool отложено, const std::string& почему_на_месте,
                                     const Слова_об_удалении& слова);
