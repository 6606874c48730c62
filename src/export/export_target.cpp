/*
 * Decides whether an export may write a file. It reads the first bytes of the target and refuses
 * the task file itself. It also refuses a non-empty file whose first bytes do not fit the kind
 * being written. A target that cannot be opened, or that is not a regular file, gives no problem
 * here.
 */
#include "export/export_target.h"

#include "model/texts.h"
#include "model/format.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cctype>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvar::exports {

namespace {

using model::Txt;

// The first bytes of a file; none when it cannot be opened or is no regular file.
std::optional<std::string> Head(const std::filesystem::path& file, struct stat& status)
{
    // O_NONBLOCK keeps the open from waiting when the target is a FIFO. Only regular files are
    // read, up to 1024 bytes, and a shorter file yields what it has.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> head;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        std::array<char, 1024> buffer{};
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count >= 0)
            head = std::string(buffer.data(), static_cast<std::size_t>(count));
    }
    ::close(fd);
    return head;
}

bool IsHtml(std::string head)
{
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view text = head;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    // After lowercasing and skipping leading blanks, the head must start with <. It must also
    // either begin with an html doctype or hold <html somewhere in the bytes read. So "  <!DOCTYPE
    // HTML>" passes.
    return text.starts_with("<") && (text.find("<html") != std::string_view::npos ||
                                     text.starts_with("<!doctype html"));
}

bool IsDocumentOfKind(const std::string& head, DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Html: return IsHtml(head);
    case DocumentKind::Docx: return head.starts_with(std::string_view("PK\x03\x04", 4));
    case DocumentKind::Pdf: return head.starts_with("%PDF-");
    case DocumentKind::Jpeg: return head.starts_with("\xFF\xD8\xFF");
    case DocumentKind::Png: return head.starts_with("\x89PNG\r\n\x1A\n");
    }
    return false;
}

const char* KindName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Html: return "HTML";
    case DocumentKind::Docx: return "Word (.docx)";
    case DocumentKind::Pdf: return "PDF";
    case DocumentKind::Jpeg: return "JPEG";
    case DocumentKind::Png: return "PNG";
    }
    return "";
}

} // namespace

std::string ExportTargetProblem(const std::filesystem::path& target, DocumentKind kind,
                                const std::string& taskFile)
{
    struct stat existing {};
    const std::optional<std::string> head = Head(target, existing);
    if (!head)
        return {};
    struct stat task {};
    // Comparing device and inode finds the task file under any path, since both stat and open
    // follow links. An empty task name or "none" skips this test.
    if (!taskFile.empty() && taskFile != "none" && ::stat(taskFile.c_str(), &task) == 0 &&
        task.st_dev == existing.st_dev && task.st_ino == existing.st_ino)
        return model::Format(Txt(65740), {target.string()});
    if (existing.st_size > 0 && !IsDocumentOfKind(*head, kind))
        return model::Format(Txt(65741), {target.string(), std::string(KindName(kind))});
    return {};
}

} // namespace kolvar::exports
