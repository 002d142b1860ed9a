#include "ui/qt/Main.h"

#include "ui/form/form_layout.h"
#include "ui/form/shown_result.h"
#include "system/regional_settings.h"
#include "calculator/texts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace humidity;

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const layout::ControlSpec& spec(std::string_view name)
{
    return *std::find_if(layout::kControls.begin(), layout::kControls.end(),
                         [name](const layout::ControlSpec& control) { return control.name == name; });
}

// "MS Sans Serif" is a Windows font. DejaVu Sans Condensed measures the same
// 13 pixels for the digit 0 at 11 pixels, so the layout needs no scaling at
// 96 dpi, and its letters are nearly as narrow; WenQuanYi Micro Hei (also 13
// pixels) brings the Chinese captions. It is not the first choice for Latin
// text because its "℃" is blank.
QFont formFont(double pixelsPerInch)
{
    QFont font;
    QStringList families{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                         QStringLiteral("WenQuanYi Micro Hei")};
    // Asked for only where it is installed: a family that is missing sends
    // the font search through the system's whole list of fallbacks, which
    // costs the window a good part of its start-up.
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        families.prepend(QStringLiteral("MS Sans Serif"));
    font.setFamilies(families);
    font.setPixelSize(layout::fontHeightFor(pixelsPerInch));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// A label that sizes itself to its caption. Where the caption is wider than
// the room left before the next control on its row (the coefficient unit in
// the substitute font is a few pixels too wide), its letters are set closer
// instead of running under that control.
QSize autoSize(QLabel* label, const layout::ControlSpec& spec)
{
    const int textHeight = QFontMetrics(label->font()).height();
    const layout::Rect bounds = layout::scaledBounds(spec, textHeight);
    int room = std::numeric_limits<int>::max();
    for (const layout::ControlSpec& other : layout::kControls) {
        const layout::Rect o = layout::scaledBounds(other, textHeight);
        const bool sameRow = o.top < bounds.top + textHeight && bounds.top < o.top + o.height;
        if (&other != &spec && sameRow && o.left > bounds.left)
            room = std::min(room, o.left - bounds.left);
    }
    const QString caption = fromUtf8(spec.text);
    QFont font = label->font();
    int width = QFontMetrics(font).horizontalAdvance(caption);
    if (width > room) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -std::ceil(10.0 * (width - room + 1) / caption.size()) / 10);
        label->setFont(font);
        width = QFontMetrics(font).horizontalAdvance(caption);
    }
    return {width, textHeight};
}

// A result field. It is disabled, so never focused and never edited, and it
// shows a number too long for it as layout::shownResult has it, painted in
// place of its text, which stays whole for whatever reads it: the tooltip,
// screen readers, a copy.
class ResultEdit final : public QLineEdit {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        // Where QLineEdit sets its text: its contents less its own margin of
        // 2 pixels either side, centred down them.
        const QRect line = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins())
                               .adjusted(2, 0, -2, 0);
        const QFontMetrics metrics = fontMetrics();
        const QString whole = text();
        const QString shown = QString::fromStdU16String(
            layout::shownResult(std::u16string_view(QStringView(whole).utf16(), static_cast<std::size_t>(whole.size())),
                                line.width(), [&](std::u16string_view part) {
                                    return metrics.horizontalAdvance(QStringView(part.data(), part.size()).toString());
                                }));
        if (shown == whole) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        painter.setPen(palette().text().color());
        const int top = line.top() + (line.height() - metrics.height() + 1) / 2;
        painter.drawText(line.left(), top + metrics.ascent(), shown);
    }
};

} // namespace

