#include "analysis/calc_scheme.h"

#include "analysis/diagram_sweep.h"
#include "analysis/node_loads.h"
#include "model/texts.h"
#include "model/error.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <memory>

namespace kolvar::analysis {

namespace {

// Round to the nearest integer, halves to even. A value that is no integer of the 32-bit
// range is an arithmetic fault of the stage that needs it.
int RoundToInt(long double value)
{
    const long double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        throw Error(model::Txt(65676));
    return static_cast<int>(rounded);
}

int Sign(long double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

long double Metres(long double mm) { return mm / 1000; }

// A support or hinge in the order of the coordinates.
struct Node {
    int X;
    bool Support;
    std::size_t Index; // in SupportX or HingeX
};

// One scan over the points as they stand (the ones it marks are not visited); new points
// get their sums too, so that every point is evaluated once in the whole run.
void MarkSignChanges(AnalysisResult& r, DiagramKind kind, const model::TS& section,
                     const PointSums& atZero)
{
    const SectionFactors factors(r.E, section);
    std::vector<int> xs;
    std::vector<TDiagValue> values;
    xs.reserve(r.SwitchPoints.size());
    values.reserve(r.SwitchPoints.size());
    for (const PointSums& sums : r.PointValues) {
        xs.push_back(sums.X);
        values.push_back(DiagramAt(kind, sums, factors));
    }

    std::vector<int> found;
    const auto flagged = [&] {
        std::vector<TSwitchPoint> marks;
        for (const int x : found)
            marks.push_back({x, 0, kind == DiagramKind::Q, kind == DiagramKind::M, kind == DiagramKind::U});
        return marks;
    };
    try {
        SignChangeMarks(xs, DiagramAt(kind, atZero, factors), values, r.L, found);
    } catch (...) {
        // The marks made so far stay, as they would have had they been set one by one.
        MergeSwitchPoints(r.SwitchPoints, flagged());
        r.PointValues.clear();
        throw;
    }
    std::vector<int> added;
    for (const int x : found)
        if (!std::binary_search(xs.begin(), xs.end(), x) && (added.empty() || added.back() != x))
            added.push_back(x);
    MergeSwitchPoints(r.SwitchPoints, flagged());
    if (added.empty())
        return;
    const std::vector<PointSums> addedSums = r.PointSumsAt(added);
    std::vector<PointSums> merged;
    merged.reserve(r.PointValues.size() + addedSums.size());
    std::merge(r.PointValues.begin(), r.PointValues.end(), addedSums.begin(), addedSums.end(),
               std::back_inserter(merged), SumsByX);
    r.PointValues = std::move(merged);
}

void Sample(AnalysisResult& r, const model::TS& section)
{
    AddDivisionPoints(r.SwitchPoints, r.L);
    // The sums as they come, their largest magnitudes, then the values the equations fix.
    std::vector<int> xs;
    xs.reserve(r.SwitchPoints.size());
    for (const TSwitchPoint& point : r.SwitchPoints)
        xs.push_back(point.X);
    r.PointValues = r.EvaluatePoints(r, xs);
    r.RoundOffFloor = RoundOffFloors(r.PointValues);
    r.SetExactValues(r.PointValues);
    const PointSums atZero = !r.PointValues.empty() && r.PointValues.front().X == 0
                                 ? r.PointValues.front()
                                 : r.PointSumsAt(std::vector<int>{0}).front();
    MarkSignChanges(r, DiagramKind::Q, section, atZero);
    MarkSignChanges(r, DiagramKind::M, section, atZero);
    MarkSignChanges(r, DiagramKind::U, section, atZero);
}

} // namespace

struct GirderEquations::Layout {
    std::size_t nS = 0;
    std::size_t nH = 0;
    std::size_t N = 0;
    int L = 0;
    std::vector<int> supportX;
    std::vector<int> hingeX;
    std::vector<std::size_t> supportColumn;
    std::vector<std::size_t> hingeColumn;
    std::size_t cv0 = 0, ctheta0 = 0, cM0 = 0, cQ0 = 0;
    // What the loads add at each node and at L, in the order of the nodes.
    std::vector<int> loadPoints;
    // Where each row's exact value comes from: a level of the sums at one of loadPoints, or
    // (at the left end) one unknown itself.
    struct RowSource {
        std::size_t point; // in loadPoints; kUnknown for an unknown
        std::size_t index; // the level, or the unknown's column
    };
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    std::vector<RowSource> rowSource;
    // Rows that hold a deflection: the supports and the ends that hold one.
    std::vector<bool> deflectionRows;
    OffsetMatrix A; // without the right-hand side
};

GirderEquations::GirderEquations(const AnalysisResult& r, int left, int right)
    : left_(left), right_(right)
{
    auto built = std::make_shared<Layout>();
    Layout& g = *built;
    g.nS = r.SupportX.size();
    g.nH = r.HingeX.size();
    g.supportX = r.SupportX;
    g.hingeX = r.HingeX;
    const std::size_t nS = g.nS;
    const std::size_t nH = g.nH;
    const std::size_t n = nS + nH;
    const std::size_t N = 4 + n;
    g.N = N;
    const int L = r.L;
    g.L = L;
    const long double Lm = Metres(L);

    // Unknowns and equations are numbered by position along the girder: the four initial
    // parameters, then one per node in the order of the coordinates; the two left-end rows,
    // one row per node, the two right-end rows. A node's row involves only the nodes left of
    // it, so taken in reverse order the matrix is upper Hessenberg and its elimination costs
    // O(N²) rather than O(N³).
    std::vector<Node> nodes;
    nodes.reserve(n);
    for (std::size_t l = 0; l < nS; ++l)
        nodes.push_back({r.SupportX[l], true, l});
    for (std::size_t k = 0; k < nH; ++k)
        nodes.push_back({r.HingeX[k], false, k});
    std::stable_sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.X < b.X; });
    const auto reversed = [N](std::size_t position) { return N - 1 - position; };
    g.supportColumn.assign(nS, 0);
    g.hingeColumn.assign(nH, 0);
    std::vector<std::size_t>& supportColumn = g.supportColumn;
    std::vector<std::size_t>& hingeColumn = g.hingeColumn;
    for (std::size_t p = 0; p < n; ++p)
        (nodes[p].Support ? supportColumn : hingeColumn)[nodes[p].Index] = reversed(4 + p);
    const std::size_t cv0 = reversed(0), ctheta0 = reversed(1), cM0 = reversed(2), cQ0 = reversed(3);
    g.cv0 = cv0;
    g.ctheta0 = ctheta0;
    g.cM0 = cM0;
    g.cQ0 = cQ0;

