#pragma once
// The folder at a group's name as the group operations and the notes of group
// operations (core/group_journal.h) see it: what stands there, whether a disk
// is mounted on it, and the removal of a deleted group's folder; with the few
// words and looks at the group table their messages share.
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "core/support_record.h"
#include "platform/tree_removal.h"

// "«текст»".
std::string В_кавычках(const std::string& текст);
// A text, then a sentence after it: the text ends as a sentence ("." added
// where it ends otherwise, as after a path), never glued to the next one by
// "; " after its full stop.
std::string С_предложением(std::string текст, const std::string& предложение);

// The groups п lists (at most the table's seven), the name of slot g, and
// whether п lists a group of that name.
int Число_групп(const тип_Запись_поддержки_каталога& п);
std::string Название_группы(const тип_Запись_поддержки_каталога& п, int слот);
bool В_списке_групп(const тип_Запись_поддержки_каталога& п, const std::string& название);

// The list п with the group `было` named `стало`: its slot's name, and the
// current group's where it is the current group.
std::unique_ptr<тип_Запись_поддержки_каталога> Список_с_новым_названием(const тип_Запись_поддержки_каталога& п,
                                                                       const std::string& было,
                                                                       const std::string& стало);

// The one look at what stands at the group folder's name (its lstat): 0 and
// what it is, ENOENT for nothing there, or the error of a look that failed (a
// disk's error), which is never taken for nothing there. `настройки`: a
// test's failure of the look (Настройки_удаления::ошибка_взгляда).
struct Взгляд_на_папку_группы {
    int номер = 0;
    struct stat сведения {};
};
Взгляд_на_папку_группы Посмотреть_на_папку_группы(const std::string& название,
                                                  const Настройки_удаления& настройки = {});
// What stands at the group folder's name: its lstat, nullopt for nothing
// (or a look that failed).
std::optional<struct stat> Сведения_папки_группы(const std::string& название);
// Something stands at the group folder's name, or its look fails (a disk's
// error): what cannot be looked at is never taken for gone.
bool Что_то_на_месте(const std::string& название);
// A folder's identity on its disk ("<device> <inode>"), "-" for nothing there.
std::string Опознание_папки(const std::optional<struct stat>& св);

// The support file on disk lists the group (a save that failed after its
// rename may have taken effect).
bool Файл_поддержки_называет(const std::string& название);

// Another file system (a disk, a share, a bind mount) is mounted on the folder
// at the group's name itself: such a folder cannot be renamed or removed
// while it is mounted.
bool Смонтирована_папка_группы(const std::string& название);
// The refusal of a group name whose folder place a mounted disk holds; empty
// when none does.
std::string Отказ_смонтированной_папки(const std::string& название);

// A group's folder under the data folder's real path, where the removal of
// the folder names what it leaves.
QString Настоящая_папка_группы(const std::string& название);

// What stands at the group's name though its folder went from there
// (removed, moved away while the removal ran, or kept aside: `ушла`), told
// after what the removal left (`оставлено`, empty where it left nothing):
// what was put at the name meanwhile, never touched. `папки`: the folder as
// the planner is told of it, "ее папки". Empty when nothing stands there.
std::string Появившееся_на_месте(const std::string& название, bool ушла, const std::string& оставлено,
                                 const std::string& папки);

// What the removal of a deleted group's folder came to.
struct Удаление_папки_группы {
    // Nothing the program may remove stands at the group's name: the note of
    // the deletion has nothing left to do.
    bool завершено = true;
    // What was left, where it is now, why and what the planner can do (to
    // follow "…, но "); empty when the folder went whole.
    std::string оставлено;
    // Where the deletion is not done: what stays at the group's name and
    // why, as the refusal of that name tells it after naming the folder
    // (Оставленное_на_месте_для_отказа); empty where that is not the folder
    // (something else came to stand there).
    std::string на_месте{};
};

// What the removal of a group's folder left (`итог`) at the group's name,
// where the folder stays and keeps the name from being given to a group
// (its note waits and every start tries the folder again): told after the
// refusal has named the folder ("Ее удалить не удалось (ошибка
// ввода-вывода)."), why it stays and what the planner can do (delete it, or
// choose another name). `номер_на_месте`: the system's error of the rename
// that would have kept it aside, 0 where none was tried.
std::string Оставленное_на_месте_для_отказа(const Итог_удаления_папки& итог, const std::string& название,
                                            int номер_на_месте);

// Removes the folder of a group the support file no longer lists. What the
// removal leaves (a disk mounted inside, a file the system would not remove)
// is kept aside under the folder's dated name (Отложить_с_датой), so the
// group's name is free and a group added under it later gets a folder of its
// own, never what was left; a folder the removal could not look into at all
// (Папка_не_осмотрена) stays at its name, for the next start to try again.
// The deletion is done when nothing stands at the group's name afterwards,
// as the disk has it, or only the folder a disk is mounted on itself: no
// rename moves it and the program never removes a disk, so it waits for the
// planner, told to unmount the disk and delete the folder (once the disk is
// gone the folder under it is no longer the one the note knows). Anything
// else at the name keeps the deletion unfinished: the next start tries the
// folder again, and the planner is told what stays and why.
// A name that is no direct child of the data folder raises Ошибка_файла_данных.
Удаление_папки_группы Удалить_папку_удаленной_группы(const std::string& название,
                                                     const Настройки_удаления& настройки = {});
