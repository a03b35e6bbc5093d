#pragma once
// The check of a data folder's files as start-up reads them, made on each
// file's bytes as the archive or the restore reads them (once), and the
// reading of one file of a folder held open.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/backup/settings.h"
#include "platform/file_io.h"

// The check of the data folder's files as start-up reads them, made on each
// file's bytes as the archive or the restore reads them (once): the support
// record and its version stamp; every group the support file lists (and the
// current one) with at least one month; each month of a group, its change
// journals and its remembered month; the personnel-number file; the modules'
// files. `где` says where a missing file is missing ("в архиве", "в папке
// данных").
class Проверка_данных {
public:
    Проверка_данных(std::string где, Проверка_файлов_модуля модуль);

    // The support file's bytes (nullopt: there is none). The refusal.
    std::optional<std::string> Поддержка(const char* байты, std::optional<std::size_t> размер);
    // The file at the path (below the folder) is one the check reads.
    bool Нужен(const QString& путь) const;
    // One file's bytes: a damaged one is noted as "<path> (<what is wrong>)".
    void Файл(const QString& путь, const char* байты, std::size_t размер);
    // A file the check reads that could not be read.
    void Не_читается(const QString& путь, int номер);
    // What the folder holds (its files, below it): a group without a month, no
    // personnel-number file (the program always writes it). The refusal.
    std::optional<std::string> Состав(const QSet<QString>& файлы) const;
    // The damaged files, in the order of their paths.
    std::vector<std::string> Поврежденные() const;

private:
    enum class Вид_файла { Другой, Месяц, Журнал, Запомненный, Номера, Модуля };
    Вид_файла Вид(const QString& путь) const;

    std::string где_;
    Проверка_файлов_модуля модуль_;
    QStringList группы_;
    std::vector<std::string> поврежденные_;
};

// The names (in the file system's bytes) of the program's own folders at the
// top of a data folder, which the walks over it read wherever they stand (a
// disk or a share mounted there included; Обойти_папку's `свои_папки`): the
// folder of every group the support file lists, the current group's, and the
// five-two module's. `байты`: the support file's (nullptr: there is none); a
// file that is no whole support record names no group.
QSet<QByteArray> Свои_папки_данных(const char* байты, std::size_t размер);

// The support file of the data folder at `папка`, read never through a link
// nor waiting on a FIFO (Открыть_и_прочитать): at most a record's bytes and
// one more.
struct Прочтенная_поддержка {
    std::optional<QByteArray> байты;  // nullopt: not read (`номер` says why)
    struct stat сведения {};          // the file's own status, where read
    bool больше = false;              // it holds more than a record
    int номер = 0;                    // errno where it could not be read
    bool папка_не_открылась = false;  // the data folder itself could not be opened (`номер`)
};
Прочтенная_поддержка Прочитать_поддержку(const QString& папка);
// The program's own folders of the support file read so.
QSet<QByteArray> Свои_папки_данных(const Прочтенная_поддержка& поддержка);
// The same from the support file of the data folder at `папка`.
QSet<QByteArray> Свои_папки_данных(const QString& папка);
// An own folder of the data folder by its name as the planner knows it:
// "папка группы «Склад»", the five-two folder "папка графика 5/2 Grafik_52".
std::string Своя_папка_текстом(const QString& имя);

// Opens a file of the folder held open by its name, never through a link nor
// waiting on a FIFO, and reads it into the buffer (at most `предел` bytes, one
// more when it holds more: `больше`). The bytes read, with the file's own
// status; nullopt and errno when it cannot be opened or read or is not a
// regular file (EINVAL).
std::optional<std::size_t> Открыть_и_прочитать(int папка_fd, const char* имя, std::uint64_t предел,
                                               platform::file_buffer& буфер, struct stat& сведения, bool& больше);
