/*
 * Reads a "name=value" tips file, converted from code page 1251 to UTF-8 and split into lines, and
 * serves tips from it by index. Open must come first: it resets the counts and the shown flags,
 * checks NUMBER_TIPS, and then either makes tip 0 current or puts its error in the text, leaving
 * count_ at -1. Next draws random unshown tips using those flags. GetTip and ValueOf search the
 * lines anew on each call.
 */
#include "localisation/tips.h"

#include "localisation/file_fault_text.h"
#include "model/texts.h"
#include "model/codepage.h"
#include "model/error.h"
#include "model/file_io.h"
#include "model/format.h"
#include "model/sorted_text_list.h"
#include "model/text_fields.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

namespace kolvar::localisation {

std::filesystem::path TipsFilePath(const std::filesystem::path& programFile)
{
    std::filesystem::path file = programFile;
    // Only the file name is lower-cased and the folder is kept: "C:/App/Kolvar.EXE" gives
    // "C:/App/kolvar.hnt".
    return programFile.parent_path() / model::AsciiLower(file.replace_extension(".hnt").filename().string());
}

std::string TipsLanguagePart(int lang) { return lang == 1049 ? "RU" : "EN"; }

TipsOfTheDay::TipsOfTheDay(std::filesystem::path file, int startLanguage, RandomPick pick)
    : file_(std::move(file)), languagePart_(TipsLanguagePart(startLanguage)), pick_(std::move(pick))
{
}

void TipsOfTheDay::Open()
{
    // The engine is reseeded at every opening, so the sequence differs between openings unless a
    // pick function was given.
    engine_.seed(std::random_device{}());
    shownCount_ = 0;
    lines_.clear();
    shown_.clear();
    // A count read by an earlier opening does not outlive a file that has since gone bad.
    count_ = -1;
    error_.clear();
    try {
        std::error_code ec;
        if (!std::filesystem::exists(file_, ec))
            throw kolvar::Error(model::Txt(65165) + file_.string() + "\".");
        const model::FileRead read = model::ReadInputFile(file_);
        if (!read.Bytes)
            throw kolvar::Error(ReadFaultText(read));
        lines_ = model::SplitPaneLines(model::Cp1251ToUtf8(*read.Bytes));
        const int count = model::WholeNumber(ValueOf("NUMBER_TIPS"));
        if (count <= 0)
            throw kolvar::Error(model::Txt(65163));
        if (count > kMaxTips)
            throw kolvar::Error(model::Format(model::Txt(65620), {kMaxTips}));
        count_ = count;
        // Tip 0 becomes current but is neither marked nor counted, so Next may draw it again, and
        // the caption starts from 0.
        shown_.assign(static_cast<std::size_t>(count_), false);
        const Tip first = GetTip(0);
        current_ = first.Text;
        helpTopic_ = first.HelpTopic;
        text_ = current_;
        caption_ = model::Format(model::Txt(65162), {shownCount_, count_});
    } catch (const std::exception& error) {
        lines_.clear();
        count_ = -1;
        error_ = model::Txt(65164) + file_.string() + "\r\n" + error.what();
        text_ = error_;
        caption_ = model::Format(model::Txt(65162), {0, 0});
    }
}

int TipsOfTheDay::Pick()
{
    const int k = pick_ ? pick_(count_) : std::uniform_int_distribution<int>(0, count_ - 1)(engine_);
    // The clamp keeps an injected pick in range: with 5 tips, a pick of 7 becomes 4. Open ensures
    // count_ is at least 1 here.
    return std::clamp(k, 0, count_ - 1);
}

void TipsOfTheDay::Next()
{
    if (count_ < 0)
        return;
    // Random tries, at most n; only an unshown tip found before the last try is taken.
    bool foundEarly = false;
    int k = 0;
    for (int attempt = 1; attempt <= count_; ++attempt) {
        k = Pick();
        if (!shown_[static_cast<std::size_t>(k)]) {
            // Example with 3 tips: shown, shown, then unshown on try 3 gives foundEarly false, so
            // the first unshown tip in order is taken instead of the one drawn.
            foundEarly = attempt < count_;
            break;
        }
    }
    std::optional<int> taken;
    if (foundEarly) {
        taken = k;
    } else {
        // When every tip has been shown, nothing is taken and current_ stays empty. The window
        // then shows Txt(65166), and the caption is left as it was.
        current_.clear();
        helpTopic_ = "contents";
        const auto first = std::find(shown_.begin(), shown_.end(), false);
        if (first != shown_.end())
            taken = static_cast<int>(first - shown_.begin());
    }
    if (taken) {
        const Tip tip = GetTip(*taken);
        current_ = tip.Text;
        helpTopic_ = tip.HelpTopic;
        shown_[static_cast<std::size_t>(*taken)] = true;
        ++shownCount_;
    }
    if (!current_.empty()) {
        text_ = current_;
        caption_ = model::Format(model::Txt(65162), {shownCount_, count_});
    } else {
        text_ = model::Txt(65166);
    }
}

void TipsOfTheDay::Close() { lines_.clear(); }

Tip TipsOfTheDay::GetTip(int number) const
{
    if (lines_.empty())
        return {"No Tip...", "contents"};
    const std::string index = std::to_string(number);
    return {ValueOf("TC" + languagePart_ + "_" + index), ValueOf("HR_" + index)};
}

std::string TipsOfTheDay::ValueOf(const std::string& name) const
{
    for (const std::string& line : lines_) {
        const auto eq = line.find('=');
        // The first line whose part before its first '=' matches the name, ignoring case, wins,
        // and the value may itself contain '='. A missing name gives an empty string.
        if (eq != std::string::npos && model::CompareTextIgnoreCase(std::string_view(line).substr(0, eq), name) == 0)
            return line.substr(eq + 1);
    }
    return {};
}

} // namespace kolvar::localisation
