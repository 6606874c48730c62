#include "storage/task_file.h"

#include "editing/geometry.h"
#include "model/texts.h"
#include "model/codepage.h"
#include "model/error.h"
#include "model/file_io.h"
#include "model/format.h"
#include "model/limits.h"
#include "model/load_groups.h"
#include "model/number_text.h"
#include "model/text_lines.h"
#include "model/units.h"
#include "model/utf8.h"
#include "storage/comma_text.h"
#include "state/messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace kolvar::storage {

namespace {

using model::Txt;
using model::Format;

const std::string CRLF = "\r\n";

// A text written on a line of its own must not break the line structure.
const std::string& OneLine(const std::string& text)
{
    if (text.find_first_of("\r\n") != std::string::npos)
        throw Error(model::Format(Txt(65682), {text}));
    return text;
}

std::string FormatGeneralFixed(model::Fixed value) { return model::FormatGeneral(value.ToReal()); }

// The file's lines; a missing one is the reader's error.
class LineReader {
public:
    explicit LineReader(std::string text) : text_(std::move(text)) {}

    // The number of the line read last, 1 for the first.
    int LineNumber() const { return line_; }

    // True when no line is left: the last one has been read, with or without its line end.
    bool AtEnd() const { return pos_ >= text_.size(); }

    std::string Next()
    {
        ++line_;
        if (pos_ > text_.size())
            throw Error(Txt(65308));
        const std::size_t end = text_.find('\n', pos_);
        std::string line = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
        pos_ = end == std::string::npos ? text_.size() + 1 : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (end == std::string::npos && line.empty())
            throw Error(Txt(65308));
        return line;
    }

