#include "text_encoding.h"

#include "platform/utf8.h"

#include <cerrno>

namespace humidity::cli {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

struct Mark {
    std::string_view bytes;
    const char* encoding; // nullptr for UTF-8
};
constexpr Mark kMarks[] = {
    {"\xEF\xBB\xBF", nullptr},
    {"\xFF\xFE", "UTF-16LE"},
    {"\xFE\xFF", "UTF-16BE"},
};

// Runs the converter over the input, appending what it gives. Returns 0 at
// the input's end, or the reason it stopped short (EILSEQ: bytes it cannot
// convert; EINVAL: a character cut off), with `in` left there.
int convert(iconv_t converter, char*& in, std::size_t& inLeft, std::string& out)
{
    while (inLeft > 0) {
        char buffer[1 << 14];
        char* outAt = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(converter, &in, &inLeft, &outAt, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outAt - buffer));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG)
            return errno;
    }
    return 0;
}

} // namespace

TextEncoding::TextEncoding(std::optional<std::string> named) : name_(named.value_or(""))
{
    if (name_ == "UTF-8" || name_ == "utf-8" || name_ == "UTF8" || name_ == "utf8")
        name_.clear();
}

TextEncoding::~TextEncoding()
{
    if (decoder_ != kNoConverter)
        iconv_close(decoder_);
}

bool TextEncoding::known(const std::string& name)
{
    const iconv_t from = iconv_open("UTF-8", name.c_str());
    const iconv_t to = iconv_open(name.c_str(), "UTF-8");
    const bool both = from != kNoConverter && to != kNoConverter;
    if (from != kNoConverter)
        iconv_close(from);
    if (to != kNoConverter)
        iconv_close(to);
    return both;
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
        if (!name_.empty()) {
            decoder_ = iconv_open("UTF-8", name_.c_str());
            if (decoder_ == kNoConverter)
                return false;
        }
        const std::string first = pending_.substr(byteOrderMark_.size());
        pending_.clear();
        return decodeWith(first, atEnd, out);
    }
    return decodeWith(bytes, atEnd, out);
}

bool TextEncoding::decodeWith(std::string_view bytes, bool atEnd, std::string& out)
{
    std::string input = std::move(pending_);
    input.append(bytes);
    pending_.clear();
    if (name_.empty()) {
        const std::size_t valid = validUtf8Prefix(input);
        out.append(input, 0, valid);
        if (valid == input.size())
            return true;
        // A character cut by the end of the read is not yet an error.
        const std::size_t rest = input.size() - valid;
        const auto lead = static_cast<unsigned char>(input[valid]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (!atEnd && rest < length && validUtf8Prefix(input.substr(valid) + std::string(length - rest, '\x80')) == length) {
            pending_ = input.substr(valid);
            return true;
        }
        return false;
    }
    char* in = input.data();
    std::size_t inLeft = input.size();
    const int stopped = convert(decoder_, in, inLeft, out);
    if (stopped == EINVAL && !atEnd) { // a character cut by the end of the read
        pending_.assign(in, inLeft);
        return true;
    }
    return stopped == 0;
}

std::string TextEncoding::encode(std::string_view utf8) const
{
    if (name_.empty())
        return std::string(utf8);
    const iconv_t encoder = iconv_open((name_ + "//TRANSLIT").c_str(), "UTF-8");
    if (encoder == kNoConverter)
        return std::string(utf8);
    std::string out;
    std::string input(utf8);
    char* in = input.data();
    std::size_t inLeft = input.size();
    while (convert(encoder, in, inLeft, out) != 0) { // a character with no code, even transliterated
        out += '?';
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    iconv_close(encoder);
    return out;
}

} // namespace humidity::cli
