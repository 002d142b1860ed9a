#include "readings/detail/text_conversion.h"

#include <cstddef>

// In text_conversion_browser.js: the browser's own decoders, read both ways.
extern "C" {
int humidity_encoding_known(const char* name);
long humidity_decode(const char* name, const char* bytes, std::size_t size, int atEnd, std::size_t* madeSize);
std::size_t humidity_encode(const char* name, const char* utf8, std::size_t size);
void humidity_take_converted(char* into);
}

namespace humidity::readings {

namespace {

// Appends what the last conversion made.
void appendMade(std::size_t size, std::string& out)
{
    const std::size_t at = out.size();
    out.resize(at + size);
    humidity_take_converted(out.data() + at);
}

} // namespace

struct Transcoder::State {
    std::string name;
};

bool Transcoder::known(const std::string& name)
{
    return humidity_encoding_known(name.c_str()) != 0;
}

Transcoder::Transcoder(const std::string& name) : state_(new State{name}) {}

Transcoder::~Transcoder() = default;

long Transcoder::decode(std::string_view bytes, bool atEnd, std::string& out)
{
    std::size_t size = 0;
    const long cut = humidity_decode(state_->name.c_str(), bytes.data(), bytes.size(), atEnd, &size);
    appendMade(size, out);
    return cut;
}

std::string Transcoder::encode(const std::string& name, std::string_view utf8)
{
    std::string out;
    appendMade(humidity_encode(name.c_str(), utf8.data(), utf8.size()), out);
    return out;
}

} // namespace humidity::readings
