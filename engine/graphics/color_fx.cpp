// Colour interpolation and the walk through a colour cycle's targets.
#include "engine/graphics/color_fx.h"

#include "engine/graphics/numeric.h"

// Needs rgb1 and rgb2 both set. Call it again whenever either changes, because GetRGB reads only
// rgb1 and this difference.
int32_t COLOR_FX::SetRGBVariation()
{
    for (int c = 0; c < 3; ++c) rgbvar[c] = (*rgb2)[c] - (*rgb1)[c];
    return 0;
}

std::array<int32_t, 3> COLOR_FX::GetRGB(float phase) const
{
    std::array<int32_t, 3> out{};
    for (int c = 0; c < 3; ++c) {
        out[c] = TruncInt(static_cast<double>((*rgb1)[c]) + static_cast<double>(rgbvar[c]) * phase);
    }
    return out;
}

RGBArray COLOR_FX::CurrentTarget() const
{
    if (!rbw || rbw->empty()) return nullptr;
    return (*rbw)[TableIndex(rbwindex, static_cast<int32_t>(rbw->size()) - 1)];
}

void COLOR_FX::NextTarget()
{
    const int32_t n = rbw ? static_cast<int32_t>(rbw->size()) : 0;
    // TableIndex first brings a stray index inside 0..n-1, then the modulo wraps it. With 3
    // entries, index 2 becomes (2 + 1) % 3 = 0.
    rbwindex = n > 0 ? (TableIndex(rbwindex, n - 1) + 1) % n : 0;
}
