#pragma once
#include "protocol/record_types.h"

// With one shift every element is 1; otherwise the generator is seeded afresh
// and each element is a uniform random shift 1..shifts, in element order.
void Инициализация_вектора_желательной_смены(int смен, Вектор<u16, 1, МАКС_СОТРУДНИКОВ>& вектор);
