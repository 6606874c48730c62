#pragma once

#include "model/fixed_point.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kolvar::model {

// The section numbers beyond the five of every catalog, in the order in which catalog files
// and task files list them.
enum class GeometryColumn : std::size_t {
    H,   // height, mm
    B,   // flange width, mm
    Tf,  // flange thickness (the mean one of a sloped flange), mm
    R,   // root radius, mm
    A,   // area, cm²
    Iy,  // moment of inertia about the minor axis, cm⁴
    Wy,  // section modulus about the minor axis, cm³
    Iry, // radius of gyration about the minor axis, cm
    Irx, // radius of gyration about the major axis, cm
    It,  // St Venant torsion constant, cm⁴
    Iw,  // warping constant, cm⁶
};
inline constexpr std::size_t kGeometryColumnCount = 11;

struct GeometryColumnInfo {
    std::string_view FileHeader; // the column's title in a catalog file, e.g. "h,mm"
    std::string_view TableHeader; // the column of the reference tables, e.g. "h_mm"
    std::string_view Key;         // the short name of reports and JSON, e.g. "h"
    std::string_view Unit;        // "mm", "cm2", "cm4", ...
};
const GeometryColumnInfo& ColumnInfo(GeometryColumn column);
GeometryColumn GeometryColumnAt(std::size_t index);
// The column whose catalog-file title is `header`; none for a title we do not know.
std::optional<GeometryColumn> ColumnOfFileHeader(std::string_view header);

// The whole geometry of a section beyond the five numbers; a number is absent where the
// catalog or the user gave none, and is then "no data", never a guess.
struct SectionGeometry {
    std::array<std::optional<Fixed>, kGeometryColumnCount> Values{};

    const std::optional<Fixed>& operator[](GeometryColumn c) const
    {
        return Values[static_cast<std::size_t>(c)];
    }
    std::optional<Fixed>& operator[](GeometryColumn c) { return Values[static_cast<std::size_t>(c)]; }
    bool Empty() const;
    bool operator==(const SectionGeometry&) const = default;
};

// Two equal profiles side by side: A, It and Iw double; h, b, tf, R and ix stay; Iy, Wy and
// iy depend on how the pair is joined and become unknown. Halving undoes the doubling of A,
// It and Iw; the pair's minor-axis numbers stay unknown, since they belong to no one profile.
SectionGeometry PairGeometry(SectionGeometry geometry);
SectionGeometry SingleOfPairGeometry(SectionGeometry geometry);

} // namespace kolvar::model
