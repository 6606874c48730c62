#include "design/stability_checks.h"

#include "model/format.h"
#include "model/section_geometry.h"
#include "model/texts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace kolvar::design {

namespace {

using model::Format;
using model::GeometryColumn;
using model::Txt;

// The table's numbers with their sources are in data/codes/phi_b.csv; a test holds the two equal.
constexpr long double kSpanAlphaMin = 0.1L, kSpanAlphaSplit = 40, kSpanAlphaMax = 400;
constexpr long double kCantileverAlphaMin = 4, kCantileverAlphaSplit = 28, kCantileverAlphaMax = 100;

// ψ1 of the row "two or more braces dividing the span equally".
long double BracedPsi1(long double a)
{
    return a <= kSpanAlphaSplit ? 2.25L + 0.07L * a : 3.6L + 0.04L * a - 3.5e-5L * a * a;
}

long double UnbracedPointPsi(bool onCompressed, long double a)
{
    if (a <= kSpanAlphaSplit)
        return (onCompressed ? 1.75L : 5.05L) + 0.09L * a;
    return (onCompressed ? 3.3L : 6.6L) + 0.053L * a - 4.5e-5L * a * a;
}

long double UnbracedUniformPsi(bool onCompressed, long double a)
{
    if (a <= kSpanAlphaSplit)
        return (onCompressed ? 1.6L : 3.8L) + 0.08L * a;
    return (onCompressed ? 3.15L : 5.35L) + 0.04L * a - 2.7e-5L * a * a;
}

long double CantileverPointPsi(bool onCompressed, long double a)
{
    // The table's load "on the top flange" of a cantilever is the load on its tension flange.
    if (a <= kCantileverAlphaSplit)
        return onCompressed ? 6.2L + 0.08L * a : 1.0L + 0.16L * a;
    return (onCompressed ? 7.0L : 4.0L) + 0.05L * a;
}

long double CantileverUniformPsi(long double a) { return 1.42L * std::sqrt(a); }

// Af/Aw → cx of a doubly symmetric I (Table Е.1 of SP 16.13330.2017, three public sources),
// linear between the points, the end values outside them.
long double CxOfDoublySymmetricI(long double flangeToWeb)
{
    static constexpr long double kRatio[] = {0.25L, 0.5L, 1.0L, 2.0L};
    static constexpr long double kCx[] = {1.19L, 1.12L, 1.07L, 1.04L};
    if (flangeToWeb <= kRatio[0])
        return kCx[0];
    for (std::size_t i = 1; i < std::size(kRatio); ++i)
        if (flangeToWeb <= kRatio[i])
            return kCx[i - 1] + (kCx[i] - kCx[i - 1]) * (flangeToWeb - kRatio[i - 1]) / (kRatio[i] - kRatio[i - 1]);
    return kCx[std::size(kCx) - 1];
}

// The section numbers the check reads, in the section's units (mm, cm⁴, cm³).
struct IBeamNumbers {
    long double h = 0, b = 0, tf = 0, tw = 0, Ix = 0, Wx = 0, Iy = 0, It = 0;
};

// The moment of the girder as the stability check reads it: M with the upward frame's sign
// (positive where the top flange is compressed), at any abscissa. With load groups a point
// holds the sums of several arrangements; the check takes the worst of them.
class GirderMoment {
public:
    GirderMoment(std::span<const analysis::PointSums> points, int FSgn) : FSgn_(FSgn)
    {
        points_.assign(points.begin(), points.end());
        std::stable_sort(points_.begin(), points_.end(), analysis::SumsByX);
        for (const analysis::PointSums& p : points_)
            largest_ = std::max({largest_, std::fabs(p.MLeft), std::fabs(p.MRight)});
    }

    long double Largest() const { return largest_; }

