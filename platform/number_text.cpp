#include "number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace humidity {

namespace {

// The exponent stops taking digits once its value has reached this.
constexpr int kExponentDigitLimit = 500;

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

std::size_t encodeUtf8(char32_t c, char* out) noexcept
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

// Converts the validated parts of a number with the C library, which rounds
// correctly to the 80-bit format. The text handed to it is all digits and an
// exponent, the fraction's length taken off it, so no decimal point is in it
// for the locale (which Qt sets from the environment) to read its own way.
long double convertCanonical(std::string_view integerDigits, std::string_view fractionDigits,
                             bool negativeExponent, int exponent)
{
    char small[160];
    std::string large;
    const std::size_t needed = integerDigits.size() + fractionDigits.size() + 24;
    char* text = small;
    if (needed > sizeof small) {
        large.resize(needed);
        text = large.data();
    }
    char* p = text;
    p = std::copy(integerDigits.begin(), integerDigits.end(), p);
    p = std::copy(fractionDigits.begin(), fractionDigits.end(), p);
    *p++ = 'e';
    const long long scale = (negativeExponent ? -exponent : exponent) - static_cast<long long>(fractionDigits.size());
    p = std::to_chars(p, text + needed, scale).ptr;
    *p = '\0';
    return std::strtold(text, nullptr);
}

// Adds one unit in the place of digits[last], carrying to the left; a carry
// past the first digit leaves a 1 and zeros, one place higher.
void roundUp(char* digits, int last, int& exponent)
{
    int j = last;
    while (j >= 0 && digits[j] == '9')
        digits[j--] = '0';
    if (j < 0) {
        digits[0] = '1';
        ++exponent;
    } else {
        ++digits[j];
    }
}

constexpr char kTwoDigits[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                              "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                              "8081828384858687888990919293949596979899";

// The 18 digits of a value's exact binary expansion, correctly rounded with
// ties to even, by integer arithmetic where the value's fraction fits 124
// bits and its whole part 64, which holds every number a reading gives but
// the extreme: a double is m × 2^e exactly, its whole part m >> -e and its
// fraction's digits come one by one from multiplying by ten. Several times
// quicker than the general conversion; false outside that range.
bool eighteenDigitsExactly(double magnitude, char (&digits)[18], int& exponent)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0 || biased == 0x7FF) // subnormal, infinite or not a number
        return false;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075; // magnitude = m × 2^e
    if (e > 11 || e < -124)
        return false;
    using u128 = unsigned __int128;
    const int k = e < 0 ? -e : 0;
    const std::uint64_t whole = e >= 0 ? m << e : k >= 64 ? 0 : m >> k;
    // The fraction as 128 binary places, in two halves.
    const u128 fraction = k == 0 ? 0 : (static_cast<u128>(m) & ((u128{1} << k) - 1)) << (128 - k);
    auto high = static_cast<std::uint64_t>(fraction >> 64), low = static_cast<std::uint64_t>(fraction);

    // The whole part's digits, then the fraction's, from the first
    // significant one, until there are eighteen.
    char wholeDigits[20];
    int wholeCount = 0;
    for (std::uint64_t w = whole; w != 0; w /= 10)
        wholeDigits[wholeCount++] = static_cast<char>('0' + w % 10);
    int count = 0;
    for (int i = wholeCount - 1; i >= 0 && count < 18; --i)
        digits[count++] = wholeDigits[i];
    // Whole digits past the eighteenth are what rounding looks at: with
    // e ≥ 0 there is no fraction, so they stand in for it.
    const int wholeRest = wholeCount - count;
    std::uint64_t restValue = 0, restUnit = 1;
    for (int i = wholeRest - 1; i >= 0; --i) {
        restValue = restValue * 10 + static_cast<std::uint64_t>(wholeDigits[i] - '0');
        restUnit *= 10;
    }
    exponent = wholeCount;
    // Multiplies the fraction by a power of ten up to 10^18, keeping the
    // fraction of the product; returns its whole part.
    const auto shift = [&high, &low](std::uint64_t power) {
        const u128 lowTimes = static_cast<u128>(low) * power;
        const u128 highTimes = static_cast<u128>(high) * power + (lowTimes >> 64);
        high = static_cast<std::uint64_t>(highTimes);
        low = static_cast<std::uint64_t>(lowTimes);
        return static_cast<std::uint64_t>(highTimes >> 64);
    };
    if (count == 0) {
        if (high == 0 && low == 0)
            return false;
        std::uint64_t digit = 0;
        while ((digit = shift(10)) == 0)
            --exponent; // a leading zero of a value below 1
        digits[count++] = static_cast<char>('0' + digit);
    }
    // The rest of the eighteen at once, written from the last.
    static constexpr std::uint64_t kPowers[] = {
        1,          10,          100,          1000,          10000,          100000,
        1000000,    10000000,    100000000,    1000000000,    10000000000,    100000000000,
        1000000000000, 10000000000000, 100000000000000, 1000000000000000, 10000000000000000, 100000000000000000};
    // At most seventeen digits: the last eight, then the rest, each in 32 bits.
    const std::uint64_t rest = shift(kPowers[18 - count]);
    auto lastEight = static_cast<std::uint32_t>(rest % 100000000);
    auto leading = static_cast<std::uint32_t>(rest / 100000000);
    int i = 17;
    for (int pair = 0; pair < 4 && i > count; ++pair, i -= 2, lastEight /= 100)
        std::memcpy(digits + i - 1, kTwoDigits + 2 * (lastEight % 100), 2);
    for (; i > count; i -= 2, leading /= 100)
        std::memcpy(digits + i - 1, kTwoDigits + 2 * (leading % 100), 2);
    if (i == count)
        digits[i] = static_cast<char>('0' + (i >= 10 ? lastEight : leading));

