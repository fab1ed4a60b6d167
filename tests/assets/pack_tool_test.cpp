// glimo-pack run as a program: pack, list and extract, what it refuses and what it skips, its
// messages on standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "engine/assets/keystream.h"
#include "engine/assets/pack.h"
#include "support/asset_files.h"
#include "support/child_run.h"

namespace {

using testing_support::Bytes;
using testing_support::Noise;
using testing_support::ReadText;
using testing_support::TempDir;

// Result of one run of the tool: `status` is its exit code, or -1 when it could not be started or
// did not exit normally (a signal, for one), and `out` and `err` hold everything it wrote to
// standard output and standard error.
struct ToolRun {
    int status;
    std::string out, err;
};

// Runs the tool with the arguments, its output and errors caught in files of `scratch`.
ToolRun Tool(const TempDir& scratch, std::vector<std::string> args)
{
    // posix_spawn searches no PATH, so GLIMO_PACK_TOOL must be a path to the program; it goes in
    // as argv[0] ahead of the caller's arguments.
    args.insert(args.begin(), GLIMO_PACK_TOOL);
    std::vector<char*> argv;
    // posix_spawn needs non-const char*, which the strings of `args` lend; `args` is taken by
    // value, so its copies live until the spawn has used them.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Both files are truncated on each run, so every ToolRun holds only that run's output; they
    // lie in `scratch`, which is why tests that list a folder expect "stdout" and "stderr" in it.
    const std::string out = scratch / "stdout", err = scratch / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int status = -1;
    // When the spawn fails, `status` keeps -1, which WIFEXITED does not accept, so the result
    // reports -1 rather than a stale code.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
}

TEST(PackTool, PacksListsAndExtractsAFolderTree)
{
    TempDir dir;
    const Bytes noise = Noise(3000);
    dir.Write("media/a.txt", "hello");
    dir.Write("media/sub/b.bin", noise);
    const std::string archive = dir / "Packed.qpk";
    // The tool inherits this mask, and 0666 & ~027 gives the 0640 checked below; the old mask is
    // restored at once so the other runs are not affected.
    const mode_t mask = umask(027);  // passed on to the tool
    EXPECT_EQ(Tool(dir, {"pack", dir / "media/", archive}).status, 0);
    umask(mask);
    EXPECT_EQ(static_cast<int>(std::filesystem::status(archive).permissions()), 0640) << "as a plain create makes it";

    ToolRun list = Tool(dir, {"list", archive});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "sub/b.bin 3000\na.txt 5\n");  // subfolders first, as the data lies

    // Extracting into a folder that does not exist yet, so the tool has to create `out` and
    // `out/sub` itself.
    EXPECT_EQ(Tool(dir, {"extract", archive, dir / "out"}).status, 0);
    EXPECT_EQ(ReadText(dir / "out/a.txt"), "hello");
    EXPECT_EQ(testing_support::ReadAll(dir / "out/sub/b.bin"), noise);
}

TEST(PackTool, FailuresGoToStandardErrorWithStatusOne)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "empty");
    dir.Write("empty.qpk", "");
    // 2 GiB without a byte on the disk: the size alone refuses it, before a byte of it is read.
    std::filesystem::resize_file(dir.Write("huge/big", ""), uintmax_t{2} << 30);
    // An empty `err` marks a case where only the usage text is looked for, not a whole message.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"list", dir / "missing.qpk"}, "glimo-pack: TPack: Cannot open archive '" + dir / "missing.qpk" + "'.\n"},
        {{"list", dir / "empty.qpk"}, "glimo-pack: TPack.AddPack: Unexpected end of file.\n"},
        {{"pack", dir / "empty", dir / "x.qpk"}, "glimo-pack: nothing to pack in '" + dir / "empty" + "'\n"},
        {{"pack", dir / "huge", dir / "x.qpk"}, "glimo-pack: Packer.Compress: '" + dir / "huge/big" + "' - File larger than 1 MiB.\n"},
        {{"unpack", dir / "empty.qpk"}, ""},  // usage
    };
    for (const Case& c : cases) {
        ToolRun r = Tool(dir, c.args);
        EXPECT_EQ(r.status, 1) << c.args[0];
        if (!c.err.empty()) EXPECT_EQ(r.err, c.err);
        else EXPECT_NE(r.err.find("usage: glimo-pack"), std::string::npos);
    }
    // No failing pack leaves the archive behind, not even the 2 GiB case that is stopped while
    // compressing.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.qpk"));
}

