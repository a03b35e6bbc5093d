#include "core/backup/restore_leftovers.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/restore_names.h"
#include "core/backup/result.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "platform/tree_removal.h"

namespace {

// Clears one of the restore's names (Освободить_имя_восстановления);
// `прежние_данные`: what stands there is the planner's previous data, and a
// folder that cannot be removed is told as such.
bool Освободить(const QString& путь, bool прежние_данные, Источники_монтирования источники, std::string& замечание) {
    const QByteArray имя = QFile::encodeName(путь);
    struct stat св {};
    if (::lstat(имя.constData(), &св) != 0) return errno == ENOENT;
    if (S_ISLNK(св.st_mode)) return ::unlink(имя.constData()) == 0 || errno == ENOENT;
    const bool папка = S_ISDIR(св.st_mode);
    const Итог_удаления_папки удаление = папка ? Удалить_папку(путь, источники) : Итог_удаления_папки{};
    if (папка && удаление.удалено()) return true;
    const auto отложен = Отложить_с_датой(путь);
    if (!отложен) return false;
    if (папка)
        Сказать_о_неудаленном(путь, *отложен, удаление, прежние_данные, замечание);
    else
        Сказать_об_отложенном(путь, false, *отложен, замечание);
    return true;
}

}  // namespace

bool Освободить_имя_восстановления(const QString& путь, std::string& замечание, Источники_монтирования источники) {
    // The old data's name holds the data folder a restore moved aside.
    return Освободить(путь, путь.endsWith(СТАРАЯ), источники, замечание);
}

std::string Убрать_прежние_данные(const std::string& путь, Источники_монтирования источники) {
    std::string замечание;
    if (!путь.empty() && Папка_на_месте(QString::fromStdString(путь)))
        Освободить(QString::fromStdString(путь), true, источники, замечание);
    return замечание;
}

std::optional<std::string> Сохранить_прежние_данные(const std::string& папка_utf8) {
    const QString папка = QDir::cleanPath(QString::fromStdString(папка_utf8));
    const QString старая = папка + СТАРАЯ;
    if (!Папка_на_месте(старая)) return std::nullopt;
    const auto сохранена = Переименовать_в_свободное_имя(старая, Имя_с_датой(папка));
    if (!сохранена) return std::nullopt;
    return сохранена->toStdString();
}
