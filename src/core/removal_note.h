#pragma once
// What a removal (platform/tree_removal.h) left, told to the planner.
#include <QString>
#include <string>

#include "platform/tree_removal.h"

// Why the removal left something, in the planner's words: for a mount point
// "в папке <где> смонтирован другой диск или другая файловая система; то, что
// на нем, оставлено как есть", for several "в папках <A>, <B> и <C>
// смонтированы другие диски или другие файловые системы; то, что на них,
// оставлено как есть" (past five: "…, <E> и еще в N папках"); for what no
// source could judge "не удалось определить, не смонтирован ли здесь другой
// диск: <A>, <B> и <C>; то, что там, оставлено как есть" (past five: "…, <E>
// и еще N мест"); for a folder moved away "папка <A> перемещена во время
// удаления, то, что в ней, оставлено" ("папки <A> и <B> перемещены …, то,
// что в них, оставлено"); for folders of other users' "папка <A>
// принадлежит другому пользователю, и удалять из нее программа не может; то,
// что в ней, оставлено" ("папки <A> и <B> принадлежат другим пользователям,
// …"); for everything else the system would not let go, by its reason in the
// order first met, "<причина>: <A>, <B> и <C>" ("удалять запрещено" for a
// file the system protects; past five: "…, <E> и еще N мест"); those that
// apply joined by "; ". A result that names nothing but `оставлено`: the
// system's reason and that path. `было`, `стало`: the folder holding what was left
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
// it could not be kept aside). Everything left is named (Причина_неудаления);
// "Все остальное удалено" only where something inside was removed, else
// that nothing of the folder went. A folder that is the mount point, that no
// source could judge, or that is all the system would not let go (another
// user's folder, one it would not open or remove), is named once as the
// folder. A folder that holds or is a
// mounted disk, or may (no source could tell), is never called deletable: the
// planner is told not to delete it before the disk is unmounted.
std::string Об_оставленном_удалением(const Итог_удаления_папки& итог, const QString& было, const QString& стало,
                                     bool отложено, const std::string& почему_на_месте,
                                     const Слова_об_удалении& слова);
