/*
 * Writes lines to the console and report panes, prefixing console lines with a time from a clock
 * that can be replaced.
 */
#include "state/messages.h"

#include "model/texts.h"

#include <ctime>

namespace kolvar::state {

Messages::Messages(LinePane& console, LinePane& report, Clock clock)
    : console_(console), report_(report), clock_(std::move(clock))
{
}

void Messages::ConS(std::string_view text, TextStyle style, TextColor color)
{
    // An empty clock gives the prefix "[] - ".
    std::string line = "[" + (clock_ ? clock_() : std::string()) + "] - ";
    line += text;
    console_.AddLine(line, style, color);
}

void Messages::Res(std::string_view text, TextStyle style, TextColor color)
{
    report_.AddLine(text, style, color);
}

void Messages::ConSError(std::string_view errorText)
{
    ConS(model::Txt(65147) + std::string(errorText), TextStyle::Bold, clRed);
}

Messages::Clock Messages::LocalTimeClock(std::string pattern)
{
    return [pattern = std::move(pattern)] { return LocalTimeText(pattern); };
}

std::string LocalTimeText(const std::string& pattern)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX call and fills the caller's struct.
    localtime_r(&now, &local);
    char buffer[128];
    // strftime returns 0 when the result and its terminator do not fit in the 128 bytes, so an
    // over-long time gives an empty text.
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern.c_str(), &local);
    return std::string(buffer, n);
}

} // namespace kolvar::state
