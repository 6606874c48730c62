#include "design/section_report_lines.h"

#include "model/format.h"
#include "model/texts.h"

namespace kolvar::design {

std::vector<std::string> SectionGeometryLines(const model::TS& section, bool doubleSection,
                                              const std::string& fmt)
{
    using model::Txt;
    using model::GeometryColumn;
    std::string known;
    std::string unknown;
    const auto add = [&](const std::string& name, const std::optional<model::Fixed>& value,
                         const std::string& unit) {
        if (value)
            known += (known.empty() ? "" : ", ") +
                     model::Format(name + " = " + fmt + " " + unit, {value->ToReal()});
        else
            unknown += (unknown.empty() ? "" : ", ") + name;
    };
    const model::SectionGeometry& g = section.Geometry;
    add("h", g[GeometryColumn::H], "mm");
    add("b", g[GeometryColumn::B], "mm");
    add("tw", section.Tst, "mm");
    add("tf", g[GeometryColumn::Tf], "mm");
    add("A", g[GeometryColumn::A], "cm2");
    add("Iy", g[GeometryColumn::Iy], "cm4");
    add("It", g[GeometryColumn::It], "cm4");
    std::vector<std::string> lines{Txt(65764) + known};
    if (!unknown.empty())
        lines.push_back(model::Format(Txt(65765), {unknown}));
    if (doubleSection && !(g[GeometryColumn::Iy] && g[GeometryColumn::Wy] && g[GeometryColumn::Iry]))
        lines.push_back(Txt(65766));
    return lines;
}

} // namespace kolvar::design