    // Row r holds columns r − 1 on (upper Hessenberg), the two right-end rows all of them,
    // the two left-end rows only the initial parameters'.
    g.A.resize(N);
    for (std::size_t row = 0; row < N; ++row) {
        g.A[row].First = row >= N - 2 ? N - 4 : (row <= 1 ? 0 : row - 1);
        g.A[row].Values.assign(N - g.A[row].First, 0.0L);
    }
    // A[row][column], widening the row should a column stand left of where it starts.
    struct Entries {
        OffsetMatrix& rows;
        struct Row {
            OffsetRow& row;
            long double& operator[](std::size_t column)
            {
                if (column < row.First) {
                    row.Values.insert(row.Values.begin(), row.First - column, 0.0L);
                    row.First = column;
                }
                return row[column];
            }
        };
        Row operator[](std::size_t row) { return {rows[row]}; }
    } A{g.A};
    g.loadPoints.reserve(n + 1);
    for (const Node& node : nodes)
        g.loadPoints.push_back(node.X);
    g.loadPoints.push_back(L);
    constexpr std::size_t kUnknown = Layout::kUnknown;
    g.rowSource.assign(N, {kUnknown, 0});
    std::vector<Layout::RowSource>& rowSource = g.rowSource;

    // Deflection zero at x; only the supports before it act on it unless all do.
    const auto deflectionRow = [&](std::size_t row, int x, bool supportsBefore) {
        const long double s = Metres(x);
        A[row][cv0] = 1;
        A[row][ctheta0] = s;
        A[row][cM0] = s * s / 2;
        A[row][cQ0] = s * s * s / 6;
        for (std::size_t m = 0; m < nS; ++m)
            if (!supportsBefore || r.SupportX[m] < x) {
                const long double d = Metres(static_cast<long double>(x) - r.SupportX[m]);
                A[row][supportColumn[m]] = d * d * d / 6;
            }
        for (std::size_t k = 0; k < nH; ++k)
            if (r.HingeX[k] < x)
                A[row][hingeColumn[k]] = Metres(static_cast<long double>(x) - r.HingeX[k]);
    };
    // Moment zero just right of x (a point moment at x counts).
    const auto momentRow = [&](std::size_t row, int x) {
        A[row][cM0] = 1;
        A[row][cQ0] = Metres(x);
        for (std::size_t m = 0; m < nS; ++m)
            if (r.SupportX[m] < x)
                A[row][supportColumn[m]] = Metres(static_cast<long double>(x) - r.SupportX[m]);
    };

