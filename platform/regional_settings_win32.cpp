#include "regional_settings.h"

#include <windows.h>

namespace humidity {

char32_t systemDecimalSeparator()
{
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    // One UTF-16 unit, or a surrogate pair, and the terminating null.
    if (length == 2 && (separator[0] < 0xD800 || separator[0] > 0xDFFF))
        return separator[0];
    if (length == 3 && separator[0] >= 0xD800 && separator[0] <= 0xDBFF && separator[1] >= 0xDC00 && separator[1] <= 0xDFFF)
        return 0x10000 + ((separator[0] - 0xD800) << 10) + (separator[1] - 0xDC00);
    return U'.';
}

} // namespace humidity
