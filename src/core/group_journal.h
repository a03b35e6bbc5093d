#pragma once
// The notes of group operations: the journal that keeps an add, a rename or a
// delete of a group whole across a crash, a kill or a disk that refuses a
// step. The group operations write and erase their notes here; the start, the
// group operations and the archive carry out what the notes still describe.
//
// An add, rename or delete changes a folder and the support file, which no
// single step can do together. The note is written (atomically) before the
// first step and erased after the last, so a start after a crash or a kill
// knows which folder belongs to the cut-off operation and finishes or undoes
// it: the support file decides which. The note holds the kind, the group's
// name, the new name of a rename and what the group's folder was on its disk
// when the operation began ("<device> <inode>"), so the repair acts on that
// very folder and on nothing else. An add, whose folder is made after the
// note, keeps there the first month it writes instead ("<ГГГГММ> <SHA-256 of
// the month's bytes>"; "-" in the older form), so its repair removes only what
// the add wrote. A deletion that ran to its end and could not remove the
// group's folder keeps its note with a fifth line, "unfinished", so that the
// next start tells it as not finished rather than as cut off (a note without
// it, as older programs wrote them too, was cut off).
// An operation whose note could not be carried out (a folder a deletion could
// not remove, a rename the disk refused) waits: before another operation
// writes its own note there, the note is moved to a name of its own,
// "Group_operation.waiting" ("-2", "-3", … when taken), which every start,
// every group operation and every archive reads again and carries out as the
// note itself, until what it describes is done; only then is it erased. The
// dated name (Отложить_с_датой) is for notes that are not the program's,
// which are never acted on.
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/month_record.h"
#include "core/support_record.h"
#include "platform/tree_removal.h"

// The notes of group operations in the data folder: the one of the operation
// that runs (or was cut off), and those of operations that could not be
// finished and wait, under "Group_operation.waiting" ("-2", "-3", … when
// taken).
inline constexpr const char* ФАЙЛ_ОПЕРАЦИИ_С_ГРУППОЙ = "Group_operation.pending";
inline constexpr const char* ФАЙЛ_ОЖИДАЮЩЕЙ_ОПЕРАЦИИ = "Group_operation.waiting";
// имя (a name in the data folder, no path) is one of those notes' names, in
// any letter case.
bool Имя_записи_операции_с_группой(const QString& имя);

// The note of a group operation while it runs (beside the support file).
std::string Путь_к_файлу_операции_с_группой();

// ---- Carrying the notes out --------------------------------------------------

// Finishes or undoes a group add, rename or delete that a crash or a kill cut
// off, or that could not be finished and waits, as the support record п says:
// a group п lists keeps (or gets) its folder under its listed name, a folder
// of the operation that п does not list is removed. Only folders change, but
// for a rename whose folder cannot be moved to the name п lists: п and the
// support file then take the name the folder stands at, so that no group is
// cut off from its months. The planner is told what was repaired. A rename
// whose both folders stand waits, told which is the group's, until the other
// goes. A note that cannot be read stays where it stands, told with why and
// who can change that, and nothing is done by it.
// The note is acted on only when it is one the program wrote and fits п: an
// added group's name and a rename's new name are group names as typed, a
// deleted group's name and a rename's old name any group name a support file
// holds (never the five-two folder, a kept-aside folder or a path), a rename
// has exactly one of its names listed, a folder renamed or deleted is the very
// folder the operation began with, and an added group's folder holds nothing
// but what the add wrote (its first month byte for byte, an empty journal).
// Any other note (one that does not fit, cannot be read or is no regular
// file) is kept aside under a dated name with the reason told, and nothing
// else is touched. A note that fits but cannot be carried out stays (told
// with what stays and why), the one of the operation that ran until another
// group operation moves it to the notes that wait; every start, group
// operation and archive tries each again. A deleted group's folder is dealt
// with as the deletion itself deals with it, so a disk mounted in it never
// keeps the note. A note whose folder is to go is erased only when nothing
// the program may remove stands at the group's name afterwards, as the disk
// has it. A deletion that ran to its end and could not remove its folder is
// told as not finished ("не было завершено"), one cut off as interrupted
// ("было прервано"). A note whose work is done but that cannot be erased (a
// file the system protects, a data folder that may not be written) is named
// with the reason, what it keeps from the planner and who can change that;
// nothing is told as done alone while it stands. A file a save cut off left
// at the note's temporary name is removed. `настройки` go to the removal of
// a folder.
void Завершить_прерванную_операцию_с_группой(тип_Запись_поддержки_каталога& п,
                                             const Настройки_удаления& настройки = {});

