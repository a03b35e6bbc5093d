#pragma once
// The necessary conditions the service tests on a task before composing it;
// a failed one is refused with its code.
#include "protocol/exchange_codec.h"
#include "protocol/refusal_codes.h"

// 0 when the task may be composed, else the refusal code (a Код_отказа).
i32 Проверка_задачи(const тип_Задача_расчета& з);
