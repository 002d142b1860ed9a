#pragma once

#include <string>
#include <vector>

namespace humidity::cli {

// Runs humidity-cli with its arguments (as UTF-8, without the program's
// name): parses them, settles the chosen mode's options and runs it.
// Returns the exit status.
int run(const std::vector<std::string>& arguments);

} // namespace humidity::cli
