#include "core/backup/write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/entries.h"
#include "core/backup/folder_check.h"
#include "core/backup/write_leftovers.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/folder_walk.h"
#include "core/support_record.h"
#include "platform/file_io.h"
#include "platform/system_error.h"
#include "platform/tree_removal.h"
#include "platform/zip_archive.h"

namespace {

// Deflate's level: level 9 takes twice as long for 0.5 % fewer bytes; levels
// 1..3 take half as long but make an archive of the month records half again
// as large (archive_bench).
constexpr int УРОВЕНЬ_СЖАТИЯ = 6;

// What of the data folder goes into the archive: a folder or a regular file,
// below the folder ("/" ends a folder), with what the walk saw of it.
struct Элемент_архива {
    QString путь;
    struct stat сведения {};
};

// What was left out: its path below the data folder by its bytes, as the
// planner reads it, and why.
struct Не_вошедшее {
    QByteArray байты;
    std::string имя;
    std::string почему;
};

struct Содержимое_для_архива {
    std::vector<Элемент_архива> элементы;  // a folder before what it holds
    std::vector<Не_вошедшее> не_вошли;
    // Where another disk or another mount stands in the data folder: none of
    // it is the folder's, and none of it goes in.
    std::vector<std::string> смонтированные;
    std::optional<std::string> отказ;      // the first thing that refuses the archive
    // The support file's bytes, read once before the walk (nullopt: there is
    // no regular file at its name), its size and its status on the disk.
    std::optional<QByteArray> поддержка;
    std::size_t размер_поддержки = 0;
    struct stat сведения_поддержки {};
    // The program's own folders (its groups' and the five-two module's),
    // which the walks read wherever they are mounted (Свои_папки_данных), and
    // those of them that stood on a disk of their own.
    QSet<QByteArray> свои_папки;
    std::vector<QString> свои_на_диске;
};

// A name of the path (below the data folder) is one the program gives what
// it keeps aside: nothing there is read as data.
bool Под_отложенным_именем(const QString& путь) {
    const QStringList части = путь.split('/', Qt::SkipEmptyParts);
    return std::any_of(части.begin(), части.end(), [](const QString& часть) { return Имя_отложенного(часть); });
}

// What cannot go in is left out and named when it lies at or under a name the
// program keeps things aside under, and refuses the archive anywhere else.
void Не_вошел_или_отказ(Содержимое_для_архива& с, const QString& путь, const std::string& почему,
                        std::string отказ) {
    if (Под_отложенным_именем(путь))
        с.не_вошли.push_back({QFile::encodeName(путь), путь.toStdString(), почему});
    else if (!с.отказ)
        с.отказ = std::move(отказ);
}

// Reads the support file, then walks the data folder once to list it, never
// through a link, reading the program's own folders its support file names
// wherever they are mounted and nothing else mounted. What cannot go in (a link, a special file, a folder that
// cannot be listed) is left out or refuses the archive (Не_вошел_или_отказ);
// so do the restore's own checks of an entry that a file of the folder would
// fail, but a file the restore would take back damaged goes in as it is. A
// name that is not UTF-8 is left out and named, whatever it is.
Содержимое_для_архива Содержимое_папки(const QString& папка, const Проверка_файлов_модуля& модуль) {
    Содержимое_для_архива с;
    const qsizetype начало = QFile::encodeName(папка).size() + 1;
    // The support file first: the folders of its groups are read wherever
    // they are mounted, and the check of every other file needs its list.
    // What is no regular file at its name is the walk's to tell.
    {
        const Прочтенная_поддержка п = Прочитать_поддержку(папка);
        if (п.папка_не_открылась) {
            с.отказ = "папка данных " + QDir::toNativeSeparators(папка).toStdString() +
                      " не читается: " + Причина_системной_ошибки(п.номер);
            return с;
        }
        if (п.байты) {
            с.поддержка = п.байты;
            с.размер_поддержки = п.больше ? static_cast<std::size_t>(п.сведения.st_size)
                                          : static_cast<std::size_t>(п.байты->size());
            с.сведения_поддержки = п.сведения;
        } else if (п.номер != ENOENT && п.номер != ELOOP && п.номер != EINVAL) {
            с.отказ = std::string("файл ") + ФАЙЛ_ПОДДЕРЖКИ + " в папке данных не читается: " +
                      Причина_системной_ошибки(п.номер);
            return с;
        }
        с.свои_папки = Свои_папки_данных(п);
    }
    const auto непрочитанные = Обойти_папку(папка, [&](const Запись_обхода& з) {
        if (!Имя_в_UTF8(з.имя)) {
            с.не_вошли.push_back({з.путь.mid(начало), Читаемое_имя(з.путь.mid(начало)), "имя не в кодировке UTF-8"});
            return false;
        }
        const std::string имя = з.относительный.toStdString();
        if (з.папка()) {
            с.элементы.push_back({з.относительный + "/", з.сведения});
            return true;
        }
        if (з.ссылка()) {
            Не_вошел_или_отказ(с, з.относительный, "ссылка",
                               "в папке данных есть ссылка " + имя + " (на " +
                                   QFileInfo(QFile::decodeName(з.путь)).symLinkTarget().toStdString() +
                                   "): программа не берет данные по ссылкам, и архив без того, на что она ведет, был "
                                   "бы неполным. Замените ссылку тем, на что она ведет, или уберите ее из папки данных");
            return false;
        }
        if (!з.файл()) {
            const std::string вид = Вид_особого_файла(з.сведения.st_mode & S_IFMT);
            Не_вошел_или_отказ(с, з.относительный, вид,
                               "файл " + имя + " в папке данных не читается: это " + вид + ", а не файл");
            return false;
        }
        if (з.глубина == 0 && з.относительный == ФАЙЛ_ПОДДЕРЖКИ) {
            // The file read before the walk, as it was read.
            if (!с.поддержка || з.сведения.st_dev != с.сведения_поддержки.st_dev ||
                з.сведения.st_ino != с.сведения_поддержки.st_ino) {
                if (!с.отказ)
                    с.отказ = "файл " + имя + " в папке данных изменен во время архивирования; повторите архивирование";
                return false;
            }
            с.элементы.push_back({з.относительный, с.сведения_поддержки});
            return false;
        }
        с.элементы.push_back({з.относительный, з.сведения});
        return false;
    }, с.свои_папки);
    for (const Непрочитанная_папка& н : непрочитанные) {
        const QString путь = QDir(папка).relativeFilePath(н.путь);
        // An own folder on a disk of its own was read whole, as any other.
        if (н.свой_диск) {
            с.свои_на_диске.push_back(путь);
            continue;
        }
        // Another disk or another folder mounted in the data folder is none
        // of its data: the archive is made without it, and the planner hears
        // where it is.
        if (н.смонтирована) {
            с.смонтированные.push_back(путь.toStdString());
            continue;
        }
        const std::string причина = Причина_системной_ошибки(н.номер);
        if (путь == "." || путь.isEmpty()) {
            с.отказ = "папка данных " + QDir::toNativeSeparators(н.путь).toStdString() + " не читается: " + причина;
            continue;
        }
        // A folder that could not be listed goes in as nothing, not as an empty folder.
        std::erase_if(с.элементы, [&](const Элемент_архива& э) { return э.путь == путь + "/"; });
        Не_вошел_или_отказ(с, путь, "папка не читается: " + причина,
                           "папка " + путь.toStdString() + " в папке данных не читается: " + причина);
    }
    // A support file the walk did not take (one mounted at its name) is none of the folder's.
    if (std::none_of(с.элементы.begin(), с.элементы.end(),
                     [](const Элемент_архива& э) { return э.путь == ФАЙЛ_ПОДДЕРЖКИ; }))
        с.поддержка.reset();
    std::sort(с.элементы.begin(), с.элементы.end(),
              [](const Элемент_архива& a, const Элемент_архива& b) { return a.путь < b.путь; });
    if (с.отказ) return с;

    // The restore's checks of an entry.
    const QString основа = QString(ЛАБОРАТОРИЯ) + "/" + ПАПКА_ПРОГРАММЫ + "/";
    Проверка_записей проверка("в папке данных", модуль);
    if (auto отказ = проверка.Учесть_число(static_cast<std::uint64_t>(с.элементы.size()) + 2)) {
        с.отказ = отказ;
        return с;
    }
    std::vector<Элемент_архива> годные;
    for (auto& э : с.элементы) {
        const std::string имя = э.путь.toStdString();
        if (Путь_записи_в_папке_данных((основа + э.путь).toStdString()) != имя) {
            с.не_вошли.push_back({QFile::encodeName(э.путь), имя, "такое имя восстановление не принимает"});
            continue;
        }
        const unsigned тип = э.сведения.st_mode & S_IFMT;
        const auto размер = static_cast<std::uint64_t>(э.сведения.st_size);
        // A file larger than the program ever writes there is no data of the
        // program's: the restore would refuse the archive for it.
        const std::uint64_t предел = Предел_размера_записи(имя, модуль);
        if (тип == S_IFREG && размер > предел) {
            с.не_вошли.push_back({QFile::encodeName(э.путь), имя,
                                  Размер_текстом(размер) + ", а программа записывает туда не более " +
                                      Размер_текстом(предел)});
            continue;
        }
        if (auto отказ = проверка.Учесть(имя, имя, тип, тип == S_IFREG ? std::optional<std::uint64_t>(размер)
                                                                          : std::nullopt)) {
            с.отказ = отказ;
            return с;
        }
        годные.push_back(std::move(э));
    }
    с.элементы = std::move(годные);
    return с;
}

// What went into the archive damaged and what was left out, for the planner:
// what the program does not read as data apart from what is mounted in the
// folder, which is another disk's or another place's, not the folder's.
std::string Замечание_архивирования(const std::vector<std::string>& поврежденные,
                                    std::vector<Не_вошедшее> не_вошли,
                                    std::vector<std::string> смонтированные, std::vector<QString> свои_на_диске) {
    std::string замечание;
    if (!поврежденные.empty())
        Добавить_абзац(замечание, "Поврежденные файлы вошли в архив как есть, восстановление вернет их такими же, и "
                                  "программа сообщит о них, когда будет их читать:" +
                                      Перечень(поврежденные));
    std::vector<std::string> оставленные;
    // In path order, as a removal names what it leaves.
    std::stable_sort(не_вошли.begin(), не_вошли.end(),
                     [](const Не_вошедшее& a, const Не_вошедшее& b) { return Путь_раньше(a.байты, b.байты); });
    for (const Не_вошедшее& н : не_вошли) оставленные.push_back(н.имя + " (" + н.почему + ")");
    if (!оставленные.empty())
        Добавить_абзац(замечание,
                       "Не вошло в архив то, что программа не читает как данные:" + Перечень(оставленные));
    std::sort(смонтированные.begin(), смонтированные.end());
    for (std::string& путь : смонтированные) путь += std::string(" (") + ПРИЧИНА_СМОНТИРОВАННОЙ + ")";
    if (!смонтированные.empty())
        Добавить_абзац(замечание, "Не вошло в архив то, что смонтировано в папке данных, со всем, что там лежит:" +
                                      Перечень(смонтированные));
    // The program's own folders that stood on a disk of their own went in
    // whole: what went in is apart from what was left out.
    std::sort(свои_на_диске.begin(), свои_на_диске.end());
    std::vector<std::string> свои;
    for (const QString& папка : свои_на_диске) свои.push_back(Своя_папка_текстом(папка));
    if (!свои.empty())
        Добавить_абзац(замечание, "Вошли в архив целиком, со всем, что в них лежит, папки программы, которые "
                                  "смонтированы как отдельные диски:" + Перечень(свои));
    return замечание;
}

// Writes the listed files into the archive: the folder is walked again and
// each file opened once, through the folder the walk holds open, never
// following a link nor waiting on a FIFO; one that is not the file listed
// (replaced since) is left out or refuses the archive as the listing does.
// Its bytes, read once, are checked and compressed. The refusal or the
// failure to write.
struct Итог_записи {
    std::optional<std::string> отказ;   // the data's fault
    std::optional<std::string> ошибка;  // the archive's file could not be written
};
Итог_записи Записать_файлы(const QString& папка, Содержимое_для_архива& с, Проверка_данных& проверка,
                           const Проверка_файлов_модуля& модуль, platform::zip_writer& архив, const QString& основа,
                           const std::string& файл_архива) {
    Итог_записи итог;
    QHash<QString, const Элемент_архива*> по_пути;
    for (const Элемент_архива& э : с.элементы) по_пути.insert(э.путь, &э);
    auto записать = [&](int номер) {
        if (номер != 0 && !итог.ошибка)
            итог.ошибка = "не удалось записать " + файл_архива + ": " + Причина_системной_ошибки(номер);
        return номер == 0;
    };
    // The support file read by the listing walk goes first, as it was read.
    if (auto* э = по_пути.value(ФАЙЛ_ПОДДЕРЖКИ); э && с.поддержка)
        записать(архив.add_file((основа + ФАЙЛ_ПОДДЕРЖКИ).toStdString(), э->сведения.st_mode & (S_IFMT | 0777),
                                э->сведения.st_mtim.tv_sec, с.поддержка->constData(),
                                static_cast<std::size_t>(с.поддержка->size())));
    QSet<QString> записаны{ФАЙЛ_ПОДДЕРЖКИ};
    platform::file_buffer буфер;
    const auto непрочитанные = Обойти_папку(папка, [&](const Запись_обхода& з) {
        if (итог.отказ || итог.ошибка || !Имя_в_UTF8(з.имя)) return false;
        if (з.папка()) {
            const Элемент_архива* э = по_пути.value(з.относительный + "/");
            if (!э) return false;
            записаны.insert(э->путь);
            записать(архив.add_folder((основа + э->путь).toStdString(), з.сведения.st_mode & (S_IFMT | 0777),
                                      з.сведения.st_mtim.tv_sec));
            return true;
        }
        const Элемент_архива* э = по_пути.value(з.относительный);
        if (!э || записаны.contains(э->путь)) return false;
        const std::string имя = э->путь.toStdString();
        struct stat сведения {};
        bool больше = false;
        const std::uint64_t предел = Предел_размера_записи(имя, модуль);
        const auto размер = Открыть_и_прочитать(з.папка_fd, з.имя.constData(), предел, буфер, сведения, больше);
        if (!размер) {
            const int номер = errno;
            // A link (O_NOFOLLOW) or a FIFO, a device, … put in the file's place since it was listed.
            const bool подменен = номер == ELOOP || номер == EINVAL;
            const std::string почему = подменен ? "заменен во время архивирования тем, что не является файлом"
                                                : "не читается: " + Причина_системной_ошибки(номер);
            Не_вошел_или_отказ(с, э->путь, почему,
                               подменен ? "файл " + имя +
                                              " в папке данных заменен во время архивирования ссылкой или особым "
                                              "файлом; повторите архивирование"
                                        : "файл " + имя + " в папке данных не читается: " + Причина_системной_ошибки(номер));
            итог.отказ = с.отказ;
            записаны.insert(э->путь);
            return false;
        }
        if (больше || сведения.st_dev != э->сведения.st_dev || сведения.st_ino != э->сведения.st_ino) {
            Не_вошел_или_отказ(с, э->путь, "изменен во время архивирования",
                               "файл " + имя + " в папке данных изменен во время архивирования; повторите архивирование");
            итог.отказ = с.отказ;
            записаны.insert(э->путь);
            return false;
        }
        записаны.insert(э->путь);
        проверка.Файл(э->путь, буфер.data(), *размер);
        записать(архив.add_file((основа + э->путь).toStdString(), сведения.st_mode & (S_IFMT | 0777),
                                сведения.st_mtim.tv_sec, буфер.data(), *размер));
        return false;
    }, с.свои_папки);
    if (итог.отказ || итог.ошибка) return итог;
    for (const Непрочитанная_папка& н : непрочитанные) {
        // Named by the listing; one mounted since leaves a listed file
        // unwritten, found below. An own folder on a disk of its own was read.
        if (н.смонтирована || н.свой_диск) continue;
        итог.отказ = "папка " + QDir(папка).relativeFilePath(н.путь).toStdString() +
                     " в папке данных не читается: " + Причина_системной_ошибки(н.номер);
        return итог;
    }
    // What was listed and is gone now: the archive would lack it.
    for (const Элемент_архива& э : с.элементы)
        if (!записаны.contains(э.путь)) {
            итог.отказ = "файл " + э.путь.toStdString() +
                         " исчез из папки данных во время архивирования; повторите архивирование";
            return итог;
        }
    return итог;
}

}  // namespace

