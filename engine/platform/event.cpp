// Timers run on SDL's timer thread and only push a user event naming their slot; the main thread
// turns it into the timer's TEvent when it polls. Each next interval is aimed at the ideal
// schedule, so rounding to milliseconds never drifts the rate.
#include "engine/platform/event.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <unordered_map>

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

// Main thread only.
struct MainState {
    uint32_t tickType = 0;
    SDL_sem* wake = nullptr;
    uint32_t nextSlot = 1;
    std::unordered_map<uint32_t, std::weak_ptr<TTimer>> live;
    std::deque<EventRef> queue;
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

void PumpTicks()
{
    MainState& m = Main();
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
        if (Main().wake) SDL_SemWaitTimeout(Main().wake, 10);
        else SDL_Delay(10);
    }
}

TTimer::~TTimer() { Stop(); }

TimerRef TTimer::Create(double hz, EventRef event)
{
    auto timer = std::make_shared<TTimer>();
    timer->event_ = std::move(event);
    if (!(hz > 0) || !EnsureSdl()) return timer;  // a timer that never ticks
    MainState& m = Main();
    uint32_t id = m.nextSlot++;
    if (m.nextSlot == 0) m.nextSlot = 1;
    double period = 1000.0 / hz;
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
