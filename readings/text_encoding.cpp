#include "readings/text_encoding.h"

#include "numeric/utf8.h"
#include "readings/detail/text_conversion.h"

#include <initializer_list>
#include <memory>

namespace humidity::readings {

namespace {

// The byte-order marks that tell an encoding by themselves. A mark at the
// start of the input is the mark whatever encoding is named: bytes that
// spell one begin no text in any encoding a spreadsheet saves.
struct Mark {
    std::string_view bytes;
    const char* encoding; // nullptr for UTF-8
};
constexpr Mark kMarks[] = {
    {"\xEF\xBB\xBF", nullptr},
    {"\xFF\xFE", "UTF-16LE"},
    {"\xFE\xFF", "UTF-16BE"},
};
constexpr std::size_t kLongestMark = 4;
constexpr std::string_view kMarkCharacter = "\xEF\xBB\xBF"; // U+FEFF in UTF-8

std::string upperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool startsWith(const std::string& text, std::initializer_list<std::string_view> prefixes)
{
    for (const std::string_view prefix : prefixes)
        if (std::string_view(text).starts_with(prefix))
            return true;
    return false;
}

} // namespace

TextEncoding::TextEncoding(std::optional<std::string> named) : name_(named.value_or(""))
{
    if (const std::string upper = upperCase(name_); upper == "UTF-8" || upper == "UTF8")
        name_.clear();
}

TextEncoding::~TextEncoding() = default;

bool TextEncoding::known(const std::string& name)
{
    return Transcoder::known(name);
}

void TextEncoding::chooseByteOrder(std::string_view start)
{
    const std::string upper = upperCase(name_);
    // Four-byte encodings have marks that begin like UTF-16's.
    const bool fourBytes = startsWith(upper, {"UTF-32", "UTF32", "UCS-4", "UCS4"});
    if (!fourBytes)
        for (const Mark& mark : kMarks)
            if (start.starts_with(mark.bytes)) {
                name_ = mark.encoding ? mark.encoding : "";
                return;
            }
    // Names that leave the byte order to a mark would have the converter
    // write a mark before every block of output: the order is named instead,
    // big-endian where the input's mark says so, else little-endian, as the
    // system reads them without a mark.
    if (upper == "UTF-16" || upper == "UTF16" || upper == "UNICODE")
        name_ = "UTF-16LE";
    else if (upper == "UTF-32" || upper == "UTF32" || upper == "UCS-4" || upper == "UCS4")
        name_ = start.starts_with(std::string_view("\0\0\xFE\xFF", 4)) ? "UTF-32BE" : "UTF-32LE";
}

bool TextEncoding::decode(std::string_view bytes, bool atEnd, std::string& out)
{
    if (!started_) {
        // The mark may be cut by the end of the first read.
        pending_.append(bytes);
        if (pending_.size() < kLongestMark && !atEnd)
            return true;
        started_ = true;
        chooseByteOrder(pending_);
        if (!name_.empty())
            decoder_ = std::make_unique<Transcoder>(name_);
        bytes = {};
    }
    const std::size_t before = out.size();
    const bool text = decodeWith(bytes, atEnd, out);
    // A U+FEFF first is the input's mark, in whatever encoding: not part of
    // the text, and written back at the start of the output.
    if (!markLookedFor_ && out.size() > before) {
        markLookedFor_ = true;
        if (std::string_view(out).substr(before).starts_with(kMarkCharacter)) {
            out.erase(before, kMarkCharacter.size());
            byteOrderMark_ = encode(kMarkCharacter);
        }
    }
    return text;
}

bool TextEncoding::decodeWith(std::string_view bytes, bool atEnd, std::string& out)
{
    // Joined with a character cut off last time, where there was one; the
    // read itself otherwise, uncopied.
    std::string joined;
    std::string_view input = bytes;
    if (!pending_.empty()) {
        joined = std::move(pending_) + std::string(bytes);
        pending_.clear();
        input = joined;
    }
    if (name_.empty()) {
        const std::size_t valid = validUtf8Prefix(input);
        out.append(input, 0, valid);
        if (valid == input.size())
            return true;
        // A character cut by the end of the read is not yet an error.
        if (!atEnd && beginsUtf8Character(input.substr(valid))) {
            pending_ = input.substr(valid);
            return true;
        }
        return false;
    }
    const long cut = decoder_->decode(input, atEnd, out);
    if (cut > 0)
        pending_ = input.substr(input.size() - static_cast<std::size_t>(cut));
    return cut >= 0;
}

std::string TextEncoding::encode(std::string_view utf8) const
{
    return name_.empty() ? std::string(utf8) : Transcoder::encode(name_, utf8);
}

bool TextEncoding::holds(std::string_view utf8) const
{
    if (name_.empty())
        return true;
    std::string back;
    return Transcoder(name_).decode(encode(utf8), true, back) == 0 && back == utf8;
}

} // namespace humidity::readings
