/*
 * Builds the results page as one UTF-8 string from an HtmlPageContent that the caller has already
 * filled. Every text from the content passes through HtmlEscape, and each picture reference also
 * passes through UrlPath, so odd characters in the folder name keep the link whole. The page shows
 * the figures as images, then the report inside one pre block, then each table with its header and
 * any marked row in bold.
 */
#include "export/html_page.h"

#include "export/maker.h"
#include "model/texts.h"
#include "model/utf8.h"

#include <cstdio>

namespace kolvar::exports {

using model::Txt;

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    // The result is never shorter than the input, so the input size is a lower bound for the
    // reserve.
    out.reserve(text.size());
    // The page is UTF-8: a byte that is no character must not make it ill-formed.
    for (const char c : model::XmlSafeText(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        // Bytes above 127 fall through here unchanged, so the UTF-8 that XmlSafeText leaves stays
        // intact.
        default: out += c;
        }
    }
    return out;
}

namespace {

// A relative URL path: a "#", "%" or blank in a folder name must not cut the reference.
std::string UrlPath(std::string_view path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        // Letters, digits, the slash between folder and file, and the unreserved marks stay as
        // they are. Every other byte becomes %XX, including each byte of a multi-byte UTF-8
        // character. Example: "my report.files/a#1.png" gives "my%20report.files/a%231.png".
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '.' || c == '-' || c == '_' || c == '~')
            out += ch;
        else
            out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

std::string ReportLine(const state::RecordingPane::Line& line)
{
    std::string text = HtmlEscape(line.Text);
    if (line.Style == state::TextStyle::Bold)
        text = "<b>" + text + "</b>";
    // The colour span wraps outside the bold tags, so a bold coloured line reads <span
    // ...><b>text</b></span>.
    if (!line.Color.IsWindowText) {
        // Eight bytes hold the '#', six hex digits and the terminating zero; red 255, green 128,
        // blue 0 gives "#ff8000".
        char color[8];
        std::snprintf(color, sizeof color, "#%02x%02x%02x", line.Color.Rgb.red, line.Color.Rgb.green,
                      line.Color.Rgb.blue);
        text = std::string("<span style=\"color:") + color + "\">" + text + "</span>";
    }
    return text;
}

} // namespace

std::string HtmlPage(const HtmlPageContent& c)
{
    const std::string rule = "<hr width=\"80%\" color=\"green\">";
    const std::string program = HtmlEscape(c.AppName + " " + c.AppVersion);
    const std::string web = HtmlEscape(kMakerWebAddress);
    const std::string mail = HtmlEscape(kMakerMailAddress);
    std::string page;
    page += "<!DOCTYPE html>\r\n<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
            "<meta name=\"Generator\" content=\"" + program + "\">\r\n";
    page += "<title>" + HtmlEscape(Txt(64967) + c.PageName) + "</title>\r\n";
    page += "</head><body>\r\n";
    page += "<p>" + program + "<br><a href=\"" + web + "\">" + web + "</a><br><a href=\"mailto:" + mail +
            "\">" + mail + "</a></p>\r\n";
    page += "<p>" + HtmlEscape(Txt(64968)) + std::to_string(c.BMPWidth) + "px, " + HtmlEscape(Txt(64969)) +
            std::to_string(c.JPGCompQ) + "%</p>\r\n";
    page += "<div align=\"center\"><h1>" + HtmlEscape(c.DataFileName) + "</h1>" + rule + "\r\n";
    for (const auto& picture : c.Pictures)
        page += "<h2>" + HtmlEscape(picture.Title) + "</h2><img src=\"" +
                UrlPath(c.FolderName + "/" + picture.FileName) + "\" align=\"center\">\r\n";
    page += rule + "<h2>" + HtmlEscape(Txt(64970)) + "</h2></div>\r\n";
    page += "<pre>";
    for (std::size_t i = 0; i < c.Report.size(); ++i)
        page += (i ? "\r\n" : "") + ReportLine(c.Report[i]);
    page += "</pre>";
    for (const ExportTable& table : c.Tables) {
        page += "\r\n<h3>" + HtmlEscape(table.Title) + "</h3>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\r\n<tr>";
        for (const std::string& title : table.Header)
            page += "<th>" + HtmlEscape(title) + "</th>";
        page += "</tr>\r\n";
        for (std::size_t i = 0; i < table.Rows.size(); ++i) {
            // The row is bold only when Marked holds this index; with no value the comparison is
            // false for every row.
            page += table.Marked == i ? "<tr style=\"font-weight:bold\">" : "<tr>";
            for (const std::string& cell : table.Rows[i])
                page += "<td>" + HtmlEscape(cell) + "</td>";
            page += "</tr>\r\n";
        }
        page += "</table>";
    }
    page += "</body></html>\r\n";
    return page;
}

} // namespace kolvar::exports
