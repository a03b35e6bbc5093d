#include "platform/tree_removal.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/system_error.h"

namespace {

// Folders below the top kept open at once: those further up are closed on
// the way down and opened again on the way back, so that a tree of any depth
// is removed with a bounded number of descriptors.
constexpr std::size_t ОТКРЫТЫХ_ПАПОК = 16;

// How a folder is opened to remove what it holds: never through a link.
constexpr int КАК = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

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

// What is left of the folder given itself: `путь`, for the error `номер`
// (`чужая`: another user's folder the user may not enter), or as a mount point.
Итог_удаления_папки Оставлено(int номер, const QString& путь, bool смонтировано = false, bool чужая = false) {
    Итог_удаления_папки итог;
    итог.номер = номер;
    итог.оставлено = путь;
    итог.смонтировано = смонтировано;
    if (смонтировано)
        итог.смонтированные << путь;
    else
        итог.неудаленные << Неудаленное{путь, номер, чужая, true};
    return итог;
}

// Whether a folder was opened to remove what it holds, and else why not.
enum class Вход {
    открыта,
    смонтирована,  // something is mounted on it
    неясно,        // no source could tell whether something is
    перемещена,    // a folder seen moved away while the removal ran
    чужая,         // another user's folder the user may not enter (EACCES)
    ошибка,        // errno says
};

// Why an entry whose removal failed stays: what the removal knows of what it
// holds.
struct Что_внутри {
    // Something left inside it is named already: it stays for that.
    bool оставлено = false;
    // It is a folder that could not be opened (errno), so all it holds stays.
    int не_открыта = 0;
    // It is a folder of another user's the user may not enter.
    bool чужая = false;
};

// One removal: it stays on the file system and mount of the folder it was
// given, each folder judged against the folder it stands in.
class Удаление {
public:
    Удаление(Источники_монтирования источники, const std::function<void(const QString&)>& после_удаления)
        : границы_(источники), после_удаления_(после_удаления) {}

