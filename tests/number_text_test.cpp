#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace humidity {
namespace {

struct Accepted {
    const char* text;
    long double value;
};

TEST(ReadNumberText, AcceptsTheGrammarWithItsValue)
{
    const Accepted cases[] = {
        {"22", 22},
        {"  22  ", 22},
        {"+1", 1},
        {"-1.25", -1.25L},
        {"1.", 1},
        {".5", 0.5L},
        {".", 0},
        {"-.", 0},
        {"1e", 1},
        {"1e-", 1},
        {"1E+2", 100},
        {"2.5e-1", 0.25L},
        {"0000000000000000000001", 1},
        {"1e0000000000000000002", 100},
        {"1e499", 1e499L},
        {"1e4932", 1e4932L},
        {"1e-4999", 0},
        {"1e309", 1e309L},
        {"0.662", 0.662L},
    };
    for (const auto& c : cases) {
        const NumberTextReading reading = readNumberText(c.text, U'.');
        ASSERT_TRUE(reading.isNumber()) << c.text;
        EXPECT_EQ(reading.value, c.value) << c.text;
    }
}

TEST(ReadNumberText, NegativeZeroKeepsItsSign)
{
    for (const char* text : {"-0", "-.", "-0e5", "-1e-4999"}) {
        const NumberTextReading reading = readNumberText(text, U'.');
        ASSERT_TRUE(reading.isNumber()) << text;
        EXPECT_EQ(reading.value, 0) << text;
        EXPECT_TRUE(std::signbit(reading.value)) << text;
    }
}

TEST(ReadNumberText, RejectsWithTheReason)
{
    const struct {
        const char* text;
        NumberTextError reason;
    } cases[] = {
        {"", NumberTextError::MissingMantissa},
        {"   ", NumberTextError::MissingMantissa},
        {"+", NumberTextError::MissingMantissa},
        {"-", NumberTextError::MissingMantissa},
        {"--1", NumberTextError::MissingMantissa},
        {"+ 1", NumberTextError::MissingMantissa},
        {"\t1", NumberTextError::MissingMantissa},
        {"e5", NumberTextError::MissingMantissa},
        {"inf", NumberTextError::MissingMantissa},
        {"nan", NumberTextError::MissingMantissa},
        {"\xEF\xBC\x91", NumberTextError::MissingMantissa}, // a full-width digit one
        {"1\t", NumberTextError::TrailingCharacters},
        {"1\xC2\xA0", NumberTextError::TrailingCharacters}, // a no-break space
        {"1 2", NumberTextError::TrailingCharacters},
        {"1..2", NumberTextError::TrailingCharacters},
        {"1,5", NumberTextError::TrailingCharacters},
        {"0x10", NumberTextError::TrailingCharacters},
        {"1e+-2", NumberTextError::TrailingCharacters},
        {"1e2.5", NumberTextError::TrailingCharacters},
        {"1,000", NumberTextError::TrailingCharacters},
        {"1e5000", NumberTextError::ExponentTooLarge},
        {"1e-5000", NumberTextError::ExponentTooLarge},
        {"1e9999", NumberTextError::ExponentTooLarge},
        {"1e000005000", NumberTextError::ExponentTooLarge},
        {"1e49999", NumberTextError::ExponentTooLarge},
        {"2e4932", NumberTextError::OutOfExtendedRange},
        {"-1e4999", NumberTextError::OutOfExtendedRange},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readNumberText(c.text, U'.').error, c.reason) << '"' << c.text << '"';
}

TEST(ReadNumberText, UsesTheGivenSeparator)
{
    EXPECT_EQ(readNumberText("1,5", U',').value, 1.5L);
    EXPECT_EQ(readNumberText(",", U',').value, 0);
    EXPECT_EQ(readNumberText("0.662", U',').error, NumberTextError::TrailingCharacters);
    EXPECT_EQ(readNumberText("22", U',').value, 22);
    // A separator outside ASCII is matched as its whole UTF-8 sequence.
    EXPECT_EQ(readNumberText("2\xD9\xAB" "5", U'\u066B').value, 2.5L);
    EXPECT_FALSE(readNumberText("2\xD9" "5", U'\u066B').isNumber());
}

TEST(WriteNumberText, GeneralFormatWithFifteenDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {6, "6"},
        {-2.5, "-2.5"},
        {100, "100"},
        {1234.5, "1234.5"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-5"},
        {-0.000099, "-9.9E-5"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.1 + 0.2, "0.3"},
        {0.99999999999999994, "1"},    // the carry runs out of the first digit
        {9.9999999999999995e14, "1E15"}, // ...and moves the number to exponent notation
        {1000000000000005.0, "1.00000000000001E15"}, // a sixteenth digit 5 rounds up, never to even
        // 1.93287528118134499...: eighteen digits end in 500, and the sixteenth
        // digit then rounds up where rounding the exact value would not.
        {0x1.eed0ea17ebb1cp+0, "1.93287528118135"},
        {DBL_MAX, "1.79769313486232E308"},
        {DBL_MIN, "2.2250738585072E-308"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        {2.64278776607734, "2.64278776607734"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writeNumberText(c.value, U'.').view(), c.text) << c.text;
}

TEST(WriteNumberText, UsesTheGivenSeparator)
{
    EXPECT_EQ(writeNumberText(53.7278390443056, U',').view(), "53,7278390443056");
    EXPECT_EQ(writeNumberText(0.001, U',').view(), "0,001");
    EXPECT_EQ(writeNumberText(1.5e20, U',').view(), "1,5E20");
    EXPECT_EQ(writeNumberText(1e20, U',').view(), "1E20");
    EXPECT_EQ(writeNumberText(2.5, U'\u066B').view(), "2\xD9\xAB" "5");
}

TEST(NumberTextCache, GivesWhatReadingAfreshGives)
{
    NumberTextCache cache;
    std::mt19937 random(3);
    const char alphabet[] = "0123456789.,e- ";
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i) {
        std::string text(random() % 26, ' '); // some longer than the cache keeps
        for (char& c : text)
            c = alphabet[random() % (sizeof alphabet - 1)];
        texts.push_back(text);
    }
    for (int round = 0; round < 3; ++round)
        for (const std::string& text : texts)
            for (char32_t separator : {U'.', U','}) {
                const NumberTextReading fresh = readNumberText(text, separator);
                const NumberTextReading cached = cache.read(text, separator);
                ASSERT_EQ(cached.error, fresh.error) << text;
                ASSERT_EQ(cached.value, fresh.value) << text;
                ASSERT_EQ(std::signbit(cached.value), std::signbit(fresh.value)) << text;
            }
}

// --- Differential checks against the C library, with fixed seeds ---

double randomDouble(std::mt19937_64& random)
{
    for (;;) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            return value;
    }
}

// The grammar written once more, independently, as a regular expression and
// the exponent rule stated on the exponent's significant digits.
bool modelAccepts(const std::string& text)
{
    static const std::regex grammar(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]*)([eE][+-]?([0-9]*))? *$)");
    std::smatch match;
    if (!std::regex_match(text, match, grammar))
        return false;
    std::string exponent = match[3].str();
    exponent.erase(0, exponent.find_first_not_of('0') == std::string::npos ? exponent.size()
                                                                           : exponent.find_first_not_of('0'));
    if (exponent.size() >= 5 || (exponent.size() == 4 && std::stoi(exponent.substr(0, 3)) >= 500))
        return false;
    const long double value = std::strtold(text.c_str(), nullptr);
    return !std::isinf(value);
}

