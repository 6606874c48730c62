#pragma once

#include "session/session.h"
#include "state/recording.h"

#include <string>

namespace kolvar::testing {

// The session as start-up has it before the settings are read.
inline session::Session StartingSession()
{
    session::Session s;
    s.State = state::ProgramState::Initial("/opt/колвар/");
    s.State.AppName = "Kolvar";
    s.State.AppVersion = "0.1.0.0";
    return s;
}

// The two panes with a fixed clock.
struct Panes {
    state::RecordingPane console;
    state::RecordingPane report;
    state::Messages messages{console, report, [] { return std::string("12:00:00"); }};
};

using PaneLine = state::RecordingPane::Line;
inline PaneLine ConsoleLine(std::string text, state::TextStyle style = state::TextStyle::Normal,
                            state::TextColor color = state::clWindowText)
{
    return {"[12:00:00] - " + std::move(text), style, color};
}
inline PaneLine Continued(std::string text, state::TextStyle style, state::TextColor color)
{
    return {std::move(text), style, color};
}

} // namespace kolvar::testing
