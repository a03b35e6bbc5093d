/*
 * Marks an accepted table edit: source data unchecked, tables changed, the month's schedule
 * blocked.
 */
#include "source_data/table_edit.h"

#include "core/globals.h"
#include "core/month_defaults.h"

void Отметить_правку_таблицы(тип_Данные_группы_на_месяц& м) {
    Исходные_данные_проверены = 0;
    Данные_таблиц_изменены = 1;
    Блокировать_составленный_график(м);
}
