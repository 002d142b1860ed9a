#pragma once

#include <QString>

namespace humidity::system {

// The application's title, made from the program file's name: the directory
// is dropped, the name is cut at its first ".", and every character after
// the first is lower-cased.
QString applicationTitle(const QString& programPath);

} // namespace humidity::system
