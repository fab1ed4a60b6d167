// The settings file where the file system works against it: a pipe, a folder, links, permissions
// (bound by running as an unprivileged user, also under root), a full disk, CR-only line ends, a
// megabyte of junk, the leftovers of saves that were cut off, two games saving at once and a long
// password entry. Each case runs in a child process of its own, which may mount a small disk or
// password file and drop root for it.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/graphics_driver.h"
#include "engine/platform/files.h"
#include "engine/platform/text.h"
#include "game/base/globals.h"
#include "game/base/score_config.h"
#include "settings_fixture.h"
#include "support/child_run.h"

namespace fs = std::filesystem;

namespace {

using testing_support::kNobody;
using testing_support::MakeOld;
using testing_support::ReadText;
using testing_support::SettingsTest;
using testing_support::TempDir;

constexpr const char* kCannot = "not possible here";
constexpr const char* kSaved = "USERNAME   = PLAYER\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 2\r\nSCREENMODE = WINDOWED\r\n";
constexpr const char* kFiller = "filler";

void SetTheFourValues(const std::string& name = "player")
{
    FavoriteUsername = name;
    SoundLevel = 3;
    MusicLevel = 1;
    WindowedMode = 1;
}

void SaveTheFourValues()
{
    SetTheFourValues();
    SaveINI();
}

std::string KindOf(const std::string& path)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISLNK(st.st_mode)) return "a link";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISDIR(st.st_mode)) return "a folder";
    return S_ISREG(st.st_mode) ? "a file" : "something else";
}

// The folder's entries but the disk filler, sorted.
std::string EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != kFiller) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// A 16 KiB disk over the folder, in a mount namespace of the child's own, then filled up.
bool MountSmallDisk(const std::string& folder)
{
    return geteuid() == 0 && unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k,mode=0700") == 0;
}

void FillDisk(const std::string& folder)
{
    std::FILE* filler = std::fopen((folder + kFiller).c_str(), "wb");
    const std::string block(4096, 'f');
    while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    if (filler) std::fclose(filler);
}

// Gives the tree, links and all, to an unprivileged user.
void GiveToNobody(const std::string& tree)
{
    std::error_code error;
    lchown(tree.c_str(), kNobody, kNobody);
    for (const auto& entry : fs::recursive_directory_iterator(tree, error)) lchown(entry.path().c_str(), kNobody, kNobody);
}

// Gives the tree to an unprivileged user and becomes that user, so permissions bind; false where
// that is impossible.
bool DropRoot(const std::string& tree)
{
    if (geteuid() != 0) return true;
    GiveToNobody(tree);
    return testing_support::BecomeUser(kNobody);
}

struct TFileCase {
    const char* name;
    void (*make)(const TempDir& home, const std::string& file);
    const char* soundRead;  // SOUNDLEVEL as read
    const char* kind;       // what is at the settings path after the save
    std::string shows;      // the file to look at after the save, below home
    std::string after;      // its bytes then
    bool fullDisk = false;
    const char* entries = "glimo!.ini";  // the settings folder's entries after the save
};

// Runs in the child: sets the case up, reads and saves the settings as the start-up does, and
// tells what came of it.
std::string Outcome(const TFileCase& c, const TempDir& home)
{
    const std::string folder = SettingsFolder(), file = folder + SETTINGS_FILE;
    fs::create_directories(folder);
    if (c.fullDisk && !MountSmallDisk(folder)) return kCannot;
    c.make(home, file);
    if (c.fullDisk) FillDisk(folder);
    if (!DropRoot(home.Path())) return kCannot;

    alarm(10);  // a read or a write that waits on a pipe ends the child here
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    const std::string read = GetINIValue("SOUNDLEVEL");
    SaveTheFourValues();
    alarm(0);

    // As the owner, so the unreadable file can be read back and the folder removed afterwards.
    chmod(folder.c_str(), 0700);
    if (KindOf(file) == "a file") chmod(file.c_str(), 0600);
    const std::string shown = c.shows.empty() ? "" : ReadText(home / c.shows);
    return "SOUNDLEVEL " + read + ", " + KindOf(file) + ", entries: " + EntriesOf(folder) + ", " +
           (shown == c.after ? "as expected" : platform::Printable(shown, 200));
}

void WriteFile(const std::string& path, const std::string& bytes, mode_t mode)
{
    std::ofstream(path, std::ios::binary) << bytes;
    chmod(path.c_str(), mode);
}

std::string Beside(const std::string& file, const std::string& name) { return fs::path(file).replace_filename(name).string(); }

