#pragma once
// Fill colours. The program's colour constants are written as $BBGGRR values
// (blue in the high byte); the windows take 0xRRGGBB. One conversion for all.
#include <cstdint>
#include <string>

namespace platform {

// $BBGGRR -> 0xRRGGBB (the byte above the colour is dropped).
constexpr std::uint32_t from_bgr(std::uint32_t bgr) {
    return ((bgr & 0x0000FFu) << 16) | (bgr & 0x00FF00u) | ((bgr & 0xFF0000u) >> 16);
}

// 0xRRGGBB -> "#RRGGBB".
inline std::string to_hex(std::uint32_t rgb) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4) s += digits[(rgb >> shift) & 0xFu];
    return s;
}

}  // namespace platform
