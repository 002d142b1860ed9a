#pragma once

#include "ui/qt/detail/message_boxes.h"
#include "calculator/commands.h"

#include <QByteArray>
#include <QScrollArea>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

// The calculator's one window: four inputs, five buttons and five result
// fields at fixed positions. Each button runs its command on the current
// texts; a text that is not a number is answered with its message, and a
// floating-point fault with the error box, before the click returns, so no
// exception ever reaches Qt's event loop.
class TForm1 : public QScrollArea, private humidity::CalculatorFields {
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Replaces the dialogs (tests read what the window would show).
    void setMessageBoxes(humidity::MessageBoxes* boxes);

    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button5Click(QObject* Sender);

    QLabel* Label1;
    QLineEdit* GanTEdit;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* ShiTEdit;
    QLabel* Label4;
    QPushButton* Button1;
    QLineEdit* ganBHEdit;
    QPushButton* Button2;
    QLineEdit* shiBHEdit;
    QPushButton* Button3;
    QLineEdit* ChaEdit;
    QPushButton* Button4;
    QLineEdit* ShuiEdit;
    QLabel* Label5;
    QLineEdit* XishuEdit;
    QLabel* Label6;
    QLineEdit* QiyaEdit;
    QLabel* Label7;
    QLabel* mmph;
    QPushButton* Button5;
    QLineEdit* rhumoEdit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildControls();
    void run(void (humidity::CalculatorCommands::*command)());
    void readDecimalSeparator();
    void fitOuterSize();

    // What the commands see of the window.
    std::string_view text(humidity::InputField field) override;
    void setText(humidity::ResultField field, std::string_view text) override;
    void showMessage(std::string_view message) override;
    char32_t decimalSeparator() const override;
    void showBox(const QString& text, humidity::MessageBox::Icon icon);

    std::array<QLineEdit*, 4> inputs_{};
    std::array<QLineEdit*, 5> results_{};
    std::array<QByteArray, 4> inputTexts_;
    char32_t decimalSeparator_ = U'.';
    humidity::DialogMessageBoxes dialogs_;
    humidity::MessageBoxes* boxes_ = &dialogs_;
    bool shown_ = false;
    bool frameFitted_ = false;
};
