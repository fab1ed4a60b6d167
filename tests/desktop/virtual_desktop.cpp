// The virtual desktop: Xvfb started on a free display number (it names the number it took), an
// Xlib connection to it, XTest for the pointer and XGetImage for the screen.
#include "desktop/virtual_desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

// The display number Xvfb writes to its -displayfd, or "" when it writes none within 30 s.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    char c;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 30000) == 1 && read(fd, &c, 1) == 1 && c != '\n') number.push_back(c);
    return number;
}

// Windows come and go while the test looks at them: a request about one that just went fails,
// and must not end the test as Xlib's own handler would.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

pid_t StartTiedProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& errorLog, int keepFd)
{
    std::vector<char*> args, envs;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envs.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envs.push_back(nullptr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int errors = errorLog.empty() ? -1 : open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);  // the test ended already
        dup2(nowhere, 1);
        dup2(errors >= 0 ? errors : nowhere, 2);
        if (keepFd == 3) fcntl(3, F_SETFD, 0);
        else if (keepFd >= 0) dup2(keepFd, 3);
        execve(args[0], args.data(), envs.data());
        _exit(127);
    }
    close(nowhere);
    if (errors >= 0) close(errors);
    return pid > 0 ? pid : 0;
}

void StopProcess(pid_t pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

std::vector<std::string> GameEnvironment(const TVirtualDesktop& desktop, const std::string& settingsFolder)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        if (key != "DISPLAY" && key != "SDL_VIDEODRIVER" && key != "SDL_AUDIODRIVER" && key != "XDG_CONFIG_HOME" &&
            key != "GLIMO_DEBUG" && key != "GLIMO_SCORE_HOST" && key != "GLIMO_SCORE_SECRET")
            env.push_back(entry);
    }
    env.insert(env.end(), {"DISPLAY=" + desktop.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                           "XDG_CONFIG_HOME=" + settingsFolder, "GLIMO_DEBUG=1"});
    return env;
}

TVirtualDesktop::TVirtualDesktop(int32_t width, int32_t height) : width_(width), height_(height)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("virtual desktop: no pipe");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -br: a black root, so whatever is not black on the screen is a window's.
    server_ = StartTiedProcess({GLIMO_XVFB, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-br"}, env, "", fds[1]);
    close(fds[1]);
    const std::string number = server_ > 0 ? ReadDisplayNumber(fds[0]) : "";
    close(fds[0]);
    if (!number.empty()) {
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        XSetErrorHandler(IgnoreXError);
    }
    if (!display_) {
        StopProcess(server_);
        throw std::runtime_error("virtual desktop: Xvfb did not start");
    }
}

TVirtualDesktop::~TVirtualDesktop() { End(); }

void TVirtualDesktop::End()
{
    // Our own connection first: Xlib would end the test's process once it finds it lost.
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
    StopProcess(server_);
    server_ = 0;
}

std::vector<TDesktopWindow> TVirtualDesktop::Windows(const std::string& title) const
{
    std::vector<TDesktopWindow> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
        // The name's bytes, whatever type it is stored as (SDL's error box stores UTF-8, which
        // XFetchName refuses).
        XTextProperty name{};
        XWindowAttributes a;
        const bool named = XGetWMName(display_, children[i], &name) && name.value && name.format == 8 &&
                           title == reinterpret_cast<const char*>(name.value);
        if (name.value) XFree(name.value);
        if (named && XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable)
            found.push_back({children[i], {a.x, a.y, a.width, a.height}});
    }
    if (children) XFree(children);
    return found;
}

void TVirtualDesktop::Resize(const TDesktopWindow& window, int32_t width, int32_t height) const
{
    XResizeWindow(display_, window.id, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    XSync(display_, False);
}

void TVirtualDesktop::Click(int32_t x, int32_t y) const
{
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

std::vector<uint32_t> TVirtualDesktop::Screen() const
{
    std::vector<uint32_t> pixels;
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned int>(width_), static_cast<unsigned int>(height_), AllPlanes, ZPixmap),
        destroy);
    if (!image) return pixels;
    pixels.reserve(static_cast<size_t>(width_) * height_);
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image.get(), x, y)) & 0xFFFFFFu);
    return pixels;
}

TScreenRect TVirtualDesktop::LitBounds() const
{
    const std::vector<uint32_t> pixels = Screen();
    int32_t left = width_, top = height_, right = -1, bottom = -1;
    for (int32_t y = 0; y < height_ && !pixels.empty(); ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            if (pixels[static_cast<size_t>(y) * width_ + x] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace testing_support
