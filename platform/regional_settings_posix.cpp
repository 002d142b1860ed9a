#include "regional_settings.h"
#include "utf8.h"

#include <clocale>
#include <langinfo.h>

namespace humidity {

char32_t systemDecimalSeparator()
{
    // The numeric category alone, and only for this look-up, so nothing the
    // C library reads or writes afterwards changes with the locale.
    std::setlocale(LC_NUMERIC, "");
    const auto separator = decodeUtf8(nl_langinfo(RADIXCHAR));
    std::setlocale(LC_NUMERIC, "C");
    return separator && separator->size() == 1 ? separator->front() : U'.';
}

} // namespace humidity
