#pragma once
// What a removal (platform/tree_removal.h) left, told to the planner.
#include <QString>
#include <string>

#include "platform/tree_removal.h"

// Why the removal left what it left inside the folder `было` (the folder
// itself is the caller's to tell), in the planner's words, from its list
// alone, those that apply joined by "; ": for a mount point "в папке <где>
// смонтирован другой диск или другая файловая система; то, что на нем,
// оставлено как есть", for several "в папках <A>, <B> и <C> смонтированы
// другие диски или другие файловые системы; то, что на них, оставлено как
// есть" (past five: "…, <E> и еще в N папках"), for a file something is
// mounted over "на файле <A> смонтирован другой файл или файловая система; он
// оставлен как есть"; for what no source could judge "не удалось определить,
// не смонтирован ли здесь другой диск: <A>, <B> и <C>; то, что там, оставлено
// как есть" (past five: "…, <E> и еще N мест"); for a folder moved away
// "папка <A> перемещена во время удаления, то, что в ней, оставлено", for
// what came to stand at its name "на месте перемещенной папки теперь
// находится другая папка <A>; программа ее не трогала" (a file: "файл <A>;
// программа его не трогала"; several: "на месте перемещенных папок теперь
// находятся другие папки или файлы: <A> и <B>; программа их не трогала");
// for folders of other users' "папка <A> принадлежит другому пользователю
// («root»), и удалять из нее программа не может; то, что в ней, оставлено"
// (one the removal entered: "то, что лежит прямо в ней, оставлено"; each
// owner's apart; where the owner is not known "другому пользователю", for
// several "другим пользователям"); for folders the system protects "папка
// <A> защищена от изменений (снять защиту может только администратор), и
// удалять из нее программа не может; то, что лежит прямо в ней, оставлено";
// for everything
// else the system would not let go, by its reason in the order first met,
// "<причина>: <A>, <B> и <C>" ("удалять запрещено" for what the system
// protects; past five: "…, <E> и еще N мест"). Each list is in path order,
// so the counted rest are the last ones; a name is shown as Читаемое_имя
// writes it ("\xE5" for a byte that is not UTF-8). `было`, `стало`: the
// folder was kept aside under another name since; what lies in it is named
// where it stands now, under `стало` (a folder moved away by the path it
// had). A mount point or a place no source could judge inside a folder moved
// away went with that folder (known by the folder's identity, never by its
// path: what came to stand at the folder's name is not in it): nothing
// stands at its old path, so it is named relative to the folder, after the
// folder's own words ("в папке <p7> внутри
// перемещенной папки <A> смонтирован …", "не удалось определить, не
// смонтирован ли другой диск внутри перемещенной папки <A>: …"), the folder
// given itself too where it was moved away.
std::string Причина_неудаления(const Итог_удаления_папки& итог, const QString& было = {}, const QString& стало = {});

// Why the folder at `путь` could not be kept aside under another name (the
// system's error `номер` of the rename), in the planner's words: the folder
// above it named where that is the one that may not be written, and where
// that folder is another user's, said so ("нет доступа: папка <выше>
// принадлежит другому пользователю («root»), и программе нельзя в нее
// записывать; сделать ее доступной для записи может ее владелец или
// администратор").
std::string Почему_не_отложено(const QString& путь, int номер);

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
    // The caller has named the folder's place already: it is not named again.
    bool место_названо = false;
    // The last sentence in place of both above where what stays is another
    // user's or protected, or stays because the folder above it is another
    // user's: what still holds of the caller's words once the planner may
    // not delete the folder ("Когда эту папку удалят, запустите программу
    // снова."); may be empty. Never tells the planner to delete it.
    std::string для_владельца{};
    // The last sentence in place of `для_владельца` where the folder stays
    // at its place (neither kept aside nor gone) for the system's protection
    // alone (nothing left another user's, no disk, nothing else, and a
    // rename that would have kept it aside refused for a protection too),
    // and the caller finishes the rest by itself once an administrator lifts
    // it, as every start does with a deleted group's folder left at its name
    // ("Когда администратор снимет защиту, программа удалит эту папку сама
    // при следующем запуске."). Empty where the caller does not: then
    // `для_владельца`, after the sentence that only once the protection is
    // lifted can it go.
    std::string после_снятия_защиты{};
};

// What the removal of the folder `было` left (`итог`), told to the planner:
// what went, what stays and where, every folder named once, where it stands
// now, `стало`: kept aside under that name (`отложено`), or left where it
// was, named so (`номер_на_месте`, where not 0, is the system's error of the
// rename that would have kept it aside: told as Почему_не_отложено says).
// Everything left is named (Причина_неудаления); "Все остальное удалено"
// only where everything that stays is named and something inside was
// removed, else what of the folder went. A folder that is the mount point,
// that no source could judge, that is another user's (its owner named) or
// protected by the system, or that is all the system would not let go, is
// told as the folder; one removed itself
// (folders moved out of it meanwhile aside) or moved away is said to be gone
// from its place, never to stand there. What stays that is another user's or
// protected is said to be for its owner or an administrator to delete, and
// the planner is then never told to delete it (`для_владельца` in place of
// the caller's other words), nor where it stays because the folder above it
// is another user's; another user is named there only where something left
// is another user's ("То, что принадлежит другому пользователю или защищено
// от удаления, может удалить только его владелец или администратор."), what
// the system alone protects is said to go only once an administrator lifts
// that ("То, что защищено от удаления, можно удалить только после того, как
// администратор снимет защиту.", or `после_снятия_защиты` where the caller
// finishes it by itself). A folder that holds or is a mounted disk, or may (no
// source could tell), is never called deletable: the planner is told not to
// delete it before the disk is unmounted; nor is one moved away or gone. One
// that holds what came to stand at the name of a folder moved away is told
// to be deleted only once that is taken out ("Прежде чем удалять эту папку,
// заберите из нее то, что появилось на месте перемещенной папки: вместе с
// папкой было бы удалено и оно.", then `после_предупреждения`). A
// folder moved away that holds such a disk is named with the warning not to
// delete it where it was moved before the disk is unmounted.
std::string Об_оставленном_удалением(const Итог_удаления_папки& итог, const QString& было, const QString& стало,
                                     bool отложено, int номер_на_месте, const Слова_об_удалении& слова);

// The folder given itself is gone from its place, removed or moved away
// while the removal ran: there is nothing to keep aside at its name.
bool Папки_на_месте_нет(const Итог_удаления_папки& итог, const QString& было);
// The removal left the folder given itself whole for an error before it
// judged anything in it (a look at it or its opening failed): it stands as
// it stood, and another attempt may go further.
bool Папка_не_осмотрена(const Итог_удаления_папки& итог, const QString& было);