    // Left end, rows 0 and 1.
    const std::size_t left0 = reversed(0), left1 = reversed(1);
    switch (left) {
    case 0: A[left0][cM0] = 1; A[left1][cQ0] = 1; break; // M₀ = 0, Q₀ = 0
    case 1: A[left0][cv0] = 1; A[left1][cM0] = 1; break; // v₀ = 0, M₀ = 0
    default: A[left0][cv0] = 1; A[left1][ctheta0] = 1; break; // v₀ = 0, θ₀ = 0
    }
    rowSource[left0] = {kUnknown, left == 0 ? cM0 : cv0};
    rowSource[left1] = {kUnknown, left == 0 ? cQ0 : (left == 1 ? cM0 : ctheta0)};

    // One row per node, in the order of the coordinates.
    for (std::size_t p = 0; p < n; ++p) {
        const Node& node = nodes[p];
        if (node.Support)
            deflectionRow(reversed(2 + p), node.X, true);
        else
            momentRow(reversed(2 + p), node.X);
        rowSource[reversed(2 + p)] = {p, node.Support ? std::size_t{3} : std::size_t{1}};
    }

    // Right end, the last two rows. Supports and hinges all stand left of L.
    const std::size_t right0 = reversed(n + 2), right1 = reversed(n + 3);
    rowSource[right0] = {n, right == 0 ? std::size_t{1} : std::size_t{3}};
    rowSource[right1] = {n, right == 0 ? std::size_t{0} : (right == 1 ? std::size_t{1} : std::size_t{2})};
    if (right == 0) {
        momentRow(right0, L);
        A[right1][cQ0] = 1;
        for (std::size_t m = 0; m < nS; ++m)
            A[right1][supportColumn[m]] = 1;
    } else {
        deflectionRow(right0, L, false);
        if (right == 1) {
            momentRow(right1, L);
        } else {
            A[right1][ctheta0] = 1;
            A[right1][cM0] = Lm;
            A[right1][cQ0] = Lm * Lm / 2;
            for (std::size_t m = 0; m < nS; ++m) {
                const long double d = Metres(static_cast<long double>(L) - r.SupportX[m]);
                A[right1][supportColumn[m]] = d * d / 2;
            }
            for (std::size_t k = 0; k < nH; ++k)
                A[right1][hingeColumn[k]] = 1;
        }
    }

    g.deflectionRows.assign(N, false);
    for (std::size_t p = 0; p < n; ++p)
        g.deflectionRows[reversed(2 + p)] = nodes[p].Support;
    g.deflectionRows[left0] = left != 0;
    g.deflectionRows[right0] = right != 0;
    layout_ = std::move(built);
}

GirderEquations::~GirderEquations() = default;

void GirderEquations::Factor()
{
    if (factored_)
        return;
    // Unshared, the matrix is needed no more once eliminated: moving it spares a copy of
    // N² extended reals (16 MB on the largest girders).
    if (layout_.use_count() == 1)
        factored_ = std::make_shared<const FactoredMatrix>(std::move(layout_->A));
    else
        factored_ = std::make_shared<const FactoredMatrix>(layout_->A);
}

