#include "ui/form/form_layout.h"

#include <cmath>

namespace humidity::layout {

int roundHalfAway(double value)
{
    return static_cast<int>(std::round(value));
}

int fontHeightFor(double pixelsPerInch)
{
    if (pixelsPerInch == kDesignPixelsPerInch)
        return kDesignFontHeight;
    return roundHalfAway(kDesignFontHeight * pixelsPerInch / kDesignPixelsPerInch);
}

Rect scaledBounds(const ControlSpec& control, int textHeight)
{
    Rect r = control.bounds;
    if (textHeight != kDesignTextHeight) {
        const double scale = static_cast<double>(textHeight) / kDesignTextHeight;
        const int left = roundHalfAway(r.left * scale);
        const int top = roundHalfAway(r.top * scale);
        const int right = roundHalfAway((r.left + r.width) * scale);
        const int bottom = roundHalfAway((r.top + r.height) * scale);
        r = {left, top, right - left, bottom - top};
    }
    if (control.kind == ControlKind::Edit)
        r.height = textHeight + kEditBorderAllowance;
    return r;
}

} // namespace humidity::layout
