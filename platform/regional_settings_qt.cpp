#include "regional_settings_qt.h"

#include <QList>

namespace humidity {

char32_t decimalSeparatorFrom(const QString& text)
{
    const auto codePoints = text.toUcs4();
    return codePoints.size() == 1 ? codePoints.front() : U'.';
}

} // namespace humidity
