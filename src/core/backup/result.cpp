#include "core/backup/result.h"

#include <QDir>

#include "platform/system_error.h"

Итог_работы_с_архивом Неудача(std::string ошибка, std::string замечание) {
    Итог_работы_с_архивом итог;
    итог.ошибка = std::move(ошибка);
    итог.замечание = std::move(замечание);
    return итог;
}

void Добавить_абзац(std::string& текст, const std::string& абзац) {
    if (абзац.empty()) return;
    if (!текст.empty()) текст += "\n";
    текст += абзац;
}

std::string Перечень(const std::vector<std::string>& что) {
    std::string текст;
    for (const std::string& имя : что) текст += "\n" + имя;
    return текст;
}

std::string Размер_текстом(std::uint64_t байт) { return std::to_string(байт) + " байт"; }

void Сказать_об_отложенном(const QString& путь, bool папка, const QString& отложено, std::string& замечание) {
    Добавить_абзац(замечание, "На месте " + QDir::toNativeSeparators(путь).toStdString() +
                                  (папка ? " была папка, которую программа там не оставляла. Она сохранена"
                                         : " был файл, который программа там не оставляла. Он сохранен") +
                                  " под именем " + QDir::toNativeSeparators(отложено).toStdString() + ".");
}

void Сказать_о_неудаленном(const QString& путь, const QString& отложено, const Итог_удаления_папки& итог,
                           bool прежние_данные, std::string& замечание) {
    // What is left of the folder went aside with it: the folder, and every
    // place in it, is named only where it stands now. The removal words
    // itself what it left for a mount, for what it could not judge and for a
    // folder moved away.
    const bool словами = итог.смонтировано || !итог.неясные.isEmpty() || !итог.перемещенные.isEmpty();
    const std::string причина = словами ? Причина_неудаления(итог, QDir::cleanPath(путь), отложено)
                                        : Причина_системной_ошибки(итог.номер);
    const std::string куда = QDir::toNativeSeparators(отложено).toStdString();
    std::string текст = прежние_данные ? "Прежние данные удалить не удалось (" + причина +
                                             "). Они сохранены в папке " + куда
                                       : "То, что восстановление данных оставило рядом с папкой данных, удалить не "
                                         "удалось (" + причина + "). Оно сохранено под именем " + куда;
    // A folder holding a mount point is never to be deleted as it is: its
    // deletion would reach into the disk mounted there and wipe it.
    if (итог.смонтировано)
        текст += ". Не удаляйте эту папку, пока в ней смонтирован диск: вместе с папкой было бы удалено и то, что "
                 "на диске. Сначала отключите (размонтируйте) то, что в ней смонтировано.";
    else if (!итог.неясные.isEmpty())
        текст += ". Не удаляйте эту папку, пока не убедитесь, что в ней не смонтирован диск: вместе с папкой было "
                 "бы удалено и то, что на диске.";
    else
        текст += прежние_данные ? "; ее можно удалить, когда прежние данные не нужны."
                                : "; его можно удалить, когда оно не нужно.";
    Добавить_абзац(замечание, текст);
}
