#pragma once
// The schedule wizard's steps 1 to 8 without their window: where "Дальше" and
// "Назад" lead, what each answer writes into the month and the catalog
// support record, the lists the steps offer and the check of the employee
// count typed on step 8. Each answer is written at once, so the main window
// shows its effect behind the wizard. The wizard's own state lives in the
// module's state (computation/computation_state.h).
#include <optional>
#include <string>
#include <vector>

#include "core/month_record.h"
#include "core/support_record.h"
#include "source_data/correction_cascade.h"
#include "source_data/planning_days.h"
#include "source_data/refusal.h"

// "Дальше" on the last step that closes the window.
inline constexpr int МАСТЕР_ЗАКРЫТЬ = 0;

// The step "Дальше" (or the step's main choice) leads to; МАСТЕР_ЗАКРЫТЬ
// closes the window. On step 2 первый_вариант is "Для каждого работника в
// отдельности"; смен is the month's shift count.
int Шаг_мастера_дальше(int шаг, int смен, bool первый_вариант = true);
// The step "Назад" leads to; единственный_месяц: the group has one data month.
int Шаг_мастера_назад(int шаг, int смен, bool единственный_месяц);

// Step 4's boxes as the month stands: ticked = a day off.
struct тип_Флажки_выходных {
    bool суббота = false;
    bool воскресенье = false;
};

// Step 2, "Для каждого работника в отдельности": the weekend boxes from the
// month (then the boxes are ready), replacement policy 1, no break for the
// group, the wizard has changed the data.
тип_Флажки_выходных Мастер_для_каждого_работника(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                                                  int группа);

// Step 4: Saturday (6) or Sunday (7) ticked as a day off or unticked. A day
// off closes all its half-hours; a working day opens every half-hour of every
// working weekday. The working days and the tables that hang on them follow
// (the correction cascade and the planning days). False, and nothing
// changed, while the boxes are not ready.
bool Мастер_выходной_день(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п, тип_Дни_планирования& дп,
                          const тип_Место_месяца& место, int день_недели, bool выходной);

// Step 6: a new shift count 1..4 (desired shifts drawn again, the cascade,
// the group's default shift times, the working-time matrix) and a new count
// 0..2 of days off after the last shift.
void Мастер_количество_смен(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п,
                            const тип_Место_месяца& место, int группа, int смен);
void Мастер_обязательные_выходные(тип_Данные_группы_на_месяц& м, int выходных);

// Step 6 "Дальше": the group's weekly hours after a change of the shifts;
// with one shift the two-through-two mode is switched off and the result is
// the item of step 5's list for the shift's duration, else nothing.
std::optional<int> Мастер_после_смен(тип_Данные_группы_на_месяц& м, тип_Запись_поддержки_каталога& п, int группа);

// Step 5's list: item i is a duration of 5 + i div 2 hours and 30 minutes
// when i is odd ("   05:00" .. "   24:00", 39 items).
inline constexpr int ПУНКТОВ_ПРОДОЛЖИТЕЛЬНОСТИ = 39;
int Пункт_продолжительности(int часы, int минуты);  // clamped to the list
void Продолжительность_пункта(int пункт, int& часы, int& минуты);
// Step 5: the duration of shift смен of the group; its end follows.
void Мастер_продолжительность_смены(тип_Запись_поддержки_каталога& п, int группа, int смен, int пункт);

// The texts of the steps' lists.
std::vector<std::string> Пункты_продолжительности();        // step 5
std::vector<std::string> Пункты_количества_смен();           // step 6, "   1".."   4"
std::vector<std::string> Пункты_обязательных_выходных();     // step 6, "   0".."   2"
std::vector<std::string> Пункты_количества_рабочих_мест();   // step 7, twelve

// Step 7: the workplace count, and "Дальше": the default percentages, then
// the recommended and the minimum employee count into the wizard's state.
// A refusal of the recommendation comes back to be shown.
void Мастер_количество_рабочих_мест(тип_Данные_группы_на_месяц& м, int мест);
std::optional<тип_Отказ> Мастер_рекомендация(тип_Данные_группы_на_месяц& м, const тип_Запись_поддержки_каталога& п,
                                             int группа);
std::string Текст_минимума_мастера(int минимум);  // "Минимум: 7"

// Step 8: the check of the employee-count field when it is left (and before
// "Дальше", "Назад" and closing). Shows nothing itself: the caller shows the
// error dialogs in order and puts the replaced value into the field.
inline constexpr int НАИБОЛЬШЕЕ_КОЛИЧЕСТВО_МАСТЕРА = 562;
struct тип_Проверка_поля_количества {
    std::vector<std::string> ошибки;
    std::optional<std::string> новый_текст;  // the field's new text when replaced
    std::optional<int> значение;             // the field's number after the check
    bool не_проверено = false;               // Поле_количества_сотрудников_не_проверено after it
};
тип_Проверка_поля_количества Проверка_поля_количества_сотрудников(const std::string& текст, int минимум);
// Whether a typed character may enter the field: digits and Backspace.
bool Символ_поля_количества_допустим(char32_t символ);
// Step 8 "Дальше".
void Мастер_количество_сотрудников(тип_Данные_группы_на_месяц& м, int количество);
