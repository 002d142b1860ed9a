#include "readings/detail/text_conversion.h"

#include <cerrno>
#include <iconv.h>

namespace humidity::readings {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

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

struct Transcoder::State {
    iconv_t decoder;
};

bool Transcoder::known(const std::string& name)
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

Transcoder::Transcoder(const std::string& name) : state_(new State{iconv_open("UTF-8", name.c_str())}) {}

Transcoder::~Transcoder()
{
    if (state_->decoder != kNoConverter)
        iconv_close(state_->decoder);
}

long Transcoder::decode(std::string_view bytes, bool atEnd, std::string& out)
{
    if (state_->decoder == kNoConverter)
        return -1;
    std::string input(bytes);
    char* in = input.data();
    std::size_t inLeft = input.size();
    const int stopped = convert(state_->decoder, in, inLeft, out);
    if (stopped == EINVAL && !atEnd)
        return static_cast<long>(inLeft);
    return stopped == 0 ? 0 : -1;
}

std::string Transcoder::encode(const std::string& name, std::string_view utf8)
{
    const iconv_t encoder = iconv_open((name + "//TRANSLIT").c_str(), "UTF-8");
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

} // namespace humidity::readings
