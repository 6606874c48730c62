#include "export/check_tables.h"

#include "model/format.h"
#include "model/texts.h"

#include <algorithm>

namespace kolvar::exports {

namespace {

using model::Format;
using model::Txt;

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t CharacterCount(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

ExportTable ChecksOf(const session::Session& session)
{
    const design::DesignResult& design = session.Design;
    const model::DisplayUnits& units = session.Document.Units;
    ExportTable table;
    table.Title = Txt(65816) + (session.Document.Section.Name.empty() ? "" : ": " + session.Document.Section.Name);
    table.Header = {Txt(65809), Txt(65789), Txt(65810), Txt(65811), "η", "x, " + units.LengthUnit.Name};
    for (const design::Check& check : design.Checks) {
        const bool evaluated = check.Status == design::CheckStatus::Evaluated;
        if (!evaluated) {
            table.Rows.push_back({Txt(check.Title), check.Clause,
                                  Txt(check.Status == design::CheckStatus::NoData ? 65790 : 65791) + check.Reason, "",
                                  "", ""});
            continue;
        }
        table.Rows.push_back({Txt(check.Title), check.Clause, design::CheckValueText(check, check.Demand),
                              design::CheckValueText(check, check.Capacity), Format("%1.2f", {check.Ratio()}),
                              check.X ? model::MMToStr(*check.X, units) : "-"});
    }
    table.Marked = design.Governing;
    return table;
}

ExportTable TrailOf(const design::SelectionTrail& trail)
{
    ExportTable table;
    table.Title = Format(Txt(65793), {trail.Catalog, Txt(trail.FileOrder ? 65795 : 65794)});
    table.Header = {Txt(65804), Txt(65805)};
    const auto checked = std::find_if(trail.Candidates.begin(), trail.Candidates.end(),
                                      [](const design::TrailCandidate& c) { return c.Status == design::TrailStatus::Checked; });
    const std::size_t checkCount = checked == trail.Candidates.end() ? 0 : checked->Design.Checks.size();
    table.ShortHeader = table.Header;
    for (std::size_t i = 0; i < checkCount; ++i) {
        const std::string title = Txt(checked->Design.Checks[i].Title);
        const std::string shortTitle = "η" + std::to_string(i + 1);
        table.Header.push_back("η: " + title);
        table.ShortHeader.push_back(shortTitle);
        table.Legend += (i ? ", " : "") + shortTitle + " - " + title;
    }
    for (const int title : {65806, 65807}) {
        table.Header.push_back(Txt(title));
        table.ShortHeader.push_back(Txt(title));
    }
    for (std::size_t k = 0; k < trail.Candidates.size(); ++k) {
        const design::TrailCandidate& c = trail.Candidates[k];
        std::vector<std::string> row = {c.Name, Format("%1.2f", {c.Mass})};
        const bool isChecked = c.Status == design::TrailStatus::Checked;
        for (std::size_t i = 0; i < checkCount; ++i) {
            const design::Check* check = isChecked && i < c.Design.Checks.size() ? &c.Design.Checks[i] : nullptr;
            row.push_back(check ? design::TrailRatioText(*check) : "-");
        }
        const design::Check* governing = isChecked ? c.Design.GoverningCheck() : nullptr;
        row.push_back(governing ? Txt(governing->Title) : "-");
        row.push_back(design::TrailOutcomeText(c) + (trail.Chosen == k ? " - " + Txt(65799) : ""));
        table.Rows.push_back(std::move(row));
    }
    table.Marked = trail.Chosen;
    return table;
}

} // namespace

std::vector<ExportTable> CheckTables(const session::Session& session)
{
    std::vector<ExportTable> tables;
    if (!session.Design.Checks.empty())
        tables.push_back(ChecksOf(session));
    if (session.Trail)
        tables.push_back(TrailOf(*session.Trail));
    return tables;
}

std::vector<std::string> AlignedLines(const ExportTable& table)
{
    const std::vector<std::string>& header = table.ShortHeader.empty() ? table.Header : table.ShortHeader;
    std::vector<std::size_t> widths(header.size(), 0);
    const auto measure = [&widths](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], CharacterCount(row[i]));
    };
    measure(header);
    for (const auto& row : table.Rows)
        measure(row);
    const auto line = [&widths](const std::vector<std::string>& row) {
        std::string text;
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
            text += row[i];
            if (i + 1 < row.size())
                text += std::string(widths[i] - CharacterCount(row[i]) + 2, ' ');
        }
        return text;
    };
    std::vector<std::string> lines = {table.Title};
    if (!table.Legend.empty())
        lines.push_back(table.Legend);
    lines.push_back(line(header));
    for (std::size_t i = 0; i < table.Rows.size(); ++i)
        lines.push_back(line(table.Rows[i]) + (table.Marked == i ? " <" : ""));
    return lines;
}

} // namespace kolvar::exports
