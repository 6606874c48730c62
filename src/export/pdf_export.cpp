/*
 * Lays out the results as an A4 PDF in memory in three steps, then writes it to a file. PdfBytes
 * first collects text and figure blocks with heights measured in the writer's own metrics. It then
 * gives each block a page, and only then paints, because every footer shows the page count. The
 * report and the check tables share one monospaced font, shrunk so their widest line fits the
 * page. WritePdfExport checks the target, builds the bytes, and replaces the file only when both
 * succeed.
 */
#include "export/pdf_export.h"

#include "export/check_tables.h"

#include "export/export_target.h"
#include "session/session.h"
#include "export/word_export.h"
#include "model/texts.h"
#include "model/error.h"
#include "model/file_io.h"
#include "model/format.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <variant>

namespace kolvar::exports {

using model::Txt;

namespace {

constexpr int kResolution = 96; // device pixels an inch: figures keep their pixel sizes
// TextWrapAnywhere also breaks inside words, so a long path without blanks still wraps.
constexpr int kWrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;

struct TextBlock {
    QString Text;
    QFont Font;
    QColor Color;
};
struct FigureBlock {
    Figure Shown;
    QSize Size; // at the picture width
};
struct Block {
    std::variant<TextBlock, FigureBlock> Content;
    // Device pixels, measured before pagination; the paint pass draws the block in exactly this
    // height.
    double Height = 0;
    bool KeepWithNext = false; // a title stays on the page of its figure
};

// Tabs to blanks at every eighth column: the report's columns in a monospaced font.
std::string ExpandTabs(const std::string& text)
{
    std::string out;
    std::size_t column = 0;
    for (const char c : text) {
        if (c == '\t') {
            // Example: after "ab" the column is 2, so the tab adds 6 blanks and the next character
            // lands at column 8.
            const std::size_t blanks = 8 - column % 8;
            out.append(blanks, ' ');
            column += blanks;
            continue;
        }
        out += c;
        // Continuation bytes do not advance the column, so a two-byte "é" counts as one.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) // a UTF-8 lead byte starts a character
            ++column;
    }
    return out;
}

QFont MakeFont(const QString& family, int points, bool bold, bool monospaced)
{
    // The application's font where none is named, as the pictures' own texts use it.
    QFont font = family.isEmpty() ? QGuiApplication::font() : QFont(family);
    if (monospaced) {
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace

std::string PdfBytes(const ExportSource& source, std::string& error)
{
    const session::Session& session = source.Session;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setCreator(QString::fromStdString(session.State.AppName + " " + session.State.AppVersion));
    writer.setTitle(QString::fromStdString(session.State.DataFileName));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = Txt(65601) + "PDF";
        return {};
    }
    const QRect page = writer.pageLayout().paintRectPixels(kResolution);
    const double width = page.width();
    const QFont footerFont = MakeFont("", 8, false, false);
    // Two lines of the footer font are kept free at the bottom of every page for the page number.
    const double footerHeight = QFontMetricsF(footerFont, &writer).height() * 2;
    const double bodyHeight = page.height() - footerHeight;

    std::vector<Block> blocks;
    const auto addText = [&](const std::string& text, const QFont& font, QColor color = Qt::black,
                             bool keep = false) {
        // A line wider than the page (a long task path) wraps rather than leaving the paper.
        const QString shown = QString::fromStdString(text);
        const QFontMetricsF metrics(font, &writer);
        // At least one line spacing, so an empty text still takes up a blank line.
        const double height = std::max(metrics.lineSpacing(),
                                       metrics.boundingRect(QRectF(0, 0, width, 1e6), kWrap, shown).height());
        blocks.push_back({TextBlock{shown, font, color}, height, keep});
    };
    const QFont titleFont = MakeFont("", 14, true, false);
    const QFont figureFont = MakeFont("", 12, true, false);
    addText(Txt(64973) + session.State.DataFileName, titleFont);
    const graphics::DrawingContext context = source.Context();
    const int pictureWidth = session.Options.BMPWidth;
    for (const Figure& figure : ExportFigures(session.Document.Units)) {
        addText("", figureFont);
        addText(figure.Title, figureFont, Qt::black, true);
        const QSize size = FigureSize(figure, pictureWidth, context);
        if (size.width() <= 0 || size.height() <= 0)
            continue;
        // Figures wider than the page shrink but never grow: 800 by 600 on a page 680 wide gives a
        // scale of 0.85 and a height of 510. The height is also capped at the body height, and the
        // paint pass scales by height, so a very tall figure shrinks further to fit one page.
        const double scale = std::min(1.0, width / size.width());
        blocks.push_back({FigureBlock{figure, size}, std::min(bodyHeight, size.height() * scale), false});
    }
    addText("", figureFont);
    addText(Txt(64974), figureFont, Qt::black, true);
    // The report in a size at which its widest line fits the page, 10 pt at most.
    QFont reportFont = MakeFont(kReportFont, 10, false, true);
    double widest = 0;
    for (const auto& line : session.Report.Lines())
        widest = std::max(widest, QFontMetricsF(reportFont, &writer).horizontalAdvance(QString::fromStdString(ExpandTabs(line.Text))));
    // The tables after the report take its font: their widest line counts too.
    std::vector<std::pair<const ExportTable*, std::vector<std::string>>> tableLines;
    const std::vector<ExportTable> tables = CheckTables(session);
    for (const ExportTable& table : tables) {
        tableLines.emplace_back(&table, AlignedLines(table));
        for (const std::string& line : tableLines.back().second)
            widest = std::max(widest, QFontMetricsF(reportFont, &writer).horizontalAdvance(QString::fromStdString(line)));
    }
    // Width is taken to grow in proportion to point size: a widest line of 850 on a page 680 wide
    // gives 8 pt, and 5 pt is the floor.
    if (widest > width)
        reportFont.setPointSizeF(std::max(5.0, 10 * width / widest));
    for (const auto& line : session.Report.Lines()) {
        QFont font = reportFont;
        font.setBold(line.Style == state::TextStyle::Bold);
        const QColor color = line.Color.IsWindowText
                                 ? QColor(Qt::black)
                                 : QColor(line.Color.Rgb.red, line.Color.Rgb.green, line.Color.Rgb.blue);
        addText(ExpandTabs(line.Text), font, color);
    }
    for (const auto& [table, lines] : tableLines) {
        addText("", reportFont);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            QFont font = reportFont;
            font.setBold(i == 0 || (table->Marked && i == *table->Marked + lines.size() - table->Rows.size()));
            addText(lines[i], font);
        }
    }

    // Pages: a block that does not fit starts a new page, and takes its title with it.
    std::vector<int> pageOf(blocks.size(), 0);
    int pageIndex = 0;
    double y = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        double needed = blocks[i].Height;
        if (blocks[i].KeepWithNext && i + 1 < blocks.size())
            needed += blocks[i + 1].Height;
        // The y > 0 test keeps a block taller than the body on the page where it starts, instead
        // of opening an empty page first. A KeepWithNext title needs room for itself and the next
        // block, so it moves along with its figure.
        if (y > 0 && y + needed > bodyHeight) {
            ++pageIndex;
            y = 0;
        }
        pageOf[i] = pageIndex;
        y += blocks[i].Height;
    }
    const int pageCount = pageIndex + 1;

