/*
 * Maps each geometry column to its titles and unit through a table indexed by the enum's value,
 * finds a column by its catalog-file title, and turns the geometry of one profile into that of a
 * pair and back. Both pair conversions go through one helper that scales A, It and Iw by a factor
 * and clears Iy, Wy and iy.
 */
#include "model/section_geometry.h"

namespace kolvar::model {

namespace {

// Rows must follow the GeometryColumn order exactly, since ColumnInfo and GeometryColumnAt index
// this array by the enum's value; a reordered row would give a column another column's titles.
constexpr std::array<GeometryColumnInfo, kGeometryColumnCount> kColumns = {{
    {"h,mm", "h_mm", "h", "mm"},
    {"b,mm", "b_mm", "b", "mm"},
    {"tf,mm", "tf_mm", "tf", "mm"},
    {"R,mm", "R_mm", "R", "mm"},
    {"A,cm2", "A_cm2", "A", "cm2"},
    {"Iy,cm4", "Iy_cm4", "Iy", "cm4"},
    {"Wy,cm3", "Wy_cm3", "Wy", "cm3"},
    {"iy,cm", "iy_cm", "iy", "cm"},
    {"ix,cm", "ix_cm", "ix", "cm"},
    {"It,cm4", "It_cm4", "It", "cm4"},
    {"Iw,cm6", "Iw_cm6", "Iw", "cm6"},
}};

constexpr GeometryColumn kDoubled[] = {GeometryColumn::A, GeometryColumn::It, GeometryColumn::Iw};
constexpr GeometryColumn kOfThePair[] = {GeometryColumn::Iy, GeometryColumn::Wy, GeometryColumn::Iry};

SectionGeometry Scaled(SectionGeometry geometry, long double factor)
{
    for (const GeometryColumn c : kDoubled)
        if (geometry[c])
            geometry[c] = geometry[c]->Scaled(factor);
    // Cleared for both factors, so halving a pair never brings back minor-axis values.
    for (const GeometryColumn c : kOfThePair)
        geometry[c].reset();
    return geometry;
}

} // namespace

const GeometryColumnInfo& ColumnInfo(GeometryColumn column)
{
    return kColumns[static_cast<std::size_t>(column)];
}

// The index must be below kGeometryColumnCount; the cast does not check it.
GeometryColumn GeometryColumnAt(std::size_t index) { return static_cast<GeometryColumn>(index); }

std::optional<GeometryColumn> ColumnOfFileHeader(std::string_view header)
{
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        if (kColumns[i].FileHeader == header)
            return GeometryColumnAt(i);
    return std::nullopt;
}

bool SectionGeometry::Empty() const
{
    for (const std::optional<Fixed>& value : Values)
        if (value)
            return false;
    return true;
}

SectionGeometry PairGeometry(SectionGeometry geometry) { return Scaled(std::move(geometry), 2); }

SectionGeometry SingleOfPairGeometry(SectionGeometry geometry)
{
    return Scaled(std::move(geometry), 0.5L);
}

} // namespace kolvar::model
