#pragma once

#include "export/check_tables.h"
#include "state/recording.h"

#include <string>
#include <string_view>
#include <vector>

namespace kolvar::exports {

// What the results page shows, all texts in UTF-8.
struct HtmlPageContent {
    std::string AppName;
    std::string AppVersion;
    std::string PageName;     // the page's file name without its folder
    std::string DataFileName; // the task file, or "none"
    int BMPWidth = 800;
    int JPGCompQ = 80;
    std::string FolderName; // the picture folder's own name, "report.files"
    struct Picture {
        std::string Title;
        std::string FileName;
    };
    std::vector<Picture> Pictures; // in page order
    std::vector<state::RecordingPane::Line> Report;
    // After the report: the checks and the selection's trail.
    std::vector<ExportTable> Tables;
};

// Text for HTML content and attribute values: & < > " ' become references.
std::string HtmlEscape(std::string_view text);

// The page: head, program and picture settings, the task name, the figures with their titles,
// then the report, its bold lines bold and its coloured lines in their colour. UTF-8 with
// a matching charset declaration; lines end in CR LF.
std::string HtmlPage(const HtmlPageContent& content);

} // namespace kolvar::exports
