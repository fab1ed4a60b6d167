// The time base and its suspension arithmetic.
#include "engine/graphics/global_timer.h"

#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"

// Subtracts in unsigned arithmetic so the difference survives wrap-around: later = INT32_MIN + 5
// and earlier = INT32_MAX give 6, not an overflow.
int32_t ClockDiff(int32_t later, int32_t earlier)
{
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

int32_t TGlobalTimer::Suspend()
{
    if (platform::DebugLogOn()) platform::DebugLog(std::to_string(Suspended));
    // Only the first request of a run stamps its start time; later ones just count, so the stamp
    // stays at the run's first Suspend.
    if (Suspended == 0) {
        SuspendedTimer = platform::Millisecs();
        Suspended = 1;
    } else {
        ++Suspended;
    }
    return 0;
}

int32_t TGlobalTimer::GetMilliSecs()
{
    platform::DebugLog("break");
    int32_t now = platform::Millisecs();
    // Only a long run of suspend requests (16 or more between two reads) takes time out.
    if (Suspended > 15) SuspendedTime = static_cast<int32_t>(static_cast<uint32_t>(SuspendedTime) + static_cast<uint32_t>(ClockDiff(now, SuspendedTimer)));
    // Every read ends the run, whether or not it took time out, so counting starts over.
    Suspended = 0;
    // Suspended time is subtracted: a run stamped at 1000 and read at 1300 adds 300 to
    // SuspendedTime, so this and every later reading is 300 below the clock.
    return ClockDiff(now, SuspendedTime);
}

int32_t TGlobalTimer::ResetTiming()
{
    _DeltaTime_ = 0;
    _Time_ = platform::Millisecs();
    SuspendedTime = 0;
    Suspended = 0;
    return 0;
}

int32_t TGlobalTimer::ResetFramerate()
{
    _CheckTime_ = static_cast<int32_t>(static_cast<uint32_t>(_Time_) + 1000u);
    return 0;
}

int32_t TGlobalTimer::UpdateTiming()
{
    int32_t now = GetMilliSecs();
    // Milliseconds become seconds, so readings 16 ms apart give 0.016.
    _DeltaTime_ = static_cast<float>(static_cast<double>(ClockDiff(now, _Time_)) * static_cast<double>(0.001f));
    _Time_ = now;
    return 0;
}

TObjectRef TGlobalTimer::UpdateFramerate(int32_t, const TObjectRef&, const TObjectRef&)
{
    // Once _Time_ passes the check time, the check time moves to 1000 ms after the current _Time_.
    if (_Time_ > _CheckTime_) ResetFramerate();
    return nullptr;
}
