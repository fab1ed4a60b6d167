// A harness run in a child process: the program starts once per process, so a test that
// compares two runs makes each in its own child and reads back what it recorded. The end of a
// child process, waited for with a limit, and a child becoming another user.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace testing_support {

// The text the record function returned in a forked child; the child must exit cleanly.
inline std::string RecordInChild(const std::function<std::string()>& record)
{
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string text = record();
        size_t sent = 0;
        for (ssize_t n = 0; sent < text.size() && (n = write(fds[1], text.data() + sent, text.size() - sent)) > 0;)
            sent += static_cast<size_t>(n);
        _exit(sent == text.size() ? 0 : 1);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return text;
}

// The child's wait status once it has ended, looking every 10 ms for at most `limit`; none if it
// runs on.
inline std::optional<int> EndStatusWithin(pid_t child, std::chrono::steady_clock::duration limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (int status = 0;; std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        if (waitpid(child, &status, WNOHANG) == child) return status;
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
    }
}

// The unprivileged user that tests of permissions run as.
inline constexpr uid_t kNobody = 65534;

// In a child process: becomes the user, group too, with no other groups, so file permissions
// bind as they do for that user; false where that is impossible.
inline bool BecomeUser(uid_t user)
{
    return setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0;
}

// In a child process: root reads and writes any file, so a test of permissions runs as nobody
// there; false where that is impossible.
inline bool LeaveRoot() { return geteuid() != 0 || BecomeUser(kNobody); }

}  // namespace testing_support