TForm1::TForm1(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(fromUtf8(layout::kFormName));
    setWindowTitle(fromUtf8(layout::kFormCaption));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/humidity-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Button);
    viewport()->setBackgroundRole(QPalette::Button);
    setWidgetResizable(false);

    const QScreen* screen = this->screen();
    setFont(formFont(screen ? screen->logicalDotsPerInch() : layout::kDesignPixelsPerInch));
    buildControls();
    readDecimalSeparator();

    resize(layout::kFormOuterWidth, layout::kFormOuterHeight);
    move(layout::kFormLeft, layout::kFormTop);
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    auto* client = new QWidget;
    client->setFont(font());
    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    QRect extent;

    auto place = [&](QWidget* control, std::string_view name) {
        const layout::ControlSpec& s = spec(name);
        control->setParent(client);
        control->setObjectName(fromUtf8(name));
        const layout::Rect r = layout::scaledBounds(s, textHeight);
        QRect bounds(r.left, r.top, r.width, r.height);
        if (s.autoSize)
            bounds.setSize(autoSize(static_cast<QLabel*>(control), s));
        control->setGeometry(bounds);
        control->setEnabled(s.enabled);
        extent |= bounds;
    };
    auto label = [&](std::string_view name) {
        auto* control = new QLabel(fromUtf8(spec(name).text));
        control->setTextFormat(Qt::PlainText);
        place(control, name);
        return control;
    };
    auto edit = [&](std::string_view name, QLineEdit* control) {
        control->setText(fromUtf8(spec(name).text));
        place(control, name);
        return control;
    };
    auto button = [&](std::string_view name) {
        auto* control = new QPushButton(fromUtf8(spec(name).text));
        control->setAutoDefault(false);
        control->installEventFilter(this);
        place(control, name);
        return control;
    };

    Label1 = label("Label1");
    Label2 = label("Label2");
    Label3 = label("Label3");
    Label4 = label("Label4");
    Label5 = label("Label5");
    Label6 = label("Label6");
    Label7 = label("Label7");
    mmph = label("mmph");
    GanTEdit = edit("GanTEdit", new QLineEdit);
    ShiTEdit = edit("ShiTEdit", new QLineEdit);
    Button1 = button("Button1");
    ganBHEdit = edit("ganBHEdit", new ResultEdit);
    Button2 = button("Button2");
    shiBHEdit = edit("shiBHEdit", new ResultEdit);
    Button3 = button("Button3");
    ChaEdit = edit("ChaEdit", new ResultEdit);
    Button4 = button("Button4");
    ShuiEdit = edit("ShuiEdit", new ResultEdit);
    XishuEdit = edit("XishuEdit", new QLineEdit);
    QiyaEdit = edit("QiyaEdit", new QLineEdit);
    Button5 = button("Button5");
    rhumoEdit = edit("rhumoEdit", new ResultEdit);

    inputs_ = {GanTEdit, ShiTEdit, XishuEdit, QiyaEdit};
    results_ = {ganBHEdit, shiBHEdit, ChaEdit, ShuiEdit, rhumoEdit};
    const QLabel* inputLabels[] = {Label1, Label3, Label5, Label6};
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        inputs_[i]->setAccessibleName(inputLabels[i]->text().remove(QStringLiteral("：")));
    for (std::size_t i = 0; i < results_.size(); ++i) {
        results_[i]->setAccessibleName(fromUtf8(texts::kResultNames[i]));
        // Greyed as disabled, yet read: halfway between the text and the
        // field, where the style's own grey is too faint to read digits by.
        QPalette palette = results_[i]->palette();
        const QColor text = palette.color(QPalette::Active, QPalette::Text);
        const QColor base = palette.color(QPalette::Disabled, QPalette::Base);
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         QColor((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                                (text.blue() + base.blue()) / 2));
        results_[i]->setPalette(palette);
    }

    QWidget* byTabOrder[14] = {};
    for (const layout::ControlSpec& s : layout::kControls)
        if (s.tabOrder >= 0)
            byTabOrder[s.tabOrder] = client->findChild<QWidget*>(fromUtf8(s.name));
    for (std::size_t i = 0; i + 1 < std::size(byTabOrder); ++i)
        setTabOrder(byTabOrder[i], byTabOrder[i + 1]);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(Button4); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(Button5); });

    client->resize(extent.right() + 1, extent.bottom() + 1);
    setWidget(client);
    GanTEdit->setFocus();
}

void TForm1::setMessageBoxes(MessageBoxes* boxes)
{
    boxes_ = boxes ? boxes : &dialogs_;
}

void TForm1::Button1Click(QObject*)
{
    run(&CalculatorCommands::dryBulbSaturationCommand);
}

void TForm1::Button2Click(QObject*)
{
    run(&CalculatorCommands::wetBulbSaturationCommand);
}

void TForm1::Button3Click(QObject*)
{
    run(&CalculatorCommands::bulbDifferenceCommand);
}

void TForm1::Button4Click(QObject*)
{
    run(&CalculatorCommands::vapourPressureCommand);
}

void TForm1::Button5Click(QObject*)
{
    run(&CalculatorCommands::relativeHumidityCommand);
}

// Faults are reported here, where the click is dispatched, as the error box.
void TForm1::run(void (CalculatorCommands::*command)())
{
    if (const auto fault = clickCommand(*this, command))
        showBox(QString::fromStdString(*fault), MessageBox::Icon::Stop);
}

std::string_view TForm1::text(InputField field)
{
    const auto index = static_cast<std::size_t>(field);
    inputTexts_[index] = inputs_[index]->text().toUtf8();
    return {inputTexts_[index].constData(), static_cast<std::size_t>(inputTexts_[index].size())};
}

// A result wider than its field shows its head, the sign and leading digits,
// and loses its tail, as a native edit shows a text set into it: a line edit
// keeps the caret at the end and would scroll the head away, and a disabled
// field cannot be scrolled back. A number in exponent notation keeps its
// exponent after the head (ResultEdit). The whole text stays in the tooltip
// and, for screen readers, in the field's accessible value.
void TForm1::setText(ResultField field, std::string_view text)
{
    QLineEdit* result = results_[static_cast<std::size_t>(field)];
    result->setText(fromUtf8(text));
    result->setCursorPosition(0);
    result->setToolTip(result->text());
}

void TForm1::showMessage(std::string_view message)
{
    showBox(fromUtf8(message), MessageBox::Icon::None);
}

char32_t TForm1::decimalSeparator() const
{
    return decimalSeparator_;
}

void TForm1::showBox(const QString& text, MessageBox::Icon icon)
{
    boxes_->show({QCoreApplication::applicationName(), text, icon});
}

void TForm1::readDecimalSeparator()
{
    decimalSeparator_ = system::decimalSeparatorFrom(locale().decimalPoint().toStdString());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Buttons answer Enter like a click, and the arrow keys move the focus
    // along the tab order as on the calculator's original platform.
    if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched)) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            static_cast<QPushButton*>(watched)->click();
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            focusNextPrevChild(true);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusNextPrevChild(false);
            return true;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    QScrollArea::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    GanTEdit->selectAll();
    QTimer::singleShot(0, this, &TForm1::fitOuterSize);
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QScrollArea::moveEvent(event);
    fitOuterSize();
}

// The stored position and size are the frame's, and a window manager adds
// its frame only after the window maps (a move tells, if it is not known
// once shown): then the client area gives up the frame's share, once.
void TForm1::fitOuterSize()
{
    const QSize frame = frameGeometry().size() - size();
    if (frameFitted_ || !isVisible() || frame.isNull())
        return;
    frameFitted_ = true;
    resize(layout::kFormOuterWidth - frame.width(), layout::kFormOuterHeight - frame.height());
    move(layout::kFormLeft, layout::kFormTop);
}
