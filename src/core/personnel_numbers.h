#pragma once
// The personnel-number file Tabelnie_nomera.rspdat: every number ever issued,
// as i32 records without a header. It starts with the one record 999999.
#include <exception>
#include <string>

#include "protocol/record_types.h"

// Creates the file with the single record 999999.
void Создать_файл_табельных_номеров(const std::string& путь);
void Создать_файл_табельных_номеров();

// Issues a new personnel number 100000..999999 that the file does not hold yet
// and appends it. A missing file, or one that cannot be read or written,
// raises Ошибка_файла_данных and nothing is issued (the callers report it with
// Табельный_номер_не_выдан; the program goes on).
i32 Генератор_табельного_номера(const std::string& путь);
// The same on the data folder's file. A missing file is first made again from
// the numbers of every month of every listed group and of the open month, and
// the planner is told once; when a month or a group folder cannot be read the
// numbers are unknown, nothing is made and the refusal names it.
i32 Генератор_табельного_номера();
// Makes the data folder's number file again, as Генератор_табельного_номера
// does, when it is missing (before the folder is archived, so that the
// archive's restore finds it); nothing when it is there. Ошибка_файла_данных
// when it cannot be made.
void Восстановить_отсутствующий_файл_табельных_номеров();

// The text of a number that could not be issued: "Табельный номер сотрудника
// не выдан." and the system's reason.
std::string Табельный_номер_не_выдан(const std::exception& причина);

// Saves the open month at once after `выдано` personnel numbers were issued to
// its employees. The numbers are in the personnel-number file already, so none
// is ever issued again; when the month's save fails the planner is told, with
// the system's reason, that they are not saved, and they stay with the
// employees in the open month (marked changed) until a later save stores them.
// false when the save failed.
bool Сохранить_выданные_табельные_номера(int выдано);
