// POSIX file access for the settings, the resources folder and the archive tool. A replacement's
// temporary is locked with flock while its save runs: that lock, and a minute without a change,
// tell the leftover of a save that was cut off from a running save's temporary, which lies
// unlocked only in the moment between its creation and its lock.
#include "engine/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/users.h"

namespace platform {
namespace {

constexpr int kMaxLinkHops = 40;
// A temporary is ".<file>.saving-" and six letters or digits: a name no person would give a file.
constexpr const char* kTempInfix = ".saving-";
constexpr size_t kTempRandom = 6;
// Far longer than any save lies between the creation of its temporary and the lock.
constexpr time_t kLeftoverSeconds = 60;
// A save whose temporaries keep vanishing before its lock gives up after this many.
constexpr int kMostTemporaries = 3;

// A descriptor closed when it goes out of scope.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    TDescriptor(TDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    TDescriptor& operator=(TDescriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor()
    {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }
    bool Close() { return close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ReadLink(const std::string& path)
{
    std::vector<char> buffer(4096);
    const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
    return n <= 0 || static_cast<size_t>(n) >= buffer.size() ? std::string() : std::string(buffer.data(), static_cast<size_t>(n));
}

// The path with every symbolic link at its end followed (a dangling link gives its target).
std::string FollowLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        const std::string target = ReadLink(path);
        if (target.empty()) return path;
        path = target.front() == '/' ? target : ParentOf(path) + "/" + target;
    }
    return path;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string Failed(const std::string& what) { return what + ": " + std::strerror(errno); }

// Why the file may not be replaced, empty when it may: nothing is there, or a regular file of at
// most `most` bytes that this process may both read and write (the file's own permission counts,
// not only the folder's, which is all a rename asks for). What is there goes to st.
std::string Refusal(const std::string& path, size_t most, struct stat& st)
{
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? std::string() : Failed("cannot look at it");
    const auto kind = [most](const struct stat& s) -> std::string {
        if (!S_ISREG(s.st_mode)) return "it is not a regular file";
        if (static_cast<uint64_t>(s.st_size) > most) return "it is longer than " + std::to_string(most) + " bytes";
        return {};
    };
    // Looked at before it is opened: opening a device can do things.
    if (std::string why = kind(st); !why.empty()) return why;
    const TDescriptor fd(open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return Failed("it cannot be both read and written");
    if (fstat(fd.get(), &st) != 0) return Failed("cannot look at it");
    return kind(st);
}

// Makes a rename in the folder durable.
void SyncFolder(const std::string& folder)
{
    const TDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) fsync(fd.get());
}

ReplaceStepHook g_replaceStep = nullptr;

bool StepPasses(ReplaceStep step) { return !g_replaceStep || g_replaceStep(step); }

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The name of a temporary of the file called name, up to its random part.
std::string TemporaryStem(const std::string& name) { return "." + name + kTempInfix; }

bool IsTemporaryOf(std::string_view entry, const std::string& name)
{
    const std::string stem = TemporaryStem(name);
    if (!entry.starts_with(stem)) return false;
    entry.remove_prefix(stem.size());
    return entry.size() == kTempRandom &&
           std::all_of(entry.begin(), entry.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Removes the entry when it is a leftover: a regular file of the user the save runs as, unchanged
// for a minute, that no running save holds locked. The lock is taken through a read-only
// descriptor, which wakes no file watcher. Locks that the file system does not keep leave it in
// place.
void RemoveIfLeftover(int dir, const char* entry)
{
    struct stat named {}, held {};
    // Looked at before it is opened: opening a device can do things. A young one may be a running
    // save's, created but not yet locked.
    if (fstatat(dir, entry, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) || named.st_uid != FileUser() ||
        std::time(nullptr) - named.st_mtime < kLeftoverSeconds)
        return;
    const TDescriptor fd(openat(dir, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || fstat(fd.get(), &held) != 0 || !SameFile(held, named) || flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
    // Another sweep may have removed it before this one took the lock, and a new save may have
    // made a temporary by the same name since: the name must still lead to the locked file.
    if (fstatat(dir, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)) unlinkat(dir, entry, 0);
}

void RemoveLeftovers(const std::string& folder, const std::string& name)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), &closedir);
    if (!listing) return;
    while (const dirent* entry = readdir(listing.get()))
        if (IsTemporaryOf(entry->d_name, name)) RemoveIfLeftover(dirfd(listing.get()), entry->d_name);
}

// This save's own temporary beside the target, new and locked until the save ends, so that no
// other save takes it for a leftover; its name goes to temp, or why there is none to why.
TDescriptor MakeTemporary(const std::string& target, std::string& temp, std::string& why)
{
    for (int made = 0; made < kMostTemporaries; ++made) {
        temp = ParentOf(target) + "/" + TemporaryStem(NameOf(target)) + std::string(kTempRandom, 'X');
        TDescriptor fd(mkostemp(temp.data(), O_CLOEXEC));
        if (fd.get() < 0 || !StepPasses(ReplaceStep::CREATED)) {
            why = Failed("cannot make a temporary beside it");
            if (fd.get() >= 0) unlink(temp.c_str());
            return TDescriptor(-1);
        }
        // Only a save that stood still for a minute before its lock finds its temporary taken
        // for a leftover: locked by that sweep, or removed by it. Then it makes another.
        struct stat st {};
        if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
        if (fstat(fd.get(), &st) == 0 && st.st_nlink > 0) return fd;
    }
    why = "its temporaries were taken for leftovers while it stood still";
    return TDescriptor(-1);
}

bool NameBelow(const std::string& name) { return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos; }

// The entry name of the open folder dir, made when missing, as an open folder; never a link.
TDescriptor EnterFolder(int dir, const std::string& name, const std::string& shown, std::string& why)
{
    if (mkdirat(dir, name.c_str(), 0777) != 0 && errno != EEXIST) {
        why = "cannot make the folder '" + shown + "'";
        return TDescriptor(-1);
    }
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) why = "cannot look at '" + shown + "'";
    else if (S_ISLNK(st.st_mode)) why = "'" + shown + "' is a symbolic link";
    else if (!S_ISDIR(st.st_mode)) why = "'" + shown + "' is not a folder";
    if (!why.empty()) return TDescriptor(-1);
    TDescriptor sub(openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sub.get() < 0) why = "cannot open the folder '" + shown + "'";
    return sub;
}

}  // namespace

int OpenRegularFile(const std::string& path, FileRead& why)
{
    // No call fails on a file refused for its kind: errno is made to tell what it is.
    const auto kindError = [](mode_t mode) { return S_ISDIR(mode) ? EISDIR : ENOTSUP; };
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        why = errno == ENOENT || errno == ENOTDIR ? FileRead::MISSING : FileRead::UNREADABLE;
        return -1;
    }
    why = FileRead::UNREADABLE;
    if (!S_ISREG(st.st_mode)) {
        errno = kindError(st.st_mode);
        return -1;
    }
    // Should the path have turned into a pipe since, the open still returns and the check refuses it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    int error = 0;
    if (fstat(fd, &st) != 0) error = errno;
    else if (!S_ISREG(st.st_mode)) error = kindError(st.st_mode);
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
    if (error != 0) {
        close(fd);
        errno = error;  // the reason, not what close left
        return -1;
    }
    why = FileRead::OK;
    return fd;
}

