#pragma once
// Changes of the open month's structure after the fact: a workplace or an
// employee added before a chosen one, or a chosen one removed. Every table
// indexed by workplace or employee moves with its owner; the new one gets
// neutral data. A refused change leaves the month as it was.
#include <functional>
#include <string>

#include "core/month_record.h"
#include "platform/random.h"
#include "source_data/planning_days.h"

inline constexpr const char* НАЗВАНИЕ_НОВОГО_РАБОЧЕГО_МЕСТА = "Новое добавленное рабчее место";

// What the dialog after a change is to say.
enum class Вид_сообщения_изменения { ошибка, предупреждение, информация };

struct тип_Итог_изменения_параметров {
    bool выполнено = false;
    Вид_сообщения_изменения вид = Вид_сообщения_изменения::ошибка;
    std::string текст;
};

// The outside sources of an employee addition.
struct тип_Источники_нового_сотрудника {
    platform::RandomSource& случай;
    // Issues a fresh personnel number (and records it as issued).
    std::function<i32()> табельный_номер;
    // The group identifier the new employee belongs to.
    i16 группа = 0;
};

// p: 1..count (outside raises std::out_of_range). On success the month is
// marked changed and unchecked and its remembered schedule blocked.
тип_Итог_изменения_параметров Добавить_рабочее_место(тип_Данные_группы_на_месяц& м, int p,
                                                     platform::RandomSource& случай);
тип_Итог_изменения_параметров Удалить_рабочее_место(тип_Данные_группы_на_месяц& м, int p);
тип_Итог_изменения_параметров Добавить_сотрудника(тип_Данные_группы_на_месяц& м, int p,
                                                  const тип_Источники_нового_сотрудника& источники);
// Compacts the month into дп first; refused when the remaining staff could not
// carry the refusals or the need.
тип_Итог_изменения_параметров Удалить_сотрудника(тип_Данные_группы_на_месяц& м, int p, тип_Дни_планирования& дп);

// The same on the open month, the program's random source and personnel-number file.
тип_Итог_изменения_параметров Добавить_рабочее_место(int p);
тип_Итог_изменения_параметров Удалить_рабочее_место(int p);
тип_Итог_изменения_параметров Добавить_сотрудника(int p);
тип_Итог_изменения_параметров Удалить_сотрудника(int p);
