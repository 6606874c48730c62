#include "design/stability_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kolvar::design {
namespace {

// ψ of every row at the ends of its α intervals, worked by hand from the table's formulas:
// spans 0,1 ≤ α ≤ 40 | 40 < α ≤ 400, cantilevers 4 ≤ α ≤ 28 | 28 < α ≤ 100. Beyond the
// table's largest α the largest is taken; below its smallest the first interval's formula.
TEST(StabilityTable, SpanPsiAtTheEndsOfEveryInterval)
{
    const struct {
        SpanRow row;
        bool onCompressed;
        long double alpha;
        long double psi;
    } cases[] = {
        {SpanRow::UnbracedPoint, true, 0.1L, 1.759L},
        {SpanRow::UnbracedPoint, true, 40, 5.35L},
        {SpanRow::UnbracedPoint, true, 40.000001L, 5.348L},
        {SpanRow::UnbracedPoint, true, 400, 17.3L},
        {SpanRow::UnbracedPoint, true, 500, 17.3L},
        {SpanRow::UnbracedPoint, false, 40, 8.65L},
        {SpanRow::UnbracedPoint, false, 400, 20.6L},
        {SpanRow::UnbracedUniform, true, 0.1L, 1.608L},
        {SpanRow::UnbracedUniform, true, 0.05L, 1.604L},
        {SpanRow::UnbracedUniform, true, 40, 4.8L},
        {SpanRow::UnbracedUniform, true, 400, 14.83L},
        {SpanRow::UnbracedUniform, false, 40, 7.0L},
        {SpanRow::UnbracedUniform, false, 400, 17.03L},
        {SpanRow::EqualBraces, true, 40, 5.05L},
        {SpanRow::EqualBraces, false, 400, 14.0L},
        {SpanRow::MidBracePointMid, true, 40, 1.75L * 5.05L},
        {SpanRow::MidBracePointQuarter, true, 40, 1.14L * 5.05L},
        {SpanRow::MidBracePointQuarter, false, 40, 1.6L * 5.05L},
        {SpanRow::MidBraceUniform, true, 40, 1.14L * 5.05L},
        {SpanRow::MidBraceUniform, false, 40, 1.3L * 5.05L},
        // The smallest of the rows: a uniform load on the compressed flange up to α = 40,
        // the braced row at α = 400.
        {SpanRow::Lowest, false, 40, 4.8L},
        {SpanRow::Lowest, true, 400, 14.0L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.alpha));
        SCOPED_TRACE(static_cast<int>(c.row));
        EXPECT_NEAR(static_cast<double>(SpanPsi(c.row, c.onCompressed, c.alpha)), static_cast<double>(c.psi), 1e-6);
    }
    EXPECT_FALSE(SpanAlphaOutside(0.1L));
    EXPECT_FALSE(SpanAlphaOutside(400));
    EXPECT_TRUE(SpanAlphaOutside(0.0999L));
    EXPECT_TRUE(SpanAlphaOutside(400.001L));
}

TEST(StabilityTable, CantileverPsiAtTheEndsOfEveryInterval)
{
    const struct {
        CantileverRow row;
        bool onCompressed;
        long double alpha;
        std::optional<long double> psi;
    } cases[] = {
        {CantileverRow::EndPoint, false, 4, 1.64L},
        {CantileverRow::EndPoint, false, 28, 5.48L},
        {CantileverRow::EndPoint, false, 28.00001L, 5.4L},
        {CantileverRow::EndPoint, false, 100, 9.0L},
        {CantileverRow::EndPoint, false, 150, 9.0L},
        {CantileverRow::EndPoint, true, 4, 6.52L},
        {CantileverRow::EndPoint, true, 28, 8.44L},
        {CantileverRow::EndPoint, true, 100, 12.0L},
        {CantileverRow::Uniform, false, 4, 2.84L},
        {CantileverRow::Uniform, false, 100, 14.2L},
        {CantileverRow::Uniform, true, 50, std::nullopt},
        {CantileverRow::Lowest, true, 4, 1.64L},
        {CantileverRow::Lowest, false, 100, 9.0L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.alpha));
        SCOPED_TRACE(static_cast<int>(c.row));
        const std::optional<long double> psi = CantileverPsi(c.row, c.onCompressed, c.alpha);
        ASSERT_EQ(psi.has_value(), c.psi.has_value());
        if (psi) {
            EXPECT_NEAR(static_cast<double>(*psi), static_cast<double>(*c.psi), 1e-4);
        }
    }
    EXPECT_TRUE(CantileverAlphaOutside(3.99L));
    EXPECT_FALSE(CantileverAlphaOutside(4));
    EXPECT_FALSE(CantileverAlphaOutside(100));
}

