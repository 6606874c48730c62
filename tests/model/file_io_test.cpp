// Saving and reading on a real file system: links, permissions, long names, leftovers of a
// killed save, FIFOs, folders and sizes.
#include "model/error.h"
#include "model/file_io.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kolvar::model {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;

// Every failure message checked below is this prefix, a colon and the system's text for the errno.
const std::string kFailure = "Не удалось записать файл";

// Keeps the permission bits together with the setuid, setgid and sticky bits; a failed stat is
// recorded as a test failure.
mode_t ModeOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// The message a failed save gives: the caller's words and the system's reason.
std::string SaveFailure(const fs::path& target, std::string_view bytes)
{
    // Returns "saved" on success, so one string comparison shows both the outcome and the message.
    try {
        WriteFileReplacing(target, bytes, kFailure);
    } catch (const Error& error) {
        return error.what();
    }
    return "saved";
}

// Only the files a save should leave: no temporary file.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    // Any temporary file a save leaves behind shows up in this list.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted, so the comparison does not depend on the order of directory entries.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteFileReplacing, ASymbolicLinkIsFollowedToItsFile)
{
    TempFolder folder;
    fs::create_directory(folder.Path() / "data");
    const fs::path real = folder.Write("data/beam.kolvar", "old");
    fs::create_symlink("data/beam.kolvar", folder.Path() / "link.kolvar");
    // The second link points to the first by absolute path, and the first points to the real file
    // by a path relative to its own folder.
    fs::create_symlink(folder.Path() / "link.kolvar", folder.Path() / "second.kolvar"); // a chain

    WriteFileReplacing(folder.Path() / "second.kolvar", "new", kFailure);
    // Both links survive the save; only the file at the end of the chain is replaced.
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.kolvar"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "second.kolvar"));
    EXPECT_EQ(ReadBytes(real), "new");
    // The data folder holds only the real file, so the temporary file was made next to it and then
    // removed or renamed away.
    EXPECT_EQ(Names(folder.Path() / "data"), std::vector<std::string>{"beam.kolvar"});
}

TEST(KernelWouldFollowLink, ALinkInASharedStickyFolderOnlyOfTheFollowerOrTheFolderOwner)
{
    // The fields of each case, as the situations show, are the link's owner, the folder's mode,
    // the folder's owner and the following user.
    constexpr unsigned kShared = S_IFDIR | S_ISVTX | 0777;     // /tmp
    constexpr unsigned kStickyPrivate = S_IFDIR | S_ISVTX | 0755;
    constexpr unsigned kWorldWritable = S_IFDIR | 0777;        // not sticky
    const struct {
        const char* situation;
        LinkFacts facts;
        bool followed;
    } cases[] = {
        {"another user's link in /tmp", {1001, kShared, 0, 1000}, false},
        {"another user's link in /tmp, followed by root", {1001, kShared, 0, 0}, false},
        {"my own link in /tmp", {1000, kShared, 0, 1000}, true},
        {"a link of the folder's owner", {1001, kShared, 1001, 1000}, true},
        {"another user's link in a sticky private folder", {1001, kStickyPrivate, 1001, 1000}, true},
        {"another user's link in a world-writable folder without the sticky bit", {1001, kWorldWritable, 0, 1000}, true},
        {"another user's link in my home", {1001, S_IFDIR | 0755, 1000, 1000}, true},
    };
    // Following is refused only in a folder that is both sticky and world-writable, and only when
    // the link belongs neither to the follower nor to the folder's owner; a follower of 0 is
    // refused too.
    for (const auto& c : cases)
        EXPECT_EQ(KernelWouldFollowLink(c.facts), c.followed) << c.situation;
}

TEST(WriteFileReplacing, ALinkPlantedByAnotherUserInASharedFolderIsRefused)
{
    TempFolder folder;
    const fs::path victim = folder.Write("victim.kolvar", "precious");
    const fs::path shared = folder.Path() / "shared";
    fs::create_directory(shared);
    // Sticky and world-writable, like /tmp.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path planted = shared / "report.pdf";
    fs::create_symlink(victim, planted);
    // The link's owner is made another user's (only the superuser can); then neither the
    // owner of the folder nor we own it.
    if (::lchown(planted.c_str(), 54321, 54321) != 0 || ::geteuid() == 54321)
        GTEST_SKIP() << "cannot give the link to another user here";

    // The save fails with EACCES instead of writing through the link to the victim.
    EXPECT_EQ(SaveFailure(planted, "document"), kFailure + ": " + SystemErrorText(EACCES));
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(planted));
}

