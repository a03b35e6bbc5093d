#pragma once
// A short string of a declared capacity as stored in the data files: one
// length byte followed by Capacity Windows-1251 bytes. Bytes beyond the length
// keep whatever they held, so a record read and written back is unchanged.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/cp1251.h"

namespace platform {

template <std::size_t Capacity>
struct ShortString {
    static_assert(Capacity <= 255);
    std::uint8_t length;
    char bytes[Capacity];

    // The stored text as UTF-8. A length byte larger than the capacity (a
    // damaged file) is read as the capacity.
    std::string str() const {
        std::size_t n = length > Capacity ? Capacity : length;
        return cp1251::decode(std::string_view(bytes, n));
    }

    // Stores a UTF-8 text, cut to the capacity. Returns false, and leaves the
    // string as it was, when a character is outside the code page.
    bool set(std::string_view utf8) {
        auto enc = cp1251::encode(utf8);
        if (!enc) return false;
        std::size_t n = enc->size() > Capacity ? Capacity : enc->size();
        std::memcpy(bytes, enc->data(), n);
        length = static_cast<std::uint8_t>(n);
        return true;
    }

    // For texts the program makes itself (always representable).
    void assign(std::string_view utf8) {
        if (!set(utf8)) throw std::invalid_argument("Символ вне кодовой страницы Windows-1251");
    }

    bool empty() const { return length == 0; }
};

}  // namespace platform