void GirderEquations::Solve(AnalysisResult& r, const model::TS& section) const
{
    const Layout& g = *layout_;
    r.LeftRestraint = left_;
    r.RightRestraint = right_;
    const std::size_t nS = g.nS;
    const std::size_t nH = g.nH;
    const std::size_t N = g.N;
    const int L = g.L;
    r.InitParams.assign(N, 0.0L);

    const std::vector<WideLevels> loadLevels = LevelsAt(LoadImpulses(r), g.loadPoints);
    // −b of each row; a row without loads holds −0 as the matrix with b = 0 did.
    TVector rhs(N, -0.0L);
    for (std::size_t row = 0; row < N; ++row)
        if (g.rowSource[row].point != Layout::kUnknown)
            rhs[row] = -loadLevels[g.rowSource[row].point][g.rowSource[row].index].Value();

    // The rows' exact values for a given solution (with its low parts, where given): the sums
    // of the unknowns' own entries and of the loads, each in twice the working precision, at
    // the points of the rows.
    const auto rowsOf = [&](const TVector& x, const TVector* low) {
        std::vector<LevelImpulse> entries;
        entries.reserve(2 * (4 + nS + nH));
        const auto add = [&](int at, int level, std::size_t column) {
            entries.push_back({at, at, level, x[column], false});
            if (low && (*low)[column] != 0)
                entries.push_back({at, at, level, (*low)[column], false});
        };
        add(0, 3, g.cv0);
        add(0, 2, g.ctheta0);
        add(0, 1, g.cM0);
        add(0, 0, g.cQ0);
        for (std::size_t l = 0; l < nS; ++l)
            add(g.supportX[l], 0, g.supportColumn[l]);
        for (std::size_t k = 0; k < nH; ++k)
            add(g.hingeX[k], 2, g.hingeColumn[k]);
        const std::vector<WideLevels> unknowns = LevelsAt(entries, g.loadPoints);
        TVector rows(N);
        for (std::size_t row = 0; row < N; ++row) {
            const Layout::RowSource& source = g.rowSource[row];
            if (source.point == Layout::kUnknown)
                rows[row] = -(WideReal(x[source.index]) + (low ? (*low)[source.index] : 0)).Value();
            else
                rows[row] = -(loadLevels[source.point][source.index] + unknowns[source.point][source.index]).Value();
        }
        return rows;
    };
    const auto residual = [&](const TVector& x) { return rowsOf(x, nullptr); };
    const auto finish = [](TVector& x) {
        for (long double& value : x)
            if (std::fabs(value) <= 1e-9L)
                value = 0;
    };
    std::shared_ptr<const FactoredMatrix> factored = factored_;
    if (!factored)
        factored = std::make_shared<const FactoredMatrix>(g.A);
    const RefinedSolution refined = factored->SolveRefined(rhs, residual, finish);
    const TVector& solution = refined.X;
    // A value that statics makes exact (a reaction that balances a force over its support, a
    // parameter an end fixes, a zero) comes out exact or as finish's 0; its low part is then
    // only the noise of the refinement, orders of magnitude below what a low part holds
    // otherwise (up to half the last digit of the value), and would turn an exact 0 of a
    // diagram into 1e-40.
    TVector low = refined.Low;
    for (std::size_t j = 0; j < N; ++j)
        if (solution[j] == 0 ? std::fabs(low[j]) <= 1e-9L : std::fabs(low[j]) <= std::ldexp(std::fabs(solution[j]), -96))
            low[j] = 0;
    r.InitParams = {solution[g.cv0], solution[g.ctheta0], solution[g.cM0], solution[g.cQ0]};
    r.SolutionLow = {{low[g.cv0], low[g.ctheta0], low[g.cM0], low[g.cQ0]}, {}, {}};
    for (std::size_t l = 0; l < nS; ++l) {
        r.InitParams.push_back(solution[g.supportColumn[l]]);
        r.SolutionLow.Reactions.push_back(low[g.supportColumn[l]]);
    }
    for (std::size_t k = 0; k < nH; ++k) {
        r.InitParams.push_back(solution[g.hingeColumn[k]]);
        r.SolutionLow.HingeJumps.push_back(low[g.hingeColumn[k]]);
    }
    for (const long double value : r.InitParams)
        if (!std::isfinite(value))
            throw Error(model::Txt(65676));
    for (const long double value : low)
        if (!std::isfinite(value))
            throw Error(model::Txt(65676));

    // How far the solution is off: the residual of the values with their low parts (what
    // the diagrams are summed from), and for the forces the larger of the two corrections,
    // since on a system too ill-conditioned to refine the second is no better than the first.
    const TVector left = rowsOf(solution, &low);
    TVector error = factored->Solve(left);
    for (std::size_t j = 0; j < N; ++j)
        error[j] = std::fmax(std::fabs(error[j]), std::fabs(low[j]));
    SolutionAccuracy& accuracy = r.Accuracy;
    accuracy = {};
    const SectionFactors factors(r.E, section);
    for (std::size_t row = 0; row < N; ++row)
        if (g.deflectionRows[row])
            accuracy.Deflection = std::fmax(accuracy.Deflection, std::fabs(left[row]) / factors.EIv);
    accuracy.Force = std::fabs(error[g.cQ0]);
    for (const std::size_t column : g.supportColumn)
        accuracy.Force = std::fmax(accuracy.Force, std::fabs(error[column]));
    for (const TPointValue& force : r.FLoads)
        accuracy.TotalLoad += std::fabs(force.Value);
    for (const TDistLoad& load : r.QLoads)
        accuracy.TotalLoad += (std::fabs(load.Q1) + std::fabs(load.Q2)) / 2 *
                              std::fabs(Metres(static_cast<long double>(load.X2) - load.X1));

    r.SupportReactions.clear();
    for (std::size_t l = 0; l < nS; ++l)
        r.SupportReactions.push_back({g.supportX[l], r.InitParams[4 + l]});
    r.HingeJumps.clear();
    for (std::size_t k = 0; k < nH; ++k)
        r.HingeJumps.push_back({g.hingeX[k], r.InitParams[4 + nS + k]});
    r.InitParams.resize(4);

    r.EndReactions = {{0, r.InitParams[3], r.InitParams[2]},
                      {L, -r.EpurQ(L, section).Right, -r.EpurM(L, section).Right}};
}

