// Whole-file reads that tell missing from unreadable and never wait on a pipe, exclusive
// creation, private folders, and the replacement through a temporary file that keeps links and
// permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/files.h"
#include "engine/platform/stream.h"
#include "support/asset_files.h"

namespace {

using testing_support::TempDir;

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::string Text(const std::string& path)
{
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

TEST(Files, ReadsTellAMissingFileFromOneThatCannotBeRead)
{
    TempDir dir;
    std::string bytes = "stale";
    EXPECT_EQ(platform::ReadWholeFile(dir / "none", bytes), platform::FileRead::MISSING);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(platform::ReadWholeFile(dir / "none/deeper", bytes), platform::FileRead::MISSING);
    EXPECT_EQ(platform::ReadWholeFile(dir.Path(), bytes), platform::FileRead::UNREADABLE);
    dir.Write("f", std::string("a\0b", 3));
    EXPECT_EQ(platform::ReadWholeFile(dir / "f", bytes), platform::FileRead::OK);
    EXPECT_EQ(bytes, std::string("a\0b", 3));
}

TEST(Files, EveryReaderRefusesAPipeADeviceOrAFolderAtOnce)
{
    TempDir dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe", dir / "link");
    alarm(10);  // a reader waiting on the pipe for a writer ends the test here
    for (const std::string& path : {pipe, dir / "link", std::string("/dev/zero"), dir.Path()}) {
        SCOPED_TRACE(path);
        std::string bytes;
        platform::FileRead why = platform::FileRead::OK;
        EXPECT_EQ(platform::OpenRegularFile(path, why), -1);
        EXPECT_EQ(why, platform::FileRead::UNREADABLE);
        EXPECT_EQ(platform::ReadWholeFile(path, bytes), platform::FileRead::UNREADABLE);
        EXPECT_FALSE(platform::FileHasBytes(path));
        EXPECT_EQ(OpenFileStream(path), nullptr);
        EXPECT_EQ(LoadBank(path), nullptr);
    }
    alarm(0);
    EXPECT_TRUE(platform::FileHasBytes(dir.Write("f", "x")));
    EXPECT_FALSE(platform::FileHasBytes(dir.Write("empty", "")));
    EXPECT_FALSE(platform::FileHasBytes(dir / "none"));
    ASSERT_NE(OpenFileStream(dir / "f"), nullptr);
    EXPECT_EQ(OpenFileStream(dir / "f")->Size(), 1);
}

TEST(Files, ExclusiveCreationNeverTouchesWhatExists)
{
    TempDir dir;
    const std::string file = dir.Write("f", "keep");
    EXPECT_FALSE(platform::CreateFileExclusive(file));
    EXPECT_EQ(Text(file), "keep");
    EXPECT_TRUE(platform::CreateFileExclusive(dir / "new"));
    EXPECT_EQ(ModeOf(dir / "new"), 0600u);
}

TEST(Files, FoldersAreCreatedWithTheirParentsPrivately)
{
    TempDir dir;
    EXPECT_TRUE(platform::CreateFolders(dir / "a/b/c/"));
    EXPECT_EQ(ModeOf(dir / "a"), 0700u);
    EXPECT_EQ(ModeOf(dir / "a/b/c"), 0700u);
    EXPECT_TRUE(platform::CreateFolders(dir / "a/b"));
    dir.Write("file", "x");
    EXPECT_FALSE(platform::CreateFolders(dir / "file/sub"));
}

TEST(Files, ReplaceKeepsPermissionsAndLinksAndLeavesNoTemporary)
{
    TempDir dir;
    const std::string file = dir.Write("f", "old");
    chmod(file.c_str(), 0640);
    ASSERT_TRUE(platform::ReplaceFile(file, "new"));
    EXPECT_EQ(Text(file), "new");
    EXPECT_EQ(ModeOf(file), 0640u);

    std::filesystem::create_directories(dir / "links");
    std::filesystem::create_symlink("../f", dir / "links/one");
    std::filesystem::create_symlink("one", dir / "links/two");
    ASSERT_TRUE(platform::ReplaceFile(dir / "links/two", "linked"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "links/two"));
    EXPECT_EQ(Text(file), "linked");

    // A dangling link gets its target made.
    std::filesystem::create_symlink("made", dir / "links/dangling");
    ASSERT_TRUE(platform::ReplaceFile(dir / "links/dangling", "made now"));
    EXPECT_EQ(Text(dir / "links/made"), "made now");
    EXPECT_EQ(ModeOf(dir / "links/made"), 0600u);

    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);  // f and links
}

TEST(Files, ReplaceRefusesWhatIsNotARegularFileOrHasNoFolder)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "folder");
    EXPECT_FALSE(platform::ReplaceFile(dir / "folder", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_FALSE(platform::ReplaceFile(dir / "missing/f", "x"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
