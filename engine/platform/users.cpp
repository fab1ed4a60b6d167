// The password and group databases, and a thread's file-system identity. setfsuid and setfsgid
// change the calling thread only; so does the raw setgroups system call, where the C library's
// setgroups changes every thread of the process.
#include "engine/platform/users.h"

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

// Bounds an entry's buffer when the system keeps asking for a larger one.
constexpr size_t kMostEntryBytes = 1 << 20;
constexpr uid_t kNoUser = static_cast<uid_t>(-1);
constexpr gid_t kNoGroup = static_cast<gid_t>(-1);

// Given an id it refuses, each call changes nothing and returns the current one.
gid_t FileGroup() { return static_cast<gid_t>(setfsgid(kNoGroup)); }

// Who owns an entry that exists: a user's own link leads where that user chose; root's leads to
// whoever owns its target. False when it cannot be looked at.
bool EntryOwner(const std::string& path, struct stat& owner)
{
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) return false;
    if (S_ISLNK(link.st_mode) && link.st_uid != 0) owner = link;
    else if (stat(path.c_str(), &owner) != 0) owner = link;
    return true;
}

// Who owns the folder, or the nearest folder above it that exists; false when nothing on the way
// up can be looked at.
bool OwnerOf(std::string path, struct stat& owner)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    for (;;) {
        if (EntryOwner(path, owner)) return true;
        const size_t slash = path.find_last_of('/');
        if (errno != ENOENT || slash == std::string::npos || path == "/") return false;
        path.erase(slash == 0 ? 1 : slash);
    }
}

// The first owner other than root on the way down from top to folder, a path below it; false when
// the way holds none, as far as it exists.
bool UserBelow(std::string top, const std::string& folder, struct stat& owner)
{
    while (top.size() > 1 && top.back() == '/') top.pop_back();
    if (!folder.starts_with(top) || (top != "/" && folder.size() > top.size() && folder[top.size()] != '/')) return false;
    for (size_t end = top.size(); end < folder.size();) {
        end = std::min(folder.find('/', end + 1), folder.size());
        const std::string path = folder.substr(0, end);
        struct stat entry {};
        if (path.back() == '/') continue;  // a doubled or closing slash
        if (!EntryOwner(path, entry)) return false;
        if (entry.st_uid != 0) {
            owner = entry;
            return true;
        }
    }
    return false;
}

// The user's groups as the group database gives them; only its own group when it has none.
std::vector<gid_t> GroupsOf(const TUserEntry& entry)
{
    std::vector<gid_t> groups(16);
    int count = static_cast<int>(groups.size());
    while (getgrouplist(entry.name.c_str(), entry.group, groups.data(), &count) < 0) {
        if (static_cast<size_t>(count) <= groups.size()) return {entry.group};
        groups.resize(static_cast<size_t>(count));
    }
    groups.resize(static_cast<size_t>(count));
    return groups;
}

bool SetThreadGroups(const std::vector<gid_t>& groups)
{
    return syscall(SYS_setgroups, groups.size(), groups.data()) == 0;
}

// Gives this thread's file access to the user, group and groups; true when all three hold.
bool TakeFileIdentity(uid_t user, gid_t group, const std::vector<gid_t>& groups)
{
    // The groups first: changing them asks for rights that the user's identity would not have.
    if (!SetThreadGroups(groups)) return false;
    setfsgid(group);
    setfsuid(user);
    return FileGroup() == group && FileUser() == user;
}

}  // namespace

TUserEntry UserEntry(uid_t user)
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    int failed = 0;
    while ((failed = getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < kMostEntryBytes)
        buffer.resize(buffer.size() * 2);
    if (failed != 0 || !found) return {};
    return {true, found->pw_name ? found->pw_name : "", found->pw_dir ? found->pw_dir : "", found->pw_gid};
}

TOwnerAccess::TOwnerAccess(const std::string& top, const std::string& folder)
{
    struct stat owner {};
    if (top.empty() || !OwnerOf(top, owner)) return;
    if (owner.st_uid == 0) UserBelow(top, folder, owner);
    if (owner.st_uid == FileUser()) return;
    const int count = getgroups(0, nullptr);
    groups_.resize(static_cast<size_t>(std::max(count, 0)));
    if (count < 0 || getgroups(count, groups_.data()) != count) return;
    user_ = FileUser();
    group_ = FileGroup();
    const TUserEntry entry = UserEntry(owner.st_uid);
    const gid_t group = entry.found ? entry.group : owner.st_gid;
    taken_ = TakeFileIdentity(owner.st_uid, group, entry.found ? GroupsOf(entry) : std::vector<gid_t>{group});
    if (!taken_) TakeFileIdentity(user_, group_, groups_);  // refused: as before, whatever took
}

TOwnerAccess::~TOwnerAccess()
{
    if (taken_) TakeFileIdentity(user_, group_, groups_);
}

uid_t FileUser() { return static_cast<uid_t>(setfsuid(kNoUser)); }

}  // namespace platform
