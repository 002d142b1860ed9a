// The calculator window as a user meets it, on Qt's offscreen platform.

#include "system/application_title.h"
#include "ui/qt/Main.h"
#include "ui/form/form_layout.h"
#include "ui/form/shown_result.h"
#include "calculator/texts.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>
#include <QAccessible>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace humidity;

namespace {

class RecordingBoxes final : public MessageBoxes {
public:
    std::vector<MessageBox> shown;
    void show(const MessageBox& box) override { shown.push_back(box); }
};

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QStringList kDefaultResults = {"2.64278776607734", "1.81711275724063", "6", "1.41991275724063",
                                     "53.7278390443056"};

// Where an image holds ink: pixels nearer the text colour than the
// background in brightness, cut to the box round them.
struct Ink {
    QPoint origin{-1, -1};
    std::vector<std::vector<bool>> rows;
};

Ink inkOf(const QImage& image, QColor background, QColor text)
{
    const int threshold = qAbs(qGray(text.rgb()) - qGray(background.rgb())) / 3;
    Ink ink;
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAbs(qGray(image.pixel(x, y)) - qGray(background.rgb())) > threshold)
                box |= QRect(x, y, 1, 1);
    if (box.isEmpty())
        return ink;
    ink.origin = box.topLeft();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        ink.rows.emplace_back();
        for (int x = box.left(); x < image.width(); ++x)
            ink.rows.back().push_back(qAbs(qGray(image.pixel(x, y)) - qGray(background.rgb())) > threshold);
    }
    return ink;
}

// What a person reads in a result field, judged from its pixels: the field
// must start, at its left margin, with the same ink as the expected head text
// painted in the field's own font and colour.
QString showsHead(QLineEdit* field, const QString& head)
{
    // Inside the frame, which is no wider than three pixels in any style.
    const QImage shown = field->grab(field->rect().adjusted(3, 3, -3, -3)).toImage();
    std::map<QRgb, int> colours;
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y)
            ++colours[shown.pixel(x, y)];
    const QColor background(std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                                return a.second < b.second;
                            })->first);
    const QColor textColour = field->palette().color(QPalette::Disabled, QPalette::Text);

    // Painted at the screen's device-pixel ratio, as the field is.
    const qreal ratio = shown.devicePixelRatio();
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(ratio);
    expected.fill(background);
    QPainter painter(&expected);
    painter.setFont(field->font());
    painter.setPen(textColour);
    painter.drawText(QRectF(QPointF(0, 0), expected.deviceIndependentSize()), Qt::AlignLeft | Qt::AlignVCenter, head);
    painter.end();

    const Ink seen = inkOf(shown, background, textColour);
    const Ink wanted = inkOf(expected, background, textColour);
    if (seen.origin.x() < 0 || seen.origin.x() > 4 * ratio)
        return QStringLiteral("the text does not begin at the left margin (first ink at %1)").arg(seen.origin.x());
    // The head's glyphs, pixel for pixel, allowing for a few pixels of
    // anti-aliasing that fall either side of the threshold.
    const auto headWidth = static_cast<std::size_t>(QFontMetrics(field->font()).horizontalAdvance(head) * ratio);
    int inked = 0, differing = 0;
    for (std::size_t y = 0; y < std::min(seen.rows.size(), wanted.rows.size()); ++y)
        for (std::size_t x = 0; x < std::min({headWidth, seen.rows[y].size(), wanted.rows[y].size()}); ++x) {
            inked += wanted.rows[y][x];
            differing += seen.rows[y][x] != wanted.rows[y][x];
        }
    if (seen.rows.size() != wanted.rows.size() || differing * 10 > inked)
        return QStringLiteral("%1 of the %2 inked pixels of '%3' differ").arg(differing).arg(inked).arg(head);
    return {};
}

