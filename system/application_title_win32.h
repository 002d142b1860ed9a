#pragma once

#include <string>
#include <string_view>

namespace humidity::system {

// The application's title, made from the program file's name: the directory
// is dropped, the name is cut at its first ".", and every character after
// the first is lower-cased by the system's rules.
std::wstring applicationTitle(std::wstring_view programPath);

} // namespace humidity::system