    // The largest of sign·M just left (or right) of x over the arrangements. Between two
    // points M is at most a cubic (the loads change only at points), so Hermite's cubic through
    // M and dM/dx = Q at both is exact there; with several arrangements at a point every pair
    // of the two neighbours' sums is tried and the worst taken.
    long double SignedAt(int x, bool right, int sign) const
    {
        const auto [first, last] = std::equal_range(points_.begin(), points_.end(), analysis::PointSums{x},
                                                    analysis::SumsByX);
        long double best = -std::numeric_limits<long double>::infinity();
        const auto consider = [&](long double m) { best = std::max(best, sign * FSgn_ * m); };
        if (first != last) {
            for (auto it = first; it != last; ++it)
                consider(right ? it->MRight : it->MLeft);
            return best;
        }
        if (first == points_.begin() || first == points_.end()) {
            // Outside the points: the nearest one's value.
            const int nearest = first == points_.begin() ? first->X : std::prev(first)->X;
            for (const analysis::PointSums& p : points_)
                if (p.X == nearest)
                    consider(first == points_.begin() ? p.MLeft : p.MRight);
            return best;
        }
        const int xp = std::prev(first)->X, xq = first->X;
        const long double span = (xq - xp) / 1000.0L;
        const long double t = static_cast<long double>(x - xp) / (xq - xp);
        const long double t2 = t * t, t3 = t2 * t;
        const auto before = std::equal_range(points_.begin(), first, analysis::PointSums{xp}, analysis::SumsByX);
        const auto after = std::equal_range(first, points_.end(), analysis::PointSums{xq}, analysis::SumsByX);
        for (auto p = before.first; p != before.second; ++p)
            for (auto q = after.first; q != after.second; ++q)
                consider((2 * t3 - 3 * t2 + 1) * p->MRight + (t3 - 2 * t2 + t) * span * p->QRight +
                         (-2 * t3 + 3 * t2) * q->MLeft + (t3 - t2) * span * q->QLeft);
        return best;
    }

    // The largest |M| just left (or right) of x.
    long double MagnitudeAt(int x, bool right) const { return std::max(SignedAt(x, right, 1), SignedAt(x, right, -1)); }

    // The largest of sign·M over [a, b] and where it is: M right of a, left of b, both sides
    // of every point between, of every arrangement.
    analysis::TPointValue LargestOver(int a, int b, int sign) const
    {
        analysis::TPointValue best{a, SignedAt(a, true, sign)};
        const auto consider = [&](int x, long double m) {
            if (sign * FSgn_ * m > best.Value)
                best = {x, sign * FSgn_ * m};
        };
        if (const long double atB = SignedAt(b, false, sign); atB > best.Value)
            best = {b, atB};
        for (const analysis::PointSums& p : points_) {
            if (p.X <= a || p.X >= b)
                continue;
            consider(p.X, p.MLeft);
            consider(p.X, p.MRight);
        }
        return best;
    }

private:
    std::vector<analysis::PointSums> points_;
    int FSgn_;
    long double largest_ = 0;
};

struct Segment {
    int A = 0, B = 0;
    bool Cantilever = false;
    int FreeEnd = 0;    // of a cantilever
    bool Braced = false; // a brace bounds it
    bool InOverhang = false; // between braces of an overhang, short of its free end
};

struct RowChoice {
    long double Psi = 0;
    int RowText = 0;
    bool Lowest = false; // no row matched: the smallest ψ
};

class StabilityWriter {
public:
    StabilityWriter(const DesignInput& in, std::vector<Check>& checks) : in_(in), checks_(checks) {}

    void Write()
    {
        const bool snip = in_.Code == model::DesignCode::Snip;
        clause_ = snip ? "5.15 (34)" : "8.4.1 (69)";
        const int L = in_.Layout ? in_.Layout->L : 0;
        if (!in_.HasResult || !in_.Layout || in_.Points.empty() || L <= 0)
            return NoData(Txt(65787), L);
        if (in_.Ry <= 0)
            return NoData(Txt(65786), L);
        if (!ReadSection())
            return;
        const GirderLayout& layout = *in_.Layout;
        const GirderMoment moment(in_.Points, layout.FSgn);
        if (!(moment.Largest() > 0))
            return;
        // Sums that statics makes 0 carry round-off: a flange is compressed beyond it.
        const long double floor = moment.Largest() * 1e-9L;
        for (const bool top : {true, false}) {
            const model::FlangeRestraint& restraint = top ? in_.Stability.Top : in_.Stability.Bottom;
            const int sign = top ? 1 : -1;
            if (restraint.Kind == model::FlangeRestraintKind::Deck) {
                const analysis::TPointValue m = moment.LargestOver(0, L, sign);
                if (m.Value > floor)
                    NotRequired(Format(Txt(65856), {FlangeName(top)}), snip ? "5.16* а)" : "8.4.4 а)", {0, L}, m.X);
                continue;
            }
            for (const Segment& segment : Segments(top))
                CheckSegment(segment, top, moment, floor);
        }
    }

private:
    std::string FlangeName(bool top) const { return Txt(top ? 65859 : 65860); }