TEST(PackTool, ExtractRefusesNamesThatLeaveTheTargetFolder)
{
    TempDir dir;
    dir.Write("r/keep.txt", "k");
    dir.Write("x", "outside");
    // The archive is built in memory: a real folder tree with a synthetic subfolder named "..",
    // holding a file `x`, added after scanning.
    DirRef root = ScanDir(dir / "r", {});
    auto up = std::make_shared<TDir>();
    up->FolderName = "..";
    auto file = std::make_shared<TFile>();
    file->FileName = "x";
    up->Files.push_back(file);
    root->SubDirs.push_back(up);
    TBank image = Pack(*root);
    const std::string archive = dir.Write("evil.qpk", Bytes(image.begin(), image.end()));
    // Written after packing, so that the check below proves extraction did not resolve out/../x to
    // this file and overwrite it.
    dir.Write("x", "left alone");

    ToolRun r = Tool(dir, {"extract", archive, dir / "out"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "glimo-pack: unsafe name '..' in archive\n");
    EXPECT_EQ(ReadText(dir / "x"), "left alone");
}

}  // namespace

namespace {

// Zero-length files, one at the top and one in a subfolder, must list with size 0 and extract as
// empty files without any message.
TEST(PackTool, AnEmptyFileRoundTrips)
{
    TempDir dir;
    dir.Write("media/empty", "");
    dir.Write("media/sub/none", "");
    const std::string archive = dir / "e.qpk";
    ASSERT_EQ(Tool(dir, {"pack", dir / "media", archive}).status, 0);
    EXPECT_EQ(Tool(dir, {"list", archive}).out, "sub/none 0\nempty 0\n");
    ToolRun r = Tool(dir, {"extract", archive, dir / "out"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(std::filesystem::exists(dir / "out/empty"));
    EXPECT_EQ(std::filesystem::file_size(dir / "out/empty"), 0u);
    EXPECT_EQ(std::filesystem::file_size(dir / "out/sub/none"), 0u);
}

}  // namespace

namespace {

// Packs the folder, then renames the header's entry `from` to `to` (same length): a folder
// holding two entries of one name, which no file system can produce.
TBank PackRenamed(const std::string& folder, const std::string& from, const std::string& to)
{
    // The keystream pass with false runs before the search and the one with true after it, so the
    // name is searched and overwritten between the two passes.
    TBank image = Pack(*ScanDir(folder, {}));
    KeyRun(image.data(), image.size(), 0, false);
    // The first two bytes, read as a big-endian count, bound the search; bytes 0x01 0x2C give 300,
    // so a match in the file data past that point is never changed.
    const auto headerEnd = image.begin() + (image[0] * 256 + image[1]);
    auto at = std::search(image.begin(), headerEnd, from.begin(), from.end());
    // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that returns a
    // value; the next line then skips the copy.
    EXPECT_NE(at, headerEnd) << from;
    // The copy writes over the found bytes in place, so `to` must be exactly as long as `from`;
    // each case here changes only one character.
    if (at != headerEnd) std::copy(to.begin(), to.end(), at);
    KeyRun(image.data(), image.size(), 0, true);
    return image;
}

TEST(PackTool, ExtractRefusesAFolderWithTwoEntriesOfOneName)
{
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string from, to;
    } cases[] = {
        {"two files", {"f1.txt", "f2.txt"}, "f2.txt", "f1.txt"},
        {"two folders", {"d1/x.txt", "d2/y.txt"}, "d2", "d1"},
        {"a folder and a file", {"s1/x.txt", "s2"}, "s2", "s1"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const std::string& f : c.files) dir.Write("r/" + f, f);
        TBank image = PackRenamed(dir / "r", c.from, c.to);
        const std::string archive = dir.Write("twin.qpk", Bytes(image.begin(), image.end()));

        ToolRun r = Tool(dir, {"extract", archive, dir / "out"});
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.err, "glimo-pack: duplicate name '" + c.to + "' in archive\n") << c.what;
        // The duplicate is found before anything is written: not even the target folder is
        // created.
        EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.what << ": nothing is written";
        EXPECT_EQ(Tool(dir, {"list", archive}).status, 0) << c.what << ": listing is harmless";
    }
}

}  // namespace

