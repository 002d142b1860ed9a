#include "text_encoding.h"

#include "platform/utf8.h"
#include "text_conversion.h"

#include <memory>

namespace humidity::cli {

namespace {

struct Mark {
    std::string_view bytes;
    const char* encoding; // nullptr for UTF-8
};
constexpr Mark kMarks[] = {
    {"\xEF\xBB\xBF", nullptr},
    {"\xFF\xFE", "UTF-16LE"},
    {"\xFE\xFF", "UTF-16BE"},
};

} // namespace

TextEncoding::TextEncoding(std::optional<std::string> named) : name_(named.value_or(""))
{
    if (name_ == "UTF-8" || name_ == "utf-8" || name_ == "UTF8" || name_ == "utf8")
        name_.clear();
}

TextEncoding::~TextEncoding() = default;

bool TextEncoding::known(const std::string& name)
{
    return Transcoder::known(name);
}

bool TextEncoding::decode(std::string_view bytes, bool atEnd, std::string& out)
{
    if (!started_) {
        // The mark may be cut by the end of the first read.
        pending_.append(bytes);
        if (pending_.size() < 3 && !atEnd)
            return true;
        started_ = true;
        for (const Mark& mark : kMarks)
            if (std::string_view(pending_).starts_with(mark.bytes) && (name_.empty() || !mark.encoding)) {
                byteOrderMark_ = mark.bytes;
                if (mark.encoding)
                    name_ = mark.encoding;
                break;
            }
        if (!name_.empty())
            decoder_ = std::make_unique<Transcoder>(name_);
        const std::string first = pending_.substr(byteOrderMark_.size());
        pending_.clear();
        return decodeWith(first, atEnd, out);
    }
    return decodeWith(bytes, atEnd, out);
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

} // namespace humidity::cli
