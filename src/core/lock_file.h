#pragma once
// A lock file that admits one program: made new with the program's pid, name,
// computer and boot in it (the layout QLockFile writes and reads), held open
// and flock()ed while the program runs, removed when it ends.
//
// Whatever stands at the lock's name is looked at with lstat before anything
// is opened: a link is never followed, and a FIFO, a device or a socket is
// never opened (an open of a FIFO waits for a writer for ever). A take never
// waits: one look, one try.
#include <string>

// What one try to take the lock found.
enum class Итог_захвата_блокировки {
    // The lock is this program's now (a stale one was taken over).
    Взята,
    // A live program of this computer holds it.
    Занята,
    // A lock file names another computer: whether its program still runs
    // cannot be known from here.
    Другой_компьютер,
    // A lock file that cannot be read.
    Не_читается,
    // Something that is not a lock file stands at the name (a folder, a link,
    // a FIFO, a device, a socket).
    Не_файл,
    // The lock file cannot be made (no room, no permission, no folder).
    Не_создать,
};

struct Захват_блокировки {
    Итог_захвата_блокировки итог = Итог_захвата_блокировки::Не_создать;
    // Не_файл: what stands at the name, as the planner reads it ("именованный
    // канал (FIFO)", "папка", "символическая ссылка на …").
    std::string что_стоит;
    // Другой_компьютер: that computer's name.
    std::string компьютер;
    // Не_читается, Не_создать: the system's reason.
    std::string причина;
    // Не_файл with a folder at the name (kept aside, not removed) or a link.
    bool папка = false;
    bool ссылка = false;
};

class Файл_блокировки {
public:
    explicit Файл_блокировки(std::string путь);
    // Gives the lock back (removes the file where this program made it).
    ~Файл_блокировки();
    Файл_блокировки(const Файл_блокировки&) = delete;
    Файл_блокировки& operator=(const Файл_блокировки&) = delete;

    const std::string& путь() const { return путь_; }
    bool взята() const { return fd_ >= 0; }

    // One try. A lock file that is empty or garbled, names a process of this
    // computer that no longer runs (or runs another program under its pid),
    // or was left before this computer's last boot is stale: it is removed
    // and the lock taken. A lock file some program holds flock() on is that
    // program's, whatever it holds.
    Захват_блокировки захватить();

    // Takes away what stands at the name, as itself: a file, a link, a FIFO,
    // a device or a socket is removed (what a link points to stays as it
    // is); a folder is kept aside under "<name>.<ГГГГ-ММ-ДД>" with all it
    // holds. Empty when done, else the system's reason.
    std::string убрать_то_что_на_месте();

    void освободить();

private:
    std::string путь_;
    int fd_ = -1;
};