TEST(ReadNumberText, AgreesWithTheCLibraryOnRandomTexts)
{
    std::mt19937_64 random(20261215);
    const char alphabet[] = "0123456789012345678.eE+- \t";
    for (int i = 0; i < 200000; ++i) {
        std::string text(random() % 12, ' ');
        for (char& c : text)
            c = alphabet[random() % (sizeof alphabet - 1)];
        const NumberTextReading reading = readNumberText(text, U'.');
        ASSERT_EQ(reading.isNumber(), modelAccepts(text)) << '"' << text << '"';
        if (!reading.isNumber())
            continue;
        // strtold stops where "." alone or a bare exponent letter would start.
        const bool negative = text[text.find_first_not_of(' ')] == '-';
        const long double expected = text.find_first_of("0123456789") == std::string::npos
                                         ? (negative ? -0.0L : 0.0L)
                                         : std::strtold(text.c_str(), nullptr);
        ASSERT_EQ(reading.value, expected) << '"' << text << '"';
        ASSERT_EQ(std::signbit(reading.value), std::signbit(expected)) << '"' << text << '"';
    }
}

TEST(ReadNumberText, ReadsPrintedDoublesLikeTheCLibrary)
{
    std::mt19937_64 random(7);
    char text[64];
    for (int i = 0; i < 100000; ++i) {
        const double value = randomDouble(random);
        const int digits = static_cast<int>(random() % 21);
        std::snprintf(text, sizeof text, i % 2 ? "%.*e" : "%.*g", digits, value);
        const NumberTextReading reading = readNumberText(text, U'.');
        ASSERT_TRUE(reading.isNumber()) << text;
        ASSERT_EQ(reading.value, std::strtold(text, nullptr)) << text;
        // And with a comma, the same value.
        std::string comma = text;
        std::replace(comma.begin(), comma.end(), '.', ',');
        ASSERT_EQ(readNumberText(comma, U',').value, reading.value) << comma;
    }
}

