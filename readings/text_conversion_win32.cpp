#include "readings/detail/text_conversion.h"

#include "numeric/utf8.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace humidity::readings {

namespace {

constexpr UINT kUtf16LittleEndian = 1200; // as Windows numbers them
constexpr UINT kUtf16BigEndian = 1201;

// The code page of an encoding's name, as iconv would spell it; 0 unknown.
UINT codePage(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    const struct {
        const char* name;
        UINT page;
    } kNames[] = {
        {"GB18030", 54936},     {"GBK", 936},          {"CP936", 936},         {"GB2312", 936},
        {"BIG5", 950},          {"CP950", 950},        {"SHIFT_JIS", 932},     {"SJIS", 932},
        {"CP932", 932},         {"EUC-KR", 949},       {"CP949", 949},         {"ISO-8859-1", 28591},
        {"LATIN1", 28591},      {"ISO-8859-15", 28605}, {"KOI8-R", 20866},     {"UTF-16LE", kUtf16LittleEndian},
        {"UTF-16BE", kUtf16BigEndian}, {"UTF-16", kUtf16LittleEndian},
    };
    for (const auto& known : kNames)
        if (name == known.name)
            return known.page;
    for (const char* prefix : {"WINDOWS-", "CP"})
        if (name.rfind(prefix, 0) == 0 && name.size() > std::strlen(prefix) &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(std::strlen(prefix)), name.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            const UINT page = static_cast<UINT>(std::stoul(name.substr(std::strlen(prefix))));
            return IsValidCodePage(page) ? page : 0;
        }
    return 0;
}

bool appendUtf8(std::wstring_view units, std::string& out)
{
    return humidity::appendUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(units.data()), units.size()), out);
}

// Where a read holds something that is not text, the lines before it still
// are: converted one by one up to the first that fails, so that the records
// handed on before the error do not depend on where the reads fell.
template <typename Unit, typename Convert>
void convertWholeLines(std::basic_string_view<Unit> text, Convert convert)
{
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(Unit('\n'), start);
        if (end == text.npos || !convert(text.substr(start, end + 1 - start)))
            return;
        start = end + 1;
    }
}

// The UTF-8 of text in a code page, appended; false where it is not text.
bool appendFromCodePage(UINT page, std::string_view bytes, std::string& out)
{
    if (bytes.empty())
        return true;
    const int size = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                         nullptr, 0);
    if (size <= 0)
        return false;
    std::wstring units(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), units.data(), size);
    return appendUtf8(units, out);
}

} // namespace

struct Transcoder::State {
    UINT page;
};

bool Transcoder::known(const std::string& name)
{
    return codePage(name) != 0;
}

Transcoder::Transcoder(const std::string& name) : state_(new State{codePage(name)}) {}

Transcoder::~Transcoder() = default;

long Transcoder::decode(std::string_view bytes, bool atEnd, std::string& out)
{
    const UINT page = state_->page;
    if (page == 0)
        return -1;
    if (page == kUtf16LittleEndian || page == kUtf16BigEndian) {
        std::wstring units(bytes.size() / 2, L'\0');
        for (std::size_t i = 0; i < units.size(); ++i) {
            const auto first = static_cast<unsigned char>(bytes[2 * i]), second = static_cast<unsigned char>(bytes[2 * i + 1]);
            units[i] = static_cast<wchar_t>(page == kUtf16LittleEndian ? first | second << 8 : second | first << 8);
        }
        long cut = static_cast<long>(bytes.size() % 2);
        if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) { // a pair cut in two
            units.pop_back();
            cut += 2;
        }
        // At the end of the input a cut character is not text either.
        if (!(atEnd && cut > 0) && appendUtf8(units, out))
            return cut;
        convertWholeLines(std::wstring_view(units), [&out](std::wstring_view line) {
            return appendUtf8(line, out);
        });
        return -1;
    }
    // A character cut by the end of the read is at most three bytes long.
    for (long cut = 0; cut <= (atEnd ? 0 : std::min<long>(3, static_cast<long>(bytes.size()))); ++cut)
        if (appendFromCodePage(page, bytes.substr(0, bytes.size() - static_cast<std::size_t>(cut)), out))
            return cut;
    convertWholeLines(bytes, [page, &out](std::string_view line) { return appendFromCodePage(page, line, out); });
    return -1;
}

std::string Transcoder::encode(const std::string& name, std::string_view utf8)
{
    const UINT page = codePage(name);
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring units(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), units.data(), size);
    std::string out;
    if (page == kUtf16LittleEndian || page == kUtf16BigEndian) {
        for (const wchar_t unit : units) {
            const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
            out += page == kUtf16LittleEndian ? low : high;
            out += page == kUtf16LittleEndian ? high : low;
        }
        return out;
    }
    const int length = WideCharToMultiByte(page, 0, units.data(), static_cast<int>(units.size()), nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(std::max(length, 0)));
    WideCharToMultiByte(page, 0, units.data(), static_cast<int>(units.size()), out.data(), length, nullptr, nullptr);
    return out;
}

} // namespace humidity::readings
