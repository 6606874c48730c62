#include "storage/program_options.h"

#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"
#include "model/number_text.h"
#include "model/units.h"
#include "storage/settings_file.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace kolvar::storage {

using model::Txt;

namespace {

constexpr const char* kFibreBuild = "++ (build)";
constexpr const char* kFibreMech = "-- (mech)";

// What a unit change does with a text that is no number.
enum class BadText { Throw, Keep };

template <class Rewrite>
std::string Rewritten(const std::string& text, BadText bad, Rewrite rewrite)
{
    if (bad == BadText::Throw)
        return rewrite(text);
    try {
        return rewrite(text);
    } catch (const Error&) {
        return text;
    }
}

bool IsKind(const model::LoadRow& row, model::LoadKind kind)
{
    return row.ImageIndex == static_cast<int>(kind);
}

// The two numbers of a trapezoid caption "a : b", split as the analysis splits them. A
// caption that does not read is an error here, where the analysis takes it for 0 : 0, so
// that a unit change never turns it into a real "0 : 0".
std::pair<long double, long double> TwoValues(const std::string& caption)
{
    if (const auto colon = caption.find(':'); colon != std::string::npos && colon >= 1) {
        try {
            return {model::TextToReal(caption.substr(0, colon - 1)),
                    model::TextToReal(caption.substr(colon + 1))};
        } catch (const Error&) {
        }
    }
    throw Error(model::NotANumberMessage(caption));
}

// A load caption with its value (both values of a trapezoid) multiplied or divided by
// `ratio`: the plain text of up to 15 significant digits, "%g : %g" for a trapezoid.
std::string ScaledCaption(const model::LoadRow& row, const std::string& caption,
                          long double ratio, bool divide)
{
    const auto scale = [&](long double v) { return divide ? v / ratio : v * ratio; };
    if (IsKind(row, model::LoadKind::QTR)) {
        const auto [a, b] = TwoValues(caption);
        return model::Format("%g : %g", {scale(a), scale(b)});
    }
    return model::FormatGeneral(scale(model::TextToReal(caption)));
}

// Every caption in the new force unit; a force, a moment and a distributed load all carry
// one force factor.
void ChangeForce(model::TaskDocument& document, const std::string& newName, BadText bad)
{
    const long double ratio = model::ForceFactor(newName) / document.Units.ForceUnit.Factor;
    std::vector<model::LoadRow> rows = document.LoadRows;
    for (model::LoadRow& row : rows)
        row.Caption = Rewritten(row.Caption, bad, [&](const std::string& caption) {
            return ScaledCaption(row, caption, ratio, false);
        });
    document.LoadRows = std::move(rows);
    document.Units.ForceUnit = model::ForceUnitNamed(newName);
}

// Coordinates through whole millimetres; a moment carries the length factor once, a
// distributed load its inverse, a force none.
void ChangeLength(model::TaskDocument& document, const std::string& newName, BadText bad)
{
    const model::DisplayUnits& units = document.Units;
    const long double ratio = model::LengthFactor(newName) / units.LengthUnit.Factor;
    const auto coordinate = [&](const std::string& text) {
        return Rewritten(text, bad, [&](const std::string& t) {
            return model::ConvertLengthText(t, units, newName);
        });
    };
    const auto converted = [&](const model::SortedTextList& list) {
        model::SortedTextList result;
        for (const std::string& item : list.Items())
            result.Add(coordinate(item));
        return result;
    };

    model::SortedTextList supports = converted(document.Supports);
    model::SortedTextList hinges = converted(document.Hinges);
    std::vector<model::LoadRow> rows = document.LoadRows;
    for (model::LoadRow& row : rows) {
        const bool distributed =
            IsKind(row, model::LoadKind::Q) || IsKind(row, model::LoadKind::QTR);
        const std::size_t coordinates =
            std::min<std::size_t>(row.SubItems.size(), distributed ? 2 : 1);
        for (std::size_t i = 0; i < coordinates; ++i)
            row.SubItems[i] = coordinate(row.SubItems[i]);
        if (distributed || IsKind(row, model::LoadKind::M))
            row.Caption = Rewritten(row.Caption, bad, [&](const std::string& caption) {
                return ScaledCaption(row, caption, ratio, distributed);
            });
    }
    document.Supports = std::move(supports);
    document.Hinges = std::move(hinges);
    document.LoadRows = std::move(rows);
    document.Units.LengthUnit = model::LengthUnitNamed(newName);
}

std::string PrecisionText(const std::string& fmt)
{
    if (fmt.size() < 4 || fmt[3] < '0' || fmt[3] > '9')
        return {};
    return std::string(static_cast<std::size_t>(fmt[3] - '0'), '0');
}

int InRange(int value, int low, int high, const char* rangeText)
{
    if (value < low || value > high)
        throw Error(Txt(65148) + rangeText);
    return value;
}

} // namespace

