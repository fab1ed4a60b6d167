// Whole-file reads that tell missing from unreadable and never wait on a pipe, exclusive
// creation, private folders, and the replacement through a temporary file that keeps links,
// permissions and owner, refuses what is no longer a file it may replace and tells why it failed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/platform/files.h"
#include "engine/platform/stream.h"
#include "support/asset_files.h"

namespace {

using testing_support::ReadText;
using testing_support::TempDir;

// Masks to 07777, so the setuid, setgid and sticky bits are compared along with the permissions. A
// failed stat leaves the zeroed struct, so a missing path reads as mode 0.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

platform::FileRead ReadWhole(const std::string& path, std::string& bytes)
{
    // SIZE_MAX as the bound puts no cap on the length, so the whole file is read into bytes.
    return platform::ReadFileStart(path, bytes, SIZE_MAX);
}

size_t EntriesIn(const std::string& folder)
{
    // directory_iterator skips "." and "..", so an empty folder counts 0. The tests use the count
    // to show that no temporary was left beside the target.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(Files, ReadsTellAMissingFileFromOneThatCannotBeRead)
{
    TempDir dir;
    std::string bytes = "stale";
    // bytes starts as "stale" to show that a failed read still empties the output.
    EXPECT_EQ(ReadWhole(dir / "none", bytes), platform::FileRead::MISSING);
    EXPECT_EQ(bytes, "");
    // A path under a folder that does not exist is reported as missing, not as unreadable.
    EXPECT_EQ(ReadWhole(dir / "none/deeper", bytes), platform::FileRead::MISSING);
    // The folder exists but is not a file, so it is unreadable rather than missing.
    EXPECT_EQ(ReadWhole(dir.Path(), bytes), platform::FileRead::UNREADABLE);
    // The length 3 keeps the embedded NUL, so the read is checked to pass binary bytes through
    // whole.
    dir.Write("f", std::string("a\0b", 3));
    EXPECT_EQ(ReadWhole(dir / "f", bytes), platform::FileRead::OK);
    EXPECT_EQ(bytes, std::string("a\0b", 3));
}

TEST(Files, EveryReaderRefusesAPipeADeviceOrAFolderAtOnce)
{
    TempDir dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe", dir / "link");
    alarm(10);  // a reader waiting on the pipe for a writer ends the test here
    // The FIFO itself, a symlink to it (so links are followed before the check), a character
    // device that never ends, and a folder.
    for (const std::string& path : {pipe, dir / "link", std::string("/dev/zero"), dir.Path()}) {
        SCOPED_TRACE(path);
        std::string bytes;
        platform::FileRead why = platform::FileRead::OK;
        EXPECT_EQ(platform::OpenRegularFile(path, why), -1);
        EXPECT_EQ(why, platform::FileRead::UNREADABLE);
        EXPECT_EQ(ReadWhole(path, bytes), platform::FileRead::UNREADABLE);
        EXPECT_FALSE(platform::FileHasBytes(path));
        EXPECT_EQ(OpenFileStream(path), nullptr);
        EXPECT_EQ(LoadBank(path), nullptr);
    }
    // Cancels the pending alarm once no reader has blocked.
    alarm(0);
    // True only for a regular file with at least one byte: an empty file and a missing one are
    // both false.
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
    // The existing file makes creation fail, and its contents are untouched.
    EXPECT_FALSE(platform::CreateFileExclusive(file));
    EXPECT_EQ(ReadText(file), "keep");
    EXPECT_TRUE(platform::CreateFileExclusive(dir / "new"));
    // The new file is readable and writable by its owner only.
    EXPECT_EQ(ModeOf(dir / "new"), 0600u);
}

TEST(Files, FoldersAreCreatedWithTheirParentsPrivately)
{
    TempDir dir;
    // The trailing slash is accepted, and every missing parent is made with mode 0700, not just
    // the last folder.
    EXPECT_TRUE(platform::CreateFolders(dir / "a/b/c/"));
    EXPECT_EQ(ModeOf(dir / "a"), 0700u);
    EXPECT_EQ(ModeOf(dir / "a/b/c"), 0700u);
    // Folders that already exist count as success.
    EXPECT_TRUE(platform::CreateFolders(dir / "a/b"));
    dir.Write("file", "x");
    // Fails because a regular file stands where a parent folder is needed.
    EXPECT_FALSE(platform::CreateFolders(dir / "file/sub"));
}

TEST(Files, ReplaceKeepsPermissionsAndLinksAndLeavesNoTemporary)
{
    TempDir dir;
    const std::string file = dir.Write("f", "old");
    // The mode differs from the 0600 that a new file gets, so the check below shows the
    // replacement copied the old mode.
    chmod(file.c_str(), 0640);
    ASSERT_EQ(platform::ReplaceFile(file, "new"), "");
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(ModeOf(file), 0640u);

    std::filesystem::create_directories(dir / "links");
    // Chain two → one → ../f, each link relative to its own folder; writing through two must reach
    // f and leave both links as links.
    std::filesystem::create_symlink("../f", dir / "links/one");
    std::filesystem::create_symlink("one", dir / "links/two");
    ASSERT_EQ(platform::ReplaceFile(dir / "links/two", "linked"), "");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "links/two"));
    EXPECT_EQ(ReadText(file), "linked");

