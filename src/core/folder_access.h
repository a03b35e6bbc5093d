#pragma once
// Whose a folder is, and why nothing can be made, removed or renamed in it,
// in the planner's words: one text wherever the program is refused a change
// in a folder (the data folder, Korvan_Lab, a folder it removes).
#include <QString>
#include <optional>
#include <string>
#include <sys/types.h>

// The owner of the folder at `папка` where that is another user than the
// one the program runs as (a link is taken as itself); none where it is the
// program's user's own or cannot be looked at.
std::optional<uid_t> Чужой_владелец(const QString& папка);

// Why a change in the folder `папка` (making, removing or renaming an entry
// of it) failed with the system's error `номер`. EACCES in a folder of
// another user's names the owner and who may make it writable: "нет доступа:
// папка <папка> принадлежит другому пользователю («root»), и программе
// нельзя в нее записывать; сделать ее доступной для записи может ее
// владелец или администратор"; in the user's own folder "нет доступа: в
// папку <папка> программе нельзя записывать". Any other error by its reason
// (Причина_системной_ошибки).
std::string Почему_не_изменить_папку(const QString& папка, int номер);

// The system protects the file or folder at путь from change (chattr +i or
// +a; a link is taken as itself): nobody but an administrator, who lifts
// that, can remove, rename or make anything there.
bool Защищено_системой(const QString& путь);

// Why a change refused with the system's error `номер` cannot be made where
// no permission bits are at fault: a read-only disk is for an administrator
// to make writable; any other error by its reason.
std::string Причина_отказа_записи(int номер);

// The folder that entries made at `папка` go into: where `папка` is a link
// (a Korvan_Lab linked to a shared folder), the folder it leads to, as an
// absolute path; else `папка` itself. Whose that folder is, and why nothing
// can be made in it, is told of the folder it leads to, never of the link.
QString Папка_за_ссылкой(const QString& папка);
