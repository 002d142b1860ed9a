#include "system/regional_settings.h"

#include "numeric/utf8.h"

#include <windows.h>

#include <string>

namespace humidity::system {

char32_t systemDecimalSeparator()
{
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    std::string text;
    if (length > 1 && !appendUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(separator), length - 1), text))
        text.clear();
    return decimalSeparatorFrom(text);
}

} // namespace humidity::system
