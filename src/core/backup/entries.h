#pragma once
// The rules for an archive's entries, shared by the archive (which applies
// them to every file it stores, so that it never writes an archive its own
// restore refuses) and the restore: the names above and in the data folder,
// where an entry goes, how large it may be, what kinds of files are taken, the
// code pages of names that do not tell their encoding, and the attributes an
// entry holds (its permission bits and its time).
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <zip.h>

#include "core/backup/settings.h"
#include "platform/zip_archive.h"

// Every entry lies under "Korvan_Lab/Korvan_Scheduler_059_Vesk/".
inline constexpr const char* ЛАБОРАТОРИЯ = "Korvan_Lab";
inline constexpr const char* ПАПКА_ПРОГРАММЫ = "Korvan_Scheduler_059_Vesk";
// Files of the data folder the archive and the restore know by name.
inline constexpr const char* ФАЙЛ_ПОДДЕРЖКИ = "Support_file.rspdat";
inline constexpr const char* ФАЙЛ_ТАБЕЛЬНЫХ_НОМЕРОВ = "Tabelnie_nomera.rspdat";
// The notes of group operations (Имя_записи_операции_с_группой,
// core/employee_groups.h) are never taken into an archive nor from one.

// Where an entry goes: nullopt refuses the archive; an empty path is one of
// the two folders above the data (skipped); otherwise the path below the data
// folder ("Группа/202403.rspdat", "Группа/" for a folder).
std::optional<std::string> Путь_записи_в_папке_данных(const std::string& имя_записи);

// The most the program ever writes at a place of the data folder ("Группа/
// 202403.rspdat"): the size of its record, a journal up to the readers'
// limit; a file the program does not know gets the largest record's size;
// a module's file, the module's limit.
std::uint64_t Предел_размера_записи(const std::string& путь, const Проверка_файлов_модуля& модуль);
// The most a whole data folder can hold: every group with its longest chain
// of months, its remembered month and its journals, the module files, the
// support and personnel-number files.
std::uint64_t Предел_размера_папки_данных(const Проверка_файлов_модуля& модуль);

// The name of a file type that is neither a file nor a folder ("символьная
// ссылка", "канал (FIFO)", …).
std::string Вид_особого_файла(unsigned тип);

// The checks a restore applies to every entry, in one place: the archive
// applies the same to every file it stores, so that it never writes an
// archive its own restore refuses. `где` names the place in the texts ("в
// архиве", "в папке данных").
class Проверка_записей {
public:
    Проверка_записей(std::string где, const Проверка_файлов_модуля& модуль);

    // An entry at `путь` below the data folder ("Группа/" for a folder, empty
    // for the folders above it), `имя` as the planner reads it, `тип` the Unix
    // file type stored (0: none), `размер` its declared size. The refusal.
    std::optional<std::string> Учесть(const std::string& путь, const std::string& имя, unsigned тип,
                                      std::optional<std::uint64_t> размер);
    // More entries than a data folder ever has files.
    std::optional<std::string> Учесть_число(std::uint64_t записей) const;

    // The sizes declared so far, together.
    std::uint64_t заявлено = 0;

private:
    std::string где_;
    const Проверка_файлов_модуля& модуль_;
    QSet<QString> места_;
    std::uint64_t предел_папки_;
};

// The code page of the names the archive does not mark (nullopt: every name
// tells its own encoding): the one of 866, 1251 and KOI8-R under which the
// archive's group folders bear the names of the groups of its own support
// file (of those, the one that reads the most names; a name it cannot read is
// left out). None: the refusal in `отказ`.
std::optional<platform::zip_code_page> Кодировка_имен(zip_t* za, zip_uint64_t всего, std::string& отказ);

// The file type a Unix archive stores for the entry; 0 when none is stored.
unsigned Тип_файла_записи(zip_t* za, zip_uint64_t i);
// The permission bits a Unix archive holds for the entry; nullopt when it
// holds none (another system's archive).
std::optional<mode_t> Права_записи(zip_t* za, zip_uint64_t i);

