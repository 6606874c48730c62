// scripts/install-deps against a fake package manager: dpkg-query that knows no package and
// apt-get that finds the lock held a given number of times.
#include "run_program.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kolvar::install {
namespace {

namespace fs = std::filesystem;
using kolvar::testing::ProgramRun;
using kolvar::testing::RunProgram;

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

struct FakePackageManager {
    // apt-get fails `locked` times with the lock message (or, with `otherError`, once with
    // another error), then succeeds; every call is logged.
    FakePackageManager(int locked, bool otherError = false)
    {
        Script("dpkg-query", "#!/bin/sh\necho 'unknown ok not-installed'\n");
        Script("sudo", "#!/bin/sh\nexec \"$@\"\n");
        std::ostringstream apt;
        apt << "#!/bin/sh\n"
            << "echo \"$*\" >> '" << (bin.Path() / "apt.log").string() << "'\n"
            << "n=$(wc -l < '" << (bin.Path() / "apt.log").string() << "')\n";
        if (otherError)
            apt << "echo 'E: Unable to locate package nothing-like-it' >&2; exit 100\n";
        else
            apt << "if [ \"$n\" -le " << locked << " ]; then\n"
                << "  echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)' >&2\n"
                << "  exit 100\nfi\nexit 0\n";
        Script("apt-get", apt.str());
    }
    void Script(const char* name, const std::string& text)
    {
        bin.Write(name, text);
        fs::permissions(bin.Path() / name, fs::perms::owner_all);
    }
    ProgramRun Run(const char* timeout) const
    {
        return RunProgram({"bash", KOLVAR_INSTALL_DEPS},
                          {{"PATH", bin.Path().string() + ":/usr/bin:/bin"},
                           {"KOLVAR_APT_LOCK_TIMEOUT", timeout},
                           {"KOLVAR_APT_LOCK_POLL", "1"}});
    }
    std::string Log() const
    {
        std::ifstream in(bin.Path() / "apt.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    testing::TempFolder bin;
};

TEST(InstallDeps, WaitsWhileAnotherPackageManagerHoldsTheLock)
{
    const FakePackageManager apt(2);
    const ProgramRun run = apt.Run("30");
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_EQ(Count(apt.Log(), "update"), 3) << apt.Log();
    EXPECT_EQ(Count(apt.Log(), "install -y -q --no-install-recommends"), 1) << apt.Log();
    // apt waits for the dpkg lock itself when asked to.
    EXPECT_EQ(Count(apt.Log(), "-o DPkg::Lock::Timeout=30"), 4) << apt.Log();
    EXPECT_EQ(Count(run.Out, "holds the lock; waiting"), 2) << run.Out;
}

TEST(InstallDeps, GivesUpAfterTheTimeoutAndOnOtherErrorsAtOnce)
{
    const FakePackageManager held(1000);
    const ProgramRun late = held.Run("2");
    EXPECT_NE(late.ExitCode, 0);
    EXPECT_NE(late.Err.find("stayed locked"), std::string::npos) << late.Err;
    EXPECT_EQ(Count(held.Log(), "install"), 0) << held.Log();

    const FakePackageManager broken(0, true);
    const ProgramRun failed = broken.Run("30");
    EXPECT_NE(failed.ExitCode, 0);
    EXPECT_EQ(Count(broken.Log(), "update"), 1) << broken.Log();
    EXPECT_EQ(failed.Out.find("waiting"), std::string::npos) << failed.Out;
}

} // namespace
} // namespace kolvar::install
