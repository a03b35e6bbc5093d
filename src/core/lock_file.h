#pragma once
// A lock file that admits one program: its flock() is the lock. The file is
// opened (made when missing) and flock()ed at once, never waited on; a file
// whose flock() this program got is its own, whatever it holds, and only then
// are the program's lines written into it (pid, program, computer, machine,
// boot: the layout QLockFile writes and reads). The lines tell one thing
// only: a lock of a program on another computer sharing the folder, whose
// flock() may not reach this one. The lock is given back (the file removed,
// only while the name still stands for the file this program holds) when the
// program ends; a program that is killed leaves the file, which the next
// program takes, for nobody holds its flock().
//
// Whatever stands at the lock's name is looked at with lstat before anything
// is opened: a link is never followed, and a FIFO, a device or a socket is
// never opened (an open of a FIFO waits for a writer for ever).
//
// Lines are written in place only into a file of this computer that nobody
// holds and this user may write. Another computer's lock taken over on the
// planner's word, and a lock file this user may read but not write (another
// user's program left it) whose flock() nobody holds, are never written
// into: while the old file's flock() is held, a new file of this program's is
// made beside it under "<lock>.new-XXXXXX", flock()ed, given its lines, put on
// the disk and exchanged with the old one at the name in one step, so that no
// moment finds the name free; the file it was exchanged with is then looked
// at: the old one held, it is removed; another (the old file's program
// removed it as it ended, and a program of this computer made and took a
// lock at the name in between), the two are exchanged back, that program's
// lock left to it at the name, and the take starts over. Where the exchange
// back fails, that program's lock is renamed back over the name (this
// program's file then has no name); where that fails too, the take ends with
// Чужая_не_на_месте, never holding that program's lock as its own. Where the
// file system cannot exchange names, the new file is renamed over the name
// once the name is seen to stand for the old file still. The program that made
// the old file, ending later, finds that its name no longer stands for its
// file and leaves the new one alone. Where
// the file cannot be replaced (the folder does not let this user, no room),
// it is held as it stands: its flock() keeps every program of this computer
// out, and it is left at the name when the lock is given back.
//
// A "<lock>.new-XXXXXX" beside the name is looked at by a take that got the
// file at the name: one whose flock() nobody holds (a program killed while it
// replaced the lock left it) is removed; one whose flock() another program
// holds is that program's lock, and is never removed. It is either a lock
// left off the name for as long as its program runs (Чужая_не_на_месте) or
// one a program is putting at the name this very moment: the take looks
// again for up to two seconds, holding the file at the name meanwhile, and
// where it is still held the lock is Занята, its name in чужая_под_именем,
// the file at the name left as it stands.
#include <functional>
#include <string>

// What one try to take the lock found.
enum class Итог_захвата_блокировки {
    // The lock is this program's now.
    Взята,
    // Another program holds the file's flock(): it runs. Or another program
    // holds its lock beside the name under чужая_под_именем (the file at the
    // name is held by nobody): it runs all the same.
    Занята,
    // The lock file names a program on another computer: whether it still runs
    // cannot be known from here. The file's flock() is held meanwhile (no
    // program of this computer takes it), and the file is never written
    // into (занять_после_другого_компьютера() puts a new one in its place).
    Другой_компьютер,
    // A lock file that cannot be opened at all (no permission); whether this
    // user may take it away, and whose it is, go with it.
    Не_читается,
    // Something that is not a lock file stands at the name (a folder, a link,
    // a FIFO, a device, a socket).
    Не_файл,
    // The lock file cannot be made or its lines written (no room, no
    // permission, no folder, a file system without flock()).
    Не_создать,
    // A take-over put this program's file at the name and took away from it
    // the lock a program of this computer had made there meanwhile, and that
    // lock could be put back neither by the exchange back nor by a rename:
    // it stands under чужая_под_именем now, this program's file at the name.
    // The lock is not this program's: its file is held only until it is
    // given back (so that no third program takes it meanwhile) and then left
    // as it stands.
    Чужая_не_на_месте,
};