Итог_работы_с_архивом Архивировать_папку(const std::string& папка_utf8, const std::string& архив_utf8,
                                         const Настройки_архива& настройки) {
    const QString папка = QDir::cleanPath(QString::fromStdString(папка_utf8));
    const QString архив = QString::fromStdString(архив_utf8);
    if (!QFileInfo(папка).isDir()) return Неудача("нет папки " + папка_utf8);
    Содержимое_для_архива содержимое = Содержимое_папки(папка, настройки.проверка_модуля);
    Проверка_данных проверка("в папке данных", настройки.проверка_модуля);
    if (!содержимое.отказ)
        содержимое.отказ = проверка.Поддержка(
            содержимое.поддержка ? содержимое.поддержка->constData() : nullptr,
            содержимое.поддержка ? std::optional<std::size_t>(содержимое.размер_поддержки) : std::nullopt);
    if (!содержимое.отказ) {
        QSet<QString> файлы;
        for (const Элемент_архива& э : содержимое.элементы)
            if (!э.путь.endsWith('/')) файлы.insert(э.путь);
        содержимое.отказ = проверка.Состав(файлы);
    }
    auto отказ_данных = [](const std::string& отказ, std::string замечание) {
        Итог_работы_с_архивом итог = Неудача(отказ, std::move(замечание));
        итог.данные_не_восстановятся = true;
        return итог;
    };
    if (содержимое.отказ) return отказ_данных(*содержимое.отказ, {});

    // What a cut-off archive left beside the archive is cleared first; what
    // stands at such a name from now on is another writer's, never this
    // archive's. Its notes follow those of the data.
    std::string замечание;
    if (auto ошибка = Убрать_остатки_архивирования(архив, замечание)) return Неудача(*ошибка, замечание);
    Сообщить_этап(настройки.наблюдатель_архивирования, "перечислено");
    // The archive's own file beside it, under a name no other file has
    // ("<archive>.tmp-XXXXXX").
    const auto созданный = Создать_файл_под_случайным_именем(архив + ПРИСТАВКА_ВРЕМЕННОГО_АРХИВА, ЗНАКОВ_ИМЕНИ_ВРЕМЕННОГО);
    const QString& временный = созданный.first;
    // The planner is told of the archive's own name, never of the temporary one.
    const std::string файл_архива = QDir::toNativeSeparators(архив).toStdString();
    const QByteArray имя_временного = QFile::encodeName(временный);
    Открытый_файл файл(созданный.second);
    if (файл.fd < 0)
        return Неудача("не удалось создать " + файл_архива + ": " + Причина_системной_ошибки(errno),
                       замечание);
    auto провал = [&](std::string ошибка) {
        ::unlink(имя_временного.constData());
        return Неудача(std::move(ошибка), замечание);
    };
    platform::zip_writer zip(файл.fd, УРОВЕНЬ_СЖАТИЯ);
    // The two folders above the data hold the bits of the data folder's parent and its own.
    const QString основа = QString(ЛАБОРАТОРИЯ) + "/" + ПАПКА_ПРОГРАММЫ + "/";
    for (const auto& [имя, место] :
         {std::pair{QString(ЛАБОРАТОРИЯ) + "/", QFileInfo(папка).absolutePath()}, {основа, папка}}) {
        struct stat сведения {};
        if (::stat(QFile::encodeName(место).constData(), &сведения) != 0) сведения.st_mode = S_IFDIR | 0700;
        if (const int номер = zip.add_folder(имя.toStdString(), сведения.st_mode & (S_IFMT | 0777), сведения.st_mtim.tv_sec))
            return провал("не удалось записать " + файл_архива + ": " + Причина_системной_ошибки(номер));
    }
    const Итог_записи записано = Записать_файлы(папка, содержимое, проверка, настройки.проверка_модуля, zip, основа, файл_архива);
    if (записано.отказ) {
        ::unlink(имя_временного.constData());
        return отказ_данных(*записано.отказ, замечание);
    }
    if (записано.ошибка) return провал(*записано.ошибка);
    if (const int номер = zip.finish())
        return провал("не удалось записать " + файл_архива + ": " + Причина_системной_ошибки(номер));
    // On the disk, through the descriptor that wrote it, before it is closed
    // and takes the archive's name; the name on the disk before the planner
    // is told.
    if (const int номер = Записать_на_диск_архива(настройки, временный, Что_записать_на_диск::Файл, файл.fd); номер != 0)
        return провал("не удалось записать на диск " + файл_архива + ": " + Причина_системной_ошибки(номер));
    {
        const int fd = файл.fd;
        файл.fd = -1;
        if (::close(fd) != 0)
            return провал("не удалось записать " + файл_архива + ": " + Причина_системной_ошибки(errno));
    }
    замечание = [&] {
        std::string данные =
            Замечание_архивирования(проверка.Поврежденные(), содержимое.не_вошли, содержимое.смонтированные,
                                    содержимое.свои_на_диске);
        Добавить_абзац(данные, замечание);
        return данные;
    }();
    if (!Переименовать(временный, архив))
        return провал("не удалось сохранить архив под именем " + файл_архива + ": " + Причина_системной_ошибки(errno));
    const QString место = QFileInfo(архив).absolutePath();
    if (const int номер = Записать_на_диск_архива(настройки, место, Что_записать_на_диск::Папка); номер != 0)
        return Неудача("не удалось записать на диск папку " + место.toStdString() + ": " +
                           Причина_системной_ошибки(номер),
                       замечание);
    Итог_работы_с_архивом итог;
    итог.успех = true;
    итог.файл = архив_utf8;
    итог.замечание = замечание;
    return итог;
}