    Check Base(std::pair<int, int> segment) const
    {
        Check check;
        check.Id = "stability";
        check.Title = 65850;
        check.Clause = clause_;
        check.Segment = segment;
        return check;
    }

    void NoData(const std::string& reason, int L)
    {
        Check check = Base({0, L});
        check.Status = CheckStatus::NoData;
        check.Reason = reason;
        checks_.push_back(std::move(check));
    }

    void NotRequired(const std::string& reason, std::string clause, std::pair<int, int> segment, int x)
    {
        Check check = Base(segment);
        check.Clause = std::move(clause);
        check.Status = CheckStatus::NotApplicable;
        check.Reason = reason;
        check.X = x;
        checks_.push_back(std::move(check));
    }

    // The numbers of a doubly symmetric rolled I; false (and a check without data) otherwise.
    bool ReadSection()
    {
        const model::TS& section = in_.Section;
        const model::SectionGeometry& g = section.Geometry;
        const int L = in_.Layout->L;
        std::string missing;
        const auto need = [&](GeometryColumn column) -> long double {
            const std::optional<model::Fixed>& value = g[column];
            if (value && value->Raw() > 0)
                return value->ToReal();
            missing += (missing.empty() ? "" : ", ") + std::string(model::ColumnInfo(column).Key);
            return 0;
        };
        n_.h = need(GeometryColumn::H);
        n_.b = need(GeometryColumn::B);
        n_.tf = need(GeometryColumn::Tf);
        n_.Iy = need(GeometryColumn::Iy);
        n_.It = need(GeometryColumn::It);
        const long double Wy = need(GeometryColumn::Wy);
        if (!missing.empty()) {
            NoData(Format(Txt(65853), {missing}), L);
            return false;
        }
        n_.tw = section.Tst.ToReal();
        n_.Ix = section.Jx.ToReal();
        n_.Wx = section.Wx.ToReal();
        // A doubly symmetric I has its minor-axis fibre at b/2: Iy/Wy = b/2 (cm to mm); a
        // channel's lies farther. The tables hold for the I only.
        const long double fibre = n_.Iy / Wy * 10;
        if (!(n_.Ix > 0 && n_.Wx > 0 && n_.tw > 0 && 2 * n_.tf < n_.h) ||
            std::fabs(fibre - n_.b / 2) > 0.02L * n_.b / 2) {
            NoData(Txt(65854), L);
            return false;
        }
        return true;
    }

    // The segments of a flange between its restraints: held ends, supports, its braces; a
    // free end holds nothing and leaves a cantilever.
    std::vector<Segment> Segments(bool top) const
    {
        const GirderLayout& layout = *in_.Layout;
        const model::FlangeRestraint& restraint = top ? in_.Stability.Top : in_.Stability.Bottom;
        std::set<int> held(layout.SupportX.begin(), layout.SupportX.end());
        if (layout.LeftHeld)
            held.insert(0);
        if (layout.RightHeld)
            held.insert(layout.L);
        std::set<int> all = held;
        if (restraint.Kind == model::FlangeRestraintKind::Braces)
            for (const int x : restraint.Braces)
                if (x > 0 && x < layout.L)
                    all.insert(x);
        std::vector<Segment> segments;
        if (all.empty())
            return segments;
        const std::vector<int> xs(all.begin(), all.end());
        const auto isBrace = [&](int x) { return !held.contains(x); };
        if (xs.front() > 0)
            segments.push_back({0, xs.front(), true, 0, isBrace(xs.front())});
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const bool overhang = held.empty() || xs[i + 1] <= *held.begin() || xs[i] >= *held.rbegin();
            segments.push_back({xs[i], xs[i + 1], false, 0, isBrace(xs[i]) || isBrace(xs[i + 1]), overhang});
        }
        if (xs.back() < layout.L)
            segments.push_back({xs.back(), layout.L, true, layout.L, isBrace(xs.back())});
        return segments;
    }

