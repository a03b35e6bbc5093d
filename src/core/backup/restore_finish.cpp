/*
 * Finishes, at start-up, a restore cut off between its renames. Where no data folder stands, the
 * complete copy is renamed into its place and the rename put on the disk; old data never take that
 * place but are kept aside under a dated name. The restore's three names are then cleared, sparing
 * a copy that holds the only data left, and every note is gathered into the one returned text.
 */
#include "core/backup/restore_finish.h"

#include <QDir>
#include <QFileInfo>

#include "core/backup/restore_leftovers.h"
#include "core/backup/restore_names.h"
#include "core/backup/result.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "platform/system_error.h"

std::string Завершить_прерванное_восстановление(const std::string& папка_utf8, const Настройки_архива& настройки) {
    // cleanPath drops a trailing slash, so "/data/" gives "/data.restore-old" beside it, not
    // "/data/.restore-old" inside it.
    const QString папка = QDir::cleanPath(QString::fromStdString(папка_utf8));
    const QString старая = папка + СТАРАЯ;
    const QString новая = папка + НОВАЯ;
    std::string замечание;
    // Only a real folder takes the data folder's place: the data folder never
    // becomes a link.
    if (!Есть_на_диске(папка) && Папка_на_месте(новая) && Переименовать(новая, папка))
        Записать_на_диск_архива(настройки, QFileInfo(папка).absolutePath(), Что_записать_на_диск::Папка);
    // Read after the rename attempt, so the later steps see whether the copy took the place.
    const bool данные_на_месте = QFileInfo(папка).isDir();
    if (!данные_на_месте && Папка_на_месте(старая)) {
        const std::string начало = "Папки данных программы нет, а рядом с ней остались прежние данные, которые "
                                   "восстановление данных не успело удалить. ";
        if (const auto отложены = Отложить_с_датой(старая))
            Добавить_абзац(замечание, начало + "Они сохранены в папке " +
                                          QDir::toNativeSeparators(*отложены).toStdString() + ".");
        else
            Добавить_абзац(замечание, начало + "Сохранить их под другим именем не удалось (" +
                                          Причина_системной_ошибки(errno) + "); они оставлены в папке " +
                                          QDir::toNativeSeparators(старая).toStdString() +
                                          ". Программа попробует сохранить их снова при следующем запуске.");
    }
    for (const QString& имя : {старая, новая}) {
        // Without a data folder the copy that could not take its place may
        // hold the only data left.
        if (!данные_на_месте && Папка_на_месте(имя)) continue;
        Освободить_имя_восстановления(имя, замечание, настройки.источники_монтирования);
    }
    // Cleared even without a data folder: a cut-off copy is never complete data.
    Освободить_имя_восстановления(папка + ЧАСТЬ, замечание, настройки.источники_монтирования);
    return замечание;
}