// The name of a temporary of the settings file, as a save makes it.
constexpr const char* kTemporary = ".glimo!.ini.saving-Ab12Cd";

std::string Junk()
{
    testing_support::Bytes junk = testing_support::Noise(1 << 20, 7);
    for (uint8_t& b : junk)
        if (b == '\n' || b == '\r' || b == 0) b = '#';
    return std::string(junk.begin(), junk.end());
}

TEST(SettingsFile, ReadAndSaveHoldWhateverTheFileSystemHolds)
{
    const std::string settings = "corvane/glimo!/glimo!.ini";
    const std::string mine = "SOUNDLEVEL = 7\r\n";
    const std::string linked = "SOUNDLEVEL = 4\r\nUSERNAME   = PLAYER\r\nMUSICLEVEL = 2\r\nSCREENMODE = WINDOWED\r\n";
    const std::vector<TFileCase> cases = {
        {"a named pipe", [](const TempDir&, const std::string& file) { mkfifo(file.c_str(), 0600); }, "10", "a pipe", "", ""},
        {"a folder", [](const TempDir& home, const std::string&) { home.Write("corvane/glimo!/glimo!.ini/keep.txt", "mine"); },
         "10", "a folder", settings + "/keep.txt", "mine"},
        {"a link to a file elsewhere",
         [](const TempDir& home, const std::string& file) {
             home.Write("elsewhere.ini", "SOUNDLEVEL = 7\r\n");
             fs::create_symlink("../../elsewhere.ini", file);
         },
         "7", "a link", "elsewhere.ini", linked},
        {"a dangling link", [](const TempDir&, const std::string& file) { fs::create_symlink("../../made.ini", file); }, "10",
         "a link", "made.ini", kSaved},
        {"a read-only file", [](const TempDir&, const std::string& file) { WriteFile(file, "SOUNDLEVEL = 7\r\n", 0400); }, "7",
         "a file", settings, mine},
        {"an unreadable file", [](const TempDir&, const std::string& file) { WriteFile(file, "SOUNDLEVEL = 7\r\n", 0200); }, "10",
         "a file", settings, mine},
        {"a read-only folder",
         [](const TempDir&, const std::string& file) {
             WriteFile(file, "SOUNDLEVEL = 7\r\n", 0600);
             chmod(fs::path(file).parent_path().c_str(), 0500);
         },
         "7", "a file", settings, mine},
        {"a full disk", [](const TempDir&, const std::string& file) { WriteFile(file, "SOUNDLEVEL = 7\r\n", 0600); }, "7",
         "a file", settings, mine, true},
        {"CR-only line ends",
         [](const TempDir&, const std::string& file) {
             WriteFile(file, "USERNAME = ANNA\rSOUNDLEVEL = 7\rMUSICLEVEL = 6\rSCREENMODE = FULLSCREEN\r", 0600);
         },
         "7", "a file", settings, kSaved},
        // Longer than the game reads: not the game's file, so it is kept as it is.
        {"a megabyte of junk", [](const TempDir&, const std::string& file) { WriteFile(file, Junk(), 0600); }, "10", "a file",
         settings, Junk()},
        {"the temporary of a save that was cut off",
         [](const TempDir&, const std::string& file) {
             WriteFile(file, "SOUNDLEVEL = 7\r\n", 0600);
             WriteFile(Beside(file, kTemporary), "SOUNDLEVEL = 5\r\nUSERN", 0600);
             MakeOld(Beside(file, kTemporary));
         },
         "7", "a file", settings, linked},
        {"the temporary of a save still running",
         [](const TempDir&, const std::string& file) {
             WriteFile(file, "SOUNDLEVEL = 7\r\n", 0600);
             WriteFile(Beside(file, kTemporary), "SOUNDLEVEL = 5\r\nUSERN", 0600);
             MakeOld(Beside(file, kTemporary));
             // Held open and locked, as a running save holds it, until the child ends.
             flock(open(Beside(file, kTemporary).c_str(), O_RDONLY | O_CLOEXEC), LOCK_EX);
         },
         "7", "a file", settings, linked, false, ".glimo!.ini.saving-Ab12Cd glimo!.ini"},
        {"the user's own files named like temporaries",
         [](const TempDir&, const std::string& file) {
             WriteFile(file, "SOUNDLEVEL = 7\r\n", 0600);
             for (const char* name : {"glimo!.ini.tmp.backup", "glimo!.ini.tmp", ".glimo!.ini.saving-Ab12Cd.old"}) {
                 WriteFile(Beside(file, name), "mine", 0600);
                 MakeOld(Beside(file, name));
             }
         },
         "7", "a file", settings, linked, false, ".glimo!.ini.saving-Ab12Cd.old glimo!.ini glimo!.ini.tmp glimo!.ini.tmp.backup"},
        {"a folder in place of a temporary",
         [](const TempDir&, const std::string& file) {
             WriteFile(file, "SOUNDLEVEL = 7\r\n", 0600);
             fs::create_directory(Beside(file, kTemporary));
             MakeOld(Beside(file, kTemporary));
         },
         "7", "a file", settings, linked, false, ".glimo!.ini.saving-Ab12Cd glimo!.ini"},
        {"a link in place of a temporary",
         [](const TempDir& home, const std::string& file) {
             WriteFile(file, "SOUNDLEVEL = 7\r\n", 0600);
             home.Write("victim", "untouched");
             fs::create_symlink("../../victim", Beside(file, kTemporary));
             MakeOld(Beside(file, kTemporary));
         },
         "7", "a file", "victim", "untouched", false, ".glimo!.ini.saving-Ab12Cd glimo!.ini"},
    };
    for (const TFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir home;
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        const std::string outcome = testing_support::RecordInChild([&] { return Outcome(c, home); });
        if (outcome == kCannot) {
            std::printf("  %s: %s, left out\n", c.name, kCannot);
            continue;
        }
        EXPECT_EQ(outcome, std::string("SOUNDLEVEL ") + c.soundRead + ", " + c.kind + ", entries: " + c.entries + ", as expected");
    }
}

