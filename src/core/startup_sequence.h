#pragma once
// Program start-up and shutdown logic: the single running instance, the data
// folder with its first data set, the data version stamp, the newest month, and
// what the main window does when it is shown and closed.
#include <string>

#include "core/lock_file.h"
#include "platform/tree_removal.h"
#include "protocol/record_types.h"
#include "protocol/version.h"

// The start-up's two messages about the data folder (the restore asks them too).
// A support file that cannot be read gets its path and what is wrong on the
// next line of the first.
inline constexpr const char* ТЕКСТ_ДАННЫЕ_ПОВРЕЖДЕНЫ =
    "Данные программы повреждены. Программа не может продолжить свою работу и будет закрыта.";
inline constexpr const char* ТЕКСТ_ДРУГАЯ_ВЕРСИЯ =
    "Файлы данных были сформированны другой версией программы Korvan: Scheduler. Для удаления имеющихся данных "
    "и формирования новых данных нажмите кнопку \"Да\". Для окончания работы с программой нажмите кнопку "
    "\"Прервать\".";

// Told where the data a start or a restore could not go on with are kept; the
// folder's path follows.
inline constexpr const char* ТЕКСТ_ПРЕЖНИЕ_ДАННЫЕ_СОХРАНЕНЫ = "Прежние данные программы сохранены в папке ";

// The start of the message when the data folder cannot be used; the path and
// the reason follow.
inline constexpr const char* ТЕКСТ_ПАПКА_ДАННЫХ_НЕДОСТУПНА = "Папка данных программы не может быть использована: ";
// The same of Korvan_Lab, the folder that holds the data folder.
inline constexpr const char* ТЕКСТ_ЛАБОРАТОРИЯ_НЕДОСТУПНА =
    "Папка Korvan_Lab, в которой программа хранит папку данных, не может быть использована: ";
// Whether Korvan_Lab and the data folder can be used (the data folder may be
// still to be made). Where they cannot, the start ends at its refusal
// (Последовательность_запуска), which says why.
bool Папки_данных_пригодны();

// The lock file that admits one running instance (in the runtime folder).
std::string Путь_файла_блокировки_экземпляра();
// The lock file beside the data folder (in Korvan_Lab, named for the data
// folder) that admits one program to the data folder whatever its runtime
// folder. It stays outside the data folder, so a restore that replaces the
// folder keeps it and an archive never holds it.
std::string Путь_файла_блокировки_папки_данных();
// Told when a lock file cannot be made, below its path and the reason; when
// neither can be made, below both.
inline constexpr const char* ТЕКСТ_БЕЗ_БЛОКИРОВКИ =
    "Без него программа не может помешать второй программе Korvan: Scheduler, запущенной в другом сеансе или на "
    "другом компьютере, открыть ту же папку данных и записать свои изменения поверх ваших. Нажмите кнопку \"Да\", "
    "чтобы продолжить работу без блокировки (не запускайте тогда программу второй раз), или кнопку \"Прервать\", "
    "чтобы закончить работу с программой.";
inline constexpr const char* ТЕКСТ_БЕЗ_БЛОКИРОВОК =
    "Без них программа не может помешать второй программе Korvan: Scheduler, запущенной в другом сеансе или на "
    "другом компьютере, открыть ту же папку данных и записать свои изменения поверх ваших. Нажмите кнопку \"Да\", "
    "чтобы продолжить работу без блокировок (не запускайте тогда программу второй раз), или кнопку \"Прервать\", "
    "чтобы закончить работу с программой.";

enum class Итог_блокировки_экземпляра {
    // This program is the one (or goes on without a lock the planner let go).
    Взята,
    // Another program holds a lock: it runs.
    Занята,
    // The planner ended the start at a lock's question, or what stood in a
    // lock's place could not be taken away (he was told).
    Прервана,
};
// Takes both single-instance locks for the rest of the process, the runtime
// folder's first (core/lock_file.h: a lock is its flock(), nothing at a
// lock's name is followed or waited on). What keeps a lock from being taken
// is put to the planner with the lock's path: something that is not a lock
// file or a lock file that cannot be opened ("Да" takes it away), a lock of
// another computer ("Да" makes it this program's); the locks that cannot be
// made are asked about in one question ("Да" goes on without them). After
// Прервана every later call of the run gives Прервана without asking. A take-
// over that took another program's lock away and could not put it back ends
// the start with one message naming both files; so does a lock a program runs
// with beside the name, under the name such a take-over left it (Прервана:
// the planner is told the program runs and where both files are). `имена`
// (tests hand in their own) put a taken-over lock's new file at its name.
Итог_блокировки_экземпляра Захватить_единственный_экземпляр(const Имена_блокировки& имена = {});
void Освободить_единственный_экземпляр();

// The three steps of a first data set.
void Создать_первый_файл_месяца();
// Makes sure the data folder exists; creates a complete first data set when it
// (or the Korvan_Lab folder) does not. Always sets the planned month to the
// calendar month after today.
void Наличие_папки_с_файлами();

// Moves the data folder aside to a dated folder beside it
// ("Korvan_Scheduler_059_Vesk.<ГГГГ-ММ-ДД>", ".<ГГГГ-ММ-ДД>-2", ... when taken)
// and returns that folder's path. A data folder that is a link is renamed as
// the link: what it points to stays where and as it is.
std::string Отложить_папку_данных();

enum class Итог_запуска { Продолжить, Завершить };
// Everything before the windows: single instance, data folder, support record,
// version stamp, the newest and the oldest month of the current group.
// `настройки` go to the removals the start makes (Открыть_прочитанные_данные).
Итог_запуска Последовательность_запуска(const Настройки_удаления& настройки = {});

// After the support record was read (by a start, or by a restore once the
// restored files are in place): a group operation cut off is finished or
// undone, the group folders are made ones that open, and the current group's
// data are opened (Открыть_новейший_месяц_текущей_группы: the newest month
// that can be read, the planned and the first month). A start and a restore
// of the same folder leave the program in the same place. false when no
// group can be opened: the planner was told that the program ends.
// `настройки` go to the removal of a folder the group operation leaves.
bool Открыть_прочитанные_данные(const Настройки_удаления& настройки = {});

// The main window's first show: the planned month becomes the newest month.
// true when the current group is the merged pseudo-group (the window then
// opens on the results).
bool Показ_главного_окна();
// false while the calendar window is open.
bool Запрос_закрытия_главного_окна();
// Asked when a save at closing failed (the reason was told): "Да" closes the
// program without the unsaved data; "Нет", or a box closed by its frame,
// keeps it open with the data in memory, and the next closing saves again.
inline constexpr const char* ТЕКСТ_ЗАКРЫТЬ_БЕЗ_СОХРАНЕНИЯ =
    "Данные не сохранены: изменения открытого месяца или сведения о группах сотрудников остаются только в "
    "программе. Закрыть программу без сохранения? Нажмите \"Нет\", чтобы продолжить работу, освободить место "
    "на диске или разрешить запись в папку данных и закрыть программу снова.";

// Saves the open month, then the support record, when they hold unsaved
// changes. false when a save failed and the planner keeps the program open.
bool Закрытие_главного_окна();
