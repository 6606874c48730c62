#include "storage/task_file.h"

#include "localisation/texts.h"
#include "model/codepage.h"
#include "model/error.h"
#include "model/file_io.h"
#include "model/format.h"
#include "model/number_text.h"
#include "model/units.h"
#include "storage/comma_text.h"
#include "state/messages.h"

#include <charconv>

namespace kolvar::storage {

namespace {

using localisation::Txt;
using model::Format;

const std::string CRLF = "\r\n";

// A text written on a line of its own must not break the line structure.
const std::string& OneLine(const std::string& text)
{
    if (text.find_first_of("\r\n") != std::string::npos)
        throw Error("Текст занимает несколько строк: \"" + text + "\"");
    return text;
}

std::string FormatGeneralFixed(model::Fixed value) { return model::FormatGeneral(value.ToReal()); }

// The file's lines; a missing one is the reader's error.
class LineReader {
public:
    explicit LineReader(std::string text) : text_(std::move(text)) {}

    // The number of the line read last, 1 for the first.
    int LineNumber() const { return line_; }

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
        const auto [end, ec] = std::from_chars(line.data() + p, line.data() + line.size(), value);
        if (ec != std::errc() || end == line.data() + p)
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

int FixingIndex(int index)
{
    if (index < 0 || index > 2)
        throw Error("fixing out of range: " + std::to_string(index));
    return index;
}

// Reads the lines after the version line; throws on the first unreadable one.
void ReadTask(model::TaskDocument& doc, LineReader& in)
{
    doc.KolvarProject = in.Next();
    doc.KolvarObject = in.Next();
    doc.KolvarStructure = in.Next();

    doc.L = in.NextInteger();
    doc.E = in.NextInteger();
    doc.Progib = in.NextInteger();
    doc.FSgn = in.NextInteger();
    doc.gC = model::TextToFixed(in.Next());
    doc.Units.LengthUnit = model::LengthUnitNamed(in.Next());
    doc.Units.ForceUnit = model::ForceUnitNamed(in.Next());
    doc.LeftFixingIndex = FixingIndex(in.NextInteger());
    doc.RightFixingIndex = FixingIndex(in.NextInteger());

    for (model::SortedTextList* list : {&doc.Supports, &doc.Hinges}) {
        list->Clear();
        for (const std::string& item : SplitCommaText(in.Next()))
            list->Add(CoordinateItem(item, doc.Units));
    }

    doc.ClearLoadRows();
    const int rows = in.NextInteger();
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
}

} // namespace

std::string TaskFileVersionLine(const state::ProgramState& state)
{
    return "//" + state.AppName + " - " + state.AppVersion;
}

std::string WriteTaskFile(const model::TaskDocument& doc, const state::ProgramState& state)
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
    return model::Utf8ToCp1251(text);
}

TaskFileParse ParseTaskFile(std::string_view bytes, const std::string& versionLine,
                            const model::TaskDocument& base)
{
    TaskFileParse parse;
    parse.Document = base;
    LineReader in{std::string()};
    try {
        in = LineReader(model::Cp1251ToUtf8(std::string(bytes)));
        in.Next();
        if (in.Next() != versionLine) {
            parse.Result = TaskFileParse::Outcome::OtherVersion;
            return parse;
        }
        ReadTask(parse.Document, in);
        parse.Result = TaskFileParse::Outcome::Read;
    } catch (const std::exception& error) {
        parse.Result = TaskFileParse::Outcome::Unreadable;
        parse.Document = base;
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
