// Builds the shipped ".srt" catalogs from the reference tables at build time:
//   srt-build <manifest.csv> <tables folder> <output folder>
// Each manifest row names a table, the catalog's Russian and English names and the file to
// write. Profiles are written by ascending mass, ties in table order, because the section
// selection takes the first passing profile and so finds the lightest one.

#include "design/catalog_file.h"
#include "model/number_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kolvar::design::CatalogFile;
using Record = std::vector<std::string>;

// Record numbers count from 1, and the header row is record 1.
[[noreturn]] void Fail(const std::filesystem::path& file, std::size_t record, const std::string& why)
{
    throw std::runtime_error(file.string() + ": record " + std::to_string(record) + ": " + why);
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file also throws here, because inserting no characters sets failbit on the output
    // stream.
    if (!(in && text << in.rdbuf()))
        throw std::runtime_error(file.string() + ": cannot be read");
    return text.str();
}

// RFC 4180: fields split at ",", a quoted field may hold "," and line breaks and writes a
// quote as "". Records end at CR LF or LF; blank lines are dropped.
std::vector<Record> ParseCsv(const std::filesystem::path& file)
{
    const std::string content = ReadText(file);
    std::string_view text = content;
    // A leading UTF-8 byte order mark is skipped.
    std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom))
        text.remove_prefix(bom.size());

    std::vector<Record> records;
    Record record;
    std::string field;
    bool inQuotes = false;
    bool wasQuoted = false;
    const auto endField = [&] {
        record.push_back(std::move(field));
        // The field is cleared after the move so the next field starts empty, whatever state the
        // move left it in.
        field.clear();
        wasQuoted = false;
    };
    const auto endRecord = [&] {
        // A record is dropped only when nothing was ended and the last field is empty and
        // unquoted, so a line holding "" gives one empty field and "," gives two.
        const bool blank = record.empty() && field.empty() && !wasQuoted;
        endField();
        if (!blank)
            records.push_back(std::move(record));
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                inQuotes = false;
        } else if (c == '"' && field.empty() && !wasQuoted) {
            inQuotes = wasQuoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            i += c == '\r';
            endRecord();
        } else if (wasQuoted) {
            // The number counts the records kept so far, so after dropped blank lines it can
            // differ from the line number.
            Fail(file, records.size() + 1, "text after a closing quote");
        } else {
            field += c;
        }
    }
    if (inQuotes)
        Fail(file, records.size() + 1, "a quote is not closed");
    // Ends a last line that has no line break; after a final break the pending record is blank and
    // dropped.
    endRecord();
    return records;
}

// The records after the header row, each with as many fields as the header.
std::vector<Record> Rows(const std::filesystem::path& file, Record& header)
{
    std::vector<Record> records = ParseCsv(file);
    if (records.empty())
        Fail(file, 1, "no header row");
    header = records.front();
    // The data rows are reported as i + 1 because the header is record 1.
    for (std::size_t i = 1; i < records.size(); ++i)
        if (records[i].size() != header.size())
            Fail(file, i + 1, "expected " + std::to_string(header.size()) + " fields");
    records.erase(records.begin());
    return records;
}

std::vector<Record> Rows(const std::filesystem::path& file, const Record& expected)
{
    Record header;
    std::vector<Record> records = Rows(file, header);
    // This overload requires the header to match exactly, names and order both.
    if (header != expected)
        Fail(file, 1, "unexpected header row");
    return records;
}

// Where each table column goes: one of the five numbers, a geometry column, or nowhere (the
// toe radius, which no check uses).
struct ColumnTarget {
    // Index into Q, Jx, Wx, Sx, Tst in the order of ReadTable's five array; -1 means none.
    int Five = -1;
    std::optional<kolvar::model::GeometryColumn> Geometry;
};

