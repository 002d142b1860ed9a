#include "regional_settings.h"

#include <QLocale>

namespace humidity {

char32_t decimalSeparatorFrom(const QString& text)
{
    const auto codePoints = text.toUcs4();
    return codePoints.size() == 1 ? codePoints.front() : U'.';
}

char32_t systemDecimalSeparator()
{
    return decimalSeparatorFrom(QLocale::system().decimalPoint());
}

} // namespace humidity
