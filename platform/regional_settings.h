#pragma once

#include <QString>

namespace humidity {

// The decimal separator of the user's regional settings as Qt reads them
// (LC_ALL, LC_NUMERIC or LANG), or "." when that is not a single character.
char32_t systemDecimalSeparator();

// The separator for a separator text: its one character, or "." otherwise.
char32_t decimalSeparatorFrom(const QString& text);

} // namespace humidity
