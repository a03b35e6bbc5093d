/*
 * Converts between UTF-8 text and Windows-1251 bytes one character at a time. Bytes below 0x80 and
 * the contiguous Cyrillic block are computed arithmetically, and only the 64 bytes 0x80..0xBF go
 * through the kHigh table, in both directions. encode walks the UTF-8 with next_code_point and
 * maps each code point with from_unicode, failing on the first character it cannot map. decode
 * maps each byte with to_unicode and writes it back out with append_utf8.
 */
#include "platform/cp1251.h"

#include <array>
#include <cstdint>

namespace platform::cp1251 {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char32_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char32_t to_unicode(unsigned char b) {
    if (b < 0x80) return b;
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);
    return kHigh[b - 0x80];
}

// Code points outside the two arithmetic ranges are found by a linear search of kHigh. U+FFFD is
// refused before that search even though kHigh holds it, so the byte that decodes to U+FFFD never
// comes back out of encode.
std::optional<unsigned char> from_unicode(char32_t c) {
    if (c < 0x80) return static_cast<unsigned char>(c);
    if (c >= 0x0410 && c <= 0x044F) return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    if (c == 0xFFFD) return std::nullopt;
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Decodes one UTF-8 sequence at s[i]; advances i. nullopt on malformed input.
std::optional<char32_t> next_code_point(std::string_view s, std::size_t& i) {
    auto b0 = static_cast<unsigned char>(s[i]);
    int n = 0;
    char32_t c = 0;
    if (b0 < 0x80) { ++i; return b0; }
    if ((b0 & 0xE0) == 0xC0) { n = 1; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { n = 2; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { n = 3; c = b0 & 0x07; }
    else return std::nullopt;
    for (int k = 1; k <= n; ++k) {
        // A sequence cut short by the end of the text fails: for a lone "\xD0" at the end, n is 1
        // and i + 1 >= 1, so the result is nullopt.
        if (i + static_cast<std::size_t>(k) >= s.size()) return std::nullopt;
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    // Skips the lead byte and its n continuation bytes, so the caller's loop resumes at the next
    // character.
    i += n + 1;
    return c;
}

// Three bytes are enough because to_unicode never yields a value above 0xFFFD.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::string> encode(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto c = next_code_point(utf8, i);
        if (!c) return std::nullopt;
        auto b = from_unicode(*c);
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

std::string decode(std::string_view bytes) {
    std::string out;
    // Doubling is only a size hint: bytes that map to code points of 0x800 or more take three
    // UTF-8 bytes.
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) append_utf8(out, to_unicode(static_cast<unsigned char>(ch)));
    return out;
}

bool representable(std::string_view utf8) { return encode(utf8).has_value(); }

std::size_t length(std::string_view utf8) {
    std::size_t n = 0;
    // Counts every byte that is not a 10xxxxxx continuation byte, so "Да" (four bytes) counts as
    // 2.
    for (char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace platform::cp1251
