#include "system/regional_settings.h"

#include "numeric/utf8.h"

namespace humidity::system {

char32_t decimalSeparatorFrom(std::string_view text)
{
    const auto codePoints = decodeUtf8(text);
    return codePoints && codePoints->size() == 1 ? codePoints->front() : U'.';
}

} // namespace humidity::system
