#pragma once
// Release of an employee from his shift on one day, and replacement of an
// absent employee by another one. Both edit the open month and log one record
// in the month's change journal. The file effects (saving the month, appending
// to the journal, marking a merged schedule outdated, the lock of a composed
// schedule) come in through тип_Действия_плана so that their order is the
// procedures' own and can be observed.
#include <functional>

#include "core/month_record.h"
#include "core/support_record.h"

struct тип_Действия_плана {
    // Saves the open month, then the support record when it is marked changed
    // (Сохранить_месяц_и_запись_поддержки).
    std::function<void()> Сохранить_месяц;
    // Appends one record at the end of the open month's journal file.
    std::function<void(const тип_Запись_журнала_изменений&)> Добавить_в_журнал;
    // Marks the open month's merged schedule outdated (Отметить_устаревание_
    // объединенного_графика) and the support record changed; the month's save
    // that follows in every procedure writes the record after the month.
    std::function<void()> Проверка_устаревания_объединенного_графика;
    // Блокировать_составленный_график.
    std::function<void()> Блокировать_составленный_график;
};

// One side of a journal record: an employee, a workplace and a shift, each
// with the group number (slot 1..7) shown beside it.
struct тип_Сторона_изменения {
    i32 Группа_сотрудника = 0;
    i32 Сотрудник = 0;
    i32 Группа_рабочего_места = 0;
    i32 Рабочее_место = 0;
    i32 Группа_смены = 0;
    i32 Смена = 0;
};

// Seats employee `сотрудник` on day d in shift `смена` at workplace `место`,
// in place of employee `вместо`: his shift, workplace, seat, the worked time of
// that shift by `времена` and the changed-day mark.
void Посадить_на_место(тип_Данные_группы_на_месяц& м, const тип_Времена_смен_группы& времена, int сотрудник,
                       int вместо, int смена, int место, int d);
// After a change of a composed month's plan: the merged schedule of the month
// is checked for staleness and the composed month locked (not in a merged
// schedule itself).
void Отметить_устаревание_и_заблокировать(const тип_Данные_группы_на_месяц& м, const тип_Действия_плана& действия);

// A journal record of a change on day `день` of (год, месяц); the assigned
// side all zeros for a release. Throws std::out_of_range for a date that does
// not exist.
тип_Запись_журнала_изменений Запись_журнала_изменений(int год, int месяц, int день,
                                                     const тип_Сторона_изменения& освобожденный,
                                                     const тип_Сторона_изменения& назначенный);

// Releases employee освобожденный.Сотрудник from his shift on day `день` of the
// open month (год, месяц): he gets the day off, the seat [wp][day][shift] is
// emptied. Saves the month, then appends the journal record. Every index is
// checked before anything changes (std::out_of_range).
void Освобождение_сотрудника_от_работы(тип_Данные_группы_на_месяц& м, const тип_Действия_плана& действия,
                                       int год, int месяц, int день,
                                       const тип_Сторона_изменения& освобожденный);

// Gives the absent employee's (освобожденный) shift and workplace on `день`
// to назначенный.Сотрудник; the absent one becomes sick (-1) or off (0). The
// replacing employee's hours are the duration of that shift in his own group's
// shift times (назначенный.Группа_сотрудника). Appends the journal record; the
// caller saves the month after its own edits.
void Замена_отсутствующего_сотрудника(тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                                      const тип_Действия_плана& действия, int год, int месяц, bool болен,
                                      int день, const тип_Сторона_изменения& освобожденный,
                                      const тип_Сторона_изменения& назначенный);
