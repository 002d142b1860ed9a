#include "reading.h"

#include "platform/exceptions.h"
#include "ui/commands.h"
#include "ui/texts.h"

namespace humidity::cli {

const std::array<std::string_view, kMostCells> kCellLabels = {
    texts::kResultNames[0], texts::kResultNames[1], texts::kResultNames[2],
    texts::kResultNames[3], texts::kResultNames[4], texts::kDewPointName,
};

namespace {

class ReadingFields final : public CalculatorFields {
public:
    ReadingFields(const ReadingTexts& texts, char32_t separator, CellSink& sink)
        : texts_(texts), separator_(separator), sink_(sink)
    {
    }

    std::string_view text(InputField field) override { return texts_[static_cast<std::size_t>(field)]; }
    void setText(ResultField field, std::string_view text) override
    {
        sink_.cell(static_cast<std::size_t>(field), text);
    }
    void showMessage(std::string_view message) override { stopped(message); }
    char32_t decimalSeparator() const override { return separator_; }

    void startCommand(std::size_t index) { current_ = index; }
    void stopped(std::string_view text)
    {
        sink_.cell(current_, text);
        allResults_ = false;
    }
    bool allResults() const { return allResults_; }

private:
    const ReadingTexts& texts_;
    char32_t separator_;
    CellSink& sink_;
    std::size_t current_ = 0;
    bool allResults_ = true;
};

} // namespace

bool evaluateReading(const ReadingTexts& texts, const ReadingOptions& options, CellSink& sink,
                     CommandCache* cache)
{
    static_assert(static_cast<std::size_t>(ResultField::DewPoint) + 1 == kMostCells);
    ReadingFields fields(texts, options.decimalSeparator, sink);
    CalculatorCommands commands(fields, cache);
    constexpr void (CalculatorCommands::*clicks[kMostCells])() = {
        &CalculatorCommands::Button1Click, &CalculatorCommands::Button2Click,
        &CalculatorCommands::Button3Click, &CalculatorCommands::Button4Click,
        &CalculatorCommands::Button5Click, &CalculatorCommands::DewPointClick,
    };
    for (std::size_t i = 0; i < options.cellCount(); ++i) {
        fields.startCommand(i);
        try {
            (commands.*clicks[i])();
        } catch (const Exception& fault) {
            fields.stopped(errorBoxText(fault.what()));
        }
    }
    return fields.allResults();
}

} // namespace humidity::cli
