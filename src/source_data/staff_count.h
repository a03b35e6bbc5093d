#pragma once
// The right half of the staff-count tab: the bounds of the employee count,
// the exit checks of its five edits, the fixing of the count and the three
// options that shape the work runs and the shift-refusal limits.
#include <optional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/month_record.h"
#include "core/support_record.h"
#include "source_data/correction_cascade.h"
#include "source_data/refusal.h"

inline constexpr int МИНИМУМ_ДНЕЙ_ОТПУСКА = 28;
inline constexpr int МИНИМУМ_ЧАСОВ_НРВ = 16;
inline constexpr int МИНИМУМ_ПРОЦЕНТА_БОЛЬНИЧНЫХ = 5;

enum class тип_Поле_количества { Отпуск, Больничные, Сокращенные, Часы, Количество };

// The outcome of leaving an edit: the refusals to show in turn, each with the
// text the edit takes after it (if any). An empty list lets the focus go.
struct тип_Шаг_выхода_из_поля {
    тип_Отказ отказ;
    std::optional<std::string> новый_текст;
};
using тип_Итог_выхода_из_поля = std::vector<тип_Шаг_выхода_из_поля>;
тип_Итог_выхода_из_поля Проверка_выхода_из_поля(тип_Поле_количества поле, const std::string& текст, int минимум,
                                                 int максимум);

// The values of the five edits.
struct тип_Параметры_количества {
    int часов_в_неделю = 0;
    int процент_сокращенных = 0;
    int дней_отпуска = 0;
    int процент_больничных = 0;
    int сотрудников = 0;
};

// The current group's normal weekly hours (0 outside an ordinary group).
int Часы_НРВ_группы(const тип_Запись_поддержки_каталога& п);

// The recommend button's writing of the four values: group hours and the
// three percentages and days; nothing is marked changed.
void Записать_параметры_рекомендации(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                     const тип_Параметры_количества& параметры);

// The fix button: the four values and the count into the records; a count
// other than at the first paint resets competence, priorities and the carried
// vectors (and becomes the count at the first paint). Marks the count of the
// group fixed and the month changed. Returns the ratio warning of one-shift
// mode, if any.
std::optional<тип_Отказ> Зафиксировать_количество_сотрудников(тип_Данные_группы_на_месяц& м,
                                                              тип_Запись_поддержки_каталога& п,
                                                              const тип_Параметры_количества& параметры,
                                                              int& количество_при_отрисовке);

// The options. Each returns whether it changed the record.
void Выбрать_максимум_дней_непрерывной_работы(тип_Данные_группы_на_месяц& м, const тип_Место_месяца& место,
                                              int индекс);
bool Переключить_сокращение_дней_непрерывной_работы(тип_Данные_группы_на_месяц& м);
void Переключить_не_более_трех_дней_подряд(тип_Данные_группы_на_месяц& м);
