// The resources folder found from the executable's path, and the archive's check before any
// window opens: missing, not a file, unreadable, cut short, corrupt (its root name shown escaped),
// or lacking a queued asset.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/assets/pack.h"
#include "game/base/resources.h"
#include "support/asset_files.h"
#include "support/child_run.h"
#include "support/fatal.h"

namespace {

using testing_support::FatalOf;
using testing_support::TempDir;

// The result is the folder holding bin, plus share and the executable's own file name, with a
// trailing slash. The last check needs the archive installed beside the test binary.
TEST(Resources, FolderLiesBesideTheExecutablesBinFolder)
{
    EXPECT_EQ(ResourcesFolderOf("/opt/glimo/bin/glimo"), "/opt/glimo/share/glimo/");
    EXPECT_EQ(ResourcesFolderOf("/home/me/glimo/build/release/bin/glimo"), "/home/me/glimo/build/release/share/glimo/");
    EXPECT_TRUE(std::filesystem::is_regular_file(ResourcesFolder() + ARCHIVE_FILE));
}

TEST(Resources, TheBuiltArchivePassesTheCheck)
{
    // FatalOf yields an empty string when no fatal error was raised, which is a pass.
    EXPECT_EQ(FatalOf([] { CheckArchive(ResourcesFolder() + ARCHIVE_FILE); }), "");
}

TEST(Resources, ABadArchiveEndsWithAMessageNamingIt)
{
    TempDir dir;
    const testing_support::Bytes real = testing_support::ReadAll(ResourcesFolder() + ARCHIVE_FILE);
    // The bad archives are half of the real archive, its first 40 bytes, 5000 noise bytes, an
    // empty file, and a pack of a media tree holding only one splash image. A named pipe is added
    // as well.
    const std::string cut = dir.Write("cut.qpk", testing_support::Bytes(real.begin(), real.begin() + static_cast<long>(real.size() / 2)));
    const std::string headerOnly = dir.Write("header.qpk", testing_support::Bytes(real.begin(), real.begin() + 40));
    const std::string junk = dir.Write("junk.qpk", testing_support::Noise(5000, 3));
    const std::string empty = dir.Write("empty.qpk", "");
    dir.Write("media/splash/image/splash_baselayout.png", "not much");
    const std::string partial = dir.Write("partial.qpk", Pack(*ScanDir(dir / "media", {})));
    const std::string pipe = dir / "pipe.qpk";
    mkfifo(pipe.c_str(), 0600);

    // Only the message's start is compared, since the header-only, junk and empty cases end with
    // varying reasons after "is damaged: ".
    const std::pair<std::string, std::string> cases[] = {
        {dir / "none.qpk", " is missing"},
        {dir.Path(), " is not a file"},
        {pipe, " is not a file"},
        {cut, " is damaged: it is cut short."},
        {headerOnly, " is damaged: "},
        {junk, " is damaged: "},
        {empty, " is damaged: "},
        {partial, " is damaged: it lacks 'splash_font.png'."},
    };
    for (const auto& [path, why] : cases) {
        const std::string message = FatalOf([&] { CheckArchive(path); });
        EXPECT_TRUE(message.starts_with("The game's archive " + path + why)) << message;
    }
}

TEST(Resources, AnArchiveThatCannotBeReadSaysWhyAndIsNotCalledDamaged)
{
    TempDir dir;
    const std::string archive = dir.Write("closed.qpk", testing_support::ReadAll(ResourcesFolder() + ARCHIVE_FILE));
    // Mode 0 keeps out only unprivileged users, so the check runs in a child that drops root. The
    // test is skipped where that cannot be done.
    chmod(archive.c_str(), 0);
    const std::string message = testing_support::RecordInChild([&] {
        return testing_support::LeaveRoot() ? FatalOf([&] { CheckArchive(archive); }) : std::string("cannot leave root");
    });
    if (message == "cannot leave root") GTEST_SKIP() << message;
    // The reason is the system's error text, not a damage report.
    EXPECT_EQ(message, "The game's archive " + archive + " cannot be read: Permission denied.");
}

TEST(Resources, AForeignRootNameIsShownEscapedAndCut)
{
    TempDir dir;
    // The root folder's name goes into the archive as it stands, control bytes and all.
    const std::string root = std::string("\x1b]0;owned\x07\x1b[2j") + std::string(100, 'r');
    dir.Write(root + "/a.txt", "a");
    const std::string archive = dir.Write("foreign.qpk", Pack(*ScanDir(dir / root, {})));
    const std::string message = FatalOf([&] { CheckArchive(archive); });
    // The 64-byte cut counts the name's raw bytes. The 14 bytes before the r's count once each
    // even though each control byte is shown as four characters, so 50 r's remain before the
    // "...".
    const std::string shown = "\\x1b]0;owned\\x07\\x1b[2j" + std::string(64 - 14, 'r') + "...";
    EXPECT_NE(message.find("its root folder is '" + shown + "', not 'media'."), std::string::npos) << message;
    // No byte below 0x20 may reach the message.
    EXPECT_TRUE(std::none_of(message.begin(), message.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
}

}  // namespace
