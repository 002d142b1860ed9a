#pragma once

#include "calculator/commands.h"

#include <windows.h>

#include <array>
#include <string>

// The calculator's one window on the Windows API: four inputs, five buttons
// and five result fields at fixed positions, in the system's own controls.
// Each button runs its command on the current texts; a text that is not a
// number is answered with its message box, and a floating-point fault with
// the error box, before the click returns.
class TForm1 : private humidity::CalculatorFields {
public:
    // The window, created hidden; title is the application title that
    // captions its message boxes.
    TForm1(HINSTANCE instance, std::wstring title);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the window and dispatches messages until it closes; the exit code.
    int run(int showCommand);

    void Button1Click(HWND Sender);
    void Button2Click(HWND Sender);
    void Button3Click(HWND Sender);
    void Button4Click(HWND Sender);
    void Button5Click(HWND Sender);

    HWND Label1{}, GanTEdit{}, Label2{}, Label3{}, ShiTEdit{}, Label4{}, Button1{}, ganBHEdit{}, Button2{},
        shiBHEdit{}, Button3{}, ChaEdit{}, Button4{}, ShuiEdit{}, Label5{}, XishuEdit{}, Label6{}, QiyaEdit{},
        Label7{}, mmph{}, Button5{}, rhumoEdit{};

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK resultProcedure(HWND result, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR form);
    bool paintShortened(HWND result);
    void buildControls();
    bool keyForButton(const MSG& message);
    void updateScrollBars();
    void scrollTo(int bar, int position);
    void runCommand(void (humidity::CalculatorCommands::*command)());
    void readDecimalSeparator();

    // What the commands see of the window.
    std::string_view text(humidity::InputField field) override;
    void setText(humidity::ResultField field, std::string_view text) override;
    void showMessage(std::string_view message) override;
    char32_t decimalSeparator() const override;

    HINSTANCE instance_;
    std::wstring title_;
    HWND window_{};
    HFONT font_{};
    HICON largeIcon_{}, smallIcon_{};
    SIZE extent_{}; // of the controls, from the client area's corner
    POINT scrolled_{};
    std::array<HWND, 4> inputs_{};
    std::array<HWND, 5> results_{};
    std::array<HWND, 5> buttons_{};
    std::array<std::string, 4> inputTexts_;
    char32_t decimalSeparator_ = U'.';
};
