#include "platform/system_error.h"

#include <QString>
#include <cerrno>
#include <cstring>

std::string Причина_системной_ошибки(int номер) {
    switch (номер) {
        case ENOSPC: return "недостаточно места на диске";
        case EDQUOT: return "превышена квота на диске";
        case EACCES:
        case EPERM: return "нет доступа";
        case EROFS: return "диск доступен только для чтения";
        case EIO: return "ошибка ввода-вывода";
        case EFBIG: return "файл слишком велик";
        case ENOENT: return "нет такого файла или папки";
        default: break;
    }
    // The system's own text, in the locale's language.
    return "ошибка системы " + std::to_string(номер) + ": " +
           QString::fromLocal8Bit(std::strerror(номер)).toStdString();
}
