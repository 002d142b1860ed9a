#include "numeric/exceptions.h"

namespace humidity {

std::string errorBoxText(std::string_view message)
{
    std::string text(message);
    // Comparing the last byte is enough for UTF-8: every byte of a multi-byte
    // character sorts after ".", exactly like the character itself.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace humidity
