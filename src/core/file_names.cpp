/*
 * Works on names through the system's own calls, every path turned to bytes with
 * QFile::encodeName. One helper tries основа, основа-2, основа-3 … through a callback and backs
 * both the no-replace rename and the second-name link. Освободить_имя unlinks a file, link or
 * special entry and sets a folder aside through Отложить_с_датой, which joins Имя_с_датой to that
 * rename; Имя_отложенного recognizes the names this gives. The random-name file maker and its
 * lister share one character table.
 */
#include "core/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/date.h"

bool Есть_на_диске(const QString& путь) {
    struct stat св {};
    return ::lstat(QFile::encodeName(путь).constData(), &св) == 0;
}

namespace {
// Gives what stands at путь the name основа, or основа-2, основа-3 … while
// `дать_имя` (0 or the system's error number) finds the name taken (EEXIST);
// at most `имен` names are tried. The new name; nullopt (errno set) when
// another error stopped it.
std::optional<QString> под_свободным_именем(const QString& основа, int имен,
                                            const std::function<int(const QByteArray& новое)>& дать_имя) {
    for (int n = 1; n <= имен; ++n) {
        const QString новый = n == 1 ? основа : основа + "-" + QString::number(n);
        const int номер = дать_имя(QFile::encodeName(новый));
        if (номер == 0) return новый;
        // Kept in errno so the caller sees the last refusal; when every name is taken the result
        // is nullopt with errno EEXIST.
        errno = номер;
        if (номер != EEXIST) return std::nullopt;
    }
    // Reached when all имен names are taken, or at once when имен is 0 or less, which leaves errno
    // as it was.
    return std::nullopt;
}
}  // namespace

std::optional<QString> Переименовать_в_свободное_имя(const QString& путь, const QString& основа, int имен) {
    const QByteArray старое = QFile::encodeName(путь);
    return под_свободным_именем(основа, имен, [&](const QByteArray& новое) {
        if (::renameat2(AT_FDCWD, старое.constData(), AT_FDCWD, новое.constData(), RENAME_NOREPLACE) == 0) return 0;
        // EINVAL or ENOSYS mean the flag itself is refused; EEXIST or any other error is handed
        // back to end or go on with the search.
        if (errno != EINVAL && errno != ENOSYS) return errno;
        // A file system without the no-replace rename: the name is checked first.
        if (Есть_на_диске(QFile::decodeName(новое))) return EEXIST;
        return std::rename(старое.constData(), новое.constData()) == 0 ? 0 : errno;
    });
}

