// Layer table, layer drawing and the per-frame walks over THINGS and the layers.
#include "engine/graphics/layer.h"

#include <string>

#include "engine/graphics/entity.h"
#include "engine/graphics/global_timer.h"
#include "engine/platform/draw_state.h"
#include "engine/platform/log.h"

namespace {

[[noreturn]] void NoSuchLayer()
{
    // The message gives the valid range from the table size.
    platform::RuntimeError("Available layers = 1 to " + std::to_string(tLAYER::gLayerIndex.size()));
}

}  // namespace

LayerRef tLAYER::New()
{
    LayerRef layer = Register(std::make_shared<tLAYER>());
    // The first New builds the table of LAYERINDEXMAX layers, numbered from 1; the layer returned
    // by that first call is an extra one outside the table.
    if (gLayerIndex.empty()) {
        // Sized first, so the ten creations below see a table and build no second one.
        gLayerIndex.resize(LAYERINDEXMAX);
        for (int32_t i = 0; i < LAYERINDEXMAX; ++i) {
            gLayerIndex[i] = New();
            gLayerIndex[i]->_ID = i + 1;
        }
        // Layer 1 is current until SetCurrent changes it.
        gLayerUsed = gLayerIndex[0].get();
    }
    return layer;
}

int32_t tLAYER::Draw()
{
    // A hidden layer draws nothing and leaves the draw state as it was.
    if (_Visible == 0) return 0;
    platform::TDrawState& gc = platform::DrawState();
    // Alpha, origin, colour and rotation are saved, so whatever the entities set is undone after
    // the layer.
    const float alpha = gc.alpha;
    const float ox = gc.originX, oy = gc.originY;
    const int32_t r = gc.red, g = gc.green, b = gc.blue;
    const float rotation = gc.rotation;

    // Entities draw relative to the layer's end position, and the layer's alpha, position and
    // number are published in globals for the walk.
    platform::SetOrigin(_Xend, _Yend);
    gLayerAlpha = _Alpha;
    gLayerX = _Xend;
    gLayerY = _Yend;
    gLayerDrawn = _ID;
    _EntityList.ForEach([](const std::shared_ptr<tENTITY>& e) { e->Draw(); });
    // The globals are reset after the walk, so code outside layer drawing sees no layer or entity.
    gLayerDrawn = 0;
    gEntityDrawn = nullptr;

    platform::SetAlpha(alpha);
    platform::SetOrigin(ox, oy);
    platform::SetColor(r, g, b);
    platform::SetRotation(rotation);
    return 0;
}

int32_t tLAYER::Remove()
{
    // This only hides the layer: entities stay attached, and RemoveAllEntity makes it visible
    // again.
    _Visible = 0;
    return 0;
}

int32_t tLAYER::Fx_Pause(std::string_view name)
{
    _EntityList.ForEach([name](const std::shared_ptr<tENTITY>& e) { e->Fx_Pause(name); });
    return 0;
}

int32_t tLAYER::Fx_Resume(std::string_view name)
{
    _EntityList.ForEach([name](const std::shared_ptr<tENTITY>& e) { e->Fx_Resume(name); });
    return 0;
}

int32_t tLAYER::Alpha(float alpha)
{
    _Alpha = alpha;
    return 0;
}

int32_t tLAYER::RemoveAll()
{
    _EntityList.ForEach([](const std::shared_ptr<tENTITY>& e) { e->Remove(); });
    // Then clears every effect of the layer itself.
    tTHING::Fx_Clear("ALL");
    return 0;
}

int32_t tLAYER::Attach(tENTITY& entity, int32_t front)
{
    // One link per entity: a stale link would break O(1) removal.
    entity.DetachLink();
    // The entity must already be owned by a shared_ptr for shared_from_this to work.
    auto self = std::static_pointer_cast<tENTITY>(entity.shared_from_this());
    // front == 0 puts the entity at the head of the list; any other value puts it at the tail.
    entity._LayerLink = front == 0 ? _EntityList.AddFirst(self) : _EntityList.AddLast(self);
    return 0;
}

int32_t tLAYER::Detach(tENTITY& entity)
{
    auto link = entity._LayerLink.lock();
    // Only a link in this layer's list is dropped; an entity on another layer stays where it is.
    if (link && link->InList(_EntityList)) entity.DetachLink();
    return 0;
}

std::shared_ptr<tENTITY> tLAYER::GetFirst() const { return _EntityList.First(); }

std::shared_ptr<tENTITY> tLAYER::GetLast() const { return _EntityList.Last(); }

std::shared_ptr<tENTITY> tLAYER::GetThis(int32_t index) const
{
    // The list is copied on each call, so indexing costs a full walk; the index is 0-based, unlike
    // layer numbers.
    auto all = _EntityList.ToVector();
    if (index < 0 || static_cast<size_t>(index) >= all.size()) return nullptr;
    return all[index];
}

int32_t tLAYER::SetCurrent(int32_t n)
{
    gLayerUsed = Get(n);
    return 0;
}

int32_t tLAYER::GetCurrent() { return gLayerUsed ? gLayerUsed->_ID : 0; }

tLAYER* tLAYER::Get(int32_t n)
{
    // Layer numbers run from 1; 0 or a number past the table is a runtime error.
    if (n < 1 || n > static_cast<int32_t>(gLayerIndex.size())) NoSuchLayer();
    return gLayerIndex[n - 1].get();
}

int32_t tLAYER::RemoveAllEntity()
{
    // Every THING is removed first; then each layer is emptied and shown again.
    THINGS.ForEach([](const ThingRef& t) { t->Remove(); });
    for (const LayerRef& layer : gLayerIndex) {
        layer->RemoveAll();
        layer->_Visible = 1;
    }
    return 0;
}

int32_t tLAYER::UpdateAll()
{
    // Time advances before effects update, so they all read this frame's _DeltaTime_.
    TGlobalTimer::UpdateTiming();
    THINGS.ForEach([](const ThingRef& t) { t->Fx_UpdateAll(); });
    return 0;
}

int32_t tLAYER::DrawAll()
{
    // Layers draw in table order from layer 1, so higher numbers are drawn after lower ones.
    for (const LayerRef& layer : gLayerIndex) layer->Draw();
    return 0;
}

int32_t UseLayer(int32_t n) { return tLAYER::SetCurrent(n); }

int32_t UsedLayer() { return tLAYER::GetCurrent(); }

tLAYER* Layer(int32_t n) { return tLAYER::Get(n); }
