// The bar's arithmetic is in Float as the menus compare pointer positions with it; blocks are
// centred shapes whose bottoms line up at y + height / 2.
#include "game/frontend/menus/audio_bar.h"

#include <algorithm>

namespace {

// The block gradient: opaque white at the top, opaque grey at the bottom, tinted by the block's colour.
constexpr int32_t kBlockTop = static_cast<int32_t>(0xFFFFFFFFu);
constexpr int32_t kBlockBottom = static_cast<int32_t>(0xFFA0A0A0u);
// Create's first offset of each shadow from its block, on both axes; SetShadowDistance replaces it
// later.
constexpr float kShadowShift = 2.0f;

// c less c x k, the product truncated.
std::array<int32_t, 3> Darkened(const std::array<int32_t, 3>& rgb, float k)
{
    std::array<int32_t, 3> out{};
    // With k 0.3 a channel of 200 becomes 200 - 60 = 140, and with k 0 the colour is unchanged.
    for (size_t i = 0; i < out.size(); ++i) out[i] = rgb[i] - static_cast<int32_t>(static_cast<float>(rgb[i]) * k);
    return out;
}

}  // namespace

// The result of Create is not looked at, and the bar comes back with every shape hidden until
// Show.
AudioBarRef TAudioBar::CreateBar(int32_t x, int32_t y, int32_t width, int32_t height, float scale, int32_t shadows)
{
    auto bar = std::make_shared<TAudioBar>();
    bar->Create(x, y, width, height, scale, shadows);
    return bar;
}

int32_t TAudioBar::Create(int32_t x, int32_t y, int32_t width, int32_t height, float scale, int32_t shadows)
{
    Width = width;
    Height = height;
    // Integer division: a width of 300 gives blocks 20 wide.
    BlockWidth = width / 15;
    Entities.clear();
    Bars.clear();
    Shadows.clear();
    const int32_t span = width - BlockWidth;  // first block centre to last block centre
    const float step = static_cast<float>(span) / 9.0f;
    // With width 300 and blocks 20 wide, span is 280 and step is 280 / 9, about 31.1. The ten
    // centres then run from x - 140 to x + 140, so the row is centred on x. The start is truncated
    // to a whole number.
    const auto x0 = static_cast<int32_t>(static_cast<float>(x) - static_cast<float>(span) * 0.5f);
    // The scale grows by growth per block. With scale 0.5, growth is 0.05, so the heights run 0.5,
    // 0.55 and so on up to 0.95 of height.
    const float growth = (1.0f - scale) / 10.0f;
    const auto bw = static_cast<float>(BlockWidth);
    float s = scale;
    for (int32_t i = 0; i < BARCOUNT; ++i) {
        const float bx = static_cast<float>(x0) + static_cast<float>(i) * step;
        const float hi = static_cast<float>(height) * s;
        // Each block is a centred shape, so its bottom is by + hi / 2 = y + height / 2 whatever hi
        // is. With height 40 and hi 20, by is y + 10 and the bottom is at y + 20.
        const float by = static_cast<float>(y) - (hi - static_cast<float>(height)) * 0.5f;

        auto block = StageShape::LoadGradient(bw, hi, kBlockTop, kBlockBottom);
        block->AttachToLayer(0);
        block->Position(bx, by);
        block->Hide();
        Bars.push_back(block);
        // Entities interleaves each block with its shadow, so Show, Hide and Remove reach both
        // with one loop.
        Entities.push_back(block);

        if (shadows != 0) {
            auto shadow = Shape::Load("RECTANGLE", bw, hi, 0);
            shadow->AttachToLayer(0);
            shadow->Position(bx + kShadowShift, by + kShadowShift);
            shadow->Color(0, 0, 0);
            shadow->Alpha(0.5f);
            shadow->Hide();
            Shadows.push_back(shadow);
            Entities.push_back(shadow);
        }
        s += growth;
    }
    return 0;
}

int32_t TAudioBar::SetShadowDistance(int32_t d)
{
    // Shadow i was made together with block i, so the indexes pair up; without shadows the loop
    // does nothing. The offset is taken from the block's centre.
    for (size_t i = 0; i < Shadows.size(); ++i)
        Shadows[i]->Position(Bars[i]->_X + static_cast<float>(d), Bars[i]->_Y + static_cast<float>(d));
    return 0;
}

float TAudioBar::CheckCollision(float px, float py) const
{
    const auto span = static_cast<float>(Width + BlockWidth);
    // The box starts 0.8 block widths left of the first centre and is Width + BlockWidth wide.
    // With a first centre at 360, width 300 and blocks 20 wide, the left edge is 344 and the box
    // is 320 wide. A pointer at x 504 gives 160 / 320 = 0.5.
    const float dx = px - (Bars.front()->_X - 0.8f * static_cast<float>(BlockWidth));
    const float dy = py - (Bars.back()->_Y - 0.6f * static_cast<float>(Height));
    // The floor of 0.09999 keeps a hit above 0, so 0 can still mean a miss; LevelOf turns the
    // floor into level 0.
    if (dx > 0.0f && dx < span && dy > 0.0f && dy < 1.25f * static_cast<float>(Height)) return std::max(0.09999f, dx / span);
    return 0.0f;
}

int32_t TAudioBar::SetGradient(const std::array<int32_t, 4>& on, const std::array<int32_t, 4>& off)
{
    RGB[1] = {on[1], on[2], on[3]};
    // Element 0 is alpha, so 255 becomes 1.0 and 128 about 0.5.
    Alpha[1] = static_cast<float>(on[0]) / 255.0f;
    RGB[0] = {off[1], off[2], off[3]};
    Alpha[0] = static_cast<float>(off[0]) / 255.0f;
    return 0;
}

int32_t TAudioBar::Update(int32_t level, int32_t dim)
{
    // An out-of-range level is stored clamped: 12 is stored as 9 and -1 as 0.
    Level = std::clamp(level, 0, BARCOUNT - 1);
    // dim 0 leaves the colours and alphas as set; dim 1 gives k 0.3.
    const float k = 0.3f * static_cast<float>(dim);
    // Equal alphas leave nothing to fade: dimming darkens the colours instead.
    const bool darken = Alpha[0] == Alpha[1];
    for (int32_t i = 0; i < BARCOUNT; ++i) {
        // With level 3, blocks 0 to 3 take the on look and blocks 4 to 9 the off look.
        const int32_t slot = i > level ? 0 : 1;
        StageShape& block = *Bars[static_cast<size_t>(i)];
        block.RGB(darken ? Darkened(RGB[slot], k) : RGB[slot]);
        // When the alphas differ, dimming lowers them instead: an on alpha of 1.0 becomes 0.7.
        block.Alpha(darken ? Alpha[slot] : Alpha[slot] - k);
    }
    return 0;
}

int32_t TAudioBar::Show(int32_t delay)
{
    for (const EntityRef& e : Entities) e->Fx_AutoShow(delay);
    return 0;
}

int32_t TAudioBar::Hide()
{
    for (const EntityRef& e : Entities) e->Hide();
    return 0;
}

int32_t TAudioBar::Remove()
{
    // After this the lists are empty, so Update and CheckCollision need a new Create first.
    for (const EntityRef& e : Entities) e->Remove();
    Entities.clear();
    Bars.clear();
    Shadows.clear();
    return 0;
}

// The fraction is truncated: 0.5 gives 5 and 0.09999 gives 0. A fraction below 1 gives at most 9.
int32_t TAudioBar::LevelOf(float fraction) { return static_cast<int32_t>(fraction * 10.0f); }
