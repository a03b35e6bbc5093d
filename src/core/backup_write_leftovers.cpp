#include "core/backup_write_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup_result.h"
#include "core/file_io.h"
#include "platform/system_error.h"

namespace {

// The names beside `файл` that are its name, `приставка` and six letters or
// digits, as full paths.
QStringList Имена_с_шестью_знаками(const QString& файл, const QString& приставка) {
    const QFileInfo сведения(файл);
    const QString начало = сведения.fileName() + приставка;
    const QDir папка(сведения.absolutePath());
    QStringList найдены;
    for (const QString& имя :
         папка.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!имя.startsWith(начало) || имя.size() != начало.size() + ЗНАКОВ_ИМЕНИ_ВРЕМЕННОГО) continue;
        const QStringView хвост = QStringView(имя).mid(начало.size());
        if (std::all_of(хвост.begin(), хвост.end(), [](QChar c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            }))
            найдены.push_back(папка.filePath(имя));
    }
    return найдены;
}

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
    for (const QString& полное : Имена_с_шестью_знаками(временный, ".")) {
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
    for (const QString& путь : Имена_с_шестью_знаками(архив, ПРИСТАВКА_ВРЕМЕННОГО_АРХИВА))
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