bool Имя_отложенного(const QString& имя) {
    const QString поврежден = QStringLiteral(".поврежден-");
    auto цифры = [](QStringView v) {
        return !v.isEmpty() && std::all_of(v.begin(), v.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    };
    // Without the "-N" of a taken name.
    auto без_номера = [&](QStringView v) {
        const qsizetype черта = v.lastIndexOf('-');
        // Only an all-digit tail after a dash that is not the first character is cut: "x-12" gives
        // "x", while "-12" and "x-1a" stay as they are.
        return черта > 0 && цифры(v.mid(черта + 1)) ? v.left(черта) : v;
    };
    // A dot at position 0 is not taken as the start of a date. Only the digit and dash positions
    // are checked, not the ranges of month or day.
    const qsizetype точка = имя.lastIndexOf('.');
    if (точка > 0) {
        const QStringView дата = QStringView(имя).mid(точка + 1);
        for (QStringView д : {дата, без_номера(дата)})
            if (д.size() == 10 && д[4] == '-' && д[7] == '-' && цифры(д.left(4)) && цифры(д.mid(5, 2)) &&
                цифры(д.mid(8, 2)))
                return true;
    }
    // The marker must have something before it; a name beginning with it is not one of these.
    const qsizetype отметка = имя.lastIndexOf(поврежден);
    if (отметка <= 0) return false;
    const QStringView время = QStringView(имя).mid(отметка + поврежден.size());
    // Trace: "f.поврежден-12345678-123456-2" gives "12345678-123456-2", 17 characters; without
    // "-2" it is 15 with its dash at index 8, so it matches.
    for (QStringView в : {время, без_номера(время)})
        if (в.size() == 15 && в[8] == '-' && цифры(в.left(8)) && цифры(в.mid(9))) return true;
    return false;
}

Освобождение_имени Освободить_имя(const QString& путь, bool отложить_особые) {
    Освобождение_имени итог;
    const QByteArray имя = QFile::encodeName(путь);
    struct stat св {};
    if (::lstat(имя.constData(), &св) != 0) {
        // A name that does not exist is already free: номер stays 0 and nothing is set aside.
        if (errno != ENOENT) итог.номер = errno;
        return итог;
    }
    итог.папка = S_ISDIR(св.st_mode);
    // A FIFO, device or socket; a link, even one to a folder, is unlinked as a file is.
    const bool особый = !итог.папка && !S_ISREG(св.st_mode) && !S_ISLNK(св.st_mode);
    if (итог.папка || (особый && отложить_особые)) {
        // папка stays true even when setting the folder aside fails and номер holds the error.
        итог.отложено = Отложить_с_датой(путь);
        if (!итог.отложено) итог.номер = errno;
        return итог;
    }
    // An entry gone since the lstat counts as freed.
    if (::unlink(имя.constData()) != 0 && errno != ENOENT) итог.номер = errno;
    return итог;
}

QString Имя_с_датой(const QString& путь) {
    const platform::Date сегодня = platform::today();
    // Padded with zeros: month 5 and day 3 become "05" and "03", so the suffix always has the ten
    // characters Имя_отложенного checks for.
    return путь + QString(".%1-%2-%3")
                      .arg(сегодня.year, 4, 10, QChar('0'))
                      .arg(сегодня.month, 2, 10, QChar('0'))
                      .arg(сегодня.day, 2, 10, QChar('0'));
}

std::optional<QString> Отложить_с_датой(const QString& путь) {
    return Переименовать_в_свободное_имя(путь, Имя_с_датой(путь));
}

bool Переименовать(const QString& откуда, const QString& куда) {
    return std::rename(QFile::encodeName(откуда).constData(), QFile::encodeName(куда).constData()) == 0;
}

bool Обменять_имена(const QString& первое, const QString& второе) {
    return ::renameat2(AT_FDCWD, QFile::encodeName(первое).constData(), AT_FDCWD, QFile::encodeName(второе).constData(),
                       RENAME_EXCHANGE) == 0;
}

bool Папка_на_месте(const QString& путь) {
    struct stat св {};
    return ::lstat(QFile::encodeName(путь).constData(), &св) == 0 && S_ISDIR(св.st_mode);
}

int Создать_папки(const QString& путь, QString& где) {
    const QString полный = QDir::cleanPath(QFileInfo(путь).absoluteFilePath());
    for (qsizetype i = 1; i <= полный.size(); ++i) {
        if (i < полный.size() && полный[i] != '/') continue;
        // EEXIST is accepted whatever stands there: a file on the way makes the next mkdir below
        // it fail with ENOTDIR, and one at the last name is caught by the stat after the loop.
        // Trace for "/a/b": i stops at 2 and 4, so "/a" and then "/a/b" are made.
        const QString папка = полный.left(i);
        // errno is the system's own: QDir::mkpath would lose it.
        if (::mkdir(QFile::encodeName(папка).constData(), 0777) == 0 || errno == EEXIST) continue;
        где = папка;
        return errno;
    }
    struct stat св {};
    // stat follows a link, so a link to a folder at the last name counts as done.
    const int номер = ::stat(QFile::encodeName(полный).constData(), &св) != 0 ? errno
                      : S_ISDIR(св.st_mode)                                   ? 0
                                                                              : ENOTDIR;
    if (номер != 0) где = полный;
    return номер;
}

std::optional<QString> Связать_с_датой(const QString& путь) {
    const QByteArray старое = QFile::encodeName(путь);
    // No limit on the names tried; a folder cannot be hard-linked, so its first try fails with an
    // error other than EEXIST and ends the search.
    return под_свободным_именем(Имя_с_датой(путь), std::numeric_limits<int>::max(), [&](const QByteArray& новое) {
        // No AT_SYMLINK_FOLLOW: a link gets a second name itself.
        return ::linkat(AT_FDCWD, старое.constData(), AT_FDCWD, новое.constData(), 0) == 0 ? 0 : errno;
    });
}

namespace {
// The letters and digits a name of its own is made of.
constexpr char ЗНАКИ_СЛУЧАЙНОГО_ИМЕНИ[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
}  // namespace

std::pair<QString, int> Создать_файл_под_случайным_именем(const QString& основа, int знаков) {
    const auto& ЗНАКИ = ЗНАКИ_СЛУЧАЙНОГО_ИМЕНИ;
    std::random_device случай;
    // sizeof counts the 62 characters and the closing NUL, so the range 0 to 61 never picks the
    // NUL.
    std::uniform_int_distribution<int> знак(0, static_cast<int>(sizeof ЗНАКИ) - 2);
    QString путь;
    // After 100 taken names the last path tried is returned with -1 and errno EEXIST from its
    // open.
    for (int попытка = 0; попытка < 100; ++попытка) {
        путь = основа;
        for (int i = 0; i < знаков; ++i) путь += QLatin1Char(ЗНАКИ[знак(случай)]);
        const int fd =
            ::open(QFile::encodeName(путь).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // The descriptor belongs to the caller; any error other than a taken name ends the tries
        // at once.
        if (fd >= 0 || errno != EEXIST) return {путь, fd};
    }
    return {путь, -1};
}

QStringList Имена_под_случайным_именем(const QString& файл, const QString& приставка, int знаков) {
    const QFileInfo сведения(файл);
    const QString начало = сведения.fileName() + приставка;
    const QDir папка(сведения.absolutePath());
    QStringList найдены;
    for (const QString& имя :
         папка.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!имя.startsWith(начало) || имя.size() != начало.size() + знаков) continue;
        const QStringView хвост = QStringView(имя).mid(начало.size());
        if (std::all_of(хвост.begin(), хвост.end(), [](QChar c) {
                // The zero check is needed because strchr finds the table's terminator for a zero
                // character; codes of 128 and above are refused before the narrowing cast.
                return c.unicode() < 128 && c.unicode() != 0 &&
                       std::strchr(ЗНАКИ_СЛУЧАЙНОГО_ИМЕНИ, static_cast<char>(c.unicode())) != nullptr;
            }))
            найдены.push_back(папка.filePath(имя));
    }
    return найдены;
}
