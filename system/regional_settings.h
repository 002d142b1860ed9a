#pragma once

#include <string_view>

namespace humidity::system {

// The decimal separator of the user's regional settings (on POSIX as the C
// library reads them from LC_ALL, LC_NUMERIC or LANG), or "." when that is
// not a single character.
char32_t systemDecimalSeparator();

// The separator a settings' text names (UTF-8): its one character, or "."
// otherwise.
char32_t decimalSeparatorFrom(std::string_view text);

} // namespace humidity::system