// φb = φ1 up to 0,85; above, 0,68 + 0,21·φ1 (a step: 0,8501 gives 0,8585), never above 1.
TEST(StabilityTable, PhiBStepsAtOnePointEightFiveAndStopsAtOne)
{
    const struct {
        long double phi1, phiB;
    } cases[] = {{0.3L, 0.3L}, {0.85L, 0.85L}, {0.8501L, 0.858521L}, {1.5L, 0.995L}, {1.6L, 1}, {3, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(PhiB(c.phi1)), static_cast<double>(c.phiB), 1e-12) << static_cast<double>(c.phi1);
    // ГОСТ 8239 No. 30 over 6 m: 1,54·(16,74/337)·(6000/300)² = 30,5989.
    EXPECT_NEAR(static_cast<double>(AlphaOfRolledI(16.74L, 337, 6000, 300)), 30.5989, 1e-4);
}

// (71)–(73) at b/t = 15, b/h = 0,45: 0,605, 0,897, 0,6785; b/t below 15 counts as 15; the
// formulas hold for 1 ≤ h/b ≤ 6 and b/t ≤ 35 only.
TEST(StabilityTable, LimitFlangeSlendernessAndItsRange)
{
    const long double h = 150 / 0.45L;
    const struct {
        FlangeLimitForm form;
        long double b, t, h;
        std::optional<long double> limit;
    } cases[] = {
        {FlangeLimitForm::LoadOnCompressed, 150, 10, h, 0.605L},
        {FlangeLimitForm::LoadOnTension, 150, 10, h, 0.897L},
        {FlangeLimitForm::BetweenBraces, 150, 10, h, 0.6785L},
        {FlangeLimitForm::BetweenBraces, 150, 20, h, 0.6785L},
        {FlangeLimitForm::LoadOnCompressed, 100, 100 / 35.0L, 600, 0.35L + 0.0032L * 35 + (0.76L - 0.7L) / 6},
        {FlangeLimitForm::LoadOnCompressed, 100, 100 / 35.1L, 300, std::nullopt},
        {FlangeLimitForm::LoadOnCompressed, 100, 5, 601, std::nullopt},
        {FlangeLimitForm::LoadOnCompressed, 100, 5, 100, 0.35L + 0.0032L * 20 + (0.76L - 0.4L)},
        {FlangeLimitForm::LoadOnCompressed, 100, 5, 99, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.h));
        const std::optional<long double> limit = LimitFlangeSlenderness(c.form, c.b, c.t, c.h);
        ASSERT_EQ(limit.has_value(), c.limit.has_value());
        if (limit) {
            EXPECT_NEAR(static_cast<double>(*limit), static_cast<double>(*c.limit), 1e-9);
        }
    }
}

// The row taken when a segment's moment matches none is on the safe side even for a uniform
// moment, the case the table lacks and the classical worst: the elastic critical moment of a
// doubly symmetric I under a uniform moment, Mcr = (π/l)·√(E·Iy·G·It)·√(1 + π²·E·Iw/(G·It·l²))
// with Iw = Iy·h²/4 and G = E/2,6, as a stress Mcr/Wx = Mcr·h/(2·Ix), never lies below
// φ1·Ry = ψ·(Iy/Ix)·(h/l)²·E of that row, over the whole α range of the table.
TEST(StabilityTable, TheSafeSideRowStaysBelowTheUniformMomentCriticalStress)
{
    const long double pi = 3.14159265358979323846L;
    const long double E = 206000, G = E / 2.6L, h = 300, Iy = 337e4L, Ix = 7080e4L, l = 6000; // N, mm
    for (const long double alpha : {0.1L, 1.0L, 10.0L, 30.0L, 40.0L, 41.0L, 100.0L, 200.0L, 400.0L}) {
        SCOPED_TRACE(static_cast<double>(alpha));
        const long double It = alpha * Iy / (1.54L * (l / h) * (l / h));
        const long double Iw = Iy * h * h / 4;
        const long double Mcr =
            pi / l * std::sqrt(E * Iy * G * It) * std::sqrt(1 + pi * pi * E * Iw / (G * It * l * l));
        const long double classical = Mcr * h / (2 * Ix);
        const long double code = SpanPsi(SpanRow::Lowest, true, alpha) * (Iy / Ix) * (h / l) * (h / l) * E;
        EXPECT_LT(code, classical);
        EXPECT_GT(code, 0.6L * classical) << "and not far below it";
    }
}

