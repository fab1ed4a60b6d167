// The effect list operations of scene objects and the per-frame walk that runs each due record
// by its keyword id.
#include <string>

#include "engine/graphics/effect.h"
#include "engine/graphics/effect_update.h"
#include "engine/graphics/global_timer.h"
#include "engine/graphics/thing.h"
#include "engine/platform/log.h"

namespace {

// A name as the list operations match it: upper-cased, with its keyword id when it is one, so
// known keywords compare by id and only other names compare text.
struct FxName {
    std::string text;
    FxKeyword id;
    explicit FxName(std::string_view name) : text(UpperName(name)), id(KeywordOf(text)) {}
    bool All() const { return text == "ALL"; }
    bool Matches(const tTHING_FX& fx) const
    {
        return id != FxKeyword::Unknown ? fx.mode.Id() == id : fx.mode == text;
    }
};

// Calls act on every record the name selects ("ALL": every record).
template <class Act>
void ForNamed(const TList<tTHING_FX>& list, std::string_view name, Act&& act)
{
    const FxName match(name);
    list.ForEach([&](const FxRef& fx) {
        if (match.All() || match.Matches(*fx)) act(*fx);
    });
}

// Runs one due record; false when it removed its object and the walk must end.
bool RunRecord(FxRun& r)
{
    switch (r.fx.mode.Id()) {
    case FxKeyword::ANIMATION: UpdateAnimation(r); break;
    case FxKeyword::MOVE: UpdateMove(r); break;
    case FxKeyword::SNAPMOUSE: UpdateSnapMouse(r); break;
    case FxKeyword::SNAPOBJECT: UpdateSnapObject(r); break;
    case FxKeyword::FACEOBJECT: UpdateFaceObject(r); break;
    case FxKeyword::FOLLOWOBJECT: UpdateFollowObject(r); break;
    case FxKeyword::SHAKE: UpdateShake(r); break;
    case FxKeyword::RUMBLE: UpdateRumble(r); break;
    case FxKeyword::WAVE: UpdateWave(r); break;
    case FxKeyword::ORBIT: UpdateOrbit(r); break;
    case FxKeyword::ROTATE: UpdateRotate(r); break;
    case FxKeyword::SCALE: UpdateScale(r); break;
    case FxKeyword::SMOOTHBLINK: UpdateSmoothBlink(r); break;
    case FxKeyword::BLINK: UpdateBlink(r); break;
    case FxKeyword::ALPHAFADE: UpdateAlphaFade(r); break;
    case FxKeyword::COLORFADE:
    case FxKeyword::COLORFADE2: UpdateColourFade(r, false); break;
    case FxKeyword::RAINBOWFADE: UpdateColourFade(r, true); break;
    case FxKeyword::CHANGEBLEND: UpdateChangeBlend(r); break;
    case FxKeyword::WRAPZONE: UpdateWrapZone(r); break;
    case FxKeyword::AUTOREMOVE:
    case FxKeyword::AUTOSHOW:
    case FxKeyword::AUTOHIDE:
    case FxKeyword::AUTORESUME: return UpdateTimedAction(r);
    case FxKeyword::MOVETO: UpdateMoveTo(r); break;
    case FxKeyword::SCALETO: UpdateScaleTo(r); break;
    case FxKeyword::OFFSETTO: UpdateOffsetTo(r); break;
    case FxKeyword::ROTATETO: UpdateRotateTo(r, r.thing._Angle); break;
    case FxKeyword::TURNTO: UpdateRotateTo(r, r.thing.Rot); break;
    case FxKeyword::CUSTOM: r.thing.Fx_UpdateCustom(r.fx); break;
    case FxKeyword::Unknown: platform::RuntimeError("unknown effect");
    }
    return true;
}

}  // namespace

int32_t tTHING::Fx_UpdateCustom(tTHING_FX&) { return 0; }

int32_t tTHING::Fx_UpdateAll()
{
    const int32_t now = TGlobalTimer::_Time_;
    const float dt = TGlobalTimer::_DeltaTime_;
    TObjectRef hold;  // taken only when a record removes the object, so a frame costs no count
    _EffectList.WalkLinks([&](const TLinkRef<tTHING_FX>& link) {
        const FxRef fx = link->Value();  // the record may leave the list during its turn
        if (now < fx->start || fx->pause != 0) return true;
        FxRun run{*this, *fx, *link, fx->relative, fx->a, fx->b, fx->c, fx->d, fx->e, fx->f, fx->stop, now, dt, hold};
        const bool goOn = RunRecord(run);
        if (now > run.stop) link->Remove();
        return goOn;
    });
    UpdateDrawnPosition();
    return 0;
}

int32_t tTHING::Fx_Pause(std::string_view name)
{
    ForNamed(_EffectList, name, [](tTHING_FX& fx) { fx.ToPause(); });
    return 0;
}

int32_t tTHING::Fx_Resume(std::string_view name)
{
    ForNamed(_EffectList, name, [](tTHING_FX& fx) { fx.ToResume(); });
    return 0;
}

int32_t tTHING::Fx_Clear(std::string_view name)
{
    const FxName match(name);
    if (match.All()) {
        _EffectList.Clear();
        return 0;
    }
    _EffectList.WalkLinks([&](const TLinkRef<tTHING_FX>& link) {
        if (match.Matches(*link->Value())) link->Remove();
        return true;
    });
    return 0;
}

int32_t tTHING::Fx_Remove(const FxRef& fx)
{
    _EffectList.Remove(fx.get());
    return 0;
}

FxRef tTHING::Fx_Get(std::string_view name)
{
    if (name.empty()) return nullptr;
    const FxName match(name);
    FxRef found;
    _EffectList.WalkLinks([&](const TLinkRef<tTHING_FX>& link) {
        if (!match.Matches(*link->Value())) return true;
        found = link->Value();
        return false;
    });
    return found;
}

FxRef tTHING::Fx_Find(FxKeyword id) const
{
    FxRef found;
    _EffectList.WalkLinks([&](const TLinkRef<tTHING_FX>& link) {
        if (link->Value()->mode.Id() != id) return true;
        found = link->Value();
        return false;
    });
    return found;
}

int32_t tTHING::Fx_Add(const FxRef& fx, int32_t first)
{
    if (!fx) return 0;
    if (first != 0) _EffectList.AddFirst(fx);
    else _EffectList.AddLast(fx);
    return 0;
}