    Итог_удаления_папки итог;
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
        const int место = ::openat(родитель.fd, имя, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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

    // Removes everything the folder `верх` holds, at `путь` (its descriptor
    // stays the caller's). Each folder is read whole before its folders are
    // entered, and read again while a pass over it removed something and
    // found more.
    void очистить(const Папка_монтирования& верх, const QByteArray& путь) {
        std::vector<Уровень> путь_вниз;
        путь_вниз.push_back({верх, {}, путь, {}, 0, false});
        прочитать(путь_вниз.back());
        while (!путь_вниз.empty()) {
            Уровень& у = путь_вниз.back();
            if (у.следующая == у.записи.size()) {
                if (у.убрано && !у.записи.empty()) {
                    прочитать(у);
                    continue;
                }
                if (путь_вниз.size() == 1) return;
                подняться(путь_вниз);
                continue;
            }
            const auto [имя, тип] = у.записи[у.следующая++];
            const QByteArray полный = у.путь + '/' + QByteArray::fromStdString(имя);
            bool вложенная = тип == DT_DIR;
            if (тип == DT_UNKNOWN) {
                struct stat о {};
                if (::fstatat(у.папка.fd, имя.c_str(), &о, AT_SYMLINK_NOFOLLOW) != 0) {
                    учесть(errno, полный);
                    continue;
                }
                вложенная = S_ISDIR(о.st_mode);
            }
            if (вложенная) {
                Папка_монтирования под;
                switch (const Вход вход = открыть(у.папка, имя.c_str(), под)) {
                    case Вход::открыта:
                        спуститься(путь_вниз, {под, имя, полный, {}, 0, false});
                        continue;
                    // What is mounted there, or may be, stays as it is.
                    case Вход::смонтирована: отметить_монтирование(полный); continue;
                    case Вход::неясно: отметить_неясную(полный); continue;
                    // A folder moved here from its place, met again: left.
                    case Вход::перемещена: отметить_выше(полный); continue;
                    // A folder that cannot be opened goes all the same where
                    // it is empty.
                    case Вход::чужая:
                    case Вход::ошибка: {
                        const Что_внутри внутри{false, errno, вход == Вход::чужая};
                        удалить(у.папка, у.убрано, имя, true, полный, &у, внутри);
                        continue;
                    }
                }
            }
            удалить(у.папка, у.убрано, имя, вложенная, полный, &у, {});
        }
    }

    // Removes the folder `верх`, emptied, from the folder above it, where it
    // still stands there.
    void убрать(Папка_монтирования& выше, const char* имя, const Папка_монтирования& верх, const QByteArray& путь) {
        struct stat там {};
        if (::fstatat(выше.fd, имя, &там, AT_SYMLINK_NOFOLLOW) != 0 || !Тот_же(там, верх.место.сведения)) {
            отметить_перемещение(путь, верх.место.сведения);
            return;
        }
        bool убрано = false;
        удалить(выше, убрано, имя, true, путь, nullptr, {!непустые_.isEmpty()});
    }

    // Something the system would not remove (`номер`); `целиком`: a folder
    // left with all it holds (one that could not be opened or read, or
    // `чужая`, another user's). Each is named once, the first as what is left
    // unless a place is named already.
    void учесть(int номер, const QByteArray& путь, bool целиком = false, bool чужая = false) {
        if (номер == 0 || номер == ENOENT) return;
        отметить_выше(путь);
        const QString место = QFile::decodeName(путь);
        if (!названные_.contains(место)) {
            названные_.insert(место);
            итог.неудаленные << Неудаленное{место, номер, чужая, целиком || чужая};
        }
        if (итог.номер == 0) {
            итог.номер = номер;
            итог.оставлено = место;
        }
    }

    // Something is left at путь: every folder above it stays for it.
    void отметить_выше(const QByteArray& путь) {
        for (qsizetype i = путь.lastIndexOf('/'); i > 0; i = путь.lastIndexOf('/', i - 1)) {
            const QByteArray выше = путь.left(i);
            if (непустые_.contains(выше)) return;
            непустые_.insert(выше);
        }
    }

    // Each thing left is named once: what lies in a folder named as left
    // with what it holds (one that could not be opened, another user's, one
    // moved away) is not named again. Mount points and places no source
    // could judge are always named, for the planner must be told of each.
    void упорядочить() {
        QSet<QString> папки(итог.перемещенные.begin(), итог.перемещенные.end());
        for (const Неудаленное& н : итог.неудаленные)
            if (н.целиком) папки.insert(н.путь);
        const auto в_названной = [&](const QString& путь) {
            for (qsizetype i = путь.lastIndexOf('/'); i > 0; i = путь.lastIndexOf('/', i - 1))
                if (папки.contains(путь.left(i))) return true;
            return false;
        };
        итог.неудаленные.removeIf([&](const Неудаленное& н) { return в_названной(н.путь); });
        // What is left first is one of those still named.
        if (итог.смонтировано || итог.номер == 0) return;
        const auto первое = std::find_if(итог.неудаленные.begin(), итог.неудаленные.end(),
                                         [&](const Неудаленное& н) { return н.путь == итог.оставлено; });
        if (первое != итог.неудаленные.end() || итог.неясные.contains(итог.оставлено) ||
            итог.перемещенные.contains(итог.оставлено))
            return;
        if (!итог.неясные.isEmpty()) {
            итог.номер = ENOTSUP;
            итог.оставлено = итог.неясные.front();
        } else if (!итог.перемещенные.isEmpty()) {
            итог.номер = ESTALE;
            итог.оставлено = итог.перемещенные.front();
        } else if (!итог.неудаленные.isEmpty()) {
            итог.номер = итог.неудаленные.front().номер;
            итог.оставлено = итог.неудаленные.front().путь;
        }
    }

    // A mount point left: each is named once, the first as what is left.
    void отметить_монтирование(const QByteArray& путь) {
        отметить_выше(путь);
        const QString место = QFile::decodeName(путь);
        if (итог.смонтированные.contains(место)) return;
        if (!итог.смонтировано) {
            итог.номер = EXDEV;
            итог.оставлено = место;
            итог.смонтировано = true;
        }
        итог.смонтированные << место;
    }

    // A folder (or a file) left for no source could tell whether something
    // is mounted on it.
    void отметить_неясную(const QByteArray& путь) {
        отметить_выше(путь);
        const QString место = QFile::decodeName(путь);
        if (итог.неясные.contains(место)) return;
        if (итог.номер == 0) {
            итог.номер = ENOTSUP;
            итог.оставлено = место;
        }
        итог.неясные << место;
    }

    // A folder moved away while the removal ran: what it holds is left, and
    // it is never entered again should it turn up inside.
    void отметить_перемещение(const QByteArray& путь, const struct stat& св) {
        перемещенные_.insert({св.st_dev, св.st_ino});
        const QString место = QFile::decodeName(путь);
        if (итог.перемещенные.contains(место)) return;
        if (итог.номер == 0) {
            итог.номер = ESTALE;
            итог.оставлено = место;
        }
        итог.перемещенные << место;
    }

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
            учесть(errno, у.путь, true);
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

    // The folder `у` still stands under its name in the folder `выше`, open,
    // or else reached through ".." of `у`, which must be the very folder
    // passed on the way down.
    static bool на_месте(const Уровень& у, const Уровень& выше) {
        int fd = выше.папка.fd;
        if (fd < 0) {
            fd = ::openat(у.папка.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            struct stat св {};
            if (fd < 0) return false;
            if (::fstat(fd, &св) != 0 || !Тот_же(св, выше.папка.место.сведения)) {
                ::close(fd);
                return false;
            }
        }
        struct stat там {};
        const bool стоит =
            ::fstatat(fd, у.имя.c_str(), &там, AT_SYMLINK_NOFOLLOW) == 0 && Тот_же(там, у.папка.место.сведения);
        if (fd != выше.папка.fd) ::close(fd);
        return стоит;
    }

    // Leaves the deepest folder, done with, and removes it from the folder
    // above. Both must still stand where they stood: a folder moved away
    // meanwhile keeps what it still holds (it is named, and never entered
    // again), and the removal goes on in the folder it stood in. The top is
    // checked at the end (убрать).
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
        Уровень& выше = путь_вниз.back();
        if (!на_месте(ушедший, выше)) {
            отметить_перемещение(ушедший.путь, ушедший.папка.место.сведения);
            return;
        }
        if (глубина > 1 && !на_месте(выше, путь_вниз[глубина - 2])) {
            отметить_перемещение(выше.путь, выше.папка.место.сведения);
            закрыть(выше);
            путь_вниз.pop_back();
            вернуться(путь_вниз);
            return;
        }
        удалить(выше.папка, выше.убрано, ушедший.имя, true, ушедший.путь, &выше,
                {непустые_.contains(ушедший.путь)});
    }

    // Opens the deepest folder again where it is closed, by the names of the
    // folders on the way from the nearest open one above, each checked to be
    // the very folder passed on the way down (those between are closed again).
    // The first one that is gone from its place or is another folder now was
    // moved: it is named, and the removal goes on in the folder it stood in;
    // one that cannot be opened is left with what it holds.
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
                if (fd < 0 && номер != ENOENT)
                    учесть(номер, у.путь, true);
                else
                    отметить_перемещение(у.путь, у.папка.место.сведения);
                путь_вниз.resize(i);
                return;
            }
            у.папка.fd = fd;
            if (i - 1 > открытый) закрыть(путь_вниз[i - 1]);
        }
    }

    // Removes the entry `имя` of the folder `папка` (`у`, null for the folder
    // above the one given); a file (or a folder) that something is mounted on
    // stays, as a mount point (EBUSY), and so does one of which no source can
    // tell. What stays is named as `внутри` tells: a folder that stays for
    // what is named inside it is not named itself, one that could not be
    // opened is named for that, and where the folder `у` is another user's
    // that the user may not write into, that folder is named, once, in place
    // of each thing it keeps.
    void удалить(Папка_монтирования& папка, bool& убрано, const std::string& имя, bool вложенная,
                 const QByteArray& полный, const Уровень* у, const Что_внутри& внутри) {
        if (::unlinkat(папка.fd, имя.c_str(), вложенная ? AT_REMOVEDIR : 0) == 0) {
            убрано = true;
            итог.удалено_внутри = true;
            if (после_удаления_) после_удаления_(QFile::decodeName(полный));
            return;
        }
        const int номер = errno;
        if (номер == EBUSY) {
            Сведения_о_месте св;
            if (границы_.Осмотреть(папка.fd, имя.c_str(), св)) {
                switch (границы_.Смонтировано(папка, имя.c_str(), св)) {
                    case Монтирование::есть: отметить_монтирование(полный); return;
                    case Монтирование::неясно: отметить_неясную(полный); return;
                    case Монтирование::нет: break;
                }
            }
        }
        if (номер == EACCES && у && у->папка.место.сведения.st_uid != ::geteuid()) {
            учесть(EACCES, у->путь, true, true);
            return;
        }
        if (внутри.не_открыта != 0) {
            учесть(внутри.не_открыта, полный, true, внутри.чужая);
            return;
        }
        if ((номер == ENOTEMPTY || номер == EEXIST) && внутри.оставлено) return;
        учесть(номер, полный);
    }

    Границы_монтирования границы_;
    const std::function<void(const QString&)>& после_удаления_;
    std::set<std::pair<dev_t, ino_t>> перемещенные_;
    // Every path named in `итог.неудаленные`.
    QSet<QString> названные_;
    // Every folder something left stands in, however deep.
    QSet<QByteArray> непустые_;
};

}  // namespace

