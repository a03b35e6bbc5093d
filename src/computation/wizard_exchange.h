#pragma once
// The schedule wizard's last step without its window: the corrections and
// forced options that turn the answers into a complete task, the local
// pre-check with the wizard's own lines, and the exchange with service code
// 112 with what its end writes into the open month.
#include <functional>
#include <string>
#include <vector>

#include "computation/exchange_client.h"
#include "core/personnel_numbers.h"
#include "source_data/correction_cascade.h"
#include "source_data/planning_days.h"

using тип_Строка_мастера = std::function<void(const std::string&)>;

inline constexpr int ПРОВЕРОК_МАСТЕРА = 19;

// The corrections of the source data (the planning days compacted into дп
// on the way) and the options the wizard does not ask about.
void Подготовка_задачи_мастера(тип_Данные_группы_на_месяц& м, тип_Дни_планирования& дп, const тип_Место_месяца& место);

// The pre-check: the employees without a personnel number get theirs from one
// call of `выдать` (Выдать_недостающие_табельные_номера), then the wizard's
// nineteen checks run in order. The first failing one writes its line and its
// number (1..19) comes back; when all pass, "Исходные данные проверены ..." is
// written and 0 comes back.
int Проверка_исходных_данных_задачи(тип_Данные_группы_на_месяц& м, const тип_Дни_планирования& дп,
                                    const тип_Строка_мастера& строка, const тип_Выдача_табельных_номеров& выдать);
// The line the wizard writes when its check номер (1..19) fails.
std::string Строка_проверки_мастера(int номер);

// The exchange parameters of the wizard: service code 112, the catalog's
// group count and the shift times of the group.
тип_Параметры_обмена Параметры_обмена_мастера(const тип_Запись_поддержки_каталога& п, int группа);

// Runs the exchange (any thread; touches no global record).
тип_Итог_обмена Обмен_с_облаком_мастера(const тип_Данные_группы_на_месяц& м, const тип_Параметры_обмена& параметры);

// On the main thread after the exchange: a composed month goes in place of
// the open one (the last days worked in a row as its only carry vector in
// the group's first data month), a refusal leaves the echoed day counter in
// the open month. Returns the lines the window adds (the success lines).
std::vector<std::string> Итог_обмена_мастера(const тип_Итог_обмена& итог);
