// Humidity for Windows: the calculator window.

#include "system/application_title_win32.h"
#include "ui/win32/Main.h"

#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // The title of the program's message boxes comes from its file name;
    // the window keeps its own caption.
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    TForm1 Form1(instance, humidity::system::applicationTitle(path));
    return Form1.run(showCommand);
}
