// TPlayerScore and TPlayerLife: the counting score display and the heart bar.
#include "game/play/player_score.h"

#include <algorithm>
#include <charconv>

#include "game/base/globals.h"
#include "game/base/layers.h"
#include "game/base/rand.h"

namespace {

// The number of digits the score shows; higher digits are cut off.
constexpr int32_t SCORE_DIGITS = 8;
constexpr float HEART_SPACING = 38.0f;
// The heart pop-in and shrink time, the delay between successive hearts, and the scale a heart
// pops from.
constexpr int32_t HEART_POP_MS = 200;
constexpr int32_t HEART_STAGGER_MS = 100;
constexpr float HEART_POP_SCALE = 1.2f;

struct TSplit {
    int32_t first, second, rest;
};

// A total held as first x second + rest, the factors drawn anew each time so the value never
// sits in memory as one number. Totals below 5 keep factors 0 and 0, so nothing divides by 0.
TSplit SplitTotal(int32_t total)
{
    // Example: total 100 with first drawn as 7 gives second 14 and rest 2, as 98 + 2 = 100. Total
    // 5 has top 4, so first is 3 or 4. Negative totals sit whole in rest.
    if (total < 5) return {0, 0, total};
    const auto top = static_cast<int32_t>(static_cast<float>(total) * 0.8f);
    const int32_t first = Rand(3, top);
    const int32_t second = total / first;
    return {first, second, total - first * second};
}

// The last 8 characters of "0000000" followed by the count: zero-padded, leading digits lost.
std::string ScoreDigits(int32_t count)
{
    // Seven zeros precede the number, so 42 gives 000000042 and its last 8 characters are
    // 00000042; 123456789 shows 23456789.
    char buffer[32] = "0000000";
    const auto end = std::to_chars(buffer + 7, buffer + sizeof buffer, count).ptr;
    return std::string(end - SCORE_DIGITS, end);
}

// Ceiling and floor of v / 3 for any sign.
int32_t FloorThird(int32_t v) { return v >= 0 ? v / 3 : -((-v + 2) / 3); }
// FloorThird(7) is 2 and CeilThird(7) is 3; FloorThird(-1) is -1, where plain division gives 0.
int32_t CeilThird(int32_t v) { return -FloorThird(-v); }

// The scale of a heart that lacks `missing` of its three points.
float HeartScale(int32_t missing) { return 1.0f - 0.2f * static_cast<float>(missing); }

}  // namespace

PlayerScoreRef TPlayerScore::New()
{
    return std::make_shared<TPlayerScore>();
}

int32_t TPlayerScore::Remove()
{
    if (Text) Text->Remove();
    Reset();
    // The flags and the step return to their defaults.
    Flags = 4;
    ScoreStep = 1;
    return 0;
}

int32_t TPlayerScore::LoadFont(const std::string& source, int32_t flags, std::string_view charset, int32_t cellWidth,
                               int32_t cellHeight)
{
    // The text is made by the first font call; until then SetPosition only stores the place.
    if (!Text) Text = TText::New();
    Text->LoadFont(source, flags, charset, cellWidth, cellHeight);
    return ShowText();
}

int32_t TPlayerScore::SetFont(const FontRef& font)
{
    if (!Text) Text = TText::New();
    Text->Font = font;
    return ShowText();
}

int32_t TPlayerScore::ShowText()
{
    Text->AttachToLayer(LAYER_TOP_DISPLAY);
    Text->Position(X, Y, 0);
    return UpdateText();
}

int32_t TPlayerScore::SetPosition(float x, float y, int32_t flags)
{
    X = x;
    Y = y;
    Flags = flags;
    if (!Text) return 0;
    Text->Position(X, Y, 0);
    return UpdateText();
}

int32_t TPlayerScore::SetScoreStep(int32_t step)
{
    // At least 1, so Update always moves the count.
    ScoreStep = std::max(step, 1);
    return 0;
}

int32_t TPlayerScore::Reset()
{
    Value1 = Value2 = Value3 = 0;
    Count1 = Count2 = Count3 = 0;
    return UpdateText();
}

int32_t TPlayerScore::AddScore(int32_t points)
{
    // The total is recomputed, the points are added with wrap-around, and the result is split
    // anew; points may be negative.
    const TSplit split = SplitTotal(WrapAdd(Value(), points));
    Value1 = split.first;
    Value2 = split.second;
    Value3 = split.rest;
    return 0;
}

int32_t TPlayerScore::Value() const
{
    return Value1 * Value2 + Value3;
}

int32_t TPlayerScore::AddCount(int32_t delta)
{
    const TSplit split = SplitTotal(WrapAdd(ScoreCount(), delta));
    Count1 = split.first;
    Count2 = split.second;
    Count3 = split.rest;
    return 0;
}

int32_t TPlayerScore::ScoreCount() const
{
    return Count1 * Count2 + Count3;
}

int32_t TPlayerScore::Update()
{
    const int32_t score = Value();
    const int32_t count = ScoreCount();
    if (count == score) return 0;
    // The count moves one step toward the score each call, and an overshoot snaps it to the
    // score's split: with step 10, count 95 and score 100, the count reaches 105 and is then set
    // to exactly 100.
    AddCount(count < score ? ScoreStep : -ScoreStep);
    const int32_t now = ScoreCount();
    if ((count < score && now > score) || (count > score && now < score)) {
        Count1 = Value1;
        Count2 = Value2;
        Count3 = Value3;
    }
    return UpdateText();
}

int32_t TPlayerScore::UpdateText()
{
    // The display shows the count, not the score.
    if (Text) Text->SetText(0, ScoreDigits(ScoreCount()), Flags);
    return 0;
}

