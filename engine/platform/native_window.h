// Native windows and panels without OpenGL (the launcher's window): panels show a solid colour
// and a pixmap tiled over it, composited in software and presented when something changed.
// Mouse and window events of these windows become gadget events with a source and a position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/event.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

// Event ids of native windows, as the launcher's loop tests them.
enum GadgetEventId : int32_t {
    EVENT_APPTERMINATE = 0x103,
    EVENT_MOUSEDOWN = 0x401,
    EVENT_MOUSEUP = 0x402,
    EVENT_MOUSEMOVE = 0x403,
    EVENT_MOUSELEAVE = 0x406,
    EVENT_WINDOWCLOSE = 0x4003,
};

// Window style flags.
enum WindowStyle : int32_t {
    WINDOW_TITLEBAR = 1,
    WINDOW_CLIENTCOORDS = 32,  // the size given is the client area's (always so here)
    WINDOW_HIDDEN = 64,
};

// Panel styles: an active panel reports mouse events while enabled; a passive one never does.
enum PanelStyle : int32_t { PANEL_PASSIVE = 0, PANEL_ACTIVE = 2 };

class TNativeWindow;
class TGadget;
using GadgetRef = std::shared_ptr<TGadget>;

// A window or a panel: a rectangle in its parent with children drawn over it in creation order.
class TGadget : public TObject {
public:
    int32_t X() const { return x_; }  // relative to the parent's client area
    int32_t Y() const { return y_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    virtual void SetShape(int32_t x, int32_t y, int32_t width, int32_t height);
    void SetColor(int32_t red, int32_t green, int32_t blue);
    virtual void Show();
    virtual void Hide();
    void Enable();
    void Disable();
    bool Visible() const { return visible_; }
    bool Enabled() const { return enabled_; }
    // Takes the gadget and its children off the screen; freeing a gadget twice, or one whose
    // window is already gone, does nothing.
    virtual void Free();
    bool Freed() const { return freed_; }
    // Shown with every parent panel (whether its window is shown or not).
    bool Shown() const;
    // The top-left corner of the client area in its window's coordinates.
    void WindowOrigin(int32_t& x, int32_t& y) const;
    bool HasColor() const { return hasColor_; }
    uint32_t Color() const { return color_; }  // 0xRRGGBB
    const std::vector<GadgetRef>& Children() const { return children_; }
    GadgetRef Parent() const { return parent_.lock(); }

protected:
    friend class TNativeWindow;
    friend class TPanel;
    void MarkChanged();
    TNativeWindow* Root();
    void DetachChildren();

    int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true, freed_ = false;
    bool hasColor_ = false;
    uint32_t color_ = 0;  // 0xRRGGBB
    std::weak_ptr<TGadget> parent_;
    std::vector<GadgetRef> children_;
};

class TPanel : public TGadget {
public:
    // A panel inside parent (a window or a panel) at (x, y) of its client area.
    static std::shared_ptr<TPanel> Create(const GadgetRef& parent, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style);
    // Shows pixmap tiled from the panel's top-left corner over its colour; none shows the colour.
    // Handing the same pixmap again redraws it (after the caller drew into it).
    void SetPixmap(PixmapRef pixmap);
    const PixmapRef& Pixmap() const { return pixmap_; }
    bool Active() const { return style_ == PANEL_ACTIVE; }

private:
    int32_t style_ = PANEL_PASSIVE;
    PixmapRef pixmap_;
};

class TNativeWindow : public TGadget {
public:
    // A window with the given client size at (x, y) of the desktop; style takes WindowStyle flags.
    // Fails with a runtime error when no window can be made.
    static std::shared_ptr<TNativeWindow> Create(const std::string& title, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style);
    ~TNativeWindow() override;
    void Free() override;
    void SetShape(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void Show() override;
    void Hide() override;
    // The system's id of the window, as its SDL events carry it.
    uint32_t SystemId() const { return windowId_; }

    // The client area as it looks now (composited when something changed since last asked).
    const TPixmap& Picture();
    // Composites if needed and puts the picture on the screen.
    void Present();
    bool NeedsPresent() const { return changed_; }

    // Turns one SDL event of this window into events (none, one, or a leave and another), each
    // with its source gadget, the mouse button as data and the pointer relative to the source.
    // Returns false when the event is not this window's.
    bool Translate(const SDL_Event& event, std::vector<EventRef>& out);

private:
    friend class TGadget;
    void Composite();
    // The gadget that reports mouse events at a client position (an enabled active panel), or none.
    GadgetRef MouseTargetAt(int32_t x, int32_t y);
    EventRef MouseEvent(int32_t id, const GadgetRef& source, int32_t data) const;
    // Moves the pointer, reports a leave when it left the panel it was over (moving onto a panel
    // inside that one is no leave), and returns the panel that gets the pointer's events there
    // (the pressed one while a button is held).
    GadgetRef TrackPointer(int32_t x, int32_t y, std::vector<EventRef>& out);
    void LeaveHovered(bool pointerInWindow, std::vector<EventRef>& out);

    SDL_Window* window_ = nullptr;
    uint32_t windowId_ = 0;
    PixmapRef picture_;
    bool changed_ = true;
    int32_t pointerX_ = 0, pointerY_ = 0;
    std::weak_ptr<TGadget> hover_;    // the panel under the pointer, which gets the leave event
    std::weak_ptr<TGadget> pressed_;  // the panel that got the press: it gets the drag and the release
    uint32_t buttonsHeld_ = 0;
};

// Blocks until the next queued event. Meanwhile the events of windows made here are translated
// and emitted (through the emit-event hooks), timer ticks are delivered, the application's quit
// request and a termination signal are emitted as EVENT_APPTERMINATE, and windows that changed are presented. Events of
// other windows are dropped: nothing else is open while the launcher waits.
EventRef WaitGadgetEvent();

// Called by WaitGadgetEvent each time it finds no event, before it sleeps; nullptr removes it.
// A test seam: a script feeds the launcher its input from here.
using GadgetIdleHandler = void (*)();
void SetGadgetIdleHandler(GadgetIdleHandler handler);

// The size of the main desktop in pixels.
void DesktopSize(int32_t& width, int32_t& height);

// Opens a web page in the default browser (no shell); false when it could not be handed over.
bool OpenURL(const std::string& url);

// Replaces the browser (nullptr restores it); a test seam that records the pages asked for.
using URLOpener = bool (*)(const std::string& url);
void SetURLOpener(URLOpener opener);

}  // namespace platform