struct Захват_блокировки {
    Итог_захвата_блокировки итог = Итог_захвата_блокировки::Не_создать;
    // Не_файл: what stands at the name, as the planner reads it ("именованный
    // канал (FIFO)", "папка", "символическая ссылка на …").
    std::string что_стоит;
    // Другой_компьютер: that computer's name.
    std::string компьютер;
    // Не_читается, Не_создать: the system's reason; where the file cannot be
    // made in its folder, why (Почему_не_изменить_папку: whose the folder is
    // and who may make it writable, where it is another user's).
    std::string причина;
    // Не_файл with a folder at the name (kept aside, not removed) or a link.
    bool папка = false;
    bool ссылка = false;
    // Не_читается: the file's owner (the user's name, or the number of one
    // the system does not know), and whether this user may take the file
    // away from its folder (the folder lets him write it, and, where only a
    // file's owner may remove it, as in /tmp, the file or the folder is his).
    std::string владелец;
    bool убирается = true;
    // Чужая_не_на_месте: where the other program's lock file is now (the
    // reason of the failed rename is in причина). Занята: where the running
    // program's lock file stands when it is not at the name, else empty.
    std::string чужая_под_именем;
};

// How a take-over puts its file at the lock's name: the exchange of two names
// in one step (false, errno set, when it failed; EINVAL, ENOSYS or EOPNOTSUPP
// where the file system cannot exchange names) and the rename of the first
// name over the second. Either left empty is the real one (Обменять_имена of
// core/file_names, rename()); a test hands in its own to make them fail.
using Действие_с_именами = std::function<bool(const std::string& первое, const std::string& второе)>;
struct Имена_блокировки {
    Действие_с_именами обменять;
    Действие_с_именами переименовать;
};

// The moments of a take at which a test may hold it (the program passes no
// pause): the file open, not yet flock()ed; the file flock()ed, its lines not
// yet written; a lock of another computer taken over on the planner's word,
// the file to take its place not yet made; that file made, flock()ed and
// holding its lines, not yet put at the name.
enum class Этап_захвата_блокировки { Открыт, Заперт, Занимается, Ставится };
using Пауза_захвата = std::function<void(Этап_захвата_блокировки)>;

class Файл_блокировки {
public:
    explicit Файл_блокировки(std::string путь, Пауза_захвата пауза = {}, Имена_блокировки имена = {});
    // Gives the lock back (removes the file where this program wrote it).
    ~Файл_блокировки();
    Файл_блокировки(const Файл_блокировки&) = delete;
    Файл_блокировки& operator=(const Файл_блокировки&) = delete;

    const std::string& путь() const { return путь_; }
    bool взята() const { return fd_ >= 0 && взята_; }

    // One try, never waiting.
    Захват_блокировки захватить();

    // After Другой_компьютер, when the planner says that computer's program
    // is closed: a new file of this program's takes the place of the one
    // held all along (never written into: that program may yet remove it as
    // it ends), or, where it cannot be replaced, the file is held as it
    // stands. When the name no longer stands for the file held (that program
    // removed its lock as it ended), the take starts over at the name, as
    // захватить() does. Взята, or what the new take found.
    Захват_блокировки занять_после_другого_компьютера();

    // Takes away what stands at the name, as itself: a file, a link, a FIFO,
    // a device or a socket is removed (what a link points to stays as it
    // is); a folder is kept aside under "<name>.<ГГГГ-ММ-ДД>" with all it
    // holds. Empty when done, else the system's reason.
    std::string убрать_то_что_на_месте();

    void освободить();

private:
    // The lines written in place into the file held, a lock of this
    // computer that nobody held and this user may write; Не_создать (the
    // file removed) when they cannot be written.
    Захват_блокировки записать_свои_строки();
    // A new file of this program's put in the place of the file held, which
    // is held as it stands where it cannot be replaced.
    Захват_блокировки заменить_своим_файлом();
    Захват_блокировки держать_как_есть();
    void пауза(Этап_захвата_блокировки этап) const {
        if (пауза_) пауза_(этап);
    }

    // The two ways the take-over puts its file at the name: the real ones, or
    // those handed in.
    bool обменять(const std::string& первое, const std::string& второе) const;
    bool переименовать(const std::string& первое, const std::string& второе) const;
    // What putting the take-over's file at the name came to: it stands there;
    // it does not, and the name stands for what it stood for; it stands there
    // in the place of another program's lock that could not be put back.
    enum class Постановка { Стоит, Не_поставлен, Чужая_не_на_месте };
    Постановка поставить_на_имя(const std::string& новое, int старый, int& номер);

    std::string путь_;
    Пауза_захвата пауза_;
    Имена_блокировки имена_;
    int fd_ = -1;
    // The lock is this program's (else the file held is another computer's
    // lock, held while the planner is asked about it).
    bool взята_ = false;
    // The file at the name is this program's own, holding its lines: it is
    // removed when the lock is given back (else it is left as it stands).
    bool свой_файл_ = false;
};
