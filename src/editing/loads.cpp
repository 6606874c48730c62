#include "editing/loads.h"

#include "model/texts.h"
#include "model/error.h"
#include "model/format.h"
#include "model/limits.h"
#include "model/units.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

namespace kolvar::editing {

namespace {

using model::Txt;
using model::LoadKind;
using model::LoadRow;

constexpr long double kMaxLoadValue = 1e10L;

bool IsPointLoad(LoadKind kind) { return kind == LoadKind::F || kind == LoadKind::M; }

int Millimetres(long double coordinate, const model::DisplayUnits& units)
{
    return model::CurrToMM(model::Fixed::FromReal(coordinate), units);
}

// The check both commands run. The second value counts only for QTR and the end only for
// Q and QTR: their fields are disabled for the other kinds.
void Check(const model::TaskDocument& document, const LoadInput& input)
{
    const model::DisplayUnits& units = document.Units;
    const long double a = model::ForceToKN(input.ValueN, units);
    const long double b = input.Kind == LoadKind::QTR ? model::ForceToKN(input.ValueK, units) : 0;
    const int x1 = Millimetres(input.Begin, units);
    const int x2 = IsPointLoad(input.Kind) ? 0 : Millimetres(input.End, units);
    if (std::string message = CheckLoad(input.Kind, x1, x2, a, b, document.L); !message.empty())
        throw Error(message);
}

// Plain number text as the load editor writes it: every digit the value has, up to 15.
std::string Plain(long double value) { return model::FormatGeneral(value); }

const std::string& SubItem(const LoadRow& row, std::size_t index)
{
    static const std::string none;
    return index < row.SubItems.size() ? row.SubItems[index] : none;
}

bool TextLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string CheckLoad(LoadKind kind, int x1, int x2, long double a, long double b, int L)
{
    if (std::fabs(a) <= model::Eps && std::fabs(b) <= model::Eps)
        return Txt(65107);
    // Only the size of a load is limited; a large negative value is a valid load.
    if (a > kMaxLoadValue || b > kMaxLoadValue)
        return Txt(65108);
    if (IsPointLoad(kind))
        x2 = L;
    std::string message;
    if (x1 < 0 || x2 < 0)
        message = Txt(65109);
    if (x1 > L || x2 > L)
        message = Txt(65110);
    if (!IsPointLoad(kind) && x1 >= x2)
        message = Txt(65111);
    return message;
}

LoadRow NewLoadRow(const model::TaskDocument& document, const LoadInput& input)
{
    if (document.LoadRows.size() >= static_cast<std::size_t>(model::kMaxLoads))
        throw Error(model::Format(Txt(65401), {model::kMaxLoads}));
    Check(document, input);
    const model::DisplayUnits& units = document.Units;
    // Through kN and back, so the caption shows the value in the format's decimals.
    LoadRow row{static_cast<int>(input.Kind),
                model::ForceToStr(model::ForceToKN(input.ValueN, units), units),
                {model::MMToStr(Millimetres(input.Begin, units), units)}};
    if (input.Kind == LoadKind::QTR)
        row.Caption += " : " + model::ForceToStr(model::ForceToKN(input.ValueK, units), units);
    row.SubItems.push_back(IsPointLoad(input.Kind) ? "-"
                                                   : model::MMToStr(Millimetres(input.End, units), units));
    return row;
}

LoadRow EditedLoadRow(const model::TaskDocument& document, const LoadInput& input)
{
    Check(document, input);
    LoadRow row{static_cast<int>(input.Kind), Plain(input.ValueN), {Plain(input.Begin)}};
    if (input.Kind == LoadKind::QTR)
        row.Caption += " : " + Plain(input.ValueK);
    row.SubItems.push_back(IsPointLoad(input.Kind) ? "--" : Plain(input.End));
    return row;
}

LoadFieldTexts EditorTexts(const LoadRow& row)
{
    LoadFieldTexts texts;
    if (row.ImageIndex == static_cast<int>(LoadKind::QTR)) {
        const auto [a, b] = model::ParseTwoValues(row.Caption);
        texts.ValueN = Plain(a);
        texts.ValueK = Plain(b);
    } else {
        texts.ValueN = row.Caption;
    }
    texts.Begin = SubItem(row, 0);
    texts.End = SubItem(row, 1);
    return texts;
}

LoadFieldLabels FieldLabels(LoadKind kind, const model::DisplayUnits& units)
{
    const std::string& force = units.ForceUnit.Name;
    const std::string& length = units.LengthUnit.Name;
    const std::string perLength = force + "/" + length;
    LoadFieldLabels labels;
    labels.Begin = Txt(65126) + length;
    switch (kind) {
    case LoadKind::F:
        labels.ValueN = Txt(65127) + force;
        return labels;
    case LoadKind::M:
        labels.ValueN = Txt(65127) + force + "·" + length;
        return labels;
    case LoadKind::Q:
        labels.ValueN = Txt(65127) + perLength;
        break;
    case LoadKind::QTR:
        labels.ValueN = Txt(65130) + perLength;
        labels.ValueK = Txt(65131) + perLength;
        labels.ValueKEnabled = true;
        break;
    }
    labels.Begin = Txt(65128) + length;
    labels.End = Txt(65129) + length;
    labels.EndEnabled = true;
    return labels;
}

std::optional<std::size_t> DeleteLoads(model::TaskDocument& document, std::vector<std::size_t> selected)
{
    if (selected.empty())
        return std::nullopt;
    const std::size_t first = *std::min_element(selected.begin(), selected.end());
    document.RemoveLoadRows(std::move(selected));
    if (document.LoadRows.empty())
        return std::nullopt;
    return std::min(first, document.LoadRows.size() - 1);
}

void ClearAllLoads(model::TaskDocument& document)
{
    document.ClearLoadRows();
    document.WeightSelf = false;
}

std::vector<std::size_t> SortLoadRows(model::TaskDocument& document, int column)
{
    std::vector<LoadRow>& rows = document.LoadRows;
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (column <= 0)
            return rows[a].ImageIndex < rows[b].ImageIndex;
        const auto item = static_cast<std::size_t>(column - 1);
        return TextLess(SubItem(rows[a], item), SubItem(rows[b], item));
    });
    std::vector<LoadRow> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t old : order)
        sorted.push_back(std::move(rows[old]));
    rows = std::move(sorted);
    return order;
}

} // namespace kolvar::editing
