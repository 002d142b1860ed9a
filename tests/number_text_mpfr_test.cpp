// The reader and the writer against GNU MPFR, with fixed seeds. Their
// sample sizes are multiplied by HUMIDITY_NUMBER_TEXT_SWEEP (1 unless set)
// for a longer validation run.

#include "mpfr_extended.h"
#include "random_double.h"
#include "numeric/number_text.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <regex>
#include <string>

namespace humidity {
namespace {

using extended::ExtendedBits;

int samples(int base)
{
    const char* scale = std::getenv("HUMIDITY_NUMBER_TEXT_SWEEP");
    return base * (scale ? std::max(1, std::atoi(scale)) : 1);
}

// A text of the grammar in mpfr's syntax: the separator a point, a digit
// before it and after the exponent's letter.
std::string mpfrSyntax(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    std::string number = text.substr(start, text.find_last_not_of(' ') + 1 - start);
    std::string sign;
    if (number[0] == '+' || number[0] == '-') {
        sign = number.substr(0, 1);
        number.erase(0, 1);
    }
    const std::size_t e = std::min(number.find_first_of("eE"), number.size());
    std::string mantissa = "0" + number.substr(0, e);
    if (const std::size_t comma = mantissa.find(','); comma != std::string::npos)
        mantissa[comma] = '.';
    std::string exponent = e < number.size() ? number.substr(e + 1) : "";
    const std::size_t digits = exponent.find_first_of("0123456789");
    exponent.insert(digits == std::string::npos ? exponent.size() : digits, "0");
    return sign + mantissa + "e" + exponent;
}

std::string shown(const std::string& text)
{
    return text.size() <= 120 ? text : text.substr(0, 60) + "..." + text.substr(text.size() - 60);
}

// The reader gives what mpfr gives, and when given, that too.
void expectReading(const std::string& text, std::optional<std::optional<ExtendedBits>> known = std::nullopt,
                   char separator = '.')
{
    const std::optional<ExtendedBits> expected = testing::mpfrReading(mpfrSyntax(text));
    if (known) {
        ASSERT_EQ(expected, *known) << "mpfr reads " << shown(text) << " otherwise";
    }
    const NumberTextReading reading = readNumberText(text, static_cast<char32_t>(separator));
    if (!expected) {
        ASSERT_EQ(reading.error, NumberTextError::OutOfExtendedRange) << shown(text);
        return;
    }
    ASSERT_TRUE(reading.isNumber()) << shown(text);
    ASSERT_EQ(reading.value.significand, expected->significand) << shown(text);
    ASSERT_EQ(reading.value.signAndExponent, expected->signAndExponent) << shown(text);
}

std::string randomDigits(std::mt19937_64& random, std::size_t count)
{
    std::string digits(count, '0');
    for (char& c : digits)
        c = static_cast<char>('0' + random() % 10);
    return digits;
}

// Mantissas of every length up to a few thousand digits, with runs of
// leading and trailing zeros and the separator anywhere, and exponents that
// put the value anywhere, often near the ends of the range.
TEST(ReadNumberTextAgainstMpfr, GeneratedTexts)
{
    std::mt19937_64 random(4932);
    for (int i = 0, n = samples(20000); i < n; ++i) {
        const std::size_t length = 1 + random() % (i % 50 == 0 ? 3000 : i % 5 == 0 ? 60 : 22);
        std::string digits = std::string(random() % 3 == 0 ? random() % 30 : 0, '0') + randomDigits(random, length) +
                             std::string(random() % 3 == 0 ? random() % 30 : 0, '0');
        const auto point = static_cast<long>(random() % (digits.size() + 1));
        // The decimal exponent of the first digit, then the text's exponent.
        long lead = 0;
        switch (random() % 4) {
        case 0: lead = static_cast<long>(random() % 60) - 30; break;
        case 1: lead = 4932 - static_cast<long>(random() % 4); break;
        case 2: lead = -4951 + static_cast<long>(random() % 25) - 3; break;
        default: lead = static_cast<long>(random() % 9885) - 4951;
        }
        const long exponent = std::clamp(lead - point + 1, -4999L, 4999L);
        const std::string sign = random() % 4 == 0 ? "-" : random() % 4 == 0 ? "+" : "";
        expectReading(sign + digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(exponent));
    }
}

// The exact decimal value of significand × 2^exponent, in scientific
// notation so that the exponent stays in the grammar's range.
std::string exactDecimal(const mpz_t significand, long exponent)
{
    mpz_t n;
    mpz_init(n);
    long decimals = 0;
    if (exponent >= 0) {
        mpz_mul_2exp(n, significand, static_cast<mp_bitcnt_t>(exponent));
    } else { // significand × 5^-exponent / 10^-exponent
        mpz_ui_pow_ui(n, 5, static_cast<unsigned long>(-exponent));
        mpz_mul(n, n, significand);
        decimals = -exponent;
    }
    std::string digits(mpz_sizeinbase(n, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, n);
    digits.resize(std::strlen(digits.c_str()));
    mpz_clear(n);
    return digits.substr(0, 1) + "." + digits.substr(1) + "e" +
           std::to_string(static_cast<long>(digits.size()) - 1 - decimals);
}

// Adds one to the last digit of a text in exactDecimal's notation, or takes
// one off, carrying or borrowing to the left.
std::string nudged(std::string text, int by)
{
    std::size_t i = text.find('e');
    while (i-- > 0) {
        if (text[i] == '.')
            continue;
        if (by > 0 ? text[i] != '9' : text[i] != '0') {
            text[i] = static_cast<char>(text[i] + by);
            break;
        }
        text[i] = by > 0 ? '0' : '9';
    }
    return text;
}

// The next number up from a positive one; nothing from the largest.
std::optional<ExtendedBits> nextUp(ExtendedBits fields)
{
    if (++fields.significand == 0) {
        fields.significand = std::uint64_t{1} << 63;
        ++fields.signAndExponent;
    } else if (fields.signAndExponent == 0 && fields.significand >> 63 != 0) {
        fields.signAndExponent = 1; // from the subnormal numbers to the normal ones
    }
    if (fields.signAndExponent == extended::kExponentMask)
        return std::nullopt;
    return fields;
}

// The midpoint between a positive number and the next up, which goes to the
// even one of the two, and its neighbours: one in its last digit either way,
// and, with withLongTails, ones that differ from it only past the eleven
// thousand-odd digits after which the reader keeps no digit.
void expectAroundMidpointAbove(ExtendedBits fields, bool withLongTails)
{
    mpz_t odd;
    mpz_init(odd);
    mpz_import(odd, 1, 1, sizeof fields.significand, 0, 0, &fields.significand);
    mpz_mul_2exp(odd, odd, 1);
    mpz_add_ui(odd, odd, 1);
    const long biased = fields.signAndExponent & extended::kExponentMask;
    const std::string midpoint = exactDecimal(odd, std::max(biased, 1L) - extended::kExponentBias - 64);
    mpz_clear(odd);
    const std::optional<ExtendedBits> above = nextUp(fields);
    expectReading(midpoint, fields.significand % 2 == 0 ? fields : above);
    expectReading(nudged(midpoint, 1), above);
    expectReading(nudged(midpoint, -1), fields);
    if (!withLongTails)
        return;
    const std::size_t e = midpoint.find('e');
    expectReading(std::string(midpoint).insert(e, std::string(12000, '0') + "1"), above);
    expectReading(nudged(midpoint, -1).insert(e, std::string(12000, '9')), fields);
}

TEST(ReadNumberTextAgainstMpfr, MidpointsAndTheirNeighbours)
{
    std::mt19937_64 random(16445);
    for (int i = 0, n = samples(600); i < n; ++i) {
        // Half the time near either end of the range, where the decimal
        // expansions are longest or the exponent largest.
        std::uint16_t biased = 0;
        switch (i % 4) {
        case 0: biased = static_cast<std::uint16_t>(random() % 0x7FFF); break;
        case 1: biased = static_cast<std::uint16_t>(random() % 3); break;
        case 2: biased = static_cast<std::uint16_t>(0x7FFE - random() % 3); break;
        default: biased = static_cast<std::uint16_t>(extended::kExponentBias + random() % 200 - 100);
        }
        std::uint64_t significand = random() >> (random() % 2 == 0 ? 0 : random() % 64);
        significand = biased == 0 ? significand & ~(std::uint64_t{1} << 63) : significand | (std::uint64_t{1} << 63);
        if (i % 8 == 1) // with the lowest bits all ones or all zeros
            significand = i % 16 == 1 ? significand | 0xFFFF : significand & ~std::uint64_t{0xFFFF};
        expectAroundMidpointAbove({significand, biased}, i % 10 == 0);
    }
}

// Where rounding leaves the range at either end: the midpoint between the
// largest number and 2^16384 goes up to the latter, beyond the range, and
// the one between 0 and the smallest subnormal number down to 0.
TEST(ReadNumberTextAgainstMpfr, EndsOfTheRange)
{
    for (const ExtendedBits fields : {ExtendedBits{~std::uint64_t{0}, 0x7FFE}, ExtendedBits{0, 0},
                                      ExtendedBits{0x7FFFFFFFFFFFFFFF, 0}, // the largest subnormal number
                                      ExtendedBits{0x8000000000000000, 1}}) // the smallest normal number
        expectAroundMidpointAbove(fields, true);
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
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size()));
    return exponent.size() < 4 || (exponent.size() == 4 && std::stoi(exponent.substr(0, 3)) < 500);
}

TEST(ReadNumberTextAgainstMpfr, RandomTextsInAndOutOfTheGrammar)
{
    std::mt19937_64 random(20261215);
    const char alphabet[] = "0123456789012345678.eE+- \t";
    for (int i = 0, n = samples(200000); i < n; ++i) {
        std::string text(random() % 12, ' ');
        for (char& c : text)
            c = alphabet[random() % (sizeof alphabet - 1)];
        const NumberTextReading reading = readNumberText(text, U'.');
        if (!modelAccepts(text)) {
            ASSERT_FALSE(reading.isNumber()) << '"' << text << '"';
            continue;
        }
        expectReading(text);
    }
}

TEST(ReadNumberTextAgainstMpfr, PrintedDoubles)
{
    std::mt19937_64 random(7);
    char text[64];
    for (int i = 0, n = samples(100000); i < n; ++i) {
        const double value = testing::randomDouble(random);
        const int digits = static_cast<int>(random() % 21);
        std::snprintf(text, sizeof text, i % 2 ? "%.*e" : "%.*g", digits, value);
        expectReading(text);
        // And with a comma, the same value.
        std::string comma = text;
        std::replace(comma.begin(), comma.end(), '.', ',');
        ASSERT_EQ(readNumberText(comma, U',').value, readNumberText(text, U'.').value) << comma;
    }
}

// Rounding to eighteen digits first can add half a unit of the eighteenth
// digit to the half unit of the fifteenth, and reading the text back into 80
// bits a little more.
TEST(WriteNumberTextAgainstMpfr, ReadsBackWithinHalfAUnitOfTheFifteenthDigit)
{
    testing::useExtendedRange();
    std::mt19937_64 random(1);
    mpfr_t back;
    mpfr_init2(back, 64);
    for (int i = 0, n = samples(100000); i < n; ++i) {
        const double value = testing::randomDouble(random);
        const std::string text = writeNumberText(value, U'.').str();
        const NumberTextReading reading = readNumberText(text, U'.');
        ASSERT_TRUE(reading.isNumber()) << text;
        // A long double holds every 80-bit number, with 64 bits or more.
        testing::setExtended(back, reading.value);
        const long double difference = mpfr_get_ld(back, MPFR_RNDN) - value;
        const long double unit =
            std::pow(10.0L, std::floor(std::log10(std::fabs(static_cast<long double>(value)))) - 14);
        ASSERT_LE(std::fabs(difference), unit * 0.5006L) << text;
    }
    mpfr_clear(back);
}

} // namespace
} // namespace humidity
