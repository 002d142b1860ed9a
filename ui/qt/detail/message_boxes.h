#pragma once

#include <QString>

namespace humidity {

// A modal box the calculator shows: a validation message (no icon) or the
// error box of a floating-point fault (the stop icon). Every box goes
// through MessageBoxes so a test can read what would be shown.
struct MessageBox {
    enum class Icon { None, Stop };
    QString caption;
    QString text;
    Icon icon = Icon::None;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and returns once the user has dismissed it.
    virtual void show(const MessageBox& box) = 0;
};

// The real boxes: application-modal dialogs with one "OK" button that also
// answers Enter and Esc, the text word-wrapped to at most half the screen's
// width, sized to their content and centred on the screen.
class DialogMessageBoxes final : public MessageBoxes {
public:
    void show(const MessageBox& box) override;
};

} // namespace humidity