PlayerLifeRef TPlayerLife::New()
{
    return std::make_shared<TPlayerLife>();
}

int32_t TPlayerLife::SetPosition(float x, float y, int32_t align)
{
    X = x;
    Y = y;
    Align = align;
    return 0;
}

int32_t TPlayerLife::Reset()
{
    // StartLife 9 gives three full hearts.
    return SetLife(StartLife);
}

int32_t TPlayerLife::Remove()
{
    Value = 0;
    for (const SpriteRef& heart : LifeBar) heart->Remove();
    LifeBar.clear();
    return 0;
}

int32_t TPlayerLife::SetLife(int32_t n)
{
    // Clears the bar at once, then builds it up from 0.
    Remove();
    return AddLife(n);
}

int32_t TPlayerLife::AddLife(int32_t n)
{
    if (n < 0) return LoseLife(-n);
    const int32_t old = Value;
    // After the rounding, 3 x hearts is at most the total, so rest is the leftover 0 to 2: old 4
    // plus 3 fills two hearts to 6, then one more point appends a heart at scale 0.6.
    const int32_t delay = AddLifeRounded(n);
    const int32_t rest = n - (3 * static_cast<int32_t>(LifeBar.size()) - old);
    if (rest <= 0) return 0;
    Value += rest;
    AppendHeart(delay, HeartScale(3 - rest));
    return 0;
}

int32_t TPlayerLife::AddLifeRounded(int32_t n)
{
    int32_t delay = 0;
    // A partly filled last heart pops as the rounding fills or drops it, and any later hearts wait
    // 100 ms.
    if (Value > 0 && Value % 3 != 0 && !LifeBar.empty()) {
        const SpriteRef& last = LifeBar.back();
        last->Scale(HEART_POP_SCALE);
        last->Fx_ScaleTo(1.0f, 1.0f, 0, 0, HEART_POP_MS, 0);
        delay = HEART_STAGGER_MS;
    }
    // Only whole hearts count here: old 4 plus 1 gives 1 heart, so the partial heart is removed at
    // once and AddLife then appends a heart at 0.8.
    const int32_t hearts = FloorThird(Value + n);
    KeepHearts(hearts);
    Value = 3 * hearts;
    while (static_cast<int32_t>(LifeBar.size()) < hearts) {
        AppendHeart(delay, 1.0f);
        delay += HEART_STAGGER_MS;
    }
    return delay;
}

int32_t TPlayerLife::LoseLife(int32_t points)
{
    Value -= points;
    // kept counts the hearts still holding points, and lowest is the first heart touched. 9 less 4
    // leaves 5: kept is 2 and lowest 1, so the heart at index 2 shrinks away and the one at index
    // 1 shrinks to 0.8, 100 ms later. At 0 or below every heart goes.
    const int32_t kept = Value > 0 ? CeilThird(Value) : 0;
    const int32_t lowest = Value > 0 ? FloorThird(Value) : 0;
    int32_t delay = 0;
    for (auto i = static_cast<int32_t>(LifeBar.size()) - 1; i >= lowest; --i, delay += HEART_STAGGER_MS) {
        const SpriteRef& heart = LifeBar[static_cast<size_t>(i)];
        // Each touched heart flashes, going to half alpha and red at once, then back to full alpha
        // and white over 200 ms.
        heart->Fx_AlphaFade(0.5f, 0, delay);
        heart->Fx_AlphaFade(1.0f, HEART_POP_MS, delay);
        heart->Fx_ColorFade(MakeRGB(255, 0, 0), 0, delay);
        heart->Fx_ColorFade(MakeRGB(255, 255, 255), HEART_POP_MS, delay + HEART_STAGGER_MS);
        if (i >= kept) {
            heart->Fx_ScaleTo(0.0f, 0.0f, 0, 0, HEART_POP_MS, delay);
            heart->Fx_AutoRemove(delay + HEART_POP_MS);
        } else if (Value % 3 != 0) {
            const float scale = HeartScale(3 * kept - Value);
            heart->Fx_ScaleTo(scale, scale, 0, 0, HEART_POP_MS, delay);
        }
    }
    // Emptied hearts leave the bar now and the scene when their removal falls due.
    if (static_cast<int32_t>(LifeBar.size()) > kept) LifeBar.resize(static_cast<size_t>(kept));
    return 0;
}

void TPlayerLife::KeepHearts(int32_t hearts)
{
    // A negative count keeps no hearts.
    const auto keep = static_cast<size_t>(std::max(hearts, 0));
    while (LifeBar.size() > keep) {
        LifeBar.back()->Remove();
        LifeBar.pop_back();
    }
}

void TPlayerLife::AppendHeart(int32_t delay, float scale)
{
    const auto i = static_cast<float>(LifeBar.size());
    SpriteRef heart = TSprite::New();
    heart->AttachToLayer(LAYER_TOP_DISPLAY);
    heart->SetImageSheet(LogoSheet);
    heart->SetFrames(std::vector<std::string>{"HEARTIMAGE"});
    // Hearts are placed by index: with X 600, the third heart sits at 524 when Align is 4, and at
    // 676 otherwise.
    heart->Position(Align == 4 ? X - HEART_SPACING * i : X + HEART_SPACING * i, Y, 0);
    heart->Hide();
    // A heart starts hidden and enlarged, appears after delay and shrinks to its scale.
    heart->Scale(HEART_POP_SCALE);
    heart->Fx_AutoShow(delay);
    heart->Fx_ScaleTo(scale, scale, 0, 0, HEART_POP_MS, delay);
    LifeBar.push_back(std::move(heart));
}