namespace {

TEST(PackTool, ExtractNeverWritesThroughALinkAtOrBelowTheTarget)
{
    struct Case {
        const char* what;
        void (*make)(const TempDir& dir);
        int status;
        std::string refused;  // the link named in the message
    } cases[] = {
        {"a folder linked out", [](const TempDir& dir) { std::filesystem::create_symlink("../outside", dir / "t/game"); }, 1, "t/game"},
        {"a file linked out",
         [](const TempDir& dir) { std::filesystem::create_symlink("../outside/victim.txt", dir / "t/victim.txt"); }, 1,
         "t/victim.txt"},
        {"the target itself a link",
         [](const TempDir& dir) {
             // The target is replaced by a link to `outside`, which resolves relative to `dir`,
             // where the link lies.
             std::filesystem::remove(dir / "t");
             std::filesystem::create_symlink("outside", dir / "t");
         },
         1, "t"},
        {"a hard link to a file outside",
         [](const TempDir& dir) { std::filesystem::create_hard_link(dir / "outside/victim.txt", dir / "t/victim.txt"); }, 0, ""},
        {"an earlier extraction", [](const TempDir& dir) { dir.Write("t/victim.txt", "old"); }, 0, ""},
    };
    // Symbolic links must be refused with status 1; a hard link or a file from an earlier run is
    // accepted and replaced by the archived content.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("r/game/x.txt", "x");
        dir.Write("r/victim.txt", "new");
        const std::string archive = dir / "a.qpk";
        ASSERT_EQ(Tool(dir, {"pack", dir / "r", archive}).status, 0);
        dir.Write("outside/victim.txt", "mine");
        // Every case starts from an existing, empty target folder; the third case replaces it with
        // a link.
        std::filesystem::create_directories(dir / "t");
        c.make(dir);

        const ToolRun r = Tool(dir, {"extract", archive, dir / "t"});
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            EXPECT_NE(r.err.find(": '" + dir / c.refused + "' is a symbolic link\n"), std::string::npos) << r.err;
        } else {
            // For the hard-link case, `t/victim.txt` shares its data with `outside/victim.txt`, so
            // the check two lines down shows the tool replaced the file rather than writing into
            // it.
            EXPECT_EQ(ReadText(dir / "t/victim.txt"), "new");
            EXPECT_EQ(ReadText(dir / "t/game/x.txt"), "x");
        }
        EXPECT_EQ(ReadText(dir / "outside/victim.txt"), "mine");
        // Exactly one entry remains in `outside`, so nothing, such as `game/x.txt` written through
        // a linked folder, has landed there.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "outside"), {}), 1);
    }
}

TEST(PackTool, NamesAreListedEscaped)
{
    TempDir dir;
    // The name holds byte 7 (`\a`), which the listing must show as `\x07` instead of passing the
    // raw byte to the terminal.
    dir.Write("r/bell\a[2j.txt", "x");
    const std::string archive = dir / "a.qpk";
    ASSERT_EQ(Tool(dir, {"pack", dir / "r", archive}).status, 0);
    EXPECT_EQ(Tool(dir, {"list", archive}).out, "bell\\x07[2j.txt 1\n");
}

}  // namespace

