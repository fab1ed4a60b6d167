// Test helper: TGameOnDesktop runs the real game in a child process on a virtual desktop, with
// settings of its own that do not exist yet, offline; its debug log on standard error names every
// step it reaches. The game is killed at the end of the test if it still runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "desktop/virtual_desktop.h"
#include "support/asset_files.h"

namespace testing_support {

class TGameOnDesktop {
public:
    // Starts `program` (the built game unless told otherwise); throws std::runtime_error when it
    // cannot start.
    explicit TGameOnDesktop(const TVirtualDesktop& desktop, const std::string& program = GLIMO_GAME);
    ~TGameOnDesktop();
    TGameOnDesktop(const TGameOnDesktop&) = delete;
    TGameOnDesktop& operator=(const TGameOnDesktop&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    // Its wait status once it has ended, within `limit`; none if it runs on.
    std::optional<int> EndStatusWithin(std::chrono::steady_clock::duration limit);

    bool Reached(const std::string& step) const;
    // The last steps reached, for a failure's message.
    std::string LastSteps() const;
    // What it wrote on standard error.
    std::string Errors() const;
    // Its settings file.
    std::string SettingsFile() const { return folder_ / "corvane/glimo!/glimo!.ini"; }

private:
    TempDir folder_;  // its settings and its log
    pid_t pid_ = 0;
};

// Asks `done` every 50 ms until it says yes (true) or `limit` has passed (false).
bool Within(std::chrono::steady_clock::duration limit, const std::function<bool()>& done);

// The game screen's window: the game's, other than the launcher's 320 x 240 (id 0: none shows).
TDesktopWindow GameScreen(const TVirtualDesktop& desktop);
// Clicks START GAME on the launcher, when it shows.
void ClickStartGame(const TVirtualDesktop& desktop);

}  // namespace testing_support
