// Effect records: keyword ids, time arithmetic, pausing and copies.
#include "engine/graphics/effect.h"

#include <algorithm>
#include <cctype>

#include "engine/graphics/global_timer.h"
#include "engine/graphics/numeric.h"

namespace {

// The order must match FxKeyword, because KeywordOf turns a text's position here into the enum
// value.
constexpr std::array<std::string_view, 30> kKeywords = {
    "ANIMATION", "MOVE", "SNAPMOUSE", "SNAPOBJECT", "FACEOBJECT", "FOLLOWOBJECT", "SHAKE", "RUMBLE",
    "WAVE", "ORBIT", "ROTATE", "SCALE", "SMOOTHBLINK", "BLINK", "ALPHAFADE", "COLORFADE",
    "RAINBOWFADE", "COLORFADE2", "CHANGEBLEND", "WRAPZONE", "AUTOREMOVE", "AUTOSHOW", "AUTOHIDE",
    "AUTORESUME", "MOVETO", "SCALETO", "OFFSETTO", "ROTATETO", "TURNTO", "CUSTOM"};

template <class T>
const T* First(const std::vector<FxObject>& o)
{
    // get_if yields null when o[0] holds another alternative, so callers test for null rather than
    // for the kind.
    return o.empty() ? nullptr : std::get_if<T>(&o[0]);
}

}  // namespace

FxKeyword KeywordOf(std::string_view text)
{
    for (size_t i = 0; i < kKeywords.size(); ++i) {
        // This is an exact, case-sensitive comparison: "move" gives Unknown. Callers fold case
        // first with UpperName where needed.
        if (kKeywords[i] == text) return static_cast<FxKeyword>(i);
    }
    return FxKeyword::Unknown;
}

std::string UpperName(std::string_view name)
{
    std::string upper(name);
    // The cast to unsigned char keeps negative char values out of toupper, whose behaviour on them
    // is undefined.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return upper;
}

FxRef tTHING_FX::Copy() const { return std::make_shared<tTHING_FX>(*this); }

int32_t tTHING_FX::SetStart(int32_t delay) const { return AddTime(TGlobalTimer::_Time_, delay); }

// A duration of -1 means no end. NEVER is above any time, so Terminated keeps returning 0.
int32_t tTHING_FX::SetStop(int32_t duration) const { return duration == -1 ? NEVER : AddTime(start, duration); }

int32_t tTHING_FX::ToPause()
{
    // A second pause keeps the first pause time, so the resume shifts the record by the whole
    // paused span.
    if (pause == 0) pause = TGlobalTimer::_Time_;
    return 0;
}

int32_t tTHING_FX::ToResume()
{
    if (pause == 0) return 0;
    // If the record was paused at 5000 and resumed at 5300, start and stop both move 300 later, so
    // the time left is unchanged.
    const int64_t span = static_cast<int64_t>(TGlobalTimer::_Time_) - pause;
    start = AddTime(start, span);
    // Saturated sums stay below NEVER only when they were below it: a never-ending record stays so.
    if (stop < NEVER) stop = std::min(AddTime(stop, span), NEVER - 1);
    pause = 0;
    return 0;
}

// The comparison is strict, so a record is still live at its own stop time.
int32_t tTHING_FX::Terminated() const { return stop < TGlobalTimer::_Time_ ? 1 : 0; }

EASING_FX* tTHING_FX::Easing() const
{
    auto p = First<std::shared_ptr<EASING_FX>>(o);
    return p ? p->get() : nullptr;
}

COLOR_FX* tTHING_FX::Colour() const
{
    auto p = First<std::shared_ptr<COLOR_FX>>(o);
    return p ? p->get() : nullptr;
}

std::shared_ptr<tENTITY> tTHING_FX::Target() const
{
    auto p = First<std::weak_ptr<tENTITY>>(o);
    return p ? p->lock() : nullptr;
}

std::string_view tTHING_FX::Keyword() const
{
    auto p = First<std::string>(o);
    return p ? std::string_view(*p) : std::string_view();
}