void ApplyOption(model::TaskDocument& document, state::ProgramOptions& options, int row,
                 const std::string& value)
{
    const int number = row >= 1 && row <= 4 ? WholeNumber(value) : 0;
    switch (row) {
    case 1:
        document.Units.fmt = "%1." + std::to_string(value.size()) + "f";
        break;
    case 2:
        options.StepZShow = InRange(number, 1, 1000, "1 < x < 1000!");
        break;
    case 3:
        options.BMPWidth = InRange(number, 300, 10000, "300 < x < 10000!");
        break;
    case 4:
        options.JPGCompQ = number;
        break;
    case 5:
        options.IsEpColor = value;
        break;
    case 6:
        ChangeForceUnit(document, value);
        break;
    case 7:
        ChangeLengthUnit(document, value);
        break;
    case 8:
        options.FibreSign = value == kFibreMech ? 1 : -1;
        break;
    case 9:
        if (const auto rule = model::RyThicknessOfWord(value))
            document.RyBy = *rule;
        else
            throw Error(model::Format(Txt(65768), {value}));
        break;
    case 10:
    case 11:
        if (value != "true" && value != "false")
            throw Error(Txt(65148) + "true / false");
        (row == 10 ? options.SelectionInFileOrder : options.ReportTrail) = value == "true";
        break;
    case 12:
        if (const auto code = model::DesignCodeOfWord(value))
            options.DefaultCode = *code;
        else
            throw Error(model::Format(Txt(65838), {value}));
        break;
    default:
        throw Error("option row out of range");
    }
}

bool IsTaskOption(int row) { return row == 1 || row == 6 || row == 7 || row == 9; }

namespace {

// Only the offered units: any other name would read as a factor of 1 and quietly rescale.
template <std::size_t N>
void CheckUnitName(const char* const (&names)[N], const std::string& name)
{
    if (std::find(std::begin(names), std::end(names), name) == std::end(names))
        throw Error(Txt(65344) + name);
}

} // namespace

void ChangeForceUnit(model::TaskDocument& document, const std::string& newName)
{
    CheckUnitName(model::kForceUnitNames, newName);
    ChangeForce(document, newName, BadText::Throw);
}

void ChangeLengthUnit(model::TaskDocument& document, const std::string& newName)
{
    CheckUnitName(model::kLengthUnitNames, newName);
    ChangeLength(document, newName, BadText::Throw);
}

void ResetUnits(model::TaskDocument& document)
{
    // Already in the default unit: leave the texts exactly as typed.
    if (document.Units.ForceUnit.Name != "kN")
        ChangeForce(document, "kN", BadText::Keep);
    if (document.Units.LengthUnit.Name != "m")
        ChangeLength(document, "m", BadText::Keep);
}

std::vector<OptionRow> FillOptionsGrid(const model::TaskDocument& document,
                                      const state::ProgramOptions& options)
{
    const model::DisplayUnits& units = document.Units;
    const std::string lines = model::Format(
        Txt(65097), {PrecisionText(units.fmt), options.StepZShow, options.BMPWidth,
                     options.JPGCompQ, options.IsEpColor, units.ForceUnit.Name,
                     units.LengthUnit.Name, options.FibreSign == 1 ? kFibreMech : kFibreBuild});

    const std::vector<std::string> forceUnits(std::begin(model::kForceUnitNames),
                                              std::end(model::kForceUnitNames));
    const std::vector<std::string> lengthUnits(std::begin(model::kLengthUnitNames),
                                               std::end(model::kLengthUnitNames));
    // Value lists, typing and length limit of rows 1 … 8.
    const OptionRow kinds[] = {
        {{}, {}, {"0", "00", "000", "0000"}, false, 0},
        {{}, {}, {}, true, 4},
        {{}, {}, {}, true, 4},
        {{}, {}, {"50", "60", "70", "80", "90", "100"}, false, 0},
        {{}, {}, {"true", "false"}, false, 0},
        {{}, {}, forceUnits, false, 0},
        {{}, {}, lengthUnits, false, 0},
        {{}, {}, {kFibreBuild, kFibreMech}, false, 0},
    };
    std::vector<OptionRow> rows;
    for (const std::string& line : state::SplitPaneLines(lines)) {
        OptionRow row = rows.size() < std::size(kinds) ? kinds[rows.size()] : OptionRow{};
        const auto eq = line.find('=');
        row.Key = line.substr(0, eq);
        row.Value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        rows.push_back(std::move(row));
    }
    // The thickness Ry is taken by: a row of its own text, so that older language files
    // keep translating the eight rows above.
    rows.push_back({Txt(65767), model::RyThicknessWord(document.RyBy),
                    {model::RyThicknessWord(model::RyThickness::Flange),
                     model::RyThicknessWord(model::RyThickness::Web)},
                    false, 0});
    // The selection's order and its trail in the report: rows of their own texts too.
    for (const auto& [text, on] : {std::pair{65801, options.SelectionInFileOrder}, std::pair{65802, options.ReportTrail}})
        rows.push_back({Txt(text), on ? "true" : "false", {"true", "false"}, false, 0});
    rows.push_back({Txt(65842), model::DesignCodeWord(options.DefaultCode),
                    {model::DesignCodeWord(model::DesignCode::Snip), model::DesignCodeWord(model::DesignCode::Sp16)},
                    false, 0});
    return rows;
}

} // namespace kolvar::storage
