#include "core/row_labels.h"

#include "core/support_defaults.h"

std::string Метка_строки_сотрудника(int e) {
    const char* отступ = e < 10 ? "    " : e < 100 ? "  " : "";
    return отступ + std::to_string(e);
}

std::string Метка_дня(int d) { return (d < 10 ? "  " : "") + std::to_string(d); }

std::string Имя_сотрудника_в_таблице(const тип_Данные_группы_на_месяц& м,
                                     const тип_Запись_поддержки_каталога& п, int e) {
    std::string имя = м.ФИО_сотрудников[e].str();
    if (м.Объединенный_график == 1)
        имя += "[" +
               std::to_string(
                   Определение_номера_группы_по_идентификатору(п, м.Группы_сотрудников[e])) +
               "]";
    return имя;
}
