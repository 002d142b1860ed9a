#include "ui/qt/detail/message_boxes.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>


namespace humidity {

void DialogMessageBoxes::show(const MessageBox& box)
{
    QDialog dialog;
    dialog.setWindowTitle(box.caption);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* row = new QHBoxLayout;
    if (box.icon == MessageBox::Icon::Stop) {
        auto* icon = new QLabel;
        const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
        icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &dialog).pixmap(size));
        icon->setObjectName("icon");
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* text = new QLabel(box.text);
    text->setObjectName("text");
    text->setTextFormat(Qt::PlainText);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // One line where it fits, wrapped only beyond half the screen's width: a
    // label that wraps picks its own narrower width, whatever the font.
    const int half = available.width() / 2;
    if (QFontMetricsF(text->font()).horizontalAdvance(box.text) > half) {
        text->setWordWrap(true);
        text->setFixedWidth(half);
    }
    row->addWidget(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(QIcon());
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(row);
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    dialog.adjustSize();
    dialog.move(available.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    ok->setFocus();
    dialog.exec();
}

} // namespace humidity
