/*
 * Builds a .docx in memory. TypeText splits text into paragraphs and AddRun turns each piece into
 * run XML with the current font, bold and size, while EndParagraph moves the open paragraph into
 * the finished body. PastePicture adds an inline drawing to the open paragraph and keeps its JPEG
 * bytes in paste order, so a picture's 1-based number ties its drawing, relationship id and media
 * file name together. Bytes() closes the open paragraph on a copy, adds the page settings and zips
 * the parts through libzip into a memory buffer that it then reads back.
 */
#include "export/docx_document.h"

#include "model/error.h"
#include "model/utf8.h"

#include <zip.h>

#include <memory>

namespace kolvar::exports {

namespace {

constexpr long long kEmuPerPx = 9525; // 914400 EMU an inch, 96 px an inch

const char* const kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char* const kPackageRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

// Takes a zero-based index, so index 0 gives image1.jpeg: the same name under which Bytes() stores
// the file in word/media and by which PastePicture names it in the drawing.
std::string PictureName(std::size_t index) { return "image" + std::to_string(index + 1) + ".jpeg"; }

// Discards instead of writing, so a throw leaves no half-made archive. After a good zip_close,
// which already freed the archive, Bytes() releases the pointer.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The buffer source does not copy `bytes` (free flag 0), and libzip reads it only at zip_close, so
// every string passed here must live until then. When the add fails, the archive does not own the
// source, so it is freed here.
void AddEntry(zip_t* archive, const std::string& name, const std::string& bytes)
{
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        throw Error(std::string("docx: ") + zip_strerror(archive));
    }
}

} // namespace

// Apostrophes are left as they are: the output goes into element text and into attribute values
// quoted with double quotes.
std::string XmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : model::XmlSafeText(text)) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

void DocxDocument::NewDocument()
{
    bold_ = false;
    size_ = 10;
    font_.clear();
    body_.clear();
    paragraph_.clear();
    pictures_.clear();
}

void DocxDocument::AddRun(std::string_view text)
{
    if (text.empty())
        return;
    // Properties are read at each call, so SetBold, SetSize and SetFont affect only text typed
    // after them. The size is written in half-points: 10 pt becomes 20.
    std::string properties;
    if (!font_.empty()) {
        const std::string font = XmlEscape(font_);
        properties += "<w:rFonts w:ascii=\"" + font + "\" w:hAnsi=\"" + font + "\" w:cs=\"" + font + "\"/>";
    }
    if (bold_)
        properties += "<w:b/><w:bCs/>";
    const std::string halfPoints = std::to_string(size_ * 2);
    properties += "<w:sz w:val=\"" + halfPoints + "\"/><w:szCs w:val=\"" + halfPoints + "\"/>";
    paragraph_ += "<w:r><w:rPr>" + properties + "</w:rPr>";
    // Tabs are elements of their own; the text between them keeps its blanks.
    std::size_t start = 0;
    // The <= test keeps a trailing tab. "a\tb" gives text a, a tab, then text b. "a\t" gives text
    // a and a tab, then an empty piece that is skipped.
    while (start <= text.size()) {
        const std::size_t tab = text.find('\t', start);
        const std::string_view piece = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (!piece.empty())
            paragraph_ += "<w:t xml:space=\"preserve\">" + XmlEscape(piece) + "</w:t>";
        if (tab == std::string_view::npos)
            break;
        paragraph_ += "<w:tab/>";
        start = tab + 1;
    }
    paragraph_ += "</w:r>";
}

void DocxDocument::EndParagraph()
{
    // No space after paragraphs: an empty line is an empty paragraph, as it was typed. A bold
    // line (a title) stays on the page of what follows it; a picture line does not, or the
    // whole document would be one chain.
    const std::string halfPoints = std::to_string(size_ * 2);
    // The paragraph mark takes bold_ and size_ as they are when the paragraph ends, not as they
    // were when its text was typed.
    body_ += std::string("<w:p><w:pPr>") + (bold_ && paragraph_.find("<w:drawing>") == std::string::npos ? "<w:keepNext/>" : "") +
             "<w:spacing w:before=\"0\" w:after=\"0\"/><w:rPr><w:sz w:val=\"" + halfPoints +
             "\"/></w:rPr></w:pPr>" + paragraph_ + "</w:p>";
    paragraph_.clear();
}

