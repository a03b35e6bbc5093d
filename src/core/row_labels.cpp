/*
 * Builds the padded labels of grid rows and day headers, and the employee name cell, which a
 * merged month follows with its bracketed group number.
 */
#include "core/row_labels.h"

#include "core/support_defaults.h"

std::string Метка_строки_сотрудника(int e) {
    // Example: 7 gets four blanks, 42 gets two, 150 gets none.
    const char* отступ = e < 10 ? "    " : e < 100 ? "  " : "";
    return отступ + std::to_string(e);
}

std::string Метка_дня(int d) { return (d < 10 ? "  " : "") + std::to_string(d); }

std::string Номер_группы_в_скобках(const тип_Запись_поддержки_каталога& п, i32 идентификатор) {
    const auto g = Определение_номера_группы_по_идентификатору(п, идентификатор);
    // An id the catalog lookup cannot place gives "[?]".
    return "[" + (g ? std::to_string(*g) : std::string("?")) + "]";
}

std::string Имя_сотрудника_в_таблице(const тип_Данные_группы_на_месяц& м,
                                     const тип_Запись_поддержки_каталога& п, int e) {
    std::string имя = м.ФИО_сотрудников[e].str();
    // Only a flag of exactly 1 appends the group; e indexes both the names and the group ids.
    if (м.Объединенный_график == 1) имя += Номер_группы_в_скобках(п, м.Группы_сотрудников[e]);
    return имя;
}
