#include "system/application_title_win32.h"

#include <windows.h>

#include <algorithm>

namespace humidity::system {

std::wstring applicationTitle(std::wstring_view programPath)
{
    std::wstring name(programPath.substr(programPath.find_last_of(L"\\/") + 1));
    name.resize(std::min(name.find(L'.'), name.size()));
    if (name.empty())
        return name;
    // The first character keeps its case, even when it is a surrogate pair.
    const std::size_t first = name[0] >= 0xD800 && name[0] <= 0xDBFF && name.size() > 1 ? 2 : 1;
    CharLowerBuffW(name.data() + first, static_cast<DWORD>(name.size() - first));
    return name;
}

} // namespace humidity::system
