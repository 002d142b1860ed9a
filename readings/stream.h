#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace humidity::readings {

class TextEncoding;

enum class Status { AllResults = 0, SomeNotResults = 1, IoError = 2 };

// A run of complete input records and what became of them.
struct Block {
    std::string input;
    std::uint64_t firstLine = 1; // line number of the first record
    std::string output;
    std::string diagnostics; // a line each, without the program's name
    bool allResults = true;
};

// Where an input format's records end.
class RecordBoundaries {
public:
    virtual ~RecordBoundaries() = default;
    // The length of the complete records at the start of buffer (0 when
    // there are none yet). The bytes before `scanned` were offered before
    // and ended no record, so only the rest needs looking at.
    virtual std::size_t completeRecords(std::string_view buffer, std::size_t scanned) = 0;
    // Why the record the buffer ends inside has not ended, where the format
    // can tell (an open quote); empty otherwise.
    virtual std::string unfinishedRecord() const { return {}; }
    // The lines complete records hold, for the line numbers of messages.
    virtual std::uint64_t lineEndings(std::string_view records) const
    {
        return static_cast<std::uint64_t>(std::count(records.begin(), records.end(), '\n'));
    }
};

// The longest record read unless the user sets another limit: a record that
// has not ended by then is a fault of the input (an unclosed quote, a file
// that is not text), and holding the rest of the input would exhaust memory.
inline constexpr std::size_t kDefaultLongestRecord = std::size_t{16} << 20;

// Records that are lines.
class LineBoundaries final : public RecordBoundaries {
public:
    std::size_t completeRecords(std::string_view buffer, std::size_t scanned) override;
};

// Shows how far through a regular file the run is, on standard error when
// that is a terminal the results are not written to; silent otherwise.
class Progress {
public:
    explicit Progress(int inputFd);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void advance(std::size_t bytes);
    // Takes the bar off its line, so a diagnostic can be written there; the
    // next advance draws it again.
    void clear();

private:
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;
    int shown_ = -1;
};

// Splits input handed over piece by piece into blocks of complete records;
// a last record without its line ending counts as complete at the end of the
// input. The command line reads the pieces from a file descriptor; a browser
// hands them over from a file's stream.
class RecordSplitter {
public:
    // A record longer than longestRecord bytes stops the input with a
    // message naming the line it starts on. With an encoding, the input is
    // turned into UTF-8 as it comes, and bytes that are not text in it stop
    // the input once the records before them have been handed out.
    explicit RecordSplitter(RecordBoundaries& boundaries, std::size_t longestRecord = kDefaultLongestRecord,
                            TextEncoding* encoding = nullptr);
    // Takes the next bytes of the input; atEnd: none follow.
    void feed(std::string_view bytes, bool atEnd);
    // The next block of complete records. False when there is none: more
    // input is wanted, or the input is over, or it cannot be read on.
    bool next(Block& block);
    bool wantsInput() const { return !ended_ && stopped_.empty(); }
    // Why the input cannot be read on, once it cannot; empty otherwise.
    const std::string& stopped() const { return stopped_; }

private:
    bool stop(std::string why);

    RecordBoundaries& boundaries_;
    std::size_t longestRecord_;
    TextEncoding* encoding_;
    std::string buffer_;
    std::size_t scanned_ = 0;
    std::uint64_t nextLine_ = 1;
    std::string notText_; // why the input stopped being text, once it has
    std::string stopped_;
    bool ended_ = false;
};

// Reads a file descriptor in blocks of complete records.
class RecordReader {
public:
    RecordReader(int fd, std::string name, RecordBoundaries& boundaries,
                 std::size_t longestRecord = kDefaultLongestRecord, TextEncoding* encoding = nullptr);
    // False at the end of the input, or once it cannot be read on (reported
    // on standard error with the input's name; failed() tells).
    bool next(Block& block);
    bool failed() const { return failed_; }
    // Whether more input can be read at once (false for a pipe whose writer
    // is waiting for answers).
    bool inputWaiting() const;
    Progress& progress() { return progress_; }

private:
    // Reports why the input cannot be read on, with its name; false.
    bool stop(const std::string& why);

    int fd_;
    std::string name_;
    RecordSplitter splitter_;
    Progress progress_;
    std::string read_;
    bool failed_ = false;
};

using ProcessBlock = std::function<void(Block&)>;

// Processes blocks on every core (in turn, where the build has no threads),
// writing each block's output (and its diagnostics, to standard error) in
// input order as soon as it is ready.
// Memory stays bounded by a few blocks however long the input. `first`, when
// given, is processed before the blocks the reader brings.
Status streamBlocks(RecordReader& reader, int outputFd, const ProcessBlock& process, std::optional<Block> first = {});

// Writes everything or reports why not; false after an error.
bool writeAll(int fd, std::string_view data);
// Reports a failed system call on standard error, with the reason.
void reportError(std::string_view what, int error = errno);
// Writes messages, a line each, on standard error, each line after the
// program's name.
void reportMessages(std::string_view lines);

} // namespace humidity::readings
