#include "numeric/utf8.h"

namespace humidity {

namespace {

// The bytes a well-formed character takes, by its lead byte; 0 for a byte
// that cannot lead one.
std::size_t characterLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// The range the byte after a lead byte must be in; the rest of a character
// are continuation bytes, 80 to BF. The narrow ranges exclude overlong forms,
// surrogates and values past U+10FFFF.
bool validSecondByte(unsigned char lead, unsigned char second)
{
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    return second >= low && second <= high;
}

} // namespace

std::size_t decodeUtf8Character(std::string_view text, std::size_t at, char32_t& c)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = characterLength(lead);
    if (length <= 1) {
        c = lead;
        return length;
    }
    if (text.size() - at < length || !validSecondByte(lead, byte(1)))
        return 0;
    c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    return length;
}

bool beginsUtf8Character(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() >= characterLength(static_cast<unsigned char>(bytes[0])))
        return false;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (i == 1 ? !validSecondByte(lead, byte) : (byte & 0xC0) != 0x80)
            return false;
    }
    return true;
}

std::optional<std::u32string> decodeUtf8(std::string_view text)
{
    std::u32string decoded;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = decodeUtf8Character(text, at, c);
        if (length == 0)
            return std::nullopt;
        decoded += c;
        at += length;
    }
    return decoded;
}

std::size_t validUtf8Prefix(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        // Runs of ASCII, the bulk of logged readings, eight bytes at a time.
        while (text.size() - at >= 8) {
            unsigned long long word;
            __builtin_memcpy(&word, text.data() + at, 8);
            if (word & 0x8080808080808080ULL)
                break;
            at += 8;
        }
        if (at == text.size())
            break;
        char32_t c = 0;
        const std::size_t length = decodeUtf8Character(text, at, c);
        if (length == 0)
            return at;
        at += length;
    }
    return at;
}

bool appendUtf8(std::u16string_view units, std::string& out)
{
    const std::size_t before = out.size();
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c > 0xDBFF || i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) {
                out.resize(before); // a surrogate without its pair
                return false;
            }
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        char bytes[4];
        out.append(bytes, encodeUtf8(c, bytes));
    }
    return true;
}

} // namespace humidity
