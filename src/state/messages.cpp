#include "state/messages.h"

#include "localisation/texts.h"

#include <ctime>

namespace kolvar::state {

Messages::Messages(LinePane& console, LinePane& report, Clock clock)
    : console_(console), report_(report), clock_(std::move(clock))
{
}

void Messages::ConS(std::string_view text, TextStyle style, TextColor color)
{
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
    ConS(localisation::Txt(65147) + std::string(errorText), TextStyle::Bold, clRed);
}

Messages::Clock Messages::LocalTimeClock(std::string pattern)
{
    return [pattern = std::move(pattern)] { return LocalTimeText(pattern); };
}

std::string LocalTimeText(const std::string& pattern)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[128];
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern.c_str(), &local);
    return std::string(buffer, n);
}

std::vector<std::string> SplitPaneLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the LF ends the line
        if (text[i] == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            continue;
        }
        current += text[i];
    }
    lines.push_back(std::move(current));
    return lines;
}

} // namespace kolvar::state
