#include "platform/tree_removal.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

// Folders below the top kept open at once: those further up are closed on
// the way down and opened again on the way back, so that a tree of any depth
// is removed with a bounded number of descriptors.
constexpr std::size_t ОТКРЫТЫХ_ПАПОК = 16;

// Things removed between two checks that the folders the removal stands in
// still stand where they stood.
constexpr int УДАЛЕНИЙ_МЕЖДУ_ПРОВЕРКАМИ = 16;

// How a folder is opened to remove what it holds: never through a link.
constexpr int КАК = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// How a folder is reached to be looked at only.
constexpr int МЕСТО = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The longest way of names the check resolves in one call (PATH_MAX less
// room for the last name).
constexpr qsizetype ДЛИНА_ПУТИ = 3800;

struct По_пути {
    bool operator()(const QByteArray& a, const QByteArray& b) const { return Путь_раньше(a, b); }
};

// One folder on the way from the top to where the removal stands.
struct Уровень {
    Папка_монтирования папка;  // папка.fd is -1 while it is closed (it stands far above)
    std::string имя;           // its name in the folder above
    QByteArray путь;           // its full path, to name what is left
    // What the folder held when it was last read, and how far it is done.
    std::vector<std::pair<std::string, unsigned char>> записи;
    std::size_t следующая = 0;
    bool убрано = false;
};

// Whether a folder was opened to remove what it holds, and else why not.
enum class Вход {
    открыта,
    смонтирована,  // something is mounted on it
    неясно,        // no source could tell whether something is
    перемещена,    // a folder seen moved away while the removal ran
    чужая,         // another user's folder the user may not enter (EACCES)
    ошибка,        // errno says
};

// openat2() with no link, no mount and no ".." on the way: -1 with errno
// set where it fails (ENOSYS before Linux 5.6).
int Открыть_без_ссылок(int от, const char* путь) {
    open_how как{};
    как.flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    как.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV | RESOLVE_BENEATH;
    return static_cast<int>(::syscall(SYS_openat2, от, путь, &как, sizeof как));
}

// One removal: it stays on the file system and mount of the folder it was
// given, each folder judged against the folder it stands in.
class Удаление {
public:
    explicit Удаление(const Настройки_удаления& настройки)
        : границы_(настройки.источники), после_удаления_(настройки.после_удаления) {}

    Границы_монтирования& границы() { return границы_; }

    // Opens the folder `имя` of `родитель` (into `папка`) to remove what it
    // holds, never through a link. A folder of another file system or mount
    // than the folder it stands in is not opened and nothing of it is
    // changed, nor one of which that cannot be told. A folder of the user's
    // own gets read, write and search for its owner: one the user may not even
    // list is reached by its place alone (O_PATH, войти).
    Вход открыть(Папка_монтирования& родитель, const char* имя, Папка_монтирования& папка) {
        const int fd = ::openat(родитель.fd, имя, КАК);
        if (fd >= 0) return принять(родитель, имя, fd, папка);
        if (errno != EACCES) return Вход::ошибка;
        const int место = ::openat(родитель.fd, имя, МЕСТО);
        if (место < 0) return Вход::ошибка;
        const Вход вход = войти(родитель, имя, место, папка);
        const int номер = errno;
        ::close(место);
        errno = номер;
        return вход;
    }

    // Opens the folder whose place (O_PATH) is `место`, the entry `имя` of
    // `родитель`, after it is judged: one of the user's own is first given
    // read, write and search for its owner through the descriptor's own name
    // under /proc, never by a path a link could take elsewhere, and is then
    // opened from its place itself.
    Вход войти(Папка_монтирования& родитель, const char* имя, int место, Папка_монтирования& папка) {
        Сведения_о_месте св;
        if (!границы_.Осмотреть(место, "", св)) return Вход::ошибка;
        if (const Вход вход = судить(родитель, имя, св, место); вход != Вход::открыта) return вход;
        if (св.сведения.st_uid == ::geteuid() && (св.сведения.st_mode & S_IRWXU) != S_IRWXU)
            ::chmod(("/proc/self/fd/" + std::to_string(место)).c_str(), (св.сведения.st_mode & 07777) | S_IRWXU);
        const int fd = ::openat(место, ".", КАК);
        if (fd < 0) return errno == EACCES && св.сведения.st_uid != ::geteuid() ? Вход::чужая : Вход::ошибка;
        return принять(родитель, имя, fd, папка);
    }

    // Removes the folder `верх`, the entry `имя` of `выше`, with everything
    // it holds; its path is `путь`. Each folder is read whole before its
    // folders are entered, and read again while a pass over it removed
    // something and found more. The descriptors stay the caller's.
    void удалить_всё(Папка_монтирования& выше, const char* имя, const Папка_монтирования& верх,
                     const QByteArray& путь) {
        выше_ = &выше;
        std::vector<Уровень> путь_вниз;
        путь_вниз.push_back({верх, имя, путь, {}, 0, false});
        прочитать(путь_вниз.back());
        while (!путь_вниз.empty()) {
            if (с_проверки_ >= УДАЛЕНИЙ_МЕЖДУ_ПРОВЕРКАМИ && !на_месте(путь_вниз)) continue;
            Уровень& у = путь_вниз.back();
            if (у.следующая == у.записи.size()) {
                if (у.убрано && !у.записи.empty()) {
                    прочитать(у);
                    continue;
                }
                if (путь_вниз.size() == 1) break;
                if (!на_месте(путь_вниз)) continue;
                подняться(путь_вниз);
                continue;
            }
            const auto [имя_записи, тип] = у.записи[у.следующая++];
            const QByteArray полный = у.путь + '/' + QByteArray::fromStdString(имя_записи);
            bool вложенная = тип == DT_DIR;
            if (тип == DT_UNKNOWN) {
                struct stat о {};
                if (::fstatat(у.папка.fd, имя_записи.c_str(), &о, AT_SYMLINK_NOFOLLOW) != 0) {
                    if (errno != ENOENT) оставить({полный, Почему_оставлено::не_удалено, errno, false});
                    continue;
                }
                вложенная = S_ISDIR(о.st_mode);
            }
            if (!вложенная) {
                удалить_в(у, имя_записи, false, полный);
                continue;
            }
            // Nothing is entered from a folder that is no longer where it was.
            if (!на_месте(путь_вниз)) continue;
            Уровень& здесь = путь_вниз.back();
            Папка_монтирования под;
            switch (const Вход вход = открыть(здесь.папка, имя_записи.c_str(), под)) {
                case Вход::открыта:
                    спуститься(путь_вниз, {под, имя_записи, полный, {}, 0, false});
                    continue;
                // What is mounted there, or may be, stays as it is.
                case Вход::смонтирована: оставить({полный, Почему_оставлено::смонтировано}); continue;
                case Вход::неясно: оставить({полный, Почему_оставлено::неясно}); continue;
                // A folder moved here from its place, met again: it stays,
                // named where it stood, and the folder it is in stays for it.
                case Вход::перемещена: встреченные_.insert(полный); continue;
                // A folder that cannot be opened goes all the same where
                // it is empty.
                case Вход::чужая:
                case Вход::ошибка: удалить_в(здесь, имя_записи, true, полный, errno, вход == Вход::чужая); continue;
            }
        }
        if (верх_ушел_) return;
        // The top, emptied, goes where it still stands under its name.
        const Уровень сам{верх, имя, путь, {}, 0, false};
        if (!стоит(*выше_, сам)) {
            отметить_ушедшую(сам, *выше_);
            return;
        }
        итог_.папка_удалена = удалить(*выше_, nullptr, имя, true, путь);
    }

    // Something left (a folder named before keeps its first reason).
    void оставить(Оставленное о) { оставленное_.emplace(о.путь, std::move(о)); }

    // What the removal left, each thing once (see Итог_удаления_папки).
    Итог_удаления_папки итог() {
        QByteArray покрыта;  // the last folder named with all it holds
        for (auto& [путь, о] : оставленное_) {
            const bool всегда = о.почему == Почему_оставлено::смонтировано || о.почему == Почему_оставлено::неясно;
            if (!покрыта.isEmpty() && путь.startsWith(покрыта + '/')) {
                if (!всегда) continue;
            } else {
                покрыта.clear();
            }
            if (о.почему == Почему_оставлено::перемещено || о.целиком) покрыта = путь;
            итог_.оставленное.push_back(std::move(о));
        }
        return std::move(итог_);
    }

    bool было_удалено_внутри() const { return итог_.удалено_внутри; }

private:
    // The folder just opened as fd, the entry `имя` of `родитель`: judged
    // (closed where it is not to be entered), and given read, write and
    // search for its owner where it is the user's own and lacks them.
    Вход принять(Папка_монтирования& родитель, const char* имя, int fd, Папка_монтирования& папка) {
        if (!границы_.Принять_папку(fd, папка)) {
            const int номер = errno;
            ::close(fd);
            errno = номер;
            return Вход::ошибка;
        }
        if (const Вход вход = судить(родитель, имя, папка.место, fd); вход != Вход::открыта) {
            ::close(fd);
            папка.fd = -1;
            return вход;
        }
        const struct stat& св = папка.место.сведения;
        if (св.st_uid == ::geteuid() && (св.st_mode & S_IRWXU) != S_IRWXU) ::fchmod(fd, (св.st_mode & 07777) | S_IRWXU);
        return Вход::открыта;
    }

    Вход судить(Папка_монтирования& родитель, const char* имя, Сведения_о_месте& св, int fd) {
        if (перемещенные_.contains({св.сведения.st_dev, св.сведения.st_ino})) return Вход::перемещена;
        switch (границы_.Смонтировано(родитель, имя, св, fd)) {
            case Монтирование::нет: return Вход::открыта;
            case Монтирование::есть: return Вход::смонтирована;
            case Монтирование::неясно: break;
        }
        return Вход::неясно;
    }

    // Reads what the folder holds now, from its start.
    void прочитать(Уровень& у) {
        у.записи.clear();
        у.следующая = 0;
        у.убрано = false;
        const int копия = ::dup(у.папка.fd);
        DIR* папка = копия >= 0 ? ::fdopendir(копия) : nullptr;
        if (!папка) {
            оставить({у.путь, Почему_оставлено::не_удалено, errno, true, true});
            if (копия >= 0) ::close(копия);
            return;
        }
        // The copy shares its offset with the folder's descriptor.
        ::rewinddir(папка);
        while (const dirent* з = ::readdir(папка)) {
            if (std::strcmp(з->d_name, ".") == 0 || std::strcmp(з->d_name, "..") == 0) continue;
            у.записи.emplace_back(з->d_name, з->d_type);
        }
        ::closedir(папка);
    }

    // Goes into the folder `под`, opened in the deepest one; folders far
    // above it are closed (the top never: the caller holds it).
    void спуститься(std::vector<Уровень>& путь_вниз, Уровень под) {
        путь_вниз.push_back(std::move(под));
        if (путь_вниз.size() > ОТКРЫТЫХ_ПАПОК + 1) закрыть(путь_вниз[путь_вниз.size() - 1 - ОТКРЫТЫХ_ПАПОК]);
        прочитать(путь_вниз.back());
    }

    static void закрыть(Уровень& у) {
        if (у.папка.fd >= 0) ::close(у.папка.fd);
        у.папка.fd = -1;
    }

    // The folder `у` stands under its name in the folder `выше` (open).
    static bool стоит(const Папка_монтирования& выше, const Уровень& у) {
        struct stat там {};
        return ::fstatat(выше.fd, у.имя.c_str(), &там, AT_SYMLINK_NOFOLLOW) == 0 &&
               Тот_же(там, у.папка.место.сведения);
    }

    // Every folder on the way down stands where it stood, each in the one
    // above it and the top in the folder above it. Where one does not, it is
    // left (ушла) with everything below it, and false tells that the removal
    // goes on in the folder it stood in (the way down is empty where that is
    // the top: the removal ends).
    bool на_месте(std::vector<Уровень>& путь_вниз) {
        с_проверки_ = 0;
        if (!стоит(*выше_, путь_вниз[0])) {
            ушла(путь_вниз, 0, *выше_);
            return false;
        }
        for (std::size_t i = 1; i < путь_вниз.size(); ++i) {
            if (путь_вниз[i - 1].папка.fd >= 0) {
                if (стоит(путь_вниз[i - 1].папка, путь_вниз[i])) continue;
                ушла(путь_вниз, i, путь_вниз[i - 1].папка);
                return false;
            }
            // The folders closed far above: the way of names from the top to
            // the first open one below them leads to it, through no link and
            // no mount.
            std::size_t открытая = i;
            while (путь_вниз[открытая].папка.fd < 0) ++открытая;
            if (путь_закрытых(путь_вниз, открытая) || !найти_ушедшую(путь_вниз, открытая)) {
                i = открытая;
                continue;
            }
            return false;
        }
        return true;
    }

    // The way of names from the top down to the folder `до` leads to it,
    // resolved by the kernel a stretch at a time.
    bool путь_закрытых(const std::vector<Уровень>& путь_вниз, std::size_t до) {
        int от = путь_вниз[0].папка.fd;
        bool своё = false;
        for (std::size_t i = 1; i <= до;) {
            QByteArray путь = QByteArray::fromStdString(путь_вниз[i].имя);
            std::size_t j = i + 1;
            for (; j <= до && путь.size() + qsizetype(путь_вниз[j].имя.size()) < ДЛИНА_ПУТИ; ++j)
                путь += '/' + QByteArray::fromStdString(путь_вниз[j].имя);
            const int fd = Открыть_без_ссылок(от, путь.constData());
            if (своё) ::close(от);
            if (fd < 0) return false;
            от = fd;
            своё = true;
            struct stat св {};
            if (::fstat(fd, &св) != 0 || !Тот_же(св, путь_вниз[j - 1].папка.место.сведения)) {
                ::close(fd);
                return false;
            }
            i = j;
        }
        if (своё) ::close(от);
        return true;
    }

    // The way of names to the folder `до` does not lead to it: the first
    // folder on it that is not where it stood is found name by name from
    // the top, and left. false where each stands where it stood after all (a
    // move and its undoing between two looks, or no openat2()).
    bool найти_ушедшую(std::vector<Уровень>& путь_вниз, std::size_t до) {
        int своё = -1;  // the folder i - 1 reached by its name where it is closed
        for (std::size_t i = 1; i <= до; ++i) {
            Папка_монтирования родитель = путь_вниз[i - 1].папка;
            if (родитель.fd < 0) родитель.fd = своё;
            int следующее = -1;
            struct stat св {};
            const bool стоит_там =
                стоит(родитель, путь_вниз[i]) &&
                (путь_вниз[i].папка.fd >= 0 ||
                 ((следующее = ::openat(родитель.fd, путь_вниз[i].имя.c_str(), МЕСТО)) >= 0 &&
                  ::fstat(следующее, &св) == 0 && Тот_же(св, путь_вниз[i].папка.место.сведения)));
            if (!стоит_там) {
                if (следующее >= 0) ::close(следующее);
                ушла(путь_вниз, i, родитель);
                if (своё >= 0) ::close(своё);
                return true;
            }
            if (своё >= 0) ::close(своё);
            своё = следующее;
        }
        if (своё >= 0) ::close(своё);
        return false;
    }

    // The folder `у` is not where it stood in `выше` (its folder above): what
    // stands at its name now is judged. A disk or any other mount there makes
    // it a mount point, or a place no source could judge; else it was moved
    // away, and is never entered again should it turn up inside.
    void отметить_ушедшую(const Уровень& у, Папка_монтирования& выше) {
        Почему_оставлено почему = Почему_оставлено::перемещено;
        Сведения_о_месте там;
        if (границы_.Осмотреть(выше.fd, у.имя.c_str(), там) && S_ISDIR(там.сведения.st_mode)) {
            switch (границы_.Смонтировано(выше, у.имя.c_str(), там)) {
                case Монтирование::есть: почему = Почему_оставлено::смонтировано; break;
                case Монтирование::неясно: почему = Почему_оставлено::неясно; break;
                case Монтирование::нет: break;
            }
        }
        if (почему == Почему_оставлено::перемещено)
            перемещенные_.insert({у.папка.место.сведения.st_dev, у.папка.место.сведения.st_ino});
        оставить({у.путь, почему});
    }

    // The folder `i` of the way down is not where it stood in `выше` (its
    // folder above): it is left as what stands at its name tells
    // (отметить_ушедшую). Nothing more in it is removed: the removal goes on
    // in the folder above, opened again where it is closed (the removal ends
    // where it is the top).
    void ушла(std::vector<Уровень>& путь_вниз, std::size_t i, Папка_монтирования& выше) {
        отметить_ушедшую(путь_вниз[i], выше);
        for (std::size_t k = std::max<std::size_t>(i, 1); k < путь_вниз.size(); ++k) закрыть(путь_вниз[k]);
        путь_вниз.resize(i);
        if (i == 0) {
            верх_ушел_ = true;
            return;
        }
        вернуться(путь_вниз);
    }

    // Leaves the deepest folder, done with and checked to stand where it
    // stood, and removes it from the folder above.
    void подняться(std::vector<Уровень>& путь_вниз) {
        Уровень ушедший = std::move(путь_вниз.back());
        путь_вниз.pop_back();
        const std::size_t глубина = путь_вниз.size();
        // The folder above, closed, is opened again through "..", and must be
        // the very folder passed on the way down; else it is reached by names.
        if (Уровень& выше = путь_вниз.back(); выше.папка.fd < 0) {
            const int fd = ::openat(ушедший.папка.fd, "..", КАК);
            struct stat св {};
            if (fd >= 0 && ::fstat(fd, &св) == 0 && Тот_же(св, выше.папка.место.сведения))
                выше.папка.fd = fd;
            else if (fd >= 0)
                ::close(fd);
        }
        закрыть(ушедший);
        вернуться(путь_вниз);
        if (путь_вниз.size() != глубина) return;
        удалить_в(путь_вниз.back(), ушедший.имя, true, ушедший.путь);
    }

    // Opens the deepest folder again where it is closed, by the names of the
    // folders on the way from the nearest open one above, each checked to be
    // the very folder passed on the way down (those between are closed again).
    // The first one that is not where it stood is left (ушла); one that
    // cannot be opened is left with what it holds.
    void вернуться(std::vector<Уровень>& путь_вниз) {
        if (путь_вниз.back().папка.fd >= 0) return;
        std::size_t открытый = путь_вниз.size() - 1;
        while (путь_вниз[открытый].папка.fd < 0) --открытый;  // the top is always open
        for (std::size_t i = открытый + 1; i < путь_вниз.size(); ++i) {
            Уровень& у = путь_вниз[i];
            const int fd = ::openat(путь_вниз[i - 1].папка.fd, у.имя.c_str(), КАК);
            const int номер = errno;
            struct stat св {};
            if (fd < 0 || ::fstat(fd, &св) != 0 || !Тот_же(св, у.папка.место.сведения)) {
                if (fd >= 0) ::close(fd);
                if (fd < 0 && номер != ENOENT && стоит(путь_вниз[i - 1].папка, у)) {
                    оставить({у.путь, Почему_оставлено::не_удалено, номер, true, true});
                    for (std::size_t k = i + 1; k < путь_вниз.size(); ++k) закрыть(путь_вниз[k]);
                    путь_вниз.resize(i);
                } else {
                    ушла(путь_вниз, i, путь_вниз[i - 1].папка);
                }
                return;
            }
            у.папка.fd = fd;
            if (i - 1 > открытый) закрыть(путь_вниз[i - 1]);
        }
    }

    // A thing at `путь` removed: nothing there or below is left any more,
    // but for folders moved away from there (they stand elsewhere now).
    void снять(const QByteArray& путь) {
        auto it = оставленное_.lower_bound(путь);
        while (it != оставленное_.end() && (it->first == путь || it->first.startsWith(путь + '/')))
            it = it->second.почему == Почему_оставлено::перемещено ? std::next(it) : оставленное_.erase(it);
        встреченные_.erase(путь);
    }

    // Something named as left, or met again, stands below `путь`.
    bool есть_внутри(const QByteArray& путь) const {
        const QByteArray начало = путь + '/';
        const auto it = оставленное_.lower_bound(начало);
        if (it != оставленное_.end() && it->first.startsWith(начало)) return true;
        const auto вст = встреченные_.lower_bound(начало);
        return вст != встреченные_.end() && вст->startsWith(начало);
    }

    // `имя` of `папка`, whose removal was refused as busy, judged: a mount
    // point (or a place no source could judge) is named as such.
    bool отметить_точку(Папка_монтирования& папка, const char* имя, const QByteArray& путь) {
        Сведения_о_месте св;
        if (!границы_.Осмотреть(папка.fd, имя, св)) return false;
        const bool вложенная = S_ISDIR(св.сведения.st_mode);
        switch (границы_.Смонтировано(папка, имя, св)) {
            case Монтирование::есть: оставить({путь, Почему_оставлено::смонтировано, 0, вложенная}); return true;
            case Монтирование::неясно: оставить({путь, Почему_оставлено::неясно, 0, вложенная}); return true;
            case Монтирование::нет: return false;
        }
        return false;
    }

    // Removes the entry `имя` (at `полный`) of the folder `папка`, whose
    // path is `где` (null for the folder above the one given, never named):
    // true where it went. What stays is named: a file (or a folder) that
    // something is mounted on as a mount point (EBUSY), or as a place no
    // source can judge; a folder that stays for what is named inside it not
    // at all, whatever its own removal answered; where `папка` is another
    // user's folder that the user may not write into, that folder, once, in
    // place of each thing it keeps; a folder that could not be opened
    // (`не_открыта`: errno; `чужая`: another user's) with what it holds;
    // anything else for the system's reason.
    bool удалить(Папка_монтирования& папка, const QByteArray* где, const std::string& имя, bool вложенная,
                 const QByteArray& полный, int не_открыта = 0, bool чужая = false) {
        if (::unlinkat(папка.fd, имя.c_str(), вложенная ? AT_REMOVEDIR : 0) == 0) {
            снять(полный);
            if (после_удаления_) после_удаления_(полный);
            return true;
        }
        const int номер = errno;
        if (номер == ENOENT) return false;
        if (номер == EBUSY && отметить_точку(папка, имя.c_str(), полный)) return false;
        if (вложенная && есть_внутри(полный)) return false;
        if (номер == EACCES && где && папка.место.сведения.st_uid != ::geteuid()) {
            оставить({*где, Почему_оставлено::чужая_папка, EACCES, true, false});
            return false;
        }
        if (не_открыта != 0) {
            оставить({полный, чужая ? Почему_оставлено::чужая_папка : Почему_оставлено::не_удалено, не_открыта, true,
                      true});
            return false;
        }
        оставить({полный, Почему_оставлено::не_удалено, номер, вложенная});
        return false;
    }

    // The same for an entry of the folder `у` on the way down: one removed
    // changes that folder, and counts towards the next check.
    void удалить_в(Уровень& у, const std::string& имя, bool вложенная, const QByteArray& полный,
                   int не_открыта = 0, bool чужая = false) {
        if (!удалить(у.папка, &у.путь, имя, вложенная, полный, не_открыта, чужая)) return;
        у.убрано = true;
        итог_.удалено_внутри = true;
        ++с_проверки_;
    }

    Границы_монтирования границы_;
    const std::function<void(const QByteArray&)>& после_удаления_;
    Папка_монтирования* выше_ = nullptr;  // the folder above the top
    bool верх_ушел_ = false;              // the top itself was moved away (or mounted over)
    int с_проверки_ = 0;                  // things removed since the last check
    std::set<std::pair<dev_t, ino_t>> перемещенные_;
    std::map<QByteArray, Оставленное, По_пути> оставленное_;
    // Folders moved away met again at another place inside: they stay,
    // unnamed there, and the folders above them stay for them.
    std::set<QByteArray, По_пути> встреченные_;
    Итог_удаления_папки итог_;
};

// What is left of the folder given itself, never entered: `путь`, for `почему`.
Итог_удаления_папки Оставлено(const QByteArray& путь, Почему_оставлено почему, int номер = 0, bool папка = true) {
    Итог_удаления_папки итог;
    итог.оставленное.push_back({путь, почему, номер, папка, true});
    return итог;
}

}  // namespace

