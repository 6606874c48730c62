#pragma once

#include "design/all_sort.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kolvar::design {

// The contents of one ".srt" catalog file, texts in UTF-8.
struct CatalogFile {
    std::string NameRu; // line 1
    std::string NameEn; // line 2
    TSort Profiles;     // SortName stays empty
    bool operator==(const CatalogFile&) const = default;
};

// The literal lines 4 and 5 of a catalog file of five numbers per profile.
inline constexpr char kCatalogHeader[] = "Name\r\nq,kg/m\tJx,cm4\tWx,cm3\tSx,cm3\ttw,mm";
// A file that knows more of a section lists the geometry columns after the five on line 5
// ("\th,mm\tb,mm..."), and each number line carries them after the five, "-" for a number it
// does not know. A reader that takes five numbers and skips the rest still reads it.
inline constexpr char kNoNumber[] = "-";

// The file's bytes: Windows-1251, every line ended by CR LF, numbers in general format with
// 15 significant digits and "." as decimal point whatever the process separator. The
// geometry columns are written when any profile knows any of their numbers.
// Throws kolvar::Error for a name that code page 1251 cannot hold or that spans lines,
// because either would make a file that reads back differently.
std::string WriteCatalogFile(const CatalogFile& file);

// Writes the file through a temporary file in the target's folder renamed over the target,
// so a failed write never leaves half a catalog behind. Throws kolvar::Error.
void WriteCatalogFileTo(const std::filesystem::path& target, const CatalogFile& file);

// Which name line a program shows: Kolvar picks by language, the editor checks line 2.
enum class NameLine { Russian, English };

const std::string& ShownName(const CatalogFile& file, NameLine line);

enum class CatalogReadStatus {
    Loaded,    // all N profiles read
    Skipped,   // N ≤ 0 or unreadable, or the shown name empty: not a catalog, no message
    BadNumber, // a profile number is malformed (a decimal comma, letters, out of range) or negative
    Truncated, // the bytes end before N profiles were read
    BadText,   // a name holds a byte that code page 1251 leaves undefined
    LongLine,  // a line is longer than kMaxTextLineBytes: nothing is read
};

struct CatalogReadResult {
    CatalogReadStatus Status = CatalogReadStatus::Skipped;
    // Names as read; the profiles read completely before a failure.
    CatalogFile File;
    int Count = 0; // N of line 3
    // The profile k (from 0) at which reading stopped; -1 when it stopped in the first lines.
    int FailedProfile = -1;
    // Name of that profile as far as read (for BadNumber: its whole name line).
    std::string FailedName;
    // The line (from 1) at which reading stopped: the long line, the line of the number that
    // failed or of the profile that has none; 0 when all was read.
    int FailedLine = 0;
    bool Negative = false; // BadNumber: the number reads but is below zero
};

// Reads catalog bytes; never throws for any content. Line ends may be CR LF, LF or CR.
// Before each number blanks, tabs and line ends are skipped; a number is the run of
// characters above code 32, at most 64, with "." as decimal point; after the fifth number
// the rest of its line holds the geometry columns that line 5 names, by position, and
// anything past them is skipped; a column title we do not know is skipped with its numbers.
// A geometry number is "-" (unknown) or a number ≥ 0. Values are rounded to four decimals,
// halves to even.
CatalogReadResult ReadCatalogFile(std::string_view bytes, NameLine shown);

// Messages for the files the reader rejects, in the interface language; the file name follows.
std::string CatalogTruncatedMessage();
std::string CatalogBadByteMessage();
// "line N: " and, for a long line, why; for a negative number, that it is negative.
std::string CatalogLineText(const CatalogReadResult& read);

} // namespace kolvar::design