std::vector<ColumnTarget> Targets(const std::filesystem::path& table, const Record& header)
{
    const Record five{"name", "q_kg_m", "Jx_cm4", "Wx_cm3", "Sx_cm3", "tw_mm"};
    if (header.size() < five.size() || !std::equal(five.begin(), five.end(), header.begin()))
        Fail(table, 1, "the header must start with " + std::to_string(five.size()) + " columns: name,q_kg_m,...");
    std::vector<ColumnTarget> targets(header.size());
    // Column 0 is the name and gets no target; columns 1 to 5 map to five numbers 0 to 4.
    for (std::size_t column = 1; column < five.size(); ++column)
        targets[column].Five = static_cast<int>(column - 1);
    for (std::size_t column = five.size(); column < header.size(); ++column) {
        if (header[column] == "r_mm")
            continue;
        // A column is matched against each geometry column's TableHeader, and columns past the
        // first six must match one (r_mm excepted).
        for (std::size_t g = 0; g < kolvar::model::kGeometryColumnCount; ++g)
            if (kolvar::model::ColumnInfo(kolvar::model::GeometryColumnAt(g)).TableHeader == header[column])
                targets[column].Geometry = kolvar::model::GeometryColumnAt(g);
        if (!targets[column].Geometry)
            Fail(table, 1, "unknown column \"" + header[column] + "\"");
    }
    return targets;
}

CatalogFile ReadTable(const std::filesystem::path& table, std::string nameRu, std::string nameEn)
{
    Record header;
    const std::vector<Record> rows = Rows(table, header);
    const std::vector<ColumnTarget> targets = Targets(table, header);
    CatalogFile catalog{std::move(nameRu), std::move(nameEn), {}};
    // Starts at the header's number and is raised before each row, so the first data row is
    // reported as record 2.
    std::size_t record = 1;
    for (const Record& row : rows) {
        ++record;
        if (row[0].empty())
            Fail(table, record, "empty profile name");
        kolvar::model::TS profile;
        profile.Name = row[0];
        kolvar::model::Fixed* const five[] = {&profile.Q, &profile.Jx, &profile.Wx, &profile.Sx,
                                              &profile.Tst};
        for (std::size_t column = 1; column < row.size(); ++column) {
            const ColumnTarget& target = targets[column];
            if (target.Five < 0 && !target.Geometry)
                continue;
            // Only geometry cells may be empty, and they leave that geometry value unset; an empty
            // cell in the five columns still goes to ParseFixed.
            if (target.Geometry && row[column].empty())
                continue; // not known for this profile
            const auto value = kolvar::model::ParseFixed(row[column], '.');
            // The decimal separator is '.', and negative values are rejected along with text that
            // does not parse.
            if (!value || value->Raw() < 0)
                Fail(table, record, header[column] + " is not a number: \"" + row[column] + "\"");
            if (target.Five >= 0)
                *five[target.Five] = *value;
            else
                profile.Geometry[*target.Geometry] = *value;
        }
        catalog.Profiles.push_back(std::move(profile));
    }
    // Ordered by Fixed's < on mass; stable_sort keeps the table order for equal masses.
    std::stable_sort(catalog.Profiles.begin(), catalog.Profiles.end(),
                     [](const auto& a, const auto& b) { return a.Q < b.Q; });
    return catalog;
}

void Build(const std::filesystem::path& manifest, const std::filesystem::path& tables,
           const std::filesystem::path& output)
{
    // Creates the output folder and any missing parents; an existing folder is fine.
    std::filesystem::create_directories(output);
    std::size_t record = 1;
    for (Record& row : Rows(manifest, {"table", "name_ru", "name_en", "srt"})) {
        ++record;
        const std::filesystem::path target = row[3];
        // Only a bare name is accepted: "b.srt" passes, but "a/b.srt", "b.txt" and an empty cell
        // fail.
        if (target.empty() || target.has_parent_path() || target.extension() != ".srt")
            Fail(manifest, record, "the output must be a bare \".srt\" file name");
        // The table path is taken relative to the tables folder. The names are moved out, but
        // row[0] stays valid for the message below.
        const CatalogFile catalog = ReadTable(tables / row[0], std::move(row[1]), std::move(row[2]));
        // Checked before writing, so an empty table writes no file, though catalogs from earlier
        // rows are already written.
        if (catalog.Profiles.empty())
            Fail(manifest, record, row[0] + " lists no profiles");
        kolvar::design::WriteCatalogFileTo(output / target, catalog);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means a usage error and 1 means a failed build.
    if (argc != 4) {
        std::cerr << "usage: srt-build <manifest.csv> <tables folder> <output folder>\n";
        return 2;
    }
    try {
        Build(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "srt-build: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
