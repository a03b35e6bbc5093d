#pragma once
// Names on the disk: what stands at a name, renames that never replace
// anything, the dated names the program keeps things aside under, and files
// made under a random name of their own. Links
// are never followed: a link at a name is itself what stands there.
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <utility>

// Anything at the path: a file, a folder, a dangling link too.
bool Есть_на_диске(const QString& путь);

// Renames the file, folder or link at путь to основа, or to основа-2,
// основа-3 … when that name is taken, never replacing anything; at most
// `имен` names are tried. The new name; nullopt (errno set) when the rename
// failed.
std::optional<QString> Переименовать_в_свободное_имя(const QString& путь, const QString& основа,
                                                     int имен = std::numeric_limits<int>::max());

// "<путь>.<ГГГГ-ММ-ДД>" of today: the name the program keeps things aside under.
QString Имя_с_датой(const QString& путь);
// Keeps what stands at путь aside under Имя_с_датой(путь) (a free name as
// above); the new name, nullopt (errno set) when it failed.
std::optional<QString> Отложить_с_датой(const QString& путь);

// Renames a file or folder (replacing what the new name holds as rename()
// does); false (errno set) when it failed.
bool Переименовать(const QString& откуда, const QString& куда);
// Exchanges what the two names stand for (files, folders, links) in one step,
// neither name ever free; false (errno set) when it failed, EINVAL, ENOSYS or
// EOPNOTSUPP where the file system cannot exchange names.
bool Обменять_имена(const QString& первое, const QString& второе);
// A real folder stands at the path (not a link to one).
bool Папка_на_месте(const QString& путь);
// Makes the folder and those above it that are missing, as mkdir -p does (a
// link to a folder on the way leads on, as it does there). 0 when all of them
// stand; else the system's error number (ENOTDIR: a file stands on the way or
// at the folder's name) and the folder it came from in `где`.
int Создать_папки(const QString& путь, QString& где);

// Takes away what stands at a name the program writes under, never through a
// link: a file, a link (the link itself, what it leads to stays as it is), a
// FIFO, a device or a socket is removed; a folder is kept aside with all it
// holds under "<путь>.<ГГГГ-ММ-ДД>" (Отложить_с_датой). With
// `отложить_особые`, a FIFO, a device or a socket is kept aside as a folder
// is. Nothing there is done at once.
struct Освобождение_имени {
    int номер = 0;                   // the system's error number when the name stays taken
    std::optional<QString> отложено; // the name what stood there is kept under
    bool папка = false;              // what was kept aside is a folder
};
Освобождение_имени Освободить_имя(const QString& путь, bool отложить_особые = false);

// Whether имя (a file or folder name, no path) is one the program gives what
// it keeps aside: "<name>.ГГГГ-ММ-ДД" (Отложить_с_датой) or
// "<name>.поврежден-ГГГГММДД-ЧЧММСС" (the five-two module's damaged files),
// either with "-2", "-3" … after it when the name was taken.
bool Имя_отложенного(const QString& имя);

// Gives what stands at путь (a file, a link as a link, a FIFO …; never a
// folder) a second name, Имя_с_датой(путь) or a free one after it, never
// replacing anything. The name; nullopt (errno set) when it failed.
std::optional<QString> Связать_с_датой(const QString& путь);

// Creates a file under a name no other file has: основа followed by `знаков`
// letters or digits chosen at random, made new (never over anything standing
// there, never through a link) and tried again under another name while one
// is taken. Its name and descriptor, open for reading and writing; the
// descriptor -1 (errno set) when it cannot be made.
std::pair<QString, int> Создать_файл_под_случайным_именем(const QString& основа, int знаков);
// The names beside `файл` that are its name, `приставка` and `знаков` letters
// or digits, as full paths: the names Создать_файл_под_случайным_именем makes
// for the base `файл` + `приставка` (and the zip library for its own), listed
// whatever stands there.
QStringList Имена_под_случайным_именем(const QString& файл, const QString& приставка, int знаков);
