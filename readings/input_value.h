#pragma once

#include "numeric/number_text.h"

#include <optional>
#include <string_view>

namespace humidity::readings {

// The calculator's value of an input text, as its commands read it: the
// double nearest the number, through the extended format; nullopt where the
// text is not a number or its value no double. In the caller's
// extended::Scope.
std::optional<double> inputValue(std::string_view text, char32_t separator, NumberTextCache* numbers = nullptr);

} // namespace humidity::readings
