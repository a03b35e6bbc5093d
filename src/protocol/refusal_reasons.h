#pragma once
// The text of a refusal of the computation service (or of a code a window
// produces itself), shown below "Задача не решена. Причина:".
#include <string>

#include "protocol/record_types.h"
#include "protocol/refusal_codes.h"

std::string Причина_отказа_составления(i32 код);
std::string Причина_отказа_составления(Код_отказа код);