    // What is left, against half a unit of the eighteenth digit.
    int comparison = 0;
    if (wholeRest > 0)
        comparison = restValue * 2 < restUnit ? -1 : restValue * 2 > restUnit ? 1 : 0;
    else if (constexpr std::uint64_t kHalf = std::uint64_t{1} << 63; high != kHalf)
        comparison = high < kHalf ? -1 : 1;
    else
        comparison = low == 0 ? 0 : 1;
    if (comparison > 0 || (comparison == 0 && (digits[17] - '0') % 2 == 1))
        roundUp(digits, 17, exponent);
    return true;
}

} // namespace

std::string utf8(char32_t character)
{
    char bytes[4];
    return std::string(bytes, encodeUtf8(character, bytes));
}

NumberTextReading readNumberText(std::string_view text, char32_t decimalSeparator)
{
    char separatorBytes[4];
    const std::string_view separator(separatorBytes, encodeUtf8(decimalSeparator, separatorBytes));
    const std::size_t n = text.size();
    std::size_t i = 0;

    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    const std::size_t integerStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const std::string_view integerDigits = text.substr(integerStart, i - integerStart);
    std::string_view fractionDigits;
    bool hasSeparator = false;
    if (text.substr(i).starts_with(separator)) {
        hasSeparator = true;
        i += separator.size();
        const std::size_t fractionStart = i;
        while (i < n && isDigit(text[i]))
            ++i;
        fractionDigits = text.substr(fractionStart, i - fractionStart);
    }
    if (integerDigits.empty() && !hasSeparator)
        return {NumberTextError::MissingMantissa};

    bool negativeExponent = false;
    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        for (; i < n && isDigit(text[i]); ++i) {
            if (exponent >= kExponentDigitLimit)
                return {NumberTextError::ExponentTooLarge};
            exponent = exponent * 10 + (text[i] - '0');
        }
    }

    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return {NumberTextError::TrailingCharacters};

    long double magnitude = 0;
    if (!integerDigits.empty() || !fractionDigits.empty())
        magnitude = convertCanonical(integerDigits, fractionDigits, negativeExponent, exponent);
    if (std::isinf(magnitude))
        return {NumberTextError::OutOfExtendedRange};
    return {NumberTextError::None, negative ? -magnitude : magnitude};
}

NumberTextReading NumberTextCache::read(std::string_view text, char32_t decimalSeparator)
{
    if (text.size() > kLongestText)
        return readNumberText(text, decimalSeparator);
    std::uint64_t hash = 0xCBF29CE484222325ull; // FNV-1a
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    // FNV leaves the last character out of the top bits; mix before taking them.
    hash = (hash ^ (hash >> 29)) * 0xBF58476D1CE4E5B9ull;
    Entry& entry = entries_[hash >> (64 - kIndexBits)];
    if (entry.size != text.size() || entry.separator != decimalSeparator ||
        std::memcmp(entry.text, text.data(), text.size()) != 0) {
        entry.reading = readNumberText(text, decimalSeparator);
        std::memcpy(entry.text, text.data(), text.size());
        entry.size = static_cast<unsigned char>(text.size());
        entry.separator = decimalSeparator;
    }
    return entry.reading;
}

const NumberText& NumberTextWriteCache::write(double value, char32_t decimalSeparator)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Entry& entry = entries_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kIndexBits)];
    if (entry.bits != bits || entry.separator != decimalSeparator) {
        entry.text = writeNumberText(value, decimalSeparator);
        entry.bits = bits;
        entry.separator = decimalSeparator;
    }
    return entry.text;
}

NumberText writeNumberText(double value, char32_t decimalSeparator)
{
    NumberText out;
    char* p = out.data_;
    if (value == 0) {
        *p++ = '0';
        out.size_ = 1;
        return out;
    }
    if (std::signbit(value))
        *p++ = '-';

    // 18 significant digits of the exact binary value, correctly rounded with
    // ties to even.
    char digits[18];
    int exponent = 0; // value = 0.d1d2... × 10^exponent
    if (!eighteenDigitsExactly(std::fabs(value), digits, exponent)) {
        char scientific[40]; // "d.ddddddddddddddddde±x"
        const auto written = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                                           std::chars_format::scientific, 17);
        digits[0] = scientific[0];
        std::memcpy(digits + 1, scientific + 2, 17);
        const char* exponentText = scientific + 20; // after "e"
        if (*exponentText == '+')
            ++exponentText;
        std::from_chars(exponentText, written.ptr, exponent);
        ++exponent;
    }

    // To 15 digits by the sixteenth alone.
    if (digits[15] >= '5')
        roundUp(digits, 14, exponent);
    int count = 15;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    char separator[4];
    const std::size_t separatorSize = encodeUtf8(decimalSeparator, separator);
    auto putSeparator = [&] { p = std::copy(separator, separator + separatorSize, p); };

    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            *p++ = '0';
            putSeparator();
            p = std::fill_n(p, -exponent, '0');
            p = std::copy(digits, digits + count, p);
        } else {
            const int whole = std::min(exponent, count);
            p = std::copy(digits, digits + whole, p);
            p = std::fill_n(p, exponent - whole, '0');
            if (count > exponent) {
                putSeparator();
                p = std::copy(digits + exponent, digits + count, p);
            }
        }
    } else {
        *p++ = digits[0];
        if (count > 1) {
            putSeparator();
            p = std::copy(digits + 1, digits + count, p);
        }
        *p++ = 'E';
        p = std::to_chars(p, out.data_ + sizeof out.data_, exponent - 1).ptr;
    }
    out.size_ = static_cast<std::size_t>(p - out.data_);
    return out;
}

} // namespace humidity
