#pragma once

#include <algorithm>
#include <string_view>

namespace humidity::readings {

// A name or word as a file writes it, without the spaces around it.
inline std::string_view withoutSpacesAround(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Whether two names are the same but for the spaces around them and the case
// of their ASCII letters, as people and loggers vary them.
inline bool sameNameInAnyCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    a = withoutSpacesAround(a);
    b = withoutSpacesAround(b);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace humidity::readings
