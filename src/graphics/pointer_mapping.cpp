#include "graphics/pointer_mapping.h"

#include "analysis/load_envelope.h"
#include "model/format.h"
#include "model/load_groups.h"
#include "model/texts.h"

#include <algorithm>
#include <cmath>

namespace kolvar::graphics {

using model::Txt;

namespace {

// Whole number nearest to v, halves to even, held inside the int range.
int RoundMm(long double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(std::nearbyintl(v), -2147483648.0L, 2147483647.0L));
}

} // namespace

int PointerToMm(int X, int W, int L)
{
    if (W <= 110)
        return 0;
    return RoundMm(static_cast<long double>(X - 60) / (W - 110) * L);
}

int ClampToGirder(int x, int L) { return std::clamp(x, 0, std::max(L, 0)); }

int HintMm(int X, int W, int L, int step)
{
    if (W <= 110 || step <= 0)
        return 0;
    const long double steps = static_cast<long double>(X - 60) / (W - 110) / step * L;
    return ClampToGirder(static_cast<int>(std::clamp(static_cast<long double>(step) * RoundMm(steps),
                                                     -2147483648.0L, 2147483647.0L)),
                         L);
}

int DragMm(int left, int halfWidth, const ViewMapping& mapping, int step, int L)
{
    if (step <= 0 || !(mapping.PxPerMm > 0))
        return 0;
    const long double steps = static_cast<long double>(left + halfWidth - mapping.GirderLeftX) / mapping.PxPerMm / step;
    return ClampToGirder(static_cast<int>(std::clamp(static_cast<long double>(step) * RoundMm(steps),
                                                     -2147483648.0L, 2147483647.0L)),
                         L);
}

int PictureHalfWidth(TImg img) { return img == TImg::iOpora || img == TImg::iSharnir ? 8 : 16; }

int CursorLineX(int cursorMm, long double pxPerMm, long double widthRatio)
{
    return RoundPx(cursorMm * pxPerMm * widthRatio) + 60;
}

std::string ValueHintText(const analysis::CalcEpur& result, int x, const model::TS& section,
                          const model::DisplayUnits& units)
{
    const std::string& length = units.LengthUnit.Name;
    const std::string& force = units.ForceUnit.Name;
    const std::string left = Txt(65091);
    const std::string right = Txt(65092);
    const auto pair = [&](int title, const analysis::TDiagValue& v, long double factor, int unit) {
        return Txt(title) + model::Format(units.fmt + left + units.fmt + right + Txt(unit),
                                          {v.Left * factor, v.Right * factor});
    };
    const analysis::TDiagValue P = result.EpurP(x, section);
    const analysis::TDiagValue U = result.EpurU(x, section);
    const analysis::TDiagValue M = result.EpurM(x, section);
    const analysis::TDiagValue Q = result.EpurQ(x, section);
    const std::string lines[] = {
        "x = " + model::MMToStr(x, units) + " " + length,
        Txt(65088) + model::MMToStr(RoundMm(P.Left * 1000), units) + " " + length + "-3",
        pair(65089, U, 100, 65135),
        Txt(65090) + model::MomentToStr(M.Left, units) + left + model::MomentToStr(M.Right, units) + right + force +
            "·" + length,
        Txt(65093) + model::ForceToStr(Q.Left, units) + left + model::ForceToStr(Q.Right, units) + right + force,
        pair(65094, result.EpurN(x, section), 1, 65134),
        pair(65095, result.EpurK(x, section), 1, 65134),
        pair(65096, result.EpurS(x, section), 1, 65134),
    };
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

std::string EnvelopeHintText(const analysis::AnalysisResult& result, const model::TaskDocument& document, int x)
{
    if (!result.Envelope)
        return {};
    const analysis::LoadEnvelope& envelope = *result.Envelope;
    const std::vector<model::LoadGroup> groups = model::EffectiveGroups(document);
    const model::DisplayUnits& units = document.Units;
    const std::string& force = units.ForceUnit.Name;
    const std::string moment = force + "·" + units.LengthUnit.Name;
    std::string text;
    for (const bool isMoment : {true, false}) {
        const analysis::LoadEnvelope::ValueAt at =
            envelope.At(envelope.Design, x, isMoment ? analysis::SumField::MLeft : analysis::SumField::QLeft);
        const auto value = [&](long double v) {
            return isMoment ? model::MomentToStr(v, units) + " " + moment : model::ForceToStr(v, units) + " " + force;
        };
        text += (text.empty() ? "" : "\r\n") +
                model::Format(Txt(65950), {std::string(isMoment ? "M" : "Q"), value(at.Max),
                                           analysis::ArrangementText(envelope, groups, at.MaxUnits), value(at.Min),
                                           analysis::ArrangementText(envelope, groups, at.MinUnits)});
    }
    return text;
}

std::string DragHintText(TImg img, int x, int coord, const model::DisplayUnits& units)
{
    const int kind = img == TImg::iOpora ? 65048 : img == TImg::iSharnir ? 65049 : img == TImg::iForce ? 65050 : 65051;
    return Txt(kind) + units.LengthUnit.Name + "\r\nX = " + model::MMToStr(x, units) +
           "\r\ndX= " + model::MMToStr(x - coord, units);
}

} // namespace kolvar::graphics
