/*
 * Turns the task settings that follow the section lines into "key=value" lines, and reads such
 * lines back one at a time. NamedLines builds every line from the document and the
 * TaskFileSettings. ReadNamedLine splits one line at its first "=" and stores the value in the
 * document or the settings by its key. A key it does not know goes into OtherNamedLines, which
 * NamedLines writes back last, so such lines survive a read and a save. ReadTask reads the load
 * rows first and clears the groups before passing on the named lines, which the "Group<k>" and
 * "LoadGroups" checks depend on.
 */
#include "storage/task_named_lines.h"

#include "model/error.h"
#include "model/format.h"
#include "model/load_groups.h"
#include "model/number_text.h"
#include "model/texts.h"

#include <algorithm>
#include <cmath>

namespace kolvar::storage {

namespace {

using model::Txt;

// Numbers of the named lines carry "." whatever separator the program shows.
std::string PointNumber(long double value)
{
    // FormatGeneral may print the program's decimal comma; swapping it gives "1,5" → "1.5", which
    // the '.'-based parsers below expect.
    std::string text = model::FormatGeneral(value);
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

// One field per geometry column, joined by ';'; an absent value leaves its field empty, so {12.5,
// none, 3} becomes "12.5;;3".
std::string GeometryValue(const model::SectionGeometry& geometry)
{
    std::string text;
    for (std::size_t i = 0; i < geometry.Values.size(); ++i) {
        if (i > 0)
            text += ';';
        if (geometry.Values[i])
            text += PointNumber(geometry.Values[i]->ToReal());
    }
    return text;
}

// The "start <= value.size()" bound lets a trailing empty field be seen. A shorter line leaves the
// remaining columns absent, and an empty field keeps its column absent.
model::SectionGeometry GeometryOf(const std::string& value)
{
    model::SectionGeometry geometry;
    std::size_t start = 0;
    // Columns a later version appends are not ours to read.
    for (std::size_t i = 0; i < model::kGeometryColumnCount && start <= value.size(); ++i) {
        const std::size_t end = std::min(value.find(';', start), value.size());
        const std::string field = value.substr(start, end - start);
        start = end + 1;
        if (field.empty())
            continue;
        const auto number = model::ParseFixed(field, '.');
        // A negative dimension is refused like text that is not a number.
        if (!number || number->Raw() < 0)
            throw Error(model::NotANumberMessage(field));
        geometry.Values[i] = *number;
    }
    return geometry;
}

// Braces with an empty list are written as "none", the same as no restraint, so they read back as
// the default kind.
std::string RestraintValue(const model::FlangeRestraint& restraint)
{
    if (restraint.Kind == model::FlangeRestraintKind::Deck)
        return "deck";
    if (restraint.Kind != model::FlangeRestraintKind::Braces || restraint.Braces.empty())
        return "none";
    std::string text;
    for (const int x : restraint.Braces)
        text += (text.empty() ? "" : ",") + std::to_string(x);
    return text;
}

// "none", "deck" or whole-millimetre coordinates joined by commas, kept in ascending order.
model::FlangeRestraint RestraintOf(const std::string& key, const std::string& value)
{
    model::FlangeRestraint restraint;
    if (value == "none")
        return restraint;
    if (value == "deck") {
        restraint.Kind = model::FlangeRestraintKind::Deck;
        return restraint;
    }
    restraint.Kind = model::FlangeRestraintKind::Braces;
    std::size_t start = 0;
    while (start <= value.size()) {
        const std::size_t end = std::min(value.find(',', start), value.size());
        const std::string field = value.substr(start, end - start);
        start = end + 1;
        // At most nine digits, so std::stoi cannot overflow. An empty field, as in "1500,,3000" or
        // a trailing comma, is refused, and so are a sign and spaces.
        const bool digits = !field.empty() && field.size() <= 9 &&
                            std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits)
            throw Error(model::Format(Txt(65875), {key, value}));
        restraint.Braces.push_back(std::stoi(field));
    }
    // Sorting and then erasing duplicates makes "3000,1500,3000" into {1500, 3000}.
    std::sort(restraint.Braces.begin(), restraint.Braces.end());
    restraint.Braces.erase(std::unique(restraint.Braces.begin(), restraint.Braces.end()), restraint.Braces.end());
    return restraint;
}

// Only letters, digits, '_', '.' and '-'. A line whose part before "=" holds anything else is
// refused rather than kept as an unknown line.
bool IsKey(const std::string& key)
{
    if (key.empty())
        return false;
    for (const char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '.' || c == '-'))
            return false;
    return true;
}

// "<name>;<permanent|live>;<γf>;<long-term fraction>;<patterned 0|1>"; the name may hold
// no ";", so the fields are found from the right.
std::string GroupValue(const model::LoadGroup& group)
{
    return group.Name + ";" + (group.Live ? "live" : "permanent") + ";" + PointNumber(group.Gf.ToReal()) + ";" +
           PointNumber(group.LongTerm.ToReal()) + ";" + (group.Patterned ? "1" : "0");
}

model::LoadGroup GroupOf(const std::string& line, const std::string& value)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = value.find(';', start);
        fields.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Every fault of a group line is reported with the whole line.
    const auto bad = [&line] { return Error(model::Format(Txt(65887), {line})); };
    // Exactly five ';' fields. The kind word and the patterned flag must match exactly, while γf
    // and the long-term fraction are only checked to be '.'-numbers.
    if (fields.size() != 5 || (fields[1] != "permanent" && fields[1] != "live") ||
        (fields[4] != "0" && fields[4] != "1"))
        throw bad();
    const auto gf = model::ParseFixed(fields[2], '.');
    const auto longTerm = model::ParseFixed(fields[3], '.');
    if (!gf || !longTerm)
        throw bad();
    return {fields[0], fields[1] == "live", *gf, *longTerm, fields[4] == "1"};
}

