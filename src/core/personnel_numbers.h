#pragma once
// The personnel-number file Tabelnie_nomera.rspdat: every number ever issued,
// as i32 records without a header. It starts with the one record 999999.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/month_record.h"
#include "protocol/record_types.h"

// Creates the file with the single record 999999.
void Создать_файл_табельных_номеров(const std::string& путь);
void Создать_файл_табельных_номеров();

// Issues `сколько` new distinct personnel numbers on the data folder's file,
// never one that stands in the file, in a month file of the data folder it
// could read or in the open month. The file is read once and the data folder
// walked once (Обойти_папку, never through a link), whatever the count; the
// new numbers are appended and the file written once, durably, before they are
// returned, so a number stands in the file before any month holds it.
// The walk reads every file named <6 digits>.rspdat, whatever its year, and
// the remembered schedule Zapomnenniy_grafik.rspdatzap, or a name either was
// kept aside under (".ГГГГ-ММ-ДД", ".поврежден-…"), in the folders of listed
// groups and in any other folder (one kept aside, one left by an interrupted
// group operation), and any file of a month record's exact size under another
// name. Only the five-two folder and what was kept aside of it are passed
// over: their months carry no personnel numbers. The folder of every group
// the support file lists is read wherever it is mounted (a disk or a share of
// its own); anything else mounted in the data folder, in a group's folder
// too, holds no month of its and is named as passed over. Of each file only
// the numbers' field is read, or as much of it as a short file holds.
// What cannot be read never stops a number: a folder that cannot be listed, a
// month that cannot be opened or read, a file named as a month that is too
// short to hold the numbers' field are passed over, and the planner is told
// which, once for each such set in a run of the program (a warning; the
// numbers are issued).
// A month's name that holds no regular file (a link, a FIFO, a device) is
// never followed nor opened: it is passed over and named.
// A missing number file is first made again from the numbers of the months
// that were read, and the planner is told once, with what was passed over. A
// damaged one (empty, not a whole number of records, without its first record
// 999999, with more records than there are numbers, larger than any file of
// records the program reads (НАИБОЛЬШИЙ_ФАЙЛ_ЗАПИСЕЙ), or a folder, a link, a
// FIFO or a device at its name) is never written over: the file is made
// again from the numbers of the months and the whole records of the damaged
// file's first part (as many bytes as the largest number file holds; nothing
// of what is no regular file), written under a temporary name first, and only
// then takes the name, the damaged one kept under its dated name
// (Записать_файл_отложив_прежний; never followed); the planner is told the
// reason and the name it is kept under. A number file that cannot be read or
// written, or made again (a full disk: the damaged file then stays at its
// name as it is), raises Ошибка_файла_данных and nothing is issued. Nothing
// is read for сколько <= 0.
std::vector<i32> Выдать_табельные_номера(int сколько);
// One number, as Выдать_табельные_номера(1) (the staff expansion adds one
// employee at a time). The program's only issuers of numbers are these two.
i32 Генератор_табельного_номера();

// How numbers are issued to a month: `сколько` new numbers at once
// (Выдать_табельные_номера; tests give their own).
using тип_Выдача_табельных_номеров = std::function<std::vector<i32>(int сколько)>;
// Every employee 1..Количество_сотрудников of the month without a personnel
// number (0) gets one, in order, from one call of `выдать` for all of them.
// Returns how many were issued; when `выдать` raises, the month is untouched.
int Выдать_недостающие_табельные_номера(тип_Данные_группы_на_месяц& м, const тип_Выдача_табельных_номеров& выдать);

// Makes the data folder's number file again, as Выдать_табельные_номера
// does (the same function), when it is missing or damaged (what is kept aside
// there included); nothing, and no walk, when it is whole.
// Called before the folder is archived, so that the archive holds a whole
// number file. Ошибка_файла_данных when it cannot be made: a damaged file
// then stays at its name as it is, and the archive takes it so.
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

