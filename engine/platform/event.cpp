// Timers run on SDL's timer thread and only push a user event naming their slot; the main thread
// turns it into the timer's TEvent when it polls. Each next interval is aimed at the ideal
// schedule, so rounding to milliseconds never drifts the rate. Virtual timers skip the thread:
// the main thread's poll delivers the ticks the platform clock says are due.
#include "engine/platform/event.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/platform/clock.h"

std::shared_ptr<TEvent> TEvent::Create(int32_t id, TObjectRef source, int32_t data, int32_t mods, int32_t x,
                                       int32_t y, TObjectRef extra)
{
    auto e = std::make_shared<TEvent>();
    e->id = id;
    e->source = std::move(source);
    e->data = data;
    e->mods = mods;
    e->x = x;
    e->y = y;
    e->extra = std::move(extra);
    return e;
}

namespace platform {

void DeliverTick(uint32_t id);

namespace {

struct TimerSlot {
    double periodMs;
    uint64_t startMs;
    uint64_t ticks;
    SDL_TimerID sdlId;
};

// Shared with the timer thread. Never destroyed, so timers freed at exit still find them.
struct Shared {
    std::mutex mutex;
    std::unordered_map<uint32_t, TimerSlot> slots;
};
Shared& Timers()
{
    static Shared* shared = new Shared;
    return *shared;
}

// A timer ticking on the platform clock.
struct VirtualSlot {
    double periodMs;
    uint32_t startMs;
    uint64_t ticks;
    // Ms after startMs at which the next tick falls due, rounded as a millisecond clock would.
    int64_t NextDue() const { return std::llround(static_cast<double>(ticks + 1) * periodMs); }
};

// Main thread only.
struct MainState {
    uint32_t tickType = 0;
    SDL_sem* wake = nullptr;
    uint32_t nextSlot = 1;
    std::unordered_map<uint32_t, std::weak_ptr<TTimer>> live;
    std::deque<EventRef> queue;
    bool virtualTimers = false;
    std::unordered_map<uint32_t, VirtualSlot> virtualSlots;
};
MainState& Main()
{
    static MainState* state = new MainState;
    return *state;
}

bool EnsureSdl()
{
    MainState& m = Main();
    if (m.tickType != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return false;
    uint32_t type = SDL_RegisterEvents(1);
    if (type == static_cast<uint32_t>(-1)) return false;
    m.tickType = type;
    m.wake = SDL_CreateSemaphore(0);
    return true;
}

Uint32 TimerCallback(Uint32, void* param)
{
    uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(param));
    Shared& t = Timers();
    std::lock_guard lock(t.mutex);
    auto it = t.slots.find(id);
    if (it == t.slots.end()) return 0;
    SDL_Event ev{};
    ev.type = Main().tickType;
    ev.user.code = static_cast<Sint32>(id);
    SDL_PushEvent(&ev);
    if (Main().wake) SDL_SemPost(Main().wake);
    TimerSlot& s = it->second;
    ++s.ticks;
    double ideal = static_cast<double>(s.startMs) + static_cast<double>(s.ticks + 1) * s.periodMs;
    double next = ideal - static_cast<double>(SDL_GetTicks64());
    return static_cast<Uint32>(std::max(1.0, std::round(next)));
}

// Ms until the slot's next tick (negative or 0: due).
int64_t DueIn(const VirtualSlot& slot, uint32_t now) { return slot.NextDue() - static_cast<int64_t>(now - slot.startMs); }

// The virtual timer whose tick falls due first (lowest slot on a tie), or 0 when there is none.
uint32_t FirstDue(uint32_t now, int64_t& dueIn)
{
    uint32_t first = 0;
    for (const auto& [id, slot] : Main().virtualSlots) {
        const int64_t in = DueIn(slot, now);
        if (first == 0 || in < dueIn || (in == dueIn && id < first)) first = id, dueIn = in;
    }
    return first;
}

// Every tick due by now, in the order they fell due.
void PumpVirtualTicks()
{
    const auto now = static_cast<uint32_t>(Millisecs());
    int64_t dueIn = 0;
    for (uint32_t id; (id = FirstDue(now, dueIn)) != 0 && dueIn <= 0;) {
        ++Main().virtualSlots[id].ticks;
        DeliverTick(id);  // may stop or make timers
    }
}

void PumpTicks()
{
    MainState& m = Main();
    if (m.virtualTimers) PumpVirtualTicks();
    if (m.tickType == 0) return;
    SDL_PumpEvents();
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_USEREVENT, SDL_LASTEVENT) > 0) {
        if (ev.type == m.tickType) DeliverTick(static_cast<uint32_t>(ev.user.code));
    }
}

