#include "readings/input_value.h"

#include "numeric/exceptions.h"
#include "numeric/extended/faults.h"

namespace humidity::readings {

std::optional<double> inputValue(std::string_view text, char32_t separator, NumberTextCache* numbers)
{
    const NumberTextReading reading = numbers ? numbers->read(text, separator) : readNumberText(text, separator);
    if (!reading.isNumber())
        return std::nullopt;
    try {
        return extended::roundToDouble(extended::Extended(reading.value));
    } catch (const Exception&) {
        return std::nullopt;
    }
}

} // namespace humidity::readings
