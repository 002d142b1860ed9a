// Reads and works the calculator window from outside, as a test under Wine
// needs: another process, by the system's own cross-process messages. It
// never ships.
//   window_probe frame          the window's outer rectangle: "x y width height"
//   window_probe centre NAME    a control's centre on the screen: "x y"
//   window_probe fields         every edit field's name and text, a line each
//   window_probe box            the open message box: caption, text and "icon" or "no icon"
//   window_probe answer         presses the open message box's OK and waits until the window takes
//                               input again (exit code 1 if it does not)
//   window_probe focus          the name of the control with the keyboard focus
//   window_probe ink NAME       how many of a control's pixels on the screen are not the face colour
//   window_probe shows NAME     what a result field shows on the screen: its text, or its head, an
//                               ellipsis and its exponent; "?" for anything else
//   window_probe close          asks the window to close, as its close box does

#include "ui/form/form_layout.h"
#include "ui/win32/form_text.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kFirstControlId = 100;

std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring textOf(HWND window)
{
    wchar_t text[512] = {};
    SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

HWND form()
{
    return FindWindowW(L"TForm1", nullptr);
}

HWND control(HWND window, std::string_view name)
{
    for (std::size_t i = 0; i < humidity::layout::kControls.size(); ++i)
        if (humidity::layout::kControls[i].name == name)
            return GetDlgItem(window, kFirstControlId + static_cast<int>(i));
    return nullptr;
}

// A picture in 32-bit pixels, top row first, to draw on or to copy the
// screen into.
class Picture {
public:
    explicit Picture(SIZE size) : size_(size)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size.cx;
        info.bmiHeader.biHeight = -size.cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~Picture()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HDC dc() const { return dc_; }
    // As 0xRRGGBB.
    std::vector<std::uint32_t> pixels() const
    {
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits_);
        std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(size_.cx) * static_cast<std::size_t>(size_.cy));
        for (std::uint32_t& pixel : pixels)
            pixel &= 0xFFFFFF;
        return pixels;
    }

private:
    SIZE size_;
    HDC dc_ = CreateCompatibleDC(nullptr);
    HBITMAP bitmap_{};
    void* bits_ = nullptr;
    HGDIOBJ previous_{};
};

// What the screen shows in a rectangle of it.
std::vector<std::uint32_t> screenPixels(const RECT& rect)
{
    const Picture picture({rect.right - rect.left, rect.bottom - rect.top});
    const HDC screen = GetDC(nullptr);
    BitBlt(picture.dc(), 0, 0, rect.right - rect.left, rect.bottom - rect.top, screen, rect.left, rect.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return picture.pixels();
}

std::uint32_t rgb(COLORREF colour)
{
    return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

// Text drawn as the window draws a result field's, disabled: grey, in the
// window's font, on the face colour, in a box of the given size.
std::vector<std::uint32_t> drawnText(const std::wstring& text, SIZE size)
{
    const Picture picture(size);
    const HFONT font = humidity::layout::createFormFont(GetDeviceCaps(picture.dc(), LOGPIXELSY));
    const HGDIOBJ previousFont = SelectObject(picture.dc(), font);
    const RECT box{0, 0, size.cx, size.cy};
    FillRect(picture.dc(), &box, GetSysColorBrush(COLOR_BTNFACE));
    SetBkColor(picture.dc(), GetSysColor(COLOR_BTNFACE));
    SetTextColor(picture.dc(), GetSysColor(COLOR_GRAYTEXT));
    humidity::layout::EditLine(picture.dc(), text).draw(0, 0, box);
    std::vector<std::uint32_t> pixels = picture.pixels();
    SelectObject(picture.dc(), previousFont);
    DeleteObject(font);
    return pixels;
}

// Reads what a result field shows by drawing each text it could show, its
// whole text or its head at every length before an ellipsis and its
// exponent, and finding the one whose pixels are those of the field's line.
std::wstring shownText(HWND field)
{
    const std::wstring text = textOf(field);
    std::vector<std::wstring> candidates{text};
    if (const auto exponent = text.find(L'E', 1); exponent != text.npos)
        for (std::size_t head = 1; head < exponent; ++head)
            candidates.push_back(text.substr(0, head) + L'…' + text.substr(exponent));

    RECT line{};
    SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
    MapWindowPoints(field, nullptr, reinterpret_cast<POINT*>(&line), 2);
    const std::vector<std::uint32_t> seen = screenPixels(line);
    for (const std::wstring& candidate : candidates)
        if (drawnText(candidate, {line.right - line.left, line.bottom - line.top}) == seen)
            return candidate;
    return L"?";
}

HWND messageBox()
{
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, L"#32770", nullptr)) != nullptr;)
        if (IsWindowVisible(window))
            return window;
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string what = argc > 1 ? argv[1] : "";
    const HWND window = form();
    if (!window) {
        std::puts("no window");
        return 1;
    }
    RECT rect{};
    if (what == "frame") {
        GetWindowRect(window, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    } else if (what == "centre" && argc > 2) {
        if (GetWindowRect(control(window, argv[2]), &rect))
            std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    } else if (what == "ink" && argc > 2) {
        GetWindowRect(control(window, argv[2]), &rect);
        const std::vector<std::uint32_t> pixels = screenPixels(rect);
        const std::uint32_t face = rgb(GetSysColor(COLOR_BTNFACE));
        std::printf("%td\n", std::count_if(pixels.begin(), pixels.end(), [face](std::uint32_t p) { return p != face; }));
    } else if (what == "shows" && argc > 2) {
        std::printf("%s\n", utf8(shownText(control(window, argv[2]))).c_str());
    } else if (what == "fields") {
        for (std::size_t i = 0; i < humidity::layout::kControls.size(); ++i)
            if (humidity::layout::kControls[i].kind == humidity::layout::ControlKind::Edit)
                std::printf("%s=%s\n", std::string(humidity::layout::kControls[i].name).c_str(),
                            utf8(textOf(GetDlgItem(window, kFirstControlId + static_cast<int>(i)))).c_str());
    } else if (what == "box" || what == "answer") {
        const HWND box = messageBox();
        if (!box) {
            std::puts("no box");
            return 1;
        }
        if (what == "answer") {
            // The box is gone only once its loop has ended and enabled the
            // window again; a click before then would be lost.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            for (int i = 0; i < 200 && IsWindow(box); ++i)
                Sleep(50);
            return IsWindow(box) || !IsWindowEnabled(window) ? 1 : 0;
        }
        std::wstring text;
        bool icon = false;
        for (HWND child = nullptr; (child = FindWindowExW(box, child, L"Static", nullptr)) != nullptr;) {
            if (GetWindowLongW(child, GWL_STYLE) & SS_ICON)
                icon = icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
            else if (!textOf(child).empty())
                text = textOf(child);
        }
        std::printf("%s\n%s\n%s\n", utf8(textOf(box)).c_str(), utf8(text).c_str(), icon ? "icon" : "no icon");
    } else if (what == "focus") {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
        const int index = GetDlgCtrlID(thread.hwndFocus) - kFirstControlId;
        if (index >= 0 && index < static_cast<int>(humidity::layout::kControls.size()))
            std::printf("%s\n", std::string(humidity::layout::kControls[static_cast<std::size_t>(index)].name).c_str());
    } else if (what == "close") {
        PostMessageW(window, WM_CLOSE, 0, 0);
    } else {
        std::puts("usage: window_probe frame|centre NAME|fields|box|answer|focus|ink NAME|shows NAME|close");
        return 2;
    }
    return 0;
}
