// The fader's pieces carry their own schedule (show, fade or scale, remove) as engine effects;
// Entities only tracks them so that InUse can tell whether a fade still shows.
#include "game/frontend/menus/screen_fader.h"

#include "engine/graphics/effect.h"
#include "engine/graphics/shape.h"
#include "game/base/layers.h"

namespace {

constexpr int32_t kColumns = 8, kRows = 6, kSquare = 128;
// The second wave of squares starts this much after the first.
constexpr int32_t kStagger = 500;
// Each square's change lasts the stagger less the end delay.
constexpr int32_t kSquareChange = kStagger - TScreenFader::ENDDELAY;

void Prune()
{
    TScreenFader::Entities.WalkLinks([](const TLinkRef<tENTITY>& link) {
        if (link->Value()->Removed()) link->Remove();
        return true;
    });
}

// A black rectangle drawn over everything on the top layer, tracked in Entities.
std::shared_ptr<Shape> AddPiece(float width, float height, float x, float y)
{
    auto piece = Shape::Load("RECTANGLE", width, height, 0);
    piece->Color(0, 0, 0);
    piece->AttachToLayer(LAYER_OVERLAY);
    piece->GoFront();
    piece->Position(x, y);
    TScreenFader::Entities.AddLast(piece);
    return piece;
}

std::shared_ptr<Shape> FullScreenPiece() { return AddPiece(1024, 768, 512, 384); }

// Calls fn(square, wave start offset) for the 8 x 6 squares; odd squares of the checkerboard
// start one stagger later.
template <class Fn>
void ForEachSquare(Fn&& fn)
{
    Prune();
    for (int32_t c = 0; c < kColumns; ++c)
        for (int32_t r = 0; r < kRows; ++r)
            fn(AddPiece(kSquare, kSquare, static_cast<float>(kSquare * c + kSquare / 2),
                        static_cast<float>(kSquare * r + kSquare / 2)),
               ((c + r) % 2) * kStagger);
}

// The mode is compared upper-cased; anything but "BLOCKY" is the simple form.
bool Blocky(std::string_view mode) { return UpperName(mode) == "BLOCKY"; }

int32_t EndOf(int32_t a, int32_t b) { return a + b + TScreenFader::DURATION + TScreenFader::ENDDELAY; }

}  // namespace

int32_t TScreenFader::InUse()
{
    Prune();
    return Entities.IsEmpty() ? 0 : 1;
}

int32_t TScreenFader::CreateFadeIn(std::string_view mode, int32_t p, int32_t delay, int32_t fixed)
{
    const int32_t total = delay + DURATION + ENDDELAY;
    int32_t b = 0;
    int32_t result = 0;
    if (fixed != 0) {
        b = p;
        result = delay + DURATION;
    } else if (total > p) {
        result = delay + DURATION - p;
    } else {
        b = p - total;
        result = -ENDDELAY;
    }
    if (Blocky(mode)) BlockyFadeIn(delay, b);
    else SimpleFadeIn(delay, b);
    return result;
}

int32_t TScreenFader::SimpleFadeIn(int32_t a, int32_t b)
{
    Prune();
    auto piece = FullScreenPiece();
    piece->Alpha(0.0f);
    piece->Hide();
    piece->Fx_AutoShow(a + b);
    piece->Fx_AlphaFade(1.0f, DURATION, a + b);
    piece->Fx_AutoRemove(EndOf(a, b));
    return 0;
}

int32_t TScreenFader::BlockyFadeIn(int32_t a, int32_t b)
{
    ForEachSquare([&](const std::shared_ptr<Shape>& square, int32_t wave) {
        const int32_t start = a + b + wave;
        square->Scale(0.0f, 1.0f);
        square->Hide();
        square->Fx_AutoShow(start);
        square->Fx_ScaleTo(1.0f, 1.0f, 0, 0, kSquareChange, start);
        square->Fx_AutoRemove(EndOf(a, b));
    });
    return 0;
}

int32_t TScreenFader::CreateFadeOut(std::string_view mode, int32_t p, int32_t delay)
{
    if (Blocky(mode)) BlockyFadeOut(delay, p);
    else SimpleFadeOut(delay, p);
    return delay + DURATION + ENDDELAY;
}

int32_t TScreenFader::SimpleFadeOut(int32_t a, int32_t b)
{
    Prune();
    auto piece = FullScreenPiece();
    piece->Fx_AlphaFade(0.0f, DURATION, a + b);
    piece->Fx_AutoRemove(EndOf(a, b));
    return 0;
}

int32_t TScreenFader::BlockyFadeOut(int32_t a, int32_t b)
{
    ForEachSquare([&](const std::shared_ptr<Shape>& square, int32_t wave) {
        square->Fx_ScaleTo(0.0f, 1.0f, 0, 0, kSquareChange, a + b + wave);
        square->Fx_AutoRemove(EndOf(a, b));
    });
    return 0;
}
