#include "plan_execution/program_effects.h"

#include <memory>
#include <set>

#include "core/data_files.h"
#include "core/dialogs.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/month_defaults.h"

тип_Действия_плана Действия_плана_программы() {
    тип_Действия_плана д;
    // Every procedure saves the month after marking a merged schedule
    // outdated: the mark only marks the support record changed, and the
    // month's save writes the month, then the record.
    д.Сохранить_месяц = [] { Сохранить_месяц_и_запись_поддержки(Сохранение_месяца::Всегда); };
    д.Добавить_в_журнал = [](const тип_Запись_журнала_изменений& запись) {
        Добавить_запись_журнала_изменений(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц, запись);
    };
    д.Проверка_устаревания_объединенного_графика = [] { Отметить_устаревание_открытого_месяца(); };
    д.Блокировать_составленный_график = [] { Блокировать_составленный_график(); };
    return д;
}

тип_Чтение_месяца Чтение_месяца_программы() {
    // One reader serves one view or command: a damaged month it meets several
    // times (as a month and as the month before another) is reported once.
    auto сообщено = std::make_shared<std::set<std::string>>();
    return [сообщено](int год, int месяц, тип_Данные_группы_на_месяц& буфер) {
        const std::string путь = Путь_к_файлу_месяца(Папка_текущей_группы(), год, месяц);
        try {
            return Читать_файл_месяца(путь, буфер);
        } catch (const Ошибка_файла_данных& e) {
            if (сообщено->insert(путь).second) Показать_ошибку(e.what());
            return false;
        }
    };
}
