#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace humidity {

// The exception family the calculator reports to the user. Floating-point
// faults arrive as one of the three EMathError classes so that every caller
// (window, command-line tool, tests) can tell them apart by type and show the
// same message.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// The text of the error box for an exception message: a full stop is added
// unless the message is empty or already ends in a character that sorts at
// or before "." (such as ".", "!", ")" or a blank).
std::string errorBoxText(std::string_view message);

} // namespace humidity
