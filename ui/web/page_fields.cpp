#include "ui/web/page_fields.h"

#include "readings/reading.h"
#include "system/regional_settings.h"

namespace humidity::web {

PageFields::PageFields(const std::array<std::string, 4>& inputs, std::string_view separator)
    : inputs_(inputs), separator_(system::decimalSeparatorFrom(separator))
{
}

ClickOutcome PageFields::click(std::size_t button)
{
    outcome_ = {};
    inputsRead_ = 0;
    if (const auto fault = clickCommand(*this, kResults.at(button).command))
        outcome_ = {ClickOutcome::Kind::Fault, {}, *fault};
    outcome_.inputsRead = inputsRead_;
    return outcome_;
}

std::string_view PageFields::text(InputField field)
{
    inputsRead_ |= 1u << static_cast<unsigned>(field);
    return inputs_[static_cast<std::size_t>(field)];
}

void PageFields::setText(ResultField field, std::string_view text)
{
    outcome_ = {ClickOutcome::Kind::Result, field, std::string(text)};
}

void PageFields::showMessage(std::string_view message)
{
    outcome_ = {ClickOutcome::Kind::Message, {}, std::string(message)};
}

} // namespace humidity::web
