#pragma once
// The draw of a personnel number on its own, for the tests and benchmarks of
// the draw, never for the program (the program issues numbers only through
// core/personnel_numbers.h, which checks every month too).
#include <string>

#include "protocol/record_types.h"

// One new number 100000..999999 that the given number file does not hold,
// appended to it. No month is looked at, and a missing or damaged file is not
// made again: it raises Ошибка_файла_данных and nothing is issued.
i32 Выдать_номер_сверив_только_с_файлом(const std::string& путь);
