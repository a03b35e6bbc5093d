#include "core/folder_walk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "platform/system_error.h"

namespace {

// Far more than the data folder's own depth (group folder, then files).
constexpr int НАИБОЛЬШАЯ_ГЛУБИНА = 32;

class Обход {
public:
    Обход(const std::function<bool(const Запись_обхода&)>& посетить) : посетить_(посетить) {}

    // Lists the folder opened as fd (taken over) at `путь`.
    void папка(int fd, const QByteArray& путь, const QString& относительный, int глубина) {
        std::unique_ptr<DIR, int (*)(DIR*)> каталог(::fdopendir(fd), &::closedir);
        if (!каталог) {
            const int номер = errno;
            ::close(fd);
            непрочитанные.push_back({QFile::decodeName(путь), номер});
            return;
        }
        for (;;) {
            errno = 0;
            const dirent* d = ::readdir(каталог.get());
            if (!d) {
                if (errno != 0) непрочитанные.push_back({QFile::decodeName(путь), errno});
                return;
            }
            if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
            Запись_обхода з;
            з.имя = QByteArray(d->d_name);
            з.путь = путь + '/' + з.имя;
            const QString имя = QFile::decodeName(з.имя);
            з.относительный = относительный.isEmpty() ? имя : относительный + '/' + имя;
            з.глубина = глубина;
            з.папка_fd = ::dirfd(каталог.get());
            if (::fstatat(::dirfd(каталог.get()), d->d_name, &з.сведения, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT) continue;
                // A folder that can be listed but not entered: none of its
                // entries can be looked at, and the folder is what is named.
                if (errno == EACCES || errno == EPERM) {
                    непрочитанные.push_back({QFile::decodeName(путь), errno});
                    return;
                }
                непрочитанные.push_back({QFile::decodeName(з.путь), errno, d->d_type != DT_DIR});
                continue;
            }
            const bool войти = посетить_(з);
            if (!войти || !з.папка()) continue;
            if (глубина + 1 >= НАИБОЛЬШАЯ_ГЛУБИНА) {
                непрочитанные.push_back({QFile::decodeName(з.путь), ELOOP});
                continue;
            }
            // O_NOFOLLOW: a folder made a link since it was looked at is not entered.
            const int вложенная =
                ::openat(::dirfd(каталог.get()), d->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (вложенная < 0) {
                if (errno != ENOENT) непрочитанные.push_back({QFile::decodeName(з.путь), errno});
                continue;
            }
            папка(вложенная, з.путь, з.относительный, глубина + 1);
        }
    }

    std::vector<Непрочитанная_папка> непрочитанные;

private:
    const std::function<bool(const Запись_обхода&)>& посетить_;
};

}  // namespace

std::vector<Непрочитанная_папка> Обойти_папку(const QString& папка,
                                              const std::function<bool(const Запись_обхода&)>& посетить) {
    const QByteArray путь = QFile::encodeName(QDir::cleanPath(папка));
    Обход обход(посетить);
    const int fd = ::open(путь.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        обход.непрочитанные.push_back({QFile::decodeName(путь), errno});
    else
        обход.папка(fd, путь, QString(), 0);
    return std::move(обход.непрочитанные);
}

std::string Текст_непрочитанной_папки(const Непрочитанная_папка& п) {
    return std::string(п.файл ? "Файл не читается: " : "Папка не читается: ") + QDir::toNativeSeparators(п.путь).toStdString() + " (" +
           Причина_системной_ошибки(п.номер) + ")";
}
