// The toolkit's floor for the calculator window: a plain Qt window with the
// same 22 controls at the same places, and nothing behind them. The window
// start-up benchmark measures the calculator against it.

#include "ui/form/form_layout.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    using namespace humidity::layout;
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    for (const ControlSpec& control : kControls) {
        const QString text = QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size()));
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::Label: widget = new QLabel(text, &window); break;
        case ControlKind::Edit: widget = new QLineEdit(text, &window); break;
        case ControlKind::Button: widget = new QPushButton(text, &window); break;
        }
        widget->setGeometry(control.bounds.left, control.bounds.top, control.bounds.width, control.bounds.height);
        widget->setEnabled(control.enabled);
    }
    window.setGeometry(kFormLeft, kFormTop, kFormOuterWidth, kFormOuterHeight);
    window.show();
    return application.exec();
}
