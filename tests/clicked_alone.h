#pragma once

#include "readings/reading.h"
#include "calculator/commands.h"

#include <array>
#include <string>
#include <vector>

namespace humidity::readings {

// What a cell's command shows when its button is clicked alone on a fresh
// window holding the reading's texts: the result, the message, or the text
// of the error box.
inline std::string clickedAlone(const ReadingTexts& texts, std::size_t cell, char32_t separator,
                                WetBulbReading wetBulb = {})
{
    class OneClickFields final : public CalculatorFields {
    public:
        OneClickFields(const ReadingTexts& texts, char32_t separator) : texts_(texts), separator_(separator) {}
        std::string_view text(InputField field) override { return texts_[static_cast<std::size_t>(field)]; }
        void setText(ResultField, std::string_view text) override { shown = text; }
        void showMessage(std::string_view message) override { shown = message; }
        char32_t decimalSeparator() const override { return separator_; }
        std::string shown;

    private:
        const ReadingTexts& texts_;
        char32_t separator_;
    } fields(texts, separator);
    if (const auto errorBox = clickCommand(fields, kResults[cell].command, wetBulb))
        return *errorBox;
    return fields.shown;
}

// Every cell of a reading, however many its options ask for.
class AllCells final : public CellSink {
public:
    void cell(std::size_t index, std::string_view text) override
    {
        if (texts.size() <= index)
            texts.resize(index + 1);
        texts[index] = text;
    }
    std::vector<std::string> texts;
};

// Collects a reading's cells.
class CollectedCells final : public CellSink {
public:
    void cell(std::size_t index, std::string_view text) override { texts.at(index) = text; }
    // Every result, with both wet-bulb saturations, and the check.
    std::array<std::string, kResultFieldCount + 2> texts;
};

} // namespace humidity::readings
