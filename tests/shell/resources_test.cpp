// The resources folder found from the executable's path, and the archive's check before any
// window opens: missing, cut short, corrupt, or lacking a queued asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/pack.h"
#include "game/shell/resources.h"
#include "support/asset_files.h"
#include "support/fatal.h"

namespace {

using testing_support::FatalOf;
using testing_support::TempDir;

TEST(Resources, FolderLiesBesideTheExecutablesBinFolder)
{
    // The file name and its bin folder are dropped, and share/glimo/ is added to the folder above
    // them.
    EXPECT_EQ(ResourcesFolderOf("/opt/glimo/bin/glimo"), "/opt/glimo/share/glimo/");
    EXPECT_EQ(ResourcesFolderOf("/home/me/glimo/build/release/bin/glimo"), "/home/me/glimo/build/release/share/glimo/");
    // Needs the built archive in place beside the test binary.
    EXPECT_TRUE(std::filesystem::is_regular_file(ResourcesFolder() + ARCHIVE_FILE));
}

TEST(Resources, TheBuiltArchivePassesTheCheck)
{
    // An empty message means CheckArchive ended without a fatal error.
    EXPECT_EQ(FatalOf([] { CheckArchive(ResourcesFolder() + ARCHIVE_FILE); }), "");
}

TEST(Resources, ABadArchiveEndsWithAMessageNamingIt)
{
    TempDir dir;
    const testing_support::Bytes real = testing_support::ReadAll(ResourcesFolder() + ARCHIVE_FILE);
    // The bad archives are the real one cut in half, its first 40 bytes, 5000 seeded noise bytes,
    // an empty file, and a well-formed pack of a media folder that holds only the splash layout.
    const std::string cut = dir.Write("cut.qpk", testing_support::Bytes(real.begin(), real.begin() + static_cast<long>(real.size() / 2)));
    const std::string headerOnly = dir.Write("header.qpk", testing_support::Bytes(real.begin(), real.begin() + 40));
    const std::string junk = dir.Write("junk.qpk", testing_support::Noise(5000, 3));
    const std::string empty = dir.Write("empty.qpk", "");
    dir.Write("media/splash/image/splash_baselayout.png", "not much");
    const std::string partial = dir.Write("partial.qpk", Pack(*ScanDir(dir / "media", {})));

    // A folder at the path is reported as missing, just as an absent file is.
    const std::pair<std::string, std::string> cases[] = {
        {dir / "none.qpk", " is missing"},
        {dir.Path(), " is missing"},
        {cut, " is damaged: it is cut short."},
        {headerOnly, " is damaged: "},
        {junk, " is damaged: "},
        {empty, " is damaged: "},
        {partial, " is damaged: it lacks 'splash_font.png'."},
    };
    for (const auto& [path, why] : cases) {
        const std::string message = FatalOf([&] { CheckArchive(path); });
        // Only the start of the message is checked, so for the damaged cases with no reason
        // listed, any reason passes.
        EXPECT_TRUE(message.starts_with("The game's archive " + path + why)) << message;
    }
}

}  // namespace