// Each line break ends the open paragraph, a CR before the break is dropped, and the last line
// stays open. "x\r\ny" ends paragraph x and leaves y open. A trailing break leaves an empty open
// paragraph.
void DocxDocument::TypeText(std::string_view text)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        AddRun(line);
        if (end == std::string_view::npos)
            break;
        EndParagraph();
        start = end + 1;
    }
}

void DocxDocument::PastePicture(std::string jpeg, int widthPx, int heightPx)
{
    if (widthPx <= 0 || heightPx <= 0)
        return;
    // A picture wider than 718 px is scaled to the text width and keeps its aspect ratio. For 1000
    // × 500 px, cx is 718·9525 = 6838950 and cy is 500·718·9525/1000 = 3419475 EMU.
    long long cx = widthPx * kEmuPerPx;
    long long cy = heightPx * kEmuPerPx;
    if (widthPx > kTextWidthPx) {
        cx = kTextWidthPx * kEmuPerPx;
        cy = static_cast<long long>(heightPx) * kTextWidthPx * kEmuPerPx / widthPx;
    }
    pictures_.push_back(std::move(jpeg));
    // The count after the push is this picture's 1-based number, which matches the rIdPicture<i+1>
    // and image<i+1>.jpeg that Bytes() makes for pictures_[i].
    const std::string index = std::to_string(pictures_.size());
    const std::string extent = "cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"";
    paragraph_ +=
        "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent " + extent +
        "/><wp:docPr id=\"" + index + "\" name=\"Picture " + index +
        "\"/><a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
        "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
        "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
        "<pic:nvPicPr><pic:cNvPr id=\"" + index + "\" name=\"" + PictureName(pictures_.size() - 1) +
        "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdPicture" + index +
        "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
        "<a:ext " + extent + "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
        "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

std::string DocxDocument::Bytes() const
{
    // Works on a copy, so the document stays unchanged and Bytes() may be called again.
    std::string body = body_;
    const std::string halfPoints = std::to_string(size_ * 2);
    body += "<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\"/></w:pPr>" + paragraph_ + "</w:p>";
    // A4, 1 cm margins left and right, 1.5 cm top and bottom.
    body += "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"851\" w:right=\"567\" "
            "w:bottom=\"851\" w:left=\"567\" w:header=\"425\" w:footer=\"425\" w:gutter=\"0\"/></w:sectPr>";
    // The page's text width is 11906 − 2·567 = 10772 twips, which is about 718 px at 96 px an
    // inch: the kTextWidthPx that PastePicture scales to.
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"
        "<w:body>" + body + "</w:body></w:document>";
    std::string rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        rels += "<Relationship Id=\"rIdPicture" + std::to_string(i + 1) +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                "Target=\"media/" + PictureName(i) + "\"/>";
    rels += "</Relationships>";

    zip_error_t zipError;
    zip_error_init(&zipError);
    std::unique_ptr<zip_source_t, SourceFreer> buffer(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    if (!buffer)
        throw Error("docx: " + std::string(zip_error_strerror(&zipError)));
    zip_source_keep(buffer.get()); // the archive's close must leave the bytes to read
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zipError));
    if (!archive) {
        zip_source_free(buffer.get());
        throw Error("docx: " + std::string(zip_error_strerror(&zipError)));
    }
    // These are named strings because the sources made in AddEntry point into them until
    // zip_close. Temporaries made from the char pointers would be gone by then.
    const std::string contentTypes = kContentTypes;
    const std::string packageRels = kPackageRels;
    AddEntry(archive.get(), "[Content_Types].xml", contentTypes);
    AddEntry(archive.get(), "_rels/.rels", packageRels);
    AddEntry(archive.get(), "word/document.xml", document);
    AddEntry(archive.get(), "word/_rels/document.xml.rels", rels);
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        AddEntry(archive.get(), "word/media/" + PictureName(i), pictures_[i]);
    // A successful zip_close frees the archive, hence release(). A failed one leaves it open, and
    // the deleter discards it.
    if (zip_close(archive.get()) < 0)
        throw Error(std::string("docx: ") + zip_strerror(archive.get()));
    archive.release();

    zip_stat_t stat;
    if (zip_source_stat(buffer.get(), &stat) < 0 || zip_source_open(buffer.get()) < 0)
        throw Error("docx: the archive cannot be read back");
    // After the close, the kept source holds the finished zip. Its stat size gives the string's
    // length, and one read must return all of it.
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), stat.size);
    zip_source_close(buffer.get());
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        throw Error("docx: the archive cannot be read back");
    return bytes;
}

} // namespace kolvar::exports
