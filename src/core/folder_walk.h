#pragma once
// The one walk over a folder of the program's data (the data folder, a
// restored copy): every entry, a folder before what it holds, and never
// through a symbolic link. A link is met as a link (its own lstat), so the
// walk reads nothing outside the folder and what a link inside points to is
// reached by the walk itself. A folder that cannot be listed is named in the
// result and passed over; the walk goes on with the rest. Nor does the walk
// ever go into what is mounted inside the folder (another disk, a tmpfs, a
// folder or a file bound there): that is no part of the folder, and it is
// named in the result instead of being visited. Where no way the system
// offers can tell whether something is mounted on an entry
// (Монтирование::неясно), the entry is read as the folder's own: reading
// harms nothing, and the program must read its own data. Each entry is looked
// at once, by one statx() that tells both what it is and its mount; a folder
// is entered only when what is opened is the very entry judged, on the same
// mount, so a disk mounted in between stays out too.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/mount_points.h"

struct Запись_обхода {
    QByteArray путь;       // full path, in the file system's encoding
    QByteArray имя;        // the last name of the path
    QString относительный; // below the walked folder, "/" between names
    int глубина = 0;       // 0 for what the walked folder itself holds
    struct stat сведения {};  // of the entry itself: a link is not followed
    int папка_fd = -1;        // the open folder that holds it, for *at() calls during the visit

    bool папка() const { return S_ISDIR(сведения.st_mode); }
    bool файл() const { return S_ISREG(сведения.st_mode); }
    bool ссылка() const { return S_ISLNK(сведения.st_mode); }
};

// A folder the walk could not list (a folder that can be listed but not
// entered among them), or the walked folder itself when it cannot be opened
// (номер == ENOENT when it does not exist); or, with `файл`, an entry that
// could not be looked at in a folder that could; or, with `смонтирована`
// (номер == EXDEV), an entry something is mounted on, neither visited nor
// entered; or, with `свой_диск` (номер == 0), a folder of the caller's own
// with a disk mounted on it, visited and entered all the same (see below).
struct Непрочитанная_папка {
    QString путь;               // full path
    int номер = 0;              // errno
    bool файл = false;          // not a folder, as far as the listing tells
    bool смонтирована = false;  // another disk or mount: not the walked folder's
    bool свой_диск = false;     // read whole though mounted: not left out, only named
};

// Calls `посетить` for every entry; for a folder its answer says whether to go
// in. Entries that vanish while the walk runs are passed over. Folders deeper
// than a data folder can hold are named as unreadable (ELOOP) and not entered.
// `свои_папки`: names (in the file system's bytes) of folders directly in
// the walked folder that are the caller's own (a group's folder): such a
// folder is visited and entered as any other even where a disk is mounted on
// it, and is named in the result with `свой_диск` (and nothing else set) so
// that the caller can tell the planner; what it holds is judged against it,
// so a disk mounted inside it stays out and is named as any other. Files of
// these names, and such names deeper down, are not the caller's own.
// `источники`: how the walk learns what is mounted (a test gives fewer).
std::vector<Непрочитанная_папка> Обойти_папку(const QString& папка,
                                              const std::function<bool(const Запись_обхода&)>& посетить,
                                              const QSet<QByteArray>& свои_папки = {},
                                              Источники_монтирования источники = {});

// Why a mounted entry is passed over, as the planner reads it.
inline constexpr const char* ПРИЧИНА_СМОНТИРОВАННОЙ = "смонтирован другой диск или другая папка";

// "Папка не читается: <путь> (<причина>)" for one folder the walk passed over,
// "Файл не читается: …" for an entry that is not one; the reason of a mounted
// one is ПРИЧИНА_СМОНТИРОВАННОЙ. Not for an entry of `свой_диск`, which
// was read.
std::string Текст_непрочитанной_папки(const Непрочитанная_папка& п);

// A name or path in the file system's bytes as the planner can read it, one
// name never read as another: valid UTF-8 as it is, every byte of it that is
// not part of valid UTF-8 written as "\xE5" ("Otch\xE5t.txt"), a backslash
// as "\\", a line break as "\n", and every other control character (and a
// line or paragraph separator) by its bytes as "\x09".
std::string Читаемое_имя(const QByteArray& байты);
// The bytes are valid UTF-8 (a name the program can hold and store as it is).
bool Имя_в_UTF8(const QByteArray& байты);
