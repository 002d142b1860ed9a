#include "ui/win32/Main.h"

#include "system/regional_settings.h"
#include "ui/form/form_layout.h"
#include "ui/form/shown_result.h"
#include "ui/win32/form_text.h"
#include "calculator/texts.h"

#include <commctrl.h>

#include <algorithm>

using namespace humidity;

namespace {

constexpr wchar_t kClassName[] = L"TForm1";
constexpr int kFirstControlId = 100; // clear of IDOK and IDCANCEL, which Enter and Esc send

std::wstring wide(std::string_view utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

std::string narrow(const std::wstring& text)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

TForm1::TForm1(HINSTANCE instance, std::wstring title) : instance_(instance), title_(std::move(title))
{
    largeIcon_ = static_cast<HICON>(LoadImageW(instance, L"WINDOWICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                GetSystemMetrics(SM_CYICON), 0));
    smallIcon_ = static_cast<HICON>(LoadImageW(instance, L"WINDOWICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), 0));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = largeIcon_;
    windowClass.hIconSm = smallIcon_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    // The stored position and outer size, frame and title bar included.
    CreateWindowExW(0, kClassName, wide(layout::kFormCaption).c_str(),
                    WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, layout::kFormLeft,
                    layout::kFormTop, layout::kFormOuterWidth, layout::kFormOuterHeight, nullptr, nullptr, instance,
                    this);
    buildControls();
    readDecimalSeparator();
    updateScrollBars();
}

TForm1::~TForm1()
{
    if (IsWindow(window_))
        DestroyWindow(window_);
    DeleteObject(font_);
    DestroyIcon(largeIcon_);
    DestroyIcon(smallIcon_);
}

void TForm1::buildControls()
{
    // The font for this screen, and the height of its "0", which scales the
    // stored layout.
    const HDC screen = GetDC(window_);
    font_ = layout::createFormFont(GetDeviceCaps(screen, LOGPIXELSY));
    const HGDIOBJ previousFont = SelectObject(screen, font_);
    SIZE zero{};
    GetTextExtentPoint32W(screen, L"0", 1, &zero);

    const struct {
        std::string_view name;
        HWND* control;
    } members[] = {
        {"Label1", &Label1},       {"GanTEdit", &GanTEdit},   {"Label2", &Label2},       {"Label3", &Label3},
        {"ShiTEdit", &ShiTEdit},   {"Label4", &Label4},       {"Button1", &Button1},     {"ganBHEdit", &ganBHEdit},
        {"Button2", &Button2},     {"shiBHEdit", &shiBHEdit}, {"Button3", &Button3},     {"ChaEdit", &ChaEdit},
        {"Button4", &Button4},     {"ShuiEdit", &ShuiEdit},   {"Label5", &Label5},       {"XishuEdit", &XishuEdit},
        {"Label6", &Label6},       {"QiyaEdit", &QiyaEdit},   {"Label7", &Label7},       {"mmph", &mmph},
        {"Button5", &Button5},     {"rhumoEdit", &rhumoEdit},
    };
    std::array<HWND, 14> byTabOrder{};
    int id = kFirstControlId;
    for (const layout::ControlSpec& spec : layout::kControls) {
        const std::wstring caption = wide(spec.text);
        layout::Rect bounds = layout::scaledBounds(spec, zero.cy);
        if (spec.autoSize) {
            SIZE size{};
            GetTextExtentPoint32W(screen, caption.c_str(), static_cast<int>(caption.size()), &size);
            bounds.width = size.cx;
            bounds.height = zero.cy;
        }
        DWORD style = WS_CHILD | WS_VISIBLE;
        DWORD extendedStyle = 0;
        const wchar_t* kind = L"STATIC";
        switch (spec.kind) {
        case layout::ControlKind::Label:
            style |= SS_LEFT | SS_NOPREFIX;
            break;
        case layout::ControlKind::Edit:
            kind = L"EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL;
            extendedStyle = WS_EX_CLIENTEDGE;
            break;
        case layout::ControlKind::Button:
            kind = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        }
        const HWND control =
            CreateWindowExW(extendedStyle, kind, caption.c_str(), style, bounds.left, bounds.top, bounds.width,
                            bounds.height, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance_,
                            nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        EnableWindow(control, spec.enabled);
        for (const auto& member : members)
            if (member.name == spec.name)
                *member.control = control;
        if (spec.tabOrder >= 0)
            byTabOrder[static_cast<std::size_t>(spec.tabOrder)] = control;
        extent_.cx = std::max<LONG>(extent_.cx, bounds.left + bounds.width);
        extent_.cy = std::max<LONG>(extent_.cy, bounds.top + bounds.height);
    }
    SelectObject(screen, previousFont);
    ReleaseDC(window_, screen);

    // Tab moves through the controls in their stacking order.
    for (std::size_t i = 0; i < byTabOrder.size(); ++i)
        SetWindowPos(byTabOrder[i], i == 0 ? HWND_TOP : byTabOrder[i - 1], 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    inputs_ = {GanTEdit, ShiTEdit, XishuEdit, QiyaEdit};
    results_ = {ganBHEdit, shiBHEdit, ChaEdit, ShuiEdit, rhumoEdit};
    buttons_ = {Button1, Button2, Button3, Button4, Button5};
    for (const HWND result : results_)
        SetWindowSubclass(result, resultProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

int TForm1::run(int showCommand)
{
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(GanTEdit);
    SendMessageW(GanTEdit, EM_SETSEL, 0, -1);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab, Shift+Tab and the selection of an edit entered by keyboard
        // come from the dialog manager.
        if (keyForButton(message) || IsDialogMessageW(window_, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

// Enter clicks the focused button, and the arrow keys move along the tab
// order from it; elsewhere the keys keep their usual meaning.
bool TForm1::keyForButton(const MSG& message)
{
    if (message.message != WM_KEYDOWN || std::find(buttons_.begin(), buttons_.end(), message.hwnd) == buttons_.end())
        return false;
    switch (message.wParam) {
    case VK_RETURN:
        SendMessageW(message.hwnd, BM_CLICK, 0, 0);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
    case VK_LEFT:
    case VK_UP: {
        const HWND next = GetNextDlgTabItem(window_, message.hwnd, message.wParam == VK_LEFT || message.wParam == VK_UP);
        SetFocus(next);
        // An edit entered from the keyboard selects its text, as by Tab.
        if (std::find(inputs_.begin(), inputs_.end(), next) != inputs_.end())
            SendMessageW(next, EM_SETSEL, 0, -1);
        return true;
    }
    default:
        return false;
    }
}

void TForm1::Button1Click(HWND)
{
    runCommand(&CalculatorCommands::dryBulbSaturationCommand);
}

void TForm1::Button2Click(HWND)
{
    runCommand(&CalculatorCommands::wetBulbSaturationCommand);
}

void TForm1::Button3Click(HWND)
{
    runCommand(&CalculatorCommands::bulbDifferenceCommand);
}

void TForm1::Button4Click(HWND)
{
    runCommand(&CalculatorCommands::vapourPressureCommand);
}

void TForm1::Button5Click(HWND)
{
    runCommand(&CalculatorCommands::relativeHumidityCommand);
}

// Faults are reported here, where the click is dispatched, in the error box.
void TForm1::runCommand(void (CalculatorCommands::*command)())
{
    if (const auto fault = clickCommand(*this, command))
        MessageBoxW(window_, wide(*fault).c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

std::string_view TForm1::text(InputField field)
{
    const auto index = static_cast<std::size_t>(field);
    inputTexts_[index] = narrow(windowText(inputs_[index]));
    return inputTexts_[index];
}

// A native edit shows the head of a text set into it; paintShortened keeps
// the exponent of a number too.
void TForm1::setText(ResultField field, std::string_view text)
{
    SetWindowTextW(results_[static_cast<std::size_t>(field)], wide(text).c_str());
}

void TForm1::showMessage(std::string_view message)
{
    MessageBoxW(window_, wide(message).c_str(), title_.c_str(), MB_OK);
}

char32_t TForm1::decimalSeparator() const
{
    return decimalSeparator_;
}

void TForm1::readDecimalSeparator()
{
    decimalSeparator_ = system::systemDecimalSeparator();
}

// Scroll bars appear while the controls reach past the client area; the
// controls keep their places in it otherwise.
void TForm1::updateScrollBars()
{
    RECT client{};
    GetClientRect(window_, &client);
    for (const int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = (bar == SB_HORZ ? extent_.cx : extent_.cy) - 1;
        info.nPage = static_cast<UINT>(bar == SB_HORZ ? client.right : client.bottom);
        SetScrollInfo(window_, bar, &info, TRUE);
        info.fMask = SIF_POS;
        GetScrollInfo(window_, bar, &info);
        scrollTo(bar, info.nPos);
    }
}

void TForm1::scrollTo(int bar, int position)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window_, bar, &info, TRUE);
    GetScrollInfo(window_, bar, &info);
    LONG& current = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
    const int by = current - info.nPos;
    current = info.nPos;
    if (by != 0)
        ScrollWindowEx(window_, bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form ? form->handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK TForm1::resultProcedure(HWND result, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR form)
{
    if (message == WM_PAINT && reinterpret_cast<TForm1*>(form)->paintShortened(result))
        return 0;
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(result, resultProcedure, id);
    return DefSubclassProc(result, message, wParam, lParam);
}

// A result too long for its field is painted as layout::shownResult has it,
// in place of the edit's own painting, while the field's text stays whole
// for whatever reads it (WM_GETTEXT, screen readers, a copy); the edit
// paints any other text itself. The fields are disabled, so never focused or
// edited, and their text takes the grey of disabled text on what the form
// gives them for a background.
bool TForm1::paintShortened(HWND result)
{
    const std::wstring text = windowText(result);
    RECT line{};
    SendMessageW(result, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
    const HDC screen = GetDC(result);
    const HGDIOBJ previousFont = SelectObject(screen, font_);
    const std::wstring shown = layout::shownResult(
        std::wstring_view(text), line.right - line.left,
        [screen](std::wstring_view part) { return layout::EditLine(screen, part).width(); });
    SelectObject(screen, previousFont);
    ReleaseDC(result, screen);
    if (shown == text)
        return false;

    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(result, &paint);
    const auto background = reinterpret_cast<HBRUSH>(
        SendMessageW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(result)));
    RECT client{};
    GetClientRect(result, &client);
    FillRect(dc, &client, background);
    SelectObject(dc, font_);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    layout::EditLine(dc, shown).draw(line.left, line.top, line);
    EndPaint(result, &paint);
    return true;
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            const auto button = reinterpret_cast<HWND>(lParam);
            void (TForm1::*const clicks[])(HWND) = {&TForm1::Button1Click, &TForm1::Button2Click,
                                                    &TForm1::Button3Click, &TForm1::Button4Click,
                                                    &TForm1::Button5Click};
            for (std::size_t i = 0; i < buttons_.size(); ++i)
                if (buttons_[i] == button)
                    (this->*clicks[i])(button);
        }
        return 0;
    case WM_CTLCOLORSTATIC: // labels, and the greyed result fields, on the face colour
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_SIZE:
        updateScrollBars();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(window_, bar, &info);
        int position = info.nPos;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: position -= 8; break;
        case SB_LINEDOWN: position += 8; break;
        case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = info.nTrackPos; break;
        default: break;
        }
        scrollTo(bar, position);
        return 0;
    }
    case WM_SETTINGCHANGE:
        readDecimalSeparator();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}