// What a result field shows, read from its pixels: each of the texts it
// could show whose ink the field starts with. Those are its whole text,
// which the field may cut, and its head at every length before an ellipsis
// and its exponent, each whole inside the field.
QStringList readShown(QLineEdit* field)
{
    const QString text = field->text();
    const int inside = field->width() - 6; // as showsHead reads it
    QStringList candidates{text};
    if (const qsizetype exponent = text.indexOf(QLatin1Char('E'), 1); exponent > 0)
        for (qsizetype head = 1; head < exponent; ++head)
            if (const QString cut = text.left(head) + QChar(0x2026) + text.mid(exponent);
                QFontMetrics(field->font()).horizontalAdvance(cut) <= inside)
                candidates << cut;
    QStringList seen;
    for (const QString& candidate : candidates)
        if (showsHead(field, candidate).isEmpty())
            seen << candidate;
    return seen;
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    RecordingBoxes boxes;

    std::vector<QLineEdit*> results() const
    {
        return {form->ganBHEdit, form->shiBHEdit, form->ChaEdit, form->ShuiEdit, form->rhumoEdit};
    }
    std::vector<QPushButton*> buttons() const
    {
        return {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5};
    }
    void showForm()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Humidity")); }

    void init()
    {
        form = std::make_unique<TForm1>();
        boxes.shown.clear();
        form->setMessageBoxes(&boxes);
    }

    void cleanup()
    {
        form.reset();
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + " left open"));
    }

    void windowProperties()
    {
        showForm();
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), QStringLiteral("湿度计算"));
        QCOMPARE(form->frameGeometry().size(), QSize(441, 268));
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(535, 324));
        QVERIFY(form->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form->minimumSize(), QSize(0, 0));
        QVERIFY(!form->windowIcon().isNull());
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(QFontMetrics(form->font()).height(), 13);

        // Resizing moves no control; scroll bars appear once they reach past the client area.
        const QRect button5 = form->Button5->geometry();
        QVERIFY(!form->horizontalScrollBar()->isVisible() && !form->verticalScrollBar()->isVisible());
        form->resize(300, 150);
        QTRY_VERIFY(form->horizontalScrollBar()->isVisible() && form->verticalScrollBar()->isVisible());
        QCOMPARE(form->Button5->geometry(), button5);
        form->resize(800, 600);
        QTRY_VERIFY(!form->horizontalScrollBar()->isVisible());
        QCOMPARE(form->Button5->geometry(), button5);
    }

    void layoutTable()
    {
        const struct {
            const char* name;
            QWidget* field;
        } fields[] = {
            {"Label1", form->Label1},       {"GanTEdit", form->GanTEdit},   {"Label2", form->Label2},
            {"Label3", form->Label3},       {"ShiTEdit", form->ShiTEdit},   {"Label4", form->Label4},
            {"Button1", form->Button1},     {"ganBHEdit", form->ganBHEdit}, {"Button2", form->Button2},
            {"shiBHEdit", form->shiBHEdit}, {"Button3", form->Button3},     {"ChaEdit", form->ChaEdit},
            {"Button4", form->Button4},     {"ShuiEdit", form->ShuiEdit},   {"Label5", form->Label5},
            {"XishuEdit", form->XishuEdit}, {"Label6", form->Label6},       {"QiyaEdit", form->QiyaEdit},
            {"Label7", form->Label7},       {"mmph", form->mmph},           {"Button5", form->Button5},
            {"rhumoEdit", form->rhumoEdit},
        };
        for (const auto& f : fields)
            QCOMPARE(f.field->objectName(), QString::fromLatin1(f.name));

        std::vector<QRect> placed;
        for (const layout::ControlSpec& spec : layout::kControls) {
            auto* control = form->findChild<QWidget*>(qs(spec.name));
            QVERIFY2(control, spec.name.data());
            const QRect expected(spec.bounds.left, spec.bounds.top, spec.bounds.width, spec.bounds.height);
            switch (spec.kind) {
            case layout::ControlKind::Label: {
                auto* label = qobject_cast<QLabel*>(control);
                QVERIFY(label);
                QCOMPARE(label->text(), qs(spec.text));
                if (spec.autoSize) {
                    QCOMPARE(label->pos(), expected.topLeft());
                    QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
                } else {
                    QCOMPARE(label->geometry(), expected);
                }
                break;
            }
            case layout::ControlKind::Edit: {
                auto* edit = qobject_cast<QLineEdit*>(control);
                QVERIFY(edit);
                QCOMPARE(edit->text(), qs(spec.text));
                QCOMPARE(edit->geometry(), expected);
                QVERIFY(!edit->accessibleName().isEmpty());
                break;
            }
            case layout::ControlKind::Button: {
                auto* button = qobject_cast<QPushButton*>(control);
                QVERIFY(button);
                QCOMPARE(button->text(), qs(spec.text));
                QCOMPARE(button->geometry(), expected);
                QVERIFY(!button->isDefault() && !button->autoDefault());
                break;
            }
            }
            QCOMPARE(control->isEnabled(), spec.enabled);
            for (const QRect& other : placed)
                QVERIFY2(!other.intersects(control->geometry()), spec.name.data());
            placed.push_back(control->geometry());
        }
        QCOMPARE(form->GanTEdit->accessibleName(), QStringLiteral("干球温度"));
        QCOMPARE(form->rhumoEdit->accessibleName(), QStringLiteral("相对湿度"));
        QCOMPARE(form->ganBHEdit->accessibleName(), QStringLiteral("饱和水汽压（干球）"));
    }

    void startsWithTheDryBulbSelected()
    {
        showForm();
        QCOMPARE(QApplication::focusWidget(), form->GanTEdit);
        QCOMPARE(form->GanTEdit->selectedText(), QStringLiteral("22"));
        for (QLineEdit* result : results())
            QVERIFY(result->text().isEmpty());
    }

    void tabCyclesThroughTheEnabledControls()
    {
        showForm();
        const std::vector<QWidget*> cycle = {form->GanTEdit, form->ShiTEdit, form->Button1,  form->Button2,
                                             form->Button3,  form->Button4,  form->XishuEdit, form->QiyaEdit,
                                             form->Button5,  form->GanTEdit};
        for (std::size_t i = 1; i < cycle.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), cycle[i]);
        }
        for (std::size_t i = cycle.size() - 1; i-- > 0;) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), cycle[i]);
        }
        // An edit entered from the keyboard has all its text selected.
        form->Button4->setFocus();
        QTest::keyClick(form->Button4, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->XishuEdit);
        QCOMPARE(form->XishuEdit->selectedText(), QStringLiteral("0.662"));
        // ...and not when clicked.
        QTest::mouseClick(form->QiyaEdit, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->QiyaEdit);
        QCOMPARE(form->QiyaEdit->selectedText(), QString());
    }

    void arrowKeysOnAButtonMoveAlongTheCycle()
    {
        showForm();
        form->Button4->setFocus();
        QTest::keyClick(form->Button4, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form->XishuEdit);
        form->Button4->setFocus();
        QTest::keyClick(form->Button4, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), form->XishuEdit);
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), form->ShiTEdit);
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), form->ShiTEdit);
        // Inside an edit the arrows move the caret.
        form->GanTEdit->setFocus();
        form->GanTEdit->setCursorPosition(0);
        QTest::keyClick(form->GanTEdit, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form->GanTEdit);
        QCOMPARE(form->GanTEdit->cursorPosition(), 1);
    }

    void theResultFieldsTakeNoFocus()
    {
        showForm();
        for (QLineEdit* result : results()) {
            // Through the window, as a real click arrives.
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                              result->mapTo(form.get(), result->rect().center()));
            QCOMPARE(QApplication::focusWidget(), form->GanTEdit);
            QVERIFY(!result->isEnabled());
        }
    }

    void eachButtonFillsOnlyItsOwnField()
    {
        showForm();
        for (int i = 0; i < 5; ++i) {
            for (QLineEdit* result : results())
                result->setText(QStringLiteral("earlier"));
            QTest::mouseClick(buttons()[i], Qt::LeftButton);
            for (int j = 0; j < 5; ++j)
                QCOMPARE(results()[j]->text(), i == j ? kDefaultResults[j] : QStringLiteral("earlier"));
        }
        QVERIFY(boxes.shown.empty());
    }

    void resultFieldsShowTheirHead_data()
    {
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QStringList>("heads");
        QTest::newRow("defaults") << "100" << QStringList{"2.64", "1.81", "6", "1.41", "53.7"};
        // Pressure typed in hPa by mistake: the sign must not scroll away.
        QTest::newRow("negative") << "1013.2" << QStringList{"2.64", "1.81", "6", "-2.2", "-83.5"};
    }

    void resultFieldsShowTheirHead()
    {
        QFETCH(QString, pressure);
        QFETCH(QStringList, heads);
        showForm();
        form->QiyaEdit->setText(pressure);
        for (QPushButton* button : buttons())
            QTest::mouseClick(button, Qt::LeftButton);
        for (int i = 0; i < 5; ++i) {
            QLineEdit* field = results()[i];
            QVERIFY(field->text().startsWith(heads[i]));
            const QString seen = showsHead(field, heads[i]);
            QVERIFY2(seen.isEmpty(), qPrintable(field->objectName() + ": " + seen));
            // The whole text stays within reach.
            QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Value), field->text());
            QCOMPARE(field->toolTip(), field->text());
        }
        QVERIFY(boxes.shown.empty());
    }

    void aDisabledResultShowsItsTooltip()
    {
        showForm();
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QHelpEvent hover(QEvent::ToolTip, form->rhumoEdit->rect().center(),
                         form->rhumoEdit->mapToGlobal(form->rhumoEdit->rect().center()));
        QApplication::sendEvent(form->rhumoEdit, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), kDefaultResults[4]);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void aCutNumberKeepsItsExponent_data()
    {
        QTest::addColumn<QString>("dry");
        QTest::addColumn<QString>("wet");
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("dry bulb far past boiling") << "5000" << "16" << "100" << 0 << "6.8533031294817E17" << true;
        QTest::newRow("negative, negative exponent") << "5000" << "16" << "100" << 4 << "-4.78781809360262E-14" << true;
        QTest::newRow("wet bulb far below freezing") << "-150" << "-150" << "100" << 1 << "9.06037559004676E-18" << true;
        QTest::newRow("short enough") << "22" << "16" << "1e20" << 3 << "-3.972E17" << false;
    }

    void aCutNumberKeepsItsExponent()
    {
        QFETCH(QString, dry);
        QFETCH(QString, wet);
        QFETCH(QString, pressure);
        QFETCH(int, button);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        showForm();
        form->GanTEdit->setText(dry);
        form->ShiTEdit->setText(wet);
        form->QiyaEdit->setText(pressure);
        QTest::mouseClick(buttons()[button], Qt::LeftButton);
        QVERIFY(boxes.shown.empty());
        QLineEdit* field = results()[button];
        // The text itself is whole: what copying, the tooltip and screen readers give.
        QCOMPARE(field->text(), text);
        QCOMPARE(field->toolTip(), text);
        QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Value), text);
        const QStringList seen = readShown(field);
        QVERIFY2(seen.size() == 1, qPrintable(seen.join(" | ")));
        const QString& shown = seen[0];
        if (!cut) {
            QCOMPARE(shown, text);
            return;
        }
        const QString exponent = text.mid(text.indexOf(QLatin1Char('E')));
        QVERIFY2(shown.endsWith(QChar(0x2026) + exponent), qPrintable(shown));
        // The sign and the leading digits with their separator.
        QVERIFY2(shown.size() >= 8, qPrintable(shown));
    }

    void theShownResultRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("shown");
        // Each character is one unit wide.
        QTest::newRow("fits") << "6.85E17" << 7 << "6.85E17";
        QTest::newRow("one unit short") << "6.8533031294817E17" << 17 << "6.85330312948…E17";
        QTest::newRow("narrow") << "6.8533031294817E17" << 10 << "6.8533…E17";
        QTest::newRow("negative exponent") << "-4.78781809360262E-14" << 12 << "-4.7878…E-14";
        QTest::newRow("decimal comma") << "6,8533031294817E17" << 10 << "6,8533…E17";
        QTest::newRow("no room: the first character stays") << "-6.8533031294817E17" << 3 << "-…E17";
        QTest::newRow("no exponent: the field cuts the tail") << "53.7278390443056" << 5 << "53.7278390443056";
        QTest::newRow("infinity") << "-INF" << 2 << "-INF";
    }

    void theShownResultRule()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        QFETCH(QString, shown);
        const std::u16string whole = text.toStdU16String();
        const std::u16string result = layout::shownResult(
            std::u16string_view(whole), room, [](std::u16string_view part) { return static_cast<int>(part.size()); });
        QCOMPARE(QString::fromStdU16String(result), shown);
    }

    void enterAndSpaceClickTheFocusedButtonOnly()
    {
        showForm();
        form->Button3->setFocus();
        QTest::keyClick(form->Button3, Qt::Key_Return);
        QCOMPARE(form->ChaEdit->text(), QStringLiteral("6"));
        form->Button2->setFocus();
        QTest::keyClick(form->Button2, Qt::Key_Space);
        QCOMPARE(form->shiBHEdit->text(), kDefaultResults[1]);
        form->Button5->setFocus();
        QTest::keyClick(form->Button5, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(form->rhumoEdit->text(), kDefaultResults[4]);
        QCOMPARE(form->ganBHEdit->text(), QString());
        QCOMPARE(form->ShuiEdit->text(), QString());
    }

    void enterInAnEditAndEscRunNothing()
    {
        showForm();
        form->GanTEdit->setFocus();
        QTest::keyClick(form->GanTEdit, Qt::Key_Return);
        QTest::keyClick(form->GanTEdit, Qt::Key_Escape);
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, Qt::Key_Escape);
        for (QLineEdit* result : results())
            QVERIFY(result->text().isEmpty());
        QVERIFY(boxes.shown.empty());
    }

    void aTextThatIsNotANumberShowsItsMessage()
    {
        showForm();
        form->ganBHEdit->setText(QStringLiteral("earlier"));
        form->GanTEdit->setText(QString());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1u);
        QCOMPARE(boxes.shown[0].caption, QStringLiteral("Humidity"));
        QCOMPARE(boxes.shown[0].text, qs(texts::kDryBulbMessage));
        QVERIFY(boxes.shown[0].icon == MessageBox::Icon::None);
        QCOMPARE(form->ganBHEdit->text(), QStringLiteral("earlier"));
        // The whole set of fields is reread at every click.
        form->GanTEdit->setText(QStringLiteral("22"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->ganBHEdit->text(), kDefaultResults[0]);
    }

    void aFaultShowsTheErrorBoxAndKeepsTheResult()
    {
        showForm();
        form->rhumoEdit->setText(QStringLiteral("earlier"));
        form->GanTEdit->setText(QStringLiteral("-250"));
        form->ShiTEdit->setText(QStringLiteral("20"));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1u);
        QCOMPARE(boxes.shown[0].caption, QStringLiteral("Humidity"));
        QCOMPARE(boxes.shown[0].text, QStringLiteral("Floating point division by zero."));
        QVERIFY(boxes.shown[0].icon == MessageBox::Icon::Stop);
        QCOMPARE(form->rhumoEdit->text(), QStringLiteral("earlier"));
        // The window stays usable.
        form->GanTEdit->setText(QStringLiteral("22"));
        form->ShiTEdit->setText(QStringLiteral("16"));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->rhumoEdit->text(), kDefaultResults[4]);
    }

    void aCommaSeparatorFromTheRegionalSettings()
    {
        showForm();
        form->setLocale(QLocale(QLocale::German, QLocale::Germany));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->ganBHEdit->text(), QStringLiteral("2,64278776607734"));
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1u);
        QCOMPARE(boxes.shown[0].text, qs(texts::kCoefficientMessage));
        QCOMPARE(form->ShuiEdit->text(), QString());
        form->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        QCOMPARE(form->ShuiEdit->text(), kDefaultResults[3]);
    }

