#pragma once
// One remembered copy of a composed month per group: the month record and its
// change journal kept in two files of the group folder, put back on request.
// Undo and redo of the toolbar are placeholders.
#include <functional>
#include <string>

#include "core/core_state.h"
#include "core/month_record.h"

std::string Путь_к_запомненному_графику(const std::string& папка_группы);   // Zapomnenniy_grafik.rspdatzap
std::string Путь_к_запомненному_журналу(const std::string& папка_группы);   // Zapomnenniy_girnal.izmdatzap

// Marks the record as remembered (in memory) and writes it with the journal of
// (год, месяц) to the group's two remembered files. false, with an error
// message and the mark as it was, when the month's journal is damaged or the
// remembered files cannot be written; the remembered pair never mixes two states.
bool Запомнить_составленный_график(тип_Данные_группы_на_месяц& м, const std::string& папка_группы, int год,
                                   int месяц);
// The same on the open month of the current group.
bool Запомнить_составленный_график();

// Puts the remembered journal over the journal of (год, месяц) and the
// remembered record into м, marks the month changed, calls на_результаты (the
// window shows the results on their first tab), sets Название_текущей_вкладки
// := "С номерами смен" and Запомненный_график_восстановлен := 1.
// Refused, with a message and neither the journal nor the record touched:
// a missing remembered file or a copy of another month (the record then loses
// its remembered mark), a damaged remembered file. true when recalled.
bool Вспомнить_составленный_грфик(тип_Данные_группы_на_месяц& м, const std::string& папка_группы, int год, int месяц,
                                  const std::function<void()>& на_результаты);
// The same on the open month of the current group.
bool Вспомнить_составленный_грфик(const std::function<void()>& на_результаты);

// Toolbar "Отменить" and "Вернуть": only say that they are not connected yet.
void Модуль_действия_отменить();
void Модуль_действия_вернуть();
