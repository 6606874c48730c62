#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolvar::exports {

// A word-processor document built the way one types into it: set bold, size or font, type
// text (CR LF starts a new paragraph), paste a picture where the cursor is. Bytes() gives
// an Office Open XML document (.docx).
class DocxDocument {
public:
    DocxDocument() { NewDocument(); }

    void NewDocument();
    void SetBold(bool bold) { bold_ = bold; }
    void SetSize(int points) { size_ = points; }
    // Empty: the document's default font.
    void SetFont(std::string_view family) { font_ = family; }
    void TypeText(std::string_view text);
    // A JPEG at its pixel size (96 px an inch), made smaller to fit the text width.
    void PastePicture(std::string jpeg, int widthPx, int heightPx);

    // The .docx file as bytes; throws kolvar::Error when the archive cannot be made.
    std::string Bytes() const;

    // The text width of the page in pixels at 96 an inch: wider pictures are scaled down.
    static constexpr int kTextWidthPx = 718;

private:
    void AddRun(std::string_view text);
    void EndParagraph();

    bool bold_ = false;
    int size_ = 10;
    std::string font_;
    std::string body_;      // finished paragraphs
    std::string paragraph_; // runs of the open paragraph
    std::vector<std::string> pictures_;
};

// Text for XML content: & < > " escaped, characters XML does not allow dropped.
std::string XmlEscape(std::string_view text);

} // namespace kolvar::exports