// A physics bound on the unbraced rows: for rolled I-beams in the elastic range (φ1 ≤ 0,85)
// the code's φ1·Ry = ψ·(Iy/Ix)·(h/l)²·E lies between 0,8 and 1 of the classical critical
// stress Mcr·(h/2)/Ix of a simply held span, Mcr = C1·π²·E·Iy/l²·(√(Iw/Iy + l²·G·It/(π²·E·Iy) +
// (C2·zg)²) − C2·zg), zg = ±h/2 for a load on the top (compressed) or bottom flange. C1, C2 of
// the two published sets: 1,132/0,459 (uniform) and 1,365/0,553 (point at mid-span), seen to two
// digits in a public library; 1,127/0,454 and 1,348/0,630 of an NCCI table (from memory). Both
// must keep the bound. Profiles: ГОСТ 8239 No. 20, 40, 60 and ГОСТ 26020 30Б1, 60Б1 of the
// shipped catalogs (h mm; Ix, Iy, It cm⁴; Iw cm⁶); spans from 2h to 60h, G = E/2,6.
TEST(StabilityTable, UnbracedRowsStayWithinTheClassicalCriticalStress)
{
    const long double pi = 3.14159265358979323846L;
    const long double E = 206000, G = E / 2.6L, Ry = 240;
    const struct {
        const char* name;
        long double h, Ix, Iy, It, Iw;
    } profiles[] = {
        {"20", 200, 1840, 115, 6.551L, 10158},       {"40", 400, 19062, 667, 40.32L, 240380},
        {"60", 600, 76806, 1725, 136.4L, 1413767},  {"30Б1", 296, 6328, 390, 10.39L, 79474},
        {"60Б1", 593, 78760, 3154, 102.2L, 2581492},
    };
    const struct {
        long double uniformC1, uniformC2, pointC1, pointC2;
    } sets[] = {{1.132L, 0.459L, 1.365L, 0.553L}, {1.127L, 0.454L, 1.348L, 0.630L}};
    int elastic = 0;
    for (const auto& p : profiles) {
        const long double Ix = p.Ix * 1e4L, Iy = p.Iy * 1e4L, It = p.It * 1e4L, Iw = p.Iw * 1e6L; // mm
        for (const auto& c : sets)
            for (const int spans : {2, 3, 5, 8, 12, 16, 20, 30, 40, 60})
                for (const bool uniform : {true, false})
                    for (const bool top : {true, false}) {
                        const long double l = p.h * spans;
                        const long double alpha = AlphaOfRolledI(p.It, p.Iy, l, p.h);
                        const long double psi =
                            SpanPsi(uniform ? SpanRow::UnbracedUniform : SpanRow::UnbracedPoint, top, alpha);
                        const long double code = psi * (Iy / Ix) * (p.h / l) * (p.h / l) * E;
                        if (code / Ry > 0.85L)
                            continue; // φb is not φ1 there
                        const long double C1 = uniform ? c.uniformC1 : c.pointC1;
                        const long double C2zg = (uniform ? c.uniformC2 : c.pointC2) * (top ? p.h / 2 : -p.h / 2);
                        const long double Mcr = C1 * pi * pi * E * Iy / (l * l) *
                                                (std::sqrt(Iw / Iy + l * l * G * It / (pi * pi * E * Iy) + C2zg * C2zg) - C2zg);
                        const long double ratio = code / (Mcr * p.h / 2 / Ix);
                        SCOPED_TRACE(std::string(p.name) + " l = " + std::to_string(spans) + "h" +
                                     (uniform ? " uniform" : " point") + (top ? " top" : " bottom"));
                        EXPECT_GT(ratio, 0.8L);
                        EXPECT_LT(ratio, 1.0L);
                        ++elastic;
                    }
    }
    EXPECT_GT(elastic, 100) << "the bound was tried over the elastic range";
}

