#pragma once
// The employee list of the staff-count tab: its columns in each mode and the
// four per-employee statuses (substitute, two days off only in a row, reduced
// working time, refusal of a shift) with the rules that refuse them and what a
// granted or withdrawn status does to the other tables. Refusals and questions
// go through the dialog interface.
#include <string>
#include <vector>

#include "source_data/refusal.h"
#include "core/month_record.h"
#include "core/support_record.h"
#include "source_data/correction_cascade.h"

// Most employees with reduced working time, in per cent of all.
inline constexpr int МАКС_ПРОЦЕНТ_СОКРАЩЕННЫХ = 34;


// No one-shift mode, no days off after the last shift and both Saturday and
// Sunday worked: the column "&" exists.
bool Непрерывная_неделя_без_обязательных_выходных(const тип_Данные_группы_на_месяц& м);

enum class тип_Столбец_сотрудников { Номер, ФИО, Подменный, Два_подряд, Сокращенный, Смена, Нет };

// The columns of the employee grid: headers and meaning, by column index.
struct тип_Столбцы_таблицы_сотрудников {
    std::vector<std::string> заголовки;
    std::vector<тип_Столбец_сотрудников> виды;
    int первая_смена = 0;  // column of shift 1, 0 when there is none
    int столбцов() const { return static_cast<int>(виды.size()); }
    тип_Столбец_сотрудников вид(int c) const;
    int смена(int c) const { return вид(c) == тип_Столбец_сотрудников::Смена ? c - первая_смена + 1 : 0; }
};
// Throws std::out_of_range for a shift count outside 1..4 (the caller ends the program).
тип_Столбцы_таблицы_сотрудников Столбцы_таблицы_сотрудников(const тип_Данные_группы_на_месяц& м);

// Row label of employee e: four leading blanks below 10, two below 100.
std::string Номер_сотрудника_в_таблице(int e);

// The state of one visit of the tab (reset by every first paint).
struct тип_Состояние_статусов {
    bool предупреждение_об_отказах_показано = false;
};

// The status editor on column c of employee e. Returns true when a status
// changed; then the month is marked changed and unchecked and its computed
// schedule blocked.
bool Изменить_статус_сотрудника(тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                                const тип_Место_месяца& место, тип_Состояние_статусов& с, int e, int c);

// "Всем два выходных только подряд". Returns false when refused.
bool Всем_два_выходных_только_подряд(тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                                     const тип_Место_месяца& место);

// Grants are allowed after the recommended count was computed and fixed, or
// outside the group's first month; otherwise the notice is shown.
bool Разрешено_изменять_статусы(const тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                                const тип_Место_месяца& место);

// The guards; each shows its refusal and answers false.
bool Можно_назначить_подменного(const тип_Данные_группы_на_месяц& м, int e);
bool Можно_назначить_два_выходных_подряд(const тип_Данные_группы_на_месяц& м, int e);
bool Можно_назначить_сокращенное_время(тип_Данные_группы_на_месяц& м, int e);
bool Можно_установить_отказ_от_смены(тип_Данные_группы_на_месяц& м, int e, int s);

bool Нет_подменных_сотрудников(const тип_Данные_группы_на_месяц& м);
bool Нет_отказов_по_дням_недели(const тип_Данные_группы_на_месяц& м, int e);
bool Не_отказывается_ни_от_одной_смены(const тип_Данные_группы_на_месяц& м, int e);