// "Group<k>": k, or 0 for another key.
int GroupKeyNumber(const std::string& key)
{
    // "Group" followed by one to four digits. "Group0" gives 0, so it is kept as an unknown line
    // and is not read as a group.
    if (key.size() < 6 || key.compare(0, 5, "Group") != 0 || key.size() > 9)
        return 0;
    int k = 0;
    for (std::size_t i = 5; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9')
            return 0;
        k = k * 10 + (key[i] - '0');
    }
    return k;
}

} // namespace

std::vector<std::string> NamedLines(const model::TaskDocument& document, const TaskFileSettings& settings)
{
    std::vector<std::string> lines;
    // Steel, UserRy, Catalog and Profile are written only when the settings hold them. RyBy, Code,
    // Plastic, Deflection and SectionGeometry are always written.
    if (settings.Steel)
        lines.push_back("Steel=" + *settings.Steel);
    if (settings.UserRy)
        lines.push_back("UserRy=" + PointNumber(*settings.UserRy));
    lines.push_back("RyBy=" + model::RyThicknessWord(document.RyBy));
    lines.push_back("Code=" + model::DesignCodeWord(document.Code));
    lines.push_back(std::string("Plastic=") + (document.Plastic ? "1" : "0"));
    lines.push_back("Deflection=" + model::DeflectionRuleWord(document.DeflectionRule));
    if (settings.Catalog)
        lines.push_back("Catalog=" + *settings.Catalog);
    if (settings.Profile)
        lines.push_back("Profile=" + *settings.Profile);
    lines.push_back("SectionGeometry=" + GeometryValue(document.Section.Geometry));
    // The stability input only where it differs from what a file without it means.
    const model::StabilityInput& stability = document.Stability;
    // A default stability input writes no lines at all. Reading then leaves the document's
    // stability input as it was.
    if (stability != model::StabilityInput{}) {
        lines.push_back(std::string("Stability=") + (stability.Check ? "1" : "0"));
        lines.push_back("BracingTop=" + RestraintValue(stability.Top));
        lines.push_back("BracingBottom=" + RestraintValue(stability.Bottom));
        lines.push_back(std::string("LoadLevel=") + (stability.Level == model::LoadLevel::Top ? "top" : "bottom"));
    }
    // Groups are numbered from 1 in the order EffectiveGroups returns them. LoadGroups then gives
    // each load row's group in row order, e.g. "1,1,2" for three rows.
    if (model::HasLoadGroups(document)) {
        const std::vector<model::LoadGroup> groups = model::EffectiveGroups(document);
        for (std::size_t k = 0; k < groups.size(); ++k)
            lines.push_back("Group" + std::to_string(k + 1) + "=" + GroupValue(groups[k]));
        std::string rows;
        for (const model::LoadRow& row : document.LoadRows)
            rows += (rows.empty() ? "" : ",") + std::to_string(row.Group);
        lines.push_back("LoadGroups=" + rows);
    }
    // Unknown lines go last, in the order they were read.
    for (const model::NamedLine& kept : document.OtherNamedLines)
        lines.push_back(kept.Key + "=" + kept.Value);
    return lines;
}