// Before an archive: every note of a group operation is carried out as at a
// start (the planner told what was done). A note that still stands (an
// operation that could not be finished, a note that cannot be erased) would
// make an archive its restore refuses: the refusal, naming for each the
// group's folder or the note, why it stays and what to do; empty when none
// stands and the archive may be made.
std::string Завершить_операции_с_группами_перед_архивированием(тип_Запись_поддержки_каталога& п,
                                                               const Настройки_удаления& настройки = {});


// ---- The note of the running operation ----------------------------------------

enum class Вид_операции { Добавление, Изменение, Удаление };

struct Операция_с_группой {
    Вид_операции вид = Вид_операции::Добавление;
    std::string название;  // the group added or deleted; the old name of a rename
    std::string новое;     // the new name of a rename
    std::string опознание; // the group's folder at the start, an add's first month (see above)
    // The operation ran to its end in a running program and left what it
    // could not finish; else it was cut off.
    bool не_завершена = false;
};

// Writes the note of о over the running operation's (atomically).
void Записать_операцию(const Операция_с_группой& о);
// A rename or a delete, with the group's folder as it is now; its note is written.
Операция_с_группой Записать_операцию(Вид_операции вид, const std::string& название, const std::string& новое = {});
// An add, with the first month it is about to write.
void Записать_добавление(const std::string& название, Год_и_месяц первый, const тип_Данные_группы_на_месяц& м);
// Erases the note of the operation that ran: empty, or what the planner is
// told of the note that stays (which file, why, what it keeps from the
// planner and who can change that).
std::string Стереть_операцию();

// An operation that could not be finished and waits, as the planner was told of it.
struct Ожидающая_операция {
    Операция_с_группой операция;
    std::string текст;  // what stays and why
    // Its folder left at the group's name: why it stays there and what the
    // planner can do, told after the folder is named; empty where not known.
    std::string на_месте{};
};

// A group operation never writes its note over another: the note at its name
// (one cut off, one left unfinished) is finished, moved to the notes that
// wait, or kept aside when it is not the program's, and every note that waits
// is tried again; the planner is told what was done. What still waits is
// handed back (the planner was told of it when it was left); nullopt, with
// the reason shown, when the operation cannot go (a note stays at its name).
std::optional<std::vector<Ожидающая_операция>> Убрать_прежнюю_запись_операции(
    тип_Запись_поддержки_каталога& п, const Настройки_удаления& настройки = {});
// Marks the note of the deletion о, which ran to its end and left its folder,
// as not finished, for the next start to tell it so: empty, or what the
// planner is told where that cannot be done.
std::string Отметить_незавершенной(Операция_с_группой о);

// The refusal of a name at which the folder of an operation that waits stays
// (a deleted group's folder not yet removed): the name, the folder, why it
// stays and what the planner can do, each said once; empty when none does.
std::string Отказ_ожидающей_папки(const std::vector<Ожидающая_операция>& ожидающие, const std::string& название);

// ---- Which names the notes hold ------------------------------------------------

// The group names the notes of group operations hold now: the name of an
// add or a delete, and both names of a rename, that a note the program wrote
// still describes. No folder is made at such a name while the note stands
// (the start makes no missing group folder anew there), so that what the
// operation left is never taken for another group's. A note that cannot be
// read may hold any name: while one stands, no missing group folder is made.
struct Названия_записей {
    struct Держащая {
        std::string операция;  // "переименование группы сотрудников «А» в «Б»"
        QString путь;          // the note
    };
    std::map<std::string, Держащая> названия;
    std::vector<QString> непрочитанные;
    // Why no folder may be made at the group's name now (to follow "…: "),
    // naming the operation and its note; empty when one may.
    std::string почему_занято(const std::string& название) const;
};
Названия_записей Названия_в_записях();
