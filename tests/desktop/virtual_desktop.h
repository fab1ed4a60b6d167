// Test helper: TVirtualDesktop starts an X server of its own (Xvfb, black, with no window manager)
// for the life of the object, and works it as a player would: the real pointer and its button,
// the windows on it and the screen's pixels. Programs for it start tied to the test's process.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace testing_support {

struct TScreenRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TScreenRect&) const = default;
};

struct TDesktopWindow {
    unsigned long id = 0;
    TScreenRect rect;  // on the screen
};

// Starts a program that ends with the test's process, however that ends: a child left behind
// would keep its display, or keep playing. Its standard output goes nowhere and its errors to
// errorLog (nowhere when empty); keepFd, unless -1, stays open in it as descriptor 3. Returns its
// process id, or 0 when it could not start.
pid_t StartTiedProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& errorLog,
                       int keepFd = -1);
// Asks a started program to end, and makes it end after 5 s.
void StopProcess(pid_t pid);

class TVirtualDesktop;

// The environment for the game on the desktop: the test's own, with the X driver on that desktop,
// no sound device, settings in settingsFolder (XDG_CONFIG_HOME), offline, and the debug log on
// (standard error names every step reached).
std::vector<std::string> GameEnvironment(const TVirtualDesktop& desktop, const std::string& settingsFolder);

class TVirtualDesktop {
public:
    // A screen of width x height at 24 bits; throws std::runtime_error when Xvfb does not start.
    TVirtualDesktop(int32_t width, int32_t height);
    ~TVirtualDesktop();
    TVirtualDesktop(const TVirtualDesktop&) = delete;
    TVirtualDesktop& operator=(const TVirtualDesktop&) = delete;

    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }

    // The shown top-level windows with this title, oldest first.
    std::vector<TDesktopWindow> Windows(const std::string& title) const;
    // Sizes a window as a window manager would.
    void Resize(const TDesktopWindow& window, int32_t width, int32_t height) const;

    // Moves the real pointer there and presses and lets go its left button.
    void Click(int32_t x, int32_t y) const;

    // Ends the X server, as the end of a session does: every connection to it is lost. Nothing
    // else of the desktop may be asked after.
    void End();

    // The screen, 0xRRGGBB a pixel, row by row.
    std::vector<uint32_t> Screen() const;
    // The smallest rectangle that holds every pixel of the screen that is not black (empty: none).
    TScreenRect LitBounds() const;

private:
    std::string name_;
    pid_t server_ = 0;
    _XDisplay* display_ = nullptr;
    int32_t width_ = 0, height_ = 0;
};

}  // namespace testing_support