Итог_удаления_папки Удалить_папку(const QString& путь_, Источники_монтирования источники,
                                  const std::function<void(const QString&)>& после_удаления) {
    // "<link>/" is the link itself: the folder is taken by its own name in
    // the folder above it, never through what a link there leads to.
    const QString путь = QDir::cleanPath(путь_);
    const QByteArray полный = QFile::encodeName(путь);
    Удаление удаление(источники, после_удаления);
    Место_по_пути место(путь, удаление.границы());
    if (место.номер == ENOENT) return {};
    if (место.номер != 0) return Оставлено(место.номер, путь);
    if (!S_ISDIR(место.место.сведения.st_mode)) return Оставлено(ENOTDIR, путь);
    Папка_монтирования верх;
    switch (удаление.войти(место.папка, место.имя.constData(), место.fd, верх)) {
        case Вход::открыта: break;
        // The folder is itself a mount point: it stays as it is, bits too.
        case Вход::смонтирована: return Оставлено(EXDEV, путь, true);
        case Вход::неясно: удаление.отметить_неясную(полный); return удаление.итог;
        case Вход::чужая: return Оставлено(EACCES, путь, false, true);
        case Вход::перемещена:
        case Вход::ошибка: {
            const int номер = errno;
            if (номер == ENOENT) return {};
            return Оставлено(номер == ELOOP ? ENOTDIR : номер, путь);
        }
    }
    удаление.очистить(верх, полный);
    удаление.убрать(место.папка, место.имя.constData(), верх, полный);
    ::close(верх.fd);
    удаление.упорядочить();
    return удаление.итог;
}
