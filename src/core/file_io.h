#pragma once
// Whole-file reads and writes of the data files. A save writes a temporary
// file beside its target and renames it over the target, so a failing disk or
// a crash leaves the previous file as it was. The save that keeps the file it
// replaces under its dated name (Записать_файл_отложив_прежний) is one of these
// saves and lives here too; the names themselves (dated names, renames, a
// file under a random name) are core/file_names'. The temporary file is always
// created new: whatever stood at its name (a file left by a crash, a link, a
// folder) is removed or kept aside first and never written through, and the
// rename replaces the target's own name, never what a link there points to.
// The saved file keeps the permission bits of the file it replaces; a new file
// gets what the user's umask leaves of rw for everyone.
// A read checks the exact size: a file of the wrong size is damaged and
// nothing of it is taken.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>


// An input/output failure or a damaged data file; the message names the file.
class Ошибка_файла_данных : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A step of a save the system refused, with the system's error number. The
// save passes it on as "Не удалось записать файл: <путь> (<причина>)", naming
// the file being saved, never the temporary file the step worked on.
class Отказ_записи : public Ошибка_файла_данных {
public:
    explicit Отказ_записи(int номер);
    int номер() const { return номер_; }

private:
    int номер_;
};

// The steps of a save. Tests install their own to simulate a failing
// writer or a crash between the steps.
class Писатель_файлов {
public:
    virtual ~Писатель_файлов() = default;
    // Creates the file new (it fails on anything already standing at the
    // path, a link included) and writes the bytes to disk; throws
    // Отказ_записи on failure.
    virtual void записать(const QString& путь, const QByteArray& данные);
    // Creates куда new as a copy of the regular file откуда (never followed),
    // its bytes and, as far as the file system keeps them, its permission
    // bits, and writes it to disk. Throws Отказ_записи: EEXIST when anything
    // (a link included) stands at куда, left as it is; on any other failure
    // nothing of куда is left.
    virtual void скопировать(const QString& откуда, const QString& куда);
    // Puts the temporary file in place of the target; throws on failure.
    virtual void заменить(const QString& временный, const QString& целевой);
};
Писатель_файлов& Писатель();
// nullptr restores the program's writer.
void Установить_писатель_файлов(std::shared_ptr<Писатель_файлов> писатель);

// The temporary file of a save: the target's name + ".tmp".
QString Временный_файл(const QString& путь);

// Saves the bytes as the whole content of the file, keeping its permission bits.
// A failure names the file and the reason in the planner's words:
// "Не удалось записать файл: <путь> (недостаточно места на диске)".
void Записать_файл_целиком(const QString& путь, const void* данные, std::size_t размер);

// Saves the bytes as a new file, never replacing anything: false when
// anything (a file, a folder, a link) already stands at the path; it is left
// as it is and nothing is written.
bool Записать_новый_файл(const QString& путь, const void* данные, std::size_t размер);

// An open file of the program's, closed with its holder; размер is what the
// open saw.
struct Открытый_файл {
    int fd = -1;
    qint64 размер = 0;
    Открытый_файл() = default;
    explicit Открытый_файл(int fd_) : fd(fd_) {}
    Открытый_файл(const Открытый_файл&) = delete;
    Открытый_файл& operator=(const Открытый_файл&) = delete;
    ~Открытый_файл();
};

// Puts what the system holds of an open file or folder on the disk (fsync):
// 0 when done, or when the file system has no such step (EINVAL, EROFS); the
// system's error number otherwise. Every sync of the program goes through it.
int Записать_на_диск(int fd);
// The same on a file or folder by its path (opened without following a link
// for a file).
int Записать_на_диск(const QString& путь, bool папка);
// Everything the system holds of the file system the folder lies on (syncfs):
// one step in place of a sync of each of many files just written there. 0 or
// the system's error number, as above.
int Записать_на_диск_файловую_систему(const QString& папка);

// Reads a file that must hold exactly `размер` bytes into `куда`. false when
// the file does not exist; Ошибка_файла_данных when it is not a regular file,
// cannot be read or has another size (then `куда` is untouched). The type and
// size are checked before a byte is read.
bool Прочитать_запись(const QString& путь, void* куда, std::size_t размер);

// The largest file of records the program reads: larger files are never data
// files of the program.
inline constexpr qint64 НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ = 64 * 1024 * 1024;

// Reads a file of whole records of `размер_записи` bytes. nullopt when the file
// does not exist; Ошибка_файла_данных when its size is not a whole number of
// records.
std::optional<QByteArray> Прочитать_записи(const QString& путь, std::size_t размер_записи);

// Reads the first `наибольше` bytes of a regular file (all of a smaller one),
// opened as Прочитать_записи opens it, whatever its size; `размер` gets the
// file's whole size. nullopt when the file does not exist.
std::optional<QByteArray> Прочитать_начало_файла(const QString& путь, qint64 наибольше, qint64& размер);

// Raises the refusal of a damaged data file: "Файл данных поврежден: <path> (<причина>)".
[[noreturn]] void Файл_данных_поврежден(const QString& путь, const QString& причина);

// Erases a file; Ошибка_файла_данных when it is missing or cannot be erased.
void Удалить_файл(const QString& путь);

inline QString В_путь(const std::string& utf8) { return QString::fromStdString(utf8); }
// A path as the planner is shown it (the system's separators).
std::string Путь_для_показа(const std::string& путь);

// Saves the bytes as the whole content of the file as Записать_файл_целиком
// does, and keeps what stood at путь (a file, a link as a link, a FIFO, a
// folder …; never followed) under Отложить_с_датой's name: the new file is
// written and synced under its temporary name first, then what stands at
// путь is given the dated name as a second name (link(2)) and the folder
// synced, and then the new file renamed over путь. So путь holds, at every
// moment, what stood there or the new file. Where a regular file can get no
// second name (a file system without hard links, a file of another user the
// system keeps from being linked) its bytes are copied instead: under
// "<путь>.copy.tmp" (cleared first as a save's temporary name is, made new,
// synced), which then takes the dated name, never replacing anything, so a
// kill during the copy leaves nothing under a dated name; путь keeps the file
// until the new one takes its name all the same. Only what cannot be copied
// (a folder, a FIFO …) is renamed aside, the new file put in its place at once
// after. The dated name; when any step fails, what stood at путь is left there
// as it was, nothing stays under the dated name, and Ошибка_файла_данных
// names путь and the reason ("Не удалось записать файл: <путь> (недостаточно
// места на диске)").
QString Записать_файл_отложив_прежний(const QString& путь, const void* данные, std::size_t размер);