bool Путь_раньше(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        // '/' before every other byte: "a/b" before "a b" and "a.b".
        return (x == '/' ? 0 : x) < (y == '/' ? 0 : y);
    }
    return a.size() < b.size();
}

bool Итог_удаления_папки::есть(Почему_оставлено почему) const {
    return std::any_of(оставленное.begin(), оставленное.end(), [&](const Оставленное& о) { return о.почему == почему; });
}

std::vector<QByteArray> Итог_удаления_папки::пути(Почему_оставлено почему) const {
    std::vector<QByteArray> пути;
    for (const Оставленное& о : оставленное)
        if (о.почему == почему) пути.push_back(о.путь);
    return пути;
}

QStringList Итог_удаления_папки::точки_монтирования() const {
    QStringList точки;
    for (const QByteArray& путь : пути(Почему_оставлено::смонтировано)) точки << QFile::decodeName(путь);
    return точки;
}

Итог_удаления_папки Удалить_папку(const QString& путь, const Настройки_удаления& настройки) {
    return Удалить_папку(QFile::encodeName(путь), настройки);
}

Итог_удаления_папки Удалить_папку(const QByteArray& путь_, const Настройки_удаления& настройки) {
    // "<link>/" is the link itself: the folder is taken by its own name in
    // the folder above it, never through what a link there leads to.
    const QByteArray путь = Чистый_путь(путь_);
    Удаление удаление(настройки);
    Место_по_пути место(путь, удаление.границы());
    if (место.номер == ENOENT) return {};
    if (место.номер != 0) return Оставлено(путь, Почему_оставлено::не_удалено, место.номер);
    if (!S_ISDIR(место.место.сведения.st_mode)) return Оставлено(путь, Почему_оставлено::не_удалено, ENOTDIR, false);
    Папка_монтирования верх;
    switch (удаление.войти(место.папка, место.имя.constData(), место.fd, верх)) {
        case Вход::открыта: break;
        // The folder is itself a mount point: it stays as it is, bits too.
        case Вход::смонтирована: return Оставлено(путь, Почему_оставлено::смонтировано);
        case Вход::неясно: return Оставлено(путь, Почему_оставлено::неясно);
        case Вход::чужая: return Оставлено(путь, Почему_оставлено::чужая_папка, EACCES);
        case Вход::перемещена:
        case Вход::ошибка: {
            const int номер = errno;
            if (номер == ENOENT) return {};
            return Оставлено(путь, Почему_оставлено::не_удалено, номер == ELOOP ? ENOTDIR : номер);
        }
    }
    удаление.удалить_всё(место.папка, место.имя.constData(), верх, путь);
    ::close(верх.fd);
    return удаление.итог();
}