namespace {

TEST(PackTool, NamesEachEntryItSkipsOnStandardError)
{
    TempDir dir;
    dir.Write("r/keep.txt", "k");
    dir.Write("r/sub/x.txt", "x");
    ASSERT_EQ(mkfifo((dir / "r/sub/pipe").c_str(), 0600), 0);
    ASSERT_EQ(mknod((dir / "r/dev").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << "a device needs root";
    std::filesystem::create_symlink("keep.txt", dir / "r/link");
    std::filesystem::create_symlink("/dev/null", dir / "r/null");
    // Binding a Unix socket leaves a socket file at the path, and it stays after close; `addr` is
    // zeroed and the path is shorter than `sun_path`, so it ends with a zero byte.
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = dir / "r/sock";
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    close(sock);

    const std::string archive = dir / "a.qpk";
    const ToolRun r = Tool(dir, {"pack", dir / "r", archive});
    EXPECT_EQ(r.status, 0);
    const std::string skipping = "glimo-pack: skipping '" + dir / "r/";
    EXPECT_EQ(r.err, skipping + "dev': a device\n" + skipping + "link': a symbolic link\n" + skipping +
                         "null': a symbolic link\n" + skipping + "sock': a socket\n" + skipping +
                         "sub/pipe': a named pipe\n");
    // Only regular files and folders are packed; the link to keep.txt is not followed, so keep.txt
    // appears just once.
    EXPECT_EQ(Tool(dir, {"list", archive}).out, "sub/x.txt 1\nkeep.txt 1\n");
}

// The status and standard error of the tool run in a child process made ready by `ready`.
std::string ToolInChild(const TempDir& scratch, const std::vector<std::string>& args, bool (*ready)())
{
    // The setup done by `ready`, such as signals, limits or a change of user, stays in the child
    // process; if it fails, "not ready" makes the test's comparison fail with that text.
    return testing_support::RecordInChild([&] {
        if (!ready()) return std::string("not ready");
        const ToolRun r = Tool(scratch, args);
        return std::to_string(r.status) + "\n" + r.err;
    });
}

// The names in the folder, sorted.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A write that the file system stops partway, as a full disk does: here the limit on a file's
// size, which the tool inherits (with SIGXFSZ ignored, the write fails with EFBIG).
bool SmallFileLimit()
{
    // Soft and hard limits are both 128 << 10 = 131072 bytes: enough for the tool's output files,
    // too small for the ~300 KB archive.
    const rlimit limit{128 << 10, 128 << 10};
    // With SIGXFSZ left at its default, crossing the limit would kill the tool instead of letting
    // it report the failed write.
    return signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

TEST(PackTool, AWriteThatFailsLeavesTheOldArchiveAndNoNewFile)
{
    struct Case {
        const char* what;
        bool existing;
    } cases[] = {{"onto an existing archive", true}, {"to a new name", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("small/a.txt", "a");
        for (uint32_t i = 0; i < 3; ++i) dir.Write("big/f" + std::to_string(i), Noise(100'000, i + 1));  // ~300 KB stored
        const std::string archive = dir / "out/a.qpk";
        std::filesystem::create_directories(dir / "out");
        if (c.existing) {
            ASSERT_EQ(Tool(dir, {"pack", dir / "small", archive}).status, 0);
        }
        // For the new-name case, `old` is read before any archive exists, and the same read after
        // the run must give the same result.
        const Bytes old = testing_support::ReadAll(archive);

        EXPECT_EQ(ToolInChild(dir, {"pack", dir / "big", archive}, &SmallFileLimit),
                  "1\nglimo-pack: cannot write '" + archive + "': cannot write a temporary beside it: File too large\n");
        // Only the old archive, or nothing, is left: the tool's temporary is removed after the
        // failed write.
        EXPECT_EQ(Entries(dir / "out"), c.existing ? std::vector<std::string>{"a.qpk"} : std::vector<std::string>{});
        EXPECT_EQ(testing_support::ReadAll(archive), old);
    }
}

TEST(PackTool, AnEntryItCannotReadStopsThePackAndIsNamed)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<std::string> closed;
        std::string count;
    } cases[] = {
        {"a file", {"r/c.txt"}, "1 entry"},
        {"a folder", {"r/sub"}, "1 entry"},
        {"both", {"r/c.txt", "r/sub"}, "2 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("r/a.txt", "a");
        dir.Write("r/c.txt", "c");
        dir.Write("r/sub/x.txt", "x");
        const std::string archive = dir.Write("old.qpk", "old");
        // Root reads anything: the tool runs as nobody, who may write the archive and the tool's output.
        fs::permissions(dir.Path(), fs::perms::all);
        fs::permissions(archive, fs::perms::all);
        // Others may read and enter `r`, so for nobody only the entries closed below fail.
        fs::permissions(dir / "r", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        std::string named;
        for (const std::string& entry : c.closed) {
            // Mode none shuts out even the owner, so nobody gets "Permission denied" for each
            // closed entry.
            fs::permissions(dir / entry, fs::perms::none);
            named += "glimo-pack: cannot read '" + dir / entry + "': Permission denied\n";
        }

        EXPECT_EQ(ToolInChild(dir, {"pack", dir / "r", archive}, &testing_support::LeaveRoot),
                  "1\n" + named + "glimo-pack: nothing written: " + c.count + " cannot be read\n");
        EXPECT_EQ(ReadText(archive), "old");
        // No temporary or new archive is left beside `old.qpk`; "stderr" and "stdout" are the Tool
        // files written in `dir`.
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"old.qpk", "r", "stderr", "stdout"}));
    }
}

}  // namespace