    void CheckSegment(const Segment& s, bool top, const GirderMoment& moment, long double floor)
    {
        const analysis::TPointValue m = moment.LargestOver(s.A, s.B, top ? 1 : -1);
        if (!(m.Value > floor))
            return;
        const bool snip = in_.Code == model::DesignCode::Snip;
        const bool onCompressed = (in_.Stability.Level == model::LoadLevel::Top) == top;
        const long double lef = s.B - s.A;
        const long double Ry = in_.Ry;
        const long double E = in_.E;
        const long double gC = in_.gC;
        const long double M = m.Value;

        if (!s.Cantilever) {
            // The slenderness of the compressed flange below which the check is not needed.
            const FlangeLimitForm form = s.Braced ? FlangeLimitForm::BetweenBraces
                                         : onCompressed ? FlangeLimitForm::LoadOnCompressed
                                                        : FlangeLimitForm::LoadOnTension;
            if (std::optional<long double> limit = LimitFlangeSlenderness(form, n_.b, n_.tf, n_.h - n_.tf)) {
                std::string extra;
                if (!snip) {
                    const long double sigma = M * 1000 / (n_.Wx * gC);
                    *limit *= std::sqrt(Ry / sigma);
                    const long double c1x = M * 1000 / (n_.Wx * Ry * gC);
                    if (in_.Plastic && c1x > 1) {
                        const long double cx = CxOfDoublySymmetricI(n_.b * n_.tf / ((n_.h - 2 * n_.tf) * n_.tw));
                        const long double delta = std::min(1.0L, 1 - 0.6L * (c1x - 1) / (cx - 1));
                        *limit *= delta;
                        extra = Format(Txt(65877), {delta});
                    }
                }
                const long double lambda = lef / n_.b * std::sqrt(Ry / E);
                if (lambda <= *limit) {
                    const int formula = form == FlangeLimitForm::LoadOnCompressed ? 71
                                        : form == FlangeLimitForm::LoadOnTension ? 72
                                                                                 : 73;
                    NotRequired(Format(Txt(65857), {FlangeName(top), s.A, s.B, lambda, *limit, formula}) + extra,
                                std::string(snip ? "5.16* б)" : "8.4.4 б)"), {s.A, s.B}, m.X);
                    return;
                }
            }
        }

        const long double alpha = AlphaOfRolledI(n_.It, n_.Iy, lef, n_.h);
        // A braced stretch of an overhang: its ψ is taken as a cantilever's, whose rows do not
        // fit a stretch short of the free end; the smaller of the two tables' lowest rows.
        const RowChoice row = s.Cantilever    ? CantileverChoice(s, onCompressed, alpha)
                              : s.InOverhang ? RowChoice{std::min(SpanPsi(SpanRow::Lowest, onCompressed, alpha),
                                                                  *CantileverPsi(CantileverRow::Lowest, onCompressed, alpha)),
                                                         65942, true}
                                             : SpanChoice(s, top, onCompressed, alpha, moment);
        Check check = Base({s.A, s.B});
        check.X = m.X;
        const long double phi1 = row.Psi * (n_.Iy / n_.Ix) * (n_.h / lef) * (n_.h / lef) * E / Ry;
        const long double phiB = PhiB(phi1);
        check.Demand = M * 1000 / (phiB * n_.Wx);
        check.PhiB = phiB;
        check.Capacity = Ry * gC;
        std::string rowText = Txt(row.RowText);
        rowText += ", " + Txt(onCompressed ? 65869 : 65873);
        if (s.Cantilever ? CantileverAlphaOutside(alpha) : SpanAlphaOutside(alpha))
            rowText += Txt(65872);
        check.Note = Format(Txt(65858), {FlangeName(top), s.A, s.B, static_cast<int>(lef), alpha, row.Psi, rowText,
                                         phi1, phiB, M});
        checks_.push_back(std::move(check));
    }

    RowChoice CantileverChoice(const Segment& s, bool onCompressed, long double alpha) const
    {
        const GirderLayout& layout = *in_.Layout;
        const auto inside = [&](int x) { return x > s.A && x < s.B; };
        bool forcesAtEnd = false, forcesElsewhere = false, moments = false;
        for (const int x : layout.ForceX) {
            if (x == s.FreeEnd)
                forcesAtEnd = true;
            else if (inside(x))
                forcesElsewhere = true;
        }
        for (const int x : layout.MomentX)
            if (inside(x) || x == s.FreeEnd)
                moments = true;
        const Distribution spread = Spread(s.A, s.B);
        if (forcesAtEnd && !forcesElsewhere && !moments && spread == Distribution::None)
            return {*CantileverPsi(CantileverRow::EndPoint, onCompressed, alpha), 65867, false};
        if (!forcesAtEnd && !forcesElsewhere && !moments && spread == Distribution::Uniform && !onCompressed)
            return {*CantileverPsi(CantileverRow::Uniform, onCompressed, alpha), 65868, false};
        return {*CantileverPsi(CantileverRow::Lowest, onCompressed, alpha), 65871, true};
    }