    // A whole number at the start of the next line; the rest of the line is skipped.
    int NextInteger()
    {
        const std::string line = Next();
        std::size_t p = 0;
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
            ++p;
        if (p < line.size() && line[p] == '+')
            ++p;
        int value = 0;
        const char* const last = line.data() + line.size();
        auto [end, ec] = std::from_chars(line.data() + p, last, value);
        if (ec != std::errc() || end == line.data() + p)
            throw Error(Format(Txt(65309), {line}));
        // A fraction or letters after the number are no part of a whole number.
        while (end != last && (*end == ' ' || *end == '\t'))
            ++end;
        if (end != last)
            throw Error(Format(Txt(65309), {line}));
        return value;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

// A list coordinate of the file re-written as the list writes it.
std::string CoordinateItem(const std::string& text, const model::DisplayUnits& units)
{
    return model::MMToStr(model::CurrToMM(model::TextToFixed(text), units), units);
}

// A unit name of a file must be one the program offers: any other would be printed as it
// stands and converted with the factor 1.
std::string OfferedUnit(std::string name, bool (*offered)(std::string_view))
{
    if (!offered(name))
        throw Error(Format(Txt(65743), {name}));
    return name;
}

int FixingIndex(int index)
{
    if (index < 0 || index > 2)
        throw Error("fixing out of range: " + std::to_string(index));
    return index;
}

// True when the bytes are strict UTF-8 with at least one character beyond ASCII: cp1251
// Cyrillic practically never forms such sequences.
bool LooksLikeUtf8(std::string_view bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    return !ascii && model::IsValidUtf8(bytes);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text of a task file: our own files are cp1251, but one edited and saved as UTF-8 (with
// or without a byte-order mark) is read as what it is rather than as garbled Cyrillic. A file
// with the mark must be UTF-8 throughout (the caller has checked it).
std::string TaskText(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark))
        return std::string(bytes.substr(kByteOrderMark.size()));
    if (LooksLikeUtf8(bytes))
        return std::string(bytes);
    return model::Cp1251ToUtf8(std::string(bytes));
}

// The line of a file with a byte-order mark that is no UTF-8, 1 for the first; 0 when the
// file has no mark or is UTF-8 throughout.
int BadUtf8Line(std::string_view bytes)
{
    if (!bytes.starts_with(kByteOrderMark))
        return 0;
    const std::size_t valid = model::ValidUtf8Prefix(bytes);
    if (valid == bytes.size())
        return 0;
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(valid), '\n'));
}

// A coordinate text of the file in whole mm; beyond the integer range it is an error.
int Millimetres(const std::string& text, const model::DisplayUnits& units)
{
    return model::CurrToMM(model::TextToFixed(text), units);
}

long double LoadValue(std::string_view text)
{
    const long double value = model::TextToReal(text);
    if (!std::isfinite(value))
        throw Error(Txt(65108));
    return value;
}

// What the editor would refuse is refused on reading too, with the editor's words: a file
// must not bring a girder that the window could never have made.
void CheckGirder(const model::TaskDocument& doc)
{
    const model::DisplayUnits& units = doc.Units;
    if (std::string error = editing::CheckLength(doc.L, units); !error.empty())
        throw Error(error);
    if (doc.E <= 0)
        throw Error("E = " + std::to_string(doc.E) + " " + Txt(65045));
    if (doc.Progib <= 0)
        throw Error("L / " + std::to_string(doc.Progib) + " " + Txt(65045));
    if (doc.gC.Raw() <= 0)
        throw Error("yc " + Txt(65045));
    if (doc.FSgn != 1 && doc.FSgn != -1)
        throw Error("FSgn = " + std::to_string(doc.FSgn));
    const model::TS& t = doc.Section;
    // A task saved before any section was chosen holds an empty one: all five numbers zero.
    const bool empty = t.Q.Raw() == 0 && t.Jx.Raw() == 0 && t.Wx.Raw() == 0 && t.Sx.Raw() == 0 &&
                       t.Tst.Raw() == 0;
    if (t.Q.Raw() < 0)
        throw Error(t.Name + ": Q < 0");
    if (!empty)
        for (const auto& [name, number] : {std::pair{"Jx", t.Jx}, std::pair{"Wx", t.Wx},
                                           std::pair{"Sx", t.Sx}, std::pair{"tст", t.Tst}})
            if (number.Raw() <= 0)
                throw Error(t.Name + ": " + name + " " + Txt(65045));
    for (const model::SortedTextList* list : {&doc.Supports, &doc.Hinges})
        for (const std::string& item : list->Items()) {
            const int x = Millimetres(item, units);
            if (x <= 0)
                throw Error(item + ": " + Txt(65044) + Txt(65045));
            if (x >= doc.L)
                throw Error(item + ": " + Txt(65044) + Txt(65046) + model::MMToStr(doc.L, units) + " " +
                            units.LengthUnit.Name);
        }
    for (const model::LoadRow& row : doc.LoadRows) {
        const auto kind = static_cast<model::LoadKind>(row.ImageIndex);
        const bool distributed = kind == model::LoadKind::Q || kind == model::LoadKind::QTR;
        if (row.SubItems.size() < 2)
            throw Error(row.Caption + ": " + Txt(65308));
        if (kind == model::LoadKind::QTR) {
            const std::size_t colon = row.Caption.find(':');
            if (colon == std::string::npos)
                throw Error(row.Caption + ": " + Txt(65108));
            LoadValue(row.Caption.substr(0, colon));
            LoadValue(row.Caption.substr(colon + 1));
        } else {
            LoadValue(row.Caption);
        }
        const int x1 = Millimetres(row.SubItems[0], units);
        const int x2 = distributed ? Millimetres(row.SubItems[1], units) : x1;
        const std::string where = row.Caption + " [" + row.SubItems[0] + "]: ";
        if (x1 < 0 || x2 < 0)
            throw Error(where + Txt(65109));
        if (x1 > doc.L || x2 > doc.L)
            throw Error(where + Txt(65110));
        if (distributed && x1 >= x2)
            throw Error(where + Txt(65111));
    }
}

// The dot-separated numbers of a version text; none when it is anything else.
std::optional<std::vector<long long>> VersionNumbers(std::string_view text)
{
    std::vector<long long> numbers;
    while (true) {
        long long n = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec != std::errc() || end == text.data() || n < 0)
            return std::nullopt;
        numbers.push_back(n);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (text.empty())
            return numbers;
        if (text.front() != '.')
            return std::nullopt;
        text.remove_prefix(1);
    }
}

// A file of this program's version or an earlier one: the named lines let a newer program
// read what an older one wrote, never the other way round.
bool ReadableVersion(const std::string& line, const std::string& versionLine)
{
    if (line == versionLine)
        return true;
    const std::size_t dash = versionLine.rfind(" - ");
    if (dash == std::string::npos || line.compare(0, dash + 3, versionLine, 0, dash + 3) != 0)
        return false;
    const auto file = VersionNumbers(std::string_view(line).substr(dash + 3));
    const auto ours = VersionNumbers(std::string_view(versionLine).substr(dash + 3));
    return file && ours && *file < *ours;
}

