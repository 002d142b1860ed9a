#pragma once

namespace humidity {

// The decimal separator of the user's regional settings as the C library
// reads them (LC_ALL, LC_NUMERIC or LANG), or "." when that is not a single
// character.
char32_t systemDecimalSeparator();

} // namespace humidity
