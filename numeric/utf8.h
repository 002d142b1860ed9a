#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace humidity {

// The code points of UTF-8 text, or nullopt where it is not well-formed
// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::u32string> decodeUtf8(std::string_view text);

// Decodes the character that starts at text[at]; returns its length in
// bytes, 0 where it is not well-formed.
std::size_t decodeUtf8Character(std::string_view text, std::size_t at, char32_t& c);

// The length of the longest well-formed UTF-8 prefix of text.
std::size_t validUtf8Prefix(std::string_view text);

// Writes the UTF-8 of a code point (at most U+10FFFF, not a surrogate) into
// out, which has room for four bytes; returns its length. Inline, since
// every number written puts its decimal separator through it.
inline std::size_t encodeUtf8(char32_t c, char* out) noexcept
{
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// Appends the UTF-8 of UTF-16 text (Windows' wide strings); false, with
// nothing appended, where a surrogate is without its pair.
bool appendUtf8(std::u16string_view units, std::string& out);

// Whether bytes are the start of a well-formed UTF-8 character that more
// bytes would complete: a lead byte and the continuation bytes that may
// follow it (after E0 only A0 to BF, after F4 only 80 to 8F, and so on).
bool beginsUtf8Character(std::string_view bytes);

} // namespace humidity