TEST_F(SettingsTest, ASaveKilledMidwayLeavesTheOldFileAndTheNextSaveNoTemporary)
{
    home.Write("corvane/glimo!/glimo!.ini", "SOUNDLEVEL = 7\r\n");
    DeclareSettings();
    ReadINI(folder, SETTINGS_FILE);
    const pid_t child = fork();
    if (child == 0) {
        // The file size limit kills the save after the temporary's first 16 bytes.
        const rlimit noCore{0, 0}, small{16, 16};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &small);
        SaveTheFourValues();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(ReadText(file), "SOUNDLEVEL = 7\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);  // the file and the cut-off temporary

    // The next run, more than a minute later.
    for (const auto& entry : fs::directory_iterator(folder)) MakeOld(entry.path());
    ReadINI(folder, SETTINGS_FILE);
    SaveTheFourValues();
    EXPECT_EQ(ReadText(file), "SOUNDLEVEL = 4\r\nUSERNAME   = PLAYER\r\nMUSICLEVEL = 2\r\nSCREENMODE = WINDOWED\r\n");
    EXPECT_EQ(EntriesOf(folder), "glimo!.ini");
}

TEST(SettingsFile, WithoutAHomeVariableTheHomeFolderComesFromThePasswordDatabase)
{
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const std::string fromDatabase = std::string(entry->pw_dir) + "/.config/corvane/glimo!/";
    unsetenv("XDG_CONFIG_HOME");
    const std::pair<const char*, std::string> cases[] = {
        {nullptr, fromDatabase},
        {"", fromDatabase},
        {"relative/home", fromDatabase},
        {"/home/anna", "/home/anna/.config/corvane/glimo!/"},
    };
    for (const auto& [variable, folder] : cases) {
        if (variable) setenv("HOME", variable, 1);
        else unsetenv("HOME");
        EXPECT_EQ(SettingsFolder(), folder) << (variable ? variable : "unset");
    }
}

TEST(SettingsFile, WithNoHomeFolderAnywhereNothingIsReadOrWritten)
{
    constexpr uid_t kNoEntry = 54321;  // a user the password database does not know
    TempDir here;
    here.Write("score-server.ini", "HOST = here.example\r\n");
    const std::string outcome = testing_support::RecordInChild([&] {
        if (geteuid() != 0 || getpwuid(kNoEntry) != nullptr || chown(here.Path().c_str(), kNoEntry, kNoEntry) != 0 ||
            chdir(here.Path().c_str()) != 0 || !testing_support::BecomeUser(kNoEntry))
            return std::string(kCannot);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "GLIMO_SCORE_HOST"}) unsetenv(name);
        DeclareSettings();
        ReadINI(SettingsFolder(), SETTINGS_FILE);
        SaveTheFourValues();
        return "folder '" + SettingsFolder() + "', host '" + ReadScoreServerConfig().host + "', entries: " + EntriesOf(here.Path());
    });
    if (outcome == kCannot) GTEST_SKIP() << kCannot;
    EXPECT_EQ(outcome, "folder '', host '', entries: score-server.ini");
}