EventRef PopQueued()
{
    auto& q = Main().queue;
    if (q.empty()) return nullptr;
    EventRef e = std::move(q.front());
    q.pop_front();
    return e;
}

}  // namespace

void DeliverTick(uint32_t id)
{
    auto& live = Main().live;
    auto it = live.find(id);
    if (it == live.end()) return;
    TimerRef timer = it->second.lock();  // the hooks may stop and drop it
    if (!timer || timer->slot_ == 0) return;
    ++timer->ticks_;
    EventRef event = timer->event_;
    EmitEvent(event);
}

THookChain& EmitEventHook()
{
    static THookChain chain;
    return chain;
}

void EmitEvent(const EventRef& event)
{
    TObjectRef out = EmitEventHook().Run(EMIT_EVENT_HOOK_ID, event);
    if (auto e = std::dynamic_pointer_cast<TEvent>(out)) PostEvent(std::move(e));
}

void PostEvent(EventRef event)
{
    if (!event) return;
    MainState& m = Main();
    m.queue.push_back(std::move(event));
    if (m.wake) SDL_SemPost(m.wake);
}

EventRef PollEvent()
{
    PumpTicks();
    return PopQueued();
}

EventRef WaitEvent()
{
    for (;;) {
        if (EventRef e = PollEvent()) return e;
        // Woken by a tick or a post; the timeout lets other sources be noticed too.
        if (Main().virtualTimers) SleepToNextTick(10);
        else if (Main().wake) SDL_SemWaitTimeout(Main().wake, 10);
        else SDL_Delay(10);
    }
}

void SetVirtualTimers(bool on) { Main().virtualTimers = on; }
bool VirtualTimers() { return Main().virtualTimers; }

void SleepToNextTick(int32_t maxMs)
{
    int64_t dueIn = maxMs;
    FirstDue(static_cast<uint32_t>(Millisecs()), dueIn);
    Delay(static_cast<int32_t>(std::clamp<int64_t>(dueIn, 1, std::max(maxMs, 1))));
}

TTimer::~TTimer() { Stop(); }

TimerRef TTimer::Create(double hz, EventRef event)
{
    auto timer = std::make_shared<TTimer>();
    timer->event_ = std::move(event);
    MainState& m = Main();
    if (!(hz > 0) || (!m.virtualTimers && !EnsureSdl())) return timer;  // a timer that never ticks
    uint32_t id = m.nextSlot++;
    if (m.nextSlot == 0) m.nextSlot = 1;
    double period = 1000.0 / hz;
    if (m.virtualTimers) {
        m.virtualSlots[id] = VirtualSlot{period, static_cast<uint32_t>(Millisecs()), 0};
        timer->slot_ = id;
        m.live[id] = timer;
        return timer;
    }
    Shared& t = Timers();
    {
        std::lock_guard lock(t.mutex);
        t.slots[id] = TimerSlot{period, SDL_GetTicks64(), 0, 0};
    }
    Uint32 first = static_cast<Uint32>(std::max(1.0, std::round(period)));
    SDL_TimerID sdlId = SDL_AddTimer(first, &TimerCallback, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    {
        std::lock_guard lock(t.mutex);
        if (sdlId == 0) t.slots.erase(id);
        else t.slots[id].sdlId = sdlId;
    }
    if (sdlId == 0) return timer;
    timer->slot_ = id;
    m.live[id] = timer;
    return timer;
}

void TTimer::Stop()
{
    if (slot_ == 0) return;
    Main().virtualSlots.erase(slot_);
    SDL_TimerID sdlId = 0;
    {
        Shared& t = Timers();
        std::lock_guard lock(t.mutex);
        auto it = t.slots.find(slot_);
        if (it != t.slots.end()) {
            sdlId = it->second.sdlId;
            t.slots.erase(it);
        }
    }
    if (sdlId != 0) SDL_RemoveTimer(sdlId);
    Main().live.erase(slot_);
    slot_ = 0;
}

}  // namespace platform
