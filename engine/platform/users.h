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
// the owner of `folder`, or of the nearest folder above it that exists. The owner is the link's
// when `folder` is a link of someone other than root, else the owner of what it leads to. Only a
// process allowed to take on another user (root) changes; any other, or root in its own
// folders, stays as it is, and so does root where the system refuses the change.
class TOwnerAccess {
public:
    explicit TOwnerAccess(const std::string& folder);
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
