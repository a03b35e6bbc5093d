/*
 * Removes a deleted group's folder and answers what stands at a group's name for the group
 * operations and their messages. Each look at the name goes through Посмотреть_на_папку_группы, so
 * a failed lstat is kept as its error and never read as an empty place.
 * Удалить_папку_удаленной_группы runs the tree removal, moves whatever it left aside under a dated
 * name, and looks at the name again to decide whether the deletion is done. It then builds the
 * planner's message from the removal's result.
 */
#include "core/group_folders.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include <sys/stat.h>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/employee_groups.h"
#include "core/file_names.h"
#include "core/removal_note.h"
#include "platform/mount_points.h"
#include "platform/system_error.h"

std::string В_кавычках(const std::string& текст) { return "«" + текст + "»"; }

int Число_групп(const тип_Запись_поддержки_каталога& п) {
    // The count comes from the support file and may exceed the name table, so it is capped; the
    // loops indexing Названия_групп then never pass the table's end.
    return static_cast<int>(std::min<u32>(п.Количество_групп, НАИБОЛЬШЕЕ_КОЛИЧЕСТВО_ГРУПП));
}

std::string Название_группы(const тип_Запись_поддержки_каталога& п, int слот) { return п.Названия_групп[слот].str(); }

bool В_списке_групп(const тип_Запись_поддержки_каталога& п, const std::string& название) {
    // Slots are numbered from 1 up to the capped count.
    for (int g = 1; g <= Число_групп(п); ++g)
        if (Название_группы(п, g) == название) return true;
    return false;
}

std::string С_предложением(std::string текст, const std::string& предложение) {
    // If either part is empty the other is returned unchanged, with no full stop added: ("", "X")
    // gives "X", and ("a/b", "X") gives "a/b. X".
    if (предложение.empty() || текст.empty()) return текст.empty() ? предложение : текст;
    if (!текст.ends_with('.')) текст += '.';
    return текст + " " + предложение;
}

Взгляд_на_папку_группы Посмотреть_на_папку_группы(const std::string& название,
                                                  const Настройки_удаления& настройки) {
    Взгляд_на_папку_группы в;
    const QByteArray путь = QFile::encodeName(В_путь(Папка_группы(название)));
    // A test's injected error takes the place of the look; lstat runs only when no error was
    // injected, and it does not follow a link at the name.
    if (настройки.ошибка_взгляда) в.номер = настройки.ошибка_взгляда(путь);
    if (в.номер == 0 && ::lstat(путь.constData(), &в.сведения) != 0) в.номер = errno;
    return в;
}

std::optional<struct stat> Сведения_папки_группы(const std::string& название) {
    const Взгляд_на_папку_группы в = Посмотреть_на_папку_группы(название);
    if (в.номер != 0) return std::nullopt;
    return в.сведения;
}

// Any error other than ENOENT counts as something standing there.
bool Что_то_на_месте(const std::string& название) { return Посмотреть_на_папку_группы(название).номер != ENOENT; }

std::string Опознание_папки(const std::optional<struct stat>& св) {
    return св ? std::to_string(св->st_dev) + " " + std::to_string(св->st_ino) : "-";
}

bool Файл_поддержки_называет(const std::string& название) {
    // A read that fails or throws counts as not listed.
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    try {
        if (!Читать_файл_поддержки(Путь_к_файлу_поддержки(), *п)) return false;
    } catch (const Ошибка_файла_данных&) {
        return false;
    }
    return В_списке_групп(*п, название);
}

bool Смонтирована_папка_группы(const std::string& название) {
    return Смонтировано_на_месте(В_путь(Папка_группы(название)));
}

std::string Отказ_смонтированной_папки(const std::string& название) {
    if (!Смонтирована_папка_группы(название)) return {};
    return "На папке " + Папка_группы(название) +
           " смонтирован другой диск или другая файловая система, поэтому название " + В_кавычках(название) +
           " нельзя дать группе сотрудников. Отмонтируйте этот диск и удалите папку или выберите другое название "
           "группы сотрудников.";
}

QString Настоящая_папка_группы(const std::string& название) {
    return QFileInfo(В_путь(Папка_данных())).canonicalFilePath() + "/" + В_путь(название);
}

