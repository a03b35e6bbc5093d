#pragma once
// The clearing of what a restore leaves beside the data folder: the old data
// it moved aside, a copy cut off while it was made, anything else found at
// the restore's names ("<папка>.restore-part", "-new", "-old";
// backup/restore.h). Nothing a restore leaves ever keeps a later restore or
// start from their work: what cannot be removed is kept aside under a dated
// name and told.
#include <QString>
#include <optional>
#include <string>

#include "platform/mount_points.h"

// Clears one of the restore's own names beside the data folder, never
// through a link: a link there is removed as a link (what it leads to stays
// as it is); a folder is what a restore left there (old data, a copy) and is
// removed with its content as Удалить_папку removes it (learning the mounts
// from `источники`), its folders of the user's own opened to their owner
// first, never entering another file system mounted inside. What still
// cannot be removed (a folder of another user's inside, a mount point, …)
// and anything else that is not a folder (a file, a FIFO, … the program
// never leaves there) is kept aside under a dated name ("<name>.<ГГГГ-ММ-ДД>")
// and told in `замечание` (Сказать_о_неудаленном: at the old data's name as
// the planner's previous data; a folder holding a mount point is never
// called deletable). false only when the name stays taken even so: then
// `замечание` tells that too, never leaving a bare success: what stays there
// and why (what the removal left, and why it could not be kept aside), under
// the name it still has, and that the next start tries again. The old data
// (at "<папка>.restore-old") are told as the planner's previous data; where
// the removal left a disk mounted on one of the program's own folders of the
// restored data folder beside them (a group's folder, the five-two folder
// that was a disk of its own), the note says that the folder is now an
// ordinary one on the data folder's disk and where that disk, with the old
// copy, stands now.
bool Освободить_имя_восстановления(const QString& путь, std::string& замечание,
                                   Источники_монтирования источники = {});

// The same for a restore about to use the name: what was kept aside is told
// in `замечание`; nullopt when the name is free. Else the name stays taken,
// and nothing of it is told in `замечание`: what is given back is the
// system's error number of the last step (errno of the rename that would have
// kept it aside, …) and, where a removal left something there, what stays and
// where, in the planner's words, as a restore's refusal gives its reason (a
// clause, without a final period) that names what the planner must fix; empty
// where the clearing never came to a removal (a link or a file that could
// not be taken away, a name that could not be looked at).
struct Занятое_имя_восстановления {
    int номер = 0;
    std::string что_осталось;
};
std::optional<Занятое_имя_восстановления> Освободить_имя_для_восстановления(const QString& путь,
                                                                          std::string& замечание,
                                                                          Источники_монтирования источники);

// Removes the old data a restore moved aside (Итог_работы_с_архивом::
// прежние_данные) once the planner is told the result and the restored data
// are read: only a real folder there is removed, never through a link and
// never on another file system mounted inside (learning the mounts from
// `источники`); nothing when the path is empty or no folder stands there
// (Сохранить_прежние_данные kept them). What cannot be removed is kept aside
// under a dated name at once, as Освободить_имя_восстановления keeps it, and
// what cannot be kept aside either stays where it is and is told so, with the
// next start to try again; what the planner is told of it (empty: everything
// went). A new restore waits for this to end; one cut off is finished by the
// next start.
std::string Убрать_прежние_данные(const std::string& путь, Источники_монтирования источники = {});

// The restored data could not be read: the old data the restore moved aside
// ("<папка>.restore-old", a real folder) are kept, under the data folder's
// dated name ("<папка>.<ГГГГ-ММ-ДД>", "-2", … when taken, as a start keeps
// the data of another version), and never removed. Where they are now;
// nullopt when there were none or they could not be moved.
std::optional<std::string> Сохранить_прежние_данные(const std::string& папка);