    const auto drawFooter = [&](int number) {
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        // pageCount is already known here only because pagination finished before any drawing.
        const QString text = QString::fromStdString(model::Format(Txt(65603), {number, pageCount}));
        painter.drawText(QRectF(0, page.height() - footerHeight, width, footerHeight),
                         Qt::AlignHCenter | Qt::AlignBottom, text);
    };
    int current = 0;
    y = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (pageOf[i] != current) {
            // Each page's footer is drawn before newPage, since drawing then continues on the new
            // page.
            drawFooter(current + 1);
            writer.newPage();
            current = pageOf[i];
            y = 0;
        }
        const Block& block = blocks[i];
        if (const auto* text = std::get_if<TextBlock>(&block.Content)) {
            painter.setFont(text->Font);
            painter.setPen(text->Color);
            painter.drawText(QRectF(0, y, width, block.Height), kWrap, text->Text);
        } else {
            const auto& figure = std::get<FigureBlock>(block.Content);
            // This equals the width scale unless the height was capped to the body height, in
            // which case the figure shrinks further.
            const double scale = block.Height / figure.Size.height();
            painter.save();
            painter.translate(0, y);
            painter.scale(scale, scale);
            // The clip is in the figure's unscaled coordinates and keeps its drawing inside its
            // own rectangle.
            painter.setClipRect(QRect(QPoint(0, 0), figure.Size));
            // The drawing starts from the state a fresh painter of an image has.
            painter.setFont(QGuiApplication::font());
            painter.setPen(QPen());
            painter.setBrush(QBrush());
            PaintFigure(painter, QRect(QPoint(0, 0), figure.Size), figure.Shown, context);
            painter.restore();
        }
        y += block.Height;
    }
    drawFooter(current + 1);
    if (!painter.end()) {
        error = Txt(65601) + "PDF";
        return {};
    }
    return buffer.data().toStdString();
}

bool WritePdfExport(const ExportSource& source, const std::filesystem::path& file, std::string& error)
{
    error = ExportTargetProblem(file, DocumentKind::Pdf, source.Session.State.DataFileName);
    if (!error.empty())
        return false;
    // PdfBytes returns empty only with error set, so an empty result means failure and the file is
    // left alone.
    const std::string bytes = PdfBytes(source, error);
    if (bytes.empty())
        return false;
    try {
        model::WriteFileReplacing(file, bytes, Txt(65601) + file.string());
    } catch (const Error& e) {
        error = e.what();
        return false;
    }
    return true;
}

} // namespace kolvar::exports
