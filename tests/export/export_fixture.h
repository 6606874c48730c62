/*
 * Shared fixture for the export tests: it builds an analysed girder session with a force and a
 * uniform load, and sets the application name, version and data file name that the exports print.
 * Source bundles the session, the view options and the artwork for the exporters. Messages go to a
 * recording console with a fixed clock. CommandOutput and HaveTool let tests call optional
 * external tools and skip when those are missing.
 */
#pragma once

#include "session/session.h"
#include "drawing_fixture.h"
#include "export/html_export.h"
#include "graphics/artwork.h"
#include "report_fixture.h"
#include "temp_folder.h"

#include <QImage>

#include <cstdio>
#include <optional>
#include <string>

namespace kolvar::testing {

// A 6 m girder on two hinges with a force and a uniform load, analysed and reported.
struct ExportFixture : ::testing::Test {
    ExportFixture() : session(ReportSession(Girder(6000, Hg, Hg).Force(2000, -10).Uniform(0, 6000, -4)))
    {
        session.State.AppName = "Kolvar";
        session.State.AppVersion = "0.1.0";
        session.State.DataFileName = "/home/engineer/girder.kolvar";
        Reported run(session);
        // Copied after the report has run, so the view options use the section state that the run
        // left.
        options.IsSectionOk = session.State.IsSectionOk;
    }
    exports::ExportSource Source() const { return {session, options, artwork}; }

    session::Session session;
    graphics::ViewOptions options;
    graphics::Artwork artwork = graphics::LoadGraphics();
    TempFolder folder;
    state::RecordingPane console;
    state::RecordingPane unusedReport;
    // A fixed time stamp keeps message texts predictable.
    state::Messages messages{console, unusedReport, [] { return std::string("12:00:00"); }};
    state::ScriptedMessageBox box;
};

// Standard output of a shell command; none when it fails.
inline std::optional<std::string> CommandOutput(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    // A non-zero exit status from pclose discards whatever output was read, so callers see nullopt
    // for any failing command.
    return pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

inline bool HaveTool(const std::string& name)
{
    // command -v exits with status 0 only when the name resolves; its output is thrown away.
    return CommandOutput("command -v " + name + " >/dev/null 2>&1").has_value();
}

inline bool IsGreyImage(const QImage& image) { return image.isGrayscale(); }

} // namespace kolvar::testing
