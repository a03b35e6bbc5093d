/*
 * Puts what the archive and the restore wrote on the disk, through the settings' own hook or the
 * file I/O defaults, and passes a reached stage to an optional observer.
 */
#include "core/backup/settings.h"

#include "core/file_io.h"

int Записать_на_диск_архива(const Настройки_архива& настройки, const QString& путь, Что_записать_на_диск что,
                            int fd) {
    // When the settings give a hook, it takes every request and the descriptor goes unused.
    if (настройки.запись_на_диск) return настройки.запись_на_диск(путь.toStdString(), что);
    switch (что) {
        // A file goes through the descriptor that wrote it when one is given, else by its path.
        case Что_записать_на_диск::Файл: return fd >= 0 ? Записать_на_диск(fd) : Записать_на_диск(путь, false);
        case Что_записать_на_диск::Папка: return Записать_на_диск(путь, true);
        case Что_записать_на_диск::Файловая_система: return Записать_на_диск_файловую_систему(путь);
    }
    return 0;
}

void Сообщить_этап(const std::function<void(const std::string&)>& наблюдатель, const std::string& этап) {
    if (наблюдатель) наблюдатель(этап);
}
