#pragma once
// The help menu's own logic: the program-wide help-panel switch and the fixed
// texts of the about and technical-support windows.
#include <string>

#include "core/support_record.h"
#include "protocol/version.h"  // Адрес_сайта_программы: with none the about window shows no address

// "Показать помощь" (F1): flips Показывать_помощь and marks the support record
// for saving at close. The caller then lets Модуль_обновления_помощи show or
// hide the current tab's help panel.
void Переключить_показ_помощи(тип_Запись_поддержки_каталога& п);
// Caption of the toolbar button and of the menu item: "Убрать помощь" while
// help is shown, "Показать помощь" while it is hidden.
std::string Надпись_команды_помощи(const тип_Запись_поддержки_каталога& п);

// "Версия 1.059.4 Vesk x64 (от 29.09.2023)" for version 59: the number gets a
// leading "0" when it is at most 99.
std::string Надпись_версии_программы(int номер_версии);

// Fixed texts of the about window.
inline constexpr const char* Название_продукта = "Korvan: Scheduler";
inline constexpr const char* Описание_продукта =
    "Программа составления нестандартных и оптимальных графиков работы персонала";
inline constexpr const char* Надпись_правообладателя = "© Korvan Lab, 2012 -";
// The technical-support window's label.
inline constexpr const char* Текст_о_технической_поддержке =
    "Вопросы о работе программы Korvan: Scheduler, замечания и предложения направляйте в службу "
    "технической поддержки, от которой Вы получили программу.\n\n"
    "В обращении укажите версию программы (меню «Помощь», пункт «О программе Korvan: Scheduler»), "
    "опишите свои действия и полученное сообщение.";