TEST(WriteFileReplacing, NoFileIsCreatedThroughADanglingLink)
{
    TempFolder folder;
    const fs::path elsewhere = folder.Path() / "elsewhere" / "planted.txt";
    fs::create_directory(elsewhere.parent_path());
    fs::create_symlink(elsewhere, folder.Path() / "out.pdf");

    // The link's target folder exists but the file does not; the save reports ENOENT instead of
    // creating the file.
    EXPECT_EQ(SaveFailure(folder.Path() / "out.pdf", "document"), kFailure + ": " + SystemErrorText(ENOENT));
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_TRUE(fs::is_empty(elsewhere.parent_path()));
}

TEST(WriteFileReplacing, TheOldFileKeepsItsPermissions)
{
    TempFolder folder;
    // The file is written again at the start of each pass, so every mode starts from a fresh file.
    for (const mode_t mode : {0600, 0640, 0604}) {
        const fs::path file = folder.Write("beam.kolvar", "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        WriteFileReplacing(file, "new", kFailure);
        // The replacement file carries the old file's mode, not a default one.
        EXPECT_EQ(ModeOf(file), mode) << std::oct << mode;
        EXPECT_EQ(ReadBytes(file), "new");
    }
}

TEST(WriteFileReplacing, AWriteProtectedFileIsNotReplaced)
{
    // The permission bits decide even for the superuser, who may write anything.
    TempFolder folder;
    const fs::path file = folder.Write("beam.kolvar", "old");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // The save fails before anything is replaced: contents, mode and folder listing all stay as
    // they were.
    EXPECT_EQ(SaveFailure(file, "new"), kFailure + ": " + SystemErrorText(EACCES));
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(ModeOf(file), 0444u);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"beam.kolvar"});
}

TEST(WriteFileReplacing, LongNamesSave)
{
    TempFolder folder;
    for (const std::size_t length : {240u, 250u, 255u}) {
        // 255 bytes is the largest name tried, the common per-name limit of Linux file systems.
        const std::string name = std::string(length - 7, 'b') + ".kolvar";
        ASSERT_EQ(name.size(), length);
        const fs::path file = folder.Path() / name;
        WriteFileReplacing(file, "new", kFailure);
        EXPECT_EQ(ReadBytes(file), "new") << length;
        // The temporary name derived from a long name must itself fit the limit, so it has to be
        // shortened.
        EXPECT_LE(TemporaryFileFor(file).filename().string().size(), 255u);
        fs::remove(file);
    }
    // A name of Cyrillic letters is cut between characters.
    std::string cyrillic;
    // Each ж is two bytes, so the loop stops at 240 bytes, and the full name is 247 bytes.
    while (cyrillic.size() < 240)
        cyrillic += "ж";
    const fs::path file = folder.Path() / (cyrillic + ".kolvar");
    WriteFileReplacing(file, "new", kFailure);
    EXPECT_EQ(ReadBytes(file), "new");
    // One name only, so no temporary file with a broken name was left behind.
    EXPECT_TRUE(Names(folder.Path()).size() == 1u);
}

TEST(WriteFileReplacing, ALeftoverOfAKilledSaveIsNoDataAndGoesWithTheNextSave)
{
    TempFolder folder;
    const fs::path file = folder.Write("beam.kolvar", "old");
    // The same temporary name is derived every time, which lets a leftover be replaced by the next
    // save.
    const fs::path leftover = TemporaryFileFor(file);
    // Hidden, in the same folder, without the data's extension: no reader lists it.
    EXPECT_EQ(leftover.parent_path(), file.parent_path());
    EXPECT_EQ(leftover.filename().string().front(), '.');
    EXPECT_NE(leftover.extension(), file.extension());
    // Simulates a save that was killed partway through writing.
    folder.Write(leftover.filename().string(), "half a fi");

    WriteFileReplacing(file, "new", kFailure);
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"beam.kolvar"});

    // A link planted at the temporary name does not lead the bytes elsewhere.
    const fs::path victim = folder.Write("victim.txt", "keep");
    // A link planted at the temporary name must be replaced or refused, never written through.
    fs::create_symlink(victim, leftover);
    WriteFileReplacing(file, "newer", kFailure);
    EXPECT_EQ(ReadBytes(victim), "keep");
    EXPECT_EQ(ReadBytes(file), "newer");
}

