/*
 * Turns errno values into Russian reasons shown to the user, and uids into user names. Numbers not
 * listed fall back to the system's own text, and an unknown uid gives an empty name.
 */
#include "platform/system_error.h"

#include <QString>
#include <cerrno>
#include <cstring>
#include <pwd.h>

std::string Причина_системной_ошибки(int номер) {
    // Several numbers share one reason: EACCES and EPERM both read as no access, and each network
    // failure reads as a lost network drive.
    switch (номер) {
        case ENOSPC: return "недостаточно места на диске";
        case EDQUOT: return "превышена квота на диске";
        case EACCES:
        case EPERM: return "нет доступа";
        case EROFS: return "диск доступен только для чтения";
        case EIO: return "ошибка ввода-вывода";
        case EFBIG: return "файл слишком велик";
        case ENOENT: return "нет такого файла или папки";
        case EISDIR: return "это папка, а не файл";
        case ENOTDIR: return "часть пути не папка";
        case ELOOP: return "слишком много ссылок в пути или ссылка вместо файла";
        case ENAMETOOLONG: return "слишком длинное имя";
        case EEXIST: return "файл или папка с таким именем уже есть";
        case EBUSY: return "файл или папка заняты";
        case ETXTBSY: return "файл занят выполняемой программой";
        case EMFILE:
        case ENFILE: return "открыто слишком много файлов";
        case EXDEV: return "перенос между разными дисками невозможен";
        case ENOTEMPTY: return "папка не пуста";
        case EMLINK: return "слишком много ссылок на файл или папку";
        case ENOMEM: return "недостаточно памяти";
        case ENXIO:
        case ENODEV: return "нет такого устройства";
        case EAGAIN: return "ресурс временно недоступен";
        case EINVAL: return "недопустимая операция для этого файла";
        case EOVERFLOW: return "файл слишком велик для этой операции";
        case ESTALE: return "файл на сетевом диске больше не доступен";
        case ENOTCONN:
        case EHOSTDOWN:
        case EHOSTUNREACH:
        case ENETDOWN:
        case ENETUNREACH:
        case ETIMEDOUT: return "нет связи с сетевым диском";
        case ENOTSUP: return "операция не поддерживается файловой системой";
        default: break;
    }
    // The system's own text, in the locale's language.
    return "ошибка системы " + std::to_string(номер) + ": " +
           QString::fromLocal8Bit(std::strerror(номер)).toStdString();
}

std::string Имя_пользователя(uid_t uid) {
    passwd запись {}, *найдена = nullptr;
    char буфер[4096];
    // getpwuid_r fills запись inside the 4096-byte buffer. A missing entry, a failed call or a
    // null name all give an empty string.
    if (::getpwuid_r(uid, &запись, буфер, sizeof буфер, &найдена) == 0 && найдена && найдена->pw_name)
        return найдена->pw_name;
    return {};
}

std::string Другому_пользователю(uid_t uid) {
    const std::string имя = Имя_пользователя(uid);
    // An unknown user is named without the quoted part rather than with an empty pair of quotes.
    return имя.empty() ? "другому пользователю" : "другому пользователю («" + имя + "»)";
}