    enum class Distribution { None, Uniform, Other };

    // The distributed loads over (a, b): none, one uniform intensity over all of it, or other.
    Distribution Spread(int a, int b) const
    {
        bool any = false, uniform = true;
        for (const analysis::TDistLoad& q : in_.Layout->Distributed) {
            if (q.X2 <= a || q.X1 >= b || (q.Q1 == 0 && q.Q2 == 0))
                continue;
            any = true;
            if (q.X1 > a || q.X2 < b || std::fabs(q.Q1 - q.Q2) > 1e-12L * std::max(std::fabs(q.Q1), std::fabs(q.Q2)))
                uniform = false;
        }
        if (!any)
            return Distribution::None;
        return uniform ? Distribution::Uniform : Distribution::Other;
    }

    RowChoice SpanChoice(const Segment& s, bool top, bool onCompressed, long double alpha,
                         const GirderMoment& moment) const
    {
        const GirderLayout& layout = *in_.Layout;
        // The span the segment lies in: between the held points around it.
        std::vector<int> held = layout.SupportX;
        if (layout.LeftHeld)
            held.push_back(0);
        if (layout.RightHeld)
            held.push_back(layout.L);
        int best1 = -1, best2 = -1;
        for (const int x : held) {
            if (x <= s.A && x > best1)
                best1 = x;
            if (x >= s.B && (best2 < 0 || x < best2))
                best2 = x;
        }
        const int s1 = best1 < 0 ? s.A : best1;
        const int s2 = best2 < 0 ? s.B : best2;
        const int span = s2 - s1;
        const model::FlangeRestraint& restraint = top ? in_.Stability.Top : in_.Stability.Bottom;
        std::vector<int> braces;
        if (restraint.Kind == model::FlangeRestraintKind::Braces)
            for (const int x : restraint.Braces)
                if (x > s1 && x < s2)
                    braces.push_back(x);
        std::vector<int> forces;
        bool moments = false;
        for (const int x : layout.ForceX)
            if (x > s1 && x < s2)
                forces.push_back(x);
        for (const int x : layout.MomentX)
            if (x > s1 && x < s2)
                moments = true;
        const Distribution spread = Spread(s1, s2);
        const bool onePoint = forces.size() == 1 && !moments && spread == Distribution::None;
        const bool uniform = forces.empty() && !moments && spread == Distribution::Uniform;
        // The table's span is held at its ends with no moment there.
        const long double spanLargest = std::max(moment.LargestOver(s1, s2, 1).Value, moment.LargestOver(s1, s2, -1).Value);
        const long double tolerance = 1e-6L * spanLargest;
        const bool simple = moment.MagnitudeAt(s1, true) <= tolerance && moment.MagnitudeAt(s2, false) <= tolerance;
        // Positions agree within half a percent of the span, at least a millimetre.
        const long double near = std::max(1.0L, 0.005L * span);
        const auto at = [near](long double x, long double target) { return std::fabs(x - target) <= near; };

        const auto choose = [&](SpanRow row, int text) { return RowChoice{SpanPsi(row, onCompressed, alpha), text, false}; };
        if (simple && braces.empty()) {
            if (onePoint)
                return choose(SpanRow::UnbracedPoint, 65861);
            if (uniform)
                return choose(SpanRow::UnbracedUniform, 65862);
        }
        if (simple && braces.size() >= 2) {
            bool equal = true;
            const long double step = static_cast<long double>(span) / (braces.size() + 1);
            for (std::size_t i = 0; i < braces.size(); ++i)
                equal = equal && at(braces[i], s1 + step * (i + 1));
            if (equal)
                return choose(SpanRow::EqualBraces, 65863);
        }
        if (simple && braces.size() == 1 && at(braces[0], s1 + span / 2.0L)) {
            if (onePoint && at(forces[0], s1 + span / 2.0L))
                return choose(SpanRow::MidBracePointMid, 65864);
            if (onePoint && (at(forces[0], s1 + span / 4.0L) || at(forces[0], s2 - span / 4.0L)))
                return choose(SpanRow::MidBracePointQuarter, 65865);
            if (uniform)
                return choose(SpanRow::MidBraceUniform, 65866);
        }
        return {SpanPsi(SpanRow::Lowest, onCompressed, alpha), 65870, true};
    }

