#pragma once
// The archive of the whole data folder as one zip file.
//
// The archive holds every file and folder under the data folder as entries
// "Korvan_Lab/Korvan_Scheduler_059_Vesk/<path>" with UTF-8 names and the
// permission bits of each (a Unix archive's external attributes). It is
// written into a new file of a name no other file has beside the archive
// ("<archive>.tmp-XXXXXX"), put on the disk through the descriptor that wrote
// it, renamed by that name and its folder put on the disk, so a failed
// archive never leaves a file that looks like a good one, an archive reported
// made is on the disk, and no other writer's file is ever taken for it. It
// does only the file work; it runs on a pool thread and touches no global
// record.
#include <string>

#include "core/backup/result.h"
#include "core/backup/settings.h"

// Packs the folder into the archive (an existing archive is replaced only
// when the new one is complete and on the disk). What a cut-off archive left
// beside the archive is cleared once the data are found fit to archive
// (Убрать_остатки_архивирования): a file or link at "<archive>.tmp-XXXXXX"
// or "<archive>.tmp" is removed, a folder or anything else there is kept
// aside under a dated name and told.
// Every regular file of the data folder goes in, so a backup is made whatever
// the state of the data. The support file is read first and the folder
// walked once to list it (never through a link), and the restore's checks of
// the entries and of what the program could not start on applied
// (Проверка_записей, Проверка_данных): those refuse the archive, naming the
// file, before a byte is written. The program's own folders (every group's
// the support file lists, the five-two module's) are read wherever they are
// mounted, and one on a disk of its own is named in `замечание` ("папка
// группы «Склад» — отдельный диск, в архив вошла"); anything else mounted in
// the folder (a disk, a share, a bind mount, in a group's folder too) is left
// out and named in `замечание` under a heading of its own. Then
// each file is opened once, through the folder the walk holds open and never
// following a link nor waiting on a FIFO, is checked to be the file the walk
// listed, and is read once: the same bytes are checked as start-up reads them
// and compressed. A file that cannot be read is named with the system's
// reason and refuses the archive; a damaged file the program reports when it
// reads it and goes on with (a month, a journal, a five-two month, the number
// file) goes in as it is and is named in `замечание`, every one on its own
// line. Files and folders keep their modification times in the archive.
// A name that is not UTF-8 (a file brought from another system) is left out
// and named in `замечание` with its other bytes written as "\xE5".
// Links in the data folder are never followed: the program's data are its
// real files and folders. A link, a special file (FIFO, device, socket) or an
// unreadable file or folder at or under a name the program gives what it
// keeps aside (Имя_отложенного) is left out and named in `замечание`; any
// other link or special file refuses the archive, naming it, so that no
// backup lacks what a link leads to. A file larger than the restore takes at
// its place, or under a name the restore does not take, is left out and named.
Итог_работы_с_архивом Архивировать_папку(const std::string& папка, const std::string& архив,
                                         const Настройки_архива& настройки);
