#include "core/restore_data.h"

#include <QDir>

#include "core/backup/places.h"
#include "core/backup/restore_leftovers.h"
#include "core/file_io.h"
#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/core_state.h"
#include "core/startup_sequence.h"

std::string Текст_архив_выбран_неверно(const std::vector<std::string>& папки) {
    std::string текст = ТЕКСТ_АРХИВ_ВЫБРАН_НЕВЕРНО;
    текст += "\nДанные восстанавливаются только из файла " + std::string(ИМЯ_АРХИВНОГО_ФАЙЛА) +
             ", сохраненного архивированием, с прежним именем и в одной из папок, где архивирование его сохраняет";
    if (папки.empty()) return текст + ". Сейчас ни одной такой папки на компьютере нет.";
    текст += ":";
    for (const auto& папка : папки)
        текст += "\n" + QDir::toNativeSeparators(QString::fromStdString(папка)).toStdString();
    return текст;
}

bool Проверить_архив_для_восстановления(const std::string& путь, const Настройки_архива& настройки) {
    const auto папки = Папки_мест_для_архивирования(настройки);
    if (Имя_архива_для_восстановления_верно(путь, папки)) return true;
    Показать_ошибку(Текст_архив_выбран_неверно(папки));
    return false;
}

namespace {
// The restored data cannot be read and the program ends: the old data are
// what the planner has left, kept and told where. false.
bool Восстановленные_не_прочитаны() {
    if (const auto где = Сохранить_прежние_данные(Папка_данных()))
        Показать_информацию(ТЕКСТ_ПРЕЖНИЕ_ДАННЫЕ_СОХРАНЕНЫ + Путь_для_показа(*где));
    return false;
}
}  // namespace

bool Прочитать_данные_после_восстановления() {
    Наличие_папки_с_файлами();
    if (std::string причина; !Читать_файл_поддержки_каталога(&причина)) {
        Сообщить_об_остановке(std::string(ТЕКСТ_ДАННЫЕ_ПОВРЕЖДЕНЫ) + "\n" + причина);
        return Восстановленные_не_прочитаны();
    }
    Состояние_ядра.Данные_поддержки_изменены = 0;
    // The restored folder is opened as a start opens it.
    Забыть_сообщенные_журналы();
    return Открыть_прочитанные_данные() || Восстановленные_не_прочитаны();
}

Итог_проверки_версии Проверка_версии_после_восстановления() {
    const u32 версия = Состояние_ядра.Запись_поддержки_каталога.Версия_файлов_данных;
    if (версия == ВЕРСИЯ_ФАЙЛОВ_ДАННЫХ || версия == 0) return Итог_проверки_версии::Версия_подходит;
    if (!Спросить_да_прервать(ТЕКСТ_ДРУГАЯ_ВЕРСИЯ)) return Итог_проверки_версии::Завершить;
    // As at start-up: the data of the other version are kept aside, never erased.
    const std::string копия = Отложить_папку_данных();
    if (!Прочитать_данные_после_восстановления()) return Итог_проверки_версии::Завершить;
    Показать_информацию(ТЕКСТ_ПРЕЖНИЕ_ДАННЫЕ_СОХРАНЕНЫ + Путь_для_показа(копия));
    return Итог_проверки_версии::Данные_созданы_заново;
}
