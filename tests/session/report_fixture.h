#pragma once

#include "session/results.h"
#include "session/session.h"
#include "girder.h"
#include "model/decimal_separator.h"
#include "state/recording.h"

#include <gtest/gtest.h>

namespace kolvar::testing {

// I20 of the test section in a one-profile catalog, grade C235, γc 0,8, span/250.
inline session::Session ReportSession(const Girder& girder)
{
    session::Session s;
    s.Document = girder.Doc();
    s.AllSort = {{"Двутавры", {TestSection()}}};
    s.Document.Section.SortName = "Двутавры";
    s.State.ProjectName = "Склад";
    s.State.ObjectName = "Корпус 2";
    s.State.StructureName = "Балка Б1";
    s.DateTimeNow = [] { return std::string("12.12.2026 23:30:00"); };
    return s;
}

using Line = state::RecordingPane::Line;
inline Line Plain(std::string text) { return {std::move(text), state::TextStyle::Normal, state::clWindowText}; }
inline Line Bold(std::string text) { return {std::move(text), state::TextStyle::Bold, state::clWindowText}; }
inline Line BoldRed(std::string text) { return {std::move(text), state::TextStyle::Bold, state::clRed}; }
inline Line BoldBlue(std::string text) { return {std::move(text), state::TextStyle::Bold, state::clBlue}; }

// Runs the chain under a decimal comma; the console and the session's report.
struct Reported {
    explicit Reported(session::Session& session) : report(session.Report)
    {
        const model::ScopedDecimalSeparator comma(',');
        session::RunExecuteOutResult(session, messages);
    }
    state::RecordingPane console;
    const state::RecordingPane& report;
    state::RecordingPane unused;
    state::Messages messages{console, unused, [] { return std::string("12:00:00"); }};
};

} // namespace kolvar::testing
