#pragma once

namespace humidity {

// 10^x in the x87 extended format, by the unit's own instructions, so that
// every system the calculator is built for gives the same bits (C libraries
// differ: one has no exp10l, another's powl is several units off in the last
// place). Overflow and underflow raise the unit's flags as any operation does.
long double powerOfTen(long double x);

} // namespace humidity
