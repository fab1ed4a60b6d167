// The system's users: their entries in the password database, and file work done with a folder
// owner's rights, so that root running the program on another user's home has the kernel check
// each step as it would for that user: no link the user made leads it to a file the user could
// not touch, and what it makes there is the user's.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// A user's entry in the password database; found is false when it has none.
struct TUserEntry {
    bool found = false;
    std::string name, home;
    gid_t group = 0;
};
TUserEntry UserEntry(uid_t user);

// While it lives, this thread's file access (its file-system user, group and groups) is that of
// the owner of `top`, or of the nearest folder above it that exists; when root owns it, that of
// the first other user who owns a folder on the way down from it to `folder`, a path below it (a
// home of root's may hold a user's folders). A link's owner is the link's when someone other
// than root made it, else the owner of what it leads to. Only a process allowed to take on
// another user (root) changes; any other, or root in its own folders, stays as it is, and so does
// root where the system refuses the change.
class TOwnerAccess {
public:
    TOwnerAccess(const std::string& top, const std::string& folder);
    ~TOwnerAccess();
    TOwnerAccess(const TOwnerAccess&) = delete;
    TOwnerAccess& operator=(const TOwnerAccess&) = delete;

private:
    bool taken_ = false;
    uid_t user_ = 0;
    gid_t group_ = 0;
    std::vector<gid_t> groups_;
};

// The user whose rights this thread's file access has now.
uid_t FileUser();

}  // namespace platform
