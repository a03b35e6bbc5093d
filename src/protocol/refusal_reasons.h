#pragma once
// The text of a refusal of the computation service (or of a code a window
// produces itself), shown below "Задача не решена. Причина:".
#include <string>

#include "protocol/record_types.h"
#include "protocol/refusal_codes.h"

std::string Причина_отказа_составления(i32 код);
std::string Причина_отказа_составления(Код_отказа код);

// The address of the product's download page ending the text of code 10
// (empty: the program has no such page unless one is set).
void Установить_адрес_страницы_загрузки(const std::string& адрес);
std::string Адрес_страницы_загрузки();
