#pragma once

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kolvar::localisation {

// The tips file beside a program: its own file name, lower-cased, with the extension ".hnt".
std::filesystem::path TipsFilePath(const std::filesystem::path& programFile);

// The language part of the tip names: "RU" for Russian (1049), "EN" for any other language.
std::string TipsLanguagePart(int lang);

// More tips than this are refused: every click may try each of them once.
inline constexpr int kMaxTips = 10000;

struct Tip {
    std::string Text;
    std::string HelpTopic; // a page of the help's "html" folder
};

// The tips of one window: the file (code page 1251, "name=value" lines with NUMBER_TIPS,
// TC<language>_<i> and HR_<i>), read anew at every opening, and the random choice of the
// next tip without repeats within that opening.
class TipsOfTheDay {
public:
    // A number in 0 … count − 1; none: a generator seeded at every opening.
    using RandomPick = std::function<int(int count)>;

    TipsOfTheDay(std::filesystem::path file, int startLanguage, RandomPick pick = {});

    // An opening starts over: nothing shown, the file read again, tip 0 current but not
    // counted. A missing or malformed file leaves its error as the text.
    void Open();
    // The next tip at random; when the random search gives up, the first one not shown.
    // Does nothing unless the opening read the file.
    void Next();
    // Forgets the file's lines.
    void Close();

    // Tip `number` in the start-up language; "No Tip..." while no lines are loaded.
    Tip GetTip(int number) const;

    const std::string& Text() const { return text_; }       // what the window shows
    const std::string& Caption() const { return caption_; } // the counts above it
    const std::string& HelpTopic() const { return helpTopic_; }
    const std::string& Error() const { return error_; }     // the opening's error, or empty
    int Count() const { return count_; }
    int ShownCount() const { return shownCount_; }
    const std::filesystem::path& File() const { return file_; }

private:
    std::string ValueOf(const std::string& name) const;
    int Pick();

    std::filesystem::path file_;
    std::string languagePart_;
    RandomPick pick_;
    std::mt19937 engine_;

    std::vector<std::string> lines_;
    int count_ = -1; // n; below 0 until an opening has read the file
    int shownCount_ = 0;
    std::vector<bool> shown_;
    std::string current_;
    std::string helpTopic_ = "contents";
    std::string text_;
    std::string caption_;
    std::string error_;
};

} // namespace kolvar::localisation
