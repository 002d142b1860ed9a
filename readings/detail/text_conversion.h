#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace humidity::readings {

// Conversion between a named encoding and UTF-8 by the system's own means:
// iconv from the C library, the code-page functions of Windows, or a
// browser's decoders.
class Transcoder {
public:
    // Whether the system converts the named encoding both ways.
    static bool known(const std::string& name);

    explicit Transcoder(const std::string& name);
    ~Transcoder();
    Transcoder(const Transcoder&) = delete;
    Transcoder& operator=(const Transcoder&) = delete;

    // Appends the UTF-8 of the bytes to out. Returns how many bytes at their
    // end are a character cut short, for the next call (none at the end of
    // the input), or -1 at bytes that are not text in the encoding.
    long decode(std::string_view bytes, bool atEnd, std::string& out);

    // UTF-8 in the named encoding; a character it has no code for becomes
    // its nearest, or "?".
    static std::string encode(const std::string& name, std::string_view utf8);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace humidity::readings