TEST(SettingsFile, APasswordEntryLongerThanTheFirstBufferStillGivesTheHomeFolder)
{
    constexpr uid_t kLongEntry = 54322;
    TempDir here;
    // Its comment field alone is larger than the first buffer the game gives the lookup.
    const std::string passwd = here.Write("passwd", ReadText("/etc/passwd") + "long:x:54322:54322:" + std::string(40000, 'c') +
                                                         ":/home/long:/bin/sh\n");
    const std::string outcome = testing_support::RecordInChild([&] {
        if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(passwd.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0 || setuid(kLongEntry) != 0)
            return std::string(kCannot);
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
        return SettingsFolder();
    });
    if (outcome == kCannot) GTEST_SKIP() << kCannot;
    EXPECT_EQ(outcome, "/home/long/.config/corvane/glimo!/");
}

// Root running the game with a user's HOME: the settings' files are read, made and written as that
// user would, whatever the user left in the home. The home is the user's, or root's with the
// user's folder in it (as a chroot for file transfers has it). Each run is a child process of its
// own.
class RootOnAUsersHome : public ::testing::TestWithParam<bool> {  // true: a home of root's
protected:
    void SetUp() override
    {
        if (geteuid() != 0 || getpwuid(kNobody) == nullptr) GTEST_SKIP() << "only root runs the game on another user's home";
        folder = home / ".config/corvane/glimo!/";
    }

    // Gives the home, or only its .config when the home stays root's, to the user.
    void GiveHome() const
    {
        if (!GetParam()) return GiveToNobody(home.Path());
        chmod(home.Path().c_str(), 0755);
        fs::create_directories(home / ".config");
        GiveToNobody(home / ".config");
    }

    // The settings read and saved as a run of the game does, by root or as the user; what the
    // save said on standard error, after what was read when asked for it.
    std::string Run(bool asUser, const std::string& name, bool tellRead = false) const
    {
        return testing_support::RecordInChild([&] {
            if (asUser && !testing_support::BecomeUser(kNobody)) return std::string("cannot become the user");
            setenv("HOME", home.Path().c_str(), 1);
            for (const char* variable : {"XDG_CONFIG_HOME", "GLIMO_SCORE_HOST"}) unsetenv(variable);
            DeclareSettings();
            ReadINI(SettingsFolder(), SETTINGS_FILE);
            const std::string read = "SOUNDLEVEL " + GetINIValue("SOUNDLEVEL") + ", host '" + ReadScoreServerConfig().host + "'; ";
            SetTheFourValues(name);
            testing::internal::CaptureStderr();
            SaveINI();
            return (tellRead ? read : "") + testing::internal::GetCapturedStderr();
        });
    }

    TempDir home;
    std::string folder;
};

