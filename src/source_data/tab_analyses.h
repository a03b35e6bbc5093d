#pragma once
// The analyses run when the user leaves a source-data tab or a parameter tab:
// each looks at what was entered there and, when something looks wrong or
// incomplete, warns with the two variants "Приступить к исправлению" (stay on
// the tab) and "Оставить как есть" (go on). Every analysis returns true when
// the user is to stay.
#include <functional>
#include <optional>
#include <string>

#include "core/month_record.h"
#include "core/support_record.h"
#include "source_data/correction_cascade.h"
#include "source_data/planning_days.h"

// The texts of the five edits of the staff-count tab.
struct тип_Поля_количества_сотрудников {
    std::string отпуск;
    std::string больничные;
    std::string сокращенные;
    std::string часы;
    std::string количество;
};

// What the analyses need from the window. Every hook may be left empty: then
// the step that needs it is skipped.
struct тип_Окно_анализа_вкладок {
    // The staff-count tab's edits.
    std::function<std::optional<тип_Поля_количества_сотрудников>()> поля_количества;
    // Puts a text into the staff-count tab's count edit.
    std::function<void(const std::string&)> показать_количество;
    // Enables the need tab's button that marks the need table by the template.
    std::function<void()> включить_разметку_по_шаблону;
};

// The controller's answer: whether the page may change and, when an analysis
// sends the user elsewhere, the caption of the main window's page and the key
// of its tab the window is to switch to.
struct тип_Итог_смены_вкладки {
    bool разрешено = true;
    std::optional<std::string> страница;
    std::optional<std::string> вкладка;
};

// The controller: picks the analysis by the key of the tab being left (see core/tabs.h).
тип_Итог_смены_вкладки Управление_анализом_вкладок(const std::string& вкладка, тип_Данные_группы_на_месяц& м,
                                                   const тип_Запись_поддержки_каталога& п, тип_Дни_планирования& дп,
                                                   const тип_Место_месяца& место, const тип_Окно_анализа_вкладок& окно);
// The same on the open month and the global records.
тип_Итог_смены_вкладки Управление_анализом_вкладок(const std::string& вкладка, const тип_Окно_анализа_вкладок& окно);

// The analyses.
bool Анализ_вкладки_время_работы_организации(const тип_Данные_группы_на_месяц& м,
                                             const тип_Времена_смен_группы& времена);
// The need table differs from the template in at least a tenth of the planned
// day-shift pairs (or the template is new).
bool Нужно_ли_размечать_по_шаблону(const тип_Данные_группы_на_месяц& м, int год, int месяц);
bool Анализ_вкладки_потребность_в_сотрудниках(тип_Данные_группы_на_месяц& м, const тип_Окно_анализа_вкладок& окно);
bool Проверка_полей_количества_сотрудников(const тип_Данные_группы_на_месяц& м,
                                           const тип_Времена_смен_группы& времена,
                                           const тип_Поля_количества_сотрудников& поля,
                                           const тип_Окно_анализа_вкладок& окно);
bool Анализ_вкладки_количество_сотрудников(const тип_Данные_группы_на_месяц& м, bool количество_зафиксировано);
bool Анализ_вкладки_таблица_компетентности(const тип_Данные_группы_на_месяц& м);
bool Анализ_вкладки_таблица_доступности(const тип_Данные_группы_на_месяц& м, тип_Дни_планирования& дп);
bool Анализ_вкладки_таблица_главных_рабочих_мест(const тип_Данные_группы_на_месяц& м);
bool Две_проверки_на_МСПС_и_РКС(const тип_Данные_группы_на_месяц& м);
bool Анализ_вкладки_расширение_штата(const тип_Данные_группы_на_месяц& м);
bool Анализ_вкладки_увеличение_рабочих_мест(const тип_Данные_группы_на_месяц& м);
