#include "storage/task_file.h"

#include "design/report.h"
#include "design/selection.h"
#include "localisation/texts.h"
#include "model/codepage.h"
#include "model/error.h"
#include "model/file_io.h"
#include "model/format.h"
#include "model/number_text.h"
#include "model/units.h"
#include "storage/comma_text.h"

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

    std::string Next()
    {
        if (pos_ > text_.size())
            throw Error("missing line");
        const std::size_t end = text_.find('\n', pos_);
        std::string line = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
        pos_ = end == std::string::npos ? text_.size() + 1 : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (end == std::string::npos && line.empty())
            throw Error("missing line");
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
            throw Error("not a number");
        return value;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

// A list coordinate of the file re-written as the list writes it.
std::string CoordinateItem(const std::string& text, const model::DisplayUnits& units)
{
    return model::MMToStr(model::CurrToMM(model::TextToFixed(text), units), units);
}

int FixingIndex(int index)
{
    if (index < 0 || index > 2)
        throw Error("fixing out of range");
    return index;
}

void ResetTask(design::Session& session, state::Messages& messages)
{
    model::TaskDocument& doc = session.Document;
    doc.KolvarProject = doc.KolvarObject = doc.KolvarStructure = " ";
    design::ApplyKolvarNotes(session, messages);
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
    session.State.DataFileName = "none";
}

// Reads the lines after the version line; throws on the first unreadable one.
void ReadTask(design::Session& session, LineReader& in, state::Messages& messages)
{
    model::TaskDocument& doc = session.Document;
    doc.KolvarProject = in.Next();
    doc.KolvarObject = in.Next();
    doc.KolvarStructure = in.Next();
    design::ApplyKolvarNotes(session, messages);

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
            throw Error("load kind out of range");
        row.Caption = in.Next();
        row.SubItems = SplitCommaText(in.Next());
        doc.AppendLoadRow(std::move(row));
    }

    // Setting a check box that changes runs its handler, as a click would.
    const bool weightSelf = in.Next() == "TRUE";
    if (weightSelf != doc.WeightSelf) {
        doc.WeightSelf = weightSelf;
        design::RunExecuteOutResult(session, messages);
    }
    const bool doubleSection = in.Next() == "TRUE";
    if (doubleSection != doc.DoubleSection) {
        doc.DoubleSection = doubleSection;
        design::cbX2Click(session, messages);
    }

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

std::string WriteTaskFile(const design::Session& session)
{
    const model::TaskDocument& doc = session.Document;
    std::string text;
    const auto line = [&text](const std::string& s) { text += OneLine(s) + CRLF; };
    line("//Do not manual modify!");
    line(TaskFileVersionLine(session.State));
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

void LoadDataFile(design::Session& session, const std::filesystem::path& path,
                  state::Messages& messages)
{
    const std::string pathText = path.string();
    try {
        const std::optional<std::string> bytes = model::ReadFileBytes(path);
        if (!bytes)
            throw Error("cannot open");
        LineReader in(model::Cp1251ToUtf8(*bytes));
        in.Next();
        if (in.Next() != TaskFileVersionLine(session.State)) {
            messages.ConSError(Txt(64982));
        } else {
            ReadTask(session, in, messages);
            messages.ConS(Format(Txt(64983), {pathText}), state::TextStyle::Bold);
            session.State.LastData = path.parent_path().string();
            session.State.DataFileName = pathText;
        }
    } catch (const std::exception&) {
        messages.ConS(Format(Txt(64984), {pathText}), state::TextStyle::Bold, state::clRed);
        ResetTask(session, messages);
    }
    session.State.IsDataChanged = false;
    if (session.View)
        session.View->TaskReplaced();
    design::RunExecuteOutResult(session, messages);
}

std::string TodayText() { return state::LocalTimeText("%d-%m-%Y"); }

std::string SuggestedTaskFileName(const state::ProgramState& state, const std::string& today)
{
    return state.DataFileName == "none" ? Txt(64981) + today : state.DataFileName;
}

bool SaveDataExecute(design::Session& session, const std::optional<std::filesystem::path>& chosen,
                     state::MessageBox& messageBox, state::Messages& messages)
{
    if (!chosen)
        return false;
    const std::filesystem::path& path = *chosen;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) &&
        messageBox.MsgBox(Format(Txt(64978), {path.filename().string()}), session.State.AppName,
                          308) != state::IDYES)
        return false;
    model::WriteFileReplacing(path, WriteTaskFile(session),
                              "Не удалось записать файл данных \"" + path.string() + "\"");
    session.State.IsDataChanged = false;
    messages.ConS(Format(Txt(64979), {path.string()}), state::TextStyle::Bold);
    session.State.LastData = path.parent_path().string();
    session.State.DataFileName = path.string();
    return true;
}

void OpenDataExecute(design::Session& session, const FileDialog& askSavePath,
                     const FileDialog& askOpenPath, state::MessageBox& messageBox,
                     state::Messages& messages)
{
    if (session.State.IsDataChanged) {
        const int answer = messageBox.MsgBox(Txt(64985), session.State.AppName, 307);
        if (answer == state::IDCANCEL)
            return;
        if (answer == state::IDYES) {
            try {
                SaveDataExecute(session, askSavePath(), messageBox, messages);
            } catch (const Error& error) {
                // Whatever the save did, opening goes on; the failure is still told.
                messages.ConSError(error.what());
            }
        }
    }
    if (const std::optional<std::filesystem::path> path = askOpenPath())
        LoadDataFile(session, *path, messages);
}

} // namespace kolvar::storage
