#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace humidity::readings {

class Transcoder;

// The encoding of a CSV file, as found from its byte-order mark or named by
// the user, and the conversions to and from the UTF-8 the tool works in. A
// file with neither is taken for UTF-8 and checked as such.
class TextEncoding {
public:
    // named: an encoding the system knows (GB18030, GBK, WINDOWS-1252…), or
    // nullopt to find it from a byte-order mark.
    explicit TextEncoding(std::optional<std::string> named);
    ~TextEncoding();
    TextEncoding(const TextEncoding&) = delete;
    TextEncoding& operator=(const TextEncoding&) = delete;

    // Whether the system converts the named encoding, both ways.
    static bool known(const std::string& name);

    // Appends the UTF-8 of the bytes read to out; a character cut at the end
    // of the bytes waits for the next call. Returns false at bytes that are
    // not text in the encoding, with what was before them appended.
    bool decode(std::string_view bytes, bool atEnd, std::string& out);

    // UTF-8 turned back into the input's encoding (characters it has no
    // code for become their nearest, or "?").
    std::string encode(std::string_view utf8) const;
    // Whether the encoding has a code for every character of the UTF-8.
    bool holds(std::string_view utf8) const;

    // The input's byte-order mark, for the output to begin with once.
    const std::string& byteOrderMark() const { return byteOrderMark_; }
    bool isUtf8() const { return name_.empty(); }
    // How the encoding is called in messages.
    std::string name() const { return name_.empty() ? "UTF-8" : name_; }

private:
    // From the first bytes: the encoding a byte-order mark tells, and the
    // byte order of a name that leaves it open.
    void chooseByteOrder(std::string_view start);
    bool decodeWith(std::string_view bytes, bool atEnd, std::string& out);

    std::string name_; // empty for UTF-8
    bool started_ = false;
    bool markLookedFor_ = false;
    std::string byteOrderMark_;
    std::string pending_; // the start of a character cut by the end of a read
    std::unique_ptr<Transcoder> decoder_; // for encodings other than UTF-8
};

} // namespace humidity::readings
