#pragma once

#include "numeric/extended/extended.h"
#include "numeric/number_text.h"

#include <string_view>

namespace humidity {

// The 80-bit value nearest a decimal constant, read as a field text is read,
// so that every processor holds the same value.
inline extended::Extended decimal(std::string_view text)
{
    return extended::Extended(readNumberText(text, U'.').value);
}

} // namespace humidity
