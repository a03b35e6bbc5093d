/*
 * Builds the 154-element request vector, enciphers and deciphers it, and draws the start number
 * its cipher uses. The date text is made first and passed to Формирование_открытого_вектора, which
 * places six values, the reserved block and fifteen date characters.
 * Шифрование_расшифровывание_вектора reloads the key table on every call. For each element from 2
 * on it adds or takes away an amount computed from that key element and the start number, so both
 * sides need the same start number.
 */
#include "protocol/open_vector.h"

#include <cstdio>
#include <stdexcept>

#include "protocol/cipher_key.h"
#include "platform/exception_reporter.h"
#include "platform/clock.h"
#include "platform/random.h"

std::string Текст_даты_запроса(const platform::Date& дата, char разделитель) {
    char buf[32];
    // For 3 May 2024 with '.' this gives "03.05.2024", ten characters, which the loop below pads
    // with five blanks to fifteen.
    std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", дата.day, разделитель, дата.month, разделитель,
                  дата.year);
    std::string текст = buf;
    while (текст.size() < 15) текст += ' ';
    return текст;
}

// Uses the default separator '.'.
std::string Текст_даты_запроса() { return Текст_даты_запроса(platform::today()); }

тип_Открытый_вектор Формирование_открытого_вектора(i32 э1, i32 э2, i32 э3, i32 э4, i32 э5, i32 э6,
                                                 const тип_Зарезервированный_блок_вектора& резерв,
                                                 const std::string& текст_даты) {
    return Защищенно("Формирование_открытого_вектора", [&] {
        // The date text is ASCII (digits, separator, blanks): one UTF-16 code
        // unit per byte.
        Вектор<char, 1, 15> символы{};
        // Throws IndexOutOfRange before reading past the end when the text has fewer than 15
        // characters; characters after the fifteenth are ignored.
        for (int i = 1; i <= 15; ++i) {
            if (static_cast<std::size_t>(i) > текст_даты.size())
                throw platform::IndexOutOfRange(i, 1, static_cast<long>(текст_даты.size()));
            символы[i] = текст_даты[static_cast<std::size_t>(i - 1)];
        }
        тип_Открытый_вектор в{};
        в[1] = э1;
        в[2] = э2;
        в[3] = э3;
        в[4] = э4;
        в[5] = э5;
        в[6] = э6;
        // The reserved block is indexed 7..139 as well, so each element copies to the same index.
        for (int i = 7; i <= 139; ++i) в[i] = резерв[i];
        // The unsigned char cast keeps each byte 0..255 non-negative in elements 140..154.
        for (int i = 1; i <= 15; ++i) в[139 + i] = static_cast<unsigned char>(символы[i]);
        return в;
    });
}

void Инициализация_вектора_ключа(тип_Вектор_ключа& ключ) {
    for (int i = 1; i <= 154; ++i) ключ[i] = шифр::ТАБЛИЦА_КЛЮЧА[static_cast<std::size_t>(i - 1)];
}

i32 Элемент_шифра(const тип_Вектор_ключа& ключ, int i, i32 n) {
    const i32 k = ключ[i];
    // The divisors are positive (see cipher_key.h), so no quotient overflows;
    // the sum and the product wrap around in unsigned arithmetic.
    auto частное = [n](i32 делитель) { return static_cast<u32>(n / делитель); };
    // With key element k and start number n, the amount is n/(k/p) + n/(k/q) + n/(k/r) + n/k +
    // m·k, using integer quotients.
    u32 a = частное(k / шифр::p) + частное(k / шифр::q) + частное(k / шифр::r) + частное(k) +
            static_cast<u32>(шифр::m) * static_cast<u32>(k);
    return static_cast<i32>(a);
}

тип_Открытый_вектор Шифрование_расшифровывание_вектора(Вид_работы_шифра вид, i32 число_старта,
                                                     const тип_Открытый_вектор& вектор) {
    тип_Вектор_ключа ключ;
    Инициализация_вектора_ключа(ключ);
    тип_Открытый_вектор в = вектор;
    // Starting at 2 leaves element 1 in plain form. Addition and subtraction both wrap modulo
    // 2^32, so deciphering with the same start number restores every element.
    for (int i = 2; i <= 154; ++i) {
        const u32 a = static_cast<u32>(Элемент_шифра(ключ, i, число_старта));
        const u32 x = static_cast<u32>(в[i]);
        switch (вид) {
            case Вид_работы_шифра::Шифруем: в[i] = static_cast<i32>(x + a); break;
            case Вид_работы_шифра::Расшифровываем: в[i] = static_cast<i32>(x - a); break;
            // Neither enumerator reaches this branch; any other value throws std::invalid_argument
            // through Защищенно.
            default:
                Защищенно("Шифрование_расшифровывание_вектора", []() -> int {
                    throw std::invalid_argument(
                        "Модуль: Шифрование_расшифровывание_вектора. Не определен вид работы.");
                });
        }
    }
    return в;
}

i32 Новое_число_старта() {
    auto& случай = platform::random();
    случай.reseed();
    // The span counts both ends of СТАРТ_МИНИМУМ..СТАРТ_МАКСИМУМ.
    const u32 размах = static_cast<u32>(шифр::СТАРТ_МАКСИМУМ - шифр::СТАРТ_МИНИМУМ + 1);
    return шифр::СТАРТ_МИНИМУМ + static_cast<i32>(случай.uniform(размах));
}