TEST_P(RootOnAUsersHome, ALinkTheUserMadeToARootOnlyFileLeavesItAsItWasAndTheSaveSaysWhy)
{
    TempDir rootOnly;
    chmod(rootOnly.Path().c_str(), 0700);
    const std::string secretText = "SOUNDLEVEL = 7\nHOST = secret.example\n";
    const std::string secret = rootOnly.Write("secret.conf", secretText);
    chmod(secret.c_str(), 0600);
    fs::create_directories(folder);
    for (const char* name : {SETTINGS_FILE, SCORE_SERVER_FILE}) fs::create_symlink(secret, folder + name);
    GiveHome();

    EXPECT_EQ(Run(false, "root", true), "SOUNDLEVEL 10, host ''; glimo!: the settings were not saved to '" + folder +
                                            SETTINGS_FILE + "': cannot look at it: Permission denied\n");
    EXPECT_EQ(ReadText(secret), secretText);
    struct stat st {};
    ASSERT_EQ(stat(secret.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_P(RootOnAUsersHome, WhatTheGameMakesThereIsTheUsersAndTheUsersNextRunSaves)
{
    GiveHome();
    EXPECT_EQ(Run(false, "root"), "");
    const gid_t group = getpwuid(kNobody)->pw_gid;
    for (const char* made : {".config", ".config/corvane", ".config/corvane/glimo!", ".config/corvane/glimo!/glimo!.ini"}) {
        struct stat st {};
        ASSERT_EQ(lstat((home / made).c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_uid, kNobody) << made;
        EXPECT_EQ(st.st_gid, group) << made;
    }
    EXPECT_EQ(Run(true, "anna"), "");
    EXPECT_EQ(ReadText(folder + SETTINGS_FILE), "USERNAME   = ANNA\r\nSOUNDLEVEL = 4\r\nMUSICLEVEL = 2\r\nSCREENMODE = WINDOWED\r\n");
}

INSTANTIATE_TEST_SUITE_P(Homes, RootOnAUsersHome, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "RootsHomeWithTheUsersConfig" : "TheUsersHome");
});

// Where a save in a child process stops: at that step it tells the test and waits for leave to
// go on, then fails there or not.
struct TStop {
    bool waits = false;
    platform::ReplaceStep step = platform::ReplaceStep::MADE;
    bool fails = false;
};

struct TStopInChild {
    TStop stop;
    int reached = -1, go = -1;
};
TStopInChild g_stop;

bool StopAtStep(platform::ReplaceStep step)
{
    if (step != g_stop.stop.step) return true;
    char c = 0;
    const bool told = write(g_stop.reached, "r", 1) == 1 && read(g_stop.go, &c, 1) >= 0;
    return told && !g_stop.stop.fails;
}

// One game's save of its version of the file, in a child process.
class TChildSave {
public:
    TChildSave(const std::string& file, const std::string& version, const TStop& stop) : waits_(stop.waits)
    {
        int reached[2], go[2];
        if (pipe(reached) != 0 || pipe(go) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(reached[0]);
            close(go[1]);
            g_stop = {stop, reached[1], go[0]};
            if (stop.waits) platform::SetReplaceStepHook(&StopAtStep);
            _exit(platform::ReplaceFile(file, version).empty() ? 0 : 1);
        }
        close(reached[1]);
        close(go[0]);
        reached_ = reached[0];
        go_ = go[1];
    }
    ~TChildSave()
    {
        close(reached_);
        if (go_ >= 0) close(go_);
    }
    TChildSave(const TChildSave&) = delete;
    TChildSave& operator=(const TChildSave&) = delete;

    // True once the save waits at its step.
    bool Reached() const
    {
        char c = 0;
        return read(reached_, &c, 1) == 1;
    }
    // Lets the save go on to its end; true when it reported the file replaced.
    bool Finish()
    {
        // A byte, not only the end of the pipe: the other save's child holds this pipe open too.
        const bool told = !waits_ || write(go_, "g", 1) == 1;
        close(std::exchange(go_, -1));
        int status = 0;
        return told && pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_ = -1;
    int reached_ = -1, go_ = -1;
    bool waits_ = false;
};

TEST_F(SettingsTest, TwoGamesSavingAtOnceLeaveOneWholeVersionAndEachTellsTheTruth)
{
    using platform::ReplaceStep;
    struct TCase {
        const char* name;
        TStop a, b;  // A waits at its step while B saves up to its own
        const char* version;  // what the file holds afterwards
        bool aReplaced, bReplaced;
    };
    const TCase cases[] = {
        {"B fails after making its temporary while A waits flushed", {true, ReplaceStep::FLUSHED}, {true, ReplaceStep::MADE, true},
         "A's", true, false},
        {"B fails after writing while A waits written", {true, ReplaceStep::WRITTEN}, {true, ReplaceStep::WRITTEN, true}, "A's", true,
         false},
        {"B fails after flushing while A waits with its temporary made", {true, ReplaceStep::MADE}, {true, ReplaceStep::FLUSHED, true},
         "A's", true, false},
        {"A fails after flushing while B waits with its temporary made", {true, ReplaceStep::FLUSHED, true}, {true, ReplaceStep::MADE},
         "B's", false, true},
        {"B saves whole while A waits with its temporary made", {true, ReplaceStep::MADE}, {}, "A's", true, true},
        {"B saves whole, sweeping, while A waits with its temporary created, not yet locked", {true, ReplaceStep::CREATED}, {}, "A's",
         true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        home.Write("corvane/glimo!/glimo!.ini", "the old version\r\n");
        TChildSave a(file, "A's version\r\n", c.a);
        ASSERT_TRUE(a.Reached());
        TChildSave b(file, "B's version\r\n", c.b);
        bool bReplaced = false;
        if (c.b.waits) ASSERT_TRUE(b.Reached());
        else bReplaced = b.Finish();
        // The file and the temporary of each save still running: no sweep took one for a leftover.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), c.b.waits ? 3 : 2);
        const bool aReplaced = a.Finish();
        if (c.b.waits) bReplaced = b.Finish();

        EXPECT_EQ(ReadText(file), std::string(c.version) + " version\r\n");
        EXPECT_EQ(aReplaced, c.aReplaced);
        EXPECT_EQ(bReplaced, c.bReplaced);
        EXPECT_EQ(EntriesOf(folder), "glimo!.ini");
    }
}

}  // namespace
