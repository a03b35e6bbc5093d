#pragma once
// Windows-1251, the code page of every string stored in the data files.
#include <optional>
#include <string>
#include <string_view>

namespace platform::cp1251 {

// UTF-8 text to Windows-1251 bytes; nullopt when a character has no place in
// the code page (or the UTF-8 is malformed). Nothing is replaced silently.
std::optional<std::string> encode(std::string_view utf8);

// Windows-1251 bytes to UTF-8. Every byte has a meaning except 0x98, which
// becomes U+FFFD.
std::string decode(std::string_view bytes);

// True when every character of the text can be stored.
bool representable(std::string_view utf8);

// Number of characters of a UTF-8 text (code points).
std::size_t length(std::string_view utf8);

}  // namespace platform::cp1251