TEST(WriteFileReplacing, AFailedSaveSaysWhy)
{
    TempFolder folder;
    EXPECT_EQ(SaveFailure(folder.Path() / "absent" / "beam.kolvar", "x"),
              kFailure + ": " + SystemErrorText(ENOENT));
    fs::create_directory(folder.Path() / "beam.kolvar");
    EXPECT_EQ(SaveFailure(folder.Path() / "beam.kolvar", "x"), kFailure + ": " + SystemErrorText(EISDIR));
    fs::create_symlink("loop", folder.Path() / "loop");
    // A link pointing to itself reports ELOOP.
    EXPECT_EQ(SaveFailure(folder.Path() / "loop", "x"), kFailure + ": " + SystemErrorText(ELOOP));
}

TEST(WriteFileReplacing, AReadOnlyFolderRefusesAnOrdinaryUser)
{
    TempFolder folder;
    const fs::path file = folder.Write("beam.kolvar", "old");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    // The file is writable, but replacing it means creating a file in the folder, which 0555
    // forbids.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    // As the superuser the test saves as "nobody" in a child process.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child process gives up root before saving; setgid comes first because after setuid it
    // would no longer be allowed.
    if (child == 0) {
        ::close(pipe[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        std::string outcome = SaveFailure(file, "new");
        // The outcome goes back through the pipe; the child's exit closes its end, which ends the
        // parent's read loop.
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], outcome.data(), outcome.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string outcome;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.Path().c_str(), 0755);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "cannot become an ordinary user to try a read-only folder";
    EXPECT_EQ(outcome, kFailure + ": " + SystemErrorText(EACCES));
    EXPECT_EQ(ReadBytes(file), "old");
}

TEST(WriteFileReplacing, AFullDiskKeepsTheOldFile)
{
    TempFolder folder;
    const fs::path disk = folder.Path() / "disk";
    fs::create_directory(disk);
    // Mounting needs privilege, so the test is skipped where that is not allowed.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << SystemErrorText(errno);
    const fs::path file = disk / "beam.kolvar";
    WriteFileReplacing(file, std::string(1000, 'o'), kFailure);
    // One MiB cannot fit in 64 KiB, so this save fails partway through writing.
    const std::string failure = SaveFailure(file, std::string(1 << 20, 'n'));
    const std::vector<std::string> names = Names(disk);
    const std::string kept = ReadBytes(file);
    ::umount(disk.c_str());
    EXPECT_EQ(failure, kFailure + ": " + SystemErrorText(ENOSPC));
    EXPECT_EQ(kept, std::string(1000, 'o'));
    EXPECT_EQ(names, std::vector<std::string>{"beam.kolvar"});
}

TEST(ReadInputFile, OnlyRegularFilesWithinTheSizeAreRead)
{
    TempFolder folder;
    const fs::path fifo = folder.Path() / "task.kolvar";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    // Opening a FIFO that has no writer can block; the check must reject it without waiting.
    const FileRead fromFifo = ReadInputFile(fifo); // no writer: must not wait for one
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Bytes is an empty optional whenever a fault is set.
    EXPECT_EQ(fromFifo.Fault, ReadFault::NotRegularFile);
    EXPECT_FALSE(fromFifo.Bytes);

    EXPECT_EQ(ReadInputFile(folder.Path()).Fault, ReadFault::NotRegularFile);
    const FileRead missing = ReadInputFile(folder.Path() / "absent.kolvar");
    EXPECT_EQ(missing.Fault, ReadFault::System);
    // A system fault keeps the errno from the failed call.
    EXPECT_EQ(missing.SystemError, ENOENT);
    EXPECT_FALSE(ReadFileBytes(fifo));

    const fs::path small = folder.Write("small.srt", "0123456789");
    // The limit is inclusive: 10 bytes pass a limit of 10 and fail a limit of 9.
    EXPECT_EQ(ReadInputFile(small, 10).Bytes, "0123456789");
    EXPECT_EQ(ReadInputFile(small, 9).Fault, ReadFault::TooLarge);

    // The default limit, at and just past it (sparse files: nothing is written).
    const fs::path large = folder.Path() / "large.ini";
    ::close(::open(large.c_str(), O_CREAT | O_WRONLY, 0600));
    // truncate makes a sparse file of exactly the default limit without writing data.
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(kMaxInputFileBytes)), 0);
    const FileRead atLimit = ReadInputFile(large);
    ASSERT_TRUE(atLimit.Bytes);
    EXPECT_EQ(atLimit.Bytes->size(), kMaxInputFileBytes);
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(kMaxInputFileBytes + 1)), 0);
    EXPECT_EQ(ReadInputFile(large).Fault, ReadFault::TooLarge);
    // ReadFileBytes also refuses a file one byte over the default limit.
    EXPECT_FALSE(ReadFileBytes(large));
}

} // namespace
} // namespace kolvar::model
