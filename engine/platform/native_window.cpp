// Native windows over SDL's window surface: the gadget tree, its software compositing, and the
// translation of SDL's mouse and window events into gadget events.
#include "engine/platform/native_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "engine/platform/app.h"
#include "engine/platform/input.h"
#include "engine/platform/log.h"
#include "engine/platform/signals.h"

namespace platform {

namespace {

// The registry of windows made by TNativeWindow::Create, held weakly so it never keeps a window
// alive; the waiting loop walks it to route SDL events and to present changed windows, and
// TNativeWindow::Free removes the freed window along with any expired entries.
std::vector<std::weak_ptr<TNativeWindow>>& OpenWindows()
{
    static std::vector<std::weak_ptr<TNativeWindow>> windows;
    return windows;
}

// The game's texts are Latin-1; SDL wants UTF-8.
std::string Latin1ToUtf8(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // A byte of 0x80 or above becomes two UTF-8 bytes: its top two bits go into a 110xxxxx
            // lead byte and its low six bits into a 10xxxxxx continuation byte, so for example
            // 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Maps SDL's button codes to the numbers carried as event data (left 1, right 2, middle 3); any
// other button yields 0, which Translate consumes without emitting anything.
int32_t MouseButtonNumber(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
    }
}

// Half-open rectangle, so its width is x1 - x0. Intersect can produce an inverted rectangle, and
// Empty reports that as covering nothing.
struct TRect {
    int32_t x0, y0, x1, y1;  // right and bottom outside
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    TRect Intersect(const TRect& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

// Writes the colour as opaque RGBA bytes, matching the RGBA8888 window picture. It does not clip,
// so r must already lie inside picture; DrawChildren and Composite ensure this by intersecting
// with the window's full rectangle.
void FillRect(TPixmap& picture, const TRect& r, uint32_t rgb)
{
    for (int32_t y = r.y0; y < r.y1; ++y) {
        uint8_t* p = picture.PixelPtr(r.x0, y);
        for (int32_t x = r.x0; x < r.x1; ++x, p += 4) {
            p[0] = static_cast<uint8_t>(rgb >> 16), p[1] = static_cast<uint8_t>(rgb >> 8), p[2] = static_cast<uint8_t>(rgb), p[3] = 255;
        }
    }
}

// The pixmap repeated from (originX, originY), laid over what is there by its alpha.
void TileRect(TPixmap& picture, const TRect& r, const TPixmap& tile, int32_t originX, int32_t originY)
{
    // A zero-sized tile would make the modulo below divide by zero.
    if (tile.width <= 0 || tile.height <= 0) return;
    for (int32_t y = r.y0; y < r.y1; ++y) {
        uint8_t* p = picture.PixelPtr(r.x0, y);
        // r comes from intersecting with the gadget's own rectangle, which starts at (originX,
        // originY), so y - originY and x - originX are never negative and the modulo stays inside
        // the tile.
        int32_t ty = (y - originY) % tile.height;
        for (int32_t x = r.x0; x < r.x1; ++x, p += 4) {
            uint32_t s = tile.ReadPixel((x - originX) % tile.width, ty);
            uint32_t a = s >> 24;
            if (a == 0) continue;
            uint32_t channels[3] = {(s >> 16) & 255, (s >> 8) & 255, s & 255};
            // Source-over blend with rounding, leaving the destination opaque: alpha 255 copies
            // the tile colour, and channel 200 at alpha 128 over 0 gives (25600 + 0 + 127) / 255 =
            // 100.
            for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>((channels[i] * a + p[i] * (255 - a) + 127) / 255);
            p[3] = 255;
        }
    }
}

void DrawChildren(TPixmap& picture, const std::vector<GadgetRef>& children, int32_t originX, int32_t originY, const TRect& clip);

}  // namespace

// ---- gadgets

void TGadget::SetShape(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Negative sizes clamp to 0 so the rectangle maths never sees an inverted gadget; the position
    // is kept as given, even if negative.
    x_ = x, y_ = y, width_ = std::max(width, 0), height_ = std::max(height, 0);
    MarkChanged();
}

void TGadget::SetColor(int32_t red, int32_t green, int32_t blue)
{
    hasColor_ = true;
    // Components are masked to 8 bits rather than clamped, so 256 becomes 0 and -1 becomes 255.
    color_ = (static_cast<uint32_t>(red & 255) << 16) | (static_cast<uint32_t>(green & 255) << 8) | static_cast<uint32_t>(blue & 255);
    MarkChanged();
}

void TGadget::Show()
{
    visible_ = true;
    MarkChanged();
}

void TGadget::Hide()
{
    visible_ = false;
    MarkChanged();
}

// Enabling and disabling do not call MarkChanged: the enabled flag only affects mouse routing, not
// the picture.
void TGadget::Enable() { enabled_ = true; }
void TGadget::Disable() { enabled_ = false; }

void TGadget::Free()
{
    if (freed_) return;
    // The window is marked first, because once parent_ is reset, Root can no longer reach it.
    // Descendants are also detached and flagged as freed, so a later TPanel::Create under any of
    // them produces a freed orphan.
    MarkChanged();
    if (auto parent = parent_.lock()) {
        std::erase_if(parent->children_, [this](const GadgetRef& c) { return c.get() == this; });
    }
    parent_.reset();
    DetachChildren();
    freed_ = true;
}

// Recursively cuts every descendant loose, flags it as freed and empties its child list, so any
// handle the caller still holds points at an isolated, freed gadget.
void TGadget::DetachChildren()
{
    for (const GadgetRef& c : children_) {
        c->parent_.reset();
        c->DetachChildren();
        c->freed_ = true;
    }
    children_.clear();
}

// Follows parent links to the top. The result is null when the topmost gadget is not a window, as
// with a panel made without a live parent or one detached by Free; MarkChanged then does nothing.
TNativeWindow* TGadget::Root()
{
    TGadget* g = this;
    while (auto parent = g->parent_.lock()) g = parent.get();
    return dynamic_cast<TNativeWindow*>(g);
}

// Every visual change ends here. It only sets the window's flag, and the redraw happens later in
// Picture or Present.
void TGadget::MarkChanged()
{
    if (TNativeWindow* root = Root()) root->changed_ = true;
}

// Children are appended, so a later panel draws above its earlier siblings and is hit-tested
// before them. SetShape runs after linking so that its MarkChanged reaches the window.
std::shared_ptr<TPanel> TPanel::Create(const GadgetRef& parent, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style)
{
    auto panel = std::make_shared<TPanel>();
    panel->style_ = style;
    if (parent && !parent->Freed()) {
        panel->parent_ = parent;
        parent->children_.push_back(panel);
    } else {
        // With no parent, or a freed one, the panel is created freed and parentless, and it never
        // appears in any window.
        panel->freed_ = true;
    }
    panel->SetShape(x, y, width, height);
    return panel;
}

void TPanel::SetPixmap(PixmapRef pixmap)
{
    pixmap_ = std::move(pixmap);
    // Marks the window as changed even when the same pixmap is passed again; this is how a
    // caller's drawing into that pixmap gets recomposited.
    MarkChanged();
}

// ---- compositing

namespace {

// Depth-first in child order: each child fills its colour, tiles its pixmap, and then its own
// children draw on top, clipped to the child's visible part so nothing paints outside its
// ancestors. A hidden gadget skips its whole subtree. For example, a clip of 0..100 and a child at
// 90 with width 20 give r = 90..100.
void DrawChildren(TPixmap& picture, const std::vector<GadgetRef>& children, int32_t originX, int32_t originY, const TRect& clip)
{
    for (const GadgetRef& c : children) {
        if (!c->Visible()) continue;
        int32_t x = originX + c->X(), y = originY + c->Y();
        TRect r = clip.Intersect({x, y, x + c->Width(), y + c->Height()});
        if (r.Empty()) continue;
        if (c->HasColor()) FillRect(picture, r, c->Color());
        // The tile origin is the panel's own top-left corner, so the pattern does not shift when a
        // clip cuts off part of the panel.
        if (auto* panel = dynamic_cast<const TPanel*>(c.get()); panel && panel->Pixmap()) TileRect(picture, r, *panel->Pixmap(), x, y);
        DrawChildren(picture, c->Children(), x, y, r);
    }
}

}  // namespace

bool TGadget::Shown() const
{
    if (freed_) return false;
    std::shared_ptr<const TGadget> parent;
    // Tests visible_ for the gadget and for each ancestor that has a parent. The topmost gadget,
    // normally the window, is not tested, so a panel in a hidden window still counts as shown. A
    // parentless gadget that is not freed counts as shown.
    for (const TGadget* g = this; (parent = g->parent_.lock()); g = parent.get()) {
        if (!g->visible_) return false;
    }
    return true;
}

void TGadget::WindowOrigin(int32_t& x, int32_t& y) const
{
    x = 0, y = 0;
    std::shared_ptr<const TGadget> parent;
    // Sums the offsets of the gadget and of every ancestor except the topmost, since the window's
    // own x_ and y_ are desktop coordinates. A window itself gets (0, 0).
    for (const TGadget* g = this; (parent = g->parent_.lock()); g = parent.get()) x += g->x_, y += g->y_;
}

// ---- windows

std::shared_ptr<TNativeWindow> TNativeWindow::Create(const std::string& title, int32_t x, int32_t y, int32_t width, int32_t height, int32_t style)
{
    std::string error;
    // The hint below is set before the window and its surface are created, and Present draws
    // through SDL_GetWindowSurface.
    if (!InitVideo(error)) RuntimeError("Could not open a window: " + error);
    // The window's surface stays in memory: no OpenGL behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    uint32_t flags = 0;
    if ((style & WINDOW_HIDDEN) != 0) flags |= SDL_WINDOW_HIDDEN;
    if ((style & WINDOW_TITLEBAR) == 0) flags |= SDL_WINDOW_BORDERLESS;
    auto w = std::make_shared<TNativeWindow>();
    // SDL is given at least 1x1, while the gadget and the picture keep the requested size clamped
    // at 0.
    w->window_ = SDL_CreateWindow(Latin1ToUtf8(title).c_str(), x, y, std::max(width, 1), std::max(height, 1), flags);
    if (!w->window_) RuntimeError(std::string("Could not open a window: ") + SDL_GetError());
    w->windowId_ = SDL_GetWindowID(w->window_);
    w->x_ = x, w->y_ = y, w->width_ = std::max(width, 0), w->height_ = std::max(height, 0);
    // visible_ mirrors the hidden flag so the gadget state matches what SDL was asked to show.
    w->visible_ = (style & WINDOW_HIDDEN) == 0;
    w->picture_ = TPixmap::Create(w->width_, w->height_, PixelFormat::RGBA8888);
    // Registration is what lets TakeWindowEvents route events here and PresentChangedWindows
    // present the window.
    OpenWindows().push_back(w);
    return w;
}

TNativeWindow::~TNativeWindow()
{
    // Free destroys the SDL window and nulls window_, so this only destroys windows that were
    // never freed.
    if (window_) SDL_DestroyWindow(window_);
}

void TNativeWindow::Free()
{
    if (freed_) return;
    TGadget::Free();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // Also prunes the entries of windows that were dropped without Free.
    std::erase_if(OpenWindows(), [this](const std::weak_ptr<TNativeWindow>& w) { return w.expired() || w.lock().get() == this; });
}

void TNativeWindow::SetShape(int32_t x, int32_t y, int32_t width, int32_t height)
{
    TGadget::SetShape(x, y, width, height);
    if (window_) {
        SDL_SetWindowPosition(window_, x, y);
        SDL_SetWindowSize(window_, std::max(width_, 1), std::max(height_, 1));
    }
    // The picture is recreated even when only the position changed. Its pixels start at zero until
    // the next Composite, which the changed flag set by TGadget::SetShape triggers.
    picture_ = TPixmap::Create(width_, height_, PixelFormat::RGBA8888);
}

void TNativeWindow::Show()
{
    TGadget::Show();
    if (window_) SDL_ShowWindow(window_);
}

void TNativeWindow::Hide()
{
    TGadget::Hide();
    if (window_) SDL_HideWindow(window_);
}

void TNativeWindow::Composite()
{
    TRect all{0, 0, width_, height_};
    // The background is the window's own colour, or black when none was set; FillRect makes it
    // opaque.
    FillRect(*picture_, all, hasColor_ ? color_ : 0);
    DrawChildren(*picture_, children_, 0, 0, all);
    changed_ = false;
}

const TPixmap& TNativeWindow::Picture()
{
    // Recomposites only after a gadget reported a change, or after SDL exposed, showed or resized
    // the window.
    if (changed_) Composite();
    return *picture_;
}

void TNativeWindow::Present()
{
    if (!window_) return;
    const TPixmap& picture = Picture();
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    // An empty picture has nothing to blit.
    if (!target || picture.width == 0 || picture.height == 0) return;
    // Wraps the picture's pixels without copying them. SDL_PIXELFORMAT_RGBA32 is the byte order R,
    // G, B, A on either endianness, matching RGBA8888 here. Blending is off so the opaque picture
    // replaces the surface, and SDL_BlitSurface converts to the surface's format.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.Row(0)), picture.width, picture.height, 32, picture.pitch, SDL_PIXELFORMAT_RGBA32);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
}

// ---- mouse

namespace {

// The topmost shown gadget under (x, y) among children laid out from (originX, originY).
GadgetRef TopmostAt(const std::vector<GadgetRef>& children, int32_t originX, int32_t originY, int32_t x, int32_t y)
{
    // Searches in reverse because later children are drawn on top. The search descends into the
    // first hit, and its deepest hit child wins; a hit gadget whose children all miss answers
    // itself. The test is half-open, so a 10-wide gadget at 0 covers x = 0..9.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const GadgetRef& c = *it;
        if (!c->Visible()) continue;
        int32_t cx = originX + c->X(), cy = originY + c->Y();
        if (x < cx || y < cy || x >= cx + c->Width() || y >= cy + c->Height()) continue;
        if (GadgetRef inner = TopmostAt(c->Children(), cx, cy, x, y)) return inner;
        return c;
    }
    return nullptr;
}

bool ReportsMouse(const GadgetRef& gadget)
{
    auto* panel = dynamic_cast<const TPanel*>(gadget.get());
    // A window is not a TPanel, so it never reports; a panel reports only when it is active,
    // enabled and shown through its ancestors.
    return panel && panel->Active() && panel->Enabled() && panel->Shown();
}

}  // namespace

GadgetRef TNativeWindow::MouseTargetAt(int32_t x, int32_t y)
{
    GadgetRef g = TopmostAt(children_, 0, 0, x, y);
    // A passive or disabled panel lets its parent answer.
    while (g && !ReportsMouse(g)) {
        auto* panel = dynamic_cast<const TPanel*>(g.get());
        if (!panel) return nullptr;
        g = panel->Parent();
    }
    return g;
}

EventRef TNativeWindow::MouseEvent(int32_t id, const GadgetRef& source, int32_t data) const
{
    int32_t ox = 0, oy = 0;
    source->WindowOrigin(ox, oy);
    // The position is relative to the source's client area: a pointer at (50, 40) over a panel
    // whose window origin is (30, 10) gives (20, 30).
    return TEvent::Create(id, source, data, 0, pointerX_ - ox, pointerY_ - oy);
}

void TNativeWindow::LeaveHovered(bool pointerInWindow, std::vector<EventRef>& out)
{
    GadgetRef old = hover_.lock();
    // hover_ is cleared before any check, so a panel that stopped reporting is forgotten without
    // getting a leave event.
    hover_.reset();
    if (!old || !ReportsMouse(old)) return;
    // Moving onto a panel inside it does not leave it.
    int32_t ox = 0, oy = 0;
    old->WindowOrigin(ox, oy);
    bool inside = pointerX_ >= ox && pointerY_ >= oy && pointerX_ < ox + old->Width() && pointerY_ < oy + old->Height();
    // After the pointer leaves the window the leave is always sent; inside the window it is sent
    // only when the pointer is outside the old panel's rectangle.
    if (!pointerInWindow || !inside) out.push_back(MouseEvent(EVENT_MOUSELEAVE, old, 0));
}

GadgetRef TNativeWindow::TrackPointer(int32_t x, int32_t y, std::vector<EventRef>& out)
{
    pointerX_ = x, pointerY_ = y;
    GadgetRef under = MouseTargetAt(x, y);
    // hover_ changes only when the target differs, and any leave is queued before the caller
    // appends its move or button event.
    if (under != hover_.lock()) {
        LeaveHovered(true, out);
        hover_ = under;
    }
    GadgetRef pressed = pressed_.lock();
    // While a button is held, the pressed panel keeps getting events even when the pointer is
    // outside it, unless it has been freed.
    return pressed && !pressed->Freed() ? pressed : under;
}

bool TNativeWindow::Translate(const SDL_Event& event, std::vector<EventRef>& out)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        // Events for another window return false so TakeWindowEvents offers them to the next
        // window; this window's own window events are consumed even when ignored.
        if (event.window.windowID != windowId_) return false;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.push_back(TEvent::Create(EVENT_WINDOWCLOSE, shared_from_this())); break;
        case SDL_WINDOWEVENT_LEAVE: LeaveHovered(false, out); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED: changed_ = true; break;
        default: break;
        }
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID != windowId_) return false;
        // A disabled window still consumes its motion but tracks nothing, so the pointer position
        // and hover stay as they were.
        if (enabled_) {
            if (GadgetRef target = TrackPointer(event.motion.x, event.motion.y, out)) out.push_back(MouseEvent(EVENT_MOUSEMOVE, target, 0));
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.windowID != windowId_) return false;
        int32_t button = MouseButtonNumber(event.button.button);
        if (!enabled_ || button == 0) return true;
        // Each button gets the bit 1 << number (2, 4, 8). pressed_ is captured only on the first
        // press, so pressing right while left is held keeps the left press's target, and it is
        // released only when every button is up.
        uint32_t bit = 1u << button;
        GadgetRef target = TrackPointer(event.button.x, event.button.y, out);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            if (buttonsHeld_ == 0) pressed_ = target;
            buttonsHeld_ |= bit;
            if (target) out.push_back(MouseEvent(EVENT_MOUSEDOWN, target, button));
        } else {
            buttonsHeld_ &= ~bit;
            if (buttonsHeld_ == 0) pressed_.reset();
            // TrackPointer ran before pressed_ was cleared, so the release goes to the panel that
            // took the press, wherever the pointer now is.
            if (target) out.push_back(MouseEvent(EVENT_MOUSEUP, target, button));
        }
        return true;
    }
    default: return false;
    }
}

