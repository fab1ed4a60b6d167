// The game on the desktop: started tied to the test's process, its log read back line by line.
#include "desktop/game_on_desktop.h"

#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/child_run.h"

namespace testing_support {

TGameOnDesktop::TGameOnDesktop(const TVirtualDesktop& desktop, const std::string& program)
{
    // The TempDir member is built before this body runs, so its path exists; the game's standard
    // error goes to game.err in it, which Reached, LastSteps and Errors read back, and its
    // settings go there through XDG_CONFIG_HOME.
    pid_ = StartTiedProcess({program}, GameEnvironment(desktop, folder_.Path()), folder_ / "game.err");
    if (pid_ == 0) throw std::runtime_error("cannot start " + program);
}

TGameOnDesktop::~TGameOnDesktop()
{
    // pid_ is 0 once Running or EndStatusWithin has seen the game end, so an ended game is neither
    // killed nor waited for again.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

bool TGameOnDesktop::Running()
{
    // Reaps without blocking; clearing pid_ keeps later calls from waiting on an id the system may
    // have given to another process.
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
    return pid_ > 0;
}

std::optional<int> TGameOnDesktop::EndStatusWithin(std::chrono::steady_clock::duration limit)
{
    const std::optional<int> status = testing_support::EndStatusWithin(pid_, limit);
    // A status means the game has ended, so pid_ is cleared and the destructor leaves it alone.
    if (status) pid_ = 0;
    return status;
}

bool TGameOnDesktop::Reached(const std::string& step) const
{
    // Reads the whole log from its start on every call, so a step counts however long ago it was
    // logged; the line must match exactly.
    std::ifstream in(folder_ / "game.err");
    const std::string wanted = "[debug] step: " + step;
    for (std::string line; std::getline(in, line);)
        if (line == wanted) return true;
    return false;
}

std::string TGameOnDesktop::LastSteps() const
{
    std::ifstream in(folder_ / "game.err");
    std::vector<std::string> steps;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("[debug] step: ")) steps.push_back(line.substr(14));
    std::string last = "the game's last steps:";
    // Starts five from the end, or at 0 when there are fewer: with 8 steps it lists steps 3 to 7.
    for (size_t i = steps.size() > 5 ? steps.size() - 5 : 0; i < steps.size(); ++i) last += " [" + steps[i] + "]";
    return last;
}

std::string TGameOnDesktop::Errors() const { return ReadText(folder_ / "game.err"); }

bool Within(std::chrono::steady_clock::duration limit, const std::function<bool()>& done)
{
    const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + limit;
    // done is asked before the time is checked, so it is asked at least once even with a zero
    // limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

TDesktopWindow GameScreen(const TVirtualDesktop& desktop)
{
    // The launcher is the 320-wide window, so the first other window with the game's title is
    // taken as the game screen.
    for (const TDesktopWindow& w : desktop.Windows("glimo!"))
        if (w.rect.w != 320) return w;
    return {};
}

void ClickStartGame(const TVirtualDesktop& desktop)
{
    const std::vector<TDesktopWindow> launcher = desktop.Windows("glimo!");
    // The newest window with the title is taken, and the click lands 160, 222 from its top left,
    // where START GAME is drawn.
    if (!launcher.empty() && launcher.back().rect.w == 320) desktop.Click(launcher.back().rect.x + 160, launcher.back().rect.y + 222);
}

}  // namespace testing_support