void ReadNamedLine(const std::string& line, model::TaskDocument& document, TaskFileSettings& settings)
{
    // Only the first "=" splits the line, so a value may itself hold "=". A line without "=" takes
    // the whole line as its key and is refused.
    const std::size_t eq = line.find('=');
    const std::string key = line.substr(0, eq);
    if (eq == std::string::npos || !IsKey(key))
        throw Error(model::Format(Txt(65769), {line}));
    const std::string value = line.substr(eq + 1);
    if (key == "Steel") {
        settings.Steel = value;
    } else if (key == "UserRy") {
        // A non-finite value such as "inf" is refused, as is a value written with a comma.
        const auto number = model::ParseReal(value, '.');
        if (!number || !std::isfinite(*number))
            throw Error(model::NotANumberMessage(value));
        settings.UserRy = *number;
    } else if (key == "RyBy") {
        const auto rule = model::RyThicknessOfWord(value);
        if (!rule)
            throw Error(model::Format(Txt(65768), {value}));
        document.RyBy = *rule;
    } else if (key == "Code") {
        const auto code = model::DesignCodeOfWord(value);
        if (!code)
            throw Error(model::Format(Txt(65838), {value}));
        document.Code = *code;
    } else if (key == "Plastic") {
        if (value != "0" && value != "1")
            throw Error(model::Format(Txt(65839), {value}));
        document.Plastic = value == "1";
    } else if (key == "Deflection") {
        const auto rule = model::DeflectionRuleOfWord(value);
        if (!rule)
            throw Error(model::Format(Txt(65840), {value}));
        document.DeflectionRule = *rule;
    } else if (key == "Catalog") {
        settings.Catalog = value;
    } else if (key == "Profile") {
        settings.Profile = value;
    } else if (key == "SectionGeometry") {
        // HasSectionGeometry records that the line was present, even when all its fields were
        // empty.
        document.Section.Geometry = GeometryOf(value);
        settings.HasSectionGeometry = true;
    } else if (key == "Stability") {
        if (value != "0" && value != "1")
            throw Error(model::Format(Txt(65875), {key, value}));
        document.Stability.Check = value == "1";
    } else if (key == "BracingTop" || key == "BracingBottom") {
        (key == "BracingTop" ? document.Stability.Top : document.Stability.Bottom) = RestraintOf(key, value);
    } else if (key == "LoadLevel") {
        if (value != "top" && value != "bottom")
            throw Error(model::Format(Txt(65875), {key, value}));
        document.Stability.Level = value == "top" ? model::LoadLevel::Top : model::LoadLevel::Bottom;
    } else if (const int k = GroupKeyNumber(key); k > 0) {
        // Written in order from 1; any other order is a damaged file.
        if (k != static_cast<int>(document.Groups.size()) + 1)
            throw Error(model::Format(Txt(65887), {line}));
        document.Groups.push_back(GroupOf(line, value));
    } else if (key == "LoadGroups") {
        std::vector<int> numbers;
        std::size_t start = 0;
        // An empty value gives no numbers, which is accepted only for a task with no load rows.
        // Each field must be a whole number from 1 to 1000, so "1.5" or "0" throws.
        while (!value.empty() && start <= value.size()) {
            const std::size_t end = std::min(value.find(',', start), value.size());
            const auto number = model::ParseReal(value.substr(start, end - start), '.');
            if (!number || *number != std::floor(*number) || *number < 1 || *number > 1000)
                throw Error(model::Format(Txt(65887), {line}));
            numbers.push_back(static_cast<int>(*number));
            start = end + 1;
        }
        // One number per load row already read. ReadTask afterwards checks the groups as a whole
        // with LoadGroupsFault.
        if (numbers.size() != document.LoadRows.size())
            throw Error(model::Format(Txt(65887), {line}));
        for (std::size_t i = 0; i < numbers.size(); ++i)
            document.LoadRows[i].Group = numbers[i];
    } else {
        // An unknown key, "Group0" among them, is kept with its value unchanged for NamedLines to
        // write back.
        document.OtherNamedLines.push_back({key, value});
    }
}

} // namespace kolvar::storage