FileRead ReadFileStart(const std::string& path, std::string& bytes, size_t most)
{
    bytes.clear();
    FileRead result = FileRead::OK;
    const TDescriptor fd(OpenRegularFile(path, result));
    char chunk[65536];
    while (result == FileRead::OK && bytes.size() < most) {
        const ssize_t n = read(fd.get(), chunk, std::min(sizeof chunk, most - bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = FileRead::UNREADABLE;
        if (n <= 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    if (result != FileRead::OK) bytes.clear();
    return result;
}

bool FileHasBytes(const std::string& path)
{
    FileRead why = FileRead::OK;
    const TDescriptor fd(OpenRegularFile(path, why));
    struct stat st {};
    return fd.get() >= 0 && fstat(fd.get(), &st) == 0 && st.st_size > 0;
}

std::string WhyUnreadable(const std::string& path)
{
    FileRead why = FileRead::OK;
    const TDescriptor fd(OpenRegularFile(path, why));
    return fd.get() >= 0 ? std::string() : std::strerror(errno);
}

bool CreateFileExclusive(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool FolderExists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolders(const std::string& path)
{
    if (path.empty()) return false;
    for (size_t end = path.find('/', 1); ; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    return FolderExists(path);
}

std::string ReplaceFile(const std::string& path, std::string_view bytes, size_t most, unsigned newMode)
{
    const std::string target = FollowLinks(path);
    struct stat old {};
    old.st_mode = newMode;
    old.st_uid = static_cast<uid_t>(-1);
    old.st_gid = static_cast<gid_t>(-1);
    if (std::string why = Refusal(target, most, old); !why.empty()) return why;
    RemoveLeftovers(ParentOf(target), NameOf(target));
    std::string temp, why;
    const TDescriptor fd = MakeTemporary(target, temp, why);
    if (fd.get() < 0) return why;
    // Another user's file stays that user's where the system allows it (a save by root). Where it
    // does not, the new file is this user's, and the save goes on.
    [[maybe_unused]] const bool ownerKept = fchown(fd.get(), old.st_uid, old.st_gid) == 0;
    struct stat now {};
    if (!StepPasses(ReplaceStep::MADE) || !WriteAll(fd.get(), bytes) || !StepPasses(ReplaceStep::WRITTEN))
        why = Failed("cannot write a temporary beside it");
    else if (fchmod(fd.get(), old.st_mode & 07777) != 0 || fsync(fd.get()) != 0 || !StepPasses(ReplaceStep::FLUSHED))
        why = Failed("cannot flush a temporary beside it to the disk");
    else
        why = Refusal(target, most, now);  // another program may have put something else there since
    if (why.empty() && rename(temp.c_str(), target.c_str()) != 0) why = Failed("cannot rename a temporary over it");
    // Renamed or removed while still locked, so no other save takes it for a leftover first.
    if (why.empty()) SyncFolder(ParentOf(target));
    else unlink(temp.c_str());
    return why;
}

void SetReplaceStepHook(ReplaceStepHook hook) { g_replaceStep = hook; }

std::string WriteFileBelow(const std::string& folder, const std::string& relative, std::string_view bytes)
{
    std::string shown = folder;
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();  // a trailing slash would follow a link
    struct stat st {};
    if (lstat(shown.c_str(), &st) != 0) return "'" + shown + "' does not exist";
    if (S_ISLNK(st.st_mode)) return "'" + shown + "' is a symbolic link";
    TDescriptor dir(open(shown.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) return "'" + shown + "' is not a folder";

    size_t start = 0;
    for (size_t slash = relative.find('/'); ; slash = relative.find('/', start)) {
        const std::string name = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!NameBelow(name)) return "'" + relative + "' is not a path below the folder";
        shown += "/" + name;
        if (slash == std::string::npos) break;
        std::string why;
        dir = EnterFolder(dir.get(), name, shown, why);
        if (!why.empty()) return why;
        start = slash + 1;
    }

    const std::string name = relative.substr(start);
    if (fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) return "'" + shown + "' is a symbolic link";
        if (!S_ISREG(st.st_mode)) return "'" + shown + "' is not a file";
        if (unlinkat(dir.get(), name.c_str(), 0) != 0) return "cannot replace '" + shown + "'";
    }
    TDescriptor file(openat(dir.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() < 0) return "cannot create '" + shown + "'";
    if (!WriteAll(file.get(), bytes) || !file.Close()) return "cannot write '" + shown + "'";
    return {};
}

std::string ExecutablePath() { return ReadLink("/proc/self/exe"); }

}  // namespace platform
