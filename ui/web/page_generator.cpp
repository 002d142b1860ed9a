// Writes the page from its template: the calculator's controls, captions,
// default texts, tab order and positions from the window's stored layout, so
// the page and the window cannot drift apart; the choices of quantities and
// psychrometers from the tables the command-line tool takes them from. Run
// under Node at build time.
// Usage: page_generator TEMPLATE STYLE APPLICATION_TITLE OUTPUT

#include "ui/form/form_layout.h"
#include "calculator/results.h"
#include "calculator/texts.h"
#include "psychrometrics/psychrometer_presets.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace humidity;
using layout::ControlKind;
using layout::ControlSpec;

namespace {

std::string slurp(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool sameRow(const ControlSpec& a, const ControlSpec& b)
{
    return a.bounds.top < b.bounds.top + b.bounds.height && b.bounds.top < a.bounds.top + a.bounds.height;
}

// The control nearest to the left (side -1) or right (+1) of a control on
// its row.
const ControlSpec* neighbour(const ControlSpec& control, int side)
{
    const ControlSpec* nearest = nullptr;
    auto distance = [&](const ControlSpec& other) {
        return side < 0 ? control.bounds.left - (other.bounds.left + other.bounds.width)
                        : other.bounds.left - (control.bounds.left + control.bounds.width);
    };
    for (const ControlSpec& other : layout::kControls)
        if (&other != &control && sameRow(control, other) && distance(other) >= 0 &&
            (!nearest || distance(other) < distance(*nearest)))
            nearest = &other;
    return nearest;
}

const ControlSpec* labelBeside(const ControlSpec& control, int side)
{
    const ControlSpec* next = neighbour(control, side);
    return next && next->kind == ControlKind::Label ? next : nullptr;
}

// The controls of one kind, from the top of the window down: the inputs in
// the commands' field order, the buttons in command order, the results in
// result-field order.
std::vector<const ControlSpec*> fromTop(bool (*wanted)(const ControlSpec&))
{
    std::vector<const ControlSpec*> found;
    for (const ControlSpec& control : layout::kControls)
        if (wanted(control))
            found.push_back(&control);
    std::stable_sort(found.begin(), found.end(),
                     [](const ControlSpec* a, const ControlSpec* b) { return a->bounds.top < b->bounds.top; });
    return found;
}

bool isInput(const ControlSpec& c) { return c.kind == ControlKind::Edit && c.enabled; }
bool isResult(const ControlSpec& c) { return c.kind == ControlKind::Edit && !c.enabled; }
bool isButton(const ControlSpec& c) { return c.kind == ControlKind::Button; }

std::size_t indexIn(const std::vector<const ControlSpec*>& list, const ControlSpec& control)
{
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), &control) - list.begin());
}

struct Page {
    std::string markup;
    std::string css;
};

// One rule placing a control, or the element of the id given that holds
// it: where the window has it, from 441 pixels up, and in a grid cell on
// narrower screens. A label that sizes itself to its caption keeps its own
// size.
void place(Page& page, const ControlSpec& control, int row, int column, int columns, std::string_view id = {})
{
    const layout::Rect& r = control.bounds;
    const std::string selector = "#" + std::string(id.empty() ? control.name : id);
    std::ostringstream rule;
    rule << selector << "{grid-row:" << row << ";grid-column:" << column << " / span " << columns << "}";
    page.css += rule.str();
    std::ostringstream window;
    window << selector << "{left:" << r.left << "px;top:" << r.top << "px";
    if (!control.autoSize)
        window << ";width:" << r.width << "px;height:" << r.height << "px";
    window << "}";
    page.css += "@media (min-width:441px){" + window.str() + "}";
}

// The room a label that sizes itself has before the next control on its
// row, as the window measures it to set a caption too wide closer: an
// attribute for the page's script, none where nothing follows.
std::string room(const ControlSpec& label)
{
    std::optional<int> room;
    for (const ControlSpec& other : layout::kControls)
        if (label.autoSize && &other != &label && sameRow(label, other) && other.bounds.left > label.bounds.left)
            room = std::min(room.value_or(other.bounds.left), other.bounds.left - label.bounds.left);
    return room ? " data-room=\"" + std::to_string(*room) + "\"" : "";
}

std::vector<const ControlSpec*> inTabOrder()
{
    std::vector<const ControlSpec*> found;
    for (const ControlSpec& control : layout::kControls)
        if (control.tabOrder >= 0)
            found.push_back(&control);
    std::sort(found.begin(), found.end(),
              [](const ControlSpec* a, const ControlSpec* b) { return a->tabOrder < b->tabOrder; });
    return found;
}