// ---- waiting

namespace {

GadgetIdleHandler g_idleHandler = nullptr;
URLOpener g_urlOpener = nullptr;
bool g_signalTaken = false;  // a termination signal is emitted once, as the quit request it stands for

void PresentChangedWindows()
{
    for (const auto& w : OpenWindows()) {
        // Present recomposites through Picture, which clears the changed flag.
        if (auto window = w.lock(); window && window->NeedsPresent()) window->Present();
    }
}

// Takes every pending SDL event below the user range and emits what our windows make of it.
void TakeWindowEvents()
{
    SDL_PumpEvents();
    std::array<SDL_Event, 32> events;
    std::vector<EventRef> out;
    int n;
    // Takes batches of up to 32 events below SDL_USEREVENT, leaving user events queued. Results
    // are gathered in out and emitted only after the queue is drained, so hooks run after every
    // event has been translated.
    while ((n = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT, SDL_FIRSTEVENT, SDL_USEREVENT - 1)) > 0) {
        for (int i = 0; i < n; ++i) {
            if (events[i].type == SDL_QUIT) {
                // The quit request is not offered to any window.
                FeedTerminate();
                out.push_back(TEvent::Create(EVENT_APPTERMINATE));
                continue;
            }
            auto windows = OpenWindows();  // a hook may close a window
            for (const auto& w : windows) {
                auto window = w.lock();
                // The first window that claims the event ends the search; an event no window
                // claims is dropped.
                if (window && window->Translate(events[i], out)) break;
            }
        }
    }
    // Checked only after the queue is drained; the flag keeps it to one emit for the process.
    if (!g_signalTaken && TerminationSignalled()) {
        g_signalTaken = true;
        out.push_back(TEvent::Create(EVENT_APPTERMINATE));
    }
    for (const EventRef& e : out) EmitEvent(e);
}

}  // namespace

