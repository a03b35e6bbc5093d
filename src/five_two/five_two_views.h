#pragma once
// What the five-two tabs compute from the month record: the rules of the
// source-data inputs (working day, vacations, availability), the result
// views (day kinds, hours, occupancy, queues, norms and worked time) and the
// two print texts. Texts are UTF-8; real numbers use the default QLocale.
#include <string>
#include <vector>

#include "five_two/five_two_record.h"

// ---- source data ----

enum class Поле_времени_52 { начало, конец, обед };

// The working-day rule for a new choice: item of the opening list (opening
// = item + 13), of the closing list (closing = item + 40) or of the lunch
// group (kind = item). Accepted: the record takes the choice and the result
// is empty. Refused: the record is untouched and the result is the message.
std::string Правило_рабочего_дня_52(тип_Данные_графика_пять_два& г, Поле_времени_52 поле, int пункт);

// The employee's availability row back to its default: 1 on every day, 0 on
// the Sundays under week kind 1.
void Сбросить_строку_доступности_52(тип_Данные_графика_пять_два& г, int год, int месяц, int e);

enum class Итог_отпуска_52 { нет_конца, нет_начала, неверный_диапазон, установлен, сброшен };
// The vacation dialog's "Установить": texts of the two edits (digits only).
Итог_отпуска_52 Установить_отпуск_52(тип_Данные_графика_пять_два& г, int год, int месяц, int e,
                                     const std::string& начало, const std::string& конец);
// The message dialog text of each outcome.
std::string Сообщение_отпуска_52(Итог_отпуска_52 итог);

// Employees available on day d (cells of 1 and above, vacations excepted).
int Доступно_сотрудников_52(const тип_Данные_графика_пять_два& г, int d);
bool Выходной_заблокирован_52(const тип_Данные_графика_пять_два& г, int год, int месяц, int d);

enum class Итог_включения_дня_52 { без_изменений, включен, выходной_заблокирован, месяц_рассчитан };
// A double click on the availability cell of employee e, day d.
Итог_включения_дня_52 Включить_день_52(тип_Данные_графика_пять_два& г, int год, int месяц, int e, int d);
inline constexpr const char* ОТКАЗ_ВЫХОДНОЙ_52 = "Редактирование выходных дней на этой вкладке невозможно.";
inline constexpr const char* ОТКАЗ_РАССЧИТАН_52 =
    "График за этот месяц уже рассчитан. Редактирование этих данных невозможно.";

// Count list item: N = item + 5, availability reset (vacations lost).
void Изменить_количество_сотрудников_52(тип_Данные_графика_пять_два& г, int год, int месяц, int пункт);
void Изменить_тип_недели_52(тип_Данные_графика_пять_два& г, int год, int месяц, int пункт);
// A name as typed: false (record untouched) when longer than 20 characters
// or outside the code page.
bool Записать_имя_сотрудника_52(тип_Данные_графика_пять_два& г, int e, const std::string& имя);

// ---- shared texts ----

// "    7" / "  12".
std::string Номер_строки_52(int e);
// "  7" / "12" (grid headers and counts).
std::string Число_в_два_знака_52(int n);
// A real number in its shortest form with the locale's decimal separator.
std::string Текст_числа_52(double x);
// "Понедельник" .. "Воскресенье" for 1..7.
std::string Название_дня_недели_52(int день_недели);
// "05.10.2023   Четверг".
std::string Строка_выбора_даты_52(int год, int месяц, int d);
// The chosen day, capped at the month's days (and at least 1).
int Выбранный_день_в_месяце_52(u32 выбранный, int D);

// ---- results ----

std::string Текст_вида_дня_52(u16 вид);  // " р", "Вх", "От" or ""
// Week band 0/1 of each day 1..D (index d - 1): flips after every Sunday.
std::vector<int> Полосы_недель_52(int год, int месяц, int D);

// Marked slots of employee e on day d, and the day's hours (slots / 2).
int Рабочих_получасов_52(const тип_Данные_графика_пять_два& г, int e, int d);
// Right-aligned hours text of the daily tab: "    8", "  7,5".
std::string Часы_дня_текстом_52(const тип_Данные_графика_пять_два& г, int e, int d);

// Present employees in each slot 1..W of day d (index s - 1).
std::vector<int> Профиль_занятости_52(const тип_Данные_графика_пять_два& г, int d);
// Columns of the occupancy table: largest count + 3.
int Столбцов_профиля_52(const std::vector<int>& профиль);
// "  3" + "09:00 - 09:30" for slot s.
std::string Время_получаса_52(const тип_Данные_графика_пять_два& г, int s);

struct Строка_очереди_52 {
    std::string номер;  // "  1" / "12"
    int сотрудник = 0;
    std::string время;  // label
};
struct Очереди_дня_52 {
    std::vector<Строка_очереди_52> приход, уход;  // k rows each
};
Очереди_дня_52 Очереди_на_день_52(const тип_Данные_графика_пять_два& г, int d);
// The arrival label of slot s and the departure label of slot s.
std::string Время_прихода_52(const тип_Данные_графика_пять_два& г, int s);
std::string Время_ухода_52(const тип_Данные_графика_пять_два& г, int s);

// Half-hours of the month's norm: 16 per Monday..Friday among days 1..D.
void Модуль_нормы_получасов_на_текущий_месяц(int D, int год, int месяц, int& норма);
// 8 hours per Monday..Friday on which employee e is not on vacation.
int Норма_в_текущим_месяце_рабочих_часов_для_сотрудника(const тип_Данные_графика_пять_два& г, int год, int месяц,
                                                       int e);
int Рабочих_дней_52(const тип_Данные_графика_пять_два& г, int e);
// Worked hours: per working day the marked slots less the lunch, halved.
double Отработанные_часы_52(const тип_Данные_графика_пять_два& г, int e);
double Сверхурочные_часы_сотрудника_52(const тип_Данные_графика_пять_два& г, int год, int месяц, int e);

// ---- printing ----

struct Текст_печати_52 {
    std::string текст;
    bool можно_печатать = false;
};
Текст_печати_52 Текст_для_руководителя_52(const тип_Данные_графика_пять_два& г, int год, int месяц, int d);
std::string Текст_для_сотрудника_52(const тип_Данные_графика_пять_два& г, int год, int месяц, int e);
inline constexpr const char* ЗАГОЛОВОК_ПЕЧАТИ_РУКОВОДИТЕЛЯ_52 = "Печать графика для руководителя";
// "Печать графика. Сотрудник: " + name, cut to 47 characters.
std::string Заголовок_печати_сотрудника_52(const std::string& имя);
