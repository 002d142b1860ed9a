#include "system/regional_settings.h"

#include <clocale>
#include <langinfo.h>

namespace humidity::system {

char32_t systemDecimalSeparator()
{
    // The numeric category alone, and only for this look-up, so nothing the
    // C library reads or writes afterwards changes with the locale.
    std::setlocale(LC_NUMERIC, "");
    const char32_t separator = decimalSeparatorFrom(nl_langinfo(RADIXCHAR));
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

} // namespace humidity::system