EventRef WaitGadgetEvent()
{
    for (;;) {
        // Order of each round: translate pending SDL events and return any queued event; present
        // only when none was found; give the idle handler a turn, then translate and poll again;
        // only after that, sleep for at most 10 ms. While events keep arriving, windows are not
        // presented.
        TakeWindowEvents();
        if (EventRef e = PollEvent()) return e;
        PresentChangedWindows();
        if (g_idleHandler) {
            g_idleHandler();
            TakeWindowEvents();
            if (EventRef e = PollEvent()) return e;
        }
        // Wakes on the next SDL event (a timer tick is one) or after a short while.
        if (VirtualTimers()) SleepToNextTick(10);
        else SDL_WaitEventTimeout(nullptr, 10);
    }
}

void SetGadgetIdleHandler(GadgetIdleHandler handler) { g_idleHandler = handler; }

void DesktopSize(int32_t& width, int32_t& height)
{
    std::string error;
    SDL_DisplayMode mode;
    // Both sizes come back 0 when video cannot start or when the mode of display 0, the one taken
    // as the main display, cannot be read.
    if (!InitVideo(error) || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        width = 0, height = 0;
        return;
    }
    width = mode.w, height = mode.h;
}

// When set, the test seam replaces SDL_OpenURL entirely; SDL_OpenURL returns 0 on success.
bool OpenURL(const std::string& url) { return g_urlOpener ? g_urlOpener(url) : SDL_OpenURL(url.c_str()) == 0; }

void SetURLOpener(URLOpener opener) { g_urlOpener = opener; }

}  // namespace platform
