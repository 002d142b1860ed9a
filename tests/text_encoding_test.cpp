#include "readings/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace humidity::readings {
namespace {

// Decodes text handed over in two reads, cut at `cut`.
bool decodeInTwo(std::string_view text, std::size_t cut, std::string& out)
{
    TextEncoding encoding(std::nullopt);
    return encoding.decode(text.substr(0, cut), false, out) && encoding.decode(text.substr(cut), false, out) &&
           encoding.decode("", true, out);
}

TEST(TextEncoding, ACharacterCutByAReadIsJoinedWhateverItsBytes)
{
    // One character of each range of lead and second byte UTF-8 allows.
    const char* characters[] = {
        "\xC3\xA9",         // é
        "\xDF\xBF",         // U+07FF, the last of two bytes
        "\xE0\xB8\x81",     // ก: after E0 only A0 to BF
        "\xE4\xB8\xAD",     // 中
        "\xED\x9F\xBF",     // U+D7FF: after ED only 80 to 9F
        "\xEF\xBF\xBD",     // U+FFFD
        "\xF0\x9F\x98\x80", // an emoji: after F0 only 90 to BF
        "\xF3\xB0\x80\x80", // U+F0000
        "\xF4\x8F\xBF\xBF", // U+10FFFF: after F4 only 80 to 8F
    };
    for (const char* character : characters) {
        const std::string text = std::string("t,") + character + "\n";
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            std::string out;
            EXPECT_TRUE(decodeInTwo(text, cut, out)) << "cut at " << cut << " of " << character;
            EXPECT_EQ(out, text);
        }
    }
}

TEST(TextEncoding, BytesNoCharacterStartsWithAreRefusedWhereverTheReadEnds)
{
    const char* malformed[] = {
        "\xC0\x80",         // an overlong form
        "\xE0\x80\x80",     // an overlong form of three bytes
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\xF5\x80\x80\x80", // a lead byte UTF-8 never uses
        "\x80",             // a continuation byte alone
        "\xE4\xB8",         // a character the input ends inside
    };
    for (const char* bytes : malformed) {
        const std::string text = std::string("t,") + bytes;
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            std::string out;
            EXPECT_FALSE(decodeInTwo(text, cut, out)) << "cut at " << cut << " of " << text;
        }
    }
}

} // namespace
} // namespace humidity::readings