    const DesignInput& in_;
    std::vector<Check>& checks_;
    std::string clause_;
    IBeamNumbers n_;
};

} // namespace

long double PhiB(long double phi1) { return phi1 <= 0.85L ? phi1 : std::min(1.0L, 0.68L + 0.21L * phi1); }

long double AlphaOfRolledI(long double It, long double Iy, long double lef, long double h)
{
    return 1.54L * (It / Iy) * (lef / h) * (lef / h);
}

bool SpanAlphaOutside(long double alpha) { return alpha < kSpanAlphaMin || alpha > kSpanAlphaMax; }
bool CantileverAlphaOutside(long double alpha) { return alpha < kCantileverAlphaMin || alpha > kCantileverAlphaMax; }

long double SpanPsi(SpanRow row, bool onCompressed, long double alpha)
{
    const long double a = std::min(alpha, kSpanAlphaMax);
    switch (row) {
    case SpanRow::UnbracedPoint:
        return UnbracedPointPsi(onCompressed, a);
    case SpanRow::UnbracedUniform:
        return UnbracedUniformPsi(onCompressed, a);
    case SpanRow::EqualBraces:
        return BracedPsi1(a);
    case SpanRow::MidBracePointMid:
        return 1.75L * BracedPsi1(a);
    case SpanRow::MidBracePointQuarter:
        return (onCompressed ? 1.14L : 1.6L) * BracedPsi1(a);
    case SpanRow::MidBraceUniform:
        return (onCompressed ? 1.14L : 1.3L) * BracedPsi1(a);
    case SpanRow::Lowest:
        break;
    }
    // The rows with the load on the tension flange and the mid-brace multiples lie above
    // these three.
    return std::min({UnbracedPointPsi(true, a), UnbracedUniformPsi(true, a), BracedPsi1(a)});
}

std::optional<long double> CantileverPsi(CantileverRow row, bool onCompressed, long double alpha)
{
    const long double a = std::min(alpha, kCantileverAlphaMax);
    switch (row) {
    case CantileverRow::EndPoint:
        return CantileverPointPsi(onCompressed, a);
    case CantileverRow::Uniform:
        if (onCompressed)
            return std::nullopt;
        return CantileverUniformPsi(a);
    case CantileverRow::Lowest:
        break;
    }
    return std::min(CantileverPointPsi(false, a), CantileverUniformPsi(a));
}

std::optional<long double> LimitFlangeSlenderness(FlangeLimitForm form, long double b, long double t, long double h)
{
    if (!(b > 0 && t > 0 && h > 0))
        return std::nullopt;
    const long double hb = h / b;
    const long double bt = b / t;
    if (hb < 1 || hb > 6 || bt > 35)
        return std::nullopt;
    const long double k = std::max(bt, 15.0L);
    const long double bh = b / h;
    switch (form) {
    case FlangeLimitForm::LoadOnCompressed:
        return 0.35L + 0.0032L * k + (0.76L - 0.02L * k) * bh;
    case FlangeLimitForm::LoadOnTension:
        return 0.57L + 0.0032L * k + (0.92L - 0.02L * k) * bh;
    case FlangeLimitForm::BetweenBraces:
        return 0.41L + 0.0032L * k + (0.73L - 0.016L * k) * bh;
    }
    return std::nullopt;
}

void AppendStabilityChecks(const DesignInput& input, std::vector<Check>& checks)
{
    if (!input.Stability.Check)
        return;
    StabilityWriter(input, checks).Write();
}

bool StabilityChecked(const DesignResult& result)
{
    bool any = false;
    for (const Check& check : result.Checks) {
        if (check.Id != "stability")
            continue;
        if (check.Status == CheckStatus::NoData)
            return false;
        any = true;
    }
    return any;
}

} // namespace kolvar::design
