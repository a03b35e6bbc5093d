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
// The same on the data folder's file, and never a number that stands in a
// month file of the data folder or in the open month. The month files are
// found by walking the whole data folder without following a link: every
// file named <6 digits>.rspdat, whatever its year, and the remembered
// schedule Zapomnenniy_grafik.rspdatzap, in the folders of listed groups and
// in any other folder (one kept aside, one left by an interrupted group
// operation), and any file of a month record's exact size under another name
// (a month kept aside). Only the five-two folder is passed over: its months
// carry no personnel numbers. Of each file only the numbers' field is read.
// A missing file, or a damaged one (empty, not a whole number of records, or
// without its first record 999999), is first made again from those numbers
// and the whole records the damaged file still holds, and the planner is told
// once. When a folder or a month file cannot be read, or a file named as a
// month is too short to hold the numbers' field, the numbers are unknown:
// nothing is issued or made, and the refusal names it.
i32 Генератор_табельного_номера();
// Makes the data folder's number file again, as Генератор_табельного_номера
// does, when it is missing (before the folder is archived, so that the
// archive's restore finds it); nothing when it is there. Ошибка_файла_данных
// when it cannot be made.
void Восстановить_отсутствующий_файл_табельных_номеров();
// The same when it is missing or damaged (empty, not a whole number of
// records, without its first record 999999), as Генератор_табельного_номера
// does before it issues a number: before the folder is archived, so that the
// archive holds a whole number file.
void Восстановить_поврежденный_файл_табельных_номеров();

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
