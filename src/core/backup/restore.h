#pragma once
// The restore of the whole data folder from an archive.
//
// A restore reads only entries that lie under
// "Korvan_Lab/Korvan_Scheduler_059_Vesk/" (any folders before "Korvan_Lab/"
// are dropped, backslashes count as separators; names are read as the zip
// layer reads them, platform::zip_entry_name; names without the UTF-8 flag
// are read in the code page, 866, 1251 or KOI8-R, under which the group
// folders bear the group names of the archive's own support file, and an
// archive where none does is refused as in an unknown encoding); two entries of
// one name, an entry with "..", an absolute path, a drive
// letter, a symbolic link or another special file (FIFO, device, socket), or
// the note of a group operation, cut off or waiting (Group_operation.pending,
// Group_operation.waiting…, in any letter case, as a file or a folder)
// refuses the whole archive, and so does an entry larger than the program ever
// writes at its place or a total above what a full data folder can hold; the
// sizes the archive declares are checked, together with the free space, before
// a byte is written, and the bytes really unpacked are counted as they come.
// It extracts into a temporary folder beside the data folder
// ("<папка>.restore-part"), checks the extracted data as start-up reads them
// (the support record, its version stamp, every month of every group and the
// modules' own files), puts everything written on the disk in one step,
// renames the folder to "<папка>.restore-new" (so that name always holds a
// complete restored copy) and only then swaps the folders, so any failure, and
// a program killed or a power cut in the middle, leave either the old or the
// new folder whole; the old data then stand at "<папка>.restore-old". Files
// and folders get the permission bits the archive holds for them (the default
// of a new file or folder where it holds none), under the user's umask, and
// never less than the program needs to use them: read, write and search for
// the owner of every folder, read and write for the owner of every file.
//
// It does only the file work; it runs on a pool thread and touches no global
// record.
#include <string>

#include "core/backup/restore_names.h"
#include "core/backup/result.h"
#include "core/backup/settings.h"


// Restores the folder from the archive (see above). Each entry is unpacked
// once into one buffer kept for the whole restore, checked from it as start-up
// reads it and written; files and folders get back the modification times the
// archive holds (folders once what they hold is written). The damaged files
// the program goes on with are restored as they are and named in `замечание`,
// each on its own line; the program reports them again when it reads them. An
// entry whose name cannot be read in the archive's encoding is left out and
// named the same way. The names it uses beside the data folder are examined
// without following links and cleared first
// (Освободить_имя_для_восстановления): what an earlier restore left there
// never refuses this one; what cannot be removed is kept aside under a dated
// name and told in `замечание`; what cannot be kept aside either refuses it,
// naming what stays there, why, and what to fix. Nothing outside the data
// folder is written or removed through a link, and the data folder never
// becomes a link. An archive that lies in the data folder (or at those names),
// itself or through a link, is refused: the restore would delete it. So is a
// data folder on which a disk is mounted (no rename replaces it), or that the
// system keeps busy where no source can tell whether one is (asked before
// anything is unpacked, so that no copy is made only to be refused), a disk
// mounted at one of the restore's names (named, for the planner to unmount;
// nothing on it is touched), a data folder (or the copy beside it) its file
// system will not rename within its own folder (EXDEV: an overlay's lower
// layer without redirect_dir, or an overlay that marks no renamed folder at
// all; the planner is told what to do, and nothing is copied in its place),
// and an archive file the planner may not read, told as such, never as a
// damaged archive; every refusal of the place keeps the system's reason and
// names the folder the planner can fix (the one above the data folder), never
// the copy's temporary name, and says what to fix once (the restore window
// says how to try again). So is a restored copy the program could not use (a
// folder or file its user may not read and write). The restore ends once the
// restored copy stands at the data folder's name: the old data folder is left
// beside it, at "<папка>.restore-old" (`прежние_данные`), for
// Убрать_прежние_данные, which the caller runs once the planner is told and
// the restored data are read, for Сохранить_прежние_данные when they cannot be
// read, or for the next start. Every judgement of what is mounted where, and
// every removal of what the restore leaves, learns the mounts from
// настройки.источники_монтирования.
Итог_работы_с_архивом Восстановить_папку(const std::string& архив, const std::string& папка,
                                         const Настройки_архива& настройки);
