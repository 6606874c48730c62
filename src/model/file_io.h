#pragma once

#include "model/limits.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kolvar::model {

// Saves `bytes` as `target` without ever leaving half a file in place of a good one: the
// bytes go to a temporary file in the target's folder, are flushed to the disk, and the
// temporary file is renamed over the target; then the folder is flushed too.
// - A symbolic link is followed only where the kernel would let open() follow it (see
//   KernelWouldFollowLink), and only to a file that exists: the file it points to is replaced,
//   the link stays. A refused link fails with EACCES, a dangling one with ENOENT; no file is
//   ever created through a link.
// - The saved file keeps the permissions (and, where allowed, the owner) of the old one.
// - A file without write permission, or something that is no regular file, is not replaced.
// - The temporary file is named after the target (".<name>.tmp", shortened for long names),
//   never with the target's extension, so no reader takes it for data; a leftover of a save
//   that was killed is removed by the next save of the same file.
// On failure throws kolvar::Error: `failureMessage`, ": " and the system's reason. The old
// file stays as it was.
void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes,
                        const std::string& failureMessage);

// What decides whether a symbolic link may be followed.
struct LinkFacts {
    unsigned LinkOwner = 0;   // uid of the link itself
    unsigned FolderMode = 0;  // st_mode of the folder holding the link
    unsigned FolderOwner = 0; // uid of that folder
    unsigned Follower = 0;    // the effective uid of this process
};

// The kernel's rule for links in shared folders: a link in a sticky, world-writable folder
// (/tmp) is followed only when it belongs to the follower or to the folder's owner, so a link
// planted there by another user cannot redirect our writes.
bool KernelWouldFollowLink(const LinkFacts& facts);

// The temporary file that WriteFileReplacing uses for `target` (after following links).
std::filesystem::path TemporaryFileFor(const std::filesystem::path& target);

// Why a file could not be read.
enum class ReadFault {
    None,
    System,         // opening or reading failed: SystemError holds errno
    NotRegularFile, // a folder, a FIFO, a device
    TooLarge,       // more bytes than the reader accepts
};

struct [[nodiscard]] FileRead {
    std::optional<std::string> Bytes; // the whole file; none on a fault
    ReadFault Fault = ReadFault::None;
    int SystemError = 0;
};

// Reads a whole regular file of at most `maxBytes` bytes. Never blocks on a FIFO and never
// throws.
FileRead ReadInputFile(const std::filesystem::path& path,
                       std::uintmax_t maxBytes = kMaxInputFileBytes);

// The whole file as bytes; none when it cannot be read (see ReadInputFile for why).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// The system's words for an errno value.
std::string SystemErrorText(int error);

} // namespace kolvar::model