// An input between its caption and its unit, in its row: the input's order
// from the top of the window, which is the commands' field order.
void addInput(Page& page, const ControlSpec& input, int row)
{
    const std::string name(input.name);
    const ControlSpec* caption = labelBeside(input, -1);
    const ControlSpec* unit = labelBeside(input, +1);
    if (caption) {
        page.markup += "<label id=\"" + std::string(caption->name) + "\" class=\"caption\" for=\"" + name + "\">" +
                       escaped(caption->text) + "</label>\n";
        place(page, *caption, row, 1, 1);
    }
    page.markup += "<input id=\"" + name + "\" class=\"input\" type=\"text\" inputmode=\"decimal\" value=\"" +
                   escaped(input.text) + "\" data-input=\"" + std::to_string(row - 1) +
                   "\" autocomplete=\"off\" spellcheck=\"false\"" +
                   (unit ? " aria-describedby=\"" + std::string(unit->name) + "\"" : "") + ">\n";
    place(page, input, row, 2, 1);
    if (unit) {
        page.markup += "<span id=\"" + std::string(unit->name) + "\" class=\"unit\"" + room(*unit) + ">" +
                       escaped(unit->text) + "</span>\n";
        place(page, *unit, row, 3, 1);
    }
}

void addButton(Page& page, const ControlSpec& button, std::size_t command, int row)
{
    page.markup += "<button id=\"" + std::string(button.name) + "\" class=\"button\" type=\"button\" data-command=\"" +
                   std::to_string(command) + "\" aria-label=\"" + escaped(texts::kResultNames.at(command)) + "\">" +
                   escaped(button.text) + "</button>\n";
    place(page, button, row, 1, 1);
}

// Greyed and read-only, as the window's disabled fields, yet focusable, so
// a result can be selected and copied. Over it, the head and exponent of a
// result too long for it, which the page's script writes.
void addResult(Page& page, const ControlSpec& result, std::size_t field, int row)
{
    const std::string name(result.name);
    page.markup += "<span id=\"" + name + "Box\" class=\"result-box\"><input id=\"" + name +
                   "\" class=\"result\" type=\"text\" readonly data-field=\"" + std::to_string(field) +
                   "\" aria-label=\"" + escaped(texts::kResultNames.at(field)) + "\" value=\"" + escaped(result.text) +
                   "\"><span class=\"result-head\" aria-hidden=\"true\" hidden></span></span>\n";
    place(page, result, row, 2, 2, name + "Box");
}

// The client area: the controls' extent and the margin left of them on both
// sides.
void addClientSize(Page& page)
{
    int right = 0, bottom = 0, left = layout::kControls[0].bounds.left, top = layout::kControls[0].bounds.top;
    for (const ControlSpec& control : layout::kControls) {
        right = std::max(right, control.bounds.left + control.bounds.width);
        bottom = std::max(bottom, control.bounds.top + control.bounds.height);
        left = std::min(left, control.bounds.left);
        top = std::min(top, control.bounds.top);
    }
    page.css += ":root{--client-width:" + std::to_string(right + left) + "px}";
    page.css += "@media (min-width:441px){.client{width:var(--client-width);height:" + std::to_string(bottom + top) +
                "px}}";
}

// The controls in tab order, so that the page reads in the order the window
// is worked through; on a narrow screen, the inputs' rows first, then a row
// for each button with its result.
Page calculator()
{
    const auto inputs = fromTop(isInput);
    const auto buttons = fromTop(isButton);
    const auto results = fromTop(isResult);
    const auto rowAfterInputs = [&](std::size_t index) { return static_cast<int>(inputs.size() + index) + 1; };
    Page page;
    for (const ControlSpec* control : inTabOrder()) {
        if (isInput(*control))
            addInput(page, *control, static_cast<int>(indexIn(inputs, *control)) + 1);
        else if (isButton(*control))
            addButton(page, *control, indexIn(buttons, *control), rowAfterInputs(indexIn(buttons, *control)));
        else
            addResult(page, *control, indexIn(results, *control), rowAfterInputs(indexIn(results, *control)));
    }
    addClientSize(page);
    return page;
}

// A check box for each moisture quantity the results' facts list, in their
// order: the dew point's is the file options' --dew-point, the others' ids
// are their names in the list of quantities.
std::string quantityChoices()
{
    std::string markup;
    for (const ResultFacts& result : kResults) {
        if (result.quantity.empty())
            continue;
        const bool dewPoint = result.field == ResultField::DewPoint;
        markup += "<label><input id=\"" + std::string(dewPoint ? "dew-point" : result.quantity) + "\"" +
                  (dewPoint ? "" : " class=\"quantity\"") + " type=\"checkbox\"> <span data-zh=\"" +
                  escaped(result.chineseCaption) + "\">" + escaped(result.caption) + "</span></label>\n";
    }
    return markup;
}

