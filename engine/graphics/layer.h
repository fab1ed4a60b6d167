// tLAYER: the ten numbered draw layers, each a scene object holding its entities in draw order,
// and the per-frame contract: UpdateAll, DrawAll and the scene reset RemoveAllEntity.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/thing.h"

class tENTITY;
class tLAYER;

using LayerRef = std::shared_ptr<tLAYER>;

class tLAYER : public tTHING {
public:
    static constexpr int32_t LAYERINDEXMAX = 10;

    TList<tENTITY> _EntityList;
    int32_t _ID = 0;

    static inline std::vector<LayerRef> gLayerIndex;
    static inline tLAYER* gLayerUsed = nullptr;
    static inline float gLayerX = 0, gLayerY = 0;
    static inline float gLayerAlpha = 1.0f;
    // While a layer draws: its number and the entity whose draw is under way (for a trace of
    // what each primitive belongs to); 0 and null otherwise.
    static inline int32_t gLayerDrawn = 0;
    static inline const tENTITY* gEntityDrawn = nullptr;

    // A new layer; the first one ever made also builds the ten numbered layers.
    static LayerRef New();

    int32_t Draw() override;
    int32_t Remove() override;
    int32_t Fx_Pause(std::string_view name) override;
    int32_t Fx_Resume(std::string_view name) override;

    int32_t Alpha(float alpha);
    int32_t RemoveAll();
    int32_t Attach(tENTITY& entity, int32_t front);
    int32_t Detach(tENTITY& entity);
    std::shared_ptr<tENTITY> GetFirst() const;
    std::shared_ptr<tENTITY> GetLast() const;
    std::shared_ptr<tENTITY> GetThis(int32_t index) const;

    static int32_t SetCurrent(int32_t n);
    static int32_t GetCurrent();
    static tLAYER* Get(int32_t n);
    static int32_t RemoveAllEntity();
    static int32_t UpdateAll();
    static int32_t DrawAll();
};

int32_t UseLayer(int32_t n);
int32_t UsedLayer();
tLAYER* Layer(int32_t n);
