#include "core/backup/write_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/result.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "platform/system_error.h"

namespace {

// Clears a name the archive writes under as a save clears its temporary
// name (Освободить_имя), telling what was kept aside; the system's error
// number when the name stays taken.
int Освободить_имя_архива(const QString& путь, std::string& замечание) {
    const Освобождение_имени итог = Освободить_имя(путь, true);
    if (итог.отложено) Сказать_об_отложенном(путь, итог.папка, *итог.отложено, замечание);
    return итог.номер;
}

// Removes "<archive>.tmp.XXXXXX" beside the archive: the names its file was
// written under by the zip library, which renamed it when complete. Only a
// regular file of such a name that is empty or begins as a zip file is taken
// for one; anything else there (a link, a folder, another file) is left as it
// is.
void Убрать_файлы_библиотеки(const QString& временный) {
    for (const QString& полное : Имена_под_случайным_именем(временный, ".", ЗНАКОВ_ИМЕНИ_ВРЕМЕННОГО)) {
        const QByteArray путь = QFile::encodeName(полное);
        struct stat св {};
        if (::lstat(путь.constData(), &св) != 0 || !S_ISREG(св.st_mode)) continue;
        QFile файл(полное);
        if (!файл.open(QIODevice::ReadOnly)) continue;
        const QByteArray начало_файла = файл.read(4);
        файл.close();
        if (!начало_файла.isEmpty() && !QByteArray("PK\x03\x04").startsWith(начало_файла)) continue;
        ::unlink(путь.constData());
    }
}

}  // namespace

std::optional<std::string> Убрать_остатки_архивирования(const QString& архив, std::string& замечание) {
    // What cannot be cleared under a name of its own is left: the next
    // archive's file has another.
    for (const QString& путь : Имена_под_случайным_именем(архив, ПРИСТАВКА_ВРЕМЕННОГО_АРХИВА, ЗНАКОВ_ИМЕНИ_ВРЕМЕННОГО))
        Освободить_имя_архива(путь, замечание);
    const QString временный = Временный_файл(архив);
    const int номер = Освободить_имя_архива(временный, замечание);
    // No folder to hold the name: the archive's own open tells that.
    if (номер != 0 && номер != ENOTDIR)
        return "не удалось освободить имя временного файла архива " + QDir::toNativeSeparators(временный).toStdString() +
               ": " + Причина_системной_ошибки(номер);
    Убрать_файлы_библиотеки(временный);
    return std::nullopt;
}
