#pragma once
// The 154-element request vector that opens every exchange with the
// computation service, the date text it carries and its cipher.
#include <cstdint>
#include <string>

#include "protocol/record_types.h"
#include "protocol/version.h"
#include "platform/date.h"

using тип_Открытый_вектор = Вектор<i32, 1, 154>;
using тип_Вектор_ключа = Вектор<i32, 1, 154>;
using тип_Зарезервированный_блок_вектора = Вектор<i32, 7, 139>;

inline constexpr const char* Метка_сборки = ".4 Vesk x64";

// Service codes (element 3 of the vector).
inline constexpr i32 ВИД_РЕШИТЬ_ЗАДАЧУ = 111;
inline constexpr i32 ВИД_МАСТЕР = 112;
inline constexpr i32 ВИД_ПЯТЬ_ДВА = 113;

enum class Вид_работы_шифра { Шифруем, Расшифровываем };

// "dd<sep>mm<sep>yyyy" padded with blanks to at least 15 characters.
std::string Текст_даты_запроса(const platform::Date& дата, char разделитель = '.');
// The same for today's date of the program.
std::string Текст_даты_запроса();

// Elements 1..6 from the arguments, 7..139 the reserved block, 140..154 the
// first 15 characters of the date text (an index error when it is shorter).
тип_Открытый_вектор Формирование_открытого_вектора(i32 э1, i32 э2, i32 э3, i32 э4, i32 э5, i32 э6,
                                                 const тип_Зарезервированный_блок_вектора& резерв,
                                                 const std::string& текст_даты);

void Инициализация_вектора_ключа(тип_Вектор_ключа& ключ);
// The 32-bit amount added to (or taken from) element i for start number n.
i32 Элемент_шифра(const тип_Вектор_ключа& ключ, int i, i32 число_старта);
// Elements 2..154 enciphered or deciphered with the start number; element 1
// is never changed.
тип_Открытый_вектор Шифрование_расшифровывание_вектора(Вид_работы_шифра вид, i32 число_старта,
                                                     const тип_Открытый_вектор& вектор);

// A fresh nine-digit start number (the random source is seeded first).
i32 Новое_число_старта();
