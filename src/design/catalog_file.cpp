#include "design/catalog_file.h"

#include "model/texts.h"
#include "model/codepage.h"
#include "model/decimal_separator.h"
#include "model/error.h"
#include "model/file_io.h"
#include "model/format.h"
#include "model/number_text.h"
#include "model/text_lines.h"

#include <array>
#include <charconv>
#include <optional>
#include <system_error>
#include <vector>

namespace kolvar::design {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kMaxNumberLength = 64;

std::string FileLine(std::string_view utf8)
{
    if (utf8.find_first_of("\r\n") != std::string_view::npos)
        throw Error(model::Format(model::Txt(65701), {std::string(utf8)}));
    return model::Utf8ToCp1251(utf8) + kLineEnd;
}

// The file always carries ".", whatever separator the process formats with.
std::string FileNumber(model::Fixed value)
{
    std::string text = model::FormatGeneral(value.ToReal(), 15);
    const char separator = model::DecimalSeparator();
    for (char& c : text)
        if (c == ',' || c == separator)
            c = '.';
    return text;
}

bool AnyGeometry(const TSort& profiles)
{
    for (const model::TS& profile : profiles)
        if (!profile.Geometry.Empty())
            return true;
    return false;
}

std::string GeometryHeader()
{
    std::string header;
    for (std::size_t i = 0; i < model::kGeometryColumnCount; ++i)
        header += '\t' + std::string(model::ColumnInfo(model::GeometryColumnAt(i)).FileHeader);
    return header;
}

std::string GeometryNumbers(const model::SectionGeometry& geometry)
{
    std::string numbers;
    for (const std::optional<model::Fixed>& value : geometry.Values)
        numbers += '\t' + (value ? FileNumber(*value) : std::string(kNoNumber));
    return numbers;
}

std::string NumberLine(const model::TS& profile, bool withGeometry)
{
    const std::array<model::Fixed, 5> values{profile.Q, profile.Jx, profile.Wx, profile.Sx,
                                             profile.Tst};
    std::string line;
    for (const model::Fixed value : values) {
        // The reader refuses a negative number: it is not written either.
        if (value.Raw() < 0)
            throw Error(profile.Name + ": " + model::Txt(65747));
        if (!line.empty())
            line += '\t';
        line += FileNumber(value);
    }
    if (withGeometry)
        line += GeometryNumbers(profile.Geometry);
    return line + kLineEnd;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reading position in the bytes of one file.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // The number of the line the cursor is in, 1 for the first.
    int LineNumber() const { return line_; }

    // The rest of the current line; the line end (CR LF, LF or CR) is consumed.
    std::string_view Line()
    {
        const std::size_t start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n')
            ++pos_;
        const std::string_view line = bytes_.substr(start, pos_ - start);
        SkipLineEnd();
        return line;
    }

    // The next number text; nothing when the bytes end first.
    std::optional<std::string_view> NumberText()
    {
        while (pos_ < bytes_.size() && IsBlank(bytes_[pos_])) {
            if (bytes_[pos_] == '\r' || bytes_[pos_] == '\n')
                SkipLineEnd();
            else
                ++pos_;
        }
        if (AtEnd())
            return std::nullopt;
        const std::size_t start = pos_;
        while (pos_ < bytes_.size() && pos_ - start < kMaxNumberLength &&
               static_cast<unsigned char>(bytes_[pos_]) > 32)
            ++pos_;
        return bytes_.substr(start, pos_ - start);
    }

private:
    // Consumes one line end (CR LF, LF or CR) at the cursor, if there is one.
    void SkipLineEnd()
    {
        if (pos_ >= bytes_.size())
            return;
        const char c = bytes_[pos_];
        if (c != '\r' && c != '\n')
            return;
        ++pos_;
        if (c == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n')
            ++pos_;
        ++line_;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// The count line: a decimal integer with blanks around; anything else counts as 0.
int CountOf(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    if (!line.empty() && line.front() == '+')
        line.remove_prefix(1);
    int n = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), n);
    return ec == std::errc() && end == line.data() + line.size() ? n : 0;
}

std::optional<std::string> Decoded(std::string_view cp1251)
{
    try {
        return model::Cp1251ToUtf8(cp1251);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<model::Fixed> FileValue(std::string_view text)
{
    const auto value = model::ParseReal(text, '.');
    if (!value)
        return std::nullopt;
    try {
        return model::Fixed::FromReal(*value);
    } catch (const Error&) {
        return std::nullopt; // beyond the fixed-point range
    }
}

enum class NumbersRead { Ok, Malformed, Negative, Ended };

// The geometry column of each title after the five on line 5; none for a title we skip.
using GeometryColumns = std::vector<std::optional<model::GeometryColumn>>;

GeometryColumns ColumnsOfHeader(std::string_view line)
{
    GeometryColumns columns;
    std::size_t field = 0;
    while (!line.empty()) {
        const std::size_t tab = line.find('\t');
        const std::string_view title = line.substr(0, tab);
        if (field++ >= 5)
            columns.push_back(model::ColumnOfFileHeader(title));
        if (tab == std::string_view::npos)
            break;
        line.remove_prefix(tab + 1);
    }
    return columns;
}

// The numbers after the five, by the columns of line 5.
bool ReadGeometry(std::string_view rest, const GeometryColumns& columns, model::TS& profile)
{
    std::size_t field = 0;
    std::size_t pos = 0;
    while (field < columns.size()) {
        while (pos < rest.size() && IsBlank(rest[pos]))
            ++pos;
        if (pos >= rest.size())
            break; // a short line: the columns left are unknown
        const std::size_t start = pos;
        while (pos < rest.size() && static_cast<unsigned char>(rest[pos]) > 32)
            ++pos;
        const std::string_view text = rest.substr(start, pos - start);
        const std::optional<model::GeometryColumn> column = columns[field++];
        if (!column || text == kNoNumber)
            continue;
        const auto value = text.size() <= kMaxNumberLength ? FileValue(text) : std::nullopt;
        if (!value || value->Raw() < 0)
            return false;
        profile.Geometry[*column] = *value;
    }
    return true;
}

// `line` receives the line of the number that failed.
NumbersRead ReadNumbers(Cursor& cursor, const GeometryColumns& columns, model::TS& profile, int& line)
{
    for (model::Fixed* field : {&profile.Q, &profile.Jx, &profile.Wx, &profile.Sx, &profile.Tst}) {
        const auto text = cursor.NumberText();
        line = cursor.LineNumber();
        if (!text)
            return NumbersRead::Ended;
        const auto value = FileValue(*text);
        if (!value)
            return NumbersRead::Malformed;
        // A mass, moment of inertia, section modulus or thickness below zero is damage: it
        // would pass every check.
        if (value->Raw() < 0)
            return NumbersRead::Negative;
        *field = *value;
    }
    return ReadGeometry(cursor.Line(), columns, profile) ? NumbersRead::Ok : NumbersRead::Malformed;
}

} // namespace

std::string WriteCatalogFile(const CatalogFile& file)
{
    const bool withGeometry = AnyGeometry(file.Profiles);
    std::string bytes = FileLine(file.NameRu) + FileLine(file.NameEn) +
                        std::to_string(file.Profiles.size()) + kLineEnd + kCatalogHeader +
                        (withGeometry ? GeometryHeader() : std::string()) + kLineEnd;
    for (const model::TS& profile : file.Profiles)
        bytes += FileLine(profile.Name) + NumberLine(profile, withGeometry);
    // What the reader would refuse is not written.
    if (const int longLine = model::FirstLongLine(bytes); longLine > 0)
        throw Error(model::Format(model::Txt(65745), {longLine}) +
                    model::Format(model::Txt(65744), {static_cast<int>(model::kMaxTextLineBytes)}));
    return bytes;
}

void WriteCatalogFileTo(const std::filesystem::path& target, const CatalogFile& file)
{
    model::WriteFileReplacing(target, WriteCatalogFile(file),
                              model::Txt(65704) + target.string());
}

const std::string& ShownName(const CatalogFile& file, NameLine line)
{
    return line == NameLine::Russian ? file.NameRu : file.NameEn;
}

CatalogReadResult ReadCatalogFile(std::string_view bytes, NameLine shown)
{
    CatalogReadResult result;
    Cursor cursor(bytes);
    if (const int longLine = model::FirstLongLine(bytes); longLine > 0) {
        result.Status = CatalogReadStatus::LongLine;
        result.FailedLine = longLine;
        return result;
    }
    const std::string_view lineRu = cursor.Line();
    const std::string_view lineEn = cursor.Line();
    result.Count = CountOf(cursor.Line());
    const std::string_view shownLine = shown == NameLine::Russian ? lineRu : lineEn;
    if (shownLine.empty() || result.Count <= 0)
        return result;

    auto nameRu = Decoded(lineRu);
    auto nameEn = Decoded(lineEn);
    if (!nameRu || !nameEn) {
        result.Status = CatalogReadStatus::BadText;
        return result;
    }
    result.File.NameRu = std::move(*nameRu);
    result.File.NameEn = std::move(*nameEn);

    cursor.Line();
    const GeometryColumns columns = ColumnsOfHeader(cursor.Line());
    // No room is reserved from N: the count comes from the file and may be absurd.
    for (int k = 0; k < result.Count; ++k) {
        result.FailedProfile = k;
        // At the end of the bytes the name comes out empty and the numbers find the end.
        result.FailedLine = cursor.LineNumber();
        auto name = Decoded(cursor.Line());
        if (!name) {
            result.Status = CatalogReadStatus::BadText;
            return result;
        }
        model::TS profile;
        profile.Name = std::move(*name);
        const NumbersRead numbers = ReadNumbers(cursor, columns, profile, result.FailedLine);
        switch (numbers) {
        case NumbersRead::Ok:
            result.File.Profiles.push_back(std::move(profile));
            break;
        case NumbersRead::Malformed:
        case NumbersRead::Negative:
            result.Status = CatalogReadStatus::BadNumber;
            result.Negative = numbers == NumbersRead::Negative;
            result.FailedName = std::move(profile.Name);
            return result;
        case NumbersRead::Ended:
            result.Status = CatalogReadStatus::Truncated;
            return result;
        }
    }
    result.FailedProfile = -1;
    result.FailedLine = 0;
    result.Status = CatalogReadStatus::Loaded;
    return result;
}

std::string CatalogTruncatedMessage()
{
    return model::Txt(65702);
}

std::string CatalogBadByteMessage()
{
    return model::Txt(65703);
}

std::string CatalogLineText(const CatalogReadResult& read)
{
    std::string text = model::Format(model::Txt(65745), {read.FailedLine});
    if (read.Status == CatalogReadStatus::LongLine)
        return text + model::Format(model::Txt(65744), {static_cast<int>(model::kMaxTextLineBytes)});
    if (read.Negative)
        text += model::Txt(65747) + ", ";
    return text;
}

} // namespace kolvar::design