// The expected text built another way: the first sixteen of eighteen digits
// from printf as an integer, the sixteenth-digit rule as (n + 5) / 10, and
// printf again for the layout.
std::string modelText(double value)
{
    if (value == 0)
        return "0";
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.17e", std::fabs(value));
    std::string mantissa = std::string(1, digits[0]) + std::string(digits + 2, 15);
    int exponent = std::atoi(std::strchr(digits, 'e') + 1);
    unsigned long long n = (std::stoull(mantissa) + 5) / 10;
    std::string significant = std::to_string(n);
    if (significant.size() == 16) {
        significant.pop_back();
        ++exponent;
    }
    significant.erase(significant.find_last_not_of('0') + 1);
    const int count = static_cast<int>(significant.size());
    const long double rounded = std::strtold((significant + "e" + std::to_string(exponent - count + 1)).c_str(), nullptr);
    char text[64];
    if (exponent >= -4 && exponent < 15) {
        std::snprintf(text, sizeof text, "%.*Lf", std::max(0, count - 1 - exponent), rounded);
    } else {
        std::snprintf(text, sizeof text, "%.*LE", count - 1, rounded);
        std::string s = text;
        const std::size_t e = s.find('E');
        const int shown = std::atoi(s.c_str() + e + 1);
        std::snprintf(text, sizeof text, "%sE%d", s.substr(0, e).c_str(), shown);
    }
    return (std::signbit(value) ? "-" : "") + std::string(text);
}

// Fifteen random digits, then digits that put the value at or near the
// 0.4995 of a unit of the fifteenth digit where the rule turns.
double nearTheTurn(std::mt19937_64& random)
{
    static const char* const kTails[] = {"4995", "49949", "49951", "4994", "4996", "499", "50", "5", "49",
                                         "9995", "00005", "9999"};
    std::string text = std::to_string(1 + random() % 9) + ".";
    for (int d = 0; d < 14; ++d)
        text += static_cast<char>('0' + random() % 10);
    text += kTails[random() % std::size(kTails)];
    text += std::to_string(random() % 1000) + "e" + std::to_string(static_cast<int>(random() % 40) - 20);
    return std::strtod(text.c_str(), nullptr);
}

TEST(WriteNumberText, AgreesWithAModelBuiltOnPrintf)
{
    std::mt19937_64 random(42);
    for (int i = 0; i < 600000; ++i) {
        // Any doubles; doubles in the range where fixed notation applies; and
        // doubles where the sixteenth digit decides.
        const double value = i % 3 == 0   ? randomDouble(random)
                             : i % 3 == 1 ? std::ldexp(static_cast<double>(random() >> 11),
                                                       static_cast<int>(random() % 100) - 70)
                                          : nearTheTurn(random);
        ASSERT_EQ(writeNumberText(value, U'.').view(), modelText(value)) << std::hexfloat << value;
    }
}

// Rounding to eighteen digits first can add half a unit of the eighteenth
// digit to the half unit of the fifteenth, and reading the text back into 80
// bits a little more.
TEST(WriteNumberText, ReadsBackWithinHalfAUnitOfTheFifteenthDigit)
{
    std::mt19937_64 random(1);
    for (int i = 0; i < 100000; ++i) {
        const double value = randomDouble(random);
        const std::string text = writeNumberText(value, U'.').str();
        const NumberTextReading reading = readNumberText(text, U'.');
        ASSERT_TRUE(reading.isNumber()) << text;
        const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(static_cast<long double>(value)))) - 14);
        ASSERT_LE(std::fabs(reading.value - value), unit * 0.5006L) << text;
    }
}

} // namespace
} // namespace humidity