void SolveScheme(AnalysisResult& r, int left, int right, const model::TS& section)
{
    GirderEquations equations(r, left, right);
    equations.Factor();
    equations.Solve(r, section);
}

void AddDivisionPoints(SwitchPointList& points, int L)
{
    const long double step = static_cast<long double>(L) / Divisions;
    std::vector<TSwitchPoint> divisions;
    divisions.reserve(Divisions - 1);
    for (int o = 1; o < Divisions; ++o)
        divisions.push_back({RoundToInt(o * step), 0, 0, 0, 0});
    MergeSwitchPoints(points, std::move(divisions));
}

void SignChangeMarks(std::span<const int> xs, const TDiagValue& atZero,
                     std::span<const TDiagValue> values, int L, std::vector<int>& marks)
{
    int prev = 0;
    TDiagValue atPrev = atZero;
    int sign = Sign(atZero.Left);
    for (std::size_t i = 0; i < xs.size() && i < values.size(); ++i) {
        const int x = xs[i];
        const TDiagValue& at = values[i];
        const bool zero = std::fabs(at.Left) + std::fabs(at.Right) <= 1e-9L;
        if (!zero && Sign(at.Left) != sign) {
            // The zero inside (prev, x], by linear interpolation.
            const long double before = std::fabs(atPrev.Right);
            marks.push_back(prev + RoundToInt(before * (x - prev) / (before + std::fabs(at.Left))));
            sign = Sign(at.Left);
        }
        prev = x;
        atPrev = at;
        if (!zero && Sign(at.Right) != sign) {
            marks.push_back(x);
            sign = Sign(at.Right);
        }
        if (x >= L)
            break;
    }
}

std::string MechanismMessage()
{
    return model::Txt(65679);
}

std::string CalcScheme(AnalysisResult& result, int left, int right, const model::TS& section)
{
    try {
        SolveScheme(result, left, right, section);
    } catch (const std::exception&) {
        // The solver's own words mean nothing to the user.
        return model::Txt(65677);
    }
    try {
        Sample(result, section);
    } catch (const std::exception& error) {
        return model::Txt(65678) + error.what();
    }
    return {};
}

} // namespace kolvar::analysis
