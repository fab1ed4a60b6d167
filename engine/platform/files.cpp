// POSIX file access for the settings and the resources folder.
#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {
namespace {

constexpr int kMaxLinkHops = 40;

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

}  // namespace

FileRead ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::MISSING : FileRead::UNREADABLE;
    struct stat st {};
    FileRead result = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? FileRead::OK : FileRead::UNREADABLE;
    char chunk[65536];
    while (result == FileRead::OK) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = FileRead::UNREADABLE;
        if (n <= 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    close(fd);
    if (result != FileRead::OK) bytes.clear();
    return result;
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

bool ReplaceFile(const std::string& path, std::string_view bytes)
{
    const std::string target = FollowLinks(path);
    mode_t mode = 0600;
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return false;
        const int probe = open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (probe < 0) return false;
        close(probe);
        mode = st.st_mode & 07777;
    }
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (written && closed && rename(temp.c_str(), target.c_str()) == 0) return true;
    unlink(temp.c_str());
    return false;
}

std::string ExecutablePath() { return ReadLink("/proc/self/exe"); }

}  // namespace platform
