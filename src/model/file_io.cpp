#include "model/file_io.h"

#include "model/error.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvar::model {

namespace {

// Longest file name of the usual Linux file systems, in bytes.
constexpr std::size_t kNameMax = 255;
// Links followed before giving up, as the kernel does.
constexpr int kMaxLinkHops = 40;

// A descriptor closed however the function that opened it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now and reports the outcome (a late write error of the file system shows here).
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// The file a chain of symbolic links ends at; the path itself when it is no link (or does not
// exist). `followed` tells whether a link was passed. Throws std::system_error for a loop and
// for a link that the kernel would not follow.
std::filesystem::path FollowLinks(std::filesystem::path path, bool& followed)
{
    followed = false;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return path;
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
        struct stat holder {};
        if (::stat(folder.c_str(), &holder) != 0)
            throw std::system_error(errno, std::system_category());
        if (!KernelWouldFollowLink({link.st_uid, holder.st_mode, holder.st_uid, ::geteuid()}))
            throw std::system_error(EACCES, std::system_category());
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec)
            throw std::system_error(ec);
        path = target.is_absolute() ? target : path.parent_path() / target;
        followed = true;
    }
    throw std::system_error(ELOOP, std::system_category());
}

std::uint64_t Fnv1a(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (std::size_t i = 16; i-- > 0; value >>= 4)
        text[i] = digits[value & 0xF];
    return text;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a finished rename durable. Some file systems cannot flush a folder; the file itself
// is already flushed, so this stays a best effort.
void FlushFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool KernelWouldFollowLink(const LinkFacts& facts)
{
    const bool shared = (facts.FolderMode & S_ISVTX) != 0 && (facts.FolderMode & S_IWOTH) != 0;
    return !shared || facts.LinkOwner == facts.Follower || facts.LinkOwner == facts.FolderOwner;
}

std::string SystemErrorText(int error)
{
    return std::system_category().message(error);
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& target)
{
    const std::string name = target.filename().string();
    std::string temporary = "." + name + ".tmp";
    if (temporary.size() > kNameMax) {
        // A readable beginning, cut between characters, and a hash of the whole name.
        std::size_t keep = 200;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        temporary = "." + name.substr(0, keep) + "." + Hex(Fnv1a(name)) + ".tmp";
    }
    return target.parent_path() / temporary;
}

void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes,
                        const std::string& failureMessage)
{
    const auto fail = [&failureMessage](int error) {
        throw Error(failureMessage + ": " + SystemErrorText(error));
    };

    std::filesystem::path real;
    bool followed = false;
    try {
        real = FollowLinks(target, followed);
    } catch (const std::system_error& error) {
        fail(error.code().value());
    }

    struct stat old {};
    const bool exists = ::stat(real.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        fail(errno);
    // A dangling link would make us create a file wherever it points.
    if (!exists && followed)
        fail(ENOENT);
    if (exists) {
        if (!S_ISREG(old.st_mode))
            fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        // The system lets the superuser write anything: the permission bits decide as well.
        if (::access(real.c_str(), W_OK) != 0)
            fail(errno);
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            fail(EACCES);
    }

    const std::filesystem::path temporary = TemporaryFileFor(real);
    // A leftover of a save that was killed goes; O_EXCL and O_NOFOLLOW then make sure the
    // bytes land in a new file of our own and not through a planted link.
    ::unlink(temporary.c_str());
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           exists ? 0600 : 0666));
    if (file.Get() < 0)
        fail(errno);
    const auto failAndRemove = [&](int error) {
        ::unlink(temporary.c_str());
        fail(error);
    };
    if (!WriteAll(file.Get(), bytes))
        failAndRemove(errno);
    if (exists) {
        // The owner first: changing it may clear set-id bits that the mode then restores.
        [[maybe_unused]] const int owned = ::fchown(file.Get(), old.st_uid, old.st_gid);
        if (::fchmod(file.Get(), old.st_mode & 07777) != 0)
            failAndRemove(errno);
    }
    if (::fsync(file.Get()) != 0)
        failAndRemove(errno);
    if (file.Close() != 0)
        failAndRemove(errno);
    if (::rename(temporary.c_str(), real.c_str()) != 0)
        failAndRemove(errno);
    FlushFolder(real.parent_path());
}

FileRead ReadInputFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    FileRead result;
    const auto systemFault = [&result](int error) {
        result.Fault = ReadFault::System;
        result.SystemError = error;
        return result;
    };
    // Not blocking: opening a FIFO for reading would wait for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
        return systemFault(errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        return systemFault(errno);
    if (!S_ISREG(status.st_mode)) {
        result.Fault = ReadFault::NotRegularFile;
        return result;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        result.Fault = ReadFault::TooLarge;
        return result;
    }

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    // Left unset: read() fills what it returns, and clearing 64 KB per file cost more than
    // reading a small one.
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return systemFault(errno);
        }
        if (count == 0)
            break;
        // The file may have grown since it was measured.
        if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {
            result.Fault = ReadFault::TooLarge;
            return result;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    result.Bytes = std::move(bytes);
    return result;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path)
{
    return ReadInputFile(path).Bytes;
}

} // namespace kolvar::model
