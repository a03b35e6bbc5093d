#pragma once
// The five-two module's program-wide state: the record of the shown month,
// the settings record, the month variables, the flags and the label tables.
// Each exists once; the module's logic takes the records as parameters where
// that keeps it testable, and the windows pass these in.
#include <string>

#include "five_two/five_two_record.h"

extern тип_Данные_графика_пять_два Данные_графика_пять_два;
extern тип_Настройки_графика_пять_два Настройки_графика_пять_два;

// The month shown, and the earliest and latest month files.
extern u16 Год_графика_52;
extern u16 Месяц_графика_52;
extern u16 Год_первого_файла_графика_52;
extern u16 Месяц_первого_файла_графика_52;
extern u16 Год_последнего_файла_графика_52;
extern u16 Месяц_последнего_файла_графика_52;

extern u8 Данные_графика_52_изменены;
extern u8 Настройки_графика_52_изменены;
// Set when the settings file was damaged and could not be kept aside: the
// defaults are used and the file is never written over.
extern u8 Файл_настроек_графика_52_не_записывать;
// 0 lets the next tab frame shown fill itself.
extern u32 Счетчик_обновления_вкладки_графика_52;
extern std::string Название_текущей_вкладки_графика_52;
// Set when the compose form refused the shown month itself (code 245).
extern u8 Отказ_в_составлении_графика_52;
extern u32 Выбранный_день_графика_52;
extern u32 Выбранный_сотрудник_графика_52;

// Label tables: "00:00" .. "24:00" (label k is (k - 1) x 30 minutes), the month
// names in the nominative and the genitive (lower case).
extern Вектор<std::string, 1, 49> Метки_получасов;
extern Вектор<std::string, 1, 12> Названия_месяцев;
extern Вектор<std::string, 1, 12> Названия_месяцев_в_родительном_падеже;

// Puts the module's state back to its state at program start, label tables
// filled (the test support calls it before every test).
void Сбросить_состояние_графика_52();
