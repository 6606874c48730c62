#pragma once

#include "model/color.h"
#include "model/text_fields.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvar::state {

// Callers pass either no style or bold.
enum class TextStyle { Normal, Bold };

// A line colour: the system window-text colour or a fixed RGB value.
struct TextColor {
    bool IsWindowText = true;
    model::Rgb Rgb{};

    static constexpr TextColor WindowText() { return {}; }
    static constexpr TextColor Fixed(model::Rgb rgb) { return {false, rgb}; }
    bool operator==(const TextColor&) const = default;
};

inline constexpr TextColor clWindowText = TextColor::WindowText();
inline constexpr TextColor clRed = TextColor::Fixed({255, 0, 0});
inline constexpr TextColor clBlue = TextColor::Fixed({0, 0, 255});

// A pane that keeps a style and a colour per line. The line is appended with the given
// style and colour, and later text starts plain again. A text with CR LF spans several lines
// of the pane with the same style and colour.
class LinePane {
public:
    virtual ~LinePane() = default;
    virtual void AddLine(std::string_view text, TextStyle style, TextColor color) = 0;
    virtual void Clear() = 0;
};

// The console and the report, the two panes through which every part speaks to the user.
class Messages {
public:
    // Returns the current time as the console prefix shows it.
    using Clock = std::function<std::string()>;

    Messages(LinePane& console, LinePane& report, Clock clock = LocalTimeClock("%H:%M:%S"));

    // Console line: "[" + time + "] - " + text.
    void ConS(std::string_view text, TextStyle style = TextStyle::Normal,
              TextColor color = clWindowText);
    // Report line, without prefix.
    void Res(std::string_view text, TextStyle style = TextStyle::Normal,
             TextColor color = clWindowText);
    // Empties the report before it is written again.
    void ClearReport() { report_.Clear(); }
    // The error line of a failed command: bold red "Ошибка! " + the error's text.
    void ConSError(std::string_view errorText);

    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // The console pane itself: lines a run elsewhere recorded, with their prefix, go here.
    LinePane& ConsolePane() const { return console_; }
    // The same console and clock with the report written to another pane.
    Messages WithReport(LinePane& report) const { return Messages(console_, report, clock_); }
    // The same clock with both panes replaced (a command run on another thread).
    Messages WithPanes(LinePane& console, LinePane& report) const { return Messages(console, report, clock_); }
    // The local time in a strftime pattern; the window passes the system's long time format.
    static Clock LocalTimeClock(std::string pattern);

private:
    LinePane& console_;
    LinePane& report_;
    Clock clock_;
};

// The local time now in a strftime pattern (at most 127 characters of result).
std::string LocalTimeText(const std::string& pattern);

// Splits a pane text into its visual lines (at CR LF, also at a lone LF).
using model::SplitPaneLines;

} // namespace kolvar::state
