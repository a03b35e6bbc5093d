#include "core/backup/restore_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/backup/folder_check.h"
#include "core/backup/restore_names.h"
#include "core/backup/result.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "platform/system_error.h"
#include "platform/tree_removal.h"

namespace {

// The data folder beside one of the restore's names: the name without its
// ending; empty for another name.
QString Папка_данных_рядом(const QString& путь) {
    for (const char* конец : {СТАРАЯ, НОВАЯ, ЧАСТЬ})
        if (путь.endsWith(QLatin1String(конец))) return путь.chopped(qsizetype(qstrlen(конец)));
    return {};
}

// What stays at one of the restore's names its clearing could not free.
struct Оставшееся {
    enum class Что { неизвестно, ссылка, файл, папка };
    Что что = Что::неизвестно;
    // The system's error number of the last step: the look at the name, the
    // removal of a link, the rename that would have kept the rest aside.
    int номер = 0;
    Итог_удаления_папки удаление;  // a folder: what its removal left
};

// The removal of old data (`было`, a restore's name) left disks mounted on
// folders of theirs that are the program's own folders of the data folder
// beside them, as the restored support file names them (a group's folder,
// the five-two folder that was a disk of its own): the restore put those
// folders back as ordinary ones on the data folder's disk, and the planner
// is told so, and where each disk, with the folder's old data, stands now
// (below `стало`, where the folder holding it stands).
void Сказать_о_дисках_своих_папок(const QString& было, const QString& стало, const Итог_удаления_папки& удаление,
                                  std::string& замечание) {
    const QStringList точки = удаление.точки_монтирования();
    const QString данные = Папка_данных_рядом(было);
    if (точки.isEmpty() || данные.isEmpty()) return;
    const QSet<QByteArray> свои = Свои_папки_данных(данные);
    std::vector<std::string> строки;
    for (const QString& точка : точки) {
        const QFileInfo сведения(QDir::cleanPath(точка));
        if (сведения.path() != QDir::cleanPath(было) || !свои.contains(QFile::encodeName(сведения.fileName())))
            continue;
        строки.push_back(Своя_папка_текстом(сведения.fileName()) + ": " +
                         QDir::toNativeSeparators(стало + "/" + сведения.fileName()).toStdString());
    }
    if (строки.empty()) return;
    std::sort(строки.begin(), строки.end());
    Добавить_абзац(замечание, "Папки программы, которые были смонтированы как отдельные диски, восстановлены "
                              "обычными папками в папке данных " +
                                  QDir::toNativeSeparators(данные).toStdString() +
                                  " и лежат теперь на ее диске. Диски, которые были смонтированы на них, с прежними "
                                  "данными этих папок остались смонтированными там, где прежние данные:" +
                                  Перечень(строки));
}

// Clears one of the restore's names (Освободить_имя_восстановления);
// `прежние_данные`: what stands there is the planner's previous data, and a
// folder that cannot be removed is told as such. What was kept aside is told
// in `замечание`; nullopt when the name is free, else what stays there.
std::optional<Оставшееся> Освободить(const QString& путь, bool прежние_данные, Источники_монтирования источники,
                                     std::string& замечание, bool снова = true) {
    using Что = Оставшееся::Что;
    const QByteArray имя = QFile::encodeName(путь);
    struct stat св {};
    if (::lstat(имя.constData(), &св) != 0) {
        // Nothing stands there (or can: a file stands on the way to it).
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        return Оставшееся{Что::неизвестно, errno, {}};
    }
    if (S_ISLNK(св.st_mode)) {
        if (::unlink(имя.constData()) == 0 || errno == ENOENT) return std::nullopt;
        return Оставшееся{Что::ссылка, errno, {}};
    }
    const bool папка = S_ISDIR(св.st_mode);
    Итог_удаления_папки удаление = папка ? Удалить_папку(путь, {источники}) : Итог_удаления_папки{};
    if (папка && удаление.ничего_не_оставлено()) return std::nullopt;
    if (папка && Папки_на_месте_нет(удаление, путь)) {
        // The folder went, or was moved away, while folders were moved out of
        // it: nothing of it stands at the name to keep aside.
        Добавить_абзац(замечание, Об_оставленном_удалением(удаление, путь, путь, false, 0, Слова_о_восстановлении(прежние_данные, false)));
        // Something put at the name meanwhile is cleared as anything else there.
        if (::lstat(имя.constData(), &св) != 0 || !снова) return std::nullopt;
        return Освободить(путь, прежние_данные, источники, замечание, false);
    }
    const auto отложен = Отложить_с_датой(путь);
    if (!отложен) return Оставшееся{папка ? Что::папка : Что::файл, errno, std::move(удаление)};
    if (папка) {
        Сказать_о_неудаленном(путь, *отложен, удаление, прежние_данные, замечание);
        if (прежние_данные) Сказать_о_дисках_своих_папок(путь, *отложен, удаление, замечание);
    } else {
        Сказать_об_отложенном(путь, false, *отложен, замечание);
    }
    return std::nullopt;
}

// Tells in `замечание` what stays at one of the restore's names (путь),
// under that name, why, and that the next start tries again: a start clears
// every one of the restore's names.
void Сказать_об_оставшемся(const QString& путь, const Оставшееся& о, bool прежние_данные, std::string& замечание) {
    using Что = Оставшееся::Что;
    const std::string где = QDir::toNativeSeparators(путь).toStdString();
    const std::string почему = Причина_системной_ошибки(о.номер);
    const std::string снова = "Программа попробует удалить ее снова при следующем запуске.";
    switch (о.что) {
        case Что::папка: {
            Добавить_абзац(замечание, Об_оставленном_удалением(о.удаление, путь, путь, false, о.номер,
                                                               Слова_о_восстановлении(прежние_данные, true)));
            if (прежние_данные) Сказать_о_дисках_своих_папок(путь, путь, о.удаление, замечание);
            return;
        }
        case Что::ссылка:
            Добавить_абзац(замечание, "Ссылку " + где + " удалить не удалось (" + почему +
                                          "); она оставлена на месте. " + снова);
            return;
        case Что::файл:
            Добавить_абзац(замечание, "На месте " + где + " стоит файл, который программа там не оставляла. "
                                      "Сохранить его под другим именем не удалось (" +
                                          Почему_не_отложено(путь, о.номер) +
                                          "); он оставлен на месте. Программа попробует убрать его снова при "
                                          "следующем запуске.");
            return;
        case Что::неизвестно:
            Добавить_абзац(замечание, "Не удалось проверить, что стоит на месте " + где + " (" + почему +
                                          "); то, что там есть, оставлено как есть. Программа попробует убрать "
                                          "это снова при следующем запуске.");
            return;
    }
}

}  // namespace