private:
    // The real dialogs, answered the way a user would: what the next modal
    // dialog showed is noted, then it is answered with the key, so a failed
    // check never leaves it open.
    struct SeenDialog {
        bool seen = false;
        QString title, text;
        bool hasIcon = false;
        QStringList buttons;
        QRect frame;
        bool blocksTheForm = false;
        int textWidth = 0, textHeight = 0, lineHeight = 0;
        int textLinesHeight = 0; // the text's own height, whatever the icon beside it makes the label
    };
    std::shared_ptr<SeenDialog> answerNextDialog(Qt::Key key)
    {
        auto seen = std::make_shared<SeenDialog>();
        QTimer::singleShot(0, [this, seen, key] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen->seen = true;
            seen->title = dialog->windowTitle();
            const auto* text = dialog->findChild<QLabel*>("text");
            seen->text = text->text();
            seen->textWidth = text->width();
            seen->textHeight = text->height();
            seen->lineHeight = text->fontMetrics().height();
            seen->textLinesHeight = text->wordWrap() ? text->heightForWidth(text->width()) : text->sizeHint().height();
            seen->hasIcon = dialog->findChild<QLabel*>("icon") != nullptr;
            for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                seen->buttons << button->text();
            seen->frame = dialog->frameGeometry();
            seen->blocksTheForm = form && form->isVisible() && QApplication::activeModalWidget() == dialog;
            QTest::keyClick(dialog, key);
        });
        return seen;
    }
    static bool centredOnTheScreen(const QRect& frame)
    {
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        return qAbs(frame.center().x() - centre.x()) <= 2 && qAbs(frame.center().y() - centre.y()) <= 2;
    }

