#pragma once
// What the solve form leaves in the program after an exchange: the return
// code of its last exchange, and the write-back of a composed month into the
// open month with the files and flags that go with it.
#include "core/core_state.h"
#include "core/month_record.h"

// The end-of-month vectors of a group's first data month, which has no
// previous month to carry them from: the days off in a row, then the working
// days in a row in two-through-two mode, else the last days worked in a row.
void Векторы_первого_месяца_данных(тип_Данные_группы_на_месяц& м);

// Told below the reason when a composed month cannot be saved.
inline constexpr const char* ТЕКСТ_СОСТАВЛЕННЫЙ_НЕ_СОХРАНЕН =
    "Составленный график не сохранен, он остается в программе. Программа запишет его при следующем сохранении "
    "или при закрытии.";

// Puts a composed month (the exchange's copy with the schedule written in) in
// place of the open month, on the main thread: a first data month gets its
// carry vectors, the month file is saved, then the support file, where the
// month becomes the group's last composed one and the merged schedule of the
// month is marked outdated. Данные_изменены := 0; Последний_месяц_составлен :=
// 1 when the open month is the group's newest; Можно_составлять_график := 0.
// A save that fails is told and never ends the program: the month stays in
// memory marked changed (and the support record too, written only after the
// month), so the next save or the closing writes them.
// The wizard's month (мастер) gets only the last days worked in a row as its
// carry vector and leaves Можно_составлять_график as it is.
void Записать_составленный_месяц(const тип_Данные_группы_на_месяц& составленный, bool мастер = false);