bool Освободить_имя_восстановления(const QString& путь, std::string& замечание, Источники_монтирования источники) {
    // The old data's name holds the data folder a restore moved aside.
    const bool прежние_данные = путь.endsWith(QLatin1String(СТАРАЯ));
    const auto осталось = Освободить(путь, прежние_данные, источники, замечание);
    if (!осталось) return true;
    Сказать_об_оставшемся(путь, *осталось, прежние_данные, замечание);
    errno = осталось->номер;
    return false;
}

std::optional<Занятое_имя_восстановления> Освободить_имя_для_восстановления(const QString& путь,
                                                                          std::string& замечание,
                                                                          Источники_монтирования источники) {
    const auto осталось = Освободить(путь, путь.endsWith(QLatin1String(СТАРАЯ)), источники, замечание);
    if (!осталось) return std::nullopt;
    Занятое_имя_восстановления занято{осталось->номер, {}};
    if (осталось->что == Оставшееся::Что::папка) {
        // What the planner must fix: the folder the removal left, deleted
        // (once what is mounted in it is unmounted).
        std::string текст = "имя " + QDir::toNativeSeparators(путь).toStdString() +
                            " нужно восстановлению данных для его временной папки, а " +
                            Об_оставленном_удалением(осталось->удаление, путь, путь, false, осталось->номер,
                                                     {"то, что там осталось от прежнего восстановления,",
                                                      "Эту папку нужно удалить.", "Затем эту папку нужно удалить.",
                                                      true});
        // The refusal's reason is one part of the planner's sentence.
        if (текст.ends_with('.')) текст.pop_back();
        занято.что_осталось = std::move(текст);
    }
    return занято;
}

std::string Убрать_прежние_данные(const std::string& путь_utf8, Источники_монтирования источники) {
    std::string замечание;
    const QString путь = QString::fromStdString(путь_utf8);
    if (путь.isEmpty() || !Папка_на_месте(путь)) return замечание;
    if (const auto осталось = Освободить(путь, true, источники, замечание))
        Сказать_об_оставшемся(путь, *осталось, true, замечание);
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
