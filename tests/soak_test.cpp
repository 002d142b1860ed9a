// Ten thousand random actions on the window (typing, extreme texts, clicks,
// answering the boxes), each checked against the headless commands.

#include "fake_fields.h"
#include "numeric/exceptions.h"
#include "ui/qt/Main.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <random>

using namespace humidity;

namespace {

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// What one click shows on these inputs: the result, or the box text.
struct Expected {
    bool isResult;
    QString text;
};

Expected headless(const std::array<QString, 4>& inputs, int button)
{
    FakeFields fields;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        fields.inputs[i] = inputs[i].toStdString();
    CalculatorCommands commands(fields);
    constexpr void (CalculatorCommands::*clicks[])() = {
        &CalculatorCommands::dryBulbSaturationCommand, &CalculatorCommands::wetBulbSaturationCommand, &CalculatorCommands::bulbDifferenceCommand,
        &CalculatorCommands::vapourPressureCommand, &CalculatorCommands::relativeHumidityCommand};
    try {
        (commands.*clicks[button])();
    } catch (const Exception& fault) {
        return {false, QString::fromStdString(errorBoxText(fault.what()))};
    }
    if (!fields.messages.empty())
        return {false, QString::fromStdString(fields.messages.front())};
    return {true, QString::fromStdString(fields.results[button])};
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void tenThousandRandomActions()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Humidity"));
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const std::array<QLineEdit*, 4> inputs = {form.GanTEdit, form.ShiTEdit, form.XishuEdit, form.QiyaEdit};
        const std::array<QLineEdit*, 5> results = {form.ganBHEdit, form.shiBHEdit, form.ChaEdit, form.ShuiEdit,
                                                   form.rhumoEdit};
        const std::array<QPushButton*, 5> buttons = {form.Button1, form.Button2, form.Button3, form.Button4,
                                                     form.Button5};
        const QStringList extremes = {"1e309",  "-1e309",   "2e4932",  "1e4932", "-273.15", "-273.16", "-250",
                                      "1e5000", "1e4999",   "4.9e-324", "",       " ",       "-",       ".",
                                      "1e74",   "-0",       "0",       "22",     "16",      "0.662",   "100",
                                      "1,5",    "\t1",      "1e-",     "+.5E+2", "3e4",     "1.7e308", "-1.7e308"};
        const QString alphabet = QStringLiteral("0123456789012345.,eE+- x\t");

        std::mt19937 random(20261215);
        QString boxText;
        int boxes = 0;
        QTimer answer;
        answer.setInterval(0);
        connect(&answer, &QTimer::timeout, [&] {
            if (auto* dialog = QApplication::activeModalWidget()) {
                boxText = dialog->findChild<QLabel*>("text")->text();
                ++boxes;
                QTest::keyClick(dialog, random() % 2 ? Qt::Key_Return : Qt::Key_Escape);
            }
        });

        const long residentAtStart = residentKilobytes();
        long residentWarm = 0;
        for (int action = 0; action < 10000; ++action) {
            if (action == 1000)
                residentWarm = residentKilobytes();
            std::array<QString, 5> before;
            for (std::size_t i = 0; i < results.size(); ++i)
                before[i] = results[i]->text();

            if (random() % 2) {
                QLineEdit* input = inputs[random() % inputs.size()];
                input->setFocus();
                input->selectAll();
                if (random() % 3 == 0) {
                    QTest::keyClicks(input, extremes[static_cast<qsizetype>(random() % extremes.size())]);
                } else {
                    QString text;
                    for (unsigned n = random() % 10; n > 0; --n)
                        text += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
                    QTest::keyClicks(input, text);
                    if (text.isEmpty())
                        QTest::keyClick(input, Qt::Key_Delete);
                }
                for (std::size_t i = 0; i < results.size(); ++i)
                    QCOMPARE(results[i]->text(), before[i]);
            } else {
                const int button = static_cast<int>(random() % buttons.size());
                const Expected expected = headless({inputs[0]->text(), inputs[1]->text(), inputs[2]->text(),
                                                    inputs[3]->text()},
                                                   button);
                boxText.clear();
                answer.start();
                QTest::mouseClick(buttons[button], Qt::LeftButton);
                answer.stop();
                for (int i = 0; i < 5; ++i)
                    QCOMPARE(results[i]->text(), i == button && expected.isResult ? expected.text : before[i]);
                QCOMPARE(boxText, expected.isResult ? QString() : expected.text);
            }
            QVERIFY(!QApplication::activeModalWidget());
            int visible = 0;
            for (QWidget* window : QApplication::topLevelWidgets())
                visible += window->isVisible();
            QCOMPARE(visible, 1);
        }
        QVERIFY(boxes > 500);
        qInfo("%d boxes answered; resident memory %ld KB at start, %ld KB after 1000 actions, %ld KB after 10000",
              boxes, residentAtStart, residentWarm, residentKilobytes());
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
