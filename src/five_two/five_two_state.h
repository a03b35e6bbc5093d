#pragma once
// The five-two module's program-wide state: the record of the shown month,
// the settings record, the month variables, the flags and the label tables.
// It exists once, in Состояние_пять_два; the module's logic takes the
// records as parameters where that keeps it testable, and the windows pass
// these members in.
#include <string>

#include "five_two/five_two_record.h"

struct тип_Состояние_пять_два {
    тип_Данные_графика_пять_два Данные_графика_пять_два{};
    тип_Настройки_графика_пять_два Настройки_графика_пять_два{};

    // The month shown, and the earliest and latest month files.
    u16 Год_графика_52 = 0;
    u16 Месяц_графика_52 = 0;
    u16 Год_первого_файла_графика_52 = 0;
    u16 Месяц_первого_файла_графика_52 = 0;
    u16 Год_последнего_файла_графика_52 = 0;
    u16 Месяц_последнего_файла_графика_52 = 0;

    // The month the record Данные_графика_пять_два was read from or set up
    // for (Отметить_месяц_открытой_записи_графика_52): a save writes it to
    // that month's file only. 0 while it is none.
    u16 Год_открытой_записи_графика_52 = 0;
    u16 Месяц_открытой_записи_графика_52 = 0;

    u8 Данные_графика_52_изменены = 0;
    u8 Настройки_графика_52_изменены = 0;
    // Set when the settings file was damaged and could not be kept aside: the
    // defaults are used and the file is never written over.
    u8 Файл_настроек_графика_52_не_записывать = 0;
    // 0 lets the next tab frame shown fill itself.
    u32 Счетчик_обновления_вкладки_графика_52 = 0;
    std::string Название_текущей_вкладки_графика_52;
    // Set when the compose form refused the shown month itself (code 245).
    u8 Отказ_в_составлении_графика_52 = 0;
    u32 Выбранный_день_графика_52 = 1;
    u32 Выбранный_сотрудник_графика_52 = 1;

    // Label tables: "00:00" .. "24:00" (label k is (k - 1) x 30 minutes), the
    // month names in the nominative and the genitive (lower case). Filled when
    // the state is made and again by the reset.
    Вектор<std::string, 1, 49> Метки_получасов;
    Вектор<std::string, 1, 12> Названия_месяцев;
    Вектор<std::string, 1, 12> Названия_месяцев_в_родительном_падеже;

    тип_Состояние_пять_два();
};

extern тип_Состояние_пять_два Состояние_пять_два;

// Puts the module's state back to its state at program start (part of the
// program's reset, app/program_state.h).
void Сбросить_состояние_графика_52();