// The Chinese of each psychrometer's description, by its name, for the
// reader who reads Chinese.
constexpr std::pair<std::string_view, std::string_view> kPsychrometerDescriptionsInChinese[] = {
    {"default", "计算器的默认值：通风干湿表，湿纱布"},
    {"assmann", "阿斯曼通风干湿表，水面和冰面"},
    {"ventilated", "通风（阿斯曼型），风速约 5 m/s"},
    {"natural", "自然通风，风速约 1 m/s"},
    {"indoor", "不通风，装在室内"},
};

// An option for each psychrometer preset, in the table's order: its name
// and description, and data-ice where its source gives a coefficient over
// ice. Nullopt where a preset's description has no Chinese.
std::optional<std::string> psychrometerChoices()
{
    std::string markup;
    for (const PsychrometerPreset& preset : kPsychrometerPresets) {
        const auto chinese = std::find_if(std::begin(kPsychrometerDescriptionsInChinese),
                                          std::end(kPsychrometerDescriptionsInChinese),
                                          [&](const auto& entry) { return entry.first == preset.name; });
        if (chinese == std::end(kPsychrometerDescriptionsInChinese))
            return std::nullopt;
        const std::string name(preset.name);
        markup += "<option value=\"" + name + "\"" + (preset.overIce.empty() ? "" : " data-ice") + " data-zh=\"" +
                  name + "：" + escaped(chinese->second) + "\">" + name + ": " + escaped(preset.description) +
                  "</option>\n";
    }
    return markup;
}

// The fields of the inputs' uncertainties, their ids led by prefix: whether
// the thermometers' figures are standard uncertainties or resolutions, then
// a field for each input, the pressure's in the unit its label names.
std::string uncertaintyFields(const std::string& prefix, std::string_view pressureLabel,
                              std::string_view pressureLabelInChinese)
{
    struct Field {
        std::string_view id, label, chinese;
    };
    const Field fields[] = {
        {"dry", "Dry bulb (°C)", "干球温度（℃）"},
        {"wet", "Wet bulb (°C)", "湿球温度（℃）"},
        {"coefficient", "Coefficient (10⁻³ per °C)", "系数（10⁻³/℃）"},
        {"pressure", pressureLabel, pressureLabelInChinese},
    };
    std::string markup = "<div class=\"option\">\n<label for=\"" + prefix + "-thermometers\" data-zh=\"温度计给出的是\">"
                         "The thermometers give</label>\n<select id=\"" + prefix + "-thermometers\">\n"
                         "<option value=\"u\" data-zh=\"标准不确定度 u\">standard uncertainties u</option>\n"
                         "<option value=\"r\" data-zh=\"分辨率 r（u = r/√12）\">resolutions r (u = r/√12)</option>\n"
                         "</select>\n</div>\n";
    for (const Field& field : fields) {
        const std::string id = prefix + "-u-" + std::string(field.id);
        markup += "<div class=\"option\">\n<label for=\"" + id + "\" data-zh=\"" + escaped(field.chinese) + "\">" +
                  escaped(field.label) + "</label>\n<input id=\"" + id + "\" class=\"uncertainty\" type=\"text\" "
                  "inputmode=\"decimal\" autocomplete=\"off\" spellcheck=\"false\">\n</div>\n";
    }
    return markup;
}

void replace(std::string& text, std::string_view placeholder, const std::string& with)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + with.size()))
        text.replace(at, placeholder.size(), with);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::cerr << "usage: page_generator TEMPLATE STYLE APPLICATION_TITLE OUTPUT\n";
        return 2;
    }
    std::string page = slurp(argv[1]);
    const Page controls = calculator();
    replace(page, "@STYLE@", slurp(argv[2]) + controls.css);
    replace(page, "@CALCULATOR@", controls.markup);
    replace(page, "@FORM_CAPTION@", escaped(layout::kFormCaption));
    replace(page, "@APPLICATION_TITLE@", escaped(argv[3]));
    replace(page, "@DEFAULT_COEFFICIENT@", escaped(texts::kDefaultCoefficient));
    replace(page, "@DEFAULT_PRESSURE@", escaped(texts::kDefaultPressure));
    replace(page, "@QUANTITIES@", quantityChoices());
    const auto psychrometers = psychrometerChoices();
    if (!psychrometers) {
        std::cerr << "page_generator: a psychrometer's description has no Chinese\n";
        return 1;
    }
    replace(page, "@PSYCHROMETERS@", *psychrometers);
    replace(page, "@PANEL_UNCERTAINTIES@", uncertaintyFields("panel", "Pressure (kPa)", "气压（kPa）"));
    replace(page, "@FILE_UNCERTAINTIES@", uncertaintyFields("file", "Pressure (in the pressure unit)", "气压（按气压单位）"));
    std::ofstream out(argv[4], std::ios::binary);
    out << page;
    return out ? 0 : 1;
}
