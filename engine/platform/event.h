// Events of the runtime: TEvent, the emit-event hook chain whose survivors reach the application
// queue, timers at N Hz that tick on the main thread, and the blocking wait and the poll.
// Only SDL user events are ours; the display takes the ones below them.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/platform/hooks.h"
#include "engine/platform/object.h"

class TEvent : public TObject {
public:
    int32_t id = 0;
    TObjectRef source;
    int32_t data = 0;
    int32_t mods = 0;
    int32_t x = 0, y = 0;
    TObjectRef extra;

    static std::shared_ptr<TEvent> Create(int32_t id, TObjectRef source = nullptr, int32_t data = 0, int32_t mods = 0,
                                          int32_t x = 0, int32_t y = 0, TObjectRef extra = nullptr);
};

using EventRef = std::shared_ptr<TEvent>;

namespace platform {

// The id every emit-event hook is called with.
inline constexpr int32_t EMIT_EVENT_HOOK_ID = 1;

// Hooks in falling priority; each gets what the one before returned. The queue's own hook runs
// after all of them, so an event a hook turns into null never reaches the queue.
THookChain& EmitEventHook();
void EmitEvent(const EventRef& event);
// Straight into the application queue, past the hooks.
void PostEvent(EventRef event);

// Takes pending timer ticks (emitting their events), then the next queued event, or null.
EventRef PollEvent();
// Like PollEvent, but blocks until an event is queued.
EventRef WaitEvent();

// Virtual timers: ticks fall due on the platform clock (Millisecs) instead of SDL's timer thread,
// and a wait with nothing queued passes the time up to the next tick to Delay. With a virtual
// clock and delay handler (tests, the harness) timed code then runs faster than real time and the
// same way every run. Switch before any timer exists.
void SetVirtualTimers(bool on);
bool VirtualTimers();
// Virtual timers: hands Delay the time up to the next tick due, at most maxMs and at least 1.
void SleepToNextTick(int32_t maxMs);

class TTimer : public TObject {
public:
    ~TTimer() override;
    // A timer emitting `event` hz times a second, from the main thread's wait or poll.
    static std::shared_ptr<TTimer> Create(double hz, EventRef event);
    // Ticks still in flight are dropped.
    void Stop();
    // Ticks emitted so far.
    int32_t Ticks() const { return ticks_; }

private:
    friend void DeliverTick(uint32_t id);
    uint32_t slot_ = 0;
    EventRef event_;
    int32_t ticks_ = 0;
};

using TimerRef = std::shared_ptr<TTimer>;

}  // namespace platform