// A formula of the table file: "c0 + c1*a - c2*a^2", "k*sqrt(a)" or "k*psi1" (ψ1 of the
// braced row), with a = α.
long double Evaluate(std::string formula, long double a)
{
    if (const std::size_t eq = formula.find('='); eq != std::string::npos)
        formula = formula.substr(eq + 1);
    if (const std::size_t at = formula.find("*psi1"); at != std::string::npos)
        return std::stold(formula.substr(0, at)) * SpanPsi(SpanRow::EqualBraces, true, a);
    if (const std::size_t at = formula.find("*sqrt(a)"); at != std::string::npos)
        return std::stold(formula.substr(0, at)) * std::sqrt(a);
    long double sum = 0;
    std::istringstream terms(formula);
    std::string term;
    long double sign = 1;
    while (terms >> term) {
        if (term == "+" || term == "-") {
            sign = term == "+" ? 1 : -1;
            continue;
        }
        const long double factor = std::stold(term);
        const long double power = term.find("a^2") != std::string::npos ? a * a
                                  : term.find("*a") != std::string::npos ? a
                                                                         : 1;
        sum += sign * factor * power;
        sign = 1;
    }
    return sum;
}

std::vector<std::string> SplitCsv(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    for (const char c : line) {
        if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

// Every row of the sourced table, evaluated by its own formula at the ends and the middle of
// its α interval, is what the program takes for that row.
TEST(StabilityTable, EveryRowOfTheSourcedTableIsTheProgramsPsi)
{
    std::ifstream file(std::string(KOLVAR_CODE_TABLES) + "/phi_b.csv");
    ASSERT_TRUE(file) << "phi_b.csv";
    std::string line;
    std::getline(file, line);
    int rows = 0;
    while (std::getline(file, line)) {
        const std::vector<std::string> f = SplitCsv(line);
        ASSERT_GE(f.size(), 7u) << line;
        const std::string &table = f[0], &bracing = f[1], &load = f[2], &flange = f[3], &formula = f[6];
        if (table == "Zh.1-amended")
            continue; // not applied: one unverified source
        const long double from = std::stold(f[4]), to = std::stold(f[5]);
        const bool compressed = flange.find("compress") != std::string::npos;
        const bool cantilever = table == "Zh.2";
        for (const long double a : {from * (1 + 1e-12L), (from + to) / 2, to}) {
            SCOPED_TRACE(line + " at α = " + std::to_string(static_cast<double>(a)));
            std::optional<long double> psi;
            if (cantilever) {
                psi = CantileverPsi(load.find("uniform") != std::string::npos ? CantileverRow::Uniform
                                                                              : CantileverRow::EndPoint,
                                    compressed, a);
            } else if (bracing == "none") {
                psi = SpanPsi(load.find("uniform") != std::string::npos ? SpanRow::UnbracedUniform
                                                                        : SpanRow::UnbracedPoint,
                              compressed, a);
            } else if (bracing.find("two or more") != std::string::npos) {
                psi = SpanPsi(SpanRow::EqualBraces, compressed, a);
            } else {
                const SpanRow row = load.find("uniform") != std::string::npos   ? SpanRow::MidBraceUniform
                                    : load.find("quarter") != std::string::npos ? SpanRow::MidBracePointQuarter
                                                                                : SpanRow::MidBracePointMid;
                psi = SpanPsi(row, compressed || flange == "any", a);
            }
            ASSERT_TRUE(psi.has_value());
            EXPECT_NEAR(static_cast<double>(*psi), static_cast<double>(Evaluate(formula, a)), 1e-9);
        }
        ++rows;
    }
    EXPECT_EQ(rows, 20) << "every used row of the table file was read";
}

} // namespace
} // namespace kolvar::design
