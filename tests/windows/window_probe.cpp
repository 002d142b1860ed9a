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

// A window's pixels as the screen shows them, row by row, as 0xRRGGBB.
std::vector<std::uint32_t> screenPixels(HWND window, SIZE& size)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    size = {rect.right - rect.left, rect.bottom - rect.top};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, previous);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (std::uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

std::uint32_t rgb(COLORREF colour)
{
    return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

// Text drawn as the window draws a result field's, disabled: grey, in the
// window's font, on the face colour, in a box of the given size.
std::vector<std::uint32_t> drawnText(const std::wstring& text, SIZE size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HFONT font = humidity::layout::createFormFont(GetDeviceCaps(screen, LOGPIXELSY));
    const HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    const HGDIOBJ previousFont = SelectObject(memory, font);
    const RECT box{0, 0, size.cx, size.cy};
    FillRect(memory, &box, GetSysColorBrush(COLOR_BTNFACE));
    SetBkColor(memory, GetSysColor(COLOR_BTNFACE));
    SetTextColor(memory, GetSysColor(COLOR_GRAYTEXT));
    humidity::layout::EditLine(memory, text).draw(0, 0, box);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
    SelectObject(memory, previousFont);
    SelectObject(memory, previousBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (std::uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

// Reads what a result field shows by drawing each text it could show, its
// whole text or its head at every length before an ellipsis and its
// exponent, and finding the one whose pixels are those in the field's line.
std::wstring shownText(HWND field)
{
    const std::wstring text = textOf(field);
    std::vector<std::wstring> candidates{text};
    if (const auto exponent = text.find(L'E', 1); exponent != text.npos)
        for (std::size_t head = 1; head < exponent; ++head)
            candidates.push_back(text.substr(0, head) + L'…' + text.substr(exponent));

    SIZE size{};
    const std::vector<std::uint32_t> pixels = screenPixels(field, size);
    RECT line{}, frame{};
    SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
    POINT client{};
    ClientToScreen(field, &client);
    GetWindowRect(field, &frame);
    OffsetRect(&line, client.x - frame.left, client.y - frame.top);
    const SIZE lineSize{line.right - line.left, line.bottom - line.top};
    for (const std::wstring& candidate : candidates) {
        const std::vector<std::uint32_t> drawn = drawnText(candidate, lineSize);
        bool same = true;
        for (LONG y = 0; same && y < lineSize.cy; ++y)
            for (LONG x = 0; same && x < lineSize.cx; ++x)
                same = drawn[static_cast<std::size_t>(y * lineSize.cx + x)] ==
                       pixels[static_cast<std::size_t>((line.top + y) * size.cx + line.left + x)];
        if (same)
            return candidate;
    }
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
        SIZE size{};
        const std::vector<std::uint32_t> pixels = screenPixels(control(window, argv[2]), size);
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