    // A dangling link gets its target made.
    std::filesystem::create_symlink("made", dir / "links/dangling");
    // The missing target is made relative to the link's folder, as links/made, with the 0600 mode
    // of a new file.
    ASSERT_EQ(platform::ReplaceFile(dir / "links/dangling", "made now"), "");
    EXPECT_EQ(ReadText(dir / "links/made"), "made now");
    EXPECT_EQ(ModeOf(dir / "links/made"), 0600u);

    // Exactly f and links remain: none of the three replacements left a temporary.
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);  // f and links
}

TEST(Files, ReplaceRefusesWhatIsNotARegularFileOrHasNoFolder)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "folder");
    // The result is an error message, with "" meaning success. The folder is not replaced.
    EXPECT_EQ(platform::ReplaceFile(dir / "folder", "x"), "it is not a regular file");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    // The message names the step that failed and then the system's text for the errno, here
    // ENOENT.
    EXPECT_EQ(platform::ReplaceFile(dir / "missing/f", "x"), "cannot make a temporary beside it: No such file or directory");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(Files, ReplaceKeepsTheOwnerOfAnotherUsersFile)
{
    // Only root may give a file to another owner with chown.
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    TempDir dir;
    const std::string file = dir.Write("f", "old");
    ASSERT_EQ(chown(file.c_str(), 12345, 23456), 0);
    chmod(file.c_str(), 0600);
    ASSERT_EQ(platform::ReplaceFile(file, "new"), "");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 23456u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadText(file), "new");
}

// What a replacement's step does to the file in the test below, and the errno it fails with.
struct TStepCase {
    const char* name;
    platform::ReplaceStep step;
    // Runs at the step on the target path, standing for another program acting mid-save. Null
    // means nothing is done to the file.
    void (*act)(const std::string& file);
    int fails;  // 0: the step passes
    // The exact string ReplaceFile must return. "" means the replacement succeeds.
    const char* why;
    // Null when the only check is that "mine" did not land as a regular file.
    const char* after;  // the file's bytes afterwards
};
// The step hook is a plain function with no context argument, so AtStep reads its case through
// these globals.
const TStepCase* g_stepCase = nullptr;
std::string g_stepFile;

bool AtStep(platform::ReplaceStep step)
{
    // Every other step passes, so the replacement proceeds normally up to the chosen step.
    if (step != g_stepCase->step) return true;
    if (g_stepCase->act) g_stepCase->act(g_stepFile);
    // errno is set after act, so the calls act makes cannot overwrite the value that ReplaceFile
    // then reports.
    errno = g_stepCase->fails;
    return g_stepCase->fails == 0;
}

// Another program puts the bytes in the file's place, as a rename does.
void PutInPlace(const std::string& file, const std::string& bytes)
{
    // Writes a sibling file and renames it over the target, so the path now names a different
    // file, the way another program's save would.
    std::ofstream(file + ".theirs", std::ios::binary) << bytes;
    std::filesystem::rename(file + ".theirs", file);
}

