#pragma once
// The five-two window's month commands, its opening and closing, and the
// pure state function of its 100 ms timer. The commands work on the module's
// state (Состояние_пять_два); the window passes what they do to its page
// controls as hooks.
#include <functional>
#include <string>

#include "platform/date.h"

struct Действия_окна_графика_52 {
    // Both page controls to their first pages.
    std::function<void()> на_первые_страницы;
};

// The window's FormShow: module state reset, files made on first use, first
// and last month found, the last month read and shown, settings read.
// Damaged newest months are reported and kept aside, and the newest month
// that loads is shown; when none loads the module starts afresh (see
// Начать_график_52_заново). false, reported, only when the module's folder
// cannot be used at all (the window then does not open).
bool Открытие_окна_графика_52();
// The window's FormClose: the shown month saved when edited, the settings
// when changed; a failed save is reported.
void Закрытие_окна_графика_52();

// "Предыдущий", "Следующий", "Последний": an edited month is saved before
// another one is read; when that save fails (reported) the month stays shown.
// "Предыдущий" and "Следующий" go to the nearest month file that loads.
void Предыдущий_месяц_графика_52();
void Следующий_месяц_графика_52();
void Последний_месяц_графика_52();
// "Новый": the month after the last one, made from the shown last month.
// false when the shown month is not the last one or is number 120, or when a
// save fails (reported; the shown month stays as it was).
bool Новый_месяц_графика_52(const Действия_окна_графика_52& д);
// "Очистить": asks for confirmation, then clears the shown month's results
// and saves it; a failed save (reported) leaves the month as it was.
bool Очистить_график_52(const Действия_окна_графика_52& д);
// "Удалить последний": nothing on the first month; else asks, then erases
// the last month's file and shows the month before it. A shown month that is
// not the last one is saved first when edited. false when a save or the
// erasing fails (reported).
bool Удалить_последний_месяц_графика_52(const Действия_окна_графика_52& д);

// Two-months rule: true when day 1 of the month is not earlier than today
// moved two calendar months ahead (the month may not be composed yet).
bool Месяц_слишком_далеко_52(const platform::Date& сегодня, int год, int месяц);

struct Входы_состояния_графика_52 {
    int год = 0, месяц = 0;                        // shown
    int год_первого = 0, месяц_первого = 0;
    int год_последнего = 0, месяц_последнего = 0;
    bool рассчитан = false;                        // График_рассчитан
    bool отказ = false;                            // Отказ_в_составлении_графика_52
    int номер_месяца = 1;                          // Номер_месяца_графика
};

struct Состояние_графика_52 {
    bool предыдущий = false, следующий = false, последний = false;
    bool составить = false;
    bool новый = false;
    bool страницы_результатов = false;  // "Результаты расчета" and "Печать графиков" selectable
    bool удалить_последний = false;
    bool очистить = false;
    bool ввод_исходных_данных = false;  // the inputs of the source-data tabs
    std::string строка_состояния;
};

Состояние_графика_52 Расчет_состояния_графика_52(const Входы_состояния_графика_52& в);
Входы_состояния_графика_52 Входы_графика_52_из_глобального_состояния();

// "   Год и месяц графика:  2027.1  ( 2027  январь )".
std::string Строка_состояния_графика_52(int год, int месяц);