std::string Появившееся_на_месте(const std::string& название, bool ушла, const std::string& оставлено,
                                 const std::string& папки) {
    if (!ушла) return {};
    const std::string где = Папка_группы(название);
    // The name is looked at again after the removal, because something may have been put there
    // while it ran.
    if (const int номер = Посмотреть_на_папку_группы(название).номер; номер != 0) {
        if (номер == ENOENT) return {};
        // A look that fails is never taken for nothing there.
        const std::string место = "место " + папки + " не удалось проверить после удаления (" +
                                  Причина_системной_ошибки(номер) + "): " + где + ".";
        return оставлено.empty() ? место : оставлено + " Кроме того, " + место;
    }
    if (оставлено.empty())
        return "на месте " + папки + " во время удаления появилось то, что программа не трогала: " + где + ".";
    return оставлено + " На месте папки " + где + " во время удаления появилось то, что программа не трогала.";
}

Удаление_папки_группы Удалить_папку_удаленной_группы(const std::string& название, const Настройки_удаления& настройки) {
    const QString папка = В_путь(Папка_группы(название));
    const QString настоящая = Настоящая_папка_группы(название);
    Итог_удаления_папки итог = Удалить_папку_группы(название, настройки);
    std::optional<QString> отложена;
    int номер = 0;
    // The rename aside is tried only when the removal left something, the folder is still at its
    // real path, and the removal could look into it.
    if (!итог.ничего_не_оставлено() && !Папки_на_месте_нет(итог, настоящая) && !Папка_не_осмотрена(итог, настоящая)) {
        отложена = Отложить_с_датой(папка);
        // errno is saved at once, before later system calls overwrite it.
        if (!отложена) номер = errno;
        // A rename refused for a mount point the removal could not see is one
        // all the same.
        if (!отложена && !итог.есть(Почему_оставлено::смонтировано) && Смонтирована_папка_группы(название)) {
            // The removal's result is replaced by one entry: the folder itself, mounted.
            итог = {};
            итог.оставленное.push_back({QFile::encodeName(настоящая), Почему_оставлено::смонтировано});
        }
    }
    const auto точки = итог.пути(Почему_оставлено::смонтировано);
    // The folder is taken as mounted on itself only if the rename did not happen, it is still
    // mounted, and the removal listed its real path as a mount point.
    const bool сама_смонтирована = !отложена && Смонтирована_папка_группы(название) &&
                                   std::find(точки.begin(), точки.end(), QFile::encodeName(настоящая)) != точки.end();
    // A mount point cannot move: that is no failure of the rename to tell.
    if (сама_смонтирована) номер = 0;
    // Done when nothing stands at the name, or when only the folder a disk is mounted on stays
    // there.
    const bool завершено = !Что_то_на_месте(название) || сама_смонтирована;
    if (итог.ничего_не_оставлено() && завершено) return {};
    // Left at its name, the folder keeps the deletion's note, and the note
    // the archive, until it goes: every start, group operation and archive
    // tries it again, so once the planner deletes it nothing more is to be done.
    const std::string пока = "пока она на месте, архивирование данных невозможно.";
    // When the deletion is unfinished, both sentences also say that archiving stays blocked, and
    // the text for the refusal is filled in.
    const Слова_об_удалении слова =
        завершено ? Слова_об_удалении{"ее папку", "Удалите эту папку, когда это станет возможно.",
                                      "Затем удалите эту папку.", false, {}}
                  : Слова_об_удалении{"ее папку", "Удалите эту папку: " + пока, "Затем удалите эту папку: " + пока,
                                      false, "Пока эта папка на месте, архивирование данных невозможно."};
    const std::string оставлено =
        итог.ничего_не_оставлено()
            ? std::string()
            : Об_оставленном_удалением(итог, настоящая, отложена.value_or(папка), отложена.has_value(), номер, слова);
    // The folder counts as gone when nothing was left, when it was moved aside, or when the
    // removal found nothing at its real path.
    const bool ушла = итог.ничего_не_оставлено() || отложена || Папки_на_месте_нет(итог, настоящая);
    const std::string появилось = Появившееся_на_месте(название, ушла, оставлено, "ее папки");
    // A message about something that appeared at the name replaces the text about what was left,
    // since it already includes that text.
    return {завершено, появилось.empty() ? оставлено : появилось};
}