TEST(Files, ReplaceLooksAtTheFileAgainJustBeforeTheRenameAndTellsWhyItFailed)
{
    using platform::ReplaceStep;
    // The first three cases change the file after the flush, just before the rename, to show it is
    // looked at again: 105,000 bytes exceeds the bound, a pipe is not a file, and a short file
    // passes and is overwritten with "mine". The last two fail a step with an errno.
    const TStepCase cases[] = {
        {"a file of 105,000 bytes put in its place", ReplaceStep::FLUSHED,
         [](const std::string& file) { PutInPlace(file, std::string(105000, 'z')); }, 0, "it is longer than 65536 bytes", nullptr},
        {"a named pipe put in its place", ReplaceStep::FLUSHED,
         [](const std::string& file) {
             // The FIFO takes the regular file's name.
             std::filesystem::remove(file);
             mkfifo(file.c_str(), 0600);
         },
         0, "it is not a regular file", nullptr},
        {"a short file put in its place", ReplaceStep::FLUSHED, [](const std::string& file) { PutInPlace(file, "theirs"); }, 0, "",
         "mine"},
        {"the disk full at the write", ReplaceStep::WRITTEN, nullptr, ENOSPC,
         "cannot write a temporary beside it: No space left on device", "old"},
        {"an input/output error at the flush", ReplaceStep::FLUSHED, nullptr, EIO,
         "cannot flush a temporary beside it to the disk: Input/output error", "old"},
    };
    // The hook stays installed for every case and is cleared after the loop, so later tests run
    // with no hook.
    platform::SetReplaceStepHook(&AtStep);
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        g_stepCase = &c;
        g_stepFile = dir.Write("f", "old");
        // 65536 is the largest size the existing file may have for it to be replaced.
        EXPECT_EQ(platform::ReplaceFile(g_stepFile, "mine", 65536), c.why);
        if (c.after) {
            EXPECT_EQ(ReadText(g_stepFile), c.after);
        } else {
            // For a refused case, whatever stands at the path must not be a regular file holding
            // "mine".
            EXPECT_FALSE(std::filesystem::is_regular_file(g_stepFile) && ReadText(g_stepFile) == "mine");
        }
        EXPECT_EQ(EntriesIn(dir.Path()), 1u);  // no temporary left
    }
    platform::SetReplaceStepHook(nullptr);

    // A file longer than the bound already when the save begins.
    TempDir dir;
    // One byte over the bound before any step runs.
    const std::string file = dir.Write("f", std::string(65537, 'z'));
    EXPECT_EQ(platform::ReplaceFile(file, "mine", 65536), "it is longer than 65536 bytes");
    // The refused file keeps its full length.
    EXPECT_EQ(ReadText(file).size(), 65537u);
}

TEST(Files, TheSweepWakesNoWatcherOfALeftover)
{
    TempDir dir;
    const std::string file = dir.Write("f", "old");
    // Old enough to look cut off, but held locked as by a running save: the sweep opens it, fails
    // to lock it and closes it.
    const std::string held = dir.Write(".f.saving-Ab12Cd", "held");
    ASSERT_TRUE(testing_support::MakeOld(held));
    // flock takes an exclusive lock on a read-only descriptor, and the held lock makes the sweep's
    // own lock attempt fail.
    const int lock = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    // Non-blocking, so the read loop below ends once the queued events are drained instead of
    // waiting for more.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // IN_CLOSE_WRITE is raised only when a descriptor that was opened for writing is closed.
    ASSERT_GE(inotify_add_watch(watch, dir.Path().c_str(), IN_CLOSE_WRITE), 0);

    // The save's own temporary and f do produce events; only the leftover's name must be absent.
    ASSERT_EQ(platform::ReplaceFile(file, "new"), "");
    std::string written;
    alignas(inotify_event) char events[4096];
    // A single read may return several records.
    for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
        for (const char* at = events; at < events + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            written += std::string(event->len ? event->name : "") + " ";
            // Each record is the fixed header followed by len bytes of name. Records with len 0
            // are for the folder itself and add an empty name.
            at += sizeof(inotify_event) + event->len;
        }
    // Seeing the name would mean the sweep opened the leftover for writing before failing to lock
    // it.
    EXPECT_EQ(written.find(".f.saving-Ab12Cd"), std::string::npos) << written;
    // Left in place because it is still locked.
    EXPECT_TRUE(std::filesystem::exists(held));
    close(watch);
    close(lock);
}

}  // namespace
