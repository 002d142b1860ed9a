#pragma once

#include "ui/form/form_layout.h"

#include <windows.h>
#include <usp10.h>

#include <string_view>

namespace humidity::layout {

// The window's font on a screen of the given logical resolution: the stored
// layout's "MS Sans Serif" at its character height for that screen.
inline HFONT createFormFont(int pixelsPerInch)
{
    return CreateFontW(-fontHeightFor(pixelsPerInch), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       L"MS Sans Serif");
}

// A line of text laid out in the font selected into dc as an edit control
// lays out its own, by Uniscribe with font fallback and linking: plain
// ExtTextOut spaces some characters a pixel apart from it. The text must not
// be empty.
class EditLine {
public:
    EditLine(HDC dc, std::wstring_view text)
    {
        ScriptStringAnalyse(dc, text.data(), static_cast<int>(text.size()), static_cast<int>(text.size() * 3 / 2 + 16),
                            -1, SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &analysis_);
    }
    ~EditLine() { ScriptStringFree(&analysis_); }
    EditLine(const EditLine&) = delete;
    EditLine& operator=(const EditLine&) = delete;

    int width() const { return ScriptString_pSize(analysis_)->cx; }
    // Draws the line from x, y in the dc's colours, clipped to clip.
    void draw(int x, int y, const RECT& clip) const { ScriptStringOut(analysis_, x, y, ETO_CLIPPED, &clip, 0, 0, FALSE); }

private:
    SCRIPT_STRING_ANALYSIS analysis_{};
};

} // namespace humidity::layout