// Reads the lines after the version line; throws on the first unreadable one.
void ReadTask(model::TaskDocument& doc, TaskFileSettings& settings, LineReader& in)
{
    doc.KolvarProject = in.Next();
    doc.KolvarObject = in.Next();
    doc.KolvarStructure = in.Next();

    doc.L = in.NextInteger();
    doc.E = in.NextInteger();
    doc.Progib = in.NextInteger();
    doc.FSgn = in.NextInteger();
    doc.gC = model::TextToFixed(in.Next());
    doc.Units.LengthUnit = model::LengthUnitNamed(OfferedUnit(in.Next(), model::IsLengthUnitName));
    doc.Units.ForceUnit = model::ForceUnitNamed(OfferedUnit(in.Next(), model::IsForceUnitName));
    doc.LeftFixingIndex = FixingIndex(in.NextInteger());
    doc.RightFixingIndex = FixingIndex(in.NextInteger());

    for (model::SortedTextList* list : {&doc.Supports, &doc.Hinges}) {
        list->Clear();
        for (const std::string& item : SplitCommaText(in.Next()))
            list->Add(CoordinateItem(item, doc.Units));
    }

    if (static_cast<long long>(doc.Supports.Count()) + static_cast<long long>(doc.Hinges.Count()) >
        model::kMaxSupportsAndHinges)
        throw Error(Format(Txt(65400), {model::kMaxSupportsAndHinges}));

    doc.ClearLoadRows();
    const int rows = in.NextInteger();
    // A count is read before the rows: a damaged one must not make the reader wait for them.
    if (rows < 0 || rows > model::kMaxLoads)
        throw Error(Format(Txt(65401), {model::kMaxLoads}));
    for (int j = 0; j < rows; ++j) {
        model::LoadRow row;
        row.ImageIndex = in.NextInteger();
        if (row.ImageIndex < 0 || row.ImageIndex > 3)
            throw Error("load kind out of range: " + std::to_string(row.ImageIndex));
        row.Caption = in.Next();
        row.SubItems = SplitCommaText(in.Next());
        doc.AppendLoadRow(std::move(row));
    }

    doc.WeightSelf = in.Next() == "TRUE";
    doc.DoubleSection = in.Next() == "TRUE";

    // The section as stored (already doubled when paired); our own files are read back
    // whichever decimal separator wrote them.
    doc.Section.SortName = in.Next();
    doc.Section.Name = in.Next();
    for (model::Fixed* number : {&doc.Section.Q, &doc.Section.Jx, &doc.Section.Wx, &doc.Section.Sx,
                                 &doc.Section.Tst})
        *number = model::TextToFixed(in.Next());

    // The named lines; blank lines among them are passed over, as the first version's
    // reader passed over whatever followed the section.
    doc.Section.Geometry = {};
    doc.OtherNamedLines.clear();
    // A task written before the code choice was checked by SNiP with the fixed span/n.
    doc.Code = model::DesignCode::Snip;
    doc.Plastic = false;
    doc.DeflectionRule = model::DeflectionLimitRule::FixedRatio;
    doc.Groups.clear();
    while (!in.AtEnd())
        if (const std::string line = in.Next(); !line.empty())
            ReadNamedLine(line, doc, settings);
    if (const std::string fault = model::LoadGroupsFault(doc); !fault.empty())
        throw Error(fault);
}

// Lines 15 and 16 hold the supports' and hinges' coordinates, which grow with the girder;
// every other line is a title, a name or a few numbers.
constexpr int kSupportsLine = 15;
constexpr int kHingesLine = 16;

int FirstLongTaskLine(std::string_view bytes)
{
    return model::FirstLongLine(bytes, model::kMaxTextLineBytes, {kSupportsLine, kHingesLine},
                                model::kMaxListLineBytes);
}

int TaskLineLimit(int line)
{
    return static_cast<int>(line == kSupportsLine || line == kHingesLine ? model::kMaxListLineBytes
                                                                         : model::kMaxTextLineBytes);
}

} // namespace

std::string TaskFileVersionLine(const state::ProgramState& state)
{
    return "//" + state.AppName + " - " + state.AppVersion;
}

