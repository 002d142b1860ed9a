#pragma once

// A number held as the unevaluated sum of two doubles, the second below half
// a unit in the last place of the first: about 106 bits of significand from
// plain double arithmetic, so every processor computes it alike (fused
// multiply-adds are off in the build). The classic algorithms of Dekker
// (1971) and Knuth, without the fused multiply-add.
namespace humidity {

struct DoubleDouble {
    double high = 0;
    double low = 0;
};

// a + b exactly, for any a and b.
inline DoubleDouble twoSum(double a, double b)
{
    const double sum = a + b;
    const double bPart = sum - a;
    return {sum, (a - (sum - bPart)) + (b - bPart)};
}

// a + b exactly, where |a| >= |b|.
inline DoubleDouble quickTwoSum(double a, double b)
{
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// a × b exactly, by halves of 26 bits.
inline DoubleDouble twoProduct(double a, double b)
{
    constexpr double kSplitter = 134217729.0; // 2^27 + 1
    const auto halves = [](double x) {
        const double scaled = kSplitter * x;
        const double high = scaled - (scaled - x);
        return DoubleDouble{high, x - high};
    };
    const DoubleDouble x = halves(a), y = halves(b);
    const double product = a * b;
    return {product, ((x.high * y.high - product) + x.high * y.low + x.low * y.high) + x.low * y.low};
}

inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b)
{
    DoubleDouble sum = twoSum(a.high, b.high);
    const DoubleDouble lows = twoSum(a.low, b.low);
    sum.low += lows.high;
    sum = quickTwoSum(sum.high, sum.low);
    sum.low += lows.low;
    return quickTwoSum(sum.high, sum.low);
}

inline DoubleDouble operator*(DoubleDouble a, DoubleDouble b)
{
    DoubleDouble product = twoProduct(a.high, b.high);
    product.low += a.high * b.low + a.low * b.high;
    return quickTwoSum(product.high, product.low);
}

inline DoubleDouble operator-(DoubleDouble a)
{
    return {-a.high, -a.low};
}

inline DoubleDouble operator-(DoubleDouble a, DoubleDouble b)
{
    return a + -b;
}

// a / b by three quotient digits, each from the remainder so far.
inline DoubleDouble operator/(DoubleDouble a, DoubleDouble b)
{
    const double first = a.high / b.high;
    DoubleDouble remainder = a - b * DoubleDouble{first, 0};
    const double second = remainder.high / b.high;
    remainder = remainder - b * DoubleDouble{second, 0};
    const double third = remainder.high / b.high;
    return quickTwoSum(first, second) + DoubleDouble{third, 0};
}

} // namespace humidity
