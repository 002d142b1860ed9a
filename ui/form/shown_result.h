#pragma once

#include <string>
#include <string_view>

namespace humidity::layout {

// What a result field shows of its text in room pixels, where width(text)
// measures a text in the field's font. A number in exponent notation too
// wide for the field keeps its exponent after as many of its leading
// characters as fit and an ellipsis ("6.853303129…E17"): a field that cut
// the tail would hide the number's order of magnitude. Any other text is
// shown as it is, and a field too narrow for it cuts its tail, leaving the
// sign and the leading digits. The field's text itself stays whole.
template <class Char, class Width>
std::basic_string<Char> shownResult(std::basic_string_view<Char> text, int room, Width width)
{
    static_assert(sizeof(Char) >= 2, "the ellipsis is one UTF-16 or UTF-32 unit");
    // A number text never starts with its exponent.
    const auto exponent = text.find(Char('E'), 1);
    if (exponent == text.npos || width(text) <= room)
        return std::basic_string<Char>(text);
    auto cut = [&](std::size_t head) {
        return std::basic_string<Char>(text.substr(0, head)) + Char(u'…') + std::basic_string<Char>(text.substr(exponent));
    };
    // The first character stays, whatever the room.
    std::size_t head = exponent - 1;
    while (head > 1 && width(cut(head)) > room)
        --head;
    return cut(head);
}

} // namespace humidity::layout
