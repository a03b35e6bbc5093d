/*
 * Defines the sized integers, the indexed array aliases, padding bytes, data limits and cell codes
 * that the fixed-layout records share. The records are read as raw memory images, so the host byte
 * order is checked at compile time.
 */
#pragma once
// Building blocks of the fixed-layout records: little-endian host, sized
// integers, checked arrays and short strings.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/array.h"
#include "platform/short_string.h"

// On a big-endian host the build stops here instead of misreading the files.
static_assert(std::endian::native == std::endian::little,
              "the data files are little-endian and are read as memory images");

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i16 = std::int16_t;
using i32 = std::int32_t;
using f64 = double;

// The index range Lo..Hi is part of the type, so Вектор<i32, 7, 139> is indexed from 7.
template <typename T, long Lo, long Hi>
using Вектор = platform::Array<T, Lo, Hi>;
template <typename T, long Lo1, long Hi1, long Lo2, long Hi2>
using Матрица = platform::Array2<T, Lo1, Hi1, Lo2, Hi2>;
template <typename T, long Lo1, long Hi1, long Lo2, long Hi2, long Lo3, long Hi3>
using Массив3 = platform::Array3<T, Lo1, Hi1, Lo2, Hi2, Lo3, Hi3>;

using str20 = platform::ShortString<20>;
using str40 = platform::ShortString<40>;

// N raw bytes that fill gaps in a fixed record layout.
template <std::size_t N>
struct Заполнитель {
    u8 байты[N];
};

// Limits of the data.
inline constexpr int МАКС_СОТРУДНИКОВ = 562;
inline constexpr int МАКС_ДНЕЙ = 31;
inline constexpr int МАКС_СМЕН = 4;
inline constexpr int МАКС_РАБОЧИХ_МЕСТ = 12;
inline constexpr int МАКС_ГРУПП = 7;

// Cell codes.
namespace коды {
// Матрица_доступности
inline constexpr u16 ДОСТУПЕН = 1;
inline constexpr u16 ОТПУСК = 0;
// Read as signed 16-bit values, 65535 and 65534 are -1 and -2. Of the availability codes, only
// 1..4 then count as available.
inline constexpr u16 ОТКАЗ_ОТ_ДНЯ_НЕДЕЛИ = 65535;
inline constexpr u16 РУЧНОЙ_ВЫХОДНОЙ = 65534;
inline constexpr u16 ПОД_ЗАМЕНУ = 2;
inline constexpr u16 ЗАМЕНЕН = 3;
inline constexpr u16 ДОПОЛНИТЕЛЬНАЯ_СМЕНА = 4;
// Матрица_номеров_смен
inline constexpr i16 ВЫХОДНОЙ = 0;
inline constexpr i16 БОЛЕН = -1;
// Матрица_компетентности, Матрица_главных_рабочих_мест, Матрица_приоритетов
inline constexpr i32 НЕ_КОМПЕТЕНТЕН = 10000000;
inline constexpr i32 ОБРАТНЫЙ_ЗНАК = -10000000;
inline constexpr i32 ГЛАВНОЕ_МЕСТО = -99999;
inline constexpr i32 ВТОРАЯ_ОТМЕТКА = -9999;
}  // namespace коды
