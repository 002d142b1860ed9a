// Fuzzes the decoding of UTF-8 that arrives in pieces, as reads from a slow
// pipe or a file's blocks hand it over: well-formed text built from the
// input's code points must come through whole wherever the pieces end, and
// the input's own bytes must be taken or refused as they are when whole.

#include "readings/text_encoding.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::string encodeUtf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Decodes bytes in pieces whose sizes, 1 to 8, come from `sizes` in turn;
// with no sizes, in one piece.
bool decodeInPieces(std::string_view bytes, std::string_view sizes, std::string& out)
{
    humidity::readings::TextEncoding encoding(std::nullopt);
    std::size_t next = 0;
    while (!bytes.empty()) {
        const std::size_t size =
            sizes.empty() ? bytes.size() : 1 + static_cast<unsigned char>(sizes[next++ % sizes.size()]) % 8;
        const std::string_view piece = bytes.substr(0, size);
        bytes.remove_prefix(piece.size());
        if (!encoding.decode(piece, false, out))
            return false;
    }
    return encoding.decode("", true, out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Every three bytes a code point, surrogates moved out of their range.
    std::string text;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        char32_t c = ((char32_t{data[i]} << 16) | (char32_t{data[i + 1]} << 8) | data[i + 2]) % 0x110000;
        if (c >= 0xD800 && c <= 0xDFFF)
            c -= 0x800;
        text += encodeUtf8(c);
    }
    // A U+FEFF first is the byte-order mark, not text.
    const std::string_view expected = std::string_view(text).substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    std::string out;
    if (!decodeInPieces(text, input, out) || out != expected)
        fail("well-formed UTF-8 in pieces did not come through whole");

    // The input's own bytes, which may begin with a byte-order mark.
    std::string whole, piecewise;
    const bool taken = decodeInPieces(input, {}, whole);
    if (decodeInPieces(input, input.substr(size / 2).empty() ? "\x01" : input.substr(size / 2), piecewise) != taken)
        fail("bytes in pieces taken or refused unlike the same bytes whole");
    if (taken && piecewise != whole)
        fail("bytes in pieces decoded unlike the same bytes whole");
    return 0;
}