private slots:
    void theMessageDialog()
    {
        form->setMessageBoxes(nullptr);
        showForm();
        form->QiyaEdit->setText(QStringLiteral("x"));
        const auto seen = answerNextDialog(Qt::Key_Escape);
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QVERIFY(seen->seen);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(seen->title, QStringLiteral("Humidity"));
        QCOMPARE(seen->text, qs(texts::kPressureMessage));
        QVERIFY(!seen->hasIcon);
        QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
        QVERIFY2(centredOnTheScreen(seen->frame), qPrintable(QString("%1,%2").arg(seen->frame.x()).arg(seen->frame.y())));
        QVERIFY(seen->blocksTheForm);
        QVERIFY(seen->textLinesHeight < 2 * seen->lineHeight); // one line where it fits
        QCOMPARE(form->rhumoEdit->text(), QString());
    }

    void theErrorBoxAnswersEnter()
    {
        form->setMessageBoxes(nullptr);
        showForm();
        form->GanTEdit->setText(QStringLiteral("1e309"));
        const auto seen = answerNextDialog(Qt::Key_Return);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(seen->seen);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(seen->text, QStringLiteral("Floating point overflow."));
        QVERIFY(seen->textLinesHeight < 2 * seen->lineHeight); // one line where it fits
        QVERIFY(seen->hasIcon);
        QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
    }

    void longMessagesWrapAtHalfTheScreen()
    {
        DialogMessageBoxes dialogs;
        const auto seen = answerNextDialog(Qt::Key_Escape);
        dialogs.show({QStringLiteral("Humidity"), QString(QStringLiteral("湿度 ")).repeated(400), MessageBox::Icon::None});
        QVERIFY(seen->seen);
        QVERIFY(seen->textWidth <= QGuiApplication::primaryScreen()->availableGeometry().width() / 2);
        QVERIFY(seen->textHeight > 3 * seen->lineHeight);
        QVERIFY(centredOnTheScreen(seen->frame));
    }

    void applicationTitleFromTheFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/humidity" << "humidity";
        QTest::newRow("capitalised") << "/opt/Humidity" << "Humidity";
        QTest::newRow("all capitals") << "/opt/HUMIDITY.EXE" << "Humidity";
        QTest::newRow("two dots") << "/opt/Hum.idity.exe" << "Hum";
        QTest::newRow("dot first") << "/opt/.humidity" << "";
        QTest::newRow("non-latin") << "/opt/ÉTUDE.bin" << "Étude";
    }

    void applicationTitleFromTheFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(system::applicationTitle(path), title);
    }

    void scalingForTheScreen()
    {
        QCOMPARE(layout::fontHeightFor(96), 11);
        QCOMPARE(layout::fontHeightFor(120), 14);  // 13.75
        QCOMPARE(layout::fontHeightFor(144), 17);  // 16.5, a half away from zero
        QCOMPARE(layout::fontHeightFor(192), 22);
        const layout::ControlSpec& label1 = layout::kControls[0];
        const layout::ControlSpec& ganTEdit = layout::kControls[8];
        QVERIFY(layout::scaledBounds(label1, 13) == label1.bounds);
        QVERIFY(layout::scaledBounds(ganTEdit, 13) == ganTEdit.bounds);
        // 24, 32, 84, 45 times 16/13: 29.54, 39.38, 103.38, 55.38.
        QVERIFY((layout::scaledBounds(label1, 16) == layout::Rect{30, 39, 73, 16}));
        // An edit takes its text height plus 8, whatever the scale.
        QCOMPARE(layout::scaledBounds(ganTEdit, 16).height, 24);
        QCOMPARE(layout::scaledBounds(ganTEdit, 12).height, 20);
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