std::string WriteTaskFile(const model::TaskDocument& doc, const state::ProgramState& state,
                          const TaskFileSettings& settings)
{
    std::string text;
    const auto line = [&text](const std::string& s) { text += OneLine(s) + CRLF; };
    line("//Do not manual modify!");
    line(TaskFileVersionLine(state));
    line(doc.KolvarProject);
    line(doc.KolvarObject);
    line(doc.KolvarStructure);
    line(std::to_string(doc.L));
    line(std::to_string(doc.E));
    line(std::to_string(doc.Progib));
    line(std::to_string(doc.FSgn));
    line(Format("%1.2f", {doc.gC.ToReal()}));
    line(doc.Units.LengthUnit.Name);
    line(doc.Units.ForceUnit.Name);
    line(std::to_string(doc.LeftFixingIndex));
    line(std::to_string(doc.RightFixingIndex));
    line(CommaText(doc.Supports.Items()));
    line(CommaText(doc.Hinges.Items()));
    line(std::to_string(doc.LoadRows.size()));
    for (const model::LoadRow& row : doc.LoadRows) {
        line(std::to_string(row.ImageIndex));
        line(row.Caption);
        line(CommaText(row.SubItems));
    }
    line(doc.WeightSelf ? "TRUE" : "FALSE");
    line(doc.DoubleSection ? "TRUE" : "FALSE");
    line(doc.Section.SortName);
    line(doc.Section.Name);
    for (const model::Fixed number :
         {doc.Section.Q, doc.Section.Jx, doc.Section.Wx, doc.Section.Sx, doc.Section.Tst})
        line(FormatGeneralFixed(number));
    for (const std::string& named : NamedLines(doc, settings))
        line(named);
    std::string bytes;
    try {
        bytes = model::Utf8ToCp1251(text);
    } catch (const Error&) {
        // A text beyond code page 1251 (read from a UTF-8 file, pasted) is saved rather than
        // lost: as UTF-8 with the byte-order mark, which the reader takes as UTF-8.
        bytes = std::string(kByteOrderMark) + text;
    }
    // What the reader would refuse is not written.
    if (const int longLine = FirstLongTaskLine(bytes); longLine > 0)
        throw Error(Format(Txt(65307), {longLine, Format(Txt(65744), {TaskLineLimit(longLine)})}));
    return bytes;
}

bool IsUtf8TaskFile(std::string_view bytes)
{
    return bytes.starts_with(kByteOrderMark);
}

TaskFileParse ParseTaskFile(std::string_view bytes, const std::string& versionLine,
                            const model::TaskDocument& base)
{
    TaskFileParse parse;
    parse.Document = base;
    LineReader in{std::string()};
    if (const int line = FirstLongTaskLine(bytes); line > 0) {
        parse.Result = TaskFileParse::Outcome::Unreadable;
        parse.Line = line;
        parse.Error = Format(Txt(65307), {line, Format(Txt(65744), {TaskLineLimit(line)})});
        return parse;
    }
    if (const int line = BadUtf8Line(bytes); line > 0) {
        parse.Result = TaskFileParse::Outcome::Unreadable;
        parse.Line = line;
        parse.Error = Format(Txt(65307), {line, Txt(65742)});
        return parse;
    }
    try {
        in = LineReader(TaskText(bytes));
        in.Next();
        if (!ReadableVersion(in.Next(), versionLine)) {
            parse.Result = TaskFileParse::Outcome::OtherVersion;
            return parse;
        }
        ReadTask(parse.Document, parse.Settings, in);
        try {
            CheckGirder(parse.Document);
        } catch (const std::exception& error) {
            // The girder as a whole: no single line is to blame.
            parse.Result = TaskFileParse::Outcome::Unreadable;
            parse.Document = base;
            parse.Settings = {};
            parse.Line = 0;
            parse.Error = error.what();
            return parse;
        }
        parse.Result = TaskFileParse::Outcome::Read;
    } catch (const std::exception& error) {
        parse.Result = TaskFileParse::Outcome::Unreadable;
        parse.Document = base;
        parse.Settings = {};
        parse.Line = in.LineNumber();
        parse.Error = Format(Txt(65307), {parse.Line, std::string(error.what())});
    }
    return parse;
}

model::TaskDocument ResetTaskDocument(model::TaskDocument doc)
{
    doc.KolvarProject = doc.KolvarObject = doc.KolvarStructure = " ";
    doc.E = 206000;
    doc.Progib = 250;
    doc.FSgn = 1;
    doc.gC = model::Fixed::FromRaw(8000);
    doc.Units.LengthUnit = model::LengthUnitNamed("mm");
    doc.Units.ForceUnit = model::ForceUnitNamed("kN");
    doc.L = 6000;
    doc.LeftFixingIndex = doc.RightFixingIndex = static_cast<int>(model::FixingKind::Hinged);
    doc.Supports.Clear();
    doc.Hinges.Clear();
    doc.ClearLoadRows();
    return doc;
}

std::string TodayText() { return state::LocalTimeText("%d-%m-%Y"); }

std::string SuggestedTaskFileName(const state::ProgramState& state, const std::string& today)
{
    return state.DataFileName == "none" ? Txt(64981) + today : state.DataFileName;
}

} // namespace kolvar::storage
