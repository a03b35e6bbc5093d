#pragma once
#include "core/support_record.h"

// Default shift times for n shifts (1..4) in the block of group slot g.
// Shifts above n keep their values; the caller marks the support record changed.
void Расчет_временных_характеристик_смен(int количество_смен, тип_Запись_поддержки_каталога& поддержка,
                                         int группа);
// The same for the current group of the global support record.
void Расчет_временных_характеристик_смен(int количество_смен);
