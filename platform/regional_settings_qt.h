#pragma once

#include <QString>

namespace humidity {

// The separator for a separator text as Qt gives it (a window's locale): its
// one character, or "." otherwise.
char32_t decimalSeparatorFrom(const QString& text);

} // namespace humidity
