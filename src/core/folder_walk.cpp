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
    Обход(const std::function<bool(const Запись_обхода&)>& посетить, const QSet<QByteArray>& свои_папки,
          Источники_монтирования источники)
        : посетить_(посетить), свои_папки_(свои_папки), границы_(источники) {}

    // Lists the folder `п` (its descriptor taken over) at `путь`.
    void папка(Папка_монтирования п, const QByteArray& путь, const QString& относительный, int глубина) {
        std::unique_ptr<DIR, int (*)(DIR*)> каталог(::fdopendir(п.fd), &::closedir);
        if (!каталог) {
            const int номер = errno;
            ::close(п.fd);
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
            з.папка_fd = п.fd;
            // One statx tells what the entry is and on which mount it lies.
            Сведения_о_месте место;
            if (!границы_.Осмотреть(п.fd, d->d_name, место)) {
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
            // Something mounted on the entry (a folder or a file) is passed
            // over: what is there is another disk's, not the folder's. What
            // cannot be told is read.
            const Монтирование монтирование = границы_.Смонтировано(п, d->d_name, место);
            з.сведения = место.сведения;
            // The caller's own folder is read wherever it is mounted.
            const bool своя = глубина == 0 && з.папка() && свои_папки_.contains(з.имя);
            if (монтирование == Монтирование::есть && !своя) {
                непрочитанные.push_back({QFile::decodeName(з.путь), EXDEV, !з.папка(), true});
                continue;
            }
            if (монтирование == Монтирование::есть) назвать_свою(з.путь);
            const bool войти = посетить_(з);
            if (!войти || !з.папка()) continue;
            if (глубина + 1 >= НАИБОЛЬШАЯ_ГЛУБИНА) {
                непрочитанные.push_back({QFile::decodeName(з.путь), ELOOP});
                continue;
            }
            // O_NOFOLLOW: a folder made a link since it was looked at is not entered.
            Папка_монтирования вложенная;
            const int fd = ::openat(п.fd, d->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0 || !границы_.Принять_папку(fd, вложенная)) {
                const int номер = errno;
                if (fd >= 0) ::close(fd);
                if (номер != ENOENT) непрочитанные.push_back({QFile::decodeName(з.путь), номер});
                continue;
            }
            // The folder opened must be the very entry judged, on the same
            // mount: else what is there now is judged, so that a disk mounted
            // since it was looked at is not entered either.
            Монтирование теперь = монтирование;
            if (Тождество(вложенная.место.сведения) != Тождество(место.сведения) || !вложенная.место.монтирование ||
                !место.монтирование)
                теперь = границы_.Смонтировано(п, d->d_name, вложенная.место, fd);
            else if (*вложенная.место.монтирование != *место.монтирование)
                теперь = Монтирование::есть;
            if (теперь == Монтирование::есть && !своя) {
                ::close(fd);
                непрочитанные.push_back({QFile::decodeName(з.путь), EXDEV, false, true});
                continue;
            }
            if (теперь == Монтирование::есть && монтирование != Монтирование::есть) назвать_свою(з.путь);
            папка(вложенная, з.путь, з.относительный, глубина + 1);
        }
    }

    std::vector<Непрочитанная_папка> непрочитанные;
    Границы_монтирования& границы() { return границы_; }

private:
    // The caller's own folder read though a disk is mounted on it.
    void назвать_свою(const QByteArray& путь) { непрочитанные.push_back({QFile::decodeName(путь), 0, false, false, true}); }

    const std::function<bool(const Запись_обхода&)>& посетить_;
    const QSet<QByteArray>& свои_папки_;
    Границы_монтирования границы_;
};

}  // namespace

std::vector<Непрочитанная_папка> Обойти_папку(const QString& папка,
                                              const std::function<bool(const Запись_обхода&)>& посетить,
                                              const QSet<QByteArray>& свои_папки, Источники_монтирования источники) {
    const QByteArray путь = QFile::encodeName(QDir::cleanPath(папка));
    Обход обход(посетить, свои_папки, источники);
    const int fd = ::open(путь.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Папка_монтирования верх;
    if (fd < 0 || !обход.границы().Принять_папку(fd, верх)) {
        обход.непрочитанные.push_back({QFile::decodeName(путь), errno});
        if (fd >= 0) ::close(fd);
    } else
        обход.папка(верх, путь, QString(), 0);
    return std::move(обход.непрочитанные);
}

std::string Текст_непрочитанной_папки(const Непрочитанная_папка& п) {
    return std::string(п.файл ? "Файл не читается: " : "Папка не читается: ") + QDir::toNativeSeparators(п.путь).toStdString() + " (" +
           (п.смонтирована ? std::string(ПРИЧИНА_СМОНТИРОВАННОЙ) : Причина_системной_ошибки(п.номер)) + ")";
}

namespace {
// The length of the valid UTF-8 sequence at p (n bytes left); 0 when none starts there.
int Длина_последовательности(const unsigned char* p, qsizetype n) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    int длина = 0;
    unsigned char нижняя = 0x80, верхняя = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        длина = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        длина = 3;
        if (c == 0xE0) нижняя = 0xA0;
        if (c == 0xED) верхняя = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        длина = 4;
        if (c == 0xF0) нижняя = 0x90;
        if (c == 0xF4) верхняя = 0x8F;
    } else
        return 0;
    if (n < длина) return 0;
    if (p[1] < нижняя || p[1] > верхняя) return 0;
    for (int i = 2; i < длина; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return длина;
}

// The valid UTF-8 sequence at p (длина bytes) is a control character (C0,
// DEL, C1) or a line or paragraph separator: shown as it is, it would break
// the line or vanish.
bool Управляющий(const unsigned char* p, int длина) {
    if (длина == 1) return p[0] < 0x20 || p[0] == 0x7F;
    if (длина == 2) return p[0] == 0xC2 && p[1] < 0xA0;
    return длина == 3 && p[0] == 0xE2 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9);
}
}  // namespace

std::string Читаемое_имя(const QByteArray& байты) {
    std::string имя;
    const auto* p = reinterpret_cast<const unsigned char*>(байты.constData());
    const qsizetype n = байты.size();
    const auto байтами = [&](qsizetype с, int сколько) {
        static const char цифры[] = "0123456789ABCDEF";
        for (qsizetype i = с; i < с + сколько; ++i) {
            имя += "\\x";
            имя += цифры[p[i] >> 4];
            имя += цифры[p[i] & 15];
        }
    };
    for (qsizetype i = 0; i < n;) {
        const int длина = Длина_последовательности(p + i, n - i);
        if (длина == 0) {
            байтами(i++, 1);
        } else if (p[i] == '\\') {
            имя += "\\\\";
            ++i;
        } else if (p[i] == '\n') {
            имя += "\\n";
            ++i;
        } else if (Управляющий(p + i, длина)) {
            байтами(i, длина);
            i += длина;
        } else {
            имя.append(reinterpret_cast<const char*>(p + i), static_cast<std::size_t>(длина));
            i += длина;
        }
    }
    return имя;
}

bool Имя_в_UTF8(const QByteArray& байты) {
    const auto* p = reinterpret_cast<const unsigned char*>(байты.constData());
    for (qsizetype i = 0; i < байты.size();) {
        const int длина = Длина_последовательности(p + i, байты.size() - i);
        if (длина == 0) return false;
        i += длина;
    }
    return true;
}
